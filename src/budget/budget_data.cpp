/*
 * Wraps the budget record calls for the plan window. Each method runs its call through
 * shell::guarded with the object's error box, and on a failure shows the box and returns a preset:
 * an empty list, ID 0, false, an empty string, or true for the checks of whether a value is taken.
 * The overloads that take loose strings pack them, in member order, into the Edit structs. Every
 * dated write is stamped through stamp() at the moment of the call.
 */
#include "budget/budget_data.h"

#include "db/guarded_write.h"
#include "shell/error_guard.h"

#include <QComboBox>

#include <optional>

namespace budget {

namespace {

// Runs op; on a failure shows the box and gives the preset result.
template <typename R, typename Op>
R trapped(const shell::ErrorBox& box, R preset, Op op)
{
    // Starts at the preset and is only overwritten by op's return, so a throw inside op leaves the
    // preset standing.
    R result = preset;
    shell::guarded([&] { result = op(); }, box);
    return result;
}

template <typename Op>
bool done(const shell::ErrorBox& box, Op op)
{
    // Gives whatever shell::guarded reports for the run; the op itself returns nothing.
    return shell::guarded(op, box);
}

} // namespace

Stamp cmdlYSTX::stamp() const
{
    // Read anew at each call, so each write carries the time it was made.
    return Stamp::now();
}

QList<BudgetSystem> cmdlYSTX::GetYSTXInfo(qint64 system)
{
    // An empty list on failure, the same as a system with no rows.
    return trapped(m_error, QList<BudgetSystem>{}, [&] { return BudgetSystemRecords::withCategory(system); });
}

QList<BudgetItem> cmdlYSTX::GetYSJHTXInfo(qint64 system, qint64 item)
{
    return trapped(m_error, QList<BudgetItem>{}, [&] { return BudgetItemRecords::ofSystem(system, item); });
}

bool cmdlYSTX::DeleteYSTX(qint64 system)
{
    return done(m_error, [&] { BudgetSystemRecords::removeById(system); });
}

bool cmdlYSTX::FillComboBoxFromSQL(QComboBox* list, const QString& table, const QString& column,
                                   const QString& orderColumn, const QString& filter)
{
    // Cleared before the read, so a failed read leaves an empty list, not the entries of a former
    // fill.
    list->clear();
    const bool filled = done(m_error, [&] {
        const QList<LookupEntry> entries = LookupRecords::entries(table, column, orderColumn, filter);
        QStringList texts;
        texts.reserve(entries.size());
        for (const LookupEntry& e : entries)
            texts << e.text;
        // The entries added at once, then each given its key: a choice is
        // read back by its key, never by the name shown.
        list->addItems(texts);
        // Index i matches the entry's place because the texts went into a cleared list in the same
        // order.
        for (int i = 0; i < entries.size(); ++i)
            list->setItemData(i, entries.at(i).key);
    });
    // A list the user has not chosen from shows no entry (adding to an empty
    // list would choose its first).
    list->setCurrentIndex(-1);
    return filled;
}

void cmdlYSTX::SetComboValue(QComboBox* list, const QString& text)
{
    // Through none first, so that an editable list shows the entry's text
    // again also when the entry was already chosen.
    list->setCurrentIndex(-1);
    // Empty text leaves none chosen. findText gives -1 when no entry matches exactly with the same
    // case, so unmatched text also leaves none chosen.
    if (!text.isEmpty())
        list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

bool cmdlYSTX::IsExistByTYBH(const QString& code, qint64 system)
{
    // True on failure: a check that could not run counts as taken, so a caller that checks before
    // an insert does not go on with the insert.
    return trapped(m_error, true, [&] { return BudgetSystemRecords::codeTaken(code, system); });
}

bool cmdlYSTX::IsExistByTYMC(const QString& name, qint64 system)
{
    return trapped(m_error, true, [&] { return BudgetSystemRecords::nameTaken(name, system); });
}

qint64 cmdlYSTX::InsertYSTXInfo(const QString& code, const QString& name, const QString& categoryCode,
                                const QString& budgetType, const QString& control, const QString& startDate,
                                const QString& remark, const QString& planWord)
{
    // Aggregate order: the arguments must stay in the order of BudgetSystemEdit's members, or the
    // values land in the wrong fields.
    return InsertYSTXInfo(BudgetSystemEdit{code, name, categoryCode, budgetType, control, startDate, remark, planWord});
}

qint64 cmdlYSTX::InsertYSTXInfo(const BudgetSystemEdit& system)
{
    // 0 on failure, which is never an identity ID a row is given.
    return trapped(m_error, qint64(0), [&] { return BudgetSystemRecords::insert(system, stamp()); });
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
    return done(m_error, [&] { BudgetSystemRecords::updateById(system, edit, stamp()); });
}

bool cmdlYSTX::StopYSTX(qint64 system)
{
    return done(m_error, [&] { BudgetSystemRecords::stopById(system, stamp()); });
}

QString cmdlYSTX::GetNumByName(const QString& table, const QString& matchColumn, const QString& value,
                               const QString& resultColumn)
{
    return trapped(m_error, QString(), [&] { return LookupRecords::valueOf(table, matchColumn, value, resultColumn); });
}

QString cmdlYSTX::GetNameByNum(const QString& table, const QString& matchColumn, const QString& value,
                               const QString& resultColumn)
{
    // The same lookup as GetNumByName: which column is matched and which is returned depend only
    // on the arguments.
    return GetNumByName(table, matchColumn, value, resultColumn);
}

bool cmdlYSTX::DeleteYSJHTX(qint64 item)
{
    return done(m_error, [&] { BudgetItemRecords::removeById(item); });
}

bool cmdlYSTX::StopYSJHTX(qint64 item)
{
    return done(m_error, [&] { BudgetItemRecords::stopById(item, stamp()); });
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
    return trapped(m_error, qint64(0), [&] { return BudgetItemRecords::insert(system, item, stamp()); });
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
    return done(m_error, [&] { BudgetItemRecords::updateById(item, edit, stamp()); });
}

bool cmdlYSTX::InsertFormula(qint64 item, const QString& formula)
{
    return done(m_error, [&] { ItemFormulaRecords::replace(item, formula, stamp()); });
}

QList<BudgetPlanRouteStep> cmdlYSTX::GetYSSH(qint64 system, qint64 step)
{
    return trapped(m_error, QList<BudgetPlanRouteStep>{}, [&] { return PlanStepRecords::ofSystem(system, step); });
}

bool cmdlYSTX::DeleteYSSH(qint64 step)
{
    return done(m_error, [&] {
        // A step ID of zero or below does nothing and is reported as done.
        if (step <= 0)
            return;
        // A step already gone is passed over, and the call still counts as done.
        if (const std::optional<BudgetPlanRouteStep> asRead = PlanStepRecords::find(step))
            PlanStepRecords::remove(*asRead);
    });
}

bool cmdlYSTX::IsExistSHXH(const QString& number, qint64 step)
{
    return trapped(m_error, true, [&] { return PlanStepRecords::numberTaken(number, step); });
}

qint64 cmdlYSTX::InsertYSSH(qint64 system, const QString& number, const QString& departmentCode,
                            const QString& postCode, const QString& remark)
{
    return trapped(m_error, qint64(0), [&] {
        // The loose values go into a BudgetPlanStepEdit, and the insert gives back the new step's
        // ID.
        return PlanStepRecords::insert(system, BudgetPlanStepEdit{number, departmentCode, postCode, remark}, stamp());
    });
}

bool cmdlYSTX::UpdateYSSH(qint64 step, const QString& number, const QString& departmentCode, const QString& postCode,
                          const QString& remark)
{
    return done(m_error, [&] {
        // The update is guarded by the step as found here. A step no longer found writes nothing
        // and still counts as done.
        if (const std::optional<BudgetPlanRouteStep> asRead = PlanStepRecords::find(step))
            PlanStepRecords::update(BudgetPlanStepEdit{number, departmentCode, postCode, remark}, *asRead, stamp());
    });
}

QList<db::WholeRow> cmdlYSTX::GetPreviousOrNextInfo(const QString& table, qint64 id, bool next)
{
    return trapped(m_error, QList<db::WholeRow>{}, [&] { return LookupRecords::previousOrNext(table, id, next); });
}

QList<ItemFormula> cmdlYSTX::GetFormulaByID(qint64 item)
{
    return trapped(m_error, QList<ItemFormula>{}, [&] { return ItemFormulaRecords::ofItem(item); });
}

bool cmdlYSTX::UpdateHJXH(int n, qint64 step, qint64 neighbour, bool up)
{
    return done(m_error, [&] {
        // Each step only from the number it is expected at; a step moved
        // meanwhile leaves both where they are.
        const std::optional<BudgetPlanRouteStep> moved = PlanStepRecords::find(step);
        const std::optional<BudgetPlanRouteStep> other = PlanStepRecords::find(neighbour);
        // For n = 3 and up, the step must be at 3 and its neighbour at 2; for down, the neighbour
        // must be at 4. Any other numbers, or a missing step, end as a StaleRecord failure with
        // nothing swapped.
        if (!moved || !other || moved->number != n || other->number != (up ? n - 1 : n + 1))
            throw db::StaleRecord();
        // The two steps exchange their numbers.
        PlanStepRecords::swap(*moved, *other);
    });
}

} // namespace budget
