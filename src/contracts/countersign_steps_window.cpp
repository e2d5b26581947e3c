#include "contracts/countersign_steps_window.h"

#include "documents/step_path_kit.h"
#include "organisation/department_records.h"
#include "organisation/department_tree_loader.h"
#include "platform/flex_grid.h"
#include "platform/ui.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"

#include <QLineEdit>
#include <QTreeWidgetItem>

namespace contracts {

namespace {

// A step as a save leaves it: what was read, with the draft's fields.
CountersignStep withDraft(CountersignStep s, const CountersignStepDraft& d)
{
    s.departmentCode = d.departmentCode;
    s.postCode = d.postCode;
    s.decisionRight = d.decisionRight;
    s.step = d.step;
    return s;
}

using organisation::DepartmentTreeLoader;
using platform::FlexGrid;
using platform::KeyedTree;
namespace step_path = documents::step_path;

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
    shell::WindowBoxes b;
    b.title = QStringLiteral("系统提示");
    b.error = shell::ErrorBox{shell::ErrorStyle::DescriptionOnly, {}, platform::Icon::Information, {}};
    b.deleteIcon = platform::Icon::None;
    b.deleteTitle = QString();
    b.conflictTitle = QString();
    return b;
}

QString bracketed(const QString& holder)
{
    return QLatin1Char('[') + holder + QLatin1Char(']');
}

// The grid's post cell: "无" stands between the brackets of a post without holder.
QString postCell(const CountersignStep& s)
{
    return s.postCode + QLatin1Char(' ') + s.postName + QLatin1Char(' ')
           + bracketed(s.holderName.isEmpty() ? kHasNot : s.holderName);
}

QString departmentCell(const CountersignStep& s)
{
    return s.departmentCode + QLatin1Char(' ') + s.departmentName;
}

// Codes compare as the database compares them: case and trailing blanks aside.
bool sameCode(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString firstWord(const QString& typed)
{
    return KeyedTree::codeOf(typed.trimmed());
}

} // namespace

frm合同会签路径详细设置::frm合同会签路径详细设置(QWidget* parent)
    : QDialog(parent),
      m_grid((setupUi(this), MSFlexGrid2), [](const CountersignStep& s) { return QVariant(s.id); }),
      m_editor(boxes())
{
    setObjectName(windowName());
    Command32 = {Command32_0_, Command32_1_};

    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setFormatString(kFormat);
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int c = 0; c < MSFlexGrid2->cols(); ++c) {
        MSFlexGrid2->setTextMatrix(0, c, MSFlexGrid2->textMatrix(0, c).trimmed());
        MSFlexGrid2->setColAlignment(c, platform::AlignCenterCenter);
    }
    MSFlexGrid2->setColWidthTwips(ColId, 0);
    m_grid.numberColumn(ColNo)
        .column(ColDepartment, [](const CountersignStep& s) { return departmentCell(s); })
        .column(ColPost, [](const CountersignStep& s) { return postCell(s); })
        .column(ColDecision, [](const CountersignStep& s) { return s.decisionRight ? kHas : kHasNot; })
        // A single-level path shows 0 on every step, whatever is stored.
        .column(ColStep, [this](const CountersignStep& s) { return m_singleLevel ? 0 : s.step; })
        .column(ColId, [](const CountersignStep& s) { return s.id; });

    shell::holdCodeToColumn(Text13, kTable, QStringLiteral("部门编号"));
    shell::holdCodeToColumn(Combo5->lineEdit(), kTable, QStringLiteral("岗位编号"));

