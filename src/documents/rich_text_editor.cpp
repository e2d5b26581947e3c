/*
 * A QTextEdit in which text whose format isProtected marks can be neither changed nor typed
 * inside: keys, input methods, paste, drop, the context menu, formatting and alignment each ask
 * canChange, canInsertAt or canEdit first, and these read protection from fragments and from the
 * breaks between protected paragraphs. Text that does go in loses the protected mark through
 * insertUnprotected and unprotect, so it never inherits protection from its neighbours. Whole
 * content from setRtf or loadRtfFile is read into a scratch document and checked with
 * layoutProblem first, and only read into the editor when it fits.
 */
#include "documents/rich_text_editor.h"

#include "documents/layout_limits.h"
#include "platform/regular_file.h"
#include "platform/ui.h"
#include "shell/input_boxes.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>
#include <utility>

namespace documents {

namespace {

// A position that no fragment contains, such as the block's own separator, counts as unprotected.
bool fragmentProtectedAt(const QTextBlock& block, int position)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.contains(position))
            return isProtected(f.charFormat());
    }
    return false;
}

bool blockHoldsProtected(const QTextBlock& block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (isProtected(it.fragment().charFormat()))
            return true;
    return false;
}

// Folds one value into a selection-wide attribute: the first value sets it, a later different
// value clears it to nullopt (mixed), and once cleared it stays so; the caller resets first.
template <class T> void combine(std::optional<T>& into, bool& first, const T& value)
{
    if (first)
        into = value;
    else if (into && !(*into == value))
        into.reset();
}

} // namespace

RichTextEdit::RichTextEdit(QWidget* parent) : QTextEdit(parent)
{
    // A document: Tab types a tab, as in a word processor.
    shell::typesTabs(this);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(10.5);
    document()->setDefaultFont(font);
    setAcceptRichText(true);
}

QString RichTextEdit::rtf() const
{
    return writeRtf(*document());
}

// read runs twice, on the scratch document and then on the editor's own, and must give the same
// content both times; the result returned is the scratch read's, also when the content is refused
// and the editor is left as it was.
template <class Read> RtfReadResult RichTextEdit::replaceContent(Read&& read, QString* refused)
{
    // Read aside first: the reader is quick, a layout of what it read may not be.
    QTextDocument aside;
    aside.setDefaultFont(document()->defaultFont());
    const RtfReadResult result = read(aside);
    const QString problem = layoutProblem(aside);
    if (refused)
        *refused = problem;
    if (!problem.isEmpty())
        return result;
    // With undo off the replacement is no undoable step; turning undo off also drops the earlier
    // history.
    document()->setUndoRedoEnabled(false);
    read(*document());
    document()->setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
    return result;
}

RtfReadResult RichTextEdit::setRtf(const QString& rtf, QString* refused)
{
    return replaceContent([&](QTextDocument& into) { return readRtf(rtf, into); }, refused);
}

std::optional<RtfReadResult> RichTextEdit::loadRtfFile(const QString& path, QString* refused)
{
    const std::optional<QByteArray> bytes = platform::readRegularFile(path);
    // A file that cannot be read gives nullopt, which the caller can tell apart from refused
    // content.
    if (!bytes)
        return std::nullopt;
    return replaceContent([&](QTextDocument& into) { return readRtf(*bytes, into); }, refused);
}

// The paragraph break between two protected paragraphs is protected too;
// the break that ends the document never is.
bool RichTextEdit::protectedAt(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return false;
    // The separator is the block's last position: a block at 10 of length 6, five characters and a
    // break, has its separator at 15.
    const int separator = block.position() + block.length() - 1;
    if (position < separator)
        return fragmentProtectedAt(block, position);
    const QTextBlock next = block.next();
    // position > block.position() leaves out an empty paragraph, and next.length() > 1 an empty
    // next one; both sides of the break must be protected for it to be.
    return next.isValid() && position > block.position() && next.length() > 1
        && fragmentProtectedAt(block, position - 1) && fragmentProtectedAt(next, next.position());
}

