/*
 * Edits the one body template of a document kind, as HTML in WebBrowser1 or as RTF in Text3, with
 * Check1 choosing which is shown. openFor sets m_kindId and calls showTemplate, which reads the
 * stored row into m_template and its pictures into m_pictures. A stored HTML body is written to a
 * local file in the template folder and shown from there. Command1 saves the current body, passing
 * m_template and m_pictures as what was read, so a changed row raises StaleRecord and the conflict
 * handler reads it again. The view's shown path gives the HTML title and the file that source
 * edits are saved to.
 */
#include "documents/body_template_window.h"

#include "documents/layout_limits.h"
#include "documents/template_picture_store.h"
#include "platform/file_names.h"
#include "platform/program_folder.h"
#include "platform/ui.h"
#include "shell/editor_controller.h"
#include "shell/input_boxes.h"
#include "shell/window_host.h"
#include "shell/window_kit.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResizeEvent>

#include <stdexcept>
#include <utility>

namespace documents {

namespace {

// Plain boxes with the program title; errors as their description alone.
const shell::WindowBoxes kBoxes = shell::WindowBoxes::with(
    platform::Icon::None, platform::Icon::Question, shell::ErrorBox::descriptionOnly({}, platform::Icon::Critical));
// A reference to the error box inside kBoxes, shared by every guarded call in this file.
const shell::ErrorBox& kErrorBox = kBoxes.error;

void sayTooLarge(const QString& problem)
{
    kBoxes.say(QStringLiteral("模板过大，无法显示：%1。").arg(problem));
}

// The part of a path after its last separator ("\" counts as one).
QString lastPart(const QString& path)
{
    // Both lastIndexOf calls give -1 when there is no separator, so mid(0) returns the whole path.
    // For example "a/b\\c.htm" gives "c.htm".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

} // namespace

frmXZ文件模板设置::frmXZ文件模板设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    setObjectName(windowName());
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    const std::initializer_list<std::pair<QAbstractButton*, void (frmXZ文件模板设置::*)()>> buttons = {
        {Command1, &frmXZ文件模板设置::Command1_Click}, {Command2, &frmXZ文件模板设置::Command2_Click},
        {Command3, &frmXZ文件模板设置::Command3_Click}, {Command4, &frmXZ文件模板设置::Command4_Click},
        {Command5, &frmXZ文件模板设置::Command5_Click}, {Command6, &frmXZ文件模板设置::Command6_Click},
        {Command7, &frmXZ文件模板设置::Command7_Click}, {Command8, &frmXZ文件模板设置::Command8_Click},
    };
    for (const auto& [button, handler] : buttons)
        shell::onClick(button, this, [this, handler] { (this->*handler)(); });
    // Stays off until sendViewTo shows a non-empty path.
    Command6->setEnabled(false);
}

void frmXZ文件模板设置::onLoad()
{
    // The full folder check runs once when the form loads; Command1 runs the short check before
    // each save.
    shell::guarded([] { ensureTemplateFolders(FolderCheck::Full); }, kErrorBox);
}

void frmXZ文件模板设置::openFor(const QString& key, const QString& kindName)
{
    if (!isLoaded())
        load();
    // A key that is not a number gives kind 0.
    m_kindId = key.trimmed().toLongLong();
    shell::setPlainText(Label1, kindName);
    Label1->adjustSize();
    Label1->move((width() - Label1->width()) / 2, Label1->y());
    shell::guarded([this] { showTemplate(); }, kErrorBox);
}

void frmXZ文件模板设置::showTemplate()
{
    m_template = BodyTemplateRecords::find(m_kindId);
    // With no row, only the pictures and the HTML view are reset; Check1 and Text3 stay as they
    // were.
    if (!m_template) {
        m_pictures.clear();
        WebBrowser1->showBlank();
        return;
    }
    showStored(true);
}

void frmXZ文件模板设置::showStored(bool setPath)
{
    const BodyTemplate& t = *m_template;
    // These pictures become picturesAsRead for the next save.
    m_pictures = BodyTemplateRecords::pictures(t.id);
    if (t.type == htmlType()) {
        Check1->setChecked(true);
        // Called directly because toggled fires only on a change, and the panels must match the
        // type even when Check1 was already set.
        Check1_Click();
        writeBackPictures(m_pictures);
        if (t.contentIsNull) {
            WebBrowser1->showBlank();
            return;
        }
        // A row stored without a title still gets a file of its own.
        const QString name =
            t.title.isEmpty() ? QString::number(t.id) + QStringLiteral(".htm") : platform::bareFileNamePart(lastPart(t.title));
        const QString path = QDir(templateFolder()).filePath(name);
        writeLocalCopy(path, fromUtf16Le(t.content));
        // With setPath, the view records the path and enables Command6. Without it, only the file
        // is shown again and the recorded path stays.
        if (setPath) {
            if (!sendViewTo(path))
                WebBrowser1->showBlank();
        } else {
            QString problem;
            if (WebBrowser1->showFile(path, &problem) == TemplateHtmlView::Shown::TooLarge) {
                WebBrowser1->showBlank();
                sayTooLarge(problem);
            }
        }
        return;
    }
    Check1->setChecked(false);
    Check1_Click();
    // An RTF template leaves nothing shown in the HTML view.
    if (setPath)
        WebBrowser1->showBlank();
    QString problem;
    Picture1->Text3->setRtf(fromUtf16Le(t.content), &problem);
    if (!problem.isEmpty()) {
        Picture1->Text3->clear(); // not another kind's text
        sayTooLarge(problem);
    }
}

bool frmXZ文件模板设置::sendViewTo(const QString& path)
{
    QString problem;
    // TooLarge keeps the earlier view and path. An unreadable file blanks the view but still
    // records the path.
    if (WebBrowser1->showFile(path, &problem) == TemplateHtmlView::Shown::TooLarge) {
        sayTooLarge(problem);
        return false;
    }
    WebBrowser1->setShownPath(path);
    Command6->setEnabled(!path.isEmpty());
    return true;
}

void frmXZ文件模板设置::writeLocalCopy(const QString& path, const QString& text)
{
    // UTF-8 with its byte-order mark: the 8-bit code page would lose characters.
    QString error;
    // The appended CRLF is what bodyOf strips again from a page without a body tag.
    if (!platform::replaceFile(path, QByteArray("\xEF\xBB\xBF") + (text + QStringLiteral("\r\n")).toUtf8(), &error))
        throw std::runtime_error(error.toStdString());
}

void frmXZ文件模板设置::Check1_Click()
{
    // The panel behind is hidden too: the toolbar row would let it show through.
    const bool html = Check1->isChecked();
    // HTML mode puts Picture2, which holds the view, in front; RTF mode puts Picture1, which holds
    // Text3.
    QWidget* front = html ? static_cast<QWidget*>(Picture2) : Picture1;
    front->show();
    front->raise();
    (html ? static_cast<QWidget*>(Picture1) : Picture2)->hide();
    // The source view is offered only for HTML.
    Command5->setVisible(html);
}

QString frmXZ文件模板设置::获取网页内容() const
{
    return WebBrowser1->bodyHtml();
}

QString frmXZ文件模板设置::currentBody() const
{
    if (htmlMode())
        return 获取网页内容();
    // An editor without text has no body, whatever RTF frame it would write.
    return Picture1->Text3->document()->isEmpty() ? QString() : Picture1->Text3->rtf();
}

void frmXZ文件模板设置::Command2_Click()
{
    // Failures on the way are passed over, as the design has it.
    try {
        const QString path = platform::ui().openFileName(
            QString(), QString(),
            htmlMode() ? QStringLiteral("网页格式文件 (*.Html *.Htm *.html *.htm)") : QStringLiteral("Rtf格式文件 (*.rtf *.RTF)"));
        if (path.isEmpty())
            return;
        if (htmlMode()) {
            // A file that is too large has already shown its box, so the result is not needed.
            sendViewTo(path);
        } else {
            QString problem;
            Picture1->Text3->loadRtfFile(path, &problem);
            if (!problem.isEmpty())
                sayTooLarge(problem);
        }
    } catch (...) {
    }
}

void frmXZ文件模板设置::Command4_Click()
{
    if (htmlMode())
        WebBrowser1->showBlank();
    else
        Picture1->Text3->clear();
}

void frmXZ文件模板设置::Command5_Click()
{
    // The source box lays its lines out as the view does its paragraphs.
    const QString source = 获取网页内容();
    // A source too large to lay out is refused before the text box is filled.
    if (const QString problem = layoutProblem(source); !problem.isEmpty()) {
        sayTooLarge(problem);
        return;
    }
    Text1->setPlainText(source);
    Picture3->show();
    Picture3->raise();
}

void frmXZ文件模板设置::Command6_Click()
{
    if (WebBrowser1->shownPath().isEmpty())
        return;
    shell::guarded([this] {
        // The source is saved under the last part of the shown file's name in the template folder
        // and then shown again from there.
        const QString path = QDir(templateFolder()).filePath(platform::bareFileNamePart(lastPart(WebBrowser1->shownPath())));
        writeLocalCopy(path, Text1->toPlainText());
        sendViewTo(path);
    }, kErrorBox);
}

void frmXZ文件模板设置::Command7_Click()
{
    Picture3->hide();
}

void frmXZ文件模板设置::Command8_Click()
{
    shell::guarded([this] {
        const QString selected = Text1->textCursor().selectedText();
        if (selected.isEmpty()) {
            kBoxes.say(QStringLiteral("请选择源代码中的图片路径及文件名"));
            return;
        }
        const QString shown = WebBrowser1->shownPath();
        const qsizetype cut = std::max(shown.lastIndexOf(QLatin1Char('/')), shown.lastIndexOf(QLatin1Char('\\')));
        // The selection is joined to the shown file's folder. For example, shown "C:\\t\\a.htm"
        // with "img/p.jpg" selected gives "C:\\t\\img/p.jpg", which then gets forward slashes.
        QString source = (cut < 0 ? shown : shown.left(cut + 1)) + selected;
        if (source.contains(QLatin1Char('"'))) {
            kBoxes.say(QStringLiteral("所选图片路径及文件名有误"));
            return;
        }
        source.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!QFileInfo(source).isFile()) {
            kBoxes.say(QStringLiteral("所选图片路径及文件名有误"));
            return;
        }
        // The extension of the file's own name; a name without one keeps the last.
        const QString suffix = QFileInfo(source).suffix();
        // m_pictureExtension persists between calls, so a later name without a dot reuses it.
        if (QFileInfo(source).fileName().contains(QLatin1Char('.')))
            m_pictureExtension = suffix;
        if (Text2->text().isEmpty()) {
            kBoxes.say(QStringLiteral("请输入图片的名称\n【提醒】请修改源代码中的文件名"));
            return;
        }
        // For example, Text2 "logo" with extension "png" gives "logo.png".
        const QString name = m_pictureExtension.isEmpty() ? Text2->text()
                                                          : Text2->text() + QLatin1Char('.') + m_pictureExtension;
        const QString target = QDir(templatePictureFolder()).filePath(platform::bareFileNamePart(name));
        // A symbolic link counts as taken even when its target is gone, and exists would miss
        // that.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            kBoxes.say(QStringLiteral("文件名重复，请输入新的文件名"));
            return;
        }
        QString error;
        const std::optional<QByteArray> picture = platform::readRegularFile(source, &error);
        if (!picture)
            throw std::runtime_error(error.toStdString());
        if (!platform::replaceFile(target, *picture, &error))
            throw std::runtime_error(error.toStdString());
    }, kErrorBox);
}

