/*
 * Drives the body template window through a Fixture built on the demo rows, covering how a kind's
 * template is opened, stored and refused. On opening an HTML template, the window writes the
 * picture rows into the template folder and shows a local copy of the body; imports come from a
 * queued file choice and Command2_Click. Saving with Command1_Click stores the body as UTF-16LE
 * bytes and replaces the picture rows. It asks before storing an empty body and writes nothing
 * when another connection changed the row or its pictures after the read. The free helpers
 * decodeHtml, bodyOf and imageSources are checked directly, and oversized texts are refused by
 * each editor with a message.
 */
#include "app/main_window.h"
#include "documents/body_template_records.h"
#include "documents/body_template_view.h"
#include "documents/body_template_window.h"
#include "documents/document_dialogs.h"
#include "documents/template_picture_store.h"
#include "platform/legacy_text.h"
#include "platform/program_folder.h"
#include "shell/hand_over.h"
#include "shell/window_host.h"
#include "shell/workspace.h"
#include "support/other_user.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QScreen>
#include <QSqlRecord>
#include <QTest>
#include <QTextCursor>

#include <sys/stat.h>

using namespace testing;
using namespace documents;

namespace {

using W = frmXZ文件模板设置;

// Message box titles the window is expected to use: kReadBox when a picture named in the body
// cannot be read for a save, kWriteBox when a stored picture cannot be written out on opening;
// both are compared through boxTitles().
const QString kReadBox = QStringLiteral("写图像数据出错!");
const QString kWriteBox = QStringLiteral("下载文件出错!");
// The question asked before an empty body is saved; it is compared as the box's text, not its
// title.
const QString kAskBlank = QStringLiteral("是否建立空白模板？");

// Kinds 1 (GW01, RTF template), 2 (GW02, HTML template without pictures)
// and 3 (XZ01, no template) from the demo rows.
struct Fixture : WindowFixture<W> {
    Fixture() : WindowFixture(demoData) {}

    QString folder() const { return templateFolder(); }
    QString file(const QString& relative) const { return QDir(folder()).filePath(relative); }
    // Creates any missing parent folders first, so a file can be planted at any depth; a failed
    // open fails the test through QVERIFY, which returns only from this helper, so the calling
    // test goes on.
    void put(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing or unreadable file reads as empty bytes, so a comparison against expected content
    // fails instead of stopping the run.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // One entry per picture row as name=bytes, sorted so that the table's row order does not
    // matter; a picture stored twice stays as two equal entries.
    QStringList pictureRows(qint64 templateId)
    {
        QStringList out;
        for (const TemplatePicture& p : BodyTemplateRecords::pictures(templateId))
            out << p.name + QLatin1Char('=') + QString::fromLatin1(p.image);
        out.sort();
        return out;
    }
    // Kind 3 has no row in the demo data until a save creates one, which is why
    // saveStoresPictureRows checks the ID it gets back is above zero.
    qint64 templateId(qint64 kind) { return value("SELECT ID FROM XZ文件模板 WHERE 行政文件ID = ?", {kind}).toLongLong(); }
    QByteArray storedBody(qint64 kind)
    {
        return value("SELECT 模板内容 FROM XZ文件模板 WHERE 行政文件ID = ?", {kind}).toByteArray();
    }
    QStringList boxTitles() const
    {
        QStringList out;
        for (const ShownMessage& m : ui.messages)
            out << m.title;
        return out;
    }
    // An HTML file outside the template folder, shown by an import.
    void importHtml(const QString& name, const QByteArray& bytes)
    {
        const QString path = env.path(QStringLiteral("import/") + name);
        put(path, bytes);
        w->Check1->setChecked(true);
        ui.files.enqueue(path);
        w->Command2_Click();
    }
};

} // namespace

class TestBodyTemplateWindow : public QObject {
    Q_OBJECT
private slots:
    void opensByKind();
    void openedFromTheRegister();
    void htmlTemplateWritesPicturesBeforeBody();
    void writeBack_data();
    void writeBack();
    void modeSwitchAndClear();
    void viewLoadsLocalFilesOnly();
    void decoding_data();
    void decoding();
    void scanner_data();
    void scanner();
    void saveStoresPictureRows_data();
    void saveStoresPictureRows();
    void saveReplacesPictureRows();
    void saveBytesAreUtf16Le();
    void emptyBody_data();
    void emptyBody();
    void rtfRowSavedInHtmlMode();
    void htmlRowWithoutTitle();
    void sourceSaveAndExtract_data();
    void sourceSaveAndExtract();
    void staleRowIsNotOverwritten();
    void picturesChangedMeanwhile_data();
    void picturesChangedMeanwhile();
    void inputMethodTextKeepsProtection();
    void opensCentredInTheMainWindow();
    void importTooLargeToLayOut_data();
    void importTooLargeToLayOut();
    void storedTooLargeToLayOut_data();
    void storedTooLargeToLayOut();
    void sourceTooLargeToLayOut();
};

void TestBodyTemplateWindow::opensByKind()
{
    Fixture f;
    // The fileimg subfolder is already present in the template folder after construction, before
    // any template is opened.
    QVERIFY(QFileInfo(f.file("fileimg")).isDir());
    f.w->openFor("3", "费用请示");
    QCOMPARE(f.w->Label1->text(), QStringLiteral("费用请示"));
    // Kind 3 has no row, so the window stays in rich-text mode: the source button is hidden, the
    // view is empty, Command6 is disabled and no file is written to the folder.
    QVERIFY(!f.w->htmlMode());
    QVERIFY(f.w->Command5->isHidden());
    QVERIFY(f.w->WebBrowser1->bodyHtml().isEmpty());
    QVERIFY(!f.w->Command6->isEnabled());
    QCOMPARE(QDir(f.folder()).entryList(QDir::Files), QStringList());

    Fixture g;
    g.w->openFor("1", "会议通知");
    QVERIFY(!g.w->htmlMode());
    QVERIFY(g.w->Picture1->Text3->toPlainText().startsWith(QStringLiteral("会议通知")));
}

void TestBodyTemplateWindow::openedFromTheRegister()
{
    Fixture f;
    const shell::DialogOverride scope;
    registerDialogs();
    QList<shell::HandOver> others;
    // A second window name is registered only to record its hand-overs, so the count shows that
    // opening by name reaches that entry once and the body template window's open does not call
    // it.
    shell::registerDialog("frm用印设置", [&](const shell::HandOver& h) { others << h; });
    shell::openDialog(shell::HandOver{"frm用印设置", "GW01", "文件用印", {}});
    QCOMPARE(others.size(), 1);

    // Ours opens modally with the kind's template already shown.
    QString seen;
    // The dialog runs its own modal loop, so the check has to run inside it: a zero timer finds
    // the visible dialog among the top-level widgets and records its title, mode and modality. It
    // then clicks Command3, which the test relies on to end the loop so openDialog returns.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<W*>(top); dialog && dialog->isVisible()) {
                seen = dialog->Label1->text() + "|" + (dialog->htmlMode() ? "HTML" : "RTF") + "|"
                    + (dialog->isModal() ? "modal" : "modeless");
                dialog->Command3_Click();
            }
    });
    shell::openDialog(shell::HandOver{W::windowName(), "2", {}, "公司公告"});
    QCOMPARE(seen, QStringLiteral("公司公告|HTML|modal"));
    QCOMPARE(others.size(), 1);
}

