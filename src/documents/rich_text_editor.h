#pragma once
// The rich-text editor of the body templates. Its content goes in and out
// as RTF (documents/rich_text_rtf.h). Text marked protected refuses every
// change from the user: typing inside it, deleting, cutting, pasting or
// dropping over it, formatting it, and aligning a paragraph that holds it.
// Text typed right after protected text is not protected. Only the
// protection itself may be taken off again. A paste or drop that would give
// a paragraph the editor cannot lay out in reasonable time is refused with a
// message.

#include "documents/rich_text_rtf.h"

#include <QColor>
#include <QTextEdit>

#include <optional>

namespace documents {

// The attributes of the selection; nullopt where the selection mixes values.
struct SelectionAttributes {
    std::optional<QString> family;
    std::optional<double> pointSize;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> isProtected;
    std::optional<QColor> color; // an invalid colour: the automatic one
    std::optional<int> alignment; // 0 left, 1 right, 2 centre
};

class RichTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextEdit(QWidget* parent = nullptr);

    QString rtf() const;
    // Replaces the content; the undo history starts again. A text the editor
    // could not lay out in reasonable time (documents/layout_limits.h) is
    // refused: the content stays and *refused says which bound it goes over.
    RtfReadResult setRtf(const QString& rtf, QString* refused = nullptr);
    // nullopt when the file cannot be read (only a regular file is read).
    std::optional<RtfReadResult> loadRtfFile(const QString& path, QString* refused = nullptr);

    SelectionAttributes selectionAttributes() const;

    // The toolbar's changes to the selection (or, without one, to what is
    // typed next). False when protected text refuses them; nothing changes.
    bool mergeSelectionFormat(const QTextCharFormat& modifier);
    void setSelectionProtected(bool on);
    bool setSelectionAlignment(int value);

    // What protection allows: changing the characters in [from, to), and
    // inserting at a position (refused only inside protected text).
    bool canChange(int from, int to) const;
    bool canInsertAt(int position) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool canEdit(const QTextCursor& cursor) const;
    bool protectedAt(int position) const;
    // Runs an insertion the user makes at the cursor; what it adds (from
    // where the selection started to where the cursor then stands) is left
    // unprotected.
    template <class F> void insertUnprotected(F&& insert);
    template <class Read> RtfReadResult replaceContent(Read&& read, QString* refused);
    // False, after a message, when inserting the text at the cursor would go
    // over a layout bound.
    bool canLayOut(const QMimeData* source);
    // Takes protection off the protected characters in [from, to) only.
    void unprotect(int from, int to);
    void typeUnprotectedNext();
};

} // namespace documents
