// The rich-text panel as the user works with it: protected text refuses
// every change made with keys, clipboard, drag and drop and the toolbar; the
// toolbar shows the selection without changing it and formats it on clicks.

#include "documents/rich_text_panel.h"
#include "support/fake_ui.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <QContextMenuEvent>

#include <tuple>
#include <QTextBlock>
#include <QToolButton>

using documents::RichTextEdit;
using documents::RichTextPanel;
using testing::FakeUi;

namespace {

// Content written as text with markers: "[..]" protected, "*..*" bold, "|"
// between paragraphs, a leading "=" for a centred paragraph, ">" right.
void setContent(RichTextEdit* edit, const QString& pattern)
{
    // clear() first, so each row starts from an empty document. Markers take no position, so "free
    // [fixed] tail" puts "fixed" at positions 5 to 9.
    edit->clear();
    QTextCursor c(edit->document());
    // prot and bold are the current marker states. Each inserted character gets a fresh format
    // built only from them, so no other attribute carries over from earlier characters.
    bool prot = false;
    bool bold = false;
    for (QChar ch : pattern) {
        if (ch == QLatin1Char('[') || ch == QLatin1Char(']')) {
            prot = ch == QLatin1Char('[');
        } else if (ch == QLatin1Char('*')) {
            bold = !bold;
        } else if (ch == QLatin1Char('|')) {
            // '|' starts a new paragraph with default block and character formats, so alignment
            // and marks set earlier do not spread into it.
            c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        } else if ((ch == QLatin1Char('=') || ch == QLatin1Char('>')) && c.atBlockStart()) {
            QTextBlockFormat bf;
            bf.setAlignment(ch == QLatin1Char('=') ? Qt::AlignHCenter : Qt::AlignRight);
            c.setBlockFormat(bf);
        } else {
            QTextCharFormat f;
            if (prot)
                f.setProperty(documents::kProtectedProperty, true);
            if (bold)
                f.setFontWeight(QFont::Bold);
            c.insertText(QString(ch), f);
        }
    }
}

// Writes the document back in the same markers setContent reads. A pattern that comes back
// unchanged therefore shows the document holds exactly what the pattern says.
QString content(const RichTextEdit* edit)
{
    QString out;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
        if (b != edit->document()->begin())
            out += QLatin1Char('|');
        // alignmentValue 2 is written as '=' and 1 as '>', matching the centre and right
        // alignments that setContent sets.
        const int align = documents::alignmentValue(b.blockFormat().alignment());
        if (align == 2)
            out += QLatin1Char('=');
        else if (align == 1)
            out += QLatin1Char('>');
        bool prot = false;
        bool bold = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const bool p = documents::isProtected(f);
            // Any weight of DemiBold or heavier counts as bold.
            const bool bd = f.fontWeight() >= QFont::DemiBold;
            // Markers are written per character whenever the state changes, with the bold marker
            // always before the protection marker, both when opening and closing. A pattern must
            // follow that order to come back equal: "*[x*]" does, "[*x*]" does not.
            for (QChar ch : it.fragment().text()) {
                if (bd != bold)
                    out += QLatin1Char('*');
                if (p != prot)
                    out += p ? QLatin1Char('[') : QLatin1Char(']');
                prot = p;
                bold = bd;
                out += ch;
            }
        }
        // Open marks are closed at the end of each paragraph, and the states restart for the next
        // one, so each paragraph's pattern stands alone.
        if (bold)
            out += QLatin1Char('*');
        if (prot)
            out += QLatin1Char(']');
    }
    return out;
}

// The anchor goes to from and the cursor to to, so from > to gives a backwards selection with the
// cursor at to.
void select(RichTextEdit* edit, int from, int to)
{
    QTextCursor c = edit->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
}

// Text dragged from another program and dropped at a position.
void dropFromOutside(RichTextEdit* edit, int position, const QString& text)
{
    // The MIME data holds only text, as a drop from another program would.
    QMimeData data;
    data.setText(text);
    QTextCursor at(edit->document());
    at.setPosition(position);
    // The drop point is the centre of the cursor rectangle at position, so the editor must already
    // be shown and laid out.
    const QPoint point = edit->cursorRect(at).center();
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Both events go to the viewport, and enter is sent before drop, in the order a real drag
    // delivers them.
    QApplication::sendEvent(edit->viewport(), &enter);
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &drop);
}