bool RichTextEdit::canChange(int from, int to) const
{
    // Refuses the range [from, to) when any protected fragment overlaps it or any protected
    // paragraph break lies inside it.
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() < to && f.position() + f.length() > from && isProtected(f.charFormat()))
                return false;
        }
        const int separator = b.position() + b.length() - 1;
        if (separator >= from && separator < to && protectedAt(separator))
            return false;
    }
    return true;
}

bool RichTextEdit::canInsertAt(int position) const
{
    // Insertion is refused only strictly inside protected text; at either edge of a protected run,
    // and at position 0, text may go in, and is then unprotected.
    return !(position > 0 && protectedAt(position - 1) && protectedAt(position));
}

bool RichTextEdit::canEdit(const QTextCursor& cursor) const
{
    if (cursor.hasSelection())
        return canChange(cursor.selectionStart(), cursor.selectionEnd());
    return canInsertAt(cursor.position());
}

// Runs the insertion and clears the protected mark from all it added, which lies from the old
// selection start to where the cursor stands afterwards.
template <class F> void RichTextEdit::insertUnprotected(F&& insert)
{
    // The cursor, not the document's change notices: a drop inserts inside
    // an edit block, which holds them back, and an input method's preedit
    // reports its whole paragraph as changed.
    const int from = textCursor().selectionStart();
    insert();
    unprotect(from, textCursor().position());
    typeUnprotectedNext();
}

void RichTextEdit::unprotect(int from, int to)
{
    // The document's final separator cannot take a format, so the range stops before it.
    to = qMin(to, document()->characterCount() - 1);
    if (from >= to)
        return;
    struct Run {
        int from;
        int to;
        QTextCharFormat format;
    };
    QList<Run> runs;
    // Clips each run to the range and collects only protected ones, with just the mark removed;
    // the formats are applied after the walk so the fragments are not changed while they are
    // walked.
    auto take = [&](int a, int b, QTextCharFormat format) {
        a = qMax(a, from);
        b = qMin(b, to);
        if (a < b && isProtected(format)) {
            format.clearProperty(kProtectedProperty);
            runs.append({a, b, format});
        }
    };
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            take(it.fragment().position(), it.fragment().position() + it.fragment().length(),
                 it.fragment().charFormat());
        // the paragraph break carries the format the next paragraph starts with
        const int separator = b.position() + b.length() - 1;
        if (b.next().isValid())
            take(separator, separator + 1, b.next().charFormat());
    }
    if (runs.isEmpty())
        return;
    QTextCursor c(document());
    // Joining the previous edit block makes the insertion and its unprotecting undo as one step.
    c.joinPreviousEditBlock();
    for (const Run& run : runs) {
        c.setPosition(run.from);
        c.setPosition(run.to, QTextCursor::KeepAnchor);
        c.setCharFormat(run.format);
    }
    c.endEditBlock();
}

// What is typed next follows the text just added.
void RichTextEdit::typeUnprotectedNext()
{
    QTextCursor c = textCursor();
    // The cursor's format is what the next typed character takes, so a protected one is cleared
    // here.
    if (!c.hasSelection() && isProtected(c.charFormat())) {
        QTextCharFormat f = c.charFormat();
        f.clearProperty(kProtectedProperty);
        c.setCharFormat(f);
        setTextCursor(c);
    }
}

