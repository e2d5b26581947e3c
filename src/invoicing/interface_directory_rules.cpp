/*
 * Turns an office name into the name of the file that holds its interface directories, writes and
 * reads that file's four-line text, and checks what the directory picker may accept.
 * directoryFileText writes one path per CR LF line, and directoryFields reads such text back.
 * pathRefusal therefore refuses the characters that reader would split or strip, and any character
 * that does not survive a round trip through the legacy code page. pickRefusal and newFolderName
 * serve the picker dialog.
 */
#include "invoicing/interface_directory_rules.h"

#include "invoicing/tax_item_rules.h"
#include "platform/legacy_text.h"

namespace invoicing {

bool isSafeComponent(const QString& name)
{
    // A name made only of "." or ".." holds no separator but still points at this folder or its
    // parent, so it is refused.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

std::optional<QString> directoryFileName(const QString& officeName)
{
    // An office name whose first word is empty or holds a separator gets no file; for the name
    // "North Office" the file is "North.Cfg".
    const QString word = firstWord(officeName);
    if (!isSafeComponent(word))
        return std::nullopt;
    return word + QStringLiteral(".Cfg");
}

QString unusableNameMessage(const QString& officeName)
{
    return QStringLiteral("管理处名称【") + officeName + QStringLiteral("】不能用作文件名！");
}

QString directoryFileText(const QStringList& paths)
{
    QString text;
    // Exactly kDirectoryCount lines are written, and paths past the fourth are dropped. With two
    // paths a and b the text is a, b and two empty lines, each ended by CR LF, and directoryFields
    // reads that back as a, b and two empty fields.
    for (int i = 0; i < kDirectoryCount; ++i)
        text += paths.value(i) + QStringLiteral("\r\n");
    return text;
}

QStringList directoryFields(const QString& text)
{
    QStringList fields;
    const int n = int(text.size());
    int at = 0;
    auto lineEnd = [&](int i) { return i >= n || text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n'); };
    // Worked text: the line  "C:\a,b" x,D:\e  (with leading blanks), then an empty line, then F
    // gives the fields C:\a,b, D:\e, an empty field and F. The comma inside the quotes stays in
    // the field, and a final line end adds no field.
    while (at < n && fields.size() < kDirectoryCount) {
        while (at < n && (text.at(at) == QLatin1Char(' ') || text.at(at) == QLatin1Char('\t')))
            ++at;
        QString field;
        if (at < n && text.at(at) == QLatin1Char('"')) {
            const int close = int(text.indexOf(QLatin1Char('"'), at + 1));
            // Without a closing quote, the field runs to the end of the text.
            const int end = close < 0 ? n : close;
            field = text.mid(at + 1, end - at - 1);
            at = close < 0 ? n : close + 1;
            // What follows the closing quote up to the field's end is passed over.
            while (at < n && text.at(at) != QLatin1Char(',') && !lineEnd(at))
                ++at;
        } else {
            const int start = at;
            while (!lineEnd(at) && text.at(at) != QLatin1Char(','))
                ++at;
            field = text.mid(start, at - start);
        }
        fields << field;
        // The separator: a comma, or the line's end (CR LF, CR or LF).
        if (at < n && text.at(at) == QLatin1Char(',')) {
            ++at;
        } else if (at < n) {
            if (text.at(at) == QLatin1Char('\r') && at + 1 < n && text.at(at + 1) == QLatin1Char('\n'))
                ++at;
            ++at;
        }
    }
    while (fields.size() < kDirectoryCount)
        fields << QString();
    return fields;
}

std::optional<QString> pathRefusal(const QString& path)
{
    const bool readsBack = !path.contains(QLatin1Char(',')) && !path.contains(QLatin1Char('"'))
                        && !path.startsWith(QLatin1Char(' ')) && !path.startsWith(QLatin1Char('\t'))
                        && platform::fromLegacyCodePage(platform::toLegacyCodePage(path)) == path;
    if (readsBack)
        return std::nullopt;
    return QStringLiteral("目录【") + path
         + QStringLiteral("】不能包含逗号、双引号或GBK以外的字符，也不能以空格开头，请重新输入！");
}

std::optional<QString> pickRefusal(int box, const QString& path, const QStringList& boxes)
{
    if (box < 0 || box > 2)
        return std::nullopt;
    for (int other = 0; other < 3; ++other)
        if (other != box && boxes.value(other) == path)
            return QStringLiteral("不能与其他两个目录中任何目录相同，请重新选择！");
    return std::nullopt;
}

QString newFolderName(const std::function<bool(const QString& name)>& taken)
{
    const QString base = QStringLiteral("新建文件夹");
    QString name = base;
    for (int n = 1; taken(name); ++n)
        name = base + QString::number(n);
    return name;
}

QString renameRefusal(const QString& name)
{
    return QStringLiteral("不能将文件夹重命名为【") + name + QStringLiteral("】！");
}

} // namespace invoicing
