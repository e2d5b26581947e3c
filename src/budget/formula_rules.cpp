/*
 * Checks, edits and expands item formulas. checkFormula runs a recursive-descent Evaluator over
 * the text; the Evaluator throws Refused at the first fault, and checkFormula catches it into the
 * verdict's description. The FormulaEdit functions work on text, caret and selection as plain
 * values; insertReference, deleteForward and the caret moves finish by calling selectUnit.
 * expandFormula has an Expander inline each referenced item's formula in parentheses, reusing a
 * copy for rows already expanded, then checks the result with checkFormula, so a returned
 * expansion follows the same grammar as a checked formula.
 */
#include "budget/formula_rules.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringView>

#include <algorithm>

#include <cmath>

namespace budget {

namespace {

// Thrown only by refuse and caught only in checkFormula; why is the message shown to the user.
struct Refused {
    QString why;
};

// Holds references to the text and bounds, so it must not outlive them; checkFormula uses it as a
// temporary. m_at is the read position, and m_depth is the number of parentheses open at that
// position.
class Evaluator {
public:
    Evaluator(const QString& text, const FormulaBounds& bounds) : m_text(text), m_bounds(bounds) {}

    // Anything left after a full expression is refused: in "1 2" the expression ends after 1, and
    // the "2" at character 3 is named.
    double whole()
    {
        skipBlanks();
        const double v = expression();
        skipBlanks();
        if (m_at < m_text.size())
            refuse(QStringLiteral("语法错误：第 %1 个字符“%2”不能出现在这里").arg(m_at + 1).arg(m_text.at(m_at)));
        return v;
    }

private:
    [[noreturn]] static void refuse(const QString& why) { throw Refused{why}; }

