#include "charges/receipt_period_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

namespace charges {

const QString ReceiptPeriodRecords::kTable = QStringLiteral("收款年月性质对应科目设置");

namespace {

db::AsRead asReadOf(const ReceiptNatureSubject& r)
{
    db::AsRead a;
    a.text(QStringLiteral("收费项目代号"), r.itemCode)
        .text(QStringLiteral("收费项目名称"), r.storedName)
        .text(QStringLiteral("性质"), r.nature)
        .text(QStringLiteral("对应科目代号"), r.subject);
    return a;
}

// An empty nature is stored as the empty text, not as Null.
QString notNull(const QString& text)
{
    return text.isNull() ? QString(QLatin1String("")) : text;
}

} // namespace

QList<ClassItem> ReceiptPeriodRecords::items(const QString& chargeClass)
{
    return db::readAll(
        QStringLiteral("SELECT [DH], [XM] FROM [SetupSFXM] WHERE [收费类别] = ? ORDER BY LEN([DH]), [DH]"),
        {chargeClass}, [](const db::Row& r) {
            return ClassItem{r.text(QStringLiteral("DH")), r.text(QStringLiteral("XM"))};
        });
}

QList<ReceiptNatureSubject> ReceiptPeriodRecords::list(const QString& chargeClass)
{
    return db::readAll(
        QStringLiteral(
            "SELECT s.[ID], s.[收费项目代号], s.[收费项目名称], s.[性质], s.[对应科目代号], i.[XM], k.[科目名称] "
            "FROM [收款年月性质对应科目设置] s "
            "INNER JOIN [SetupSFXM] i ON s.[收费项目代号] = i.[DH] "
            "INNER JOIN [财务科目] k ON s.[对应科目代号] = k.[科目代号] "
            "WHERE i.[收费类别] = ? ORDER BY s.[收费项目代号], s.[ID]"),
        {chargeClass}, [](const db::Row& r) {
            ReceiptNatureSubject s;
            s.id = r.integer(QStringLiteral("ID"));
            s.itemCode = r.text(QStringLiteral("收费项目代号"));
            s.storedName = r.text(QStringLiteral("收费项目名称"));
            s.nature = r.text(QStringLiteral("性质"));
            s.subject = r.text(QStringLiteral("对应科目代号"));
            s.itemName = r.text(QStringLiteral("XM"));
            s.subjectName = r.text(QStringLiteral("科目名称"));
            return s;
        });
}

qint64 ReceiptPeriodRecords::insert(const ReceiptNatureEdit& e)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT [ID] FROM [收款年月性质对应科目设置] "
                                      "WHERE [收费项目代号] = ? AND COALESCE([性质], '') = ?"),
                       {e.itemCode, notNull(e.nature)}))
            throw db::DuplicateKey(QStringLiteral("性质"));
        id = db::insert(kTable,
                        {QStringLiteral("收费项目代号"), QStringLiteral("收费项目名称"), QStringLiteral("性质"),
                         QStringLiteral("对应科目代号")},
                        {e.itemCode, e.itemName, notNull(e.nature), e.subject});
    });
    return id;
}

void ReceiptPeriodRecords::update(const ReceiptNatureEdit& e, const ReceiptNatureSubject& asRead)
{
    db::updateAsRead(kTable,
                     {QStringLiteral("收费项目代号"), QStringLiteral("收历年"), QStringLiteral("收当年"),
                      QStringLiteral("预收当年"), QStringLiteral("预收明年"), QStringLiteral("性质"),
                      QStringLiteral("对应科目代号"), QStringLiteral("收费项目名称")},
                     {e.itemCode, 0, 0, 0, 0, notNull(e.nature), e.subject, e.itemName}, QStringLiteral("[ID] = ?"),
                     {asRead.id}, asReadOf(asRead));
}

void ReceiptPeriodRecords::remove(const ReceiptNatureSubject& asRead)
{
    db::deleteAsRead(kTable, QStringLiteral("[ID] = ?"), {asRead.id}, asReadOf(asRead));
}

} // namespace charges