void frmXZ文件模板设置::Command1_Click()
{
    shell::Conflicts conflicts;
    // On StaleRecord the stored template is read and shown again.
    conflicts.readAgain = [this] { shell::guarded([this] { showTemplate(); }, kErrorBox); };
    shell::guarded([this] {
        ensureTemplateFolders(FolderCheck::Short);
        QString body = currentBody();
        // An empty body: on No, the stored row is shown again. On Yes, a stored row is deleted,
        // nothing is done in RTF mode without a row, and HTML mode without a row goes on to save
        // an empty template.
        if (body.isEmpty()) {
            const bool yes = platform::ui().message(QStringLiteral("是否建立空白模板？"), platform::Buttons::YesNo)
                == platform::Answer::Yes;
            if (!yes) {
                if (m_template)
                    showStored(false);
                return;
            }
            if (m_template) {
                BodyTemplateRecords::remove(*m_template);
                m_template.reset();
                m_pictures.clear();
                Picture1->Text3->clear();
                WebBrowser1->showBlank();
                return;
            }
            if (!htmlMode())
                return;
        }
        const bool html = htmlMode();
        const QString shown = WebBrowser1->shownPath();
        // The title comes from the shown file's last name part, and is empty when no path is
        // recorded.
        const QString title = shown.isEmpty() ? QString() : platform::bareFileNamePart(lastPart(shown));
        std::optional<QList<TemplatePicture>> pictures;
        // Only HTML saves replace the pictures; RTF saves leave the stored ones untouched.
        if (html)
            pictures = readBodyPictures(body);
        BodyTemplateRecords::save(m_kindId, m_template, m_pictures, html ? htmlType() : rtfType(), title, body,
                                  pictures);
        // Read again so the next save compares against the row now stored.
        m_template = BodyTemplateRecords::find(m_kindId);
        // An RTF save leaves m_pictures as read.
        if (pictures)
            m_pictures = *pictures;
    }, kErrorBox, conflicts);
}