void TestBodyTemplateWindow::htmlTemplateWritesPicturesBeforeBody()
{
    Fixture f;
    // The picture row is stored before the window opens, so opening writes its bytes into
    // fileimg/logo.png.
    const qint64 id = f.templateId(2);
    BodyTemplateRecords::replacePictures(id, {{0, "fileimg/logo.png", "PNGDATA-0123"}});
    f.w->openFor("2", "公司公告");
    QVERIFY(f.w->htmlMode());
    QVERIFY(f.w->Command5->isVisibleTo(f.w.get()));
    QCOMPARE(Fixture::read(f.file("fileimg/logo.png")), QByteArray("PNGDATA-0123"));
    const QString copy = f.file("公司公告.htm");
    QCOMPARE(f.w->WebBrowser1->shownPath(), copy);
    QVERIFY(f.w->Command6->isEnabled());
    QVERIFY(f.w->获取网页内容().startsWith("<p align=\"center\"><b>公司公告</b></p>"));
    // The shown body equals the stored bytes read back as UTF-16LE, so the local copy the view
    // shows is the row's body unchanged.
    QCOMPARE(f.w->获取网页内容(), fromUtf16Le(f.storedBody(2)));
    QVERIFY(f.ui.messages.isEmpty());
}

void TestBodyTemplateWindow::writeBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("written"); // relative to the program folder, or ""
    QTest::addColumn<bool>("box");
    // Only this row writes a file. The 6-byte picture is written nowhere and raises no box. Each
    // name that leads out of the folder, into a missing subfolder or through a linked folder
    // raises exactly one critical write box.
    QTest::newRow("picture") << "fileimg/a.gif" << QByteArray("GIF89a-xx") << "HTMLTemplate/fileimg/a.gif" << false;
    QTest::newRow("under 8 bytes") << "fileimg/b.gif" << QByteArray("GIF89a") << "" << false;
    QTest::newRow("leaves the folder") << "../escape.txt" << QByteArray("12345678") << "" << true;
    QTest::newRow("absolute") << "/tmp/escape.txt" << QByteArray("12345678") << "" << true;
    QTest::newRow("missing subfolder") << "other/c.gif" << QByteArray("GIF89a-xx") << "" << true;
    QTest::newRow("through a linked folder") << "linked/escape.txt" << QByteArray("12345678") << "" << true;
}

void TestBodyTemplateWindow::writeBack()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, image);
    QFETCH(QString, written);
    QFETCH(bool, box);
    Fixture f;
    // A link inside the template folder that points at the program folder, so the
    // linked/escape.txt row would land in the program folder if links were followed.
    QVERIFY(QFile::link(platform::programFolder(), f.file("linked")));
    BodyTemplateRecords::replacePictures(f.templateId(2), {{0, name, image}});
    f.w->openFor("2", "公司公告");
    const QString program = platform::programFolder();
    if (!written.isEmpty())
        QCOMPARE(Fixture::read(QDir(program).filePath(written)), image);
    // Checked for every row, whichever name was stored: escape.txt never appears in the program
    // folder and the short picture is never written.
    QVERIFY(!QFileInfo::exists(QDir(program).filePath("escape.txt")));
    QVERIFY(!QFileInfo::exists(QDir(f.folder()).filePath("fileimg/b.gif")));
    QCOMPARE(f.boxTitles(), box ? QStringList{kWriteBox} : QStringList());
    if (box)
        QCOMPARE(f.ui.messages[0].icon, platform::Icon::Critical);
    QVERIFY(QFileInfo::exists(f.file("公司公告.htm"))); // the body follows all the same
}

void TestBodyTemplateWindow::modeSwitchAndClear()
{
    Fixture f;
    f.w->openFor("2", "公司公告");
    const QString shown = f.w->WebBrowser1->shownPath();
    // Command4 in HTML mode empties the body but keeps the same file shown and leaves the kind's
    // stored row in place.
    f.w->Command4_Click();
    QVERIFY(f.w->获取网页内容().isEmpty());
    QCOMPARE(f.w->WebBrowser1->shownPath(), shown);
    QCOMPARE(f.count("SELECT 1 FROM XZ文件模板 WHERE 行政文件ID = 2"), 1);
    // Unchecking Check1 returns to rich text and hides the source button; Command4 then clears the
    // rich-text editor instead of the view.
    f.w->Check1->setChecked(false);
    QVERIFY(f.w->Command5->isHidden());
    f.w->Picture1->Text3->setPlainText("x");
    f.w->Command4_Click();
    QVERIFY(f.w->Picture1->Text3->document()->isEmpty());
}

