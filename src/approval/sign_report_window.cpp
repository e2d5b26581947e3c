#include "approval/sign_report_window.h"

#include "db/guarded_write.h"
#include "organisation/department_tree_loader.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"

#include <QListWidgetItem>
#include <QStyle>
#include <QTreeWidgetItem>

namespace approval {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Every handler's trap: "错误号：" n, line break, "错误描述：" text; no icon.
const shell::ErrorBox kErrorBox{shell::ErrorStyle::Standard, {}, Icon::None, {}};

const QString kFormat = QStringLiteral(
    "<序|<流程代号及名称     |<部门类别              |<设置日期     |<终止日期     |<部门主管审批|");
constexpr int kFitMarginTwips = 90;
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// What a list entry carries: the post it names and, for a step, its ID and
// number as stored.
enum Role {
    StepIdRole = Qt::UserRole,
    DepartmentCodeRole,
    DepartmentNameRole,
    PostCodeRole,
    PostNameRole,
    HolderRole,
    OrderRole,
};

void okBox(const QString& text)
{
    platform::ui().message(text, Buttons::Ok, Icon::None);
}

bool askYesNo(const QString& text)
{
    return platform::ui().message(text, Buttons::YesNo, Icon::None) == Answer::Yes;
}

void setPost(QListWidgetItem* item, const StepPost& p)
{
    item->setData(DepartmentCodeRole, p.departmentCode);
    item->setData(DepartmentNameRole, p.departmentName);
    item->setData(PostCodeRole, p.postCode);
    item->setData(PostNameRole, p.postName);
    item->setData(HolderRole, p.holderName);
}

// A chosen step: department, post and the holder in brackets when there is one.
QString stepText(const StepPost& p)
{
    QString text = p.departmentName + QLatin1Char(' ') + p.postName;
    if (!p.holderName.isEmpty())
        text += QStringLiteral(" [") + p.holderName + QLatin1Char(']');
    return text;
}

// An available post: a post without holder ends in the blank.
QString availableText(const StepPost& p)
{
    QString text = p.departmentName.trimmed() + QLatin1Char(' ') + p.postName.trimmed() + QLatin1Char(' ');
    if (!p.holderName.isEmpty())
        text += QLatin1Char('[') + p.holderName + QLatin1Char(']');
    return text;
}

// What the view adds around a cell's text (the style's text margins and the
// grid line), besides the margin the text is given.
int cellPaddingTwips(const platform::FlexGrid* grid)
{
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid);
    return ((margin + 1) * 2 + 1) * shell::kTwipsPerPixel;
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(kDateFormat) : QString();
}

} // namespace

frm签报流程设置::frm签报流程设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    using shell::StatusPanels;
    StatusBar1->setPanels({{StatusPanels::Text, QStringLiteral("操作员"), 0},
                           {StatusPanels::Text, QString(), 1},
                           {StatusPanels::Text, QStringLiteral("部门"), 0},
                           {StatusPanels::Text, QString(), 2},
                           {StatusPanels::Text, QStringLiteral("岗位"), 0},
                           {StatusPanels::Text, QString(), 2},
                           {StatusPanels::Text, QString(), 3},
                           {StatusPanels::Date, QString(), 0},
                           {StatusPanels::Time, QString(), 0}});

    // The format string's blanks set the first widths; the headings show without them.
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kFormat);
    MSFlexGrid1->setRows(1);
    for (int c = 0; c < MSFlexGrid1->cols(); ++c) {
        const QString heading = MSFlexGrid1->textMatrix(0, c);
        MSFlexGrid1->setColWidthTwips(c, MSFlexGrid1->textWidthTwips(heading) + kFitMarginTwips
                                             + cellPaddingTwips(MSFlexGrid1));
        MSFlexGrid1->setTextMatrix(0, c, heading.trimmed());
        MSFlexGrid1->setColAlignment(c, platform::AlignCenterCenter);
        MSFlexGrid1->setFixedAlignment(c, platform::AlignCenterCenter);
    }
    MSFlexGrid1->setColWidthTwips(ColId, 0);
    MSFlexGrid1->setColumnHidden(ColId, true);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this](int row, int col) {
        MSFlexGrid1->setCurrent(row, col);
        MSFlexGrid1_Click();
    });

    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    DTPicker1->setDate(QDate::currentDate());
    DTPicker2->setDate(QDate::currentDate());
    shell::holdToColumn(Text1, QStringLiteral("签报流程"), QStringLiteral("流程代号"));
    shell::holdToColumn(Text2, QStringLiteral("签报流程"), QStringLiteral("流程名称"));

    organisation::DepartmentTreeSettings tree;
    tree.order = organisation::DepartmentOrder::DisplayPosition;
    tree.topImage = 1;
    tree.childImage = 2;
    m_tree = std::make_unique<organisation::DepartmentTreeLoader>(TreeView1, tree);

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    setMode(Mode::NoType);
}

