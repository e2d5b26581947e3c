#pragma once
// Input held to the columns it is saved into. A box that writes a column
// takes no more characters than the column holds (sizes from the embedded
// schema, db/column_sizes.h); characters are code points, not UTF-16 units,
// and are counted after the trim the save applies. Nothing is cut: an edit
// or paste that would overflow, or that brings a character the box does not
// take, is refused whole. Boxes that show stored or handed-over text show it
// as plain text.

#include <QList>
#include <QString>
#include <QValidator>
#include <QVariant>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace shell {

struct EditCheck;

// How a save trims a box's text before it writes it.
enum class Trim {
    None,       // written as typed
    Blanks,     // leading and trailing " " removed
    Whitespace, // leading and trailing white space removed (QString::trimmed)
};

QString applyTrim(const QString& text, Trim trim);
// Characters (code points): a surrogate pair counts once.
int characterCount(const QString& text);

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

private:
    int m_limit = 0;
    Trim m_trim = Trim::None;
    QString m_allowed;
    bool m_onePoint = false;
    bool m_codePart = false;
};

// The box's InputRule, installed when it has none yet.
InputRule* inputRule(QLineEdit* box);

// Holds the box to the column's size. Returns the limit (0: none known).
int holdToColumn(QLineEdit* box, const QString& table, const QString& column, Trim trim = Trim::None);
int holdToLimit(QLineEdit* box, int characters, Trim trim = Trim::None);
// A "code name" box whose code (the text before the first blank, white
// space around the text passed over) is saved into the column: the code is held to it.
int holdCodeToColumn(QLineEdit* box, const QString& table, const QString& column);
// Multi-line boxes: an edit that would overflow is undone at once. Text the
// window sets as a whole (a record shown) is kept as it is.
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

// A code or name of blanks only (white space of any kind) counts as empty.
bool isBlank(const QString& text);

// Numbers held to their column. A box's text is a plain decimal number (no
// exponent, no "inf"/"nan", no hex); it is rounded as the column rounds
// (DECIMAL(p,s) half away from zero to s places, REAL to the digits a single
// float keeps) and refused when the column cannot hold it: more whole digits
// than a DECIMAL keeps (or than the double carrying it holds), beyond an
// INT's range, a fraction in a whole-number column, a whole number past a
// REAL's significand (2^24), whose units it would lose.

// What a number means beyond its column.
struct NumberMeaning {
    bool negativeAllowed = true;   // false: a count, size or duration
    std::optional<double> highest; // a bound of its own, within the column's
};
inline const NumberMeaning kAnyNumber{};
// A count, size or duration: never below zero.
inline const NumberMeaning kNotNegative{false, std::nullopt};

// Why a number box's text is not taken.
enum class NumberFault {
    None,
    NotANumber,   // not a plain decimal number, or not whole for a whole-number column
    Negative,     // below zero where the meaning says it never is
    BeyondColumn, // more than the column (or the meaning's own bound) holds
};

struct ColumnNumber {
    NumberFault fault = NumberFault::NotANumber;
    double value = 0; // as the column stores it: rounded, never -0
    bool ok() const { return fault == NumberFault::None; }
};

ColumnNumber readNumber(const QString& text, const QString& table, const QString& column,
                        const NumberMeaning& meaning = kAnyNumber);
// The value readNumber takes; nullopt for any fault.
std::optional<double> numberForColumn(const QString& text, const QString& table, const QString& column,
                                      const NumberMeaning& meaning = kAnyNumber);
// The same test for a number already parsed (e.g. by a window's own rule);
// for REAL and FLOAT only the range, as an exponent read may reach it.
bool numberFitsColumn(double value, const QString& table, const QString& column);
// The message for a refused number, naming its field: "注册资金超出允许的范围！".
QString numberFaultMessage(NumberFault fault, const QString& field);
// The checks an editor's save runs on a number box, in order: not a number
// (the window's own message), then below zero and beyond its column, each
// naming the field; each puts the focus in the box.
QList<EditCheck> numberChecks(std::function<ColumnNumber()> read, const QString& notANumber,
                              const QString& field, QWidget* box);
// A stored number as its box shows it: plain decimal as the column holds it
// (rounded to a DECIMAL's places, a REAL's digits; never an exponent, which
// the box would not take back), trailing zeros dropped down to minPlaces;
// "" for Null.
QString numberText(double value, const QString& table, const QString& column, int minPlaces = 0);
QString numberText(const QVariant& value, const QString& table, const QString& column, int minPlaces = 0);

// Shows text as it is, never as rich text.
void setPlainText(QLabel* label, const QString& text);
// Every label under root (status panels included) shows its text as plain text.
void showLabelsAsPlainText(QWidget* root);

} // namespace shell
