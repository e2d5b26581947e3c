/*
 * Reads and writes budget items and their formula rows. kItems and kFormulas map the record
 * members to table columns, and the reads, inserts and guarded updates go through them. written
 * and stoppedItem build the record a write stores from an edit or a stop and the operator's stamp.
 * The by-ID writes and the guarded writes share these builders. Order writes run in one
 * transaction, and every item's new 序 is checked against the 序 it was read with. A formula is
 * deleted and added again instead of being updated.
 */
#include "budget/budget_item_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"
#include "platform/date_text.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace budget {

// Spelled as kItems' table name below, so a change to one belongs in both.
QString BudgetItemRecords::table()
{
    return QStringLiteral("预算体系明细表");
}

QString ItemFormulaRecords::table()
{
    return QStringLiteral("公式表");
}


namespace {

// 体系ID and 序 are not in kEdited, so the updates here keep an item's system and order. The
// emptyAsNull texts store an empty string as Null.
const db::Table<BudgetItem> kItems{
    QStringLiteral("预算体系明细表"),
    {
        db::identity(QStringLiteral("ID"), &BudgetItem::id),
        db::column(QStringLiteral("体系ID"), &BudgetItem::systemId).insertOnly(),
        // Only the saving of the item order writes it; the writes here leave it out.
        db::column(QStringLiteral("序"), &BudgetItem::position),
        db::column(QStringLiteral("明细科目代号"), &BudgetItem::subjectCode).emptyAsNull(),
        db::column(QStringLiteral("科目名称"), &BudgetItem::subjectName).emptyAsNull(),
        db::column(QStringLiteral("是否有公式"), &BudgetItem::hasFormula),
        db::column(QStringLiteral("数据来源"), &BudgetItem::dataSource).emptyAsNull(),
        db::column(QStringLiteral("对应数据代号"), &BudgetItem::dataCode).emptyAsNull(),
        db::column(QStringLiteral("对应数据名称"), &BudgetItem::dataName).emptyAsNull(),
        db::column(QStringLiteral("月度预算输入方式"), &BudgetItem::monthlyInput).emptyAsNull(),
        db::column(QStringLiteral("备注"), &BudgetItem::remark).emptyAsNull(),
        db::column(QStringLiteral("起始日期"), &BudgetItem::startDate).dateText(),
        db::column(QStringLiteral("终止日期"), &BudgetItem::endDate).dateText().emptyAsNull(),
        db::column(QStringLiteral("updatedate"), &BudgetItem::updatedate),
        db::column(QStringLiteral("CzyDH"), &BudgetItem::operatorCode),
    }};

// An empty formula is stored as Null, so storedFormula reads it back as none, the same as an item
// with no row.
const db::Table<ItemFormula> kFormulas{
    QStringLiteral("公式表"),
    {
        db::identity(QStringLiteral("ID"), &ItemFormula::id),
        db::column(QStringLiteral("体系明细ID"), &ItemFormula::itemId),
        db::column(QStringLiteral("公式"), &ItemFormula::formula).emptyAsNull(),
        db::column(QStringLiteral("起始日期"), &ItemFormula::startDate).dateText(),
        db::column(QStringLiteral("updatedate"), &ItemFormula::updatedate),
        db::column(QStringLiteral("CzyDH"), &ItemFormula::operatorCode),
    },
    db::Unguarded{QStringLiteral("a formula is replaced whole, deleted and added again, never updated")}};

// What an insert or update writes besides the system: every edited value and the stamp.
const QStringList kEdited{QStringLiteral("是否有公式"), QStringLiteral("明细科目代号"), QStringLiteral("科目名称"),
                          QStringLiteral("数据来源"),   QStringLiteral("对应数据代号"), QStringLiteral("对应数据名称"),
                          QStringLiteral("月度预算输入方式"), QStringLiteral("备注"), QStringLiteral("起始日期"),
                          QStringLiteral("updatedate"), QStringLiteral("CzyDH")};

// The base is a blank item holding only the system for inserts, or the stored row for updates. Its
// ID, system, 序 and end date pass through untouched. A start date that normalDateText cannot read
// is stored as typed, because value_or falls back to the input.
BudgetItem written(BudgetItem i, const BudgetItemEdit& e, const Stamp& stamp)
{
    i.hasFormula = e.hasFormula;
    i.subjectCode = e.subjectCode;
    i.subjectName = e.subjectName;
    i.dataSource = e.dataSource;
    i.dataCode = e.dataCode;
    i.dataName = e.dataName;
    i.monthlyInput = e.monthlyInput;
    // Other programs read the column as "YYYY-MM-DD" dates, whatever form was
    // typed, as a system's start is stored.
    i.startDate = platform::normalDateText(e.startDate).value_or(e.startDate);
    i.remark = e.remark;
    i.updatedate = stamp.time();
    i.operatorCode = stamp.operatorCode;
    return i;
}

// No row gives none, which updateById takes as nothing to write.
std::optional<BudgetItem> byId(qint64 id)
{
    return kItems.readOne(kItems.select() + QStringLiteral(" WHERE [ID] = ?"), {id});
}

// The columns a stop writes: the end date and the stamp.
const QStringList kStopped{QStringLiteral("终止日期"), QStringLiteral("updatedate"), QStringLiteral("CzyDH")};

// The end date is written as a date-time value, as stopById writes it. stoppedItem keeps its text
// form in the returned record.
db::Assignments stopped(const Stamp& stamp)
{
    return {{QStringLiteral("终止日期"), db::dateTimeValue(stamp.at)}};
}

// The record as a stop leaves it, which stop returns so a later guarded write can compare against
// it.
BudgetItem stoppedItem(BudgetItem i, const Stamp& stamp)
{
    i.endDate = db::text(db::dateTimeValue(stamp.at));
    i.updatedate = stamp.time();
    i.operatorCode = stamp.operatorCode;
    return i;
}

} // namespace