frm签报流程设置::~frm签报流程设置() = default;

void frm签报流程设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    shell::guarded([this] {
        const shell::LoginPost& user = shell::currentUser();
        StatusBar1->setPanelText(2, user.UserName);
        StatusBar1->setPanelText(4, user.UserDeptName);
        StatusBar1->setPanelText(6, user.UserPostName);
        m_tree->load();
        部门类别类别();
    }, kErrorBox);
}

void frm签报流程设置::部门类别类别()
{
    Combo2->clear();
    for (const DepartmentCategory& c : SignReportRecords::liveCategories())
        Combo2->addItem(c.code + QLatin1Char(' ') + c.name, c.code);
    Combo2->setCurrentIndex(-1);
}

// ---- Modes -------------------------------------------------------------------

void frm签报流程设置::setMode(Mode mode)
{
    m_mode = mode;
    const bool shown = mode == Mode::Editing || mode == Mode::SavedNew;
    Command7->setText(mode == Mode::New ? QStringLiteral("取消") : QStringLiteral("新增"));
    Command7->setEnabled(mode != Mode::NoType);
    Command6->setEnabled(mode == Mode::New || shown);
    Command8->setEnabled(shown);
    Command9->setEnabled(shown);
    Frame3->setEnabled(mode != Mode::Browsing);
    // Steps belong to a saved flow the user has selected.
    Frame2->setEnabled(mode == Mode::Editing);
    Text1->setReadOnly(shown);
    if (!shown)
        m_current = {};
}

void frm签报流程设置::clearPicker()
{
    List1->clear();
    List2->clear();
    disableOkWhenNoStep();
}

void frm签报流程设置::disableOkWhenNoStep()
{
    // OK has nothing to write while no step is listed.
    if (List2->count() == 0)
        Command10->setEnabled(false);
}

void frm签报流程设置::resetToBrowsing()
{
    setMode(Mode::Browsing);
    Text1->clear();
    Text2->clear();
    Combo2->setCurrentIndex(-1);
    DTPicker1->setDate(QDate::currentDate());
    clearPicker();
}

void frm签报流程设置::enterNewMode(bool fromCommand)
{
    setMode(Mode::New);
    Text1->clear();
    Text2->clear();
    clearPicker();
    if (fromCommand) {
        Combo2->setCurrentIndex(-1);
        Combo2->setEnabled(true);
        DTPicker1->setDate(QDate::currentDate());
    }
    Text1->setFocus();
}

// ---- Flows -------------------------------------------------------------------

void frm签报流程设置::reloadType()
{
    Combo1_Click();
}

QString frm签报流程设置::categoryText(const QString& code) const
{
    const int index = Combo2->findData(code);
    return index >= 0 ? Combo2->itemText(index) : QString();
}

SignReportFlow frm签报流程设置::flowOfRow(int row) const
{
    return m_flows.value(MSFlexGrid1->rowData(row).toLongLong());
}

void frm签报流程设置::writeFlowRow(int row, const SignReportFlow& flow)
{
    MSFlexGrid1->setTextMatrix(row, ColSerial, QString::number(row));
    MSFlexGrid1->setTextMatrix(row, ColFlow, flow.code + QLatin1Char(' ') + flow.name);
    MSFlexGrid1->setTextMatrix(row, ColCategory, categoryText(flow.categoryCode));
    MSFlexGrid1->setTextMatrix(row, ColSetDate, dateText(flow.setDate));
    MSFlexGrid1->setTextMatrix(row, ColEndDate, dateText(flow.endDate));
    MSFlexGrid1->setTextMatrix(row, ColHeadApproval,
                               flow.headApproval ? QStringLiteral("是") : QStringLiteral("否"));
    MSFlexGrid1->setTextMatrix(row, ColId, QString::number(flow.id));
    MSFlexGrid1->setRowData(row, flow.id);
    fitColumns(row);
}