void TestBodyTemplateWindow::viewLoadsLocalFilesOnly()
{
    Fixture f;
    f.put(f.env.path("import/pics/a.png"), "PNGDATA");
    // The page refers to a picture beside it and to a web picture. The view resolves the relative
    // name against the imported page's folder.
    f.importHtml("v.htm", "<body><img src=\"pics/a.png\"><img src=\"http://h/x.png\"></body>");
    TemplateHtmlView* view = f.w->WebBrowser1;
    QCOMPARE(view->loadResource(QTextDocument::ImageResource, QUrl("pics/a.png")).toByteArray(), QByteArray("PNGDATA"));
    // Neither an http URL nor a file URL with a host loads anything, while the local relative
    // picture above does.
    QVERIFY(!view->loadResource(QTextDocument::ImageResource, QUrl("http://h/x.png")).isValid());
    QVERIFY(!view->loadResource(QTextDocument::ImageResource, QUrl("file://h/x.png")).isValid());
}

void TestBodyTemplateWindow::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("body");
    const QString text = QStringLiteral("公告：€");
    // The text ends in a euro sign, so each encoding must carry more than plain CJK characters.
    // The GBK rows use only 公告：, given as legacy code-page bytes.
    QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBF<html><body>") + text.toUtf8() + "</body></html>" << text;
    QTest::newRow("UTF-16LE BOM") << QByteArray("\xFF\xFE") + toUtf16Le("<body>" + text + "</body>") << text;
    QTest::newRow("meta GBK")
        << QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head><body>")
               + platform::toLegacyCodePage(QStringLiteral("公告：")) + "</body></html>"
        << QStringLiteral("公告：");
    // Neither this row nor plain GBK has a BOM or a meta charset, yet both are expected to decode
    // to the same text.
    QTest::newRow("plain UTF-8") << QByteArray("<body class=\"x\">") + text.toUtf8() + "</body>" << text;
    QTest::newRow("plain GBK") << QByteArray("<body>") + platform::toLegacyCodePage(QStringLiteral("公告：")) + "</body>"
                               << QStringLiteral("公告：");
    // BODY tags are found in any letter case; the opening tag and its attributes are dropped and
    // only what lies between the tags is returned.
    QTest::newRow("BODY in capitals") << QByteArray("<HTML><BODY bgcolor=white><IMG SRC=\"a.gif\"></BODY></HTML>")
                                      << QStringLiteral("<IMG SRC=\"a.gif\">");
    // Without a body tag the whole text comes back, with the trailing CRLF gone; a tag name that
    // merely starts with body, such as bodyguard, does not count.
    QTest::newRow("no body tag") << QByteArray("<p>x</p>\r\n") << QStringLiteral("<p>x</p>");
    QTest::newRow("bodyguard is no body") << QByteArray("<bodyguard>x") << QStringLiteral("<bodyguard>x");
}

void TestBodyTemplateWindow::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, body);
    QCOMPARE(bodyOf(decodeHtml(bytes)), body);
}

void TestBodyTemplateWindow::scanner_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("sources");
    // imageSources returns every img src in document order, repeats included. It skips an alt
    // whose value is src, a > inside quotes, and src text outside a tag. An unterminated last tag
    // or value gives nothing, and only the exact tag name img counts.
    QTest::newRow("lower case, alt before src")
        << "<p><img alt=\"src\" src=\"fileimg/a.jpg\" width=3></p>" << QStringList{"fileimg/a.jpg"};
    QTest::newRow("single quotes") << "<IMG SRC='fileimg/b.png'>" << QStringList{"fileimg/b.png"};
    QTest::newRow("no quotes, blanks around =") << "<Img src = fileimg/c.gif border=0>" << QStringList{"fileimg/c.gif"};
    QTest::newRow("quoted > inside") << "<img alt=\"a>b\" src=\"d.gif\">" << QStringList{"d.gif"};
    QTest::newRow("no src passed over") << "<img alt=x><p>src=\"no.gif\"</p><img src=\"e.gif\">" << QStringList{"e.gif"};
    QTest::newRow("used twice") << "<img src=\"f.gif\"><img src=\"f.gif\">" << QStringList{"f.gif", "f.gif"};
    QTest::newRow("unterminated tag") << "<img src=\"g.gif\"><img src=\"h.gif\"" << QStringList{"g.gif"};
    QTest::newRow("unterminated value") << "<img src=\"g.gif\"><img src=\"h.gif>" << QStringList{"g.gif"};
    QTest::newRow("other tag") << "<imgx src=\"no.gif\"><image src=\"no.gif\">" << QStringList{};
    // An img placed after 40,000 characters is still found.
    QTest::newRow("long body, IMG at the end")
        << QString(40000, QLatin1Char('x')) + "<img src=\"fileimg/late.jpg\">" << QStringList{"fileimg/late.jpg"};
}

void TestBodyTemplateWindow::scanner()
{
    QFETCH(QString, html);
    QFETCH(QStringList, sources);
    QCOMPARE(imageSources(html), sources);
}

