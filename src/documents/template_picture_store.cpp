/*
 * Finds the HTMLTemplate folder and its fileimg subfolder under the program folder, scans an HTML
 * body for the src of its IMG tags, and moves picture bytes between those references and files.
 * readBodyPictures and writeBackPictures both resolve each reference through pathInTemplateFolder,
 * so a reference that is absolute, carries a scheme or climbs out of the folder is reported and
 * never read or written. Each failure gets its own message box, and the loop goes on with the next
 * picture.
 */
#include "documents/template_picture_store.h"

#include "platform/file_beneath.h"
#include "platform/program_folder.h"
#include "platform/ui.h"
#include "shell/input_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace documents {

namespace {

const QString kReadError = QStringLiteral("写图像数据出错!");
const QString kWriteError = QStringLiteral("下载文件出错!");

void makeFolder(const QString& path)
{
    // mkpath makes missing parents and returns true for a folder that already exists, so only a
    // real failure throws.
    if (!QDir().mkpath(path))
        throw std::runtime_error(QStringLiteral("无法创建文件夹 %1").arg(path).toStdString());
}

bool isTagSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QLatin1Char('\f');
}

// The added slash keeps a sibling with the same prefix out: for folder /p/HTMLTemplate,
// /p/HTMLTemplateX/a.png is not inside, and neither is the folder itself.
bool isInside(const QString& path, const QString& folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

QString templateFolder()
{
    return QDir(platform::programFolder()).filePath(QStringLiteral("HTMLTemplate"));
}

QString templatePictureFolder()
{
    return QDir(templateFolder()).filePath(QStringLiteral("fileimg"));
}

void ensureTemplateFolders(FolderCheck check)
{
    // With HTMLTemplate missing, both folders are made, parent first; otherwise only the full
    // check looks for fileimg.
    if (!QFileInfo(templateFolder()).isDir()) {
        makeFolder(templateFolder());
        makeFolder(templatePictureFolder());
    } else if (check == FolderCheck::Full && !QFileInfo(templatePictureFolder()).isDir()) {
        makeFolder(templatePictureFolder());
    }
}

// Each round finds the next "<img" in any case, walks its attributes up to the closing '>' and
// records the first src among them. Example: <IMG alt=x SRC = 'a.png' src=b.png> gives a.png.
QStringList imageSources(const QString& html)
{
    QStringList out;
    const qsizetype n = html.size();
    qsizetype pos = 0;
    while (true) {
        pos = html.indexOf(QLatin1String("<img"), pos, Qt::CaseInsensitive);
        if (pos < 0)
            return out;
        qsizetype i = pos + 4;
        // The character after "<img" must end the tag name; for <imgx the search resumes just past
        // "<img".
        if (i < n && !isTagSpace(html[i]) && html[i] != QLatin1Char('>') && html[i] != QLatin1Char('/')) {
            pos = i; // <imgx...: another tag
            continue;
        }
        std::optional<QString> src;
        bool closed = false;
        while (i < n) {
            while (i < n && (isTagSpace(html[i]) || html[i] == QLatin1Char('/')))
                ++i;
            if (i >= n)
                break;
            if (html[i] == QLatin1Char('>')) {
                closed = true;
                ++i;
                break;
            }
            const qsizetype nameStart = i;
            // A name runs up to a blank, '=', '>' or '/'; an attribute with no '=' after it has
            // hasValue false and can never count as src.
            while (i < n && !isTagSpace(html[i]) && html[i] != QLatin1Char('=') && html[i] != QLatin1Char('>')
                   && html[i] != QLatin1Char('/'))
                ++i;
            const QString name = html.mid(nameStart, i - nameStart);
            qsizetype j = i;
            while (j < n && isTagSpace(html[j]))
                ++j;
            QString value;
            bool hasValue = false;
            if (j < n && html[j] == QLatin1Char('=')) {
                hasValue = true;
                ++j;
                while (j < n && isTagSpace(html[j]))
                    ++j;
                if (j < n && (html[j] == QLatin1Char('"') || html[j] == QLatin1Char('\''))) {
                    const QChar quote = html[j];
                    // A quoted value runs to the next matching quote, so '>' and the other quote
                    // mark may appear inside it.
                    const qsizetype end = html.indexOf(quote, j + 1);
                    if (end < 0)
                        return out; // unterminated value: unterminated tag
                    value = html.mid(j + 1, end - j - 1);
                    j = end + 1;
                } else {
                    const qsizetype start = j;
                    while (j < n && !isTagSpace(html[j]) && html[j] != QLatin1Char('>'))
                        ++j;
                    value = html.mid(start, j - start);
                }
                i = j;
            }
            // Only the first src of a tag counts; a later one is parsed and dropped.
            if (hasValue && !src && name.compare(QLatin1String("src"), Qt::CaseInsensitive) == 0)
                src = value;
        }
        // The text ended before '>': this tag and everything after it are left out.
        if (!closed)
            return out;
        if (src)
            out << *src;
        pos = i;
    }
}

std::optional<QString> pathInTemplateFolder(const QString& reference)
{
    QString ref = reference;
    ref.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    // Refused before any joining: empty, rooted at '/', opening with a scheme such as http: (a
    // drive letter like C: matches the pattern too), or holding a NUL character.
    if (ref.isEmpty() || ref.startsWith(QLatin1Char('/')) || scheme.match(ref).hasMatch() || ref.contains(QChar(0)))
        return std::nullopt;
    const QString folder = QDir::cleanPath(templateFolder());
    // cleanPath folds '.' and '..', so the test sees the real target: fileimg/../a.png stays
    // inside as HTMLTemplate/a.png, while ../x.png becomes a sibling of HTMLTemplate and is
    // refused.
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + ref);
    if (!isInside(path, folder))
        return std::nullopt;
    // A linked folder on the way must not lead out either.
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    // Canonical paths resolve links and are empty for paths that do not exist; if either is empty,
    // the link test is skipped and the textual test above stands.
    const QString realParent = QFileInfo(QFileInfo(path).path()).canonicalFilePath();
    if (!realParent.isEmpty() && !realFolder.isEmpty() && realParent != realFolder && !isInside(realParent, realFolder))
        return std::nullopt;
    return path;
}