void RichTextEdit::keyPressEvent(QKeyEvent* event)
{
    QTextCursor c = textCursor();
    auto refuse = [event] { event->accept(); };

    // A cut with no selection is passed on; one with a selection must be editable.
    if (event->matches(QKeySequence::Cut)) {
        if (c.hasSelection() && !canEdit(c))
            return refuse();
        return QTextEdit::keyPressEvent(event);
    }
    const bool back = event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord);
    const bool forward = event->key() == Qt::Key_Delete || event->matches(QKeySequence::DeleteEndOfWord)
        || event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine);
    if ((back || forward) && !isReadOnly()) {
        // With no selection the range the key would delete is built on a copy of the cursor and
        // checked; the key itself then does the deleting. The line-end keys take the paragraph
        // break into the checked range.
        if (!c.hasSelection()) {
            if (event->matches(QKeySequence::DeleteCompleteLine)) {
                c.movePosition(QTextCursor::StartOfBlock);
                c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
                c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            } else if (back) {
                c.movePosition(event->modifiers() & Qt::ControlModifier ? QTextCursor::PreviousWord
                                                                        : QTextCursor::PreviousCharacter,
                               QTextCursor::KeepAnchor);
            } else {
                c.movePosition(event->modifiers() & Qt::ControlModifier ? QTextCursor::NextWord
                                                                        : QTextCursor::NextCharacter,
                               QTextCursor::KeepAnchor);
            }
        }
        if (c.hasSelection() && !canEdit(c))
            return refuse();
        return QTextEdit::keyPressEvent(event);
    }

    const QString text = event->text();
    // Ctrl with Alt is AltGr on some keyboards: it types
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shortcut = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    // Enter, Return and Tab count as typing, so they are checked like printable characters.
    const bool typing = !text.isEmpty() && !shortcut
        && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\r') || text.at(0) == QLatin1Char('\n')
            || text.at(0) == QLatin1Char('\t'));
    if (typing && !isReadOnly()) {
        if (!canEdit(c))
            return refuse();
        insertUnprotected([&] { QTextEdit::keyPressEvent(event); });
        return;
    }
    // Navigation, shortcuts and read-only keys pass on unchecked.
    QTextEdit::keyPressEvent(event);
}

void RichTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const int replaced = event->replacementLength();
    const bool touchesText = !commit.isEmpty() || !event->preeditString().isEmpty() || replaced > 0
        || textCursor().hasSelection(); // ending a composition removes the selection
    if (isReadOnly() || !touchesText) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    // The event's positions count from the cursor once the selection is gone.
    const QTextCursor c = textCursor();
    // before maps a position counted after the selection is gone back onto the document as it is
    // now: selection 10..14 (removed 4) with replacement start 1 and length 2 gives at = 11 and
    // the checked range before(11, true) = 15 to before(13, false) = 17.
    const int start = c.selectionStart();
    const int removed = c.selectionEnd() - start;
    const int at = start + event->replacementStart();
    const auto before = [&](int p, bool startsRange) {
        return p > start || (startsRange && p == start) ? p + removed : p;
    };
    // canEdit covers the selection the composition replaces; the branches below add the
    // replacement range or the insertion point.
    bool allowed = canEdit(c);
    if (replaced > 0)
        allowed = allowed && canChange(before(at, true), before(at + replaced, false));
    else if (!commit.isEmpty() && removed == 0)
        allowed = allowed && canInsertAt(before(at, true));
    if (!allowed) {
        event->accept();
        return;
    }
    QTextEdit::inputMethodEvent(event);
    // The committed text stands where the replacement was; nothing else
    // changes its format.
    unprotect(at, at + int(commit.size()));
    typeUnprotectedNext();
}

bool RichTextEdit::canLayOut(const QMimeData* source)
{
    // The paragraphs the insertion touches, as they would read afterwards.
    const QTextCursor c = textCursor();
    // The paragraphs the selection touches are rebuilt as they would read: with 100 characters in
    // all, a selection 40..50 inside one 29-character paragraph at 30 gives a 10-character head, a
    // 9-character tail and others = 100 - 10 - 10 - 9 = 71.
    const QTextBlock first = document()->findBlock(c.selectionStart());
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    const QString head = first.text().left(c.selectionStart() - first.position());
    const QString tail = last.text().mid(c.selectionEnd() - last.position());
    const qsizetype others = document()->characterCount() - 1 - (c.selectionEnd() - c.selectionStart())
        - head.size() - tail.size();
    QStringList inserted;
    // Both the plain and the HTML form are checked, as either may be what gets inserted.
    if (source->hasText())
        inserted << source->text();
    if (source->hasHtml())
        inserted << QTextDocumentFragment::fromHtml(source->html()).toPlainText();
    for (const QString& text : inserted) {
        const QString problem = layoutProblem(QString(head + text + tail), others);
        if (!problem.isEmpty()) {
            platform::ui().message(QStringLiteral("内容过大，无法放入：%1。").arg(problem), platform::Buttons::Ok,
                                   platform::Icon::Warning);
            return false;
        }
    }
    return true;
}

void RichTextEdit::insertFromMimeData(const QMimeData* source)
{
    // A protected spot refuses silently; only a layout refusal shows the message.
    if (!canEdit(textCursor()) || !canLayOut(source))
        return;
    insertUnprotected([&] { QTextEdit::insertFromMimeData(source); });
}

