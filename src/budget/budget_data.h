#pragma once
// cmdlYSTX, the budget data class the budget plan window holds: the reads
// and writes of the budget tables by ID, and the filling of its drop-down
// lists. Each operation shows its failure in a "系统提示" information box
// and returns its preset result: true for the existence tests, 0 for the
// inserts, an empty text for the look-ups, no rows for the readers, false
// for the other writes. An update or stop whose ID names no row writes
// nothing and shows nothing. The records below it show nothing.
//
// A window that saves what it read writes through the records' guarded
// writes instead (BudgetSystemRecords::update and the like).

#include "budget/budget_item_records.h"
#include "budget/budget_lookup_records.h"
#include "budget/budget_step_records.h"
#include "budget/budget_system_records.h"
#include "shell/error_guard.h"

#include <QList>
#include <QString>

class QComboBox;

namespace budget {

class cmdlYSTX {
public:
    // Systems with their category's name: the one with that ID, or all when 0.
    QList<BudgetSystem> GetYSTXInfo(qint64 system);
    // A system's items, live and ended, unordered; only that one when item > 0.
    QList<BudgetItem> GetYSJHTXInfo(qint64 system, qint64 item);
    bool DeleteYSTX(qint64 system);
    // Clears the list and adds the column's text of every row of the table
    // by orderColumn (with a filter, those whose index_text equals it), each
    // entry with its row's key as item data (LookupEntry); a Null as an empty
    // entry; no entry is chosen. Names outside the budget windows' list are
    // refused.
    bool FillComboBoxFromSQL(QComboBox* list, const QString& table, const QString& column,
                             const QString& orderColumn, const QString& filter = {});
    // Selects the first entry equal to the text, exactly; else none.
    void SetComboValue(QComboBox* list, const QString& text);
    // Whether another system, live or ended, has the code (the name); the
    // system with that ID is skipped unless it is 0.
    bool IsExistByTYBH(const QString& code, qint64 system);
    bool IsExistByTYMC(const QString& name, qint64 system);
    qint64 InsertYSTXInfo(const QString& code, const QString& name, const QString& categoryCode,
                          const QString& budgetType, const QString& control, const QString& startDate,
                          const QString& remark, const QString& planWord);
    qint64 InsertYSTXInfo(const BudgetSystemEdit& system);
    bool UpdateYSTXInfo(qint64 system, const QString& code, const QString& name, const QString& categoryCode,
                        const QString& budgetType, const QString& control, const QString& startDate,
                        const QString& remark, const QString& planWord);
    bool UpdateYSTXInfo(qint64 system, const BudgetSystemEdit& edit);
    // Ends the system today, as the text "YYYY-MM-DD".
    bool StopYSTX(qint64 system);
    // The result column of the first row whose match column equals value.
    QString GetNumByName(const QString& table, const QString& matchColumn, const QString& value,
                         const QString& resultColumn);
    QString GetNameByNum(const QString& table, const QString& matchColumn, const QString& value,
                         const QString& resultColumn);
    bool DeleteYSJHTX(qint64 item);
    // Ends the item now, as a date-time value.
    bool StopYSJHTX(qint64 item);
    qint64 InsertYSJHTXInfo(qint64 system, bool hasFormula, const QString& subjectCode, const QString& subjectName,
                            const QString& dataSource, const QString& dataCode, const QString& dataName,
                            const QString& monthlyInput, const QString& startDate, const QString& remark);
    qint64 InsertYSJHTXInfo(qint64 system, const BudgetItemEdit& item);
    bool UpdateYSJHTXInfo(qint64 item, bool hasFormula, const QString& subjectCode, const QString& subjectName,
                          const QString& dataSource, const QString& dataCode, const QString& dataName,
                          const QString& monthlyInput, const QString& startDate, const QString& remark);
    bool UpdateYSJHTXInfo(qint64 item, const BudgetItemEdit& edit);
    // The item's one formula row, replaced (an empty formula as Null).
    bool InsertFormula(qint64 item, const QString& formula);
    QList<BudgetPlanRouteStep> GetYSSH(qint64 system, qint64 step);
    bool DeleteYSSH(qint64 step);
    // Whether another step, of any system, has that number.
    bool IsExistSHXH(const QString& number, qint64 step);
    qint64 InsertYSSH(qint64 system, const QString& number, const QString& departmentCode, const QString& postCode,
                      const QString& remark);
    bool UpdateYSSH(qint64 step, const QString& number, const QString& departmentCode, const QString& postCode,
                    const QString& remark);
    // The row after (next) or before id in the table, or none.
    QList<db::WholeRow> GetPreviousOrNextInfo(const QString& table, qint64 id, bool next);
    QList<ItemFormula> GetFormulaByID(qint64 item);
    // Swaps the numbers of step (at n) and its neighbour above (up) or below.
    bool UpdateHJXH(int n, qint64 step, qint64 neighbour, bool up);

private:
    // The current user's UserCode at the stamp clock's time (shell::setStampClock).
    Stamp stamp() const;

    // Its failures: the description alone, information icon, "系统提示".
    shell::ErrorBox m_error = shell::ErrorBox::descriptionOnly(shell::promptTitle());
};

} // namespace budget
