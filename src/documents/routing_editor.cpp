/*
 * A dialog that edits the routing path stored under one key: its steps (department, post, step
 * number, reply flag, display order) are listed in a grid, with a department/post picker and boxes
 * for the step being added or changed. The constructor hands the step editor m_steps callbacks
 * that reach the store m_store, always with m_key, and reload the grid through fillGrid after
 * writes and conflicts. handOver must be called first: it sets the key and the path's level and
 * then loads everything through activate. Multi-level paths add one typed step at a time;
 * single-level paths add every post checked in the tree at once. Display orders are typed into the
 * grid's cells and saved together by Command2_Click.
 */
#include "documents/routing_editor.h"

#include "platform/flex_grid.h"
#include "platform/ui.h"
#include "shell/error_guard.h"
#include "shell/input_boxes.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"

#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QStyle>
#include <QTreeWidgetItem>

#include <cmath>

namespace documents {

namespace {

using organisation::DepartmentPostPicker;
using organisation::DepartmentTreeLoader;
using platform::FlexGrid;
using platform::KeyedTree;
using Direction = shell::StepDirection;

const QString kNo = QStringLiteral("否");
const QString kFormat =
    QStringLiteral("^序 |<部门            |<岗位            |<环节序号|<需要回复|<显示序号|");

const QString kOrderColumn = QStringLiteral("显示序号");
const QString kPostListed = QStringLiteral("此岗位信息已存在！");

// A display order as the cell shows it: empty for none, a number as a plain
// decimal number, anything else (typed into the cell) as typed.
QString orderText(const QVariant& order)
{
    if (order.isNull())
        return {};
    if (order.typeId() == QMetaType::QString)
        return order.toString();
    // Numbers lose trailing zeros: 3.0 shows as "3" and 2.50 as "2.5".
    return QString::number(order.toDouble(), 'f', QLocale::FloatingPointShortest);
}

QString departmentText(const organisation::ApproverPost& s)
{
    return s.departmentCode + QLatin1Char(' ') + s.departmentName;
}

QString postText(const organisation::ApproverPost& s)
{
    return s.postCode + QLatin1Char(' ') + s.postName;
}

// Switched on, every node gets an unchecked box; switched off, the check-state data is removed,
// which is what makes Qt draw no box at all.
void showCheckBoxes(KeyedTree* tree, bool on)
{
    tree->setCheckBoxes(on);
    for (QTreeWidgetItem* node : tree->nodesInOrder()) {
        if (on)
            KeyedTree::setChecked(node, false);
        else
            node->setData(0, Qt::CheckStateRole, QVariant());
    }
}

// Checks and notices are titled "系统提示"; a failure shows its description
// alone with the program title.
shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::prompts();
}

// The department tree with each department's posts (and their holders)
// hung under it at its first click, dropped down 15 twips above the
// department box; a double-click on a post picks it with its department.
DepartmentPostPicker::Rules pickerRules(const shell::ErrorBox& error)
{
    DepartmentPostPicker::Rules r;
    r.tree = organisation::stepPathTreeSettings();
    r.tree.postSource = organisation::PostSource::JoinedWithHolder;
    r.tree.postText = organisation::PostText::CodeNameHolder;
    r.posts = DepartmentPostPicker::Posts::UnderDepartments;
    r.place = [](QWidget* tree, QWidget* box) { DepartmentPostPicker::placeAbove(tree, box, 15); };
    // Picker actions run under the dialog's error box, so a failure in them is shown rather than
    // thrown on.
    r.guarded = [error](const std::function<void()>& fn) { shell::guarded(fn, error); };
    return r;
}

} // namespace