void RichTextEdit::dropEvent(QDropEvent* event)
{
    // A move from this editor removes the dragged text before the drop is
    // inserted, so both ends are checked first.
    const QTextCursor at = cursorForPosition(event->position().toPoint());
    const bool fromHere = event->source() == this || event->source() == viewport();
    const bool moves = fromHere && event->dropAction() == Qt::MoveAction;
    // The drop point must take an insertion, and a move from this editor also removes the current
    // selection, so that must be editable too; the ignored event drops nothing.
    if (!canInsertAt(at.position()) || (moves && !canEdit(textCursor()))) {
        event->ignore();
        return;
    }
    QTextEdit::dropEvent(event);
}

void RichTextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The unique_ptr deletes the menu once exec returns; only cut, delete and paste are limited,
    // copy and select-all stay.
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    const QTextCursor c = textCursor();
    const bool editable = canEdit(c);
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        if (name == QLatin1String("edit-cut") || name == QLatin1String("edit-delete")
            || name == QLatin1String("edit-paste"))
            action->setEnabled(action->isEnabled() && editable);
    }
    menu->exec(event->globalPos());
}

SelectionAttributes RichTextEdit::selectionAttributes() const
{
    const QTextCursor c = textCursor();
    const QTextDocument& doc = *document();
    SelectionAttributes s;
    // With no selection the cursor's format and paragraph decide, and protection means no
    // insertion is possible here.
    if (!c.hasSelection()) {
        const CharAttributes a = charAttributes(c.charFormat(), doc);
        s.family = a.family;
        s.pointSize = a.pointSize;
        s.bold = a.bold;
        s.italic = a.italic;
        s.underline = a.underline;
        s.isProtected = !canInsertAt(c.position());
        s.color = a.color;
        s.alignment = alignmentValue(c.blockFormat().alignment());
        return s;
    }
    const int from = c.selectionStart();
    const int to = c.selectionEnd();
    bool firstRun = true;
    bool firstBlock = true;
    // Alignment combines over every paragraph touched, character attributes over the fragments
    // overlapping the selection; a mixed value comes back as nullopt.
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        combine(s.alignment, firstBlock, alignmentValue(b.blockFormat().alignment()));
        firstBlock = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() >= to || f.position() + f.length() <= from)
                continue;
            const CharAttributes a = charAttributes(f.charFormat(), doc);
            combine(s.family, firstRun, a.family);
            combine(s.pointSize, firstRun, a.pointSize);
            combine(s.bold, firstRun, a.bold);
            combine(s.italic, firstRun, a.italic);
            combine(s.underline, firstRun, a.underline);
            combine(s.isProtected, firstRun, a.isProtected);
            combine(s.color, firstRun, a.color);
            firstRun = false;
        }
    }
    if (firstRun) { // only paragraph breaks selected
        const CharAttributes a = charAttributes(c.charFormat(), doc);
        s.family = a.family;
        s.pointSize = a.pointSize;
        s.bold = a.bold;
        s.italic = a.italic;
        s.underline = a.underline;
        s.isProtected = false;
        s.color = a.color;
    }
    return s;
}

bool RichTextEdit::mergeSelectionFormat(const QTextCharFormat& modifier)
{
    // Returns false and changes nothing when the selection or cursor is not editable.
    if (!canEdit(textCursor()))
        return false;
    mergeCurrentCharFormat(modifier);
    return true;
}

void RichTextEdit::setSelectionProtected(bool on)
{
    // Protection is set or cleared without canEdit, so any selection can take or lose the mark.
    QTextCharFormat f;
    f.setProperty(kProtectedProperty, on);
    mergeCurrentCharFormat(f);
}

bool RichTextEdit::setSelectionAlignment(int value)
{
    const QTextCursor c = textCursor();
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    // The paragraphs from the selection's first to its last are checked, the last included by the
    // break below; one holding any protected text refuses the alignment.
    for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        if (blockHoldsProtected(b))
            return false;
        if (b == last)
            break;
    }
    setAlignment(alignmentFromValue(value));
    return true;
}

} // namespace documents