// Each value is one gesture that protection() performs on the selection.
enum class Action { Type, AltGr, Enter, Backspace, Delete, Paste, Cut, Bold, Centre, Drop };

struct Fixture {
    // Resizing and showing lay the editor out, so cursor rectangles are real; focus lets key
    // clicks reach the editor.
    Fixture()
    {
        panel.resize(700, 300);
        panel.show();
        edit = panel.Text3;
        edit->setFocus();
    }
    // Members are built in declaration order, so ui exists before panel. Tests read its recorded
    // messages through texts() and drive the font dialog through its fonts queue and fontPresets
    // list.
    FakeUi ui;
    RichTextPanel panel;
    RichTextEdit* edit = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(Action)

class TestRichTextEditor : public QObject {
    Q_OBJECT
private slots:
    void protection_data();
    void protection();
    void inputMethodCommit_data();
    void inputMethodCommit();
    void droppedTextCanBeDeleted();
    void tooLargeToLayOut_data();
    void tooLargeToLayOut();
    void protectionCanBeTakenOff();
    void contextMenuOffersNoCutOverProtection();
    void rtfRoundTripThroughTheEditor();
    void loadsAFileAsRtf();
    void mixedSelectionShowsEmptyAndChangesNothing();
    void selectionOfOneSizeShowsIt();
    void swatchSevenColoursRed();
    void indicatorShowsAndHidesThePalette();
    void fontDialog_data();
    void fontDialog();
    void fontDialogCancelChangesNothing();
    void fontDialogRefusedOverProtection();
    void alignmentRefusedShowsTheRealAlignment();
    void typingInTheFontBoxesChangesNothing();
    void looksRight();
};

void TestRichTextEditor::protection_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("after");

    const QString text = QStringLiteral("free [fixed] tail");
    // positions: "free " 0-4, "fixed" 5-9, " tail" 10-14
    QTest::newRow("type inside") << text << 7 << 7 << Action::Type << text;
    QTest::newRow("enter inside") << text << 7 << 7 << Action::Enter << text;
    QTest::newRow("AltGr character inside") << text << 7 << 7 << Action::AltGr << text;
    QTest::newRow("type right after") << text << 10 << 10 << Action::Type << "free [fixed]x tail";
    QTest::newRow("type right before") << text << 5 << 5 << Action::Type << "free x[fixed] tail";
    QTest::newRow("type after at the end") << "[fixed]" << 5 << 5 << Action::Type << "[fixed]x";
    // Selection 3 to 7 covers "e [fi" and reaches into the protected word, so the typed x does not
    // replace even the free part.
    QTest::newRow("type over a partly protected selection") << text << 3 << 7 << Action::Type << text;
    QTest::newRow("type over free text") << text << 0 << 4 << Action::Type << "x [fixed] tail";
    // Backspace at 10 would remove position 9, the last protected letter. At 5 it removes the free
    // blank at 4.
    QTest::newRow("backspace into it") << text << 10 << 10 << Action::Backspace << text;
    QTest::newRow("backspace before it") << text << 5 << 5 << Action::Backspace << "free[fixed] tail";
    // Delete at 5 would remove the first protected letter, while delete at 4 removes the free
    // blank.
    QTest::newRow("delete into it") << text << 5 << 5 << Action::Delete << text;
    QTest::newRow("delete before it") << text << 4 << 4 << Action::Delete << "free[fixed] tail";
    QTest::newRow("delete a protected selection") << text << 6 << 8 << Action::Delete << text;
    QTest::newRow("paste over it") << text << 3 << 7 << Action::Paste << text;
    QTest::newRow("paste inside") << text << 7 << 7 << Action::Paste << text;
    QTest::newRow("paste in free text") << text << 2 << 2 << Action::Paste << "frPee [fixed] tail";
    QTest::newRow("paste after it") << text << 10 << 10 << Action::Paste << "free [fixed]P tail";
    QTest::newRow("cut over it") << text << 3 << 7 << Action::Cut << text;
    QTest::newRow("cut free text") << text << 0 << 3 << Action::Cut << "e [fixed] tail";
    QTest::newRow("bold over it") << text << 3 << 7 << Action::Bold << text;
    QTest::newRow("bold of free text") << text << 0 << 3 << Action::Bold << "*fre*e [fixed] tail";
    QTest::newRow("centre a partly protected selection") << text << 3 << 7 << Action::Centre << text;
    // A paragraph holding protected text keeps its alignment, even when the selection (0 to 2)
    // covers only free letters.
    QTest::newRow("centre a paragraph holding it") << text << 0 << 2 << Action::Centre << text;
    // Only the paragraph holding the selection is centred; "[fixed]" after the break keeps its
    // alignment.
    QTest::newRow("centre a free paragraph") << "free|[fixed]" << 0 << 2 << Action::Centre << "=free|[fixed]";
    QTest::newRow("drop inside") << text << 7 << 7 << Action::Drop << text;
    // Position 12 lies between "t" and "ail" of " tail", which spans positions 10 to 14.
    QTest::newRow("drop in free text") << text << 12 << 12 << Action::Drop << "free [fixed] tDail";
    QTest::newRow("drop right after it") << text << 10 << 10 << Action::Drop << "free [fixed]D tail";
    QTest::newRow("drop after it at the end") << "[fixed]" << 5 << 5 << Action::Drop << "[fixed]D";
    // "one" is at 0 to 2, the break at 3 and "two" at 4 to 6. Typing at the end of a protected
    // paragraph that is followed by another protected one is refused, even though typing after
    // protected text at the end of the document goes in.
    QTest::newRow("type between protected paragraphs") << "[one]|[two]" << 3 << 3 << Action::Type
                                                       << "[one]|[two]";
    // Deleting the break would join the two protected paragraphs, so it is refused.
    QTest::newRow("delete the break between them") << "[one]|[two]" << 3 << 3 << Action::Delete
                                                   << "[one]|[two]";
    // Position 7 is the end of the document, so Enter there adds an empty, free paragraph.
    QTest::newRow("enter after the last one") << "[one]|[two]" << 7 << 7 << Action::Enter << "[one]|[two]|";
}

