#include "budget/formula_rules.h"

#include <QList>

#include <algorithm>

#include <cmath>

namespace budget {

namespace {

struct Refused {
    QString why;
};

class Evaluator {
public:
    explicit Evaluator(const QString& text) : m_text(text) {}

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
    static double finite(double v)
    {
        if (!std::isfinite(v))
            refuse(QStringLiteral("溢出"));
        return v;
    }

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
                if (d == 0)
                    refuse(QStringLiteral("除数为零"));
                v = finite(v / d);
            } else {
                return v;
            }
        }
    }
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
        if (isLetter(c)) {
            ++m_at;
            while (m_at < m_text.size() && (isLetter(m_text.at(m_at)) || m_text.at(m_at).isDigit()
                                            || m_text.at(m_at) == QLatin1Char('_')))
                ++m_at;
            skipBlanks();
            if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('('))
                refuse(QStringLiteral("语法错误：公式中不能调用函数"));
            return 0;
        }
        refuse(QStringLiteral("语法错误：第 %1 个字符“%2”不能出现在这里").arg(m_at + 1).arg(c));
    }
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
        // A letter or digit straight after a number (2R4E, 2E3) is no part of it.
        if (m_at < m_text.size() && (isLetter(m_text.at(m_at)) || m_text.at(m_at).isDigit()
                                     || m_text.at(m_at) == QLatin1Char('.')))
            refuse(QStringLiteral("语法错误：第 %1 个字符“%2”不能出现在这里").arg(m_at + 1).arg(m_text.at(m_at)));
        return finite(m_text.mid(from, m_at - from).toDouble());
    }
    static bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
    static bool isLetter(QChar c)
    {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }

    const QString& m_text;
    qsizetype m_at = 0;
    int m_depth = 0;
};

} // namespace

FormulaVerdict checkFormula(const QString& formula)
{
    FormulaVerdict verdict;
    if (formula.size() > kFormulaMaxLength) {
        verdict.description = QStringLiteral("公式过长");
        return verdict;
    }
    if (formula.trimmed().isEmpty()) {
        verdict.accepted = true;
        return verdict;
    }
    try {
        verdict.value = Evaluator(formula).whole();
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
        int j = p + 1;
        while (j <= length && isDigit(at(j)))
            ++j;
        end = j;
    } else if (c == QLatin1Char('E')) {
        int i = p - 1;
        while (i >= 1 && isDigit(at(i)))
            --i;
        start = std::max(i, 1);
    }
    end = std::min(end, length);
    return {t, start - 1, end - start + 1};
}

FormulaEdit insertKey(const FormulaEdit& e, const QString& key)
{
    FormulaEdit out = put(e, key);
    out.caret += int(key.size());
    return out;
}

FormulaEdit insertReference(const FormulaEdit& e, int row)
{
    return selectUnit(insertKey(e, QStringLiteral("R%1E").arg(row)));
}

FormulaEdit deleteBack(const FormulaEdit& e)
{
    if (e.text.isEmpty() || e.caret <= 0)
        return e;
    FormulaEdit out = e;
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
    return selectUnit({e.text, e.caret - 1, 0});
}

FormulaEdit caretRight(const FormulaEdit& e)
{
    const int length = int(e.text.size());
    if (e.caret >= length)
        return e;
    return selectUnit({e.text, std::min(e.caret + e.selected + 1, length), 0});
}

namespace {

struct Expander {
    const std::function<ReferencedItem(int)>& itemAt;
    QList<int> path; // the rows being expanded, outermost first
    QString why;

    std::optional<QString> expand(const QString& s)
    {
        QString out;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s.at(i) != QLatin1Char('R')) {
                out += s.at(i);
                continue;
            }
            const qsizetype e = s.indexOf(QLatin1Char('E'), i);
            if (e < 0)
                return fail(QStringLiteral("“%1”缺少结尾的E").arg(s.mid(i)));
            const QString number = s.mid(i + 1, e - i - 1);
            const QString reference = s.mid(i, e - i + 1);
            i = e;
            if (number.isEmpty()) {
                out += reference;
                continue;
            }
            if (!std::all_of(number.begin(), number.end(), isDigit) || number.size() > 6)
                return fail(QStringLiteral("“%1”不是项目引用").arg(reference));
            const int row = number.toInt();
            const ReferencedItem item = itemAt(row);
            if (!item.listed)
                return fail(QStringLiteral("“%1”引用的第%2行没有项目").arg(reference).arg(row));
            if (!item.formula) {
                out += reference;
            } else {
                if (path.contains(row))
                    return fail(QStringLiteral("“%1”循环引用").arg(reference));
                path.append(row);
                const std::optional<QString> inner = expand(*item.formula);
                path.removeLast();
                if (!inner)
                    return std::nullopt;
                out += QLatin1Char('(') + *inner + QLatin1Char(')');
            }
            if (out.size() > kExpansionMaxLength)
                return fail(QStringLiteral("展开后的公式过长"));
        }
        if (out.size() > kExpansionMaxLength)
            return fail(QStringLiteral("展开后的公式过长"));
        return out;
    }
    std::optional<QString> fail(const QString& reason)
    {
        if (why.isEmpty())
            why = reason;
        return std::nullopt;
    }
};

} // namespace

FormulaExpansion expandFormula(const QString& formula, const std::function<ReferencedItem(int row)>& itemAt)
{
    Expander x{itemAt, {}, {}};
    const std::optional<QString> text = x.expand(formula);
    if (!text)
        return {false, {}, x.why};
    return {true, *text, {}};
}

} // namespace budget
