#pragma once
// The one grammar of an item formula, which its check and the expansion's
// result both follow: arithmetic over numbers and item references, where a
// reference ("R", the row's digits, "E") has no value and counts as 0.
// Blanks around tokens; "+" and "-" between terms, "*" and "/" between
// factors, a sign before a factor binding tighter than "*" and "/"; a factor
// is a number (digits with an optional point and digits, ".5", "5."), a
// reference or an expression in parentheses. Nothing else is taken: no other
// name, no exponent, no function call, no other operator.

#include <QString>

#include <functional>
#include <optional>

namespace budget {

struct FormulaVerdict {
    bool accepted = false;
    QString description; // why not, for the user
    double value = 0;    // the value with every reference 0, when accepted
};

// What a formula may hold besides its grammar.
struct FormulaBounds {
    int maxLength = 0; // characters: the size of the column it is stored in (0: no cap)
    int rows = -1;     // a reference names a row 1..rows (negative: any row)
    int ownRow = 0;    // the row of the item the formula belongs to, which it never names (0: none)
};

// The deepest nesting of parentheses checked.
constexpr int kFormulaMaxDepth = 100;

// The empty formula (or blanks) is accepted, with the value 0.
FormulaVerdict checkFormula(const QString& formula, const FormulaBounds& bounds);

// The formula box as the editing buttons see it: the text, the caret (the
// start of the selection, 0..length) and the length of the selection.
struct FormulaEdit {
    QString text;
    int caret = 0;
    int selected = 0;
    bool operator==(const FormulaEdit&) const = default;
};

// A click (or the end of del, a caret move, a reference insert) selects the
// whole number, reference or sign holding the character before the caret.
// After the last character, or in a one-character text, nothing changes.
FormulaEdit selectUnit(const FormulaEdit& e);
// A keypad key: in front of a single selected character, else in place of
// the selection; the caret right after it, nothing selected.
FormulaEdit insertKey(const FormulaEdit& e, const QString& key);
// A reference to list row n goes in as a key does, then is selected.
FormulaEdit insertReference(const FormulaEdit& e, int row);
// back: the selection, or the character before the caret; nothing at 0.
FormulaEdit deleteBack(const FormulaEdit& e);
// del: the selection, or the character after the caret; then a unit.
FormulaEdit deleteForward(const FormulaEdit& e);
// "←" and "→": one character beyond the selection, then a unit.
FormulaEdit caretLeft(const FormulaEdit& e);
FormulaEdit caretRight(const FormulaEdit& e);

// The expansion of a formula: every reference to an item with a formula
// replaced, in parentheses, by that formula expanded in turn.
struct FormulaExpansion {
    bool ok = false;
    QString text;
    QString why; // when not ok, for the user
};
// What a reference's row holds: outside the list, or an item with its
// stored formula (none when it has no formula row or a Null one).
struct ReferencedItem {
    bool listed = false;
    std::optional<QString> formula;
};
// Ends on every input: a cycle, references nested deeper than the grammar
// takes, a row outside the list, an "R" without its "E", anything but
// digits between them, a result over maxLength or one the grammar refuses
// (an item's formula "1+*(" or "") fail it.
FormulaExpansion expandFormula(const QString& formula, int maxLength,
                               const std::function<ReferencedItem(int row)>& itemAt);

} // namespace budget