void frm签报流程设置::fitColumns(int row)
{
    // Columns grow to the widest text written; they never shrink.
    const int padding = cellPaddingTwips(MSFlexGrid1);
    for (int c = ColFlow; c <= ColHeadApproval; ++c) {
        const int needed =
            MSFlexGrid1->textWidthTwips(MSFlexGrid1->textMatrix(row, c)) + kFitMarginTwips + padding;
        if (needed > MSFlexGrid1->colWidthTwips(c))
            MSFlexGrid1->setColWidthTwips(c, needed);
    }
}

void frm签报流程设置::Combo1_Click()
{
    shell::guarded([this] {
        clearPicker();
        Text1->clear();
        Text2->clear();
        Frame2->setEnabled(false);
        Frame3->setEnabled(false);
        Command6->setEnabled(false);
        Command8->setEnabled(false);
        Command9->setEnabled(false);
        DTPicker1->setDate(QDate::currentDate());
        DTPicker2->setDate(QDate::currentDate());
        m_current = {};
        if (Combo1->currentIndex() < 0)
            return;

        const QList<SignReportFlow> flows = SignReportRecords::liveFlows(Combo1->currentText());
        Command7->setEnabled(true);
        m_flows.clear();
        QList<QVariantList> rows;
        QVariantList ids;
        for (const SignReportFlow& f : flows) {
            m_flows.insert(f.id, f);
            rows.append({int(rows.size()) + 1, f.code + QLatin1Char(' ') + f.name, categoryText(f.categoryCode),
                         dateText(f.setDate), QString(),
                         f.headApproval ? QStringLiteral("是") : QStringLiteral("否"), f.id});
            ids.append(f.id);
        }
        MSFlexGrid1->setDataRows(rows, ids);
        for (int r = 1; r < MSFlexGrid1->rows(); ++r)
            fitColumns(r);

        if (flows.isEmpty()) {
            enterNewMode(false);
            return;
        }
        // The last row written is the current one, as a 取消 finds it.
        MSFlexGrid1->setCurrent(MSFlexGrid1->rows() - 1, ColFlow);
        MSFlexGrid1->clearSelection();
        setMode(Mode::Browsing);
    }, kErrorBox);
}

void frm签报流程设置::MSFlexGrid1_Click()
{
    const int row = MSFlexGrid1->row();
    if (MSFlexGrid1->rows() <= 1 || row < 1)
        return;
    shell::guarded([&] {
        m_current = {};
        setMode(Mode::Editing);
        m_current = flowOfRow(row);
        Text1->setText(m_current.code);
        Text2->setText(m_current.name);
        const int category = Combo2->findData(m_current.categoryCode);
        if (category >= 0)
            Combo2->setCurrentIndex(category);
        if (m_current.setDate.isValid())
            DTPicker1->setDate(m_current.setDate);
        Check1->setChecked(m_current.headApproval);
        Frame2->setEnabled(false);
        LoadChosenSteps();
        Frame2->setEnabled(true);
        MSFlexGrid1->selectRow(row);
    }, kErrorBox);
}

void frm签报流程设置::Command7_Click()
{
    if (m_mode != Mode::New)
        enterNewMode(true);
    else
        MSFlexGrid1_Click();
}