QList<BudgetItem> BudgetItemRecords::ofSystem(qint64 system, qint64 item)
{
    // The ID is still matched within the system, so an item of another system gives an empty list,
    // not that item.
    if (item > 0)
        return kItems.read(kItems.select() + QStringLiteral(" WHERE [体系ID] = ? AND [ID] = ?"), {system, item});
    return kItems.read(kItems.select() + QStringLiteral(" WHERE [体系ID] = ?"), {system});
}

namespace {

// The live items of a system, read again at each system shown: a kept
// statement. Items whose order was never saved come first, by ID: both
// engines sort a Null before every value. Ordered by the columns alone, the
// embedded engine reads the rows in the order of the system's index (its
// rowid is the ID), with no sort of the whole list.
db::Rows liveItems(qint64 system)
{
    // A function-local static, so the statement text is built on the first call only.
    static const QString sql =
        kItems.select() + QStringLiteral(" WHERE [体系ID] = ? AND [终止日期] IS NULL ORDER BY [序], [ID]");
    return db::selectKept(sql, {system});
}

} // namespace

QList<BudgetItem> BudgetItemRecords::liveOfSystem(qint64 system)
{
    return kItems.read(liveItems(system));
}

void BudgetItemRecords::liveOfSystemInto(QList<BudgetItem>& into, qint64 system)
{
    kItems.readInto(into, liveItems(system));
}

namespace {

// 序 of each item by its place, each guarded by the item as read: still
// live, still at the 序 it was read with.
void writeOrder(const QList<BudgetItem>& ordered)
{
    // Prepared once for all the items.
    db::Statement update(QStringLiteral("UPDATE [预算体系明细表] SET [序] = ? WHERE [ID] = ? AND [终止日期] IS NULL "
                                        "AND (([序] IS NULL AND ? = 1) OR [序] = ?)"));
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        const BudgetItem& item = ordered.at(i);
        const bool none = item.position.isNull();
        // An unset 序 passes the flag 1 and a placeholder 0, which matches only a Null column. A
        // set 序 passes 0 and its value. For example, the item at index 2 read with 序 5 runs SET 序
        // = 3 … AND 序 = 5. A row count of 0 means the item was ended, deleted or renumbered
        // meanwhile, and the throw ends the whole transaction.
        if (update.run({qint64(i + 1), item.id, none ? 1 : 0, none ? QVariant(qint64(0)) : item.position}) == 0)
            throw db::StaleRecord();
    }
}

} // namespace

