#include "documents/urgency_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

namespace documents {

namespace {

const QString kLevelKey = QStringLiteral("[ID] = ?");

db::AsRead levelAsRead(const UrgencyLevel& l)
{
    db::AsRead asRead;
    asRead.value(QStringLiteral("序"), l.order);
    // A server column of single precision gives back a little less or more
    // than the value written.
    if (l.hours.isNull())
        asRead.value(QStringLiteral("时限"), l.hours);
    else
        asRead.raw(QStringLiteral("ABS([时限] - ?) < 0.0001"), {l.hours.toDouble()});
    asRead.text(QStringLiteral("岗位"), l.postNames)
        .text(QStringLiteral("岗位编号"), l.postCodes);
    return asRead;
}

} // namespace

QList<UrgencyLevel> UrgencyRecords::levels()
{
    return db::readAll(
        QStringLiteral("SELECT ID, 紧急程度, 时限, 岗位, 岗位编号, 序 FROM XZ紧急程度 ORDER BY 序, ID"), {},
        [](const db::Row& r) {
            UrgencyLevel l;
            l.id = r.value(QStringLiteral("ID")).toLongLong();
            l.order = r.value(QStringLiteral("序"));
            l.name = r.text(QStringLiteral("紧急程度"));
            l.hours = r.value(QStringLiteral("时限"));
            l.postNames = r.text(QStringLiteral("岗位"));
            l.postCodes = r.text(QStringLiteral("岗位编号"));
            return l;
        });
}

qint64 UrgencyRecords::insertLevel(int order, const QString& name, double hours,
                                   const QString& postNames, const QString& postCodes)
{
    return db::insert(kLevelTable,
                      {QStringLiteral("序"), QStringLiteral("紧急程度"), QStringLiteral("时限"),
                       QStringLiteral("岗位"), QStringLiteral("岗位编号")},
                      // An empty name is stored as empty text, not Null.
                      {order, name.isNull() ? QStringLiteral("") : name, hours, db::nullIfEmpty(postNames), db::nullIfEmpty(postCodes)});
}

void UrgencyRecords::updateLevel(const UrgencyLevel& asRead, int order, double hours,
                                 const QString& postNames, const QString& postCodes)
{
    db::updateAsRead(kLevelTable,
                     {QStringLiteral("时限"), QStringLiteral("序"), QStringLiteral("岗位"),
                      QStringLiteral("岗位编号")},
                     {hours, order, db::nullIfEmpty(postNames), db::nullIfEmpty(postCodes)}, kLevelKey,
                     {asRead.id}, levelAsRead(asRead));
}

void UrgencyRecords::deleteLevel(const UrgencyLevel& asRead)
{
    db::deleteAsRead(kLevelTable, kLevelKey, {asRead.id}, levelAsRead(asRead));
}

void UrgencyRecords::storePositions(const UrgencyLevel& first, int firstOrder,
                                    const UrgencyLevel& second, int secondOrder)
{
    db::guardedTransaction([&] {
        db::updateAsRead(kLevelTable, {QStringLiteral("序")}, {firstOrder}, kLevelKey, {first.id},
                         levelAsRead(first));
        db::updateAsRead(kLevelTable, {QStringLiteral("序")}, {secondOrder}, kLevelKey, {second.id},
                         levelAsRead(second));
    });
}

QList<UrgencyTime> UrgencyRecords::times()
{
    return db::readAll(
        QStringLiteral("SELECT 紧急程度时间段设置.名称, 紧急程度时间段设置.时间长度, 紧急程度时间段设置.岗位, "
                       "岗位信息new.岗位名称 FROM 紧急程度时间段设置 LEFT JOIN 岗位信息new "
                       "ON 紧急程度时间段设置.岗位 = 岗位信息new.岗位代号"),
        {}, [](const db::Row& r) {
            return UrgencyTime{r.text(QStringLiteral("名称")), r.value(QStringLiteral("时间长度")),
                               r.value(QStringLiteral("岗位")), r.text(QStringLiteral("岗位名称"))};
        });
}

void UrgencyRecords::saveTimes(const QList<UrgencyTimeWrite>& writes)
{
    db::guardedTransaction([&] {
        for (const UrgencyTimeWrite& w : writes) {
            const QVariant post = db::nullIfEmpty(w.postCode);
            if (w.asRead) {
                db::AsRead asRead;
                asRead.value(QStringLiteral("时间长度"), w.asRead->hours)
                    .value(QStringLiteral("岗位"), w.asRead->postCode);
                db::updateAsRead(kTimeTable, {QStringLiteral("时间长度"), QStringLiteral("岗位")},
                                 {w.hours, post}, QStringLiteral("[名称] = ?"), {w.name}, asRead);
            } else {
                // Another user who added the row meanwhile makes this a
                // duplicate: the window shows the rows anew.
                if (db::exists(QStringLiteral("SELECT 1 FROM 紧急程度时间段设置 WHERE 名称 = ?"), {w.name}))
                    throw db::StaleRecord();
                db::insertPlain(kTimeTable,
                                {QStringLiteral("名称"), QStringLiteral("时间长度"), QStringLiteral("岗位")},
                                {w.name, w.hours, post});
            }
        }
    });
}

QList<DocumentOption> UrgencyRecords::options(const QString& kindNumber)
{
    return db::readAll(QStringLiteral("SELECT ID, 选项 FROM XZ文件辅助选项 WHERE 文件编号 = ? ORDER BY ID"),
                       {kindNumber}, [](const db::Row& r) {
                           return DocumentOption{r.value(QStringLiteral("ID")).toLongLong(),
                                                 r.text(QStringLiteral("选项"))};
                       });
}

qint64 UrgencyRecords::addOption(const QString& kindNumber, const QString& text)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        // Compared here, not by the engine: SQL Server's "=" ignores trailing
        // blanks and may ignore case, and an option differing so is new.
        for (const DocumentOption& o : options(kindNumber))
            if (o.text == text)
                throw db::DuplicateKey(QStringLiteral("选项"));
        id = db::insert(kOptionTable, {QStringLiteral("文件编号"), QStringLiteral("选项")},
                        {kindNumber, text});
    });
    return id;
}

void UrgencyRecords::changeOption(const DocumentOption& asRead, const QString& text)
{
    db::AsRead read;
    read.text(QStringLiteral("选项"), asRead.text);
    db::updateAsRead(kOptionTable, {QStringLiteral("选项")}, {text}, QStringLiteral("[ID] = ?"),
                     {asRead.id}, read);
}

void UrgencyRecords::deleteOption(const DocumentOption& asRead)
{
    db::AsRead read;
    read.text(QStringLiteral("选项"), asRead.text);
    db::deleteAsRead(kOptionTable, QStringLiteral("[ID] = ?"), {asRead.id}, read);
}

} // namespace documents
