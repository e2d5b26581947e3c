/*
 * Decodes HTML files, takes out their body, and shows them in a text browser that loads only local
 * resources. showFile reads the file, decodes it with decodeHtml and parses it into a separate
 * document to check the layout limits. Only when that check passes does it keep the text and the
 * file's folder. bodyHtml applies bodyOf to the kept text, and loadResource resolves pictures
 * against the kept folder.
 */
#include "documents/body_template_view.h"

#include "documents/layout_limits.h"
#include "platform/legacy_text.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>

namespace documents {

namespace {

std::optional<QString> decodeAs(const QByteArray& bytes, const QString& charset)
{
    const QString name = charset.toLower();
    // All of these GBK-family names go to the legacy code page decoder.
    if (name == QLatin1String("gbk") || name == QLatin1String("gb2312") || name == QLatin1String("gb18030")
        || name == QLatin1String("x-gbk") || name == QLatin1String("cp936"))
        return platform::fromLegacyCodePage(bytes);
    if (name == QLatin1String("utf-8") || name == QLatin1String("utf8"))
        return QStringDecoder(QStringDecoder::Utf8).decode(bytes);
    if (name == QLatin1String("iso-8859-1") || name == QLatin1String("latin1"))
        return QString::fromLatin1(bytes);
    // An unknown charset gives nullopt, so decodeHtml goes on to try UTF-8.
    return std::nullopt;
}

} // namespace

QString decodeHtml(const QByteArray& bytes)
{
    // A byte-order mark wins over any meta charset.
    if (const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(bytes);
    }
    static const QRegularExpression meta(QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:-]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Only the first 4096 bytes are searched. They are read as Latin-1, so every byte maps to a
    // character and the ASCII tag text stays matchable.
    const QRegularExpressionMatch m = meta.match(QString::fromLatin1(bytes.left(4096)));
    if (m.hasMatch())
        if (std::optional<QString> text = decodeAs(bytes, m.captured(1)))
            return *text;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // Bytes that are not valid UTF-8 fall back to the legacy code page.
    if (!utf8.hasError())
        return text;
    return platform::fromLegacyCodePage(bytes);
}

QString bodyOf(const QString& html)
{
    static const QRegularExpression open(QStringLiteral("<body(\\s[^>]*)?>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = open.match(html);
    if (!m.hasMatch()) {
        QString all = html;
        // This strips the CRLF that writeLocalCopy appends, so a page without a body tag comes
        // back as it was saved.
        if (all.endsWith(QLatin1String("\r\n")))
            all.chop(2);
        else if (all.endsWith(QLatin1Char('\n')))
            all.chop(1);
        return all;
    }
    const qsizetype start = m.capturedEnd();
    const qsizetype end = html.indexOf(QLatin1String("</body>"), start, Qt::CaseInsensitive);
    // With no closing tag, the body runs to the end of the text.
    return html.mid(start, end < 0 ? -1 : end - start);
}

TemplateHtmlView::TemplateHtmlView(QWidget* parent) : QTextBrowser(parent)
{
    // Links do nothing when clicked, local ones included.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

TemplateHtmlView::Shown TemplateHtmlView::showFile(const QString& path, QString* problem)
{
    const std::optional<QByteArray> bytes = platform::readRegularFile(path);
    if (!bytes) {
        showBlank();
        return Shown::Unreadable;
    }
    const QString text = decodeHtml(*bytes);
    // Parsed aside first: parsing is quick, laying out what it gave may not be.
    QTextDocument aside;
    aside.setHtml(text);
    const QString tooLarge = layoutProblem(aside);
    if (problem)
        *problem = tooLarge;
    // On TooLarge the text, folder and search paths stay as they were.
    if (!tooLarge.isEmpty())
        return Shown::TooLarge;
    m_text = text;
    m_folder = QFileInfo(path).absolutePath();
    // Relative picture names are found in the shown file's folder.
    setSearchPaths({m_folder});
    setHtml(m_text);
    return Shown::Yes;
}

void TemplateHtmlView::showBlank()
{
    m_text.clear();
    m_folder.clear();
    setSearchPaths({});
    clear();
}

QVariant TemplateHtmlView::loadResource(int type, const QUrl& name)
{
    // Local files only: nothing remote is fetched.
    if (m_folder.isEmpty() || !name.host().isEmpty()
        || (!name.scheme().isEmpty() && name.scheme() != QLatin1String("file")))
        return {};
    const QString local = name.scheme().isEmpty() ? name.path() : name.toLocalFile();
    // Relative names are joined to the shown folder, and cleanPath folds away "." and ".." parts.
    const QString path = QFileInfo(local).isAbsolute() ? local : QDir(m_folder).filePath(local);
    return QTextBrowser::loadResource(type, QUrl::fromLocalFile(QDir::cleanPath(path)));
}

} // namespace documents
