#include "contracts/countersign_steps_window.h"

#include "organisation/department_records.h"
#include "platform/flex_grid.h"
#include "platform/ui.h"
#include "shell/error_guard.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

#include <QLineEdit>

namespace contracts {

namespace {

using organisation::DepartmentPostPicker;
using organisation::PickedPost;
using platform::FlexGrid;
using platform::KeyedTree;
using Direction = shell::StepDirection;

const QString kTable = QStringLiteral("合同类型流转路径设置");
const QString kSingle = QStringLiteral("单级");
const QString kHas = QStringLiteral("有");
const QString kHasNot = QStringLiteral("无");
const QString kFormat =
    QStringLiteral("^序  |<部门                    |<岗位                            |<决策权|环节|");

// Checks are titled "系统提示"; a failure shows its description with the
// program title, as the delete question does (without an icon).
shell::WindowBoxes boxes()
{
    shell::WindowBoxes b = shell::WindowBoxes::prompts();
    b.setDeleteIcon(platform::Icon::None);
    b.setDeleteTitle(QString());
    b.setConflictTitle(QString());
    return b;
}

QString bracketed(const QString& holder)
{
    return QLatin1Char('[') + holder + QLatin1Char(']');
}

// The grid's post cell: "无" stands between the brackets of a post without holder.
QString postCell(const organisation::ApproverPost& s)
{
    return s.postCode + QLatin1Char(' ') + s.postName + QLatin1Char(' ')
           + bracketed(s.holderName.isEmpty() ? kHasNot : s.holderName);
}

QString departmentCell(const organisation::ApproverPost& s)
{
    return s.departmentCode + QLatin1Char(' ') + s.departmentName;
}

// Codes compare as the database compares them: case and trailing blanks aside.
bool sameCode(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The department tree without posts, dropped down 30 twips above the
// department box, which may be typed into; a double-click picks a
// department. Combo5 offers the live posts of the department the box names,
// typed or picked, with their holders in brackets (empty without one).
DepartmentPostPicker::Rules pickerRules(const shell::ErrorBox& error)
{
    DepartmentPostPicker::Rules r;
    r.tree = organisation::stepPathTreeSettings();
    r.posts = DepartmentPostPicker::Posts::InComboBox;
    r.pickOnDoubleClick = true;
    r.typed = true;
    r.postsFollowBox = true;
    r.postsOf = [](const QString& department) {
        QList<PickedPost> out;
        for (const organisation::PostEntry& p :
             organisation::DepartmentRecords::livePostsOf(department, organisation::PostSource::PlainWithHolder))
            out << PickedPost{department, {}, p.code, p.name, p.holderName};
        return out;
    };
    r.postText = [](const PickedPost& p) {
        return p.postCode + QLatin1Char(' ') + p.postName + QLatin1Char(' ') + bracketed(p.holderName);
    };
    r.place = [](QWidget* tree, QWidget* box) { DepartmentPostPicker::placeAbove(tree, box, 30); };
    r.guarded = [error](const std::function<void()>& fn) { shell::guarded(fn, error); };
    return r;
}

} // namespace

frm合同会签路径详细设置::frm合同会签路径详细设置(QWidget* parent)
    : QDialog(parent),
      m_grid((setupUi(this), MSFlexGrid2), [](const CountersignStep& s) { return QVariant(s.id); }),
      m_picker({.tree = TreeView1, .treeButton = Command10, .departmentBox = Text13, .postComboBox = Combo5},
               pickerRules(boxes().error)),
      m_boxes(kTable),
      m_steps(boxes(), m_boxes)
{
    setObjectName(windowName());
    Command32 = {Command32_0_, Command32_1_};

    shell::setUpGrid(MSFlexGrid2, kFormat,
                     {.hiddenColumns = 1, .wholeRows = true, .trimHeadings = true, .centredCells = true});
    m_grid.numberColumn(ColNo)
        .column(ColDepartment, [](const CountersignStep& s) { return departmentCell(s); })
        .column(ColPost, [](const CountersignStep& s) { return postCell(s); })
        .column(ColDecision, [](const CountersignStep& s) { return s.decisionRight ? kHas : kHasNot; })
        // A single-level path shows 0 on every step, whatever is stored.
        .column(ColStep, [this](const CountersignStep& s) { return m_steps.singleLevel() ? 0 : s.step; })
        .column(ColId, [](const CountersignStep& s) { return s.id; });

    m_steps.adopt(&m_grid, Command32[0], Command32[1], shell::StepArrows::ByPosition);
    m_steps.setModeButton(Command6, QStringLiteral("新增"), QStringLiteral("取消"));
    // Without a step shown there is nothing for 保存 to write until 新增.
    m_steps.modeChanged = [this](Mode mode, bool shown) { Command9->setEnabled(mode == Mode::Add || shown); };
    // The department and post are the picker's, shown as the grid shows
    // them, a typed code held to its column; the step box shows the number a
    // save writes, which a single-level path keeps at 0.
    using Draft = CountersignStepDraft;
    const auto picked = m_picker.bind(m_boxes, {.department = departmentCell, .post = postCell});
    picked.department.column(QStringLiteral("部门编号")).codePart().named(QStringLiteral("部门"));
    picked.post.column(QStringLiteral("岗位编号")).codePart().named(QStringLiteral("岗位"));
    m_boxes.bind(Check2, &Draft::decisionRight);
    m_boxes.bind(
        Text14, [this](const Draft& d) { return QVariant(QString::number(m_steps.singleLevel() ? 0 : d.step)); }, {});
    m_steps.editOf = [](const CountersignStep& s) { return Draft{s, s.decisionRight, s.step}; };
    m_steps.clear = [this] {
        // The step box shows the number an add writes.
        Text14->setText(QString::number(addStepNumber()));
    };
    m_steps.setChecks({
        {[this] { return !shell::isBlank(Text13->text()); }, QStringLiteral("请选择部门！"), nullptr},
        {[this] { return !shell::isBlank(Combo5->currentText()); }, QStringLiteral("请选择岗位！"), nullptr},
        {[this] {
             const QString post = postCode();
             return !m_steps.adding()
                    || m_grid.rowWhere([&](const CountersignStep& s) { return sameCode(s.postCode, post); }) < 0;
         },
         QStringLiteral("此岗位信息已存在！"), nullptr},
    });
    m_steps.readOwn = [this](Draft& d) {
        d.step = m_steps.adding() ? addStepNumber() : shownStepNumber();
        return true;
    };
    m_steps.insert = [this](const CountersignStepDraft& d) {
        return CountersignStepRecords::insert(m_key, d, m_grid.records());
    };
    m_steps.update = [](const CountersignStepDraft& d, const CountersignStep& asRead) {
        return CountersignStepRecords::update(asRead, d);
    };
    m_steps.remove = [this](const CountersignStep& asRead) {
        // The steps that follow take their new positions; a single-level path
        // keeps its 0s.
        QList<QPair<CountersignStep, int>> renumbered;
        if (!m_steps.singleLevel()) {
            const int removed = m_grid.rowOf(asRead.id) - m_grid.firstRow();
            for (int i = removed + 1; removed >= 0 && i < m_grid.count(); ++i)
                renumbered << qMakePair(m_grid.records().at(i), i);
        }
        CountersignStepRecords::remove(asRead, renumbered);
    };
    m_steps.deleteQuestion = [](const CountersignStep& s) {
        return QStringLiteral("确认要删除 ") + s.departmentName + QLatin1Char(' ') + s.postName
               + bracketed(s.holderName.isEmpty() ? kHasNot : s.holderName) + QStringLiteral(" 这个会签环节？");
    };
    // Another user added the post meanwhile: the list shows the steps as now
    // stored, and the step typed stays in the boxes for another post.
    m_steps.duplicate = [this](const QString&) {
        m_steps.boxes().say(QStringLiteral("此岗位信息已存在！"));
        shell::guarded([this] {
            fillGrid();
            if (m_steps.adding())
                Text14->setText(QString::number(addStepNumber()));
        }, m_steps.boxes().error);
    };
    // Every write fills the grid again.
    m_steps.readAgain = [this] { fillGrid(); };
    // Another user came first: a step being added stays in the boxes, at
    // the next number of the steps now listed.
    m_steps.readAgainOnConflict = [this] {
        fillGrid();
        if (m_steps.adding())
            Text14->setText(QString::number(addStepNumber()));
        else
            showFilled();
    };
    // The step written as the grid now lists it, with its names.
    m_steps.written = [this](const std::optional<CountersignStep>& s) {
        if (s)
            m_steps.showRow(m_grid.rowOf(s->id));
    };
    m_steps.rowAfterRemove = [this](int) { return m_grid.grid()->rows() - 1; };
    m_steps.emptied = [this] { startAdding(); };
    // Step by step, the two exchange their positions.
    m_steps.moveRecords = [this](const CountersignStep& moved, int row, Direction d) -> std::optional<int> {
        const CountersignStep* other = m_steps.neighbour(row, d);
        if (!other)
            return std::nullopt; // the first step up, the last down
        const int position = m_steps.position(row);
        CountersignStepRecords::renumberPair(moved, position + int(d), *other, position);
        return m_steps.kMovedStep;
    };

    connect(TreeView1, &KeyedTree::nodeDoubleClicked, this, [this] { TreeView1_DblClick(); });
    connect(Text13, &QLineEdit::textChanged, this, [this] { Text13_Change(); });
    connect(MSFlexGrid2, &FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
    shell::onClick(Command10, this, [this] { Command10_Click(); });
    shell::onClick(Command6, this, [this] { Command6_Click(); });
    shell::onClick(Command9, this, [this] { Command9_Click(); });
    shell::onClick(Command8, this, [this] { Command8_Click(); });
    shell::onClick(Command32[0], this, [this] { Command32_Click(0); });
    shell::onClick(Command32[1], this, [this] { Command32_Click(1); });
}

frm合同会签路径详细设置::~frm合同会签路径详细设置() = default;

void frm合同会签路径详细设置::handOver(const shell::HandOver& h)
{
    // The code is used as handed over, for the fill and the save alike.
    m_key = h.key;
    m_steps.setSingleLevel(h.mode == kSingle);
    shell::setPlainText(Label1, h.caption);
    Label2->setText(m_steps.singleLevel() ? QStringLiteral("【注】本路径为单级会签路径")
                                  : QStringLiteral("【注】本路径为逐级会签路径"));
    if (!m_loaded)
        load();
    activate();
}

void frm合同会签路径详细设置::load()
{
    m_loaded = true;
    shell::guarded([this] { m_picker.load(); }, m_steps.boxes().error);
}

void frm合同会签路径详细设置::activate()
{
    shell::guarded([this] {
        fillGrid();
        showFilled();
    }, m_steps.boxes().error);
}

int frm合同会签路径详细设置::addStepNumber() const
{
    return m_steps.singleLevel() ? 0 : m_grid.count() + 1;
}

// The number the step box shows for the step shown, and its save writes.
int frm合同会签路径详细设置::shownStepNumber() const
{
    const std::optional<CountersignStep>& s = m_steps.shown();
    return s && !m_steps.singleLevel() ? s->step : 0;
}

void frm合同会签路径详细设置::fillGrid()
{
    if (m_key.trimmed().isEmpty())
        return;
    m_grid.setRecords(CountersignStepRecords::steps(m_key));
    m_grid.widenToText(ColNo, ColStep);
}

// After a fill: the last step in the boxes, or add mode for a path without steps.
void frm合同会签路径详细设置::showFilled()
{
    if (m_grid.isEmpty())
        startAdding();
    else
        m_steps.showRow(m_grid.grid()->rows() - 1);
}

void frm合同会签路径详细设置::startAdding()
{
    m_steps.startAdd();
}

void frm合同会签路径详细设置::Text13_Change()
{
    m_picker.departmentBoxChanged();
}

void frm合同会签路径详细设置::Command10_Click()
{
    m_picker.toggleTree();
}

void frm合同会签路径详细设置::TreeView1_DblClick()
{
    m_picker.nodeDoubleClicked();
}

void frm合同会签路径详细设置::MSFlexGrid2_Click()
{
    shell::guarded([this] {
        if (m_steps.showRow(m_grid.currentRow()))
            return;
        // Not a step's row: the boxes empty, no step shown.
        m_boxes.clear();
        m_steps.forget();
    }, m_steps.boxes().error);
}

void frm合同会签路径详细设置::Command6_Click()
{
    shell::guarded([this] {
        if (!m_steps.adding()) {
            startAdding();
            return;
        }
        if (!m_grid.isEmpty()) {
            m_steps.showRow(m_grid.grid()->rows() - 1);
            return;
        }
        // Still adding: the boxes emptied, the step box shows what an add writes.
        m_boxes.clear();
        Text14->setText(QString::number(addStepNumber()));
    }, m_steps.boxes().error);
}

void frm合同会签路径详细设置::Command9_Click()
{
    m_steps.save();
}

void frm合同会签路径详细设置::Command8_Click()
{
    m_steps.removeShown();
}

void frm合同会签路径详细设置::Command32_Click(int index)
{
    m_steps.move(index == 0 ? Direction::Up : Direction::Down);
}

} // namespace contracts
