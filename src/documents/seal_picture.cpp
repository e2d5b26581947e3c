#include "documents/seal_picture.h"

#include "documents/document_type_window.h"
#include "platform/program_folder.h"

#include <QDir>

namespace documents {

QString sealPictureFolder()
{
    return QDir(platform::programFolder()).filePath(QStringLiteral("Temp"));
}

QPixmap sealPicture(const QByteArray& bytes)
{
    QPixmap p;
    if (bytes.size() >= 8)
        p.loadFromData(bytes);
    return p;
}

bool writeSealPictureFile(const QString& code, const QByteArray& bytes)
{
    if (bytes.size() < 8)
        return false;
    const QString folder = sealPictureFolder();
    if (!QDir().mkpath(folder))
        return false;
    const QString file = FrmXZ文件类型及名称设置::bareFileNamePart(code) + QStringLiteral(".HRE");
    return platform::replaceFile(QDir(folder).filePath(file), bytes);
}

} // namespace documents
