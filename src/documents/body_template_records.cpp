#include "documents/body_template_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

namespace documents {

namespace {

const QString kSelect = QStringLiteral(
    "SELECT ID, 行政文件ID, 模板标题, 模板文件类型, 模板内容 FROM XZ文件模板 WHERE 行政文件ID = ? ORDER BY ID");

BodyTemplate fromRow(const db::Row& r)
{
    BodyTemplate t;
    t.id = r.integer(QStringLiteral("ID"));
    t.kindId = r.integer(QStringLiteral("行政文件ID"));
    t.title = r.text(QStringLiteral("模板标题"));
    t.type = r.text(QStringLiteral("模板文件类型"));
    t.contentIsNull = r.isNull(QStringLiteral("模板内容"));
    if (!t.contentIsNull)
        t.content = r.value(QStringLiteral("模板内容")).toByteArray();
    return t;
}

void writePictures(qint64 templateId, const QList<TemplatePicture>& pictures)
{
    db::execute(QStringLiteral("DELETE FROM XZ文件模板图片 WHERE TemplatID = ?"), {templateId});
    for (const TemplatePicture& p : pictures)
        db::execute(QStringLiteral("INSERT INTO XZ文件模板图片 (TemplatID, ImageName, Image) VALUES (?, ?, ?)"),
                    {templateId, p.name,
                     p.image.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(p.image)});
}

} // namespace

QByteArray toUtf16Le(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        out += char(c.unicode() & 0xFF);
        out += char(c.unicode() >> 8);
    }
    return out;
}

QString fromUtf16Le(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        out += QChar(char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8)));
    return out;
}

std::optional<BodyTemplate> BodyTemplateRecords::find(qint64 kindId)
{
    db::Rows rows = db::select(kSelect, {kindId});
    if (!rows.next())
        return std::nullopt;
    return fromRow(rows.row());
}

qint64 BodyTemplateRecords::save(qint64 kindId, const std::optional<BodyTemplate>& asRead, const QString& type,
                                 const QString& title, const QString& body,
                                 const std::optional<QList<TemplatePicture>>& pictures)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        // The row compared in full here: a binary column cannot go into a
        // WHERE clause on both engines.
        if (find(kindId) != asRead)
            throw db::StaleRecord();
        const QByteArray content = toUtf16Le(body);
        if (!asRead) {
            QStringList columns{QStringLiteral("行政文件ID"), QStringLiteral("模板文件类型"), QStringLiteral("模板内容")};
            QVariantList values{kindId, type, content};
            if (type == kHtmlType && !title.isEmpty()) {
                columns << QStringLiteral("模板标题");
                values << title;
            }
            id = db::insert(QStringLiteral("XZ文件模板"), columns, values);
        } else {
            id = asRead->id;
            QString set = QStringLiteral("模板内容 = ?");
            QVariantList values{content};
            if (asRead->type != type) {
                set += QStringLiteral(", 模板文件类型 = ?");
                values << type;
                if (type == kHtmlType) {
                    set += QStringLiteral(", 模板标题 = ?");
                    values << db::nullIfEmpty(title);
                }
            }
            values << id;
            db::execute(QStringLiteral("UPDATE XZ文件模板 SET ") + set + QStringLiteral(" WHERE ID = ?"), values);
        }
        if (pictures)
            writePictures(id, *pictures);
    });
    return id;
}

void BodyTemplateRecords::remove(const BodyTemplate& asRead)
{
    db::guardedTransaction([&] {
        if (find(asRead.kindId) != asRead)
            throw db::StaleRecord();
        db::execute(QStringLiteral("DELETE FROM XZ文件模板 WHERE ID = ?"), {asRead.id});
    });
}

QList<TemplatePicture> BodyTemplateRecords::pictures(qint64 templateId)
{
    QList<TemplatePicture> out;
    for (const db::Row& r : db::select(
             QStringLiteral("SELECT ID, ImageName, Image FROM XZ文件模板图片 WHERE TemplatID = ? ORDER BY ID"),
             {templateId})) {
        TemplatePicture p;
        p.id = r.integer(QStringLiteral("ID"));
        p.name = r.text(QStringLiteral("ImageName"));
        if (!r.isNull(QStringLiteral("Image")))
            p.image = r.value(QStringLiteral("Image")).toByteArray();
        out << p;
    }
    return out;
}

void BodyTemplateRecords::replacePictures(qint64 templateId, const QList<TemplatePicture>& pictures)
{
    db::inTransaction([&] { writePictures(templateId, pictures); });
}

} // namespace documents