void TestRichTextEditor::protection()
{
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(Action, action);
    QFETCH(QString, after);

    Fixture f;
    setContent(f.edit, before);
    // First checks that setContent built exactly the pattern, so a later mismatch can only come
    // from the action.
    QCOMPARE(content(f.edit), before);
    select(f.edit, from, to);

    switch (action) {
    case Action::Type: QTest::keyClicks(f.edit, QStringLiteral("x")); break;
    // Control plus Alt is the modifier pair that AltGr produces on Windows; the character it types
    // must be refused like any typing.
    case Action::AltGr: QTest::keyClick(f.edit, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier); break;
    case Action::Enter: QTest::keyClick(f.edit, Qt::Key_Return); break;
    case Action::Backspace: QTest::keyClick(f.edit, Qt::Key_Backspace); break;
    case Action::Delete: QTest::keyClick(f.edit, Qt::Key_Delete); break;
    case Action::Paste:
        // The clipboard holds "P", so a successful paste shows up as that letter in the expected
        // pattern.
        QApplication::clipboard()->setText(QStringLiteral("P"));
        QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Action::Cut: QTest::keyClick(f.edit, Qt::Key_X, Qt::ControlModifier); break;
    // Check3[0] and Option1[2] are the toolbar controls the rows use for bold and for centring.
    case Action::Bold: f.panel.Check3[0]->click(); break;
    case Action::Centre: f.panel.Option1[2]->click(); break;
    // The drop lands at from; every Drop row has an empty selection.
    case Action::Drop: dropFromOutside(f.edit, from, QStringLiteral("D")); break;
    }
    QCOMPARE(content(f.edit), after);
}

