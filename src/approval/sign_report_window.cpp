#include "approval/sign_report_window.h"

#include "db/guarded_write.h"
#include "organisation/department_tree_loader.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/input_boxes.h"
#include "shell/stamp_rules.h"
#include "shell/window_kit.h"

#include <QListView>
#include <QListWidgetItem>
#include <QTreeWidgetItem>

namespace approval {

namespace {

using platform::Icon;

const QString kFormat = QStringLiteral(
    "<序|<流程代号及名称     |<部门类别              |<设置日期     |<终止日期     |<部门主管审批|");
constexpr int kFitMarginTwips = 90;
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Messages and questions: OK or Yes/No, no icon, the program title. Every
// handler's trap: "错误号：" n, line break, "错误描述：" text; no icon.
shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::plain(shell::ErrorBox{shell::ErrorStyle::Standard, {}, Icon::None, {}});
}

using organisation::DepartmentPostPicker;
using organisation::PickedPost;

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

// A step's entry: as loaded or moved, or the text List1 offered its post with.
QString listedStepText(const ListedStep& s)
{
    return s.asOffered ? availableText(s.step.post) : stepText(s.step.post);
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(kDateFormat) : QString();
}

QString flowText(const SignReportFlow& f)
{
    return f.code + QLatin1Char(' ') + f.name;
}

// The tree always shown, by display position, sub-departments with picture
// 2; a click lists the department's live posts (holder-less ones too) in List1.
DepartmentPostPicker::Rules pickerRules(const shell::ErrorBox& error)
{
    DepartmentPostPicker::Rules r;
    r.tree.order = organisation::DepartmentOrder::DisplayPosition;
    r.tree.topImage = 1;
    r.tree.childImage = 2;
    r.posts = DepartmentPostPicker::Posts::InList;
    r.postsOf = &SignReportRecords::livePostsOf;
    r.postText = availableText;
    r.guarded = [error](const std::function<void()>& fn) { shell::guarded(fn, error); };
    return r;
}

} // namespace

