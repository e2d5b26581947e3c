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

    // Shows the file; false when it cannot be read (the view is then blank).
    bool showFile(const QString& path);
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