QList<BudgetItem> BudgetItemRecords::saveOrder(const QList<BudgetItem>& ordered)
{
    // An empty list writes nothing and opens no transaction.
    if (ordered.isEmpty())
        return ordered;
    db::guardedTransaction([&] { writeOrder(ordered); });
    // The returned copy is built only after the transaction returns, so a throw leaves the
    // caller's list as it was.
    QList<BudgetItem> stored = ordered;
    for (qsizetype i = 0; i < stored.size(); ++i)
        stored[i].position = qint64(i + 1);
    return stored;
}

BudgetItem BudgetItemRecords::insertOrdered(qint64 system, const BudgetItemEdit& e, const Stamp& stamp,
                                            QList<BudgetItem> ordered, int index)
{
    // With 3 items, an index of 7 puts the new item last at 序 4, and -1 puts it first at 序 1.
    const qsizetype at = std::clamp<qsizetype>(index, 0, ordered.size());
    BudgetItem added;
    db::guardedTransaction([&] {
        // Checked inside the transaction, so no item is added to a system deleted meanwhile.
        BudgetSystemRecords::requireStored(system);
        // Every listed item takes its place's number: none may have gone
        // meanwhile to an item the list does not hold.
        const db::AsRead live =
            db::AsRead().value(QStringLiteral("体系ID"), system).raw(QStringLiteral("[终止日期] IS NULL"));
        // Checked before the new item joins the list, so only the items the caller read are
        // compared.
        kItems.requireNumbersAsRead(QStringLiteral("序"), 1, ordered.size() + 1, ordered, live);
        BudgetItem i;
        i.systemId = system;
        added = kItems.insert(written(i, e, stamp));
        // The new row's 序 is Null, and writeOrder's guard accepts Null for it through the flag, so
        // it is numbered with the rest.
        ordered.insert(at, added);
        writeOrder(ordered);
    });
    // Set here because added is the record as inserted, whose 序 was still Null.
    added.position = qint64(at + 1);
    return added;
}

qint64 BudgetItemRecords::insert(qint64 system, const BudgetItemEdit& e, const Stamp& stamp)
{
    BudgetItem i;
    i.systemId = system;
    db::guardedTransaction([&] {
        BudgetSystemRecords::requireStored(system);
        // The ID comes from the inserted record. Its 序 stays Null until an order is saved.
        i = kItems.insert(written(i, e, stamp));
    });
    return i.id;
}

bool BudgetItemRecords::updateById(qint64 id, const BudgetItemEdit& e, const Stamp& stamp)
{
    bool found = false;
    // The row is read in the same transaction and the update is guarded by it, so a change between
    // the read and the write still refuses. A missing ID returns false and writes nothing.
    db::guardedTransaction([&] {
        const std::optional<BudgetItem> stored = byId(id);
        if (!stored)
            return;
        found = true;
        kItems.update(written(*stored, e, stamp), *stored, {}, kEdited);
    });
    return found;
}

BudgetItem BudgetItemRecords::update(const BudgetItemEdit& e, const BudgetItem& asRead, const Stamp& stamp)
{
    // No transaction of its own: the guard against asRead decides. The result carries the new
    // stamp for the caller's next guarded write.
    const BudgetItem i = written(asRead, e, stamp);
    kItems.update(i, asRead, {}, kEdited);
    return i;
}