frm签报流程设置::frm签报流程设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_grid((setupUi(this), MSFlexGrid1), [](const SignReportFlow& f) { return QVariant(f.id); }),
      m_picker({.tree = TreeView1, .postList = List1}, pickerRules(boxes().error)),
      m_steps([](const ListedStep& s) { return QVariant(s.step.id); }),
      m_stepBox(List2, m_steps, listedStepText),
      m_boxes(QStringLiteral("签报流程")),
      m_editor(boxes(), m_boxes)
{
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

    // The format string's blanks set the widths; the headings show without them.
    shell::setUpGrid(MSFlexGrid1, kFormat,
                     {.hiddenColumns = 1, .wholeRows = true, .trimHeadings = true, .centredCells = true,
                      .headingMarginTwips = kFitMarginTwips});
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this](int row, int col) {
        MSFlexGrid1->setCurrent(row, col);
        MSFlexGrid1_Click();
    });

    using RG = platform::RecordGrid<SignReportFlow>;
    m_grid.numberColumn(ColSerial)
        .column(ColFlow, [](const SignReportFlow& f) { return flowText(f); })
        // A category that has ended (not in the box) shows empty.
        .column(ColCategory, [this](const SignReportFlow& f) { return categoryText(f.categoryCode); })
        .column(ColSetDate, [](const SignReportFlow& f) { return dateText(f.setDate); })
        .column(ColEndDate, [](const SignReportFlow& f) { return dateText(f.endDate); })
        .column(ColHeadApproval,
                RG::yesNo([](const SignReportFlow& f) { return f.headApproval; }, QStringLiteral("否")))
        .column(ColId, [](const SignReportFlow& f) { return f.id; });

    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    DTPicker1->setDate(shell::stampClock().date());
    DTPicker2->setDate(shell::stampClock().date());
    bindBoxes();

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command7, QStringLiteral("新增"), QStringLiteral("取消"));
    m_editor.modeChanged = [this](shell::EditMode, bool) {
        const Mode mode = m_editor.state();
        const bool shown = mode == Mode::Editing || mode == Mode::SavedNew;
        Command7->setEnabled(mode != Mode::NoType);
        Command6->setEnabled(mode == Mode::New || shown);
        Command8->setEnabled(shown);
        Command9->setEnabled(shown);
        Frame3->setEnabled(mode != Mode::Browsing);
        // Steps belong to a saved flow the user has selected.
        Frame2->setEnabled(mode == Mode::Editing);
        Text1->setReadOnly(shown);
    };
    m_editor.show = [this](const SignReportFlow&) { LoadChosenSteps(); };
    m_editor.clear = [this] { clearPicker(); };
    // A new flow is of the type listed.
    m_editor.newEdit = [this] {
        SignReportFlow f;
        f.type = m_type;
        return f;
    };
    m_editor.insert = &SignReportRecords::insertFlow;
    // The code, type and category of a stored flow never change.
    m_editor.update = [](const SignReportFlow& f, const SignReportFlow& asRead) {
        return SignReportRecords::updateFlow(asRead, f.name, f.setDate, f.headApproval);
    };
    m_editor.remove = &SignReportRecords::deleteFlow;
    m_editor.deleteQuestion = [](const SignReportFlow& f) {
        return QStringLiteral("确认要删除 “") + flowText(f) + QStringLiteral("” 的审批路径？");
    };
    m_editor.duplicate = [this](const QString&) {
        m_editor.boxes().refuse(QStringLiteral("流程代号已经被使用，请输入其他的代号！"), Text1);
    };
    m_editor.readAgainOnConflict = [this] { reloadType(); };
    m_editor.written = [this](const std::optional<SignReportFlow>& flow) {
        if (!flow)
            return;
        widen(m_grid.rowOf(flow->id));
        // A new flow keeps the category it was saved with.
        if (m_editor.state() == Mode::SavedNew)
            Combo2->setEnabled(false);
    };
    m_editor.remaining = [this] { resetToBrowsing(); };
    m_editor.emptied = [this] {
        // New mode with the category box emptied.
        enterNewMode(false);
        Combo2->setCurrentIndex(-1);
    };
    m_editor.setListed(false);

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    shell::onClick(Command7, this, [this] { Command7_Click(); });
    shell::onClick(Command6, this, [this] { Command6_Click(); });
    shell::onClick(Command8, this, [this] { Command8_Click(); });
    shell::onClick(Command9, this, [this] { Command9_Click(); });
    shell::onClick(Command5, this, [this] { Command5_Click(); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command10, this, [this] { Command10_Click(); });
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
        m_picker.load();
        部门类别类别();
    }, m_editor.boxes().error);
}

void frm签报流程设置::部门类别类别()
{
    Combo2->clear();
    for (const DepartmentCategory& c : SignReportRecords::liveCategories())
        Combo2->addItem(c.code + QLatin1Char(' ') + c.name, c.code);
    Combo2->setCurrentIndex(-1);
}

void frm签报流程设置::bindBoxes()
{
    m_boxes.bind(Text1, &SignReportFlow::code)
        .column(QStringLiteral("流程代号"))
        .required(QStringLiteral("请输入流程代号"));
    m_boxes.bind(Text2, &SignReportFlow::name)
        .column(QStringLiteral("流程名称"))
        .required(QStringLiteral("请输入流程名称"));
    // A category that has ended (no item carries it) leaves the box as it
    // was; a new flow keeps the category chosen until the window empties it.
    m_boxes.bind(Combo2, &SignReportFlow::categoryCode)
        .shownBy(
            [this](const SignReportFlow& f) {
                if (const int i = Combo2->findData(f.categoryCode); i >= 0)
                    Combo2->setCurrentIndex(i);
            },
            {})
        .keptOnClear()
        .required(QStringLiteral("请选择部门类别"));
    // A flow without a date leaves the box as it was; a new one starts today.
    m_boxes.bind(DTPicker1, &SignReportFlow::setDate)
        .shownBy(
            [this](const SignReportFlow& f) {
                if (f.setDate.isValid())
                    DTPicker1->setDate(f.setDate);
            },
            [this] { DTPicker1->setDate(shell::stampClock().date()); });
    // A new flow keeps the tick as it was.
    m_boxes.bind(Check1, &SignReportFlow::headApproval).keptOnClear();
}

