#include "documents/body_template_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"

#include <algorithm>

namespace documents {

namespace {

// The row is compared in full before each write, in the write's own
// transaction: a binary column cannot go into a WHERE clause on both engines.
const db::Table<BodyTemplate> kTemplates{
    QStringLiteral("XZ文件模板"),
    {
        db::identity(QStringLiteral("ID"), &BodyTemplate::id),
        db::column(QStringLiteral("行政文件ID"), &BodyTemplate::kindId).insertOnly(),
        db::column(QStringLiteral("模板标题"), &BodyTemplate::title).emptyAsNull(),
        db::column(QStringLiteral("模板文件类型"), &BodyTemplate::type),
        db::column(QStringLiteral("模板内容"), &BodyTemplate::content)
            .unchecked(QStringLiteral("bytes: compared with the row read before the write")),
        db::joined(QStringLiteral("模板内容为空"), &BodyTemplate::contentIsNull,
                   QStringLiteral("CASE WHEN [模板内容] IS NULL THEN 1 ELSE 0 END")),
    }};

// A template's pictures are replaced whole, with its body or alone.
const db::Table<TemplatePicture> kPictures{
    QStringLiteral("XZ文件模板图片"),
    {
        db::identity(QStringLiteral("ID"), &TemplatePicture::id),
        db::column(QStringLiteral("ImageName"), &TemplatePicture::name),
        db::column(QStringLiteral("Image"), &TemplatePicture::image)
            .emptyAsNull()
            .unchecked(QStringLiteral("bytes; the pictures are never updated, only replaced")),
    },
    db::Unguarded{QStringLiteral("the pictures are replaced whole, never updated or deleted one by one")}};

// Compared here, not in SQL: a binary column cannot be compared on every
// engine. The IDs are left aside: the same pictures stored again are the same.
bool samePictures(const QList<TemplatePicture>& stored, const QList<TemplatePicture>& asRead)
{
    return std::equal(stored.begin(), stored.end(), asRead.begin(), asRead.end(),
                      [](const TemplatePicture& a, const TemplatePicture& b) {
                          return a.name == b.name && a.image == b.image;
                      });
}

void writePictures(qint64 templateId, const QList<TemplatePicture>& pictures)
{
    db::execute(QStringLiteral("DELETE FROM [XZ文件模板图片] WHERE [TemplatID] = ?"), {templateId});
    for (const TemplatePicture& p : pictures)
        kPictures.insert(p, {{QStringLiteral("TemplatID"), templateId}});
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
    return kTemplates.readOne(kTemplates.select() + QStringLiteral(" WHERE [行政文件ID] = ? ORDER BY [ID]"), {kindId});
}

qint64 BodyTemplateRecords::save(qint64 kindId, const std::optional<BodyTemplate>& asRead,
                                 const QList<TemplatePicture>& picturesAsRead, const QString& type,
                                 const QString& title, const QString& body,
                                 const std::optional<QList<TemplatePicture>>& pictures)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        if (find(kindId) != asRead)
            throw db::StaleRecord();
        // The pictures the window wrote out are part of what it read.
        if (pictures && asRead && !samePictures(BodyTemplateRecords::pictures(asRead->id), picturesAsRead))
            throw db::StaleRecord();
        BodyTemplate t;
        t.kindId = kindId;
        t.type = type;
        t.content = toUtf16Le(body);
        if (type == htmlType())
            t.title = title;
        if (!asRead) {
            id = kTemplates.insert(t).id;
        } else {
            id = asRead->id;
            t.id = id;
            // The body always; type and, for HTML, the title only when the
            // type changes.
            QStringList columns{QStringLiteral("模板内容")};
            if (asRead->type != type) {
                columns << QStringLiteral("模板文件类型");
                if (type == htmlType())
                    columns << QStringLiteral("模板标题");
            }
            kTemplates.update(t, *asRead, {}, columns);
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
        kTemplates.remove(asRead);
    });
}

QList<TemplatePicture> BodyTemplateRecords::pictures(qint64 templateId)
{
    return kPictures.read(kPictures.select() + QStringLiteral(" WHERE [TemplatID] = ? ORDER BY [ID]"), {templateId});
}

void BodyTemplateRecords::replacePictures(qint64 templateId, const QList<TemplatePicture>& pictures)
{
    db::inTransaction([&] { writePictures(templateId, pictures); });
}

} // namespace documents