bool BudgetItemRecords::stopById(qint64 id, const Stamp& stamp)
{
    // Matched by ID alone: an item already ended has its end date overwritten. The result is true
    // when a row matched.
    return db::execute(QStringLiteral("UPDATE [预算体系明细表] SET [终止日期] = ?, [updatedate] = ?, [CzyDH] = ? WHERE [ID] = ?"),
                       {db::dateTimeValue(stamp.at), stamp.time(), stamp.operatorCode, id})
           > 0;
}

BudgetItem BudgetItemRecords::stop(const BudgetItem& asRead, const Stamp& stamp)
{
    const BudgetItem i = stoppedItem(asRead, stamp);
    kItems.update(i, asRead, stopped(stamp), kStopped);
    return i;
}

void BudgetItemRecords::removeById(qint64 id)
{
    if (id <= 0)
        return;
    // The row count is not checked: an absent ID deletes nothing and reports nothing.
    db::execute(QStringLiteral("DELETE FROM [预算体系明细表] WHERE [ID] = ?"), {id});
}

void BudgetItemRecords::remove(const BudgetItem& asRead)
{
    kItems.remove(asRead);
}

void BudgetItemRecords::addCopies(qint64 source, qint64 system, const QList<BudgetItem>& items, const Stamp& stamp)
{
    // The first formula row of each source item, read at once.
    QHash<qint64, ItemFormula> formulas;
    // Rows come ordered by formula ID, so for an item with several rows the lowest ID wins, the
    // one storedFormula reads.
    for (const ItemFormula& f : kFormulas.read(
             QStringLiteral("SELECT %1 FROM [公式表] f INNER JOIN [预算体系明细表] i ON i.[ID] = f.[体系明细ID] "
                            "WHERE i.[体系ID] = ? ORDER BY f.[ID]")
                 .arg(kFormulas.columns(QStringLiteral("f"))),
             {source}))
        if (!formulas.contains(f.itemId))
            formulas.insert(f.itemId, f);
    db::BatchInsert<BudgetItem> itemInsert(kItems);
    // The formula each copied item takes, by its place among the copies.
    QList<std::pair<qsizetype, ItemFormula>> copiedFormulas;
    for (qsizetype n = 0; n < items.size(); ++n) {
        BudgetItem i = items.at(n);
        const qint64 from = i.id;
        // An ID of 0 leaves the new ID to the identity column. Clearing 序 makes the copies list
        // first, by ID, until an order is saved.
        i.id = 0;
        i.systemId = system;
        i.position = QVariant();
        i.subjectName = i.subjectName.trimmed();
        i.updatedate = stamp.time();
        i.operatorCode = stamp.operatorCode;
        itemInsert.add(i);
        const auto f = formulas.constFind(from);
        // An item not marked as having a formula gets none even if its source had a row. A marked
        // item whose source has no row gets none either.
        if (i.hasFormula && f != formulas.cend())
            copiedFormulas.append({n, *f});
    }
    // With nothing to copy, the ID read is skipped.
    if (copiedFormulas.isEmpty())
        return;
    // The new system's items in the order they were inserted: identities rise.
    QList<qint64> copied;
    copied.reserve(items.size());
    // Every item of the new system is read, so the places line up only when the system held no
    // items before the copy.
    for (const db::Row& r : db::select(QStringLiteral("SELECT [ID] FROM [预算体系明细表] WHERE [体系ID] = ? ORDER BY [ID]"),
                                       {system}))
        copied.append(r.integer(QStringLiteral("ID")));
    // A count other than items.size(), for example items already in the system, throws rather than
    // pairing formulas with the wrong items.
    if (copied.size() != items.size())
        throw db::DbError(-1, QStringLiteral("复制的预算科目未全部写入"));
    db::BatchInsert<ItemFormula> formulaInsert(kFormulas);
    for (auto& [n, f] : copiedFormulas) {
        f.id = 0;
        // n is the copy's place among the inserts, and copied lists the IDs in insert order, so
        // copied.at(n) is that copy's new ID.
        f.itemId = copied.at(n);
        f.updatedate = stamp.time();
        f.operatorCode = stamp.operatorCode;
        formulaInsert.add(f);
    }
}

