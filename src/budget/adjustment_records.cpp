/*
 * Maps the adjustment categories and approval paths onto their tables through db::Table
 * descriptions, and gives the static reads and writes over them. A path's writes carry its steps
 * along: an insert first clears any steps filed under the new code, and a delete removes them in
 * the same transaction. A system's change of code or its delete reaches its paths through
 * moveToSystem and removeOfSystem. Updates go through the table's update against the row as read,
 * and write only the columns an edit may change.
 */
#include "budget/adjustment_records.h"

#include "budget/adjustment_step_records.h"
#include "budget/budget_system_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/sqlite_bridge.h"
#include "db/table.h"


namespace budget {

namespace {

// The category table: an identity ID, the name, and a remark written as Null when it is empty.
const db::Table<AdjustmentCategory> kCategories{
    QStringLiteral("预算调整科目类别"),
    {
        db::identity(QStringLiteral("ID"), &AdjustmentCategory::id),
        db::column(QStringLiteral("科目类别"), &AdjustmentCategory::name),
        db::column(QStringLiteral("说明"), &AdjustmentCategory::remark).emptyAsNull(),
    }};

// The path table: both dates are kept as text, and an empty remark or date is written as Null.
const db::Table<AdjustmentPath> kPaths{
    QStringLiteral("预算调整审批路径设置"),
    {
        db::identity(QStringLiteral("ID"), &AdjustmentPath::id),
        db::column(QStringLiteral("审批路径编号"), &AdjustmentPath::code),
        db::column(QStringLiteral("审批路径名称"), &AdjustmentPath::name),
        db::column(QStringLiteral("上限"), &AdjustmentPath::upper).within(0.000001),
        db::column(QStringLiteral("下限"), &AdjustmentPath::lower).within(0.000001),
        db::column(QStringLiteral("说明"), &AdjustmentPath::remark).emptyAsNull(),
        db::column(QStringLiteral("设置日期"), &AdjustmentPath::setOn).dateText().emptyAsNull(),
        db::column(QStringLiteral("体系编号"), &AdjustmentPath::systemCode),
        db::column(QStringLiteral("科目类别"), &AdjustmentPath::category),
        db::column(QStringLiteral("终止日期"), &AdjustmentPath::endDate).dateText().emptyAsNull(),
    }};

// The columns a path update writes. They match the fields written() takes from the edit, so code,
// dates and system code are never touched by an edit.
const QStringList kPathEdited{QStringLiteral("审批路径名称"), QStringLiteral("上限"), QStringLiteral("下限"),
                              QStringLiteral("说明"), QStringLiteral("科目类别")};

// Copies the edit's five editable fields over p and keeps p's id, code, setOn, systemCode and
// endDate. An update starts from the row as read; an insert starts from an empty path and sets the
// rest itself.
AdjustmentPath written(AdjustmentPath p, const AdjustmentPathEdit& e)
{
    p.name = e.name;
    p.upper = e.upper;
    p.lower = e.lower;
    p.remark = e.remark;
    p.category = e.category;
    return p;
}

} // namespace

QString allSubjects()
{
    return QStringLiteral("全部科目");
}

QString AdjustmentCategoryRecords::table()
{
    return kCategories.name();
}

QString AdjustmentCategoryRecords::nameColumn()
{
    return QStringLiteral("科目类别");
}

QList<AdjustmentCategory> AdjustmentCategoryRecords::list()
{
    // Ordered by the identity ID, so the list comes back in the order the categories were stored.
    return kCategories.read(kCategories.select() + QStringLiteral(" ORDER BY [ID]"));
}

AdjustmentCategory AdjustmentCategoryRecords::insert(const AdjustmentCategory& category)
{
    AdjustmentCategory stored;
    // The name check and the insert share one transaction, so the check holds for the row it lets
    // in.
    db::guardedTransaction([&] {
        // " 费用类" lists as 费用类's twin: leading blanks are passed over too.
        bool taken = false;
        // Every stored name is read and compared in code through db::twinCodes, not by SQL
        // equality, so the twin rule applies to each one. The loop reads on after a match.
        for (const db::Row& r : db::select(QStringLiteral("SELECT [科目类别] FROM [预算调整科目类别]")))
            taken = taken || db::twinCodes(r.text(QStringLiteral("科目类别")), category.name);
        if (taken)
            throw db::DuplicateKey(nameColumn(), -1, category.name + QStringLiteral("科目类别已经设置"));
        AdjustmentCategory row = category;
        // Zeroed so the identity column assigns the ID; the returned row carries it.
        row.id = 0;
        stored = kCategories.insert(row);
    });
    return stored;
}

AdjustmentCategory AdjustmentCategoryRecords::update(const AdjustmentCategory& edited,
                                                     const AdjustmentCategory& asRead)
{
    // Starts from the row as read, so only name and remark change. No check for a name another
    // category bears.
    AdjustmentCategory now = asRead;
    now.name = edited.name;
    now.remark = edited.remark;
    kCategories.update(now, asRead);
    return now;
}

void AdjustmentCategoryRecords::remove(const AdjustmentCategory& asRead)
{
    kCategories.remove(asRead);
}

QString AdjustmentPathRecords::table()
{
    return kPaths.name();
}

QString AdjustmentPathRecords::codeColumn()
{
    return QStringLiteral("审批路径编号");
}

QList<AdjustmentPath> AdjustmentPathRecords::list(const QString& systemCode)
{
    // Read again at each system shown: a kept statement.
    static const QString sql = kPaths.select() + QStringLiteral(" WHERE [体系编号] = ? ORDER BY [ID]");
    // The system code is bound as the one parameter of the kept statement.
    return kPaths.read(db::selectKept(sql, {systemCode}));
}

AdjustmentPath AdjustmentPathRecords::insert(const AdjustmentPathEdit& e, const BudgetSystem& system,
                                             const Stamp& stamp)
{
    // The editable fields come from the edit; code, system code and set date are filled in below,
    // and the end date stays empty, so a new path is live.
    AdjustmentPath p = written({}, e);
    p.code = e.code;
    p.systemCode = system.code;
    // The stamp's date as db::dateValue renders it, so every path's set date is written the same
    // way.
    p.setOn = db::dateValue(stamp.at.date()).toString();
    db::guardedTransaction([&] {
        // A path filed under a code no system bears any more is never listed.
        if (!BudgetSystemRecords::bears(system.id, system.code))
            throw db::StaleRecord();
        // stored() looks the code up without a system filter, so a code one system uses is refused
        // for every other system too.
        if (stored(e.code))
            throw db::DuplicateKey(codeColumn(), -1, e.code + QStringLiteral(" 已经存在"));
        // Runs only after both checks pass, so a refused insert leaves any old steps under the
        // code as they were.
        AdjustmentStepRecords::removeOfPath(e.code);
        p = kPaths.insert(p);
    });
    return p;
}

bool AdjustmentPathRecords::stored(const QString& code)
{
    return db::exists(QStringLiteral("SELECT [ID] FROM [预算调整审批路径设置] WHERE [审批路径编号] = ?"), {code});
}

AdjustmentPath AdjustmentPathRecords::update(const AdjustmentPathEdit& edited, const AdjustmentPath& asRead)
{
    const AdjustmentPath now = written(asRead, edited);
    // No extra values, and only the kPathEdited columns are written.
    kPaths.update(now, asRead, {}, kPathEdited);
    return now;
}

AdjustmentPath AdjustmentPathRecords::terminate(const AdjustmentPath& asRead, const Stamp& stamp)
{
    AdjustmentPath now = asRead;
    // Text the same everywhere: a workstation's regional date form reads as
    // another date elsewhere.
    now.endDate = stamp.day();
    // Only 终止日期 is written, with the stamp's day as its value. Ending a path that is already ended
    // overwrites its old end date.
    kPaths.update(now, asRead, {{QStringLiteral("终止日期"), now.endDate}}, {QStringLiteral("终止日期")});
    return now;
}

void AdjustmentPathRecords::remove(const AdjustmentPath& asRead)
{
    db::guardedTransaction([&] {
        // The path row goes first, then every step under its code, both in one transaction.
        kPaths.remove(asRead);
        AdjustmentStepRecords::removeOfPath(asRead.code);
    });
}

void AdjustmentPathRecords::moveToSystem(const QString& fromCode, const QString& toCode)
{
    // The same code is left alone. Otherwise every path of the old code moves in one statement,
    // inside the caller's own write.
    if (fromCode == toCode)
        return;
    db::execute(QStringLiteral("UPDATE [预算调整审批路径设置] SET [体系编号] = ? WHERE [体系编号] = ?"), {toCode, fromCode});
}

void AdjustmentPathRecords::removeOfSystem(const QString& systemCode)
{
    // Read whole before the deletes: one statement's rows at a time.
    const auto paths = db::readAll(
        QStringLiteral("SELECT [审批路径编号] FROM [预算调整审批路径设置] WHERE [体系编号] = ?"), {systemCode},
        [](const db::Row& r) { return r.text(QStringLiteral("审批路径编号")); });
    // Each path's steps are removed by its code, then all the paths in one DELETE. A system with
    // no paths makes both do nothing.
    for (const QString& path : paths)
        AdjustmentStepRecords::removeOfPath(path);
    db::execute(QStringLiteral("DELETE FROM [预算调整审批路径设置] WHERE [体系编号] = ?"), {systemCode});
}

} // namespace budget
