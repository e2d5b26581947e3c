#pragma once
// A seal's picture: shown from its stored bytes, and written as
// Temp/<编号>.HRE in the program folder for other programs.

#include <QByteArray>
#include <QPixmap>
#include <QString>

namespace documents {

// The folder the picture files go to.
QString sealPictureFolder();
// The picture in the bytes, its format found from the content; a null
// pixmap for missing, too short (under 8 bytes) or unreadable bytes.
QPixmap sealPicture(const QByteArray& bytes);
// Writes the bytes (8 or more) under the code made a bare file name, the
// folder created when missing. Returns false when nothing was written.
bool writeSealPictureFile(const QString& code, const QByteArray& bytes);

} // namespace documents