    // Only spaces are skipped; a tab reaches factor and is refused there.
    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char(' '))
            ++m_at;
    }
    bool take(QChar c)
    {
        skipBlanks();
        if (m_at < m_text.size() && m_text.at(m_at) == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // Every arithmetic result and every parsed number passes through this check, so an infinity
    // from a product or from a very long digit string becomes the error 溢出.
    static double finite(double v)
    {
        if (!std::isfinite(v))
            refuse(QStringLiteral("溢出"));
        return v;
    }

    // Left-associative: "5-2-1" is read as (5-2)-1, which is 2.
    double expression()
    {
        double v = term();
        for (;;) {
            if (take(QLatin1Char('+')))
                v = finite(v + term());
            else if (take(QLatin1Char('-')))
                v = finite(v - term());
            else
                return v;
        }
    }
    double term()
    {
        double v = signedFactor();
        for (;;) {
            if (take(QLatin1Char('*'))) {
                v = finite(v * signedFactor());
            } else if (take(QLatin1Char('/'))) {
                const double d = signedFactor();
                // A reference counts as 0, so "1/R3E" is refused as division by zero.
                if (d == 0)
                    refuse(QStringLiteral("除数为零"));
                v = finite(v / d);
            } else {
                return v;
            }
        }
    }
    // Signs stack: "--3" is 3, and in "-2*3" the sign binds to 2 before the product is taken.
    double signedFactor()
    {
        if (take(QLatin1Char('-')))
            return -signedFactor();
        if (take(QLatin1Char('+')))
            return signedFactor();
        return factor();
    }
    double factor()
    {
        skipBlanks();
        if (m_at >= m_text.size())
            refuse(QStringLiteral("语法错误：公式不完整"));
        const QChar c = m_text.at(m_at);
        if (c == QLatin1Char('(')) {
            ++m_at;
            // The depth counter only goes back down after the matching ")". A refusal throws out
            // of the whole parse, so an unbalanced count is never reused.
            if (++m_depth > kFormulaMaxDepth)
                refuse(QStringLiteral("括号嵌套过深"));
            const double v = expression();
            if (!take(QLatin1Char(')')))
                refuse(QStringLiteral("语法错误：缺少“)”"));
            --m_depth;
            return v;
        }
        if (c.isDigit() || c == QLatin1Char('.'))
            return number();
        if (c == QLatin1Char('R'))
            return reference();
        refuse(QStringLiteral("语法错误：第 %1 个字符“%2”不能出现在这里").arg(m_at + 1).arg(c));
    }
    // "R", the row's digits, "E": no value, 0.
    double reference()
    {
        // The row digits are read with an upper cap, so a long digit string cannot overflow and
        // simply lands beyond any real row.
        const qsizetype from = m_at++;
        qint64 row = 0;
        while (m_at < m_text.size() && isAsciiDigit(m_text.at(m_at))) {
            // Past any list's rows: no overflow.
            row = std::min<qint64>(row * 10 + m_text.at(m_at).digitValue(), qint64(1) << 40);
            ++m_at;
        }
        // Refuses a bare "R" and digits without an "E". For "R12+" the "+" stands where the "E"
        // should be, so "R12+" is quoted, at most 12 characters.
        if (m_at == from + 1 || m_at >= m_text.size() || m_text.at(m_at) != QLatin1Char('E'))
            refuse(QStringLiteral("语法错误：第 %1 个字符起的“%2”不是项目引用")
                       .arg(from + 1)
                       .arg(m_text.mid(from, std::min<qsizetype>(m_at - from + 1, 12))));
        ++m_at;
        const QString written = m_text.mid(from, m_at - from);
        // Row 0 is always refused; a negative rows bound allows any row from 1 up.
        if (row < 1 || (m_bounds.rows >= 0 && row > m_bounds.rows))
            refuse(QStringLiteral("“%1”引用的行没有项目").arg(written));
        if (m_bounds.ownRow > 0 && row == m_bounds.ownRow)
            refuse(QStringLiteral("公式不能引用本项目（%1）").arg(written));
        refuseGlued();
        return 0;
    }
    // A letter, digit or point straight after a number or reference (2R4E,
    // 2E3, R1ER2E) is no part of it.
    void refuseGlued()
    {
        if (m_at < m_text.size() && (isLetter(m_text.at(m_at)) || m_text.at(m_at).isDigit()
                                     || m_text.at(m_at) == QLatin1Char('.')))
            refuse(QStringLiteral("语法错误：第 %1 个字符“%2”不能出现在这里").arg(m_at + 1).arg(m_text.at(m_at)));
    }
    // Accepts "5." and ".5"; a lone "." has no digits and is refused at its position.
    double number()
    {
        const qsizetype from = m_at;
        qsizetype digits = 0;
        while (m_at < m_text.size() && isAsciiDigit(m_text.at(m_at))) {
            ++m_at;
            ++digits;
        }
        if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('.')) {
            ++m_at;
            while (m_at < m_text.size() && isAsciiDigit(m_text.at(m_at))) {
                ++m_at;
                ++digits;
            }
        }
        if (digits == 0)
            refuse(QStringLiteral("语法错误：第 %1 个字符“.”不能出现在这里").arg(from + 1));
        refuseGlued();
        return finite(m_text.mid(from, m_at - from).toDouble());
    }
    static bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
    static bool isLetter(QChar c)
    {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }

    const QString& m_text;
    const FormulaBounds& m_bounds;
    qsizetype m_at = 0;
    int m_depth = 0;
};

} // namespace

// Length is checked first, on the untrimmed text, so blanks count toward the cap. Blank text is
// accepted with value 0.
FormulaVerdict checkFormula(const QString& formula, const FormulaBounds& bounds)
{
    FormulaVerdict verdict;
    // Every character the grammar takes is one UTF-16 unit.
    if (bounds.maxLength > 0 && formula.size() > bounds.maxLength) {
        verdict.description = QStringLiteral("公式过长：最多 %1 个字符").arg(bounds.maxLength);
        return verdict;
    }
    if (formula.trimmed().isEmpty()) {
        verdict.accepted = true;
        return verdict;
    }
    try {
        verdict.value = Evaluator(formula, bounds).whole();
        verdict.accepted = true;
    } catch (const Refused& r) {
        verdict.description = r.why;
    }
    return verdict;
}

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isNumberChar(QChar c) { return isDigit(c) || c == QLatin1Char('.'); }

// Puts text in at the caret: in front of a single selected character, else
// in place of the selection.
FormulaEdit put(const FormulaEdit& e, const QString& piece)
{
    FormulaEdit out = e;
    const int caret = std::clamp(e.caret, 0, int(e.text.size()));
    const int replaced = e.selected == 1 ? 0 : std::clamp(e.selected, 0, int(e.text.size()) - caret);
    out.text = e.text.left(caret) + piece + e.text.mid(caret + replaced);
    out.caret = caret;
    out.selected = 0;
    return out;
}

} // namespace

