#include "budget/formula_rules.h"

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

} // namespace budget
