#pragma once
// The check of an item formula: arithmetic over numbers and names, where a
// name (an item reference such as R1E, or what is left of one) has no value
// and counts as 0. A restricted evaluator of its own: blanks around tokens;
// "+" and "-" between terms, "*" and "/" between factors, a sign before a
// factor binding tighter than "*" and "/"; a factor is a number (digits with
// an optional point and digits, ".5", "5."), a name (a letter, then letters,
// digits or "_") or an expression in parentheses. Nothing else is taken: no
// exponent, no function call, no other operator.

#include <QString>

namespace budget {

struct FormulaVerdict {
    bool accepted = false;
    QString description; // why not, for the user
    double value = 0;    // the value with every name 0, when accepted
};

// The longest formula and the deepest nesting of parentheses checked.
constexpr int kFormulaMaxLength = 4000;
constexpr int kFormulaMaxDepth = 100;

// The empty formula (or blanks) is accepted, with the value 0.
FormulaVerdict checkFormula(const QString& formula);

} // namespace budget