QList<TemplatePicture> readBodyPictures(const QString& body)
{
    QList<TemplatePicture> out;
    for (const QString& ref : imageSources(body)) {
        // A reference too long for the ImageName column gives a box showing its first 60
        // characters, and no row.
        if (!shell::fitsColumn(ref, QStringLiteral("XZ文件模板图片"), QStringLiteral("ImageName"))) {
            platform::ui().message(QStringLiteral("图片路径过长：%1").arg(ref.left(60)), platform::Buttons::Ok,
                                   platform::Icon::Information, kReadError);
            continue;
        }
        TemplatePicture picture;
        picture.name = ref;
        const std::optional<QString> path = pathInTemplateFolder(ref);
        QString problem;
        if (!path) {
            problem = QStringLiteral("图片路径不在模板文件夹内：%1").arg(ref);
        } else {
            // Whoever can write the folder could plant a link to any file
            // the user may read; the row would carry it into the database.
            const QString folder = QDir::cleanPath(templateFolder());
            QString reason;
            // The relative path is the resolved path with the cleaned folder and its slash cut off
            // the front; reason receives the text shown on failure.
            if (const std::optional<QByteArray> bytes =
                    platform::readFileBeneath(folder, path->mid(folder.size() + 1), &reason))
                picture.image = *bytes;
            else
                problem = QStringLiteral("无法读取文件：%1（%2）").arg(ref, reason);
        }
        if (!problem.isEmpty())
            platform::ui().message(problem, platform::Buttons::Ok, platform::Icon::Information, kReadError);
        out << picture;
    }
    return out;
}

void writeBackPictures(const QList<TemplatePicture>& pictures)
{
    for (const TemplatePicture& picture : pictures) {
        // Fewer than 8 bytes, including a row read without a picture, writes nothing and shows
        // nothing.
        if (picture.image.size() < 8)
            continue;
        const std::optional<QString> path = pathInTemplateFolder(picture.name);
        QString error;
        if (!path)
            error = QStringLiteral("图片路径不在模板文件夹内：%1").arg(picture.name);
        else if (!platform::replaceFile(*path, picture.image, &error) && error.isEmpty())
            error = QStringLiteral("无法写入文件：%1").arg(picture.name);
        if (!error.isEmpty())
            platform::ui().message(error, platform::Buttons::Ok, platform::Icon::Critical, kWriteError);
    }
}

} // namespace documents