void TestBodyTemplateWindow::saveStoresPictureRows_data()
{
    // Only a regular file reached by a plain relative path inside the folder is read; a backslash
    // separator works too and stays in the stored name. Every other reference is stored with empty
    // bytes and raises one read box.
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("boxes");
    QTest::newRow("picture in fileimg") << "fileimg/a.jpg" << "fileimg/a.jpg=JPEGDATA" << 0;
    QTest::newRow("backslash") << "fileimg\\a.jpg" << "fileimg\\a.jpg=JPEGDATA" << 0;
    QTest::newRow("missing") << "fileimg/none.jpg" << "fileimg/none.jpg=" << 1;
    QTest::newRow("parent folder") << "../x.jpg" << "../x.jpg=" << 1;
    QTest::newRow("absolute") << "/etc/hosts" << "/etc/hosts=" << 1;
    QTest::newRow("web address") << "http://h/x.png" << "http://h/x.png=" << 1;
    // Planted in the folder: links are not followed, a FIFO is not waited on.
    QTest::newRow("link to a file outside") << "fileimg/evil.jpg" << "fileimg/evil.jpg=" << 1;
    QTest::newRow("link to a picture inside") << "fileimg/alias.jpg" << "fileimg/alias.jpg=" << 1;
    QTest::newRow("through a linked folder inside") << "pics/a.jpg" << "pics/a.jpg=" << 1;
    QTest::newRow("FIFO") << "fileimg/pipe.jpg" << "fileimg/pipe.jpg=" << 1;
    QTest::newRow("folder") << "fileimg" << "fileimg=" << 1;
}

void TestBodyTemplateWindow::saveStoresPictureRows()
{
    QFETCH(QString, reference);
    QFETCH(QString, row);
    QFETCH(int, boxes);
    Fixture f;
    // Plants everything the rows name: the picture, a file in the program folder with a link to
    // it, a link to the picture, fileimg linked again as pics, and a FIFO. mkfifo returning 0
    // confirms the pipe exists.
    f.put(f.file("fileimg/a.jpg"), "JPEGDATA");
    f.put(QDir(platform::programFolder()).filePath("x.jpg"), "OUTSIDE!");
    QVERIFY(QFile::link(QDir(platform::programFolder()).filePath("x.jpg"), f.file("fileimg/evil.jpg")));
    QVERIFY(QFile::link(f.file("fileimg/a.jpg"), f.file("fileimg/alias.jpg")));
    QVERIFY(QFile::link(f.file("fileimg"), f.file("pics")));
    QCOMPARE(::mkfifo(QFile::encodeName(f.file("fileimg/pipe.jpg")).constData(), 0600), 0);
    // Kind 3 has no row, so the save creates one of type HTML, titled with the imported file's
    // name.
    f.w->openFor("3", "费用请示");
    f.importHtml("t.htm", QByteArray("<html><body><img alt=\"p\" src=\"") + reference.toUtf8() + "\"></body></html>");
    f.w->Command1_Click();
    const qint64 id = f.templateId(3);
    QVERIFY(id > 0);
    QCOMPARE(f.value("SELECT 模板文件类型 FROM XZ文件模板 WHERE ID = ?", {id}).toString(), QStringLiteral("HTML"));
    QCOMPARE(f.value("SELECT 模板标题 FROM XZ文件模板 WHERE ID = ?", {id}).toString(), QStringLiteral("t.htm"));
    QCOMPARE(f.pictureRows(id), QStringList{row});
    // QStringList(n, s) holds n copies of s, so the boxes column is the number of read boxes
    // expected.
    QCOMPARE(f.boxTitles(), QStringList(boxes, kReadBox));
}

void TestBodyTemplateWindow::saveReplacesPictureRows()
{
    Fixture f;
    f.put(f.file("fileimg/a.jpg"), "JPEGDATA");
    f.put(f.file("fileimg/b.jpg"), "JPEG-BBB");
    f.w->openFor("3", "费用请示");
    // The same picture referenced twice gives two equal rows. The second save below keeps the
    // template ID but replaces all of its picture rows.
    f.importHtml("t.htm", "<body><img src=\"fileimg/a.jpg\"><img src=\"fileimg/a.jpg\"></body>");
    f.w->Command1_Click();
    const qint64 id = f.templateId(3);
    QCOMPARE(f.pictureRows(id), (QStringList{"fileimg/a.jpg=JPEGDATA", "fileimg/a.jpg=JPEGDATA"}));
    f.importHtml("t.htm", "<body><img src=\"fileimg/b.jpg\"></body>");
    f.w->Command1_Click();
    QCOMPARE(f.templateId(3), id);
    QCOMPARE(f.pictureRows(id), QStringList{"fileimg/b.jpg=JPEG-BBB"});
    QCOMPARE(f.value("SELECT 模板标题 FROM XZ文件模板 WHERE ID = ?", {id}).toString(), QStringLiteral("t.htm"));
    QVERIFY(f.ui.messages.isEmpty());
}

void TestBodyTemplateWindow::saveBytesAreUtf16Le()
{
    Fixture f;
    f.w->openFor("3", "费用请示");
    f.importHtml("t.htm", "<body>A公\xF0\x9F\x98\x80</body>");
    f.w->Command1_Click();
    // Stored as UTF-16LE without a BOM, which is why the literal needs its length of 8 bytes. A is
    // 41 00, 公 (U+516C) is 6C 51, and U+1F600 becomes the surrogate pair D83D DE00, stored as 3D
    // D8 00 DE.
    QCOMPARE(f.storedBody(3), QByteArray("A\x00\x6C\x51\x3D\xD8\x00\xDE", 8));

    // Reopened, the body comes back through the local copy unchanged.
    f.w->openFor("3", "费用请示");
    QCOMPARE(f.w->获取网页内容(), QStringLiteral("A公\U0001F600"));
}

void TestBodyTemplateWindow::emptyBody_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("html");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("rows");          // the kind's template rows after the save
    QTest::addColumn<QString>("typeStored");
    // Yes on an existing row deletes it; No keeps the row and what was shown. With no row, only
    // HTML mode answered Yes creates a row, empty and of type HTML.
    QTest::newRow("RTF row, No") << "1" << false << false << 1 << "RTF";
    QTest::newRow("RTF row, Yes: deleted") << "1" << false << true << 0 << "";
    QTest::newRow("HTML row, No") << "2" << true << false << 1 << "HTML";
    QTest::newRow("HTML row, Yes: deleted") << "2" << true << true << 0 << "";
    QTest::newRow("no row, HTML, Yes: empty HTML row") << "3" << true << true << 1 << "HTML";
    QTest::newRow("no row, HTML, No") << "3" << true << false << 0 << "";
    QTest::newRow("no row, RTF, Yes") << "3" << false << true << 0 << "";
}