QList<ItemFormula> ItemFormulaRecords::ofItem(qint64 item)
{
    if (item > 0)
        return kFormulas.read(kFormulas.select() + QStringLiteral(" WHERE [体系明细ID] = ? ORDER BY [ID]"), {item});
    // Both reads are ordered by ID, so an item's first row is the one storedFormula takes.
    return kFormulas.read(kFormulas.select() + QStringLiteral(" ORDER BY [ID]"));
}

std::optional<QString> ItemFormulaRecords::storedFormula(qint64 item)
{
    // The first row of the ordered read: the engines share no syntax for a
    // row limit.
    db::Rows rows = db::select(QStringLiteral("SELECT [公式] FROM [公式表] WHERE [体系明细ID] = ? ORDER BY [ID]"), {item});
    // No row and a Null row both give none. An empty formula cannot be told apart, since it is
    // stored as Null.
    if (!rows.next() || rows.row().isNull(QStringLiteral("公式")))
        return std::nullopt;
    return rows.row().text(QStringLiteral("公式"));
}

QHash<qint64, QString> ItemFormulaRecords::storedFormulasOfSystem(qint64 system)
{
    QHash<qint64, QString> formulas;
    QSet<qint64> seen;
    int itemAt = -1;
    int formulaAt = -1;
    // In the order of the rows: an item's first row is its formula, a Null
    // one too.
    for (const db::Row& r : db::select(QStringLiteral("SELECT [体系明细ID], [公式] FROM [公式表] WHERE [体系明细ID] IN "
                                                      "(SELECT [ID] FROM [预算体系明细表] WHERE [体系ID] = ?) ORDER BY [ID]"),
                                       {system})) {
        // Column positions are looked up once, on the first row, then read by index for every row.
        if (itemAt < 0) {
            itemAt = r.position(QStringLiteral("体系明细ID"));
            formulaAt = r.position(QStringLiteral("公式"));
        }
        const qint64 item = db::integerValue(r.at(itemAt), QStringLiteral("体系明细ID"));
        // Only each item's lowest-ID row counts. seen also records items whose first row was Null,
        // so a later non-Null row never takes its place.
        if (seen.contains(item))
            continue;
        seen.insert(item);
        const QVariant formula = r.at(formulaAt);
        if (!formula.isNull())
            formulas.insert(item, db::textValue(formula, QStringLiteral("公式")));
    }
    return formulas;
}

namespace {

void replaceRows(qint64 item, const QString& formula, const Stamp& stamp)
{
    // Every row of the item is deleted and one added, so the item is left with exactly one row
    // even if it had several. It runs in the caller's transaction.
    db::execute(QStringLiteral("DELETE FROM [公式表] WHERE [体系明细ID] = ?"), {item});
    ItemFormula f;
    f.itemId = item;
    f.formula = formula;
    f.startDate = stamp.day();
    f.updatedate = stamp.time();
    f.operatorCode = stamp.operatorCode;
    kFormulas.insert(f);
}

} // namespace

void ItemFormulaRecords::replace(qint64 item, const QString& formula, const Stamp& stamp)
{
    // Nothing about the item or its old formula is checked: whatever rows it has are replaced.
    db::inTransaction([&] { replaceRows(item, formula, stamp); });
}

void ItemFormulaRecords::replace(qint64 item, const QString& formula, const Stamp& stamp,
                                 const std::optional<QString>& asRead)
{
    db::guardedTransaction([&] {
        // A Null row and a missing row both read as none, so a window that read none passes in
        // either case.
        if (!db::exists(QStringLiteral("SELECT [ID] FROM [预算体系明细表] WHERE [ID] = ?"), {item})
            || storedFormula(item) != asRead)
            throw db::StaleRecord();
        replaceRows(item, formula, stamp);
    });
}

} // namespace budget
