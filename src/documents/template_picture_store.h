#pragma once
// The template folders under the program folder and the pictures of an HTML
// body template: the references of a body's IMG tags, their files read into
// picture rows on save and written back before a stored template is shown.
// No reference reads or writes outside `HTMLTemplate`.

#include "documents/body_template_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace documents {

QString templateFolder();         // <program folder>/HTMLTemplate
QString templatePictureFolder();  // <program folder>/HTMLTemplate/fileimg

enum class FolderCheck { Full, Short };
// Creates the missing template folders; the short check looks at
// `fileimg` only when `HTMLTemplate` itself is missing. Throws when a folder
// cannot be created.
void ensureTemplateFolders(FolderCheck check = FolderCheck::Full);

// The src of each IMG tag, verbatim and in order (a tag without src gives
// none; a reference used twice comes twice). Tag and attribute names in any
// letter case; values in double, single or no quotes, blanks allowed around
// "=". An unterminated tag ends the scan.
QStringList imageSources(const QString& html);

// The file a reference names, resolved against `HTMLTemplate` ("\" taken as
// "/"); nullopt for an absolute reference, one holding a scheme, or one
// that leaves the folder (also through a linked folder).
std::optional<QString> pathInTemplateFolder(const QString& reference);

// The picture rows of a body: one per reference, with the file's bytes,
// read only from a regular file inside `HTMLTemplate`, never through a link.
// A reference that cannot be read shows the description in an information box
// titled "写图像数据出错!" and gives a row without picture; a reference too
// long for its column gives the box and no row.
QList<TemplatePicture> readBodyPictures(const QString& body);

// Writes each picture of a template to its file, replacing it. Pictures
// under 8 bytes write nothing; a picture that cannot be written (or whose
// name leaves the folder) shows the description in a critical box titled
// "下载文件出错!" and the next one follows.
void writeBackPictures(const QList<TemplatePicture>& pictures);

} // namespace documents