// Position p is 1-based and names the character before the caret (the first character when the
// caret is at 0). For "1+R12E*3" with caret 4, the digit "1" is found. Scanning back stops at "R",
// so the unit grows to "R12E": caret 2, selected 4.
FormulaEdit selectUnit(const FormulaEdit& e)
{
    const QString& t = e.text;
    const int length = int(t.size());
    // Positions from 1, as the character before the caret counts.
    const auto at = [&t](int pos) { return t.at(pos - 1); };
    const int p = std::max(1, std::min(e.caret, length));
    if (length == 0 || p == length)
        return e;
    const QChar c = at(p);
    int start = p;
    int end = p;
    if (isNumberChar(c)) {
        int i = p;
        while (i > 1 && isNumberChar(at(i - 1)))
            --i;
        const bool reference = i > 1 && at(i - 1) == QLatin1Char('R');
        start = reference ? i - 1 : i;
        int j = start + 1;
        while (j <= length && isNumberChar(at(j)))
            ++j;
        end = reference ? j : j - 1;
    } else if (c == QLatin1Char('R')) {
        // On an "R", the unit runs through its digits to the character after them, normally the
        // "E".
        int j = p + 1;
        while (j <= length && isDigit(at(j)))
            ++j;
        end = j;
    } else if (c == QLatin1Char('E')) {
        // On an "E", the unit runs back over the digits and stops at the character before them,
        // normally the "R".
        int i = p - 1;
        while (i >= 1 && isDigit(at(i)))
            --i;
        start = std::max(i, 1);
    }
    end = std::min(end, length);
    return {t, start - 1, end - start + 1};
}

// The caret lands right after the key, for example caret 2 plus "+" gives caret 3.
FormulaEdit insertKey(const FormulaEdit& e, const QString& key)
{
    FormulaEdit out = put(e, key);
    out.caret += int(key.size());
    return out;
}

FormulaEdit insertReference(const FormulaEdit& e, int row)
{
    // The caret ends after the "E", so selectUnit sees the "E" and selects the whole reference.
    // When the reference ends the text, nothing is selected.
    return selectUnit(insertKey(e, QStringLiteral("R%1E").arg(row)));
}

FormulaEdit deleteBack(const FormulaEdit& e)
{
    if (e.text.isEmpty() || e.caret <= 0)
        return e;
    FormulaEdit out = e;
    // With a selection the caret stays at its start; otherwise the caret moves back one place.
    if (e.selected > 0) {
        out.text.remove(e.caret, e.selected);
    } else {
        out.text.remove(e.caret - 1, 1);
        --out.caret;
    }
    out.selected = 0;
    return out;
}

FormulaEdit deleteForward(const FormulaEdit& e)
{
    FormulaEdit out = e;
    // With nothing selected, one character after the caret is removed; at the end of the text
    // nothing is removed.
    if (out.selected == 0 && out.caret < out.text.size())
        out.selected = 1;
    out.text.remove(out.caret, out.selected);
    out.selected = 0;
    return selectUnit(out);
}

FormulaEdit caretLeft(const FormulaEdit& e)
{
    if (e.caret <= 0)
        return e;
    // The caret moves one place left of its position, ignoring any selection, then a unit is
    // selected.
    return selectUnit({e.text, e.caret - 1, 0});
}

FormulaEdit caretRight(const FormulaEdit& e)
{
    const int length = int(e.text.size());
    if (e.caret >= length)
        return e;
    // The caret moves past the selection and one more character: caret 2 with 4 selected goes to
    // 7, capped at the length.
    return selectUnit({e.text, std::min(e.caret + e.selected + 1, length), 0});
}

namespace {

// Writes the expansion into one text: an item's formula is expanded where
// it is first referenced and copied from there at every later reference.
struct Expander {
    // itemAt is kept by reference, so it must outlive the Expander; expandFormula keeps it alive
    // for the whole call.
    Expander(const std::function<ReferencedItem(int)>& itemAt, int maxLength) : itemAt(itemAt), maxLength(maxLength) {}

    const std::function<ReferencedItem(int)>& itemAt;
    int maxLength = 0;
    QString out;
    // Holds only the rows on the current chain of nested expansions, which is how a cycle is told
    // apart from an item that is referenced twice.
    QSet<int> path; // the rows being expanded
    // An item expanded: where its expansion lies in out, and how many
    // levels of items it nests (itself included).
    struct Expanded {
        qsizetype from = 0;
        qsizetype length = 0;
        int levels = 0;
    };
    QHash<int, Expanded> expanded; // by row
    QString why;