void frm签报流程设置::Command6_Click()
{
    if (shell::isBlank(Text1->text())) {
        okBox(QStringLiteral("请输入流程代号"));
        Text1->setFocus();
        return;
    }
    if (shell::isBlank(Text2->text())) {
        okBox(QStringLiteral("请输入流程名称"));
        Text2->setFocus();
        return;
    }
    if (Combo2->currentIndex() < 0) {
        okBox(QStringLiteral("请选择部门类别"));
        Combo2->setFocus();
        return;
    }

    shell::Conflicts conflicts;
    conflicts.reload = [this] { reloadType(); };
    conflicts.duplicate = [this](const QString&) {
        okBox(QStringLiteral("流程代号已经被使用，请输入其他的代号！"));
        Text1->setFocus();
    };
    shell::guarded([this] {
        platform::BusyCursor busy;
        if (m_mode == Mode::New) {
            SignReportFlow flow;
            flow.code = Text1->text();
            flow.name = Text2->text();
            flow.type = Combo1->currentText();
            flow.categoryCode = Combo2->currentData().toString();
            flow.setDate = DTPicker1->date();
            flow.headApproval = Check1->isChecked();
            flow.id = SignReportRecords::insertFlow(flow);
            m_flows.insert(flow.id, flow);
            const int row = MSFlexGrid1->addRow();
            writeFlowRow(row, flow);
            MSFlexGrid1->setCurrent(row, ColFlow);
            setMode(Mode::SavedNew);
            m_current = flow;
            Combo2->setEnabled(false);
            return;
        }
        // The flow shown is the one saved, wherever the grid's current cell went.
        const SignReportFlow asRead = m_current;
        SignReportRecords::updateFlow(asRead, Text2->text(), DTPicker1->date(), Check1->isChecked());
        m_current.name = Text2->text();
        m_current.setDate = DTPicker1->date();
        m_current.headApproval = Check1->isChecked();
        m_flows.insert(m_current.id, m_current);
        for (int r = 1; r < MSFlexGrid1->rows(); ++r)
            if (MSFlexGrid1->rowData(r).toLongLong() == m_current.id)
                writeFlowRow(r, m_current);
    }, kErrorBox, conflicts);
}

void frm签报流程设置::Command8_Click()
{
    if (m_current.id == 0)
        return;
    const SignReportFlow flow = m_current;
    const QDate endDate = DTPicker2->date();
    if (!askYesNo(QStringLiteral("确认要终止 “") + flow.code + QLatin1Char(' ') + flow.name
                  + QStringLiteral("” 的审批路径，终止日期为") + dateText(endDate) + QStringLiteral("？")))
        return;
    shell::Conflicts conflicts;
    conflicts.reload = [this] { reloadType(); };
    shell::guarded([&] {
        SignReportRecords::terminateFlow(flow, endDate);
        SignReportFlow ended = flow;
        ended.endDate = endDate;
        m_flows.insert(ended.id, ended);
        // The row stays, with its end date, until the type is chosen again.
        for (int r = 1; r < MSFlexGrid1->rows(); ++r)
            if (MSFlexGrid1->rowData(r).toLongLong() == ended.id)
                MSFlexGrid1->setTextMatrix(r, ColEndDate, dateText(endDate));
        resetToBrowsing();
    }, kErrorBox, conflicts);
}

void frm签报流程设置::Command9_Click()
{
    if (m_current.id == 0)
        return;
    const SignReportFlow flow = m_current;
    if (!askYesNo(QStringLiteral("确认要删除 “") + flow.code + QLatin1Char(' ') + flow.name
                  + QStringLiteral("” 的审批路径？")))
        return;
    shell::Conflicts conflicts;
    conflicts.reload = [this] { reloadType(); };
    shell::guarded([&] {
        SignReportRecords::deleteFlow(flow);
        m_flows.remove(flow.id);
        if (MSFlexGrid1->rows() - 1 > 1) {
            for (int r = 1; r < MSFlexGrid1->rows(); ++r)
                if (MSFlexGrid1->rowData(r).toLongLong() == flow.id) {
                    MSFlexGrid1->removeRowAt(r);
                    break;
                }
            for (int r = 1; r < MSFlexGrid1->rows(); ++r)
                MSFlexGrid1->setTextMatrix(r, ColSerial, QString::number(r));
            resetToBrowsing();
        } else {
            MSFlexGrid1->clearData();
            const bool categoryEnabled = Combo2->isEnabled();
            enterNewMode(false);
            Combo2->setCurrentIndex(-1);
            Combo2->setEnabled(categoryEnabled);
            DTPicker1->setDate(QDate::currentDate());
        }
    }, kErrorBox, conflicts);
}

void frm签报流程设置::Command5_Click()
{
    shell::closeForm(this);
}

// ---- Steps -------------------------------------------------------------------

StepPost frm签报流程设置::postOf(const QListWidgetItem* item)
{
    if (!item)
        return {};
    return StepPost{item->data(DepartmentCodeRole).toString(), item->data(DepartmentNameRole).toString(),
                    item->data(PostCodeRole).toString(), item->data(PostNameRole).toString(),
                    item->data(HolderRole).toString()};
}