void TestRichTextEditor::inputMethodCommit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("composing"); // a preedit string shown first
    QTest::addColumn<int>("replaceFrom"); // the commit replaces text from here, counted from the cursor
    QTest::addColumn<int>("replaceLength");
    QTest::addColumn<QString>("after");

    const QString text = QStringLiteral("free [fixed] tail");
    // 15 is the end of the document: the pattern's 17 characters less its two markers.
    QTest::newRow("at the end") << text << 15 << 15 << false << 0 << 0 << "free [fixed] tail中文";
    QTest::newRow("at the end, composed") << text << 15 << 15 << true << 0 << 0 << "free [fixed] tail中文";
    QTest::newRow("between free characters") << text << 2 << 2 << false << 0 << 0 << "fr中文ee [fixed] tail";
    QTest::newRow("at the start") << text << 0 << 0 << true << 0 << 0 << "中文free [fixed] tail";
    QTest::newRow("right after it") << text << 10 << 10 << false << 0 << 0 << "free [fixed]中文 tail";
    QTest::newRow("right after it, composed") << text << 10 << 10 << true << 0 << 0 << "free [fixed]中文 tail";
    QTest::newRow("right before it") << text << 5 << 5 << false << 0 << 0 << "free 中文[fixed] tail";
    QTest::newRow("after it at the end") << "[fixed]" << 5 << 5 << true << 0 << 0 << "[fixed]中文";
    QTest::newRow("over free text") << text << 0 << 4 << false << 0 << 0 << "中文 [fixed] tail";
    QTest::newRow("over free text after it") << text << 10 << 12 << true << 0 << 0 << "free [fixed]中文ail";
    QTest::newRow("inside it") << text << 7 << 7 << false << 0 << 0 << text;
    QTest::newRow("inside it, composed") << text << 7 << 7 << true << 0 << 0 << text;
    QTest::newRow("over part of it") << text << 3 << 7 << false << 0 << 0 << text;
    QTest::newRow("second paragraph") << "[one]|two" << 7 << 7 << true << 0 << 0 << "[one]|two中文";
    // With the cursor at 15, replaceFrom -2 and length 2 replace positions 13 and 14 ("il"),
    // giving "ta中文".
    QTest::newRow("replacing free text") << text << 15 << 15 << false << -2 << 2 << "free [fixed] ta中文";
    // Counting -2 from cursor 11 reaches position 9, the last protected letter, so the whole
    // commit is refused.
    QTest::newRow("replacing part of it") << text << 11 << 11 << false << -2 << 2 << text;
    // The preedit first deletes the selected "fr", leaving "ee [fixed] tail" with the cursor at 0.
    // The commit then replaces positions 1 and 2 ("e "), giving "e中文[fixed] tail".
    QTest::newRow("replacing after a selection") << text << 0 << 2 << true << 1 << 2 << "e中文[fixed] tail";
    // Without a preedit, the three replaced characters end inside "fixed", so nothing changes.
    QTest::newRow("replacing after a selection into it") << text << 0 << 2 << false << 1 << 3 << text;
    // Position 3 is the break between the two protected paragraphs, where typed text is refused as
    // well.
    QTest::newRow("between protected paragraphs") << "[one]|[two]" << 3 << 3 << false << 0 << 0 << "[one]|[two]";
}

// Input methods are how Chinese is typed: what they commit follows the rules
// of typed text and leaves every other character as it was.
void TestRichTextEditor::inputMethodCommit()
{
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, composing);
    QFETCH(int, replaceFrom);
    QFETCH(int, replaceLength);
    QFETCH(QString, after);

    Fixture f;
    setContent(f.edit, before);
    select(f.edit, from, to);
    if (composing) {
        // The preedit string carries no attributes and is replaced later by the commit.
        QInputMethodEvent preedit(QStringLiteral("zhongwen"), {});
        QApplication::sendEvent(f.edit, &preedit);
    }
    QInputMethodEvent commit;
    // replaceFrom counts from the cursor, so a negative value reaches back over text already
    // there.
    commit.setCommitString(QStringLiteral("中文"), replaceFrom, replaceLength);
    QApplication::sendEvent(f.edit, &commit);
    QCOMPARE(content(f.edit), after);

    // The protection shows, refuses typing and is stored.
    if (after.contains(QLatin1Char('['))) {
        // This works because each character before the '[' is one UTF-16 unit and one position,
        // "中", "文" and the '|' break included. The selection then picks the second protected
        // letter.
        const int protectedAt = int(after.indexOf(QLatin1Char('['))); // no marker before it
        select(f.edit, protectedAt + 1, protectedAt + 2);
        // Check3[3] ticked shows that the selection is protected.
        QVERIFY(f.panel.Check3[3]->isChecked());
        QTest::keyClicks(f.edit, QStringLiteral("x"));
        QCOMPARE(content(f.edit), after);
    }
    // Reading the editor's RTF into a fresh editor must give the same pattern, so both the
    // committed text and the protection are stored.
    const QString rtf = f.edit->rtf();
    RichTextEdit stored;
    QVERIFY(stored.setRtf(rtf).ok());
    QCOMPARE(content(&stored), after);

    // One undo takes the commit back, protection as it was (a preedit
    // removes a selection in a step of its own).
    if (after != before && !(composing && from != to)) {
        f.edit->undo();
        QCOMPARE(content(f.edit), before);
    }
}