// ---- Modes -------------------------------------------------------------------

void frm签报流程设置::clearPicker()
{
    List1->clear();
    m_steps.clear();
    disableOkWhenNoStep();
}

void frm签报流程设置::disableOkWhenNoStep()
{
    // OK has nothing to write while no step is listed.
    if (m_steps.isEmpty())
        Command10->setEnabled(false);
}

void frm签报流程设置::resetToBrowsing()
{
    if (m_editor.adding())
        m_editor.cancelAdd();
    m_editor.forget();
    m_boxes.clear();
    Combo2->setCurrentIndex(-1);
    clearPicker();
}

void frm签报流程设置::enterNewMode(bool fromCommand)
{
    m_editor.startAdd();
    // A new flow stores the category the box shows, so the user can always
    // change it (a saved new flow disabled the box).
    Combo2->setEnabled(true);
    if (fromCommand)
        Combo2->setCurrentIndex(-1);
    Text1->setFocus();
}

// ---- Flows -------------------------------------------------------------------

void frm签报流程设置::reloadType()
{
    Combo1_Click();
}

QString frm签报流程设置::shownCode() const
{
    return m_editor.shown() ? m_editor.shown()->code : QString();
}

QString frm签报流程设置::categoryText(const QString& code) const
{
    const int index = Combo2->findData(code);
    return index >= 0 ? Combo2->itemText(index) : QString();
}

SignReportFlow frm签报流程设置::flowOfRow(int row) const
{
    const SignReportFlow* f = m_grid.record(row);
    return f ? *f : SignReportFlow{};
}

void frm签报流程设置::widen(int row)
{
    // Columns grow to the widest text written; they never shrink.
    if (row < 0)
        m_grid.widenToText(ColFlow, ColHeadApproval, kFitMarginTwips);
    else
        m_grid.widenRowToText(row, ColFlow, ColHeadApproval, kFitMarginTwips);
}

void frm签报流程设置::Combo1_Click()
{
    shell::guarded([this] {
        clearPicker();
        m_boxes.clear();
        DTPicker2->setDate(shell::stampClock().date());
        if (m_editor.adding())
            m_editor.cancelAdd();
        m_editor.forget();
        if (Combo1->currentIndex() < 0) {
            m_editor.setListed(false);
            return;
        }

        m_type = Combo1->currentText();
        m_grid.setRecords(SignReportRecords::liveFlows(m_type));
        widen();
        m_editor.setListed(true);
        if (m_grid.isEmpty()) {
            enterNewMode(false);
            return;
        }
        // The last row is the current one, as a 取消 finds it.
        MSFlexGrid1->setCurrent(MSFlexGrid1->rows() - 1, ColFlow);
        MSFlexGrid1->clearSelection();
    }, m_editor.boxes().error);
}

void frm签报流程设置::MSFlexGrid1_Click()
{
    const int row = m_grid.currentRow();
    if (row < 0)
        return;
    shell::guarded([&] { m_editor.showRow(row); }, m_editor.boxes().error);
}

void frm签报流程设置::Command7_Click()
{
    if (!m_editor.adding())
        enterNewMode(true);
    else
        MSFlexGrid1_Click(); // the grid's current row again; an empty grid stays in New
}

void frm签报流程设置::Command6_Click()
{
    platform::BusyCursor busy;
    m_editor.save();
}

void frm签报流程设置::Command8_Click()
{
    if (m_editor.adding() || !m_editor.shown())
        return;
    const SignReportFlow flow = *m_editor.shown();
    const QDate endDate = DTPicker2->date();
    if (!m_editor.boxes().ask(QStringLiteral("确认要终止 “") + flowText(flow)
                              + QStringLiteral("” 的审批路径，终止日期为") + dateText(endDate)
                              + QStringLiteral("？")))
        return;
    shell::guarded([&] {
        // The row stays, with its end date, until the type is chosen again.
        m_grid.replace(SignReportRecords::terminateFlow(flow, endDate));
        resetToBrowsing();
    }, m_editor.boxes().error, m_editor.conflicts());
}

