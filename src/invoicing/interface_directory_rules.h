#pragma once
// The interface-file directories of an office, kept in a small GBK text file
// in the program folder that the suite's other programs read: the file's
// name, its layout and field rules, what a path must be to read back as
// typed, the folder picker's rule of three distinct folders, and the name a
// new folder takes.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace invoicing {

// The four boxes, in the file's order: 导出文件目录, 回写文件目录,
// 备份文件目录, 手动导出目录.
constexpr int kDirectoryCount = 4;

// Whether a name is one path component that stays where it is put: not
// empty, no "/" or "\", not "." or "..", no control character.
bool isSafeComponent(const QString& name);
// The file of an office: the first blank-separated word of its name and
// ".Cfg"; none when that word is no safe component.
std::optional<QString> directoryFileName(const QString& officeName);
QString unusableNameMessage(const QString& officeName);

// The file's text: each path on a line of its own, ended by CR LF.
QString directoryFileText(const QStringList& paths);
// The four paths a file's text gives: fields end at a comma or a line's
// end, blanks in front of a field are skipped, a field that begins with a
// double quote runs to the next one and is taken without them, an empty line
// is an empty field; fields past the fourth are left, missing ones empty.
QStringList directoryFields(const QString& text);

// Why a path would not read back as typed (a comma or double quote, blanks
// in front, a character GBK cannot hold), or none.
std::optional<QString> pathRefusal(const QString& path);

// The picker's 确定 for box `box` (0..3) taking `path`: the first three
// boxes hold three different folders, compared as exact text; the fourth is
// not compared.
std::optional<QString> pickRefusal(int box, const QString& path, const QStringList& boxes);

// "新建文件夹", or while that name is taken "新建文件夹1", "新建文件夹2"...
QString newFolderName(const std::function<bool(const QString& name)>& taken);
QString renameRefusal(const QString& name);

} // namespace invoicing
