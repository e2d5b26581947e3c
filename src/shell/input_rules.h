#pragma once
// Input held to the columns it is saved into. A box that writes a column
// takes no more characters than the column holds (sizes from the embedded
// schema, db/column_sizes.h); characters are code points, not UTF-16 units,
// and are counted after the trim the save applies. Nothing is cut: an edit
// or paste that would overflow, or that brings a character the box does not
// take, is refused whole. A one-line box takes no control characters: a tab
// or line break becomes a blank, any other is dropped. Boxes that show stored
// or handed-over text show it as plain text.

#include <QString>
#include <QValidator>
#include <QVariant>

#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace shell {

// How a save trims a box's text before it writes it.
enum class Trim {
    None,       // written as typed
    Blanks,     // leading and trailing " " removed
    Whitespace, // leading and trailing white space removed (QString::trimmed)
};

QString applyTrim(const QString& text, Trim trim);
// Characters (code points): a surrogate pair counts once.
int characterCount(const QString& text);
// The first `characters` characters of text (a pair never split); all of it
// for 0.
QString firstCharacters(const QString& text, int characters);
// Text as a one-line box keeps it: a tab, a line break (CR, LF or CR LF) each
// one blank, every other control character (NUL...) dropped.
QString oneLineText(const QString& text);

// The characters the column holds; 0 when unlimited or unknown.
int columnLimit(const QString& table, const QString& column);
// True when text, trimmed as the save trims it, fits the column.
bool fitsColumn(const QString& text, const QString& table, const QString& column,
                Trim trim = Trim::None);

// The validator every held line edit carries: a character limit and,
// optionally, the only characters it takes. Typed and pasted text alike.
class InputRule : public QValidator {
public:
    explicit InputRule(QObject* parent = nullptr) : QValidator(parent) {}

    void setLimit(int characters, Trim trim) { m_limit = characters; m_trim = trim; }
    // Only these characters; with onePoint at most one ".". Empty: any.
    void setAllowed(const QString& characters, bool onePoint = false)
    {
        m_allowed = characters;
        m_onePoint = onePoint;
    }
    int limit() const { return m_limit; }
    // The limit holds the code part only: the text before the first blank.
    void setCodePartOnly(bool on) { m_codePart = on; }

    State validate(QString& input, int& pos) const override;
    // The box's text after its last change: an edit of a box that already
    // holds more than the limit (a record shown as stored) may shorten it,
    // never lengthen it.
    void setTextBefore(const QString& text) { m_before = text; }

private:
    int counted(const QString& text) const;

    QString m_before;
    int m_limit = 0;
    Trim m_trim = Trim::None;
    QString m_allowed;
    bool m_onePoint = false;
    bool m_codePart = false;
};

// The box's InputRule, installed when it has none yet. Every box it holds
// takes no control characters.
InputRule* inputRule(QLineEdit* box);

// Holds the box to the column's size. Returns the limit (0: none known).
int holdToColumn(QLineEdit* box, const QString& table, const QString& column, Trim trim = Trim::None);
int holdToLimit(QLineEdit* box, int characters, Trim trim = Trim::None);
// A "code name" box whose code (the text before the first blank, white
// space around the text passed over) is saved into the column: the code is held to it.
int holdCodeToColumn(QLineEdit* box, const QString& table, const QString& column);
// Multi-line boxes: an edit that would overflow is undone at once. Text the
// window sets as a whole (a record shown) is kept as it is; an edit may then
// shorten it, never lengthen it. Tab moves the focus on (tabLeavesBox).
int holdToColumn(QPlainTextEdit* box, const QString& table, const QString& column,
                 Trim trim = Trim::None);
int holdToColumn(QTextEdit* box, const QString& table, const QString& column, Trim trim = Trim::None);
int holdToLimit(QPlainTextEdit* box, int characters, Trim trim = Trim::None);
int holdToLimit(QTextEdit* box, int characters, Trim trim = Trim::None);

// The box takes only these characters, typed or pasted.
void allowOnly(QLineEdit* box, const QString& characters, bool onePoint = false);
inline const QString kDigits = QStringLiteral("0123456789");
// What the digit key filter lets through: digits and "-".
void allowDigits(QLineEdit* box);
// What the decimal key filter lets through: digits, "-" and one ".".
void allowDecimal(QLineEdit* box);

// Tab in a multi-line box moves to the next control, as in a one-line box.
void tabLeavesBox(QPlainTextEdit* box);
void tabLeavesBox(QTextEdit* box);
// Every multi-line box under root (a window, run as it loads), but a
// document editor that types its tabs (typesTabs).
void tabLeavesMultiLineBoxes(QWidget* root);
void typesTabs(QWidget* documentEditor);

// Shows a text in a one-line box from its first character, however wide.
void showText(QLineEdit* box, const QString& text);

// A date box that may show no date (a Null date): blank until a date is set.
void allowNoDate(QDateEdit* box);
bool allowsNoDate(const QDateEdit* box);
// The box's date; Null while it shows no date.
QVariant dateInBox(const QDateEdit* box);
// Shows a date; a Null or invalid one as no date where the box allows it,
// else as today.
void showDate(QDateEdit* box, const QVariant& date);

// A code or name of blanks only (white space of any kind) counts as empty.
bool isBlank(const QString& text);

// The number a box's text stands for when the column can store it: a plain
// decimal number (no exponent, no "inf"/"nan", no hex), finite, within the
// column's range and, for whole-number columns, whole. nullopt otherwise.
std::optional<double> numberForColumn(const QString& text, const QString& table,
                                      const QString& column);
// The same test for a number already parsed (e.g. by a window's own rule).
bool numberFitsColumn(double value, const QString& table, const QString& column);

// Shows text as it is, never as rich text.
void setPlainText(QLabel* label, const QString& text);
// Every label under root (status panels included) shows its text as plain text.
void showLabelsAsPlainText(QWidget* root);

} // namespace shell