void TestBodyTemplateWindow::emptyBody()
{
    QFETCH(QString, kind);
    QFETCH(bool, html);
    QFETCH(bool, yes);
    QFETCH(int, rows);
    QFETCH(QString, typeStored);
    Fixture f;
    // The bytes stored before the save, to show that a No leaves the row exactly as it was.
    const QByteArray before = f.storedBody(kind.toLongLong());
    f.w->openFor(kind, "x");
    f.w->Check1->setChecked(html);
    // Command4 clears the editor of the chosen mode so the save meets an empty body. The queued
    // answer replies to the Yes/No question that the save then asks.
    f.w->Command4_Click();
    f.ui.answers.enqueue(yes ? platform::Answer::Yes : platform::Answer::No);
    f.w->Command1_Click();
    QCOMPARE(f.ui.texts(), QStringList{kAskBlank});
    QCOMPARE(f.ui.messages[0].buttons, platform::Buttons::YesNo);
    QCOMPARE(f.count("SELECT 1 FROM XZ文件模板 WHERE 行政文件ID = ?", {kind.toLongLong()}), rows);
    if (rows)
        QCOMPARE(f.value("SELECT 模板文件类型 FROM XZ文件模板 WHERE 行政文件ID = ?", {kind.toLongLong()}).toString(),
                 typeStored);
    if (rows && !yes) { // shown again, nothing written
        QCOMPARE(f.storedBody(kind.toLongLong()), before);
        QCOMPARE(f.w->htmlMode(), html);
        QCOMPARE(html ? f.w->获取网页内容() : f.w->Picture1->Text3->toPlainText().left(4),
                 html ? fromUtf16Le(before) : QStringLiteral("会议通知"));
    }
    // After a Yes on kind 1 or 2, both editors are left empty.
    if (yes && kind != "3") {
        QVERIFY(f.w->Picture1->Text3->document()->isEmpty());
        QVERIFY(f.w->获取网页内容().isEmpty());
    }
}

void TestBodyTemplateWindow::rtfRowSavedInHtmlMode()
{
    Fixture f;
    const qint64 id = f.templateId(1);
    // An old picture row on the RTF template. Saving an HTML body with no img turns the type to
    // HTML and replaces the rows with none.
    BodyTemplateRecords::replacePictures(id, {{0, "fileimg/old.gif", "OLDPICTURE"}});
    f.w->openFor("1", "会议通知");
    f.importHtml("n.htm", "<body><p>新</p></body>");
    f.w->Command1_Click();
    QCOMPARE(f.value("SELECT 模板文件类型 FROM XZ文件模板 WHERE ID = ?", {id}).toString(), QStringLiteral("HTML"));
    QCOMPARE(f.value("SELECT 模板标题 FROM XZ文件模板 WHERE ID = ?", {id}).toString(), QStringLiteral("n.htm"));
    QCOMPARE(fromUtf16Le(f.storedBody(1)), QStringLiteral("<p>新</p>"));
    QCOMPARE(f.pictureRows(id), QStringList());

    // Back to rich text: the type follows, the picture rows stay.
    BodyTemplateRecords::replacePictures(id, {{0, "fileimg/old.gif", "OLDPICTURE"}});
    f.w->openFor("1", "会议通知");
    QVERIFY(f.w->htmlMode());
    f.w->Check1->setChecked(false);
    f.w->Picture1->Text3->setPlainText("正文");
    f.w->Command1_Click();
    QCOMPARE(f.value("SELECT 模板文件类型 FROM XZ文件模板 WHERE ID = ?", {id}).toString(), QStringLiteral("RTF"));
    // A rich-text save changes the type back but does not touch the picture rows.
    QCOMPARE(f.pictureRows(id), QStringList{"fileimg/old.gif=OLDPICTURE"});
    f.w->openFor("1", "会议通知");
    QCOMPARE(f.w->Picture1->Text3->toPlainText(), QStringLiteral("正文"));
}

void TestBodyTemplateWindow::htmlRowWithoutTitle()
{
    Fixture f;
    // A row without 模板标题 gets a local copy named by its ID plus .htm.
    f.exec("INSERT INTO XZ文件模板 (行政文件ID, 模板文件类型, 模板内容) VALUES (3, 'HTML', ?)", {toUtf16Le("<p>t</p>")});
    f.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称) VALUES ('N1', 'n')");
    const qint64 id = f.templateId(3);
    f.w->openFor("3", "费用请示");
    const QString copy = f.file(QString::number(id) + ".htm");
    QCOMPARE(f.w->WebBrowser1->shownPath(), copy);
    QCOMPARE(f.w->获取网页内容(), QStringLiteral("<p>t</p>"));

    // Null content: a blank view, no file.
    f.exec("INSERT INTO XZ文件模板 (行政文件ID, 模板标题, 模板文件类型) VALUES (4, 'null.htm', 'HTML')");
    f.w->openFor("4", "n");
    QVERIFY(f.w->htmlMode());
    QVERIFY(f.w->获取网页内容().isEmpty());
    QVERIFY(!QFileInfo::exists(f.file("null.htm")));

    // A title that names a path is reduced to its file name.
    f.exec("UPDATE XZ文件模板 SET 模板标题 = '..\\..\\evil.htm', 模板内容 = ? WHERE 行政文件ID = 4", {toUtf16Le("e")});
    f.w->openFor("4", "n");
    QCOMPARE(f.w->WebBrowser1->shownPath(), f.file("evil.htm"));
    // The reduced name keeps the copy in the template folder; nothing appears above the program
    // folder.
    QVERIFY(!QFileInfo::exists(QDir(platform::programFolder()).filePath("../evil.htm")));
}