qint64 frm签报流程设置::stepIdOf(const QListWidgetItem* item)
{
    return item ? item->data(StepIdRole).toLongLong() : 0;
}

void frm签报流程设置::添加岗位信息(const QString& key)
{
    const QList<StepPost> posts =
        SignReportRecords::livePostsOf(organisation::DepartmentTreeLoader::codeFromKey(key));
    List1->clear();
    for (const StepPost& p : posts) {
        auto* item = new QListWidgetItem(availableText(p));
        setPost(item, p);
        List1->addItem(item);
    }
}

void frm签报流程设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    shell::guarded([&] { 添加岗位信息(platform::KeyedTree::key(node)); }, kErrorBox);
}

void frm签报流程设置::LoadChosenSteps()
{
    List2->clear();
    for (const FlowStep& s : SignReportRecords::stepsOf(m_current.code)) {
        auto* item = new QListWidgetItem(stepText(s.post));
        setPost(item, s.post);
        item->setData(StepIdRole, s.id);
        item->setData(OrderRole, s.order);
        List2->addItem(item);
    }
    disableOkWhenNoStep();
}

void frm签报流程设置::Command1_Click()
{
    QListWidgetItem* chosen = List1->currentItem();
    if (!chosen || !chosen->isSelected() || m_current.id == 0)
        return;
    shell::Conflicts conflicts;
    conflicts.reload = [this] { reloadType(); };
    shell::guarded([&] {
        const StepPost post = postOf(chosen);
        const int order = List2->count() + 1;
        // The row first: an entry of the list always has its record.
        const qint64 id = SignReportRecords::addStep(m_current.code, Combo1->currentText(), post, order);
        auto* item = new QListWidgetItem(chosen->text());
        setPost(item, post);
        item->setData(StepIdRole, id);
        item->setData(OrderRole, order);
        List2->addItem(item);
    }, kErrorBox, conflicts);
}

void frm签报流程设置::Command2_Click()
{
    QListWidgetItem* item = List2->currentItem();
    if (!item || !item->isSelected() || m_current.id == 0)
        return;
    FlowStep step;
    step.id = stepIdOf(item);
    step.order = item->data(OrderRole).toInt();
    shell::Conflicts conflicts;
    conflicts.reload = [this] { shell::guarded([this] { LoadChosenSteps(); }, kErrorBox); };
    shell::guarded([&] {
        SignReportRecords::removeStep(m_current.code, step);
        LoadChosenSteps();
    }, kErrorBox, conflicts);
}

void frm签报流程设置::moveStep(int from, int to)
{
    QListWidgetItem* item = List2->takeItem(from);
    List2->insertItem(to, item);
    // Both entries show their texts rebuilt from what they carry.
    for (int i : {from, to})
        if (QListWidgetItem* moved = List2->item(i))
            moved->setText(stepText(postOf(moved)));
    List2->setCurrentRow(to);
}

void frm签报流程设置::Command3_Click()
{
    if (List2->count() > 0)
        Command10->setEnabled(true);
    QListWidgetItem* item = List2->currentItem();
    const int i = List2->currentRow();
    if (!item || !item->isSelected() || i <= 0)
        return;
    moveStep(i, i - 1);
}

void frm签报流程设置::Command4_Click()
{
    if (List2->count() > 0)
        Command10->setEnabled(true);
    QListWidgetItem* item = List2->currentItem();
    const int i = List2->currentRow();
    if (!item || !item->isSelected() || i >= List2->count() - 1)
        return;
    moveStep(i, i + 1);
}

void frm签报流程设置::Command10_Click()
{
    if (List2->count() == 0) {
        Command10->setEnabled(false);
        return;
    }
    QList<qint64> ids;
    for (int i = 0; i < List2->count(); ++i)
        ids << stepIdOf(List2->item(i));
    shell::Conflicts conflicts;
    conflicts.reload = [this] { shell::guarded([this] { LoadChosenSteps(); }, kErrorBox); };
    shell::guarded([&] {
        SignReportRecords::writeOrder(m_current.code, ids);
        // The entries now stand at the numbers just written.
        for (int i = 0; i < List2->count(); ++i)
            List2->item(i)->setData(OrderRole, i + 1);
        Command10->setEnabled(false);
    }, kErrorBox, conflicts);
}

} // namespace approval
