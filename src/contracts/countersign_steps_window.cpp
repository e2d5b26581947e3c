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

using step_path::info;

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

frm合同会签路径详细设置::frm合同会签路径详细设置(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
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

    shell::holdCodeToColumn(Text13, kTable, QStringLiteral("部门编号"));
    shell::holdCodeToColumn(Combo5->lineEdit(), kTable, QStringLiteral("岗位编号"));

    m_loader = std::make_unique<DepartmentTreeLoader>(TreeView1, step_path::treeSettings());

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

void frm合同会签路径详细设置::handOver(const documents::KindHandOver& h)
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

void frm合同会签路径详细设置::showFor(const documents::KindHandOver& h)
{
    shell::CenterInMainWindow(this);
    handOver(h);
    exec();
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

void frm合同会签路径详细设置::setState(State state)
{
    m_state = state;
    Command6->setText(state == State::Add ? QStringLiteral("取消") : QStringLiteral("新增"));
}

int frm合同会签路径详细设置::dataRows() const
{
    return MSFlexGrid2->rows() - MSFlexGrid2->fixedRows();
}

const CountersignStep* frm合同会签路径详细设置::stepAt(int row) const
{
    const int i = row - MSFlexGrid2->fixedRows();
    return i >= 0 && i < m_steps.size() ? &m_steps[i] : nullptr;
}

int frm合同会签路径详细设置::addStepNumber() const
{
    return m_singleLevel ? 0 : dataRows() + 1;
}

void frm合同会签路径详细设置::fillGrid()
{
    if (m_key.trimmed().isEmpty())
        return;
    const QList<CountersignStep> steps = CountersignStepRecords::steps(m_key);
    QList<QVariantList> rows;
    QVariantList ids;
    int n = 0;
    for (const CountersignStep& s : steps) {
        rows << QVariantList{++n,
                             s.departmentCode + QLatin1Char(' ') + s.departmentName,
                             postCell(s),
                             s.decisionRight ? kHas : kHasNot,
                             m_singleLevel ? 0 : s.step,
                             s.id};
        ids << s.id;
    }
    MSFlexGrid2->setDataRows(rows, ids);
    m_steps = steps;
    step_path::widenToText(MSFlexGrid2, ColNo, ColStep);
}

// After a fill: the last step in the boxes, or add mode for a path without steps.
void frm合同会签路径详细设置::showFilled()
{
    if (dataRows() == 0) {
        Command6_Click();
        return;
    }
    MSFlexGrid2->setCurrent(MSFlexGrid2->rows() - 1, ColNo);
    MSFlexGrid2_Click();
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

void frm合同会签路径详细设置::showStep(int step)
{
    m_step = step;
    Text14->setText(QString::number(step));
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

void frm合同会签路径详细设置::showRow(int row)
{
    const CountersignStep* s = stepAt(row);
    if (!s)
        return;
    showDepartment(MSFlexGrid2->textMatrix(row, ColDepartment), s->departmentCode);
    showPost(MSFlexGrid2->textMatrix(row, ColPost), s->postCode);
    Check2->setChecked(MSFlexGrid2->textMatrix(row, ColDecision) == kHas);
    showStep(MSFlexGrid2->textMatrix(row, ColStep).toInt());
    MSFlexGrid2->setCurrent(row, ColNo);
    MSFlexGrid2->selectRow(row);
}

void frm合同会签路径详细设置::MSFlexGrid2_Click()
{
    step_path::guarded([this] {
        clearBoxes();
        const int row = MSFlexGrid2->row();
        if (!stepAt(row))
            return;
        showRow(row);
        setState(State::Edit);
    });
}

void frm合同会签路径详细设置::Command6_Click()
{
    step_path::guarded([this] {
        clearBoxes();
        showStep(1);
        if (m_state == State::Add) {
            if (dataRows() == 0) {
                // Still adding: the box shows the number an add writes.
                showStep(addStepNumber());
                return;
            }
            showRow(MSFlexGrid2->rows() - 1);
            setState(State::Edit);
            return;
        }
        setState(State::Add);
        showStep(addStepNumber());
        Combo5->setCurrentIndex(-1);
    });
}

void frm合同会签路径详细设置::Command9_Click()
{
    if (shell::isBlank(Text13->text())) {
        info(QStringLiteral("请选择部门！"));
        return;
    }
    if (shell::isBlank(Combo5->currentText())) {
        info(QStringLiteral("请选择岗位！"));
        return;
    }
    const QString post = postCode();
    const auto refused = [] { info(QStringLiteral("此岗位信息已存在！")); };
    if (m_state == State::Add)
        for (const CountersignStep& s : std::as_const(m_steps))
            if (sameCode(s.postCode, post)) {
                refused();
                return;
            }
    CountersignStepDraft d;
    d.departmentCode = departmentCode();
    d.postCode = post;
    d.decisionRight = Check2->isChecked();
    d.step = m_state == State::Add ? addStepNumber() : m_step;
    step_path::guarded(
        [&] {
            qint64 id = 0;
            if (m_state == State::Add) {
                id = CountersignStepRecords::insert(m_key, d);
            } else {
                const CountersignStep* step = stepAt(MSFlexGrid2->row());
                if (!step)
                    return;
                id = step->id;
                CountersignStepRecords::update(*step, d);
            }
            fillGrid();
            for (int r = MSFlexGrid2->fixedRows(); r < MSFlexGrid2->rows(); ++r)
                if (MSFlexGrid2->rowData(r).toLongLong() == id)
                    showRow(r);
            setState(State::Edit);
        },
        [this] { activate(); }, [&](const QString&) { refused(); });
}

void frm合同会签路径详细设置::Command8_Click()
{
    const int row = MSFlexGrid2->row();
    const CountersignStep* step = stepAt(row);
    if (!step)
        return;
    const CountersignStep asRead = *step;
    const QString question = QStringLiteral("确认要删除 ") + asRead.departmentName + QLatin1Char(' ')
                             + asRead.postName + bracketed(asRead.holderName.isEmpty() ? kHasNot : asRead.holderName)
                             + QStringLiteral(" 这个会签环节？");
    if (platform::ui().message(question, platform::Buttons::YesNo, platform::Icon::None, {})
        != platform::Answer::Yes)
        return;
    // The steps that follow take their new positions; a single-level path
    // keeps its 0s.
    QList<QPair<CountersignStep, int>> renumbered;
    if (!m_singleLevel) {
        const int removed = row - MSFlexGrid2->fixedRows();
        for (int i = removed + 1; i < m_steps.size(); ++i)
            renumbered << qMakePair(m_steps[i], i);
    }
    step_path::guarded(
        [&] {
            CountersignStepRecords::remove(asRead, renumbered);
            fillGrid();
            showFilled();
        },
        [this] { activate(); });
}

void frm合同会签路径详细设置::Command32_Click(int index)
{
    if (m_singleLevel)
        return;
    const int row = MSFlexGrid2->row();
    const CountersignStep* step = stepAt(row);
    const CountersignStep* neighbour = stepAt(index == 0 ? row - 1 : row + 1);
    if (!step || !neighbour)
        return; // the first row up, the last row down
    const int position = row - MSFlexGrid2->fixedRows() + 1;
    const int to = index == 0 ? position - 1 : position + 1;
    const CountersignStep moved = *step;
    const CountersignStep other = *neighbour;
    step_path::guarded(
        [&] {
            CountersignStepRecords::renumberPair(moved, to, other, position);
            fillGrid();
            MSFlexGrid2->setCurrent(MSFlexGrid2->fixedRows() + to - 1, ColNo);
            MSFlexGrid2_Click();
        },
        [this] { activate(); });
}

} // namespace contracts
