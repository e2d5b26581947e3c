#pragma once
// The HTML view of the body templates (`WebBrowser1`): shows a local file or
// nothing, gives the body HTML of what it shows, and remembers the path it
// was last sent to. Built on Qt's text browser: no scripts, no remote
// loading; pictures resolve against the shown file's folder only.

#include <QByteArray>
#include <QString>
#include <QTextBrowser>

namespace documents {

// A file's text, decoded by its byte-order mark, else its meta charset, else
// as UTF-8 when valid, else as GBK.
QString decodeHtml(const QByteArray& bytes);
// The text between <body…> and </body> (any letter case); without a body
// tag, the whole text without its trailing line break.
QString bodyOf(const QString& html);

class TemplateHtmlView : public QTextBrowser {
public:
    explicit TemplateHtmlView(QWidget* parent = nullptr);

    enum class Shown { Yes, Unreadable, TooLarge };
    // Shows the file. Unreadable: the view is then blank. TooLarge: a text
    // the view could not lay out in reasonable time (documents/layout_limits.h)
    // is not shown, the view keeps what it showed, *problem says which bound
    // it goes over.
    Shown showFile(const QString& path, QString* problem = nullptr);
    void showBlank();
    // The body HTML of what is shown; "" while blank.
    QString bodyHtml() const { return bodyOf(m_text); }

    // The path the view was last sent to by import, activation or source
    // save; a blank view keeps it.
    QString shownPath() const { return m_path; }
    void setShownPath(const QString& path) { m_path = path; }

    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString m_text;
    QString m_folder;
    QString m_path;
};

} // namespace documents
