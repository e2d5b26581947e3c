#include "platform/file_names.h"

#include "platform/program_folder.h"

#include <QDir>

namespace platform {

QString bareFileNamePart(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
                   ? QLatin1Char('_')
                   : c;
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String(".."))
        return QStringLiteral("_");
    return out;
}

QString tempFolder()
{
    return QDir(programFolder()).filePath(QStringLiteral("Temp"));
}

QString writeTempCopy(const QString& fileName, const QByteArray& bytes, QString* error)
{
    // A name that would leave the folder is refused, not repaired: the
    // caller decides how its parts become bare.
    if (fileName != bareFileNamePart(fileName)) {
        if (error)
            *error = QStringLiteral("文件名 %1 无效").arg(fileName);
        return {};
    }
    const QString folder = tempFolder();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("无法创建文件夹 %1").arg(folder);
        return {};
    }
    const QString path = QDir(folder).filePath(fileName);
    if (!replaceFile(path, bytes, error))
        return {};
    return path;
}

} // namespace platform
