#include "approval/bonus_window.h"

#include "db/guarded_write.h"
#include "organisation/department_tree_loader.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"

#include <QListWidget>
#include <QStyle>
#include <QTreeWidgetItem>

namespace approval {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Every handler's trap: "错误号：" n, line break, "错误描述：" text, program title.
const shell::ErrorBox kErrorBox{shell::ErrorStyle::Standard, {}, Icon::None, {}};

const QString kFlowFormat = QStringLiteral(
    "<序 |<编号          |<提交部门                                                    |");
const QString kStepFormat = QStringLiteral(
    "序 |<部门                          |<岗位                               |<审批人    |");
const QColor kSelectedFlow(128, 128, 255);

const QString kAdd = QStringLiteral("新增");
const QString kCancel = QStringLiteral("取消");

// What a post-list entry carries.
constexpr int kPostCodeRole = Qt::UserRole;

void setUpGrid(platform::FlexGrid* grid, const QString& format, int idColumn)
{
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setFormatString(format);
    grid->setRows(1);
    for (int c = 0; c < grid->cols(); ++c) {
        grid->setTextMatrix(0, c, grid->textMatrix(0, c).trimmed());
        grid->setColAlignment(c, platform::AlignCenterCenter);
    }
    grid->setColWidthTwips(idColumn, 0);
    grid->setColumnHidden(idColumn, true);
}

QString codeName(const QString& code, const QString& name)
{
    return code + QLatin1Char(' ') + name;
}

} // namespace

