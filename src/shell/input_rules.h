#pragma once
// The rules input is held to, without a widget: the trims a save applies,
// characters counted as code points (not UTF-16 units), the size of the
// column text is saved into (from the embedded schema, db/column_sizes.h),
// the validator that cuts an edit or paste to the room left, and
// the numbers a column can store. shell/input_boxes.h holds the boxes to them.

#include <QList>
#include <QString>
#include <QStringView>
#include <QValidator>
#include <QVariant>

#include <functional>
#include <optional>

namespace shell {

// How a save trims a box's text before it writes it.
enum class Trim {
    None,       // written as typed
    Blanks,     // leading and trailing " " removed
    Whitespace, // leading and trailing white space removed (QString::trimmed)
};

QString applyTrim(const QString& text, Trim trim);
// The text without its leading and trailing blanks; tabs, line breaks and
// other white space are part of the value and stay (Trim::Blanks).
QString trimBlanks(const QString& text);
// Characters (code points): a surrogate pair counts once.
int characterCount(const QString& text);
// The first `characters` characters of text (a pair never split); all of it
// for 0.
QString firstCharacters(const QString& text, int characters);
// Text as a one-line box keeps it: a tab, a line break (CR, LF or CR LF) each
// one blank, every other control character (NUL...) dropped.
QString oneLineText(const QString& text);

// Where an edit changed a text: the part of `after` that is not in `before`
// (what was typed or pasted), in UTF-16 units.
struct EditedPart {
    qsizetype from = 0;
    qsizetype length = 0;
};
EditedPart editedPart(const QString& before, const QString& after);
// The units of the edited part kept when it is cut, at a character, to the
// most with which `fits` holds for the whole text (0: none fits).
qsizetype unitsThatFit(const QString& after, EditedPart part, const std::function<bool(const QString&)>& fits);

// Text as a multi-line box keeps it: line breaks as LF (a CR LF or a lone CR
// one LF), a tab kept where the box types tabs and else one blank, every
// other control character dropped.
QString multiLineText(const QString& text, bool tabs = false);

// The characters the column holds; 0 when unlimited or unknown.
int columnLimit(const QString& table, const QString& column);
// True when text, trimmed as the save trims it, fits the column.
bool fitsColumn(const QString& text, const QString& table, const QString& column,
                Trim trim = Trim::None);

// The validator every held line edit carries: a character limit and,
// optionally, the only characters it takes. Typed and pasted text alike; a
// one-line box takes no control characters (oneLineText).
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
    // Whether the change being validated is the user's edit (a paste, a key)
    // rather than a text the window sets as a whole; without it, every change
    // counts as the user's. The user's edit that overflows is cut to the room
    // left; a text set as a whole is kept as set.
    void setUserEditTest(std::function<bool()> userEdit) { m_userEdit = std::move(userEdit); }

private:
    int counted(const QString& text) const;

    mutable QString m_before;
    std::function<bool()> m_userEdit;
    int m_limit = 0;
    Trim m_trim = Trim::None;
    QString m_allowed;
    bool m_onePoint = false;
    bool m_codePart = false;
};

inline constexpr QStringView kDigits = u"0123456789";

// A code or name of blanks only (white space of any kind) counts as empty.
bool isBlank(const QString& text);

// A text holds a number when, trimmed, it is an optional sign and at least
// one digit, with one point at most ("-5", "2.", ".5"; not "", "-", ".",
// "1e5", "1.2.3").
bool isNumberText(const QString& text);

// The number a text begins with, as a box of free text counts it: blanks
// passed over (also between digits), one sign first, "." for the decimals;
// 0 when it begins with none ("12abc" 12, "abc" 0).
double leadingNumber(const QString& text);

// Numbers held to their column. A box's text is a plain decimal number (no
// exponent, no "inf"/"nan", no hex); it is rounded as the column rounds
// (DECIMAL(p,s) half away from zero to s places, REAL to the digits a single
// float keeps) and refused when the column cannot hold it: more whole digits
// than a DECIMAL keeps, beyond an INT's range, a fraction in a whole-number
// column, a whole number past a REAL's significand (2^24), whose units it
// would lose. A DECIMAL's number is held by its digits, which the server
// keeps all of; the embedded engine keeps a fraction in a double, so there
// a fraction past a double's digits is refused too (db::decimalValue).

// What a number means beyond its column.
struct NumberMeaning {
    bool negativeAllowed = true;   // false: a count, size, width, amount or duration
    std::optional<double> highest; // a bound of its own, within the column's
};
inline const NumberMeaning kAnyNumber{};
// A count, size, width, amount or duration: never below zero.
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
    double value = 0; // as the column stores it: rounded, never -0 (a DECIMAL's nearest double)
    // A DECIMAL, NUMERIC or MONEY column's number by its digits, to the
    // column's places ("99999999999999.99"); empty for the other columns.
    QString digits;
    bool ok() const { return fault == NumberFault::None; }
    // The value a write binds: a DECIMAL's digits (db::decimalValue), else value.
    QVariant stored() const;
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
// A stored number as its box shows it: plain decimal as the column holds it
// (rounded to a DECIMAL's places, a REAL's digits; never an exponent, which
// the box would not take back), trailing zeros dropped down to minPlaces;
// "" for Null. A DECIMAL's value given as digits or a whole number is shown
// by its digits, never through a double.
QString numberText(double value, const QString& table, const QString& column, int minPlaces = 0);
QString numberText(const QVariant& value, const QString& table, const QString& column, int minPlaces = 0);

} // namespace shell