void frm签报流程设置::Command9_Click()
{
    m_editor.removeShown();
}

void frm签报流程设置::Command5_Click()
{
    shell::closeForm(this);
}

// ---- Steps -------------------------------------------------------------------

StepPost frm签报流程设置::postOf(const QListWidgetItem* item)
{
    return DepartmentPostPicker::postOf(item);
}

void frm签报流程设置::添加岗位信息(const QString& key)
{
    m_picker.listPosts(organisation::DepartmentTreeLoader::codeFromKey(key));
}

void frm签报流程设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    m_picker.nodeClicked(node);
}

void frm签报流程设置::LoadChosenSteps()
{
    QList<ListedStep> listed;
    for (const FlowStep& s : SignReportRecords::stepsOf(shownCode()))
        listed.append({s, false});
    m_steps.setRecords(std::move(listed));
    disableOkWhenNoStep();
}

void frm签报流程设置::Command1_Click()
{
    const std::optional<PickedPost> picked = m_picker.post();
    if (!picked || !m_editor.shown())
        return;
    // Another user came first: the flows and steps are read again, and the
    // post picked stays offered and chosen for a second →.
    shell::Conflicts conflicts = m_editor.conflicts();
    conflicts.readAgain = [this, readAgain = conflicts.readAgain, post = *picked] {
        readAgain();
        if (m_editor.shown())
            shell::guarded([&] {
                m_picker.listPosts(post.departmentCode);
                m_picker.choosePost(post.postCode);
            }, m_editor.boxes().error);
    };
    shell::guarded([&] {
        const int order = m_steps.count() + 1;
        QList<FlowStep> listed;
        for (const ListedStep& s : m_steps.records())
            listed << s.step;
        // The row first: an entry of the list always has its record.
        m_steps.append({SignReportRecords::addStep(shownCode(), m_type, *picked, order, listed), true});
    }, m_editor.boxes().error, conflicts);
}

void frm签报流程设置::Command2_Click()
{
    const ListedStep* chosen = m_stepBox.selected();
    if (!chosen || !m_editor.shown())
        return;
    const FlowStep step = chosen->step;
    shell::Conflicts conflicts;
    conflicts.readAgain = [this] { shell::guarded([this] { LoadChosenSteps(); }, m_editor.boxes().error); };
    shell::guarded([&] {
        SignReportRecords::removeStep(shownCode(), step);
        LoadChosenSteps();
    }, m_editor.boxes().error, conflicts);
}

void frm签报流程设置::moveStep(int from, int to)
{
    m_steps.swap(from, to);
    // Both entries show their texts rebuilt from their posts.
    for (int i : {from, to})
        m_steps.change(i, [](ListedStep& s) { s.asOffered = false; });
    m_stepBox.select(to);
}

void frm签报流程设置::Command3_Click()
{
    if (!m_steps.isEmpty())
        Command10->setEnabled(true);
    const int i = m_stepBox.selectedIndex();
    if (i <= 0)
        return;
    moveStep(i, i - 1);
}

void frm签报流程设置::Command4_Click()
{
    if (!m_steps.isEmpty())
        Command10->setEnabled(true);
    const int i = m_stepBox.selectedIndex();
    if (i < 0 || i >= m_steps.count() - 1)
        return;
    moveStep(i, i + 1);
}

void frm签报流程设置::Command10_Click()
{
    if (m_steps.isEmpty()) {
        Command10->setEnabled(false);
        return;
    }
    QList<FlowStep> steps;
    for (const ListedStep& s : m_steps.records())
        steps << s.step;
    shell::Conflicts conflicts;
    conflicts.readAgain = [this] { shell::guarded([this] { LoadChosenSteps(); }, m_editor.boxes().error); };
    shell::guarded([&] {
        const QList<FlowStep> stored = SignReportRecords::writeOrder(shownCode(), steps);
        for (int i = 0; i < m_steps.count(); ++i)
            m_steps.change(i, [&](ListedStep& s) { s.step = stored.at(i); });
        Command10->setEnabled(false);
    }, m_editor.boxes().error, conflicts);
}

} // namespace approval