    // Appends the expansion of s; the levels of items it nests (0: none),
    // or none when it fails.
    std::optional<int> expand(const QString& s)
    {
        // A level is held to the cap by its own part of the text.
        const qsizetype start = out.size();
        int levels = 0;
        for (qsizetype i = 0; i < s.size(); ++i) {
            // Copies the text up to the next "R". Then i jumps to that reference's "E", and the
            // loop's ++i steps past it.
            const qsizetype r = s.indexOf(QLatin1Char('R'), i);
            out += QStringView(s).mid(i, (r < 0 ? s.size() : r) - i);
            if (r < 0)
                break;
            i = r;
            const qsizetype e = s.indexOf(QLatin1Char('E'), i);
            if (e < 0)
                return fail(QStringLiteral("“%1”缺少结尾的E").arg(s.mid(i, 12)));
            const QStringView number = QStringView(s).mid(i + 1, e - i - 1);
            const QStringView reference = QStringView(s).mid(i, e - i + 1);
            i = e;
            // Up to six digits, so toInt cannot overflow.
            if (number.isEmpty() || !std::all_of(number.begin(), number.end(), isDigit) || number.size() > 6)
                return fail(QStringLiteral("“%1”不是项目引用").arg(reference.left(12)));
            const int row = number.toInt();
            const auto done = expanded.constFind(row);
            if (done != expanded.cend()) {
                // Each level is a pair of parentheses the grammar would refuse.
                if (path.size() + done->levels > kFormulaMaxDepth)
                    return fail(QStringLiteral("引用嵌套过深"));
                out += QLatin1Char('(');
                // The copy is taken from the earlier part of out itself.
                out += QStringView(out).mid(done->from, done->length);
                out += QLatin1Char(')');
                levels = std::max(levels, done->levels);
            } else {
                const ReferencedItem item = itemAt(row);
                if (!item.listed)
                    return fail(QStringLiteral("“%1”引用的第%2行没有项目").arg(reference).arg(row));
                if (!item.formula) {
                    // An item without a formula keeps its reference as written, so the result
                    // still names it and it still counts as 0.
                    out += reference;
                } else {
                    if (path.contains(row))
                        return fail(QStringLiteral("“%1”循环引用").arg(reference));
                    if (path.size() >= kFormulaMaxDepth)
                        return fail(QStringLiteral("引用嵌套过深"));
                    // The row is on the path only during its own expansion, so "R2E+R2E" is not
                    // taken for a cycle; the second one reuses the first.
                    path.insert(row);
                    out += QLatin1Char('(');
                    const qsizetype from = out.size();
                    const std::optional<int> inner = expand(*item.formula);
                    path.remove(row);
                    if (!inner)
                        return std::nullopt;
                    // A failure returns before the row is recorded, so only complete expansions
                    // are ever reused.
                    expanded.insert(row, {from, out.size() - from, *inner + 1});
                    out += QLatin1Char(')');
                    levels = std::max(levels, *inner + 1);
                }
            }
            // The cap is checked after each reference, so an expansion that grows quickly stops
            // early.
            if (tooLong(out.size() - start))
                return fail(QStringLiteral("展开后的公式超过 %1 个字符").arg(maxLength));
        }
        if (tooLong(out.size() - start))
            return fail(QStringLiteral("展开后的公式超过 %1 个字符").arg(maxLength));
        return levels;
    }
    // A part of the result already over the cap: the whole would be too.
    bool tooLong(qsizetype part) const { return maxLength > 0 && part > maxLength; }
    std::nullopt_t fail(const QString& reason)
    {
        // Only the first reason is kept. Outer levels return without calling fail, so the
        // innermost fault is the one reported.
        if (why.isEmpty())
            why = reason;
        return std::nullopt;
    }
};

} // namespace

// Runs the Expander over the formula and returns its reason when the expansion fails.
FormulaExpansion expandFormula(const QString& formula, int maxLength,
                               const std::function<ReferencedItem(int row)>& itemAt)
{
    Expander x{itemAt, maxLength};
    if (!x.expand(formula))
        return {false, {}, x.why};
    // What is stored is what the check of a formula takes, every reference
    // left naming an item without a formula.
    const FormulaVerdict verdict = checkFormula(x.out, {maxLength, -1, 0});
    // For example, an item formula "1+" expands to "(1+)", which the grammar refuses, and the
    // reason is returned prefixed.
    if (!verdict.accepted)
        return {false, {}, QStringLiteral("展开后的公式有误：") + verdict.description};
    return {true, x.out, {}};
}

} // namespace budget
