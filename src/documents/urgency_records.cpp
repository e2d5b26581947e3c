#include "documents/urgency_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"

namespace documents {

namespace {

const QString kOrder = QStringLiteral("序");

// A level's name is written once; it is in the guard with the rest.
const db::Table<UrgencyLevel> kLevels{
    QStringLiteral("XZ紧急程度"),
    {
        db::identity(QStringLiteral("ID"), &UrgencyLevel::id),
        db::column(kOrder, &UrgencyLevel::order),
        db::column(QStringLiteral("紧急程度"), &UrgencyLevel::name).insertOnly(),
        // A server column of single precision gives back a little less or
        // more than the value written.
        db::column(QStringLiteral("时限"), &UrgencyLevel::hours).within(0.0001),
        db::column(QStringLiteral("岗位"), &UrgencyLevel::postNames).emptyAsNull(),
        db::column(QStringLiteral("岗位编号"), &UrgencyLevel::postCodes).emptyAsNull(),
    }};

const db::Table<UrgencyTime> kTimes{QStringLiteral("紧急程度时间段设置"),
                                    {
                                        db::key(QStringLiteral("名称"), &UrgencyTime::name),
                                        db::column(QStringLiteral("时间长度"), &UrgencyTime::hours),
                                        db::column(QStringLiteral("岗位"), &UrgencyTime::postCode),
                                        db::joined(QStringLiteral("岗位名称"), &UrgencyTime::postName,
                                                   QStringLiteral("p.[岗位名称]")),
                                    }};

// The kind an option belongs to is in the guard: an option another user
// moved to another kind is not the option the window listed.
const db::Table<DocumentOption> kOptions{
    QStringLiteral("XZ文件辅助选项"),
    {
        db::identity(QStringLiteral("ID"), &DocumentOption::id),
        db::column(QStringLiteral("文件编号"), &DocumentOption::kindNumber).insertOnly(),
        db::column(QStringLiteral("选项"), &DocumentOption::text),
    }};

UrgencyLevel level(const UrgencyLevel& asRead, int order, double hours, const QString& postNames,
                   const QString& postCodes)
{
    UrgencyLevel l = asRead;
    l.order = order;
    l.hours = hours;
    l.postNames = postNames;
    l.postCodes = postCodes;
    return l;
}

} // namespace

QList<UrgencyLevel> UrgencyRecords::levels()
{
    return kLevels.read(kLevels.select() + QStringLiteral(" ORDER BY [序], [ID]"));
}

UrgencyLevel UrgencyRecords::insertLevel(int order, const QString& name, double hours, const QString& postNames,
                                         const QString& postCodes, const QList<UrgencyLevel>& listed)
{
    UrgencyLevel l;
    // An empty name is stored as empty text, not Null.
    l.name = name.isNull() ? QStringLiteral("") : name;
    return kLevels.insertNumbered(level(l, order, hours, postNames, postCodes), kOrder, listed);
}

UrgencyLevel UrgencyRecords::updateLevel(const UrgencyLevel& asRead, int order, double hours,
                                         const QString& postNames, const QString& postCodes)
{
    const UrgencyLevel now = level(asRead, order, hours, postNames, postCodes);
    kLevels.update(now, asRead);
    return now;
}

void UrgencyRecords::deleteLevel(const UrgencyLevel& asRead)
{
    kLevels.remove(asRead);
}

std::pair<UrgencyLevel, UrgencyLevel> UrgencyRecords::storePositions(const UrgencyLevel& first, int firstOrder,
                                                                     const UrgencyLevel& second, int secondOrder)
{
    const auto place = [](const UrgencyLevel& asRead, int order) {
        UrgencyLevel l = asRead;
        l.order = order;
        kLevels.update(l, asRead, {}, {kOrder});
        return l;
    };
    std::pair<UrgencyLevel, UrgencyLevel> stored;
    db::guardedTransaction([&] { stored = {place(first, firstOrder), place(second, secondOrder)}; });
    return stored;
}

QList<UrgencyTime> UrgencyRecords::times()
{
    return kTimes.read(QStringLiteral("SELECT %1 FROM [紧急程度时间段设置] t "
                                      "LEFT JOIN [岗位信息new] p ON t.[岗位] = p.[岗位代号]")
                           .arg(kTimes.columns(QStringLiteral("t"))));
}

void UrgencyRecords::saveTimes(const QList<UrgencyTimeWrite>& writes)
{
    db::guardedTransaction([&] {
        for (const UrgencyTimeWrite& w : writes) {
            const UrgencyTime time{w.name, w.hours, db::nullIfEmpty(w.postCode), {}};
            if (w.asRead) {
                kTimes.update(time, *w.asRead);
            } else {
                // Another user who added the row meanwhile makes this a
                // duplicate: the window shows the rows anew.
                if (db::exists(QStringLiteral("SELECT 1 FROM [紧急程度时间段设置] WHERE [名称] = ?"), {w.name}))
                    throw db::StaleRecord();
                kTimes.insert(time);
            }
        }
    });
}

QList<DocumentOption> UrgencyRecords::options(const QString& kindNumber)
{
    return kOptions.read(kOptions.select() + QStringLiteral(" WHERE [文件编号] = ? ORDER BY [ID]"), {kindNumber});
}

DocumentOption UrgencyRecords::addOption(const QString& kindNumber, const QString& text)
{
    DocumentOption stored{0, text, kindNumber};
    db::guardedTransaction([&] {
        // Compared here, not by the engine: SQL Server's "=" ignores trailing
        // blanks and may ignore case, and an option differing so is new.
        for (const DocumentOption& o : options(kindNumber))
            if (o.text == text)
                throw db::DuplicateKey(QStringLiteral("选项"));
        stored = kOptions.insert(stored);
    });
    return stored;
}

DocumentOption UrgencyRecords::changeOption(const DocumentOption& asRead, const QString& text)
{
    DocumentOption o = asRead;
    o.text = text;
    kOptions.update(o, asRead);
    return o;
}

void UrgencyRecords::deleteOption(const DocumentOption& asRead)
{
    kOptions.remove(asRead);
}

} // namespace documents