StepPathEditor::StepPathEditor(const QString& windowName, StepStore store, QWidget* parent)
    : QDialog(parent),
      m_store(std::move(store)),
      m_grid((setupUi(this), MSFlexGrid2), [](const RoutingStep& s) { return QVariant(s.id); }),
      m_picker({.tree = TreeView1, .treeButton = Command10, .departmentBox = Text13, .postBox = Text1},
               pickerRules(boxes().error)),
      m_boxes(m_store.table),
      m_steps(boxes(), m_boxes)
{
    setObjectName(windowName);
    Label1 = {Label1_0_, Label1_1_, Label1_2_, Label1_3_, Label1_4_};
    Command32 = {Command32_0_, Command32_1_};

    // The designed widths (450, 1800, 1800 and 1000 twips) in pixels.
    shell::setUpGrid(MSFlexGrid2, kFormat,
                     {.widths = {30, 120, 120, 67, 67, 67},
                      .hiddenColumns = 1,
                      .wholeRows = true,
                      .centredCells = true});

    using RG = platform::RecordGrid<RoutingStep>;
    m_grid.numberColumn(ColNo)
        .column(ColDepartment, [](const RoutingStep& s) { return departmentText(s); })
        .column(ColPost, [](const RoutingStep& s) { return postText(s); })
        .column(ColStep, [](const RoutingStep& s) { return s.step; })
        .column(ColReply, RG::yesNo([](const RoutingStep& s) { return s.reply; }, kNo))
        .column(ColId, [](const RoutingStep& s) { return s.id; });
    // The display-order column is the only editable one: a typed text goes through orderValue, so
    // a number is stored as a number and anything else as the text itself.
    RG::Column order;
    order.col = ColOrder;
    order.value = [](const RoutingStep& s) { return orderText(s.displayOrder); };
    order.edit = [this](RoutingStep& s, const QString& text) { s.displayOrder = orderValue(text); };
    m_grid.column(order);
    MSFlexGrid2->setTextEditor(
        ColOrder, QStringLiteral("Text2"), [this](int row) { m_grid.cellEdited(row, ColOrder); },
        [this](int row) { return m_grid.record(row) != nullptr; },
        [](QLineEdit* box) { box->setStyleSheet(QStringLiteral("background: #ffffc0;")); },
        [this](int row) { orderCellLeft(row); });
    // Enter in the cell is accepted only when Text2_Validate passes.
    MSFlexGrid2->setTextEnterCheck(ColOrder, [this](int) { return Text2_Validate(); });
    Text3->clear();

    // A multi-level path's arrows are enabled, a single-level path's not.
    m_steps.adopt(&m_grid, Command32[0], Command32[1], shell::StepArrows::ByPath);
    // In 新增, where no step is shown, delete and the moves take the grid's selected step.
    m_steps.actsOnSelectionWhileAdding = true;
    // Every change of add or selection mode relabels the buttons.
    m_steps.modeChanged = [this](shell::EditMode, bool) { showState(); };
    // The department and post are the picker's: shown with their names, read
    // as the codes picked. The display order is shown as the grid's cell
    // holds it; a new step's number is typed, a stored step keeps its own.
    using Draft = RoutingStepDraft;
    const auto picked = m_picker.bind(m_boxes, {.department = departmentText, .post = postText});
    picked.department.required(QStringLiteral("请选择部门！")).keepsFocusOnRefusal();
    picked.post.required(QStringLiteral("请选择岗位！"), shell::BoxBase::Blanks::Text).keepsFocusOnRefusal();
    // While adding, the typed step number is trimmed and read as an integer, so text that is not a
    // number becomes 0.
    m_boxes.bind(Text14, [](const Draft& d) { return QVariant(QString::number(d.step)); },
                 [this](Draft& d, const QVariant& text) {
                     if (m_steps.adding())
                         d.step = text.toString().trimmed().toInt();
                 });
    // A number past what the column keeps is out of range, as in every number box.
    const QString notAboveZero = QStringLiteral("显示序号必须是大于零的数字！");
    m_boxes.bind(Text3, {}, [this](Draft& d, const QVariant& text) {
        // Text that is not a number gives 0 here, and the check below refuses 0.
        d.displayOrder = orderNumber(text.toString()).value_or(0);
    }).number(shell::kAnyNumber, notAboveZero, kOrderColumn, kOrderColumn)
        .check([this] { return orderNumber(Text3->text()).value_or(0) > 0; }, notAboveZero);
    m_boxes.bind(Check2, &Draft::reply).keptOnClear();
    m_steps.editOf = [](const RoutingStep& s) {
        // A display order held as typed text that is not a number becomes 0 in the draft.
        return Draft{s, s.step, s.singleLevel, s.reply, s.displayOrder.toDouble()};
    };
    m_steps.show = [this](const RoutingStep& s) { showInBoxes(s); };
    m_steps.setChecks({
        {[this] {
             // While adding, refuses a post already listed for another step; outside 新增 this check
             // always passes.
             return !m_steps.adding()
                 || m_grid.rowWhere([this](const RoutingStep& s) { return s.postCode == m_picker.postCode(); }) < 0;
         },
         kPostListed, nullptr},
        // Outside 新增 a save rewrites the step shown: with none, there is nothing to write.
        {[this] { return m_steps.adding() || m_steps.hasShown(); }, QStringLiteral("请选择要修改的流转路径！"),
         nullptr},
    });
    // Stamps the path's current level on the draft; returning true lets the save go on.
    m_steps.readOwn = [this](Draft& d) {
        d.singleLevel = m_steps.singleLevel();
        return true;
    };
    m_steps.insert = [this](const RoutingStepDraft& d) { return m_store.insert(m_key, d, m_grid.records()); };
    m_steps.update = [this](const RoutingStepDraft& d, const RoutingStep& asRead) {
        return m_store.update(m_key, asRead, d);
    };
    m_steps.readAgain = [this] { fillGrid(); };
    // Another user came first: a step being added takes the next number of
    // the steps now listed.
    m_steps.readAgainOnConflict = [this] {
        fillGrid();
        if (m_steps.adding())
            Text14->setText(QString::number(m_grid.count() + 1));
    };
    // Another user added the post meanwhile: the list shows it, and the
    // step typed stays in the boxes for another post.
    m_steps.duplicate = [this](const QString&) {
        m_steps.boxes().say(kPostListed);
        shell::guarded([this] { m_steps.readAgainOnConflict(); }, m_steps.boxes().error);
    };
    // After a write, the written step's row is selected and the step shown; an empty result shows
    // nothing.
    m_steps.written = [this](const std::optional<RoutingStep>& s) {
        if (s)
            showStep(s->id);
    };
    m_steps.deleteQuestion = [](const RoutingStep& s) {
        return QStringLiteral("您确定要删除流转路径【%1 %2】吗？").arg(departmentText(s), postText(s));
    };
    m_steps.remove = [this](const RoutingStep& asRead) { m_store.remove(m_key, asRead); };
    m_steps.removed = [this](const RoutingStep&) {
        m_boxes.clear();
        m_steps.boxes().say(QStringLiteral("流转路径删除成功！"));
    };
    // The two exchange their numbers, the new ones derived from the moved step's.
    m_steps.moveRecords = [this](const RoutingStep& moved, int row, Direction d) -> std::optional<int> {
        const RoutingStep* other = m_steps.neighbour(row, d);
        if (!other)
            return std::nullopt; // the first row up, the last row down
        // The moved step's number is shifted by the direction's integer value, and its neighbour
        // takes the moved step's old number.
        m_store.renumberPair(moved, moved.step + int(d), *other, moved.step);
        return m_steps.kMovedStep;
    };
    // As a click on the moved step: it is shown, 新增 ends.
    m_steps.click = [this](int row) { showStep(m_grid.record(row)->id); };

    // Pictures: 1 department, 2 post.
    QList<QIcon> images = KeyedTree::standardImages();
    images[DepartmentTreeLoader::kPostImage] = style()->standardIcon(QStyle::SP_FileIcon);
    TreeView1->setImages(images);

    connect(TreeView1, &KeyedTree::nodeClicked, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(TreeView1, &KeyedTree::nodeDoubleClicked, this, [this] { TreeView1_DblClick(); });
    connect(TreeView1, &KeyedTree::nodeChecked, this,
            [this](QTreeWidgetItem* n, bool on) { TreeView1_NodeCheck(n, on); });
    connect(MSFlexGrid2, &FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    shell::onClick(Command10, this, [this] { Command10_Click(); });
    shell::onClick(Command6, this, [this] { Command6_Click(); });
    shell::onClick(Command9, this, [this] { Command9_Click(); });
    shell::onClick(Command8, this, [this] { Command8_Click(); });
    shell::onClick(Command32[0], this, [this] { Command32_Click(0); });
    shell::onClick(Command32[1], this, [this] { Command32_Click(1); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
}

StepPathEditor::~StepPathEditor()
{
    // The display-order cell's hook reaches the grid's records.
    MSFlexGrid2->closeActiveEditor();
}

// Reads and flag writes use a conflict handler that only reloads the grid; step writes use
// guardedWrite and the step editor's own handler. Returns shell::guarded's result.
bool StepPathEditor::guardedHere(const std::function<void()>& fn)
{
    shell::Conflicts conflicts;
    conflicts.readAgain = [this] { fillGrid(); };
    return shell::guarded(fn, m_steps.boxes().error, conflicts);
}

bool StepPathEditor::guardedWrite(const std::function<void()>& fn)
{
    return shell::guarded(fn, m_steps.boxes().error, m_steps.conflicts());
}

void StepPathEditor::handOver(const shell::HandOver& h)
{
    // m_key is what every store call below is keyed by.
    m_key = h.key.trimmed();
    // Mode 1 makes the path single-level; any other value makes it multi-level. The raw mode is
    // also kept on the caption label as its "tag".
    m_steps.setSingleLevel(h.mode.toInt() == 1);
    Label1[0]->setProperty("tag", h.mode);
    shell::setPlainText(Label1[0], h.caption);
    if (m_steps.singleLevel())
        Text14->setText(QStringLiteral("1"));
    activate();
}

// Each load runs under its own guard, so a failing tree load still leaves the grid and the flags
// loaded. Selection and 新增 end first, so the buttons show the edit state over the fresh data.
void StepPathEditor::activate()
{
    showCheckBoxes(TreeView1, false);
    m_steps.endSelection();
    m_steps.cancelAdd();
    guardedHere([this] {
        m_picker.load();
        if (TreeView1->topLevelItemCount() > 0)
            TreeView1->topLevelItem(0)->setExpanded(true);
    });
    guardedHere([this] { fillGrid(); });
    // A shown step that another user deleted is dropped after the reload.
    if (m_steps.hasShown() && !m_grid.find(m_grid.keyOf(*m_steps.shown())))
        m_steps.forget();
    // setChecked emits toggled only when the state changes; Check1_Click then writes that value
    // back to the store.
    guardedHere([this] { Check1->setChecked(允许修改() == 1); });
}

// Besides returning the edit permission as 1 or 0, sets Check3 from the stored flag; Check3's
// toggle handler then writes it back through Check3_Click.
int StepPathEditor::允许修改()
{
    const RouteFlags flags = m_store.flags(m_key);
    Check3->setChecked(flags.headApproval);
    return flags.mayEditRoute ? 1 : 0;
}

StepPathEditor::State StepPathEditor::state() const
{
    // Selection comes before 新增 in deciding the state.
    if (m_steps.selecting())
        return State::Selection;
    return m_steps.adding() ? State::Add : State::Edit;
}

void StepPathEditor::showState()
{
    const State s = state();
    // Command6 reads 取消 while adding, 选择 while selecting, and 新增 otherwise; during selection
    // Command9 cancels and delete is disabled.
    Command6->setText(s == State::Add         ? QStringLiteral("取消")
                      : s == State::Selection ? QStringLiteral("选择")
                                              : QStringLiteral("新增"));
    Command9->setText(s == State::Selection ? QStringLiteral("取消") : QStringLiteral("保存"));
    Command8->setEnabled(s != State::Selection);
}

void StepPathEditor::fillGrid()
{
    m_grid.setRecords(m_store.steps(m_key));
    m_grid.widenToText(ColNo, ColPost);
}

void StepPathEditor::clearPost()
{
    m_picker.clear();
}

void StepPathEditor::showInBoxes(const RoutingStep& s)
{
    Text3->setText(orderText(s.displayOrder));
}

void StepPathEditor::showStep(qint64 id)
{
    const int row = m_grid.rowOf(id);
    // An id no longer listed leaves the display as it was.
    if (row < 0)
        return;
    m_steps.showRow(row);
    m_grid.selectRow(row, ColNo);
}

void StepPathEditor::MSFlexGrid2_Click()
{
    const int row = MSFlexGrid2->row();
    const int col = MSFlexGrid2->col();
    m_boxes.clear();
    // A click outside the listed steps clears the boxes; outside 新增 it also drops the shown step.
    if (!m_grid.record(row)) {
        if (!m_steps.adding())
            m_steps.forget();
        return;
    }
    // A click ends 新增: the clicked step is shown.
    m_steps.showRow(row);
    // A click on the display-order column opens that cell's editor at once.
    if (col == ColOrder) {
        MSFlexGrid2->setCurrent(row, ColOrder);
        MSFlexGrid2->activate(row, ColOrder);
    }
}

bool StepPathEditor::Text2_Validate()
{
    // The message below is modal, and the editor may be destroyed while it is up; the QPointer
    // becomes null then.
    const QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(MSFlexGrid2->activeEditor());
    if (!box)
        return true;
    const QString text = box->text();
    QString refusal = beyondOrderColumn(text);
    // A leading number of zero or less overrides the column-limit message; the not-a-number
    // message is used only when no other refusal was found.
    if (shell::leadingNumber(text) <= 0)
        refusal = QStringLiteral("显示序号必须大于零！");
    else if (refusal.isEmpty() && !orderNumber(text))
        refusal = QStringLiteral("请输入数字！");
    if (!refusal.isEmpty()) {
        // The box may have gone while the message was up: the focus goes
        // only to a box that is still there.
        m_steps.boxes().say(refusal);
        if (box)
            box->setFocus();
        return false;
    }
    MSFlexGrid2->closeActiveEditor(); // orderCellLeft rounds the cell
    return true;
}

QString StepPathEditor::beyondOrderColumn(const QString& text) const
{
    // Only a number too large for the column gives a message; any other fault gives an empty text.
    const shell::NumberFault fault = shell::readNumber(text, m_store.table, kOrderColumn).fault;
    return fault == shell::NumberFault::BeyondColumn ? shell::numberFaultMessage(fault, kOrderColumn) : QString();
}

std::optional<double> StepPathEditor::orderNumber(const QString& text) const
{
    return shell::numberForColumn(text, m_store.table, kOrderColumn);
}

QVariant StepPathEditor::orderValue(const QString& text) const
{
    // A number is kept as a double, an empty text as a null value, and any other text as that
    // text, which orderText then shows as typed.
    if (const std::optional<double> value = orderNumber(text))
        return *value;
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void StepPathEditor::orderCellLeft(int row)
{
    const RoutingStep* s = m_grid.record(row);
    // Only a positive number is rounded: 2.5 becomes 3 and 2.4 becomes 2, because std::round
    // rounds halves away from zero. Empty, zero, negative and non-numeric cells are left as they
    // are.
    const double value = s ? orderNumber(orderText(s->displayOrder)).value_or(0) : 0;
    if (value <= 0)
        return;
    m_grid.change(row, [value](RoutingStep& r) { r.displayOrder = std::round(value); });
}

void StepPathEditor::Command10_Click()
{
    m_picker.toggleTree();
}

void StepPathEditor::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    m_picker.nodeClicked(node);
}

void StepPathEditor::TreeView1_DblClick()
{
    m_picker.nodeDoubleClicked();
}

void StepPathEditor::TreeView1_NodeCheck(QTreeWidgetItem* node, bool checked)
{
    const QList<QTreeWidgetItem*> nodes = TreeView1->nodesInOrder();
    // The scan starts after the node; an unknown node gives indexOf -1, so i starts at 0 and
    // nothing is changed. Only direct children follow the parent's check.
    for (qsizetype i = nodes.indexOf(node) + 1; i > 0 && i < nodes.size(); ++i)
        if (nodes[i]->parent() == node)
            KeyedTree::setChecked(nodes[i], checked);
}

void StepPathEditor::Command6_Click()
{
    MSFlexGrid2->closeActiveEditor();
    clearPost();
    Check2->setChecked(false);
    // With Check1 set the number box shows 0, otherwise the count of listed steps; starting 新增 on
    // a multi-level path then replaces it with the next number.
    Text14->setText(Check1->isChecked() ? QStringLiteral("0") : QString::number(m_grid.count()));
    if (!m_steps.singleLevel()) {
        showCheckBoxes(TreeView1, false);
        if (!m_steps.adding()) {
            m_steps.startAdd(false);
            Text14->setText(QString::number(m_grid.count() + 1));
            Text3->clear();
        } else {
            // Cancelling 新增 shows the last listed step, if any.
            m_steps.cancelAdd();
            if (!m_grid.isEmpty())
                showStep(m_grid.records().last().id);
        }
        return;
    }
    // On a single-level path the first click opens the tree with check boxes; the second, 选择, asks
    // and then inserts every checked post.
    if (!m_steps.selecting()) {
        m_steps.startSelection();
        showCheckBoxes(TreeView1, true);
        m_picker.toggleTree();
        return;
    }
    // Refusing keeps the selection open with its checks.
    if (!m_steps.boxes().ask(QStringLiteral("您确定要新增所勾选岗位人员的流转路径？")))
        return;
    guardedWrite([this] {
        QList<RoutingStepDraft> drafts;
        // Posts in the order they came into the tree: their departments in
        // the order first clicked, each department's posts by code.
        for (QTreeWidgetItem* node : TreeView1->nodesInAddedOrder()) {
            // Only checked post nodes with a department parent become steps.
            if (!KeyedTree::isChecked(node) || KeyedTree::image(node) != DepartmentTreeLoader::kPostImage
                || !node->parent())
                continue;
            RoutingStepDraft d;
            d.departmentCode = DepartmentTreeLoader::codeFromKey(KeyedTree::key(node->parent()));
            d.postCode = DepartmentTreeLoader::codeFromKey(KeyedTree::key(node));
            d.step = 0;
            d.singleLevel = true;
            d.reply = false;
            // Display orders continue after the listed rows: with 4 rows, two checked posts get 5
            // and 6.
            d.displayOrder = m_grid.count() + drafts.size() + 1;
            drafts << d;
        }
        if (!drafts.isEmpty())
            m_store.insertMany(m_key, drafts);
        fillGrid();
    });
    // Whether or not the insert succeeded, the tree closes and the selection ends.
    TreeView1->hide();
    m_steps.endSelection();
}

void StepPathEditor::Command9_Click()
{
    MSFlexGrid2->closeActiveEditor();
    // During selection this button reads 取消 and ends the selection without writing.
    if (m_steps.selecting()) {
        m_steps.endSelection();
        TreeView1->hide();
        return;
    }
    m_steps.save();
}

void StepPathEditor::Command8_Click()
{
    MSFlexGrid2->closeActiveEditor();
    m_steps.removeActing();
}

void StepPathEditor::Command32_Click(int index)
{
    MSFlexGrid2->closeActiveEditor();
    m_steps.move(index == 0 ? Direction::Up : Direction::Down);
}

void StepPathEditor::Command2_Click()
{
    MSFlexGrid2->closeActiveEditor();
    if (m_grid.isEmpty())
        return;
    if (!m_steps.boxes().ask(QStringLiteral("您确定要保存修改后的显示序号吗？")))
        return;
    QList<QPair<RoutingStep, double>> orders;
    // Every row is checked before anything is written; the first row without a positive number
    // stops the save, and that cell's editor is opened for correction.
    for (int r = m_grid.firstRow(); r < MSFlexGrid2->rows(); ++r) {
        const RoutingStep* s = m_grid.record(r);
        const QString text = orderText(s->displayOrder);
        const double value = orderNumber(text).value_or(0);
        if (value <= 0) {
            const QString beyond = beyondOrderColumn(text);
            m_steps.boxes().say(beyond.isEmpty() ? QStringLiteral("显示序号必须是大于零的数字！") : beyond);
            MSFlexGrid2->setCurrent(r, ColOrder);
            MSFlexGrid2_Click();
            return;
        }
        orders << qMakePair(*s, value);
    }
    guardedWrite([&] {
        m_store.saveDisplayOrders(orders);
        // The rows as stored now are what the next write checks against.
        fillGrid();
        // The shown step is replaced by its freshly read row, so a later update is checked against
        // the stored version.
        if (const RoutingStep* now = m_steps.hasShown() ? m_grid.find(m_steps.shownKey()) : nullptr)
            m_steps.setShown(*now);
        m_steps.boxes().say(QStringLiteral("流转路径显示序号保存完毕！"));
    });
}

void StepPathEditor::Command1_Click()
{
    close();
}

void StepPathEditor::Check1_Click()
{
    guardedHere([this] { m_store.setMayEditRoute(m_key, Check1->isChecked()); });
}

void StepPathEditor::Check3_Click()
{
    guardedHere([this] { m_store.setHeadApproval(m_key, Check3->isChecked()); });
}

// Binds the step store to the RoutingRecords functions over the table named here; its table name
// is also what the display-order number checks read column limits from.
StepStore documentRoutingStore()
{
    StepStore s;
    s.table = QStringLiteral("XZ文件默认流转路径设置");
    s.steps = &RoutingRecords::steps;
    s.flags = &RoutingRecords::flags;
    s.setMayEditRoute = &RoutingRecords::setMayEditRoute;
    s.setHeadApproval = &RoutingRecords::setHeadApproval;
    s.insert = &RoutingRecords::insertStep;
    s.insertMany = &RoutingRecords::insertSteps;
    s.update = &RoutingRecords::updateStep;
    s.remove = &RoutingRecords::deleteStep;
    s.renumberPair = &RoutingRecords::renumberPair;
    s.saveDisplayOrders = &RoutingRecords::saveDisplayOrders;
    return s;
}

// The form for this table: the shared editor over documentRoutingStore, named by windowName.
frmXZ文件默认流转路径设置::frmXZ文件默认流转路径设置(QWidget* parent)
    : StepPathEditor(windowName(), documentRoutingStore(), parent)
{
}

} // namespace documents
