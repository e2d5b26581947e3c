/*
 * Reads and writes budget systems in 预算体系索引 through kSystems, a db::Table mapping BudgetSystem to
 * its columns. kSystems also reads the category name joined from 职能部门类别. Lists use an inner join,
 * so a system whose category row is missing is left out, while byId uses a left join and still
 * finds it. add and the two updates build the row with written and check in their transaction that
 * code and name are free. Code changes and deletes carry the system's adjustment paths along in
 * the same transaction.
 */
#include "budget/budget_system_records.h"

#include "budget/adjustment_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"
#include "platform/date_text.h"
#include "shell/current_user.h"

namespace budget {

QString BudgetSystemRecords::table()
{
    return QStringLiteral("预算体系索引");
}

QString BudgetSystemRecords::codeColumn()
{
    return QStringLiteral("体系编号");
}

QString BudgetSystemRecords::nameColumn()
{
    return QStringLiteral("体系名称");
}


namespace {

// 部门类别名称 is read from B.[部门类别名称], so every query using kSystems.columns must alias the category
// table as B.
const db::Table<BudgetSystem> kSystems{
    QStringLiteral("预算体系索引"),
    {
        db::identity(QStringLiteral("ID"), &BudgetSystem::id),
        db::column(QStringLiteral("体系编号"), &BudgetSystem::code).emptyAsNull(),
        db::column(QStringLiteral("体系名称"), &BudgetSystem::name).emptyAsNull(),
        db::column(QStringLiteral("预算计划字"), &BudgetSystem::planWord).emptyAsNull(),
        db::column(QStringLiteral("部门类别代号"), &BudgetSystem::categoryCode).emptyAsNull(),
        db::column(QStringLiteral("预算类型"), &BudgetSystem::budgetType).emptyAsNull(),
        db::column(QStringLiteral("预算控制"), &BudgetSystem::control).emptyAsNull(),
        db::column(QStringLiteral("备注"), &BudgetSystem::remark).emptyAsNull(),
        // A date written as YYYY-MM-DD; '' as given: the tab's 修改 passes an empty box on.
        db::column(QStringLiteral("起始日期"), &BudgetSystem::startDate).dateText(),
        db::column(QStringLiteral("终止日期"), &BudgetSystem::endDate).dateText().emptyAsNull(),
        db::column(QStringLiteral("利润计算公式"), &BudgetSystem::profitFormula).emptyAsNull(),
        db::column(QStringLiteral("利润计算对应科目"), &BudgetSystem::profitSubject).emptyAsNull(),
        db::column(QStringLiteral("平行审批"), &BudgetSystem::parallelApproval),
        db::column(QStringLiteral("updatedate"), &BudgetSystem::updatedate),
        db::column(QStringLiteral("CzyDH"), &BudgetSystem::operatorCode),
        db::joined(QStringLiteral("部门类别名称"), &BudgetSystem::categoryName, QStringLiteral("B.[部门类别名称]")),
    }};

// The systems with their category; the category row must exist.
QString joinedSelect()
{
    // A system whose 部门类别代号 is Null matches no category under the inner join and so appears in no
    // list.
    return QStringLiteral("SELECT %1 FROM [预算体系索引] A INNER JOIN [职能部门类别] B ON A.[部门类别代号] = B.[部门类别代号]")
        .arg(kSystems.columns(QStringLiteral("A")));
}

// The columns the eight values of an insert or update go to, stamp included.
const QStringList kEdited{QStringLiteral("体系编号"),   QStringLiteral("体系名称"), QStringLiteral("预算计划字"),
                          QStringLiteral("部门类别代号"), QStringLiteral("预算类型"), QStringLiteral("预算控制"),
                          QStringLiteral("备注"),       QStringLiteral("起始日期"), QStringLiteral("updatedate"),
                          QStringLiteral("CzyDH")};

// Copies the edit's eight values over s and stamps it. Fields the edit lacks (ID, end date, profit
// columns, 平行审批, category name) keep what s had, which is how update and addCopy carry them over.
BudgetSystem written(BudgetSystem s, const BudgetSystemEdit& e, const Stamp& stamp)
{
    s.code = e.code;
    s.name = e.name;
    s.planWord = e.planWord;
    s.categoryCode = e.categoryCode;
    s.budgetType = e.budgetType;
    s.control = e.control;
    s.remark = e.remark;
    // Other programs read the column as "YYYY-MM-DD" dates, whatever form was typed.
    s.startDate = platform::normalDateText(e.startDate).value_or(e.startDate);
    s.updatedate = stamp.time();
    s.operatorCode = stamp.operatorCode;
    return s;
}

// Inside the write's transaction: the code and the name free of any other system.
void requireFree(const BudgetSystemEdit& e, qint64 except)
{
    // The code is checked before the name, so an edit clashing on both is reported as a code
    // clash.
    if (BudgetSystemRecords::codeTaken(e.code, except))
        throw db::DuplicateKey(BudgetSystemRecords::codeColumn(), -1, QStringLiteral("体系编号已存在"));
    if (BudgetSystemRecords::nameTaken(e.name, except))
        throw db::DuplicateKey(BudgetSystemRecords::nameColumn(), -1, QStringLiteral("体系名称已存在"));
}

bool taken(const QString& column, const QString& value, qint64 except)
{
    // Only the column name is built into the text; the value stays a parameter. An except of 0
    // checks every row.
    if (except != 0)
        return db::exists(QStringLiteral("SELECT [ID] FROM [预算体系索引] WHERE %1 = ? AND [ID] <> ?").arg(db::ident(column)),
                          {value, except});
    return db::exists(QStringLiteral("SELECT [ID] FROM [预算体系索引] WHERE %1 = ?").arg(db::ident(column)), {value});
}

// The system with that ID, whether or not its category exists.
std::optional<BudgetSystem> byId(qint64 id)
{
    // The left join keeps the row when its category is gone, unlike the list queries.
    return kSystems.readOne(
        QStringLiteral("SELECT %1 FROM [预算体系索引] A LEFT JOIN [职能部门类别] B ON A.[部门类别代号] = B.[部门类别代号] "
                       "WHERE A.[ID] = ?")
            .arg(kSystems.columns(QStringLiteral("A"))),
        {id});
}

} // namespace

void BudgetSystemRecords::requireStored(qint64 id)
{
    // Only the row's existence is checked, so an ended system still counts.
    if (!db::exists(QStringLiteral("SELECT [ID] FROM [预算体系索引] WHERE [ID] = ?"), {id}))
        throw db::StaleRecord();
}

QList<BudgetSystem> BudgetSystemRecords::withCategory(qint64 id)
{
    if (id > 0)
        return kSystems.read(joinedSelect() + QStringLiteral(" WHERE A.[ID] = ?"), {id});
    return kSystems.read(joinedSelect());
}

QList<BudgetSystem> BudgetSystemRecords::list(bool withEnded)
{
    QList<BudgetSystem> out;
    listInto(out, withEnded);
    return out;
}

void BudgetSystemRecords::listInto(QList<BudgetSystem>& into, bool withEnded)
{
    // A system counts as live while its 终止日期 is Null. Ordering by ID keeps the list in one order
    // from read to read.
    kSystems.readInto(into, joinedSelect() + (withEnded ? QString() : QStringLiteral(" WHERE A.[终止日期] IS NULL"))
                                + QStringLiteral(" ORDER BY A.[ID]"));
}

bool BudgetSystemRecords::codeTaken(const QString& code, qint64 except)
{
    return taken(codeColumn(), code, except);
}

bool BudgetSystemRecords::nameTaken(const QString& name, qint64 except)
{
    return taken(nameColumn(), name, except);
}

bool BudgetSystemRecords::bears(qint64 id, const QString& code)
{
    return db::exists(QStringLiteral("SELECT [ID] FROM [预算体系索引] WHERE [ID] = ? AND [体系编号] = ?"), {id, code});
}

qint64 BudgetSystemRecords::insert(const BudgetSystemEdit& e, const Stamp& stamp)
{
    return add(e, stamp).id;
}

BudgetSystem BudgetSystemRecords::add(const BudgetSystemEdit& e, const Stamp& stamp)
{
    BudgetSystem stored;
    db::guardedTransaction([&] {
        // A clash throws before the insert, inside the transaction, so nothing is written.
        requireFree(e, 0);
        stored = kSystems.insert(written({}, e, stamp));
    });
    return stored;
}

BudgetSystem BudgetSystemRecords::addCopy(qint64 source, const BudgetSystemEdit& e, const Stamp& stamp)
{
    // A source that is gone gives an empty record, so the copy then holds only the edit's values
    // and the stamp. The copy is then cleared of the ID, end date, profit columns and category
    // name.
    BudgetSystem s = written(byId(source).value_or(BudgetSystem{}), e, stamp);
    s.id = 0;
    s.endDate.clear();
    s.profitFormula.clear();
    s.profitSubject.clear();
    s.categoryName.clear();
    // The code as the look-up gave it: a category named by none is an empty
    // code, not the Null the tab's own saves write.
    if (s.categoryCode.isEmpty())
        s.categoryCode = QStringLiteral("");
    // The explicit value for 部门类别代号 takes the place of the column's empty-as-Null rule, so an
    // empty code goes in as empty text.
    return kSystems.insert(s, {{QStringLiteral("部门类别代号"), s.categoryCode}});
}

bool BudgetSystemRecords::updateById(qint64 id, const BudgetSystemEdit& e, const Stamp& stamp)
{
    bool found = false;
    db::guardedTransaction([&] {
        // The row is read inside the transaction. It serves both as the base for written, keeping
        // the columns the edit lacks, and as the guard for the update. With no row, the lambda
        // returns with found still false and writes nothing.
        const std::optional<BudgetSystem> stored = byId(id);
        if (!stored)
            return;
        found = true;
        requireFree(e, id);
        kSystems.update(written(*stored, e, stamp), *stored, {}, kEdited);
        // Adjustment paths name their system by code, so they move from the stored code to the
        // edit's.
        AdjustmentPathRecords::moveToSystem(stored->code, e.code);
    });
    return found;
}

BudgetSystem BudgetSystemRecords::update(const BudgetSystemEdit& e, const BudgetSystem& asRead, const Stamp& stamp)
{
    // Built from asRead before the transaction, so the returned system carries the new values and
    // stamp, with the category name as read.
    const BudgetSystem s = written(asRead, e, stamp);
    db::guardedTransaction([&] {
        requireFree(e, asRead.id);
        kSystems.update(s, asRead, {}, kEdited);
        // The adjustment paths name their system by its code.
        AdjustmentPathRecords::moveToSystem(asRead.code, e.code);
    });
    return s;
}

bool BudgetSystemRecords::stopById(qint64 id, const Stamp& stamp)
{
    // A plain statement with no check of what the row holds. It is dated stamp.day(), and the
    // count of changed rows tells whether the ID existed.
    return db::execute(QStringLiteral("UPDATE [预算体系索引] SET [终止日期] = ?, [updatedate] = ?, [CzyDH] = ? WHERE [ID] = ?"),
                       {stamp.day(), stamp.time(), stamp.operatorCode, id})
           > 0;
}

BudgetSystem BudgetSystemRecords::setEndDate(const BudgetSystem& asRead, const QDate& end, const Stamp& stamp)
{
    BudgetSystem s = asRead;
    // The record holds the date as dateValue's text, or empty for an invalid date. The column gets
    // dateValue itself through the explicit assignment.
    s.endDate = end.isValid() ? db::dateValue(end).toString() : QString();
    s.updatedate = stamp.time();
    s.operatorCode = stamp.operatorCode;
    kSystems.update(s, asRead, {{QStringLiteral("终止日期"), db::dateValue(end)}},
                    {QStringLiteral("终止日期"), QStringLiteral("updatedate"), QStringLiteral("CzyDH")});
    return s;
}

BudgetSystem BudgetSystemRecords::setParallelApproval(const BudgetSystem& asRead, bool parallel)
{
    BudgetSystem s = asRead;
    s.parallelApproval = parallel;
    // The stamp fields are not in the column list, so only 平行审批 is written.
    kSystems.update(s, asRead, {}, {QStringLiteral("平行审批")});
    return s;
}

BudgetSystem BudgetSystemRecords::setProfitFormula(const BudgetSystem& asRead, const QString& formula,
                                                   const QString& subject)
{
    BudgetSystem s = asRead;
    s.profitFormula = formula;
    s.profitSubject = subject;
    kSystems.update(s, asRead, {}, {QStringLiteral("利润计算公式"), QStringLiteral("利润计算对应科目")});
    return s;
}

void BudgetSystemRecords::removeById(qint64 id)
{
    // IDs of 0 or less return before any transaction opens.
    if (id <= 0)
        return;
    db::guardedTransaction([&] {
        // The code is read first, since adjustment paths name their system by code. A row already
        // gone skips the paths, and the delete then matches nothing.
        if (const std::optional<BudgetSystem> stored = byId(id))
            AdjustmentPathRecords::removeOfSystem(stored->code);
        db::execute(QStringLiteral("DELETE FROM [预算体系索引] WHERE [ID] = ?"), {id});
    });
}

void BudgetSystemRecords::remove(const BudgetSystem& asRead)
{
    // Its adjustment paths go with it: a later system of its code would
    // otherwise take them for its own.
    db::guardedTransaction([&] {
        kSystems.remove(asRead);
        AdjustmentPathRecords::removeOfSystem(asRead.code);
    });
}

} // namespace budget
