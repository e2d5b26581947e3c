#include "budget/budget_data.h"

#include "budget/budget_plan_kit.h"
#include "shell/current_user.h"
#include "shell/error_guard.h"

#include <QComboBox>

namespace budget {

namespace {

// Runs op; on a failure shows its description and gives the preset result.
template <typename R, typename Op>
R trapped(R preset, Op op)
{
    R result = preset;
    shell::guarded([&] { result = op(); }, shell::ErrorBox::descriptionOnly(plan::kBoxTitle));
    return result;
}

template <typename Op>
bool done(Op op)
{
    return shell::guarded(op, shell::ErrorBox::descriptionOnly(plan::kBoxTitle));
}

} // namespace

cmdlYSTX::cmdlYSTX() : m_clock([] { return QDateTime::currentDateTime(); }) {}

void cmdlYSTX::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

Stamp cmdlYSTX::stamp() const
{
    return {shell::currentUser().UserCode, m_clock()};
}

QList<BudgetSystem> cmdlYSTX::GetYSTXInfo(qint64 system)
{
    return trapped(QList<BudgetSystem>{}, [&] { return BudgetSystemRecords::withCategory(system); });
}

QList<BudgetItem> cmdlYSTX::GetYSJHTXInfo(qint64 system, qint64 item)
{
    return trapped(QList<BudgetItem>{}, [&] { return BudgetItemRecords::ofSystem(system, item); });
}

bool cmdlYSTX::DeleteYSTX(qint64 system)
{
    return done([&] { BudgetSystemRecords::removeById(system); });
}

bool cmdlYSTX::FillComboBoxFromSQL(QComboBox* list, const QString& table, const QString& column,
                                   const QString& orderColumn, const QString& filter)
{
    list->clear();
    return done([&] { list->addItems(LookupRecords::columnTexts(table, column, orderColumn, filter)); });
}

void cmdlYSTX::SetComboValue(QComboBox* list, const QString& text)
{
    // Through none first, so that an editable list shows the entry's text
    // again also when the entry was already chosen.
    list->setCurrentIndex(-1);
    if (!text.isEmpty())
        list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

bool cmdlYSTX::IsExistByTYBH(const QString& code, qint64 system)
{
    return trapped(true, [&] { return BudgetSystemRecords::codeTaken(code, system); });
}

bool cmdlYSTX::IsExistByTYMC(const QString& name, qint64 system)
{
    return trapped(true, [&] { return BudgetSystemRecords::nameTaken(name, system); });
}

qint64 cmdlYSTX::InsertYSTXInfo(const QString& code, const QString& name, const QString& categoryCode,
                                const QString& budgetType, const QString& control, const QString& startDate,
                                const QString& remark, const QString& planWord)
{
    return InsertYSTXInfo(BudgetSystemEdit{code, name, categoryCode, budgetType, control, startDate, remark, planWord});
}

qint64 cmdlYSTX::InsertYSTXInfo(const BudgetSystemEdit& system)
{
    return trapped(qint64(0), [&] { return BudgetSystemRecords::insert(system, stamp()); });
}

bool cmdlYSTX::UpdateYSTXInfo(qint64 system, const QString& code, const QString& name, const QString& categoryCode,
                              const QString& budgetType, const QString& control, const QString& startDate,
                              const QString& remark, const QString& planWord)
{
    return UpdateYSTXInfo(system,
                          BudgetSystemEdit{code, name, categoryCode, budgetType, control, startDate, remark, planWord});
}

bool cmdlYSTX::UpdateYSTXInfo(qint64 system, const BudgetSystemEdit& edit)
{
    return done([&] { BudgetSystemRecords::updateById(system, edit, stamp()); });
}

bool cmdlYSTX::StopYSTX(qint64 system)
{
    return done([&] { BudgetSystemRecords::stopById(system, stamp()); });
}

QString cmdlYSTX::GetNumByName(const QString& table, const QString& matchColumn, const QString& value,
                               const QString& resultColumn)
{
    return trapped(QString(), [&] { return LookupRecords::valueOf(table, matchColumn, value, resultColumn); });
}

QString cmdlYSTX::GetNameByNum(const QString& table, const QString& matchColumn, const QString& value,
                               const QString& resultColumn)
{
    return GetNumByName(table, matchColumn, value, resultColumn);
}

bool cmdlYSTX::DeleteYSJHTX(qint64 item)
{
    return done([&] { BudgetItemRecords::removeById(item); });
}

bool cmdlYSTX::StopYSJHTX(qint64 item)
{
    return done([&] { BudgetItemRecords::stopById(item, stamp()); });
}

qint64 cmdlYSTX::InsertYSJHTXInfo(qint64 system, bool hasFormula, const QString& subjectCode,
                                  const QString& subjectName, const QString& dataSource, const QString& dataCode,
                                  const QString& dataName, const QString& monthlyInput, const QString& startDate,
                                  const QString& remark)
{
    return InsertYSJHTXInfo(system, BudgetItemEdit{hasFormula, subjectCode, subjectName, dataSource, dataCode,
                                                   dataName, monthlyInput, startDate, remark});
}

qint64 cmdlYSTX::InsertYSJHTXInfo(qint64 system, const BudgetItemEdit& item)
{
    return trapped(qint64(0), [&] { return BudgetItemRecords::insert(system, item, stamp()); });
}

bool cmdlYSTX::UpdateYSJHTXInfo(qint64 item, bool hasFormula, const QString& subjectCode, const QString& subjectName,
                                const QString& dataSource, const QString& dataCode, const QString& dataName,
                                const QString& monthlyInput, const QString& startDate, const QString& remark)
{
    return UpdateYSJHTXInfo(item, BudgetItemEdit{hasFormula, subjectCode, subjectName, dataSource, dataCode, dataName,
                                                 monthlyInput, startDate, remark});
}

bool cmdlYSTX::UpdateYSJHTXInfo(qint64 item, const BudgetItemEdit& edit)
{
    return done([&] { BudgetItemRecords::updateById(item, edit, stamp()); });
}

bool cmdlYSTX::InsertFormula(qint64 item, const QString& formula)
{
    return done([&] { ItemFormulaRecords::replace(item, formula, stamp()); });
}

QList<BudgetPlanRouteStep> cmdlYSTX::GetYSSH(qint64 system, qint64 step)
{
    return trapped(QList<BudgetPlanRouteStep>{}, [&] { return PlanStepRecords::ofSystem(system, step); });
}

bool cmdlYSTX::DeleteYSSH(qint64 step)
{
    return done([&] { PlanStepRecords::removeById(step); });
}

bool cmdlYSTX::IsExistSHXH(const QString& number, qint64 step)
{
    return trapped(true, [&] { return PlanStepRecords::numberTaken(number, step); });
}

qint64 cmdlYSTX::InsertYSSH(qint64 system, const QString& number, const QString& departmentCode,
                            const QString& postCode, const QString& remark)
{
    return trapped(qint64(0), [&] {
        return PlanStepRecords::insert(system, BudgetPlanStepEdit{number, departmentCode, postCode, remark}, stamp());
    });
}

bool cmdlYSTX::UpdateYSSH(qint64 step, const QString& number, const QString& departmentCode, const QString& postCode,
                          const QString& remark)
{
    return done([&] {
        PlanStepRecords::updateById(step, BudgetPlanStepEdit{number, departmentCode, postCode, remark}, stamp());
    });
}

QList<QSqlRecord> cmdlYSTX::GetPreviousOrNextInfo(const QString& table, qint64 id, bool next)
{
    return trapped(QList<QSqlRecord>{}, [&] { return LookupRecords::previousOrNext(table, id, next); });
}

QList<ItemFormula> cmdlYSTX::GetFormulaByID(qint64 item)
{
    return trapped(QList<ItemFormula>{}, [&] { return ItemFormulaRecords::ofItem(item); });
}

bool cmdlYSTX::UpdateHJXH(int n, qint64 step, qint64 neighbour, bool up)
{
    return done([&] { PlanStepRecords::swapNumbers(n, step, neighbour, up); });
}

} // namespace budget
