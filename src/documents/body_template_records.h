#pragma once
// The body template of a document kind (XZ文件模板) and the pictures of an
// HTML template (XZ文件模板图片). Bodies are stored as UTF-16LE code units
// without byte-order mark or terminator.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace documents {

inline QString htmlType()
{
    return QStringLiteral("HTML");
}
inline QString rtfType()
{
    return QStringLiteral("RTF");
}

struct TemplatePicture {
    qint64 id = 0;
    QString name;
    QByteArray image;
};

struct BodyTemplate {
    qint64 id = 0;
    qint64 kindId = 0;
    QString title;      // Null read as ""
    QString type;       // Null read as ""
    QByteArray content; // Null read as empty
    bool contentIsNull = true;
    bool operator==(const BodyTemplate&) const = default;
};

QByteArray toUtf16Le(const QString& text);
QString fromUtf16Le(const QByteArray& bytes);

class BodyTemplateRecords {
public:
    // The first row of the kind, or nullopt.
    static std::optional<BodyTemplate> find(qint64 kindId);

    // Stores body for the kind: inserts a row (type, and for HTML the title)
    // when the window read none, else updates the row read; a row whose type
    // differs from `type` gets the new type and, for HTML, the title.
    // StaleRecord when the kind's first row is no longer what the window read.
    // With `pictures`, the row's pictures are replaced by them in the same
    // transaction, and StaleRecord too when the row's pictures are no longer
    // picturesAsRead (names and bytes, in order). Returns the row's ID.
    static qint64 save(qint64 kindId, const std::optional<BodyTemplate>& asRead,
                       const QList<TemplatePicture>& picturesAsRead, const QString& type, const QString& title,
                       const QString& body, const std::optional<QList<TemplatePicture>>& pictures = std::nullopt);
    // Deletes the row read (its pictures stay).
    static void remove(const BodyTemplate& asRead);

    // The template's pictures, in ID order.
    static QList<TemplatePicture> pictures(qint64 templateId);
    // Replaces the template's pictures by these (name, bytes; empty bytes
    // store Null) in one transaction.
    static void replacePictures(qint64 templateId, const QList<TemplatePicture>& pictures);
};

} // namespace documents

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(documents::TemplatePicture, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::BodyTemplate, Q_RELOCATABLE_TYPE);
