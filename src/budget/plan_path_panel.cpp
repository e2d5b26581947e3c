#include "budget/plan_path_panel.h"

#include "budget/budget_plan_kit.h"
#include "organisation/department_records.h"
#include "shell/error_guard.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

namespace budget {

namespace {

using Direction = shell::StepDirection;

// The delete question has no icon and the program title; the rest is the
// window's own boxes.
shell::WindowBoxes stepBoxes()
{
    shell::WindowBoxes b = shell::WindowBoxes::prompts(shell::ErrorBox::descriptionOnly(shell::promptTitle()));
    b.setDeleteIcon(platform::Icon::None);
    b.setDeleteTitle(QString());
    return b;
}

QString codeAndName(const QString& code, const QString& name)
{
    return code + QLatin1Char(' ') + name;
}

// Each entry of the two lists carries its code and name.
constexpr int kCodeRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;

void addEntry(QComboBox* combo, const QString& code, const QString& name)
{
    combo->addItem(codeAndName(code, name));
    combo->setItemData(combo->count() - 1, code, kCodeRole);
    combo->setItemData(combo->count() - 1, name, kNameRole);
}

QString entryData(const QComboBox* combo, int entry, int role)
{
    return entry >= 0 ? combo->itemData(entry, role).toString() : QString();
}

void emptyList(QComboBox* combo)
{
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace

PlanPathPanel::PlanPathPanel(QWidget* parent)
    : shell::FollowingPanel<BudgetSystem>(parent),
      m_grid((setupUi(this), MSFlexGrid4), [](const BudgetPlanRouteStep& s) { return QVariant(s.id); }),
      m_boxes(QStringLiteral("预算审核路径设置")),
      m_steps(stepBoxes(), m_boxes)
{
    Text2[10] = Text2_10_;
    Text2[11] = Text2_11_;
    Text2[12] = Text2_12_;
    Text2[13] = Text2_13_;
    Command32 = {Command32_0_, Command32_1_};
    shell::setUpGrid(MSFlexGrid4,
                     QStringLiteral("<序|<环节序号|<部门名称         |<岗位名称      |<备注         |部门代号|岗位代号|ID   |"),
                     {.hiddenColumns = 4, .wholeRows = true});
    m_grid.numberColumn(StepNo)
        .column(StepNumber, [](const BudgetPlanRouteStep& s) { return s.number; })
        .column(StepDepartment, [](const BudgetPlanRouteStep& s) { return s.departmentName; })
        .column(StepPost, [](const BudgetPlanRouteStep& s) { return s.postName; })
        .column(StepRemark, [](const BudgetPlanRouteStep& s) { return s.remark; })
        .column(StepDepartmentCode, [](const BudgetPlanRouteStep& s) { return s.departmentCode; })
        .column(StepPostCode, [](const BudgetPlanRouteStep& s) { return s.postCode; })
        .column(StepId, [](const BudgetPlanRouteStep& s) { return s.id; });
    Combo10->setInsertPolicy(QComboBox::NoInsert);
    Combo11->setInsertPolicy(QComboBox::NoInsert);
    Combo10->setCurrentIndex(-1);
    Combo11->setCurrentIndex(-1);
    bindBoxes();

    // The arrows follow the tab's own states: off while a step is added, on
    // after a write or 取消新增, left as they are by a click.
    m_steps.adopt(&m_grid, Command32[0], Command32[1], shell::StepArrows::Member);
    m_steps.setModeButton(Command33, QStringLiteral("新增"), QStringLiteral("取消新增"));
    m_steps.editOf = [](const BudgetPlanRouteStep& s) { return PlanStepDraft{s, s.number, s.remark}; };
    // Only an entry of the lists is stored: a typed code no department has
    // would make a step that is never listed.
    m_steps.setChecks({
        {[this] { return entryOf(Combo10) >= 0; }, QStringLiteral("请选择审批部门"), Combo10},
        {[this] {
             const int d = entryOf(Combo10);
             return d >= 0 && entryData(Combo10, d, kCodeRole) == m_postsOf && entryOf(Combo11) >= 0;
         },
         QStringLiteral("请选择审批岗位"), Combo11},
    });
    // A new step takes the number 新增 showed.
    m_steps.readOwn = [this](PlanStepDraft& d) {
        d.number = m_addNumber;
        return true;
    };
    m_steps.insert = [this](const PlanStepDraft& d) {
        return PlanStepRecords::add(systemId(), d.number, d.departmentCode, d.postCode, d.remark, m_grid.records(),
                                    shell::Stamp::now());
    };
    m_steps.update = [](const PlanStepDraft& d, const BudgetPlanRouteStep& asRead) {
        return PlanStepRecords::change(asRead, d.departmentCode, d.postCode, d.remark);
    };
    m_steps.remove = [](const BudgetPlanRouteStep& asRead) { PlanStepRecords::removeLowering(asRead); };
    m_steps.deleteQuestion = [](const BudgetPlanRouteStep& s) {
        return QStringLiteral("是否要删除 ") + QString::number(s.number) + QLatin1Char(' ') + s.departmentName
               + QStringLiteral("的设置？");
    };
    // Every write lists the steps as now stored.
    m_steps.readAgain = [this] { LoadPlanStepList(); };
    // After another user's change a new step still typed goes after the
    // steps as now stored.
    m_steps.readAgainOnConflict = [this] {
        LoadPlanStepList();
        if (m_steps.adding())
            numberNewStep();
    };
    m_steps.removed = [this](const BudgetPlanRouteStep&) {
        m_boxes.clear();
        Combo11->clear();
        m_postsOf.clear();
    };
    // The two steps take their row positions, whatever numbers they held.
    m_steps.moveRecords = [this](const BudgetPlanRouteStep& moved, int row,
                                 Direction d) -> std::optional<int> {
        const BudgetPlanRouteStep* other = m_steps.neighbour(row, d);
        if (!other)
            return std::nullopt;
        const int position = m_steps.position(row);
        PlanStepRecords::numberByPosition(moved, position + int(d), *other, position);
        return m_steps.kMovedStep;
    };
    // A moved step is shown as a click shows it.
    m_steps.click = [this](int row) { m_steps.showRow(row); };

    shell::onClick(Check2, this, [this] { Check2_Click(); });
    connect(Combo10, &QComboBox::activated, this, [this] { Combo10_Click(); });
    connect(MSFlexGrid4, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid4_Click(); });
    shell::onClick(Command33, this, [this] { Command33_Click(); });
    shell::onClick(Command35, this, [this] { Command35_Click(); });
    shell::onClick(Command34, this, [this] { Command34_Click(); });
    shell::onClick(Command32[0], this, [this] { Command32_Click(0); });
    shell::onClick(Command32[1], this, [this] { Command32_Click(1); });
    shell::onClick(Command36, this, [this] { Command36_Click(); });
}

void PlanPathPanel::bindBoxes()
{
    using Draft = PlanStepDraft;
    // The step's number is given, never typed.
    m_boxes.bind(Text5, [](const Draft& d) { return QVariant(QString::number(d.number)); }, {});
    // Only an entry of the lists is read (the checks refuse any other text);
    // a department shown lists its posts.
    m_boxes
        .bind(Combo10, {},
              [this](Draft& d, const QVariant&) {
                  const int i = entryOf(Combo10);
                  d.departmentCode = entryData(Combo10, i, kCodeRole);
                  d.departmentName = entryData(Combo10, i, kNameRole);
              })
        .shownBy([this](const Draft& d) { chooseDepartment(d); },
                 [this] {
                     emptyList(Combo10);
                     Combo10_Click();
                 });
    m_boxes
        .bind(Combo11, {},
              [this](Draft& d, const QVariant&) {
                  const int i = entryOf(Combo11);
                  d.postCode = entryData(Combo11, i, kCodeRole);
                  d.postName = entryData(Combo11, i, kNameRole);
              })
        .shownBy(
            [this](const Draft& d) {
                Combo11->setCurrentIndex(Combo11->findData(d.postCode, kCodeRole));
            },
            [this] { emptyList(Combo11); });
    m_boxes.bind(Text6, &Draft::remark).column(QStringLiteral("备注")).named(QStringLiteral("备注"));
}

void PlanPathPanel::load()
{
    Text5->setReadOnly(true);
    FillCombo10();
}

qint64 PlanPathPanel::systemId() const
{
    return followed() ? followed()->id : 0;
}

void PlanPathPanel::FillCombo10()
{
    shell::guarded([this] {
        const QSignalBlocker quiet(Combo10);
        Combo10->clear();
        for (const organisation::DepartmentName& d : organisation::DepartmentRecords::everyDepartment())
            addEntry(Combo10, d.code, d.name);
        Combo10->setCurrentIndex(-1);
    }, m_steps.boxes().error);
}

void PlanPathPanel::Combo10_Click()
{
    Combo11->clear();
    m_postsOf.clear();
    const int d = Combo10->currentIndex();
    if (d < 0)
        return;
    shell::guarded([&] {
        const QString code = entryData(Combo10, d, kCodeRole);
        const QList<organisation::PostName> posts =
            organisation::DepartmentRecords::postNamesOf(code, organisation::PostsListed::EndedToo);
        m_postsOf = code;
        for (const organisation::PostName& p : posts)
            addEntry(Combo11, p.code, p.name);
        Combo11->setCurrentIndex(-1);
    }, m_steps.boxes().error);
}

int PlanPathPanel::entryOf(const QComboBox* combo)
{
    return combo->findText(combo->currentText(), Qt::MatchExactly);
}

void PlanPathPanel::LoadPlanStepList()
{
    const qint64 system = systemId();
    if (system <= 0) {
        m_grid.clear();
        return;
    }
    m_grid.setRecords(PlanStepRecords::ofSystem(system));
    m_grid.widenToText(StepNo, StepRemark);
}

void PlanPathPanel::chooseDepartment(const PlanStepDraft& d)
{
    // Both emptied first: the department's posts are listed again, even for
    // the department already chosen.
    emptyList(Combo10);
    emptyList(Combo11);
    Combo10->setCurrentIndex(Combo10->findData(d.departmentCode, kCodeRole));
    Combo10_Click();
}

void PlanPathPanel::MSFlexGrid4_Click()
{
    shell::guarded([this] { m_steps.showRow(m_grid.currentRow()); }, m_steps.boxes().error);
}

void PlanPathPanel::Command33_Click()
{
    if (systemId() <= 0)
        return;
    const bool cancelling = m_steps.adding();
    if (cancelling) {
        m_steps.cancelAdd();
        m_steps.forget();
        m_boxes.clear();
    } else {
        m_steps.startAdd();
    }
    numberNewStep();
    Command32[0]->setEnabled(cancelling);
    Command32[1]->setEnabled(cancelling);
    Combo10->setFocus();
}

void PlanPathPanel::Command35_Click()
{
    const bool adding = m_steps.adding();
    if (adding ? systemId() <= 0 : !m_steps.shown())
        return;
    if (!m_steps.save())
        return;
    if (adding) {
        // A new step is listed; the fields are emptied for the next one.
        m_steps.forget();
        m_boxes.clear();
    }
    Command32[0]->setEnabled(true);
    Command32[1]->setEnabled(true);
}

void PlanPathPanel::Command34_Click()
{
    if (m_grid.isEmpty())
        return;
    m_steps.removeActing();
}

void PlanPathPanel::Command32_Click(int index)
{
    m_steps.move(index == 0 ? Direction::Up : Direction::Down);
}

void PlanPathPanel::Command36_Click()
{
    shell::guarded([this] { LoadPlanStepList(); }, m_steps.boxes().error);
}

void PlanPathPanel::recordShown(const BudgetSystem& s)
{
    plan::showHeader(Text2[13], Text2[12], Text2[11], Text2[10], s);
    // Setting the box is no click: nothing is written.
    Check2->setChecked(s.parallelApproval);
    m_steps.forget();
    m_boxes.clear();
    shell::guarded([this] { LoadPlanStepList(); }, m_steps.boxes().error);
    // Still adding: a new step goes at the end of this system's steps.
    if (m_steps.adding())
        numberNewStep();
}

void PlanPathPanel::numberNewStep()
{
    m_addNumber = m_grid.count() + 1;
    Text5->setText(QString::number(m_addNumber));
}

void PlanPathPanel::noneShown()
{
    plan::showHeader(Text2[13], Text2[12], Text2[11], Text2[10], std::nullopt);
    Check2->setChecked(false);
    m_steps.forget();
    m_grid.clear();
    m_boxes.clear();
}

void PlanPathPanel::recordAmended(const BudgetSystem& s)
{
    plan::showHeader(Text2[13], Text2[12], Text2[11], Text2[10], s);
    Check2->setChecked(s.parallelApproval);
}

void PlanPathPanel::Check2_Click()
{
    const std::optional<BudgetSystem>& shown = followed();
    if (!shown) {
        Check2->setChecked(false);
        return;
    }
    const BudgetSystem asRead = *shown;
    const bool parallel = Check2->isChecked();
    shell::Conflicts conflicts;
    // Another user changed the system: it is read again and shown as it now stands.
    conflicts.readAgain = [this] { context()->requestReadAgain(); };
    if (!shell::guarded([&] { context()->amend(BudgetSystemRecords::setParallelApproval(asRead, parallel)); },
                        m_steps.boxes().error, conflicts))
        Check2->setChecked(followed() && followed()->parallelApproval);
}

} // namespace budget
