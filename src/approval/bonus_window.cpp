/*
 * Edits bonus approval flows and the ordered approver steps of one flow. Clicking a row of the
 * flow grid makes m_flowEditor show that flow: its rows are marked, the flow commands open and its
 * steps load into the step grid. Every later step insert, update, delete or move goes to
 * currentFlow()'s number. The departments panel ticks departments in TreeView2 and checks each
 * tick against the loaded flows. Refused ticks wait in m_refused until 确定 unticks them, and 保存
 * either creates a flow or rewrites the departments of the flow the panel opened with. The step
 * boxes are filled through m_picker and read back as codes.
 */
#include "approval/bonus_window.h"

#include "organisation/department_tree_loader.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/drop_down_list.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

#include <QListWidget>
#include <QStyle>
#include <QTreeWidgetItem>

namespace approval {

namespace {

using platform::Icon;

// Every handler's trap: "错误号：" n, line break, "错误描述：" text, program title.
const shell::ErrorBox kErrorBox{shell::ErrorStyle::Standard, {}, Icon::None, {}};

const QString kFlowFormat = QStringLiteral(
    "<序 |<编号          |<提交部门                                                    |");
const QString kStepFormat = QStringLiteral(
    "序 |<部门                          |<岗位                               |<审批人    |");
// Background of the 编号 and 提交部门 cells on marked rows; the text there takes the grid's
// highlighted-text colour.
const QColor kSelectedFlow(128, 128, 255);

// Captions of Command6 by step mode: 新增 while browsing, 取消 while a step is being added.
const QString kAdd = QStringLiteral("新增");
const QString kCancel = QStringLiteral("取消");

// Refusals are OK boxes with the information icon, the delete questions
// Yes/No boxes without icon, all under the program title.
shell::WindowBoxes windowBoxes()
{
    return shell::WindowBoxes::with(Icon::Information, Icon::None, kErrorBox);
}

// The code comes first, so the step boxes can read it back as the text before the first blank.
QString codeName(const QString& code, const QString& name)
{
    return code + QLatin1Char(' ') + name;
}

// Departments by display position, picture 1; a click picks one and lists
// its posts once per current holder. Each drop-down opens above its box, its
// bottom edge at the box's top, selecting the entry that the box shows.
organisation::DepartmentPostPicker::Rules pickerRules()
{
    using organisation::PickedPost;
    // Posts come from holderPostsOf, so a post with two current holders appears twice in the list,
    // each shown as code, name and the holder in brackets, e.g. "P01 会计[holder name]".
    organisation::DepartmentPostPicker::Rules r;
    r.tree.order = organisation::DepartmentOrder::DisplayPosition;
    r.tree.topImage = 1;
    r.tree.childImage = 1;
    r.posts = organisation::DepartmentPostPicker::Posts::InList;
    r.typed = true;
    r.selectsBoxText = true;
    r.postsOf = &BonusRecords::holderPostsOf;
    r.postText = [](const PickedPost& p) {
        return codeName(p.postCode, p.postName) + QLatin1Char('[') + p.holderName + QLatin1Char(']');
    };
    r.place = [](QWidget* dropDown, QWidget* box) { organisation::DepartmentPostPicker::placeAbove(dropDown, box, 0); };
    // Errors raised inside the picker's callbacks reach the same error box as the window's
    // handlers.
    r.guarded = [](const std::function<void()>& fn) { shell::guarded(fn, kErrorBox); };
    return r;
}

} // namespace

frm奖金类审批流程设置::frm奖金类审批流程设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_flows((setupUi(this), MSFlexGrid1), [](const BonusFlowRow& r) { return QVariant(r.flow.id); }),
      m_steps(MSFlexGrid2, [](const BonusStep& s) { return QVariant(s.id); }),
      m_picker({.tree = TreeView1,
                .treeButton = Command11_0_,
                .departmentBox = Text1_0_,
                .postList = List1,
                .listButton = Command11_1_,
                .postBox = Text1_1_,
                .alsoFilled = {TreeView2}},
               pickerRules()),
      m_stepBoxes(QStringLiteral("奖金类审批流程详细")),
      m_flowEditor(windowBoxes()),
      m_stepEditor(windowBoxes(), m_stepBoxes)
{
    // Groups the generated widgets so handlers can index them; Command8[1] moves up and
    // Command8[0] down.
    Text1 = {Text1_0_, Text1_1_, Text1_2_};
    Command11 = {Command11_0_, Command11_1_};
    Command8 = {Command8_0_, Command8_1_};
    Label1 = {Label1_0_, Label1_1_, Label1_2_, Label1_3_, Label1_4_, Label1_5_, Label1_6_, Label1_7_, Label1_8_};

    StatusBar1->setPanels({{shell::StatusPanels::Text, QStringLiteral("状态"), 0},
                           {shell::StatusPanels::Text, QString(), 1},
                           {shell::StatusPanels::Date, QString(), 0},
                           {shell::StatusPanels::Time, QString(), 0}});

    // Both lists centre their cells, whatever the format strings say.
    shell::setUpGrid(MSFlexGrid2, kStepFormat, {.hiddenColumns = 1, .trimHeadings = true, .centredCells = true});
    shell::setUpGrid(MSFlexGrid1, kFlowFormat,
                     {.hiddenColumns = 1, .wholeRows = true, .trimHeadings = true, .centredCells = true});
    // A flow's rows repeat its 序 and 编号, so merging these columns lets them show once per flow.
    MSFlexGrid1->setMergeCols({FSerial, FNumber});

    // A flow's rows share its 序, 编号 and ID; the key is the flow's ID.
    m_flows.column(FSerial, [](const BonusFlowRow& r) { return r.ordinal; })
        .column(FNumber, [](const BonusFlowRow& r) { return r.flow.number; })
        .column(FDepartment, [](const BonusFlowRow& r) { return r.department; })
        .column(FId, [](const BonusFlowRow& r) { return r.flow.id; })
        .look([this](const BonusFlowRow& r, int col) {
            using Look = platform::FlexGrid::CellLook;
            // Only 编号 and 提交部门 of marked rows are coloured; 序 and the ID keep the default look.
            if (!r.marked || (col != FNumber && col != FDepartment))
                return Look{};
            return Look{MSFlexGrid1->palette().color(QPalette::HighlightedText), kSelectedFlow};
        });
    // The position column numbers the rows; the stored 序 (BonusStep::order) has no column.
    m_steps.numberColumn(SPosition)
        .column(SDepartment, [](const BonusStep& s) { return codeName(s.departmentCode, s.departmentName); })
        .column(SPost, [](const BonusStep& s) { return codeName(s.postCode, s.postName); })
        .column(SHolder, [](const BonusStep& s) { return s.holderName; })
        .column(SId, [](const BonusStep& s) { return s.id; });

    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(14, 14));
    TreeView1->setImages(platform::KeyedTree::standardImages());
    TreeView2->setImages(platform::KeyedTree::standardImages());
    // TreeView2 is the departments panel's check tree; TreeView1 stays plain for picking a step's
    // department.
    TreeView2->setCheckBoxes(true);