void TestBodyTemplateWindow::sourceSaveAndExtract_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("target"); // under fileimg, or ""
    // The target takes the typed name plus the source's extension. A source with no extension
    // takes the extension of the previous extraction, here jpeg from first. The slashes in
    // ../../up become underscores, giving .._.._up.jpeg.
    QTest::newRow("name plus the source's extension") << "pics/photo.jpeg" << "logo" << "" << "logo.jpeg";
    QTest::newRow("source without extension keeps the last") << "pics/raw" << "second" << "" << "second.jpeg";
    QTest::newRow("duplicate") << "pics/photo.jpeg" << "taken" << "文件名重复，请输入新的文件名" << "";
    QTest::newRow("no selection") << "" << "x" << "请选择源代码中的图片路径及文件名" << "";
    QTest::newRow("quote") << "pics/photo.jpeg\"" << "x" << "所选图片路径及文件名有误" << "";
    QTest::newRow("no such file") << "pics/none.jpg" << "x" << "所选图片路径及文件名有误" << "";
    QTest::newRow("no name") << "pics/photo.jpeg" << ""
                             << "请输入图片的名称\n【提醒】请修改源代码中的文件名" << "";
    QTest::newRow("typed name with a path") << "pics/photo.jpeg" << "../../up" << "" << ".._.._up.jpeg";
}

void TestBodyTemplateWindow::sourceSaveAndExtract()
{
    QFETCH(QString, selection);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, target);
    Fixture f;
    // Pictures beside the imported page, and a fileimg/taken.jpeg that the duplicate row must
    // leave with its old bytes.
    f.put(f.env.path("import/pics/photo.jpeg"), "PHOTO");
    f.put(f.env.path("import/pics/raw"), "RAWDATA");
    f.put(f.file("fileimg/taken.jpeg"), "OLD");
    f.w->openFor("3", "费用请示");
    f.importHtml("page.htm", QByteArray("<html><body><img src=\"pics/photo.jpeg\">") + selection.toUtf8() + "</body></html>");
    // Command5 opens the source panel Picture3, the one Command7 closes at the end.
    f.w->Command5_Click();
    QVERIFY(f.w->Picture3->isVisibleTo(f.w.get()));
    // A first extraction gives the tag its extension, as the user's earlier click did.
    f.w->Text1->setPlainText("pics/photo.jpeg");
    f.w->Text1->selectAll();
    f.w->Text2->setText("first");
    f.w->Command8_Click();
    QCOMPARE(Fixture::read(f.file("fileimg/first.jpeg")), QByteArray("PHOTO"));

    // Text1 is replaced by the row's selection alone, all of it selected, before Command8 extracts
    // it under the typed name.
    f.w->Text1->setPlainText(selection);
    f.w->Text1->selectAll();
    f.w->Text2->setText(typed);
    f.w->Command8_Click();
    QCOMPARE(f.ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!target.isEmpty())
        QCOMPARE(Fixture::read(f.file("fileimg/" + target)), selection.contains("raw") ? QByteArray("RAWDATA")
                                                                                      : QByteArray("PHOTO"));
    QCOMPARE(Fixture::read(f.file("fileimg/taken.jpeg")), QByteArray("OLD"));

    // 保存 makes the source a copy in the template folder and shows it.
    f.w->Text1->setPlainText("<img src=\"fileimg/first.jpeg\">");
    f.w->Command6_Click();
    QCOMPARE(f.w->WebBrowser1->shownPath(), f.file("page.htm"));
    QCOMPARE(f.w->获取网页内容(), QStringLiteral("<img src=\"fileimg/first.jpeg\">"));
    f.w->Command7_Click();
    QVERIFY(f.w->Picture3->isHidden());
}