// What was just dropped after protected text is the user's own, as typed text is.
void TestRichTextEditor::droppedTextCanBeDeleted()
{
    Fixture f;
    setContent(f.edit, QStringLiteral("free [fixed] tail"));
    // Position 10 is right after "fixed", where dropped text goes in as free text, just as typed
    // text does.
    dropFromOutside(f.edit, 10, QStringLiteral("dropped"));
    QCOMPARE(content(f.edit), QStringLiteral("free [fixed]dropped tail"));
    // "dropped" fills positions 10 to 16, so 10 to 17 selects all of it and nothing else.
    select(f.edit, 10, 17);
    QVERIFY(!f.panel.Check3[3]->isChecked());
    QTest::keyClick(f.edit, Qt::Key_Delete);
    QCOMPARE(content(f.edit), QStringLiteral("free [fixed] tail"));

    dropFromOutside(f.edit, 10, QStringLiteral("again"));
    f.edit->moveCursor(QTextCursor::Start);
    f.edit->undo();
    QCOMPARE(content(f.edit), QStringLiteral("free [fixed] tail")); // one undo takes the whole drop back
}

void TestRichTextEditor::tooLargeToLayOut_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("refusal"); // "" when it goes in

    const QString unbroken = QStringLiteral("内容过大，无法放入：其中有超过2000个字符连续无处换行。");
    // Pasting 1,500,000 letters into a four-letter paragraph crosses the whole-text bound of
    // 1,000,000.
    QTest::newRow("one unbroken 1.5 MB paragraph") << "free" << 4 << QString(1'500'000, QLatin1Char('x')) << false
                                                   << "内容过大，无法放入：全文超过1000000个字符。";
    // Pasted at 2, the x's join "fr" and "ee" into one stretch of 3,004 letters.
    QTest::newRow("3,000 characters without a break") << "free" << 2 << QString(3'000, QLatin1Char('x')) << false
                                                      << unbroken;
    // 1,000 + 1,500 = 2,500 letters in one stretch: pasted text counts together with the stretch
    // it lands in.
    QTest::newRow("joined to the stretch it lands in") << QString(1'000, QLatin1Char('x')) << 500
                                                       << QString(1'500, QLatin1Char('x')) << false << unbroken;
    // After the blank, the stretch holds only the 1,500 pasted letters, which is within the bound.
    QTest::newRow("after a blank") << "free " << 5 << QString(1'500, QLatin1Char('x')) << false << "";
    // The leading newline starts a new paragraph, so the 1,000 and the 1,500 letters stay separate
    // stretches.
    QTest::newRow("its own paragraph") << QString(1'000, QLatin1Char('x')) << 1'000
                                       << "\n" + QString(1'500, QLatin1Char('x')) << false << "";
    // A drop is held to the same bound as a paste.
    QTest::newRow("dropped") << "free" << 2 << QString(3'000, QLatin1Char('x')) << true << unbroken;
}

// A paste or drop the editor could not lay out in reasonable time is
// refused with a message.
void TestRichTextEditor::tooLargeToLayOut()
{
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, inserted);
    QFETCH(bool, drop);
    QFETCH(QString, refusal);
    Fixture f;
    f.edit->setPlainText(before);
    if (drop) {
        dropFromOutside(f.edit, at, inserted);
    } else {
        select(f.edit, at, at);
        QApplication::clipboard()->setText(inserted);
        QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    }
    // Each refused row shows exactly one message, and each accepted row shows none.
    QCOMPARE(f.ui.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    // A refused insertion leaves the length unchanged, so none of it goes in. An accepted one adds
    // exactly its length, with the newline counting as one character.
    QCOMPARE(f.edit->toPlainText().size(), before.size() + (refusal.isEmpty() ? inserted.size() : 0));
}

void TestRichTextEditor::protectionCanBeTakenOff()
{
    Fixture f;
    setContent(f.edit, QStringLiteral("free [fixed] tail"));
    // 5 to 10 selects all of "fixed", so the protection box shows ticked.
    select(f.edit, 5, 10);
    QVERIFY(f.panel.Check3[3]->isChecked());
    // Clicking the ticked box takes protection off the whole selection, after which typing
    // replaces the selection.
    f.panel.Check3[3]->click();
    QCOMPARE(content(f.edit), QStringLiteral("free fixed tail"));
    QTest::keyClicks(f.edit, QStringLiteral("x"));
    QCOMPARE(content(f.edit), QStringLiteral("free x tail"));

    select(f.edit, 0, 4);
    // With free text selected, the same box puts protection on.
    f.panel.Check3[3]->click();
    QCOMPARE(content(f.edit), QStringLiteral("[free] x tail"));
}

void TestRichTextEditor::contextMenuOffersNoCutOverProtection()
{
    Fixture f;
    setContent(f.edit, QStringLiteral("free [fixed] tail"));
    for (const auto& [from, to, allowed] : {std::tuple{3, 7, false}, std::tuple{0, 3, true}}) {
        select(f.edit, from, to);
        bool checked = false;
        // The check is queued on a zero timer so that it runs from the event loop while the menu
        // is shown. Closing the menu lets the event handling finish.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* a : menu->actions()) {
                // Cut and Delete are found by these object names, and both must be enabled only
                // when the selection touches no protected text.
                if (a->objectName() == QLatin1String("edit-cut") || a->objectName() == QLatin1String("edit-delete")) {
                    QCOMPARE(a->isEnabled(), allowed);
                    checked = true;
                }
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), f.edit->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(f.edit->viewport(), &event);
        // checked stays false if the lambda never ran or found neither action.
        QVERIFY(checked);
    }
}

void TestRichTextEditor::rtfRoundTripThroughTheEditor()
{
    Fixture f;
    // The pattern mixes alignment, protection, bold and a CJK character across two paragraphs.
    setContent(f.edit, QStringLiteral("=free [fixed] *bold*|>[龍] end"));
    const QString before = content(f.edit);
    const QString rtf = f.edit->rtf();
    QVERIFY(f.edit->setRtf(rtf).ok());
    QCOMPARE(content(f.edit), before);
    // Writing again must produce the same RTF, not just the same look.
    QCOMPARE(f.edit->rtf(), rtf);
    // what was read is protected as it was
    select(f.edit, 7, 7);
    // Position 7 is inside "fixed" (the '=' takes no position), so the typed x is refused.
    QTest::keyClicks(f.edit, QStringLiteral("x"));
    QCOMPARE(content(f.edit), before);
}

void TestRichTextEditor::loadsAFileAsRtf()
{
    Fixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.rtf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes declare code page 936 and put the second character inside a \protect group, which
    // the expected "中[文]" shows as protected.
    file.write("{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0{\\protect \\'ce\\'c4}}");
    file.close();
    // The result tests true only when the file was read, and then also carries the reader's ok().
    const auto result = f.edit->loadRtfFile(path);
    QVERIFY(result && result->ok());
    QCOMPARE(content(f.edit), QStringLiteral("中[文]"));
    // A missing file gives a result that tests false.
    QVERIFY(!f.edit->loadRtfFile(dir.filePath(QStringLiteral("missing.rtf"))));
}

void TestRichTextEditor::mixedSelectionShowsEmptyAndChangesNothing()
{
    Fixture f;
    QTextCursor c(f.edit->document());
    QTextCharFormat a;
    a.setFontFamilies({QStringLiteral("宋体")});
    a.setFontWeight(QFont::Bold);
    // "ab" is 宋体 and bold; "cd" is Arial at 14 points and not bold.
    c.insertText(QStringLiteral("ab"), a);
    QTextCharFormat b;
    b.setFontFamilies({QStringLiteral("Arial")});
    b.setFontPointSize(14);
    c.insertText(QStringLiteral("cd"), b);
    const QString rtf = f.edit->rtf();

    select(f.edit, 0, 1);
    // A selection inside one run shows that run's bold and family.
    QVERIFY(f.panel.Check3[0]->isChecked());
    QCOMPARE(f.panel.Text8->text(), QStringLiteral("宋体"));
    // Across both runs the family and size differ, so both boxes are left empty and bold is
    // unticked.
    select(f.edit, 0, 4);
    QCOMPARE(f.panel.Text8->text(), QString());
    QCOMPARE(f.panel.Text9->text(), QString());
    QVERIFY(!f.panel.Check3[0]->isChecked());
    QCOMPARE(f.edit->rtf(), rtf); // unticking to show the mixture stripped no bold
}

void TestRichTextEditor::selectionOfOneSizeShowsIt()
{
    Fixture f;
    // \fs28 is 28 half-points, i.e. 14 points, for both runs, while \f0 and \f1 name different
    // fonts. Selecting 1 to 3 spans "b" and "c".
    f.edit->setRtf(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B;}}\\f0\\fs28 ab\\f1 cd}"));
    select(f.edit, 1, 3);
    QCOMPARE(f.panel.Text8->text(), QString());
    QCOMPARE(f.panel.Text9->text(), QStringLiteral("14"));
}

void TestRichTextEditor::swatchSevenColoursRed()
{
    Fixture f;
    setContent(f.edit, QStringLiteral("colour me"));
    select(f.edit, 0, 6);
    // Clicking Label20 opens Picture5. Clicking Label19[7] then closes it and colours both the
    // indicator and the selection red (255, 0, 0).
    QTest::mouseClick(f.panel.Label20, Qt::LeftButton);
    QVERIFY(f.panel.Picture5->isVisible());
    QTest::mouseClick(f.panel.Label19[7], Qt::LeftButton);
    QVERIFY(!f.panel.Picture5->isVisible());
    QCOMPARE(f.panel.Label20->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(f.edit->selectionAttributes().color, std::optional<QColor>(QColor(255, 0, 0)));
    // 6 to 9 is " me", which was never coloured. The attribute is then a set optional holding an
    // invalid QColor, not an empty optional.
    select(f.edit, 6, 9);
    QCOMPARE(f.edit->selectionAttributes().color, std::optional<QColor>(QColor()));
}

void TestRichTextEditor::indicatorShowsAndHidesThePalette()
{
    Fixture f;
    QVERIFY(!f.panel.Picture5->isVisible());
    QTest::mouseClick(f.panel.Label20, Qt::LeftButton);
    QVERIFY(f.panel.Picture5->isVisible());
    // A second click on the same indicator hides the palette again.
    QTest::mouseClick(f.panel.Label20, Qt::LeftButton);
    QVERIFY(!f.panel.Picture5->isVisible());
}

void TestRichTextEditor::fontDialog_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::newRow("bold and underline") << true << false << true;
    QTest::newRow("italic only") << false << true << false;
}

void TestRichTextEditor::fontDialog()
{
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    Fixture f;
    setContent(f.edit, QStringLiteral("*some* text"));
    select(f.edit, 0, 9);
    // The queued choice is the answer the panel gets when it opens the font dialog through FakeUi.
    f.ui.fonts.enqueue(platform::FontChoice{QStringLiteral("Arial"), 14, bold, italic, underline});
    f.panel.Command9->click();

    // fontPresets records each opening of the dialog with what it was preset to; there is one
    // opening here.
    QCOMPARE(f.ui.fontPresets.size(), 1);
    const platform::FontChoice preset = f.ui.fontPresets.first();
    QCOMPARE(preset.family, QStringLiteral("宋体"));
    QCOMPARE(preset.pointSize, 10.5);
    QVERIFY(!preset.bold); // mixed bold is preset off

    // After the answer, the boxes and the selection both carry every part of the choice.
    QCOMPARE(f.panel.Check3[0]->isChecked(), bold);
    QCOMPARE(f.panel.Check3[1]->isChecked(), italic);
    QCOMPARE(f.panel.Check3[2]->isChecked(), underline);
    QCOMPARE(f.panel.Text8->text(), QStringLiteral("Arial"));
    QCOMPARE(f.panel.Text9->text(), QStringLiteral("14"));
    const documents::SelectionAttributes s = f.edit->selectionAttributes();
    QCOMPARE(s.family, std::optional<QString>(QStringLiteral("Arial")));
    QCOMPARE(s.pointSize, std::optional<double>(14));
    QCOMPARE(s.bold, std::optional<bool>(bold));
    QCOMPARE(s.italic, std::optional<bool>(italic));
    QCOMPARE(s.underline, std::optional<bool>(underline));
}

void TestRichTextEditor::fontDialogCancelChangesNothing()
{
    Fixture f;
    setContent(f.edit, QStringLiteral("*some* text"));
    select(f.edit, 0, 2);
    f.panel.Text8->setText(QStringLiteral("Arial"));
    // Text typed into the boxes becomes the dialog's preset, as the checks below show, but changes
    // nothing by itself.
    f.panel.Text9->setText(QStringLiteral("not a size"));
    const QString rtf = f.edit->rtf();
    f.panel.Command9->click(); // no answer queued: Cancel
    QCOMPARE(f.ui.fontPresets.size(), 1);
    QCOMPARE(f.ui.fontPresets.first().family, QStringLiteral("Arial"));
    QCOMPARE(f.ui.fontPresets.first().pointSize, 0.0); // not numeric: no size preset
    // Bold is preset on because the selection, "so" at 0 to 2, is all bold.
    QVERIFY(f.ui.fontPresets.first().bold);
    // Cancel leaves the document and the boxes as they were.
    QCOMPARE(f.edit->rtf(), rtf);
    QVERIFY(f.panel.Check3[0]->isChecked());
    QCOMPARE(f.panel.Text8->text(), QStringLiteral("Arial"));
}

void TestRichTextEditor::fontDialogRefusedOverProtection()
{
    Fixture f;
    setContent(f.edit, QStringLiteral("free [fixed] tail"));
    // 3 to 7 reaches into "fixed", so the whole choice is refused, including for the free letters.
    select(f.edit, 3, 7);
    const QString rtf = f.edit->rtf();
    f.ui.fonts.enqueue(platform::FontChoice{QStringLiteral("Arial"), 20, true, true, true});
    f.panel.Command9->click();
    QCOMPARE(f.edit->rtf(), rtf);
    QVERIFY(!f.panel.Check3[0]->isChecked()); // the boxes show the text as it stayed
    // 10.5 is the size the text kept, shown instead of the chosen 20.
    QCOMPARE(f.panel.Text9->text(), QStringLiteral("10.5"));
}

void TestRichTextEditor::alignmentRefusedShowsTheRealAlignment()
{
    Fixture f;
    setContent(f.edit, QStringLiteral(">free [fixed]"));
    select(f.edit, 0, 2);
    // Option1[1] is ticked for the right-aligned paragraph the ">" pattern sets.
    QVERIFY(f.panel.Option1[1]->isChecked());
    // The click is refused because the paragraph holds protected text. The buttons then show the
    // alignment the paragraph kept, not the one clicked.
    f.panel.Option1[0]->click();
    QCOMPARE(content(f.edit), QStringLiteral(">free [fixed]"));
    QVERIFY(f.panel.Option1[1]->isChecked());
    QVERIFY(!f.panel.Option1[0]->isChecked());
}

void TestRichTextEditor::typingInTheFontBoxesChangesNothing()
{
    Fixture f;
    setContent(f.edit, QStringLiteral("text"));
    select(f.edit, 0, 4);
    const QString rtf = f.edit->rtf();
    f.panel.Text8->clear();
    // Keystrokes in the family and size boxes leave the document's RTF as it was.
    QTest::keyClicks(f.panel.Text8, QStringLiteral("Arial"));
    f.panel.Text9->clear();
    QTest::keyClicks(f.panel.Text9, QStringLiteral("30"));
    QCOMPARE(f.edit->rtf(), rtf);
}

void TestRichTextEditor::looksRight()
{
    Fixture f;
    setContent(f.edit, QStringLiteral("=centred *bold* [protected] text|plain"));
    // The palette is opened before the screenshot so that it is captured too.
    QTest::mouseClick(f.panel.Label20, Qt::LeftButton);
    testing::screenshot(&f.panel, QStringLiteral("rich_text_editor"));
    // The open palette must end above the bottom of the panel.
    QVERIFY(f.panel.Picture5->geometry().bottom() < f.panel.height());
}

QTEST_MAIN(TestRichTextEditor)
#include "tst_rich_text_editor.moc"