void frmXZ文件模板设置::Command3_Click()
{
    shell::closeForm(this);
}

void frmXZ文件模板设置::showEvent(QShowEvent* event)
{
    SettingsForm::showEvent(event);
    // Placed once it is a window with its frame, wherever it was opened from.
    if (!std::exchange(m_placed, true))
        shell::centreInMainWindowSoon(this);
}

void frmXZ文件模板设置::resizeEvent(QResizeEvent* event)
{
    SettingsForm::resizeEvent(event);
    const int w = width();
    const int h = height();
    // Picture1 fills the width less 3 pixels and the height less 40 for the button row, never
    // below zero.
    Picture1->resize(std::max(0, w - Picture1->x() - 3), std::max(0, h - Picture1->y() - 40));
    Picture2->setGeometry(Picture1->geometry());
    Picture3->setGeometry(Picture1->x(), Picture1->y(), Picture1->width(), std::max(0, h - Picture1->y()));
    for (QWidget* button : {Command1, Command2, Command3, Command4, Command5})
        button->move(button->x(), h - 34);
    Check1->move(Check1->x(), Command1->y() + (Command1->height() - Check1->height()) / 2);
    Label1->move((w - Label1->width()) / 2, Label1->y());
    WebBrowser1->resize(std::max(0, Picture2->width() - WebBrowser1->x() - 3),
                        std::max(0, Picture2->height() - WebBrowser1->y() - 3));
    const int ph = Picture3->height();
    const int pw = Picture3->width();
    for (QWidget* button : {Command6, Command7, Command8})
        button->move(button->x(), ph - 27);
    // Command7 sits 93 pixels from the right edge, and Command6 88 pixels to its left.
    Command7->move(pw - 93, Command7->y());
    Command6->move(Command7->x() - 88, Command6->y());
    Text1->resize(pw, std::max(0, ph - 31));
    Label3_4_->move(Label3_4_->x(), Command8->y() + 5);
    Text2->move(Text2->x(), Command8->y() + 1);
}

} // namespace documents