// The stored body changes after the window read it. The save writes nothing, shows the message,
// and loads the other body into the editor.
void TestBodyTemplateWindow::staleRowIsNotOverwritten()
{
    Fixture f;
    f.w->openFor("1", "会议通知");
    f.exec("UPDATE XZ文件模板 SET 模板内容 = ? WHERE 行政文件ID = 1", {toUtf16Le("other")});
    f.w->Picture1->Text3->setPlainText("mine");
    f.w->Command1_Click();
    QCOMPARE(fromUtf16Le(f.storedBody(1)), QStringLiteral("other"));
    QCOMPARE(f.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
    QCOMPARE(f.w->Picture1->Text3->toPlainText(), QStringLiteral("other"));
}

// Kind 2's HTML template shows fileimg/q.bmp; while this user has it open
// (the picture written to the template folder), another user changes only
// the picture rows. 保存模板, straight or after 编辑模板文件, then writes
// nothing; the template read again brings the other user's picture.
void TestBodyTemplateWindow::picturesChangedMeanwhile_data()
{
    QTest::addColumn<QString>("change"); // bound: the bytes, then the template's ID
    QTest::addColumn<bool>("atTheWrite"); // made as the program's write begins
    QTest::addColumn<bool>("throughSource");
    QTest::addColumn<QStringList>("stored"); // the picture rows after 保存模板
    QTest::addColumn<bool>("stale");
    const QString changed = QStringLiteral("UPDATE XZ文件模板图片 SET Image = ? WHERE TemplatID = ?");
    const QString added =
        QStringLiteral("INSERT INTO XZ文件模板图片 (Image, TemplatID, ImageName) VALUES (?, ?, 'fileimg/r.bmp')");
    const QStringList theirs{"fileimg/q.bmp=BMP-THEIRS"};
    QTest::newRow("picture changed") << changed << false << false << theirs << true;
    QTest::newRow("picture changed as the write begins") << changed << true << false << theirs << true;
    QTest::newRow("picture changed, after 编辑模板文件") << changed << true << true << theirs << true;
    QTest::newRow("picture added") << added << false << false
                                   << QStringList{"fileimg/q.bmp=BMP-MINE", "fileimg/r.bmp=BMP-THEIRS"} << true;
    // The bytes bound pick the row to delete: this user's.
    QTest::newRow("picture gone") << "DELETE FROM XZ文件模板图片 WHERE Image <> ? AND TemplatID = ?" << true << false
                                  << QStringList() << true;
    // The row goes to another template's ID (ID plus 1000), which is no change to this one, so the
    // save stores this user's body and pictures.
    QTest::newRow("another template's picture: saved")
        << "INSERT INTO XZ文件模板图片 (Image, TemplatID, ImageName) VALUES (?, ? + 1000, 'fileimg/q.bmp')" << true
        << true << QStringList{"fileimg/q.bmp=BMP-MINE"} << false;
}

void TestBodyTemplateWindow::picturesChangedMeanwhile()
{
    QFETCH(QString, change);
    QFETCH(bool, atTheWrite);
    QFETCH(bool, throughSource);
    QFETCH(QStringList, stored);
    QFETCH(bool, stale);
    Fixture f;
    const qint64 id = f.templateId(2);
    const QString body = QStringLiteral("<p>公告</p><img src=\"fileimg/q.bmp\">");
    f.exec("UPDATE XZ文件模板 SET 模板内容 = ? WHERE ID = ?", {toUtf16Le(body), id});
    BodyTemplateRecords::replacePictures(id, {{0, "fileimg/q.bmp", "BMP-MINE"}});
    f.w->openFor("2", "公司公告");
    QCOMPARE(Fixture::read(f.file("fileimg/q.bmp")), QByteArray("BMP-MINE"));
    // OtherUser works on the same database file. When atTheWrite is set, its change is held until
    // the program's write begins; otherwise it is made at once.
    OtherUser other(f.env.databaseFile());
    const QVariantList values{QByteArray("BMP-THEIRS"), id};
    if (atTheWrite)
        other.execWhenProgramStarts("BEGIN IMMEDIATE", change, values);
    else
        other.exec(change, values);
    QString mine = body;
    if (throughSource) {
        // Goes through the source panel: Command6 writes the edited source as the local copy, and
        // Command7 closes the panel before the save.
        f.w->Command5->click();
        mine = QStringLiteral("<p>我的</p><img src=\"fileimg/q.bmp\">");
        f.w->Text1->setPlainText(mine);
        f.w->Command6->click();
        f.w->Command7->click();
    }
    f.w->Command1->click();
    // interposed() confirms that the held change really ran between the read and the write.
    QVERIFY(!atTheWrite || other.interposed());
    QCOMPARE(f.pictureRows(id), stored);
    if (!stale) {
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(fromUtf16Le(f.storedBody(2)), mine);
        return;
    }
    QCOMPARE(f.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
    QCOMPARE(fromUtf16Le(f.storedBody(2)), body);
    // Read again: the pictures as the other user left them are the copies now.
    QCOMPARE(Fixture::read(f.file("fileimg/q.bmp")),
             stored.contains("fileimg/q.bmp=BMP-THEIRS") ? QByteArray("BMP-THEIRS") : QByteArray("BMP-MINE"));
    // After the refusal the window holds the fresh read, so a second save goes through without a
    // message.
    f.ui.clear();
    f.w->Command1->click();
    QVERIFY(f.ui.messages.isEmpty());
}

// Chinese typed through an input method at the end of a template with a
// protected stretch: what is stored keeps that stretch protected.
void TestBodyTemplateWindow::inputMethodTextKeepsProtection()
{
    Fixture f;
    f.w->openFor("1", "会议通知");
    RichTextEdit* edit = f.w->Picture1->Text3;
    // The plain text is "free fixed tail"; the \protect group covers fixed, which is characters 5
    // to 9.
    QVERIFY(edit->setRtf(QStringLiteral("{\\rtf1\\ansi free {\\protect fixed} tail}")).ok());
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    // Committed as one input method event at the end, the way composed text arrives, not through
    // key presses.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("中文"));
    QApplication::sendEvent(edit, &commit);
    f.w->Command1_Click();

    const QString rtf = fromUtf16Le(f.storedBody(1));
    QVERIFY(rtf.contains(QLatin1String("\\protect")));
    RichTextEdit stored;
    QVERIFY(stored.setRtf(rtf).ok());
    QCOMPARE(stored.toPlainText(), QStringLiteral("free fixed tail中文"));
    // A cursor at i + 1 reports the format of the character before it, which is character i. Only
    // 5 to 9 may be protected, so the typed 中文 at 15 and 16 must not be.
    for (int i = 0; i < stored.toPlainText().size(); ++i) {
        QTextCursor c(stored.document());
        c.setPosition(i + 1);
        QCOMPARE(isProtected(c.charFormat()), i >= 5 && i < 10);
    }
}

void TestBodyTemplateWindow::opensCentredInTheMainWindow()
{
    Fixture f;
    // Away from the screen's corner, the dialog smaller than the workspace.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    app::MDIForm1 main;
    // The main window is inset by an eighth of the screen at its top and left, so a dialog centred
    // on the screen would not also be centred on the workspace.
    main.setGeometry(screen.adjusted(screen.width() / 8, screen.height() / 8, 0, 0));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QMdiArea* area = shell::workspaceArea();
    QVERIFY(area);
    // The workspace rectangle in global coordinates: the MDI area's viewport, mapped from its
    // top-left corner.
    const QRect workspace(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());

    auto* dialog = new W();
    dialog->resize(workspace.size() / 2);
    dialog->openFor("1", "会议通知");
    QRect placed;
    // The timer fires inside the modal loop. The short wait lets placement settle before the frame
    // geometry is read, and then Command3 ends the dialog.
    QTimer::singleShot(0, [&] {
        QTest::qWait(50);
        placed = dialog->frameGeometry();
        dialog->Command3_Click();
    });
    shell::showModal(dialog);
    QVERIFY(placed.isValid());
    // The centres may differ by one pixel, which allows for halving an odd size.
    QVERIFY2(qAbs(placed.center().x() - workspace.center().x()) <= 1
                 && qAbs(placed.center().y() - workspace.center().y()) <= 1,
             qPrintable(QStringLiteral("dialog %1,%2 %3x%4 in workspace %5,%6 %7x%8")
                            .arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())
                            .arg(workspace.x()).arg(workspace.y()).arg(workspace.width()).arg(workspace.height())));
}

namespace {

// The refusals expected when a paragraph, an unbroken run or the whole text goes over its bound.
const QString kParagraphBound = QStringLiteral("模板过大，无法显示：其中一段超过100000个字符。");
const QString kUnbrokenBound = QStringLiteral("模板过大，无法显示：其中有超过2000个字符连续无处换行。");
const QString kWholeBound = QStringLiteral("模板过大，无法显示：全文超过1000000个字符。");

// Words of six letters and a blank, n characters in all.
QByteArray words(qsizetype n)
{
    // Example: words(10) gives "wwwwww www", a whole word and blank, then the next word cut short.
    QByteArray s;
    while (s.size() < n)
        s += "wwwwww ";
    s.truncate(n);
    return s;
}

QByteArray asFile(bool html, const QByteArray& text)
{
    return html ? "<html><body><p>" + text + "</p></body></html>" : "{\\rtf1\\ansi " + text + "}";
}

void tooLargeRows()
{
    QTest::addColumn<bool>("html");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("refusal"); // "" when shown
    // Each case runs in both modes. The 1.5 MB run expects the whole-text message even though it
    // also breaks the other two bounds. words(5'000) ends in "ww", so the x's make an unbroken run
    // of 3,002 characters. The 99,990-character paragraph must be shown.
    for (const bool html : {false, true}) {
        const char* mode = html ? "HTML: " : "RTF: ";
        QTest::addRow("%sone unbroken 1.5 MB paragraph", mode) << html << QByteArray(1'500'000, 'x') << kWholeBound;
        QTest::addRow("%sa paragraph of 120,000 characters", mode) << html << words(120'000) << kParagraphBound;
        QTest::addRow("%s3,000 characters without a break", mode)
            << html << words(5'000) + QByteArray(3'000, 'x') << kUnbrokenBound;
        QTest::addRow("%sa paragraph of nearly 100,000 characters", mode) << html << words(99'990) << QString();
    }
}

} // namespace

// An import the editors could not lay out in reasonable time is refused
// with a message; what they showed stays.
void TestBodyTemplateWindow::importTooLargeToLayOut_data()
{
    tooLargeRows();
}

void TestBodyTemplateWindow::importTooLargeToLayOut()
{
    QFETCH(bool, html);
    QFETCH(QByteArray, text);
    QFETCH(QString, refusal);
    Fixture f;
    f.w->openFor("3", "费用请示");
    // Something is shown first: "keep" is 4 characters, and a refused import must leave exactly
    // that as the plain text.
    if (html)
        f.importHtml("keep.htm", "<body><p>keep</p></body>");
    else
        f.w->Picture1->Text3->setPlainText("keep");
    const QString shown = f.w->WebBrowser1->shownPath();

    const QString path = f.env.path(html ? "import/big.htm" : "import/big.rtf");
    f.put(path, asFile(html, text));
    f.ui.files.enqueue(path);
    f.w->Command2_Click();

    QCOMPARE(f.ui.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    const QString plain = html ? f.w->WebBrowser1->toPlainText() : f.w->Picture1->Text3->toPlainText();
    QCOMPARE(plain.size(), refusal.isEmpty() ? text.size() : 4);
    if (html)
        QCOMPARE(f.w->WebBrowser1->shownPath(), refusal.isEmpty() ? path : shown);
}

// A stored template too large to lay out shows nothing, with the message,
// and the window stays usable.
void TestBodyTemplateWindow::storedTooLargeToLayOut_data()
{
    tooLargeRows();
}

void TestBodyTemplateWindow::storedTooLargeToLayOut()
{
    QFETCH(bool, html);
    QFETCH(QByteArray, text);
    QFETCH(QString, refusal);
    Fixture f;
    f.w->openFor("1", "会议通知"); // another kind's template shown first
    // An HTML row stores only the paragraph without the page around it, an RTF row a whole
    // document; both are stored as UTF-16LE of the Latin-1 text.
    const QByteArray body = html ? "<p>" + text + "</p>" : asFile(false, text);
    f.exec("INSERT INTO XZ文件模板 (行政文件ID, 模板标题, 模板文件类型, 模板内容) VALUES (3, 'big.htm', ?, ?)",
           {html ? "HTML" : "RTF", toUtf16Le(QString::fromLatin1(body))});
    f.w->openFor("3", "费用请示");
    // Even when refused, the row's type sets the mode, and the editor of that mode is left empty.
    QCOMPARE(f.ui.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(f.w->htmlMode(), html);
    const QString plain = html ? f.w->WebBrowser1->toPlainText() : f.w->Picture1->Text3->toPlainText();
    QCOMPARE(plain.trimmed().size(), refusal.isEmpty() ? text.size() : 0); // the local copy ends in a line break
}

// The source box lays its lines out as the view does: a picture written into
// the page as one unbroken line is refused there.
void TestBodyTemplateWindow::sourceTooLargeToLayOut()
{
    Fixture f;
    f.w->openFor("3", "费用请示");
    // A data: URL of 3,000 base64 letters with no break in it. The import into the view passes
    // without a message; only the source panel refuses it.
    f.importHtml("data.htm", "<body><img src=\"data:image/png;base64," + QByteArray(3'000, 'A') + "\"></body>");
    QVERIFY(f.ui.messages.isEmpty());
    f.w->Command5_Click();
    QCOMPARE(f.ui.texts(), QStringList{kUnbrokenBound});
    // After its refusal the source panel stays hidden.
    QVERIFY(f.w->Picture3->isHidden());
}

QTEST_MAIN(TestBodyTemplateWindow)
#include "tst_body_template_window.moc"