frm奖金类审批流程设置::frm奖金类审批流程设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    Text1 = {Text1_0_, Text1_1_, Text1_2_};
    Command11 = {Command11_0_, Command11_1_};
    Command8 = {Command8_0_, Command8_1_};
    Label1 = {Label1_0_, Label1_1_, Label1_2_, Label1_3_, Label1_4_, Label1_5_, Label1_6_, Label1_7_, Label1_8_};

    StatusBar1->setPanels({{shell::StatusPanels::Text, QStringLiteral("状态"), 0},
                           {shell::StatusPanels::Text, QString(), 1},
                           {shell::StatusPanels::Date, QString(), 0},
                           {shell::StatusPanels::Time, QString(), 0}});

    setUpGrid(MSFlexGrid2, kStepFormat, SId);
    setUpGrid(MSFlexGrid1, kFlowFormat, FId);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setMergeCols({FSerial, FNumber});

    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(14, 14));
    TreeView1->setImages(platform::KeyedTree::standardImages());
    TreeView2->setImages(platform::KeyedTree::standardImages());
    TreeView2->setCheckBoxes(true);
    organisation::DepartmentTreeSettings trees;
    trees.order = organisation::DepartmentOrder::DisplayPosition;
    trees.topImage = 1;
    trees.childImage = 1;
    m_trees = std::make_unique<organisation::DepartmentTreeLoader>(
        QList<platform::KeyedTree*>{TreeView1, TreeView2}, trees);

    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this](int row, int col) {
        MSFlexGrid1->setCurrent(row, col);
        MSFlexGrid1_Click();
    });
    connect(MSFlexGrid2, &platform::FlexGrid::dataCellClicked, this, [this](int row, int col) {
        MSFlexGrid2->setCurrent(row, col);
        MSFlexGrid2_Click();
    });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(TreeView2, &platform::KeyedTree::nodeChecked, this,
            [this](QTreeWidgetItem* node, bool checked) { TreeView2_NodeCheck(node, checked); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(Command11[0], &QToolButton::clicked, this, [this] { Command11_Click(0); });
    connect(Command11[1], &QToolButton::clicked, this, [this] { Command11_Click(1); });
    connect(Command8[0], &QToolButton::clicked, this, [this] { Command8_Click(0); });
    connect(Command8[1], &QToolButton::clicked, this, [this] { Command8_Click(1); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    setStepMode(StepMode::Browse);
}

frm奖金类审批流程设置::~frm奖金类审批流程设置() = default;

void frm奖金类审批流程设置::onLoad()
{
    shell::guarded([this] {
        m_trees->load();
        刷新审批流程();
    }, kErrorBox);
}

// ---- Flows -------------------------------------------------------------------

BonusFlow frm奖金类审批流程设置::flowOfRow(int row) const
{
    const qint64 id = MSFlexGrid1->rowData(row).toLongLong();
    for (const BonusFlow& f : m_flows)
        if (f.id == id)
            return f;
    return {};
}

BonusFlow frm奖金类审批流程设置::currentFlow() const
{
    const int row = MSFlexGrid1->row();
    return row >= 1 && row < MSFlexGrid1->rows() ? flowOfRow(row) : BonusFlow{};
}

void frm奖金类审批流程设置::刷新审批流程()
{
    m_flows = BonusRecords::flows();
    QList<QVariantList> rows;
    QVariantList ids;
    int serial = 1;
    for (const BonusFlow& f : std::as_const(m_flows)) {
        const QStringList departments = f.departmentTexts();
        // A flow without departments still shows one row.
        const qsizetype n = qMax<qsizetype>(departments.size(), 1);
        for (qsizetype i = 0; i < n; ++i) {
            rows.append({serial, f.number, i < departments.size() ? departments.at(i) : QString(), f.id});
            ids.append(f.id);
        }
        ++serial;
    }
    MSFlexGrid1->setDataRows(rows, ids);
}

void frm奖金类审批流程设置::MSFlexGrid1_Click()
{
    const int row = MSFlexGrid1->row();
    if (MSFlexGrid1->rows() <= 1 || row < 1)
        return;
    const BonusFlow flow = flowOfRow(row);
    const QColor selectedText = MSFlexGrid1->palette().color(QPalette::HighlightedText);
    for (int i = 1; i < MSFlexGrid1->rows(); ++i) {
        const bool mine = MSFlexGrid1->rowData(i).toLongLong() == flow.id;
        for (int c : {int(FNumber), int(FDepartment)}) {
            MSFlexGrid1->setCellBackground(i, c, mine ? kSelectedFlow : QColor());
            MSFlexGrid1->setCellForeground(i, c, mine ? selectedText : QColor());
        }
    }
    MSFlexGrid1->setCurrent(row, FNumber);
    Command5->setEnabled(true);
    Command7->setEnabled(true);
    Command6->setEnabled(true);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Command8[0]->setEnabled(false);
    Command8[1]->setEnabled(false);
    shell::guarded([&] { 刷新审批环节(flow.number); }, kErrorBox);
}

void frm奖金类审批流程设置::untickAll()
{
    for (QTreeWidgetItem* node : TreeView2->nodesInOrder())
        platform::KeyedTree::setChecked(node, false);
    // Nothing ticked is left to refuse.
    m_refused.clear();
    Picture2->hide();
}

void frm奖金类审批流程设置::Command4_Click()
{
    Picture1->show();
    Picture1->raise();
    Command3->setEnabled(false);
    Command2->setEnabled(false);
    Command6->setEnabled(false);
    Command8[0]->setEnabled(false);
    Command8[1]->setEnabled(false);
    untickAll();
    m_panelNew = true;
    m_panelFlow.clear();
}

QTreeWidgetItem* frm奖金类审批流程设置::firstNodeWithText(const QString& text) const
{
    for (QTreeWidgetItem* node : TreeView2->nodesInOrder())
        if (node->text(0) == text)
            return node;
    return nullptr;
}

void frm奖金类审批流程设置::Command7_Click()
{
    const BonusFlow flow = currentFlow();
    if (flow.id == 0)
        return;
    Picture1->show();
    Picture1->raise();
    untickAll();
    m_panelNew = false;
    m_panelFlow = flow.number;
    // A department renamed since the flow was saved finds no node.
    for (const QString& text : flow.departmentTexts()) {
        if (QTreeWidgetItem* node = firstNodeWithText(text)) {
            platform::KeyedTree::setChecked(node, true);
            TreeView2->scrollToItem(node);
        }
    }
    TreeView2->raise();
}

void frm奖金类审批流程设置::refuse(const QList<DepartmentClash>& clashes)
{
    for (const DepartmentClash& c : clashes)
        if (QTreeWidgetItem* node = firstNodeWithText(c.department)) {
            const QString key = platform::KeyedTree::key(node);
            if (!m_refused.contains(key))
                m_refused.append(key);
        }
    const DepartmentClash& first = clashes.first();
    shell::setPlainText(Label1[8], first.department + QStringLiteral("已经在") + first.flowNumber
                                       + QStringLiteral("提交部门之中，不能重复"));
    Picture2->show();
    Picture2->raise();
    Command12->setFocus();
}

void frm奖金类审批流程设置::TreeView2_NodeCheck(QTreeWidgetItem* node, bool checked)
{
    if (!node)
        return;
    if (!checked) {
        // A refused department the user unticks no longer waits for 确定.
        m_refused.removeAll(platform::KeyedTree::key(node));
        return;
    }
    // Against the flows as last loaded; the save tests the stored ones again.
    const QString text = node->text(0);
    for (const BonusFlow& f : std::as_const(m_flows)) {
        if (!m_panelNew && f.number == m_panelFlow)
            continue;
        if (f.departmentTexts().contains(text)) {
            if (!m_refused.contains(platform::KeyedTree::key(node)))
                m_refused.append(platform::KeyedTree::key(node));
            refuse({{text, f.number}});
            return;
        }
    }
}

void frm奖金类审批流程设置::Command12_Click()
{
    for (const QString& key : std::as_const(m_refused))
        platform::KeyedTree::setChecked(TreeView2->node(key), false);
    m_refused.clear();
    Picture2->hide();
}

QStringList frm奖金类审批流程设置::tickedTexts() const
{
    QStringList out;
    for (QTreeWidgetItem* node : TreeView2->nodesInOrder())
        if (platform::KeyedTree::isChecked(node))
            out << node->text(0);
    return out;
}

void frm奖金类审批流程设置::selectFlow(const QString& number)
{
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        if (MSFlexGrid1->textMatrix(r, FNumber) == number) {
            MSFlexGrid1->setCurrent(r, FNumber);
            MSFlexGrid1->scrollTo(MSFlexGrid1->model()->index(r, FNumber));
            MSFlexGrid1_Click();
            return;
        }
    }
}

void frm奖金类审批流程设置::Command9_Click()
{
    // A refusal waits for 确定: nothing is stored past it.
    if (!m_refused.isEmpty()) {
        Picture2->show();
        Picture2->raise();
        Command12->setFocus();
        return;
    }
    const QStringList ticked = tickedTexts();
    const bool isNew = m_panelNew;
    BonusFlow asRead;
    if (!isNew) {
        for (const BonusFlow& f : std::as_const(m_flows))
            if (f.number == m_panelFlow)
                asRead = f;
    }
    shell::Conflicts conflicts;
    conflicts.reload = [this] {
        shell::guarded([this] { 刷新审批流程(); }, kErrorBox);
        Picture1->hide();
    };
    shell::guarded([&] {
        if (!isNew && asRead.id == 0)
            throw db::StaleRecord();
        const DepartmentsSave saved =
            isNew ? BonusRecords::createFlow(ticked) : BonusRecords::updateDepartments(asRead, ticked);
        if (!saved.clashes.isEmpty()) {
            refuse(saved.clashes);
            return;
        }
        刷新审批流程();
        selectFlow(saved.number);
        Picture1->hide();
    }, kErrorBox, conflicts);
}

void frm奖金类审批流程设置::Command10_Click()
{
    Picture1->hide();
}

void frm奖金类审批流程设置::clearStepEditor()
{
    for (QLineEdit* box : Text1)
        box->clear();
}

void frm奖金类审批流程设置::Command5_Click()
{
    const BonusFlow flow = currentFlow();
    if (flow.id == 0)
        return;
    if (platform::ui().message(QStringLiteral("确认要删除第 ") + flow.number + QStringLiteral(" 个审批流程？ "),
                               Buttons::YesNo, Icon::None)
        != Answer::Yes)
        return;
    shell::Conflicts conflicts;
    conflicts.reload = [this] { shell::guarded([this] { 刷新审批流程(); }, kErrorBox); };
    shell::guarded([&] {
        BonusRecords::deleteFlow(flow);
        刷新审批流程();
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        Command7->setEnabled(false);
        Command5->setEnabled(false);
        MSFlexGrid2->clearData();
        m_steps.clear();
        clearStepEditor();
    }, kErrorBox, conflicts);
}

void frm奖金类审批流程设置::Command1_Click()
{
    shell::closeForm(this);
}

// ---- Steps -------------------------------------------------------------------

void frm奖金类审批流程设置::setStepMode(StepMode mode)
{
    m_stepMode = mode;
    Command6->setText(mode == StepMode::Add ? kCancel : kAdd);
}

void frm奖金类审批流程设置::刷新审批环节(const QString& flowNumber)
{
    const QList<BonusStep> steps = BonusRecords::stepsOf(flowNumber);
    QList<QVariantList> rows;
    QVariantList ids;
    m_steps.clear();
    for (const BonusStep& s : steps) {
        rows.append({int(rows.size()) + 1, codeName(s.departmentCode, s.departmentName),
                     codeName(s.postCode, s.postName), s.holderName, s.id});
        ids.append(s.id);
        m_steps.insert(s.id, s);
    }
    MSFlexGrid2->setDataRows(rows, ids);
}

void frm奖金类审批流程设置::MSFlexGrid2_Click()
{
    const int row = MSFlexGrid2->row();
    if (MSFlexGrid2->rows() <= 1 || row < 1)
        return;
    setStepMode(StepMode::Browse);
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    const BonusStep step = m_steps.value(MSFlexGrid2->rowData(row).toLongLong());
    shell::showCoded(Text1[0], MSFlexGrid2->textMatrix(row, SDepartment), step.departmentCode);
    shell::showCoded(Text1[1], MSFlexGrid2->textMatrix(row, SPost), step.postCode);
    Text1[2]->setText(QString::number(row));
    Command8[0]->setEnabled(true);
    Command8[1]->setEnabled(true);
    MSFlexGrid2->selectRow(row);
}

void frm奖金类审批流程设置::Command11_Click(int index)
{
    QLineEdit* box = Text1[index];
    QWidget* popup = index == 0 ? static_cast<QWidget*>(TreeView1) : static_cast<QWidget*>(List1);
    // Above the box, its bottom edge at the box's top, over the step grid.
    const QRect boxRect = box->geometry();
    popup->setGeometry(boxRect.left(), boxRect.top() - popup->height(), popup->width(), popup->height());
    popup->setVisible(!popup->isVisible());
    popup->raise();
    if (!popup->isVisible())
        return;
    const QString text = box->text();
    if (index == 0) {
        TreeView1->clearSelection();
        TreeView1->setCurrentItem(nullptr);
        if (text.isEmpty())
            return;
        for (QTreeWidgetItem* node : TreeView1->nodesInOrder())
            if (node->text(0) == text) {
                TreeView1->selectNode(node);
                TreeView1->scrollToItem(node);
                return;
            }
    } else {
        List1->clearSelection();
        List1->setCurrentRow(-1);
        if (text.isEmpty())
            return;
        const QList<QListWidgetItem*> found = List1->findItems(text, Qt::MatchExactly);
        if (!found.isEmpty())
            List1->setCurrentItem(found.first());
    }
}

void frm奖金类审批流程设置::员工列表(const QString& departmentCode)
{
    List1->clear();
    for (const HolderPost& p : BonusRecords::holderPostsOf(departmentCode)) {
        auto* item = new QListWidgetItem(codeName(p.postCode, p.postName) + QLatin1Char('[') + p.holderName
                                         + QLatin1Char(']'));
        item->setData(kPostCodeRole, p.postCode);
        List1->addItem(item);
    }
}

void frm奖金类审批流程设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const QString code = organisation::DepartmentTreeLoader::codeFromKey(platform::KeyedTree::key(node));
    shell::showCoded(Text1[0], node->text(0), code);
    shell::guarded([&] { 员工列表(code); }, kErrorBox);
    TreeView1->hide();
}

void frm奖金类审批流程设置::List1_Click()
{
    if (QListWidgetItem* item = List1->currentItem())
        shell::showCoded(Text1[1], item->text(), item->data(kPostCodeRole).toString());
    List1->hide();
}

void frm奖金类审批流程设置::Command6_Click()
{
    TreeView1->hide();
    List1->hide();
    Text1[0]->clear();
    Text1[1]->clear();
    if (m_stepMode == StepMode::Browse) {
        Command2->setEnabled(true);
        Command3->setEnabled(false);
        Command8[0]->setEnabled(false);
        Command8[1]->setEnabled(false);
        setStepMode(StepMode::Add);
        Text1[2]->setText(QString::number(MSFlexGrid2->rows()));
    } else {
        setStepMode(StepMode::Browse);
        Command2->setEnabled(false);
        Command3->setEnabled(false);
    }
}

void frm奖金类审批流程设置::Command2_Click()
{
    const QString department = shell::codeInBox(Text1[0]);
    const QString post = shell::codeInBox(Text1[1]);
    if (shell::isBlank(department)) {
        platform::ui().message(QStringLiteral("部门信息不能为空!"), Buttons::Ok, Icon::Information);
        Text1[0]->setFocus();
        return;
    }
    if (shell::isBlank(post)) {
        platform::ui().message(QStringLiteral("岗位信息不能为空!"), Buttons::Ok, Icon::Information);
        Text1[1]->setFocus();
        return;
    }
    const BonusFlow flow = currentFlow();
    if (flow.id == 0)
        return;
    const bool adding = m_stepMode == StepMode::Add;
    const int stepRow = MSFlexGrid2->row();
    if (!adding && (stepRow < 1 || stepRow >= MSFlexGrid2->rows()))
        return;
    const int target = Text1[2]->text().toInt();
    shell::Conflicts conflicts;
    conflicts.reload = [this, number = flow.number] {
        shell::guarded([&] { 刷新审批环节(number); }, kErrorBox);
    };
    shell::guarded([&] {
        if (adding)
            BonusRecords::addStep(flow.number, MSFlexGrid2->rows(), department, post);
        else
            BonusRecords::updateStep(flow.number, m_steps.value(MSFlexGrid2->rowData(stepRow).toLongLong()),
                                     department, post);
        刷新审批环节(flow.number);
        if (target >= 1 && target < MSFlexGrid2->rows()) {
            MSFlexGrid2->setCurrent(target, SPosition);
            MSFlexGrid2_Click();
        } else {
            // The step is not listed (its post is gone): add mode ends all the same.
            setStepMode(StepMode::Browse);
            Command2->setEnabled(false);
            Command3->setEnabled(false);
        }
    }, kErrorBox, conflicts);
}

void frm奖金类审批流程设置::Command3_Click()
{
    const BonusFlow flow = currentFlow();
    const int row = MSFlexGrid2->row();
    if (flow.id == 0 || row < 1 || row >= MSFlexGrid2->rows())
        return;
    if (platform::ui().message(QStringLiteral("确认要删除第 ") + QString::number(row)
                                   + QStringLiteral(" 个审批环节？ "),
                               Buttons::YesNo, Icon::None)
        != Answer::Yes)
        return;
    const BonusStep step = m_steps.value(MSFlexGrid2->rowData(row).toLongLong());
    shell::Conflicts conflicts;
    conflicts.reload = [this, number = flow.number] {
        shell::guarded([&] { 刷新审批环节(number); }, kErrorBox);
    };
    shell::guarded([&] {
        BonusRecords::removeStep(flow.number, step, row);
        刷新审批环节(flow.number);
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        clearStepEditor();
    }, kErrorBox, conflicts);
}

void frm奖金类审批流程设置::Command8_Click(int index)
{
    const BonusFlow flow = currentFlow();
    const int row = MSFlexGrid2->row();
    const int last = MSFlexGrid2->rows() - 1;
    if (flow.id == 0 || row < 1 || row > last)
        return;
    const int other = index == 1 ? row - 1 : row + 1;
    if (other < 1 || other > last) {
        MSFlexGrid2->selectRow(row);
        return;
    }
    QList<qint64> listed;
    for (int r = 1; r <= last; ++r)
        listed << MSFlexGrid2->rowData(r).toLongLong();
    listed.swapItemsAt(row - 1, other - 1);
    shell::Conflicts conflicts;
    conflicts.reload = [this, number = flow.number] {
        shell::guarded([&] { 刷新审批环节(number); }, kErrorBox);
    };
    shell::guarded([&] {
        BonusRecords::rewriteOrder(flow.number, listed, qMin(row, other));
        刷新审批环节(flow.number);
        MSFlexGrid2->setCurrent(other, SPosition);
        MSFlexGrid2_Click();
    }, kErrorBox, conflicts);
}

} // namespace approval