    m_loader = std::make_unique<DepartmentTreeLoader>(TreeView1, step_path::treeSettings());

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command6, QStringLiteral("新增"), QStringLiteral("取消"));
    // Without a step shown there is nothing for 保存 to write until 新增.
    m_editor.modeChanged = [this](Mode mode, bool shown) { Command9->setEnabled(mode == Mode::Add || shown); };
    m_editor.show = [this](const CountersignStep& s) { showStep(s); };
    m_editor.clear = [this] {
        clearBoxes();
        // The step box shows the number an add writes.
        Text14->setText(QString::number(addStepNumber()));
        Combo5->setCurrentIndex(-1);
    };
    m_editor.setChecks({
        {[this] { return !shell::isBlank(Text13->text()); }, QStringLiteral("请选择部门！"), nullptr},
        {[this] { return !shell::isBlank(Combo5->currentText()); }, QStringLiteral("请选择岗位！"), nullptr},
        {[this] {
             const QString post = postCode();
             return !m_editor.adding()
                    || m_grid.rowWhere([&](const CountersignStep& s) { return sameCode(s.postCode, post); }) < 0;
         },
         QStringLiteral("此岗位信息已存在！"), nullptr},
    });
    m_editor.read = [this] { return read(); };
    m_editor.insert = [this](const CountersignStepDraft& d) {
        CountersignStep s;
        s.id = CountersignStepRecords::insert(m_key, d);
        return withDraft(s, d);
    };
    m_editor.update = [](const CountersignStepDraft& d, const CountersignStep& asRead) {
        CountersignStepRecords::update(asRead, d);
        return withDraft(asRead, d);
    };
    m_editor.remove = [this](const CountersignStep& asRead) {
        // The steps that follow take their new positions; a single-level path
        // keeps its 0s.
        QList<QPair<CountersignStep, int>> renumbered;
        if (!m_singleLevel) {
            const int removed = m_grid.rowOf(asRead.id) - m_grid.firstRow();
            for (int i = removed + 1; removed >= 0 && i < m_grid.count(); ++i)
                renumbered << qMakePair(m_grid.records().at(i), i);
        }
        CountersignStepRecords::remove(asRead, renumbered);
    };
    m_editor.deleteQuestion = [](const CountersignStep& s) {
        return QStringLiteral("确认要删除 ") + s.departmentName + QLatin1Char(' ') + s.postName
               + bracketed(s.holderName.isEmpty() ? kHasNot : s.holderName) + QStringLiteral(" 这个会签环节？");
    };
    m_editor.duplicate = [this](const QString&) { m_editor.boxes().say(QStringLiteral("此岗位信息已存在！")); };
    // Every write fills the grid again.
    m_editor.reload = [this] { fillGrid(); };
    m_editor.reread = [this] {
        fillGrid();
        showFilled();
    };
    // The step written as the grid now lists it, with its names.
    m_editor.written = [this](const std::optional<CountersignStep>& s) {
        if (s)
            m_editor.showRow(m_grid.rowOf(s->id));
    };
    m_editor.rowAfterRemove = [this](int) { return m_grid.grid()->rows() - 1; };
    m_editor.emptied = [this] { startAdding(); };

    connect(TreeView1, &KeyedTree::nodeDoubleClicked, this, [this] { TreeView1_DblClick(); });
    connect(Text13, &QLineEdit::textChanged, this, [this] { Text13_Change(); });
    connect(MSFlexGrid2, &FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
    connect(Command10, &QToolButton::clicked, this, [this] { Command10_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command32[0], &QPushButton::clicked, this, [this] { Command32_Click(0); });
    connect(Command32[1], &QPushButton::clicked, this, [this] { Command32_Click(1); });
}

frm合同会签路径详细设置::~frm合同会签路径详细设置() = default;

void frm合同会签路径详细设置::handOver(const shell::HandOver& h)
{
    // The code is used as handed over, for the fill and the save alike.
    m_key = h.key;
    m_singleLevel = h.mode == kSingle;
    shell::setPlainText(Label1, h.caption);
    Label2->setText(m_singleLevel ? QStringLiteral("【注】本路径为单级会签路径")
                                  : QStringLiteral("【注】本路径为逐级会签路径"));
    if (!m_loaded)
        load();
    activate();
}

void frm合同会签路径详细设置::load()
{
    m_loaded = true;
    step_path::placeTreeAbove(TreeView1, Text13, 30);
    TreeView1->hide();
    step_path::guarded([this] { m_loader->load(); });
}

void frm合同会签路径详细设置::activate()
{
    step_path::guarded([this] {
        fillGrid();
        showFilled();
    });
}

int frm合同会签路径详细设置::addStepNumber() const
{
    return m_singleLevel ? 0 : m_grid.count() + 1;
}

// The number the step box shows for the step shown, and its save writes.
int frm合同会签路径详细设置::shownStepNumber() const
{
    const std::optional<CountersignStep>& s = m_editor.shown();
    return s && !m_singleLevel ? s->step : 0;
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
        m_editor.showRow(m_grid.grid()->rows() - 1);
}

void frm合同会签路径详细设置::startAdding()
{
    m_editor.startAdd();
}

void frm合同会签路径详细设置::showDepartment(const QString& text, const QString& code)
{
    m_departmentText = text;
    m_departmentCode = code;
    Text13->setText(text);
}

void frm合同会签路径详细设置::showPost(const QString& text, const QString& code)
{
    m_postText = text;
    m_postCode = code;
    Combo5->setEditText(text);
}

QString frm合同会签路径详细设置::departmentCode() const
{
    const QString text = Text13->text();
    return text == m_departmentText && !m_departmentText.isEmpty() ? m_departmentCode : firstWord(text);
}

QString frm合同会签路径详细设置::postCode() const
{
    const QString text = Combo5->currentText();
    if (text == m_postText && !m_postText.isEmpty())
        return m_postCode;
    const int i = Combo5->findText(text, Qt::MatchExactly);
    return i >= 0 ? Combo5->itemData(i).toString() : firstWord(text);
}

void frm合同会签路径详细设置::Text13_Change()
{
    Combo5->clear();
    Combo5->setEditText({});
    m_postText.clear();
    if (shell::isBlank(Text13->text()))
        return;
    step_path::guarded([this] {
        const QString code = departmentCode();
        for (const organisation::PostEntry& p :
             organisation::DepartmentRecords::livePostsOf(code, organisation::PostSource::PlainWithHolder))
            Combo5->addItem(p.code + QLatin1Char(' ') + p.name + QLatin1Char(' ') + bracketed(p.holderName), p.code);
        // The list offers the posts; it picks none.
        Combo5->setCurrentIndex(-1);
    });
}

void frm合同会签路径详细设置::Command10_Click()
{
    step_path::guarded([this] {
        TreeView1->setVisible(!TreeView1->isVisible());
        TreeView1->raise();
    });
}

void frm合同会签路径详细设置::TreeView1_DblClick()
{
    step_path::guarded([this] {
        QTreeWidgetItem* node = TreeView1->selectedNode();
        if (!node)
            return;
        showDepartment(node->text(0), DepartmentTreeLoader::codeFromKey(KeyedTree::key(node)));
        TreeView1->hide();
    });
}

void frm合同会签路径详细设置::clearBoxes()
{
    showDepartment({}, {});
    Combo5->setCurrentIndex(-1);
    Combo5->setEditText({});
    Text14->clear();
    Check2->setChecked(false);
}

void frm合同会签路径详细设置::showStep(const CountersignStep& s)
{
    clearBoxes();
    showDepartment(departmentCell(s), s.departmentCode);
    showPost(postCell(s), s.postCode);
    Check2->setChecked(s.decisionRight);
    Text14->setText(QString::number(m_singleLevel ? 0 : s.step));
}

void frm合同会签路径详细设置::MSFlexGrid2_Click()
{
    step_path::guarded([this] {
        if (m_editor.showRow(m_grid.currentRow()))
            return;
        // Not a step's row: the boxes empty, no step shown.
        clearBoxes();
        m_editor.forget();
    });
}

void frm合同会签路径详细设置::Command6_Click()
{
    step_path::guarded([this] {
        if (!m_editor.adding()) {
            startAdding();
            return;
        }
        if (!m_grid.isEmpty()) {
            m_editor.showRow(m_grid.grid()->rows() - 1);
            return;
        }
        // Still adding: the boxes emptied, the step box shows what an add writes.
        clearBoxes();
        Text14->setText(QString::number(addStepNumber()));
    });
}

std::optional<CountersignStepDraft> frm合同会签路径详细设置::read() const
{
    CountersignStepDraft d;
    d.departmentCode = departmentCode();
    d.postCode = postCode();
    d.decisionRight = Check2->isChecked();
    d.step = m_editor.adding() ? addStepNumber() : shownStepNumber();
    return d;
}

void frm合同会签路径详细设置::Command9_Click()
{
    m_editor.save();
}

void frm合同会签路径详细设置::Command8_Click()
{
    m_editor.removeShown();
}

void frm合同会签路径详细设置::Command32_Click(int index)
{
    const std::optional<CountersignStep>& shown = m_editor.shown();
    if (m_singleLevel || m_editor.adding() || !shown)
        return;
    const int row = m_grid.rowOf(shown->id);
    const CountersignStep* step = m_grid.record(row);
    const CountersignStep* neighbour = m_grid.record(index == 0 ? row - 1 : row + 1);
    if (!step || !neighbour)
        return; // the first row up, the last row down
    const int position = row - m_grid.firstRow() + 1;
    const int to = index == 0 ? position - 1 : position + 1;
    const CountersignStep moved = *step;
    const CountersignStep other = *neighbour;
    shell::guarded(
        [&] {
            CountersignStepRecords::renumberPair(moved, to, other, position);
            fillGrid();
            m_editor.showRow(m_grid.firstRow() + to - 1);
        },
        m_editor.boxes().error, m_editor.conflicts());
}

} // namespace contracts
