/*
 * Turns a seal's stored bytes into a pixmap or a temp-folder file, and both refuse fewer than
 * eight bytes.
 */
#include "documents/seal_picture.h"

#include "platform/file_names.h"

namespace documents {

QString sealPictureFolder()
{
    return platform::tempFolder();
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
    // An empty path from writeTempCopy counts as nothing written.
    return !platform::writeTempCopy(platform::bareFileNamePart(code) + QStringLiteral(".HRE"), bytes).isEmpty();
}

} // namespace documents