    setUpFlowEditor();
    bindStepBoxes();
    setUpStepEditor();

    // The clicked cell becomes current before the handler, which reads the current row.
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this](int row, int col) {
        MSFlexGrid1->setCurrent(row, col);
        MSFlexGrid1_Click();
    });
    connect(MSFlexGrid2, &platform::FlexGrid::dataCellClicked, this, [this](int row, int col) {
        MSFlexGrid2->setCurrent(row, col);
        MSFlexGrid2_Click();
    });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command7, this, [this] { Command7_Click(); });
    shell::onClick(Command5, this, [this] { Command5_Click(); });
    shell::onClick(Command9, this, [this] { Command9_Click(); });
    shell::onClick(Command10, this, [this] { Command10_Click(); });
    shell::onClick(Command12, this, [this] { Command12_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    connect(TreeView2, &platform::KeyedTree::nodeChecked, this,
            [this](QTreeWidgetItem* node, bool checked) { TreeView2_NodeCheck(node, checked); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });
    shell::connectDropDownPick(List1, [this] { List1_Click(); });
    // The index passed is the array index, so Command8_Click(1) moves up, as the header declares.
    shell::onClick(Command11[0], this, [this] { Command11_Click(0); });
    shell::onClick(Command11[1], this, [this] { Command11_Click(1); });
    shell::onClick(Command8[0], this, [this] { Command8_Click(0); });
    shell::onClick(Command8[1], this, [this] { Command8_Click(1); });
    shell::onClick(Command6, this, [this] { Command6_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
}

frm奖金类审批流程设置::~frm奖金类审批流程设置() = default;

void frm奖金类审批流程设置::onLoad()
{
    // The picker fills TreeView1 and also TreeView2 (alsoFilled) before the flows are read. An
    // error in either call shows the error box.
    shell::guarded([this] {
        m_picker.load();
        刷新审批流程();
    }, kErrorBox);
}

// ---- Flows -------------------------------------------------------------------

void frm奖金类审批流程设置::setUpFlowEditor()
{
    m_flowEditor.bindGrid(&m_flows);
    m_flowEditor.show = [this](const BonusFlowRow& r) { showFlow(r.flow); };
    m_flowEditor.deleteQuestion = [](const BonusFlowRow& r) {
        // The flow's number goes into the question, e.g. "确认要删除第 JL-000001 个审批流程？".
        return QStringLiteral("确认要删除第 ") + r.flow.number + QStringLiteral(" 个审批流程？ ");
    };
    m_flowEditor.remove = [](const BonusFlowRow& asRead) { BonusRecords::deleteFlow(asRead.flow); };
    // With the flow gone, its steps, the step editor's record and boxes are emptied, and the flow
    // and step commands stay shut until another flow is shown.
    m_flowEditor.removed = [this](const BonusFlowRow&) {
        刷新审批流程();
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        Command7->setEnabled(false);
        Command5->setEnabled(false);
        m_steps.clear();
        m_stepEditor.forget();
        clearStepEditor();
    };
    m_flowEditor.readAgainOnConflict = [this] { 刷新审批流程(); };
}

BonusFlow frm奖金类审批流程设置::currentFlow() const
{
    // No flow shown gives a default BonusFlow with id 0 and an empty number; callers test id == 0.
    return m_flowEditor.shown() ? m_flowEditor.shown()->flow : BonusFlow{};
}

void frm奖金类审批流程设置::刷新审批流程()
{
    // A flow with 提交部门 "|财务|人事" gives two rows sharing ordinal 1, departments 财务 and 人事; the next
    // flow, with Null, gives one row, ordinal 2, no department.
    QList<BonusFlowRow> rows;
    int ordinal = 1;
    for (const BonusFlow& f : BonusRecords::flows()) {
        const QStringList departments = f.departmentTexts();
        // A flow without departments still shows one row.
        const qsizetype n = qMax<qsizetype>(departments.size(), 1);
        for (qsizetype i = 0; i < n; ++i)
            rows.append({f, ordinal, i < departments.size() ? departments.at(i) : QString()});
        // The ordinal counts flows, not rows.
        ++ordinal;
    }
    m_flows.setRecords(rows);
}

void frm奖金类审批流程设置::MSFlexGrid1_Click()
{
    const int row = m_flows.currentRow();
    if (row < 0)
        return;
    // Showing the row calls showFlow through m_flowEditor.show. The current cell then moves to 编号,
    // whichever column was clicked.
    m_flowEditor.showRow(row);
    MSFlexGrid1->setCurrent(row, FNumber);
}

void frm奖金类审批流程设置::showFlow(const BonusFlow& flow)
{
    // Only the rows whose mark changes are shown again.
    for (int i = m_flows.firstRow(); i < MSFlexGrid1->rows(); ++i) {
        // Rows are matched by flow ID, so every row of the shown flow is marked and the rest
        // unmarked.
        const bool mine = m_flows.record(i)->flow.id == flow.id;
        if (m_flows.record(i)->marked != mine)
            m_flows.change(i, [mine](BonusFlowRow& r) { r.marked = mine; });
    }
    Command5->setEnabled(true);
    Command7->setEnabled(true);
    Command6->setEnabled(true);
    // Step save, delete and move stay shut until a step of the new flow is shown (showStep).
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Command8[0]->setEnabled(false);
    Command8[1]->setEnabled(false);
    // The step editor keeps its boxes and its mode; the step it showed was another flow's.
    m_stepEditor.forget();
    // A failure to read the steps shows the error box but leaves the flow shown.
    shell::guarded([&] { 刷新审批环节(flow.number); }, kErrorBox);
}

void frm奖金类审批流程设置::untickAll()
{
    // Each node is unticked, so the panel opens empty before any ticks are restored.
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
    // No panel flow means 保存 creates a flow and a tick is compared against every loaded flow.
    m_panelFlow.reset();
}

QTreeWidgetItem* frm奖金类审批流程设置::firstNodeWithText(const QString& text) const
{
    // Nodes are searched in tree order and the first match wins; nullptr when no node has that
    // text.
    for (QTreeWidgetItem* node : TreeView2->nodesInOrder())
        if (node->text(0) == text)
            return node;
    return nullptr;
}

void frm奖金类审批流程设置::Command7_Click()
{
    const BonusFlow flow = currentFlow();
    // With no flow shown the button does nothing.
    if (flow.id == 0)
        return;
    Picture1->show();
    Picture1->raise();
    untickAll();
    // The flow as read is kept, so the save can tell whether it was changed or removed meanwhile.
    m_panelFlow = flow;
    // A department renamed since the flow was saved finds no node.
    for (const QString& text : flow.departmentTexts()) {
        if (QTreeWidgetItem* node = firstNodeWithText(text)) {
            platform::KeyedTree::setChecked(node, true);
            TreeView2->scrollToItem(node);
        }
    }
    TreeView2->raise();
}

// Callers pass at least one clash: the tick check passes one, and the save only calls here for a
// non-empty list.
void frm奖金类审批流程设置::refuse(const QList<DepartmentClash>& clashes)
{
    for (const DepartmentClash& c : clashes)
        if (QTreeWidgetItem* node = firstNodeWithText(c.department)) {
            const QString key = platform::KeyedTree::key(node);
            // Each clashing node's key is kept once, so 确定 unticks it a single time.
            if (!m_refused.contains(key))
                m_refused.append(key);
        }
    const DepartmentClash& first = clashes.first();
    // Only the first clash is named, e.g. "财务已经在JL-000002提交部门之中，不能重复".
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
    // Rows of the flow being edited are skipped, so its own departments may be ticked again.
    // Matching is by department text against the first row found.
    for (const BonusFlowRow& r : m_flows.records()) {
        if (m_panelFlow && r.flow.number == m_panelFlow->number)
            continue;
        if (r.department == text) {
            refuse({{text, r.flow.number}});
            return;
        }
    }
}

void frm奖金类审批流程设置::Command12_Click()
{
    // Keys find the nodes again, so each refused tick is undone even when several nodes share a
    // text.
    for (const QString& key : std::as_const(m_refused))
        platform::KeyedTree::setChecked(TreeView2->node(key), false);
    m_refused.clear();
    Picture2->hide();
}

QStringList frm奖金类审批流程设置::tickedTexts() const
{
    QStringList out;
    // Texts follow tree order, so the saved 提交部门 lists departments in the tree's order, not the
    // ticking order.
    for (QTreeWidgetItem* node : TreeView2->nodesInOrder())
        if (platform::KeyedTree::isChecked(node))
            out << node->text(0);
    return out;
}

void frm奖金类审批流程设置::selectFlow(const QString& number)
{
    const int row = m_flows.rowWhere([&](const BonusFlowRow& r) { return r.flow.number == number; });
    // A number not among the loaded rows leaves the selection as it was.
    if (row < 0)
        return;
    MSFlexGrid1->setCurrent(row, FNumber);
    MSFlexGrid1->scrollTo(MSFlexGrid1->model()->index(row, FNumber));
    // The click shows the saved flow and loads its steps.
    MSFlexGrid1_Click();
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
    // The panel flow is copied before the save, which may refuse and leave the panel open.
    const std::optional<BonusFlow> edited = m_panelFlow;
    shell::Conflicts conflicts = m_flowEditor.conflicts();
    // After a conflict the flows are read again and the panel closes, because its ticks came from
    // the old read.
    conflicts.readAgain = [this] {
        m_flowEditor.readAgainAfterConflict();
        Picture1->hide();
    };
    shell::guarded([&] {
        const DepartmentsSave saved =
            edited ? BonusRecords::updateDepartments(*edited, ticked) : BonusRecords::createFlow(ticked);
        // Clashes mean nothing was written; the panel stays open with the clashing ticks waiting
        // for 确定.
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
    // Closing keeps the ticks and any refusals; the next opening unticks them all first.
    Picture1->hide();
}

void frm奖金类审批流程设置::clearStepEditor()
{
    m_stepBoxes.clear();
}

void frm奖金类审批流程设置::Command5_Click()
{
    m_flowEditor.removeShown();
}

void frm奖金类审批流程设置::Command1_Click()
{
    shell::closeForm(this);
}

// ---- Steps -------------------------------------------------------------------

void frm奖金类审批流程设置::bindStepBoxes()
{
    // A step stores the code of each box, the text before its first blank;
    // the picker keeps the code of what it showed or picked.
    using organisation::ApproverPost;
    const auto picked = m_picker.bind(
        m_stepBoxes, {.department = [](const ApproverPost& p) { return codeName(p.departmentCode, p.departmentName); },
                      .post = [](const ApproverPost& p) { return codeName(p.postCode, p.postName); }});
    // The department box stores only its code, and a blank code stops the save with the message
    // given.
    picked.department.column(QStringLiteral("部门"))
        .codePart()
        .check([this] { return !shell::isBlank(m_picker.departmentCode()); },
               QStringLiteral("部门信息不能为空!"));
    picked.post.column(QStringLiteral("岗位"))
        .codePart()
        .check([this] { return !shell::isBlank(m_picker.postCode()); }, QStringLiteral("岗位信息不能为空!"));
    // The step's place in the list, from 1.
    m_stepBoxes.bind(
        Text1[2], [this](const BonusStep& s) { return QVariant(m_stepEditor.position(m_steps.rowOf(s.id))); }, {});
}

void frm奖金类审批流程设置::setUpStepEditor()
{
    // ↑ and ↓ follow the window's own table of states.
    m_stepEditor.adopt(&m_steps, Command8[1], Command8[0], shell::StepArrows::Member);
    // The step passed in is ignored; the move works from its row.
    m_stepEditor.moveRecords = [this](const BonusStep&, int row, shell::StepDirection direction) {
        return moveRecords(row, direction);
    };
    m_stepEditor.click = [this](int row) {
        MSFlexGrid2->setCurrent(row, SPosition);
        MSFlexGrid2_Click();
    };
    m_stepEditor.setModeButton(Command6, kAdd, kCancel);
    m_stepEditor.show = [this](const BonusStep&) { showStep(); };
    // Steps are written to the flow shown, whatever row of the flow grid is current.
    m_stepEditor.readOwn = [this](BonusStep&) { return m_flowEditor.hasShown(); };
    m_stepEditor.insert = [this](const BonusStep& e) {
        // 序 follows the steps the grid lists.
        return BonusRecords::addStep(currentFlow().number, m_steps.count() + 1, e.departmentCode, e.postCode,
                                     m_steps.records());
    };
    m_stepEditor.update = [this](const BonusStep& e, const BonusStep& asRead) {
        return BonusRecords::updateStep(currentFlow().number, asRead, e.departmentCode, e.postCode);
    };
    m_stepEditor.readAgain = [this] { reloadSteps(); };
    // Another user came first: a step being added shows the 序 it now takes.
    m_stepEditor.readAgainOnConflict = [this] {
        reloadSteps();
        if (m_stepEditor.adding())
            Text1[2]->setText(QString::number(m_steps.count() + 1));
    };
    m_stepEditor.written = [this](const std::optional<BonusStep>& s) {
        // The step written shows as listed now; one not listed (its post is
        // gone) leaves nothing shown.
        const int row = s ? m_steps.rowOf(s->id) : -1;
        if (row >= 0) {
            m_stepEditor.showRow(row);
            return;
        }
        m_stepEditor.forget();
        Command2->setEnabled(false);
        Command3->setEnabled(false);
    };
    m_stepEditor.deleteQuestion = [this](const BonusStep& s) {
        // The position counts from the grid's first data row, e.g. firstRow 1 and row 3 ask about
        // 第 3 个.
        return QStringLiteral("确认要删除第 ") + QString::number(m_steps.rowOf(s.id) - m_steps.firstRow() + 1)
            + QStringLiteral(" 个审批环节？ ");
    };
    m_stepEditor.remove = [this](const BonusStep& asRead) {
        // The same position tells removeStep which later steps to lower by one.
        BonusRecords::removeStep(currentFlow().number, asRead, m_steps.rowOf(asRead.id) - m_steps.firstRow() + 1);
    };
    m_stepEditor.removed = [this](const BonusStep&) {
        reloadSteps();
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        // The step boxes are emptied once their step is gone.
        clearStepEditor();
    };
}

void frm奖金类审批流程设置::reloadSteps()
{
    刷新审批环节(currentFlow().number);
}

void frm奖金类审批流程设置::刷新审批环节(const QString& flowNumber)
{
    // The grid lists what stepsOf returns: steps ordered by 序 whose post and department still
    // exist.
    m_steps.setRecords(BonusRecords::stepsOf(flowNumber));
}

void frm奖金类审批流程设置::MSFlexGrid2_Click()
{
    const int row = m_steps.currentRow();
    if (row < 0)
        return;
    // The step editor shows the step, which opens its commands through showStep.
    m_stepEditor.showRow(row);
}

void frm奖金类审批流程设置::showStep()
{
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    Command8[0]->setEnabled(true);
    Command8[1]->setEnabled(true);
}

void frm奖金类审批流程设置::Command11_Click(int index)
{
    // Index 0 toggles the department tree drop-down, index 1 the post list.
    index == 0 ? m_picker.toggleTree() : m_picker.toggleList();
}

void frm奖金类审批流程设置::员工列表(const QString& departmentCode)
{
    m_picker.listPosts(departmentCode);
}

void frm奖金类审批流程设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    m_picker.nodeClicked(node);
}

void frm奖金类审批流程设置::List1_Click()
{
    m_picker.listClicked();
}

void frm奖金类审批流程设置::Command6_Click()
{
    // The drop-downs close and the picker boxes empty whether adding starts or is cancelled.
    m_picker.hideDropDowns();
    m_picker.clear();
    if (!m_stepEditor.adding()) {
        m_stepEditor.startAdd(false);
        Command2->setEnabled(true);
        Command3->setEnabled(false);
        Command8[0]->setEnabled(false);
        Command8[1]->setEnabled(false);
        // The position box shows the 序 the new step will get: one past the listed steps.
        Text1[2]->setText(QString::number(m_steps.count() + 1));
    } else {
        m_stepEditor.cancelAdd();
        // Cancelling shows no step, so save and delete shut.
        Command2->setEnabled(false);
        Command3->setEnabled(false);
    }
}

void frm奖金类审批流程设置::Command2_Click()
{
    m_stepEditor.save();
}

void frm奖金类审批流程设置::Command3_Click()
{
    m_stepEditor.removeShown();
}

void frm奖金类审批流程设置::Command8_Click(int index)
{
    // Index 1 moves up and 0 down.
    m_stepEditor.move(index == 1 ? shell::StepDirection::Up : shell::StepDirection::Down);
}

// The two steps exchange their rows, and the order shown is stored from the
// upper of the two on, for the steps of the flow shown; the step moved is then
// shown at its new row. At the first row going up, or the last going down,
// the row is only selected again.
std::optional<int> frm奖金类审批流程设置::moveRecords(int row, shell::StepDirection direction)
{
    const BonusFlow flow = currentFlow();
    // With no flow shown nothing moves.
    if (flow.id == 0)
        return std::nullopt;
    // Without a neighbour, e.g. the top row going up, the row is only selected again.
    if (!m_stepEditor.neighbour(row, direction)) {
        m_steps.selectRow(row);
        return std::nullopt;
    }
    const int first = m_steps.firstRow();
    // Going up, other is row − 1. With firstRow 1 and row 3 moving up, other is 2.
    const int other = row + int(direction);
    QList<BonusStep> listed = m_steps.records();
    // The indices are list positions, e.g. 2 and 1 for rows 3 and 2. The swap changes the copy,
    // not the grid.
    listed.swapItemsAt(row - first, other - first);
    // For rows 3 and 2, steps from list position 2 on get 序 2, 3, 4 and so on. Steps above keep
    // theirs.
    BonusRecords::rewriteOrder(flow.number, listed, qMin(row, other) - first + 1);
    // The row the moved step now occupies, for the editor to show.
    return other;
}

} // namespace approval
