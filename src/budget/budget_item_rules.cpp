#include "budget/budget_item_rules.h"

#include <algorithm>

namespace budget {

bool isFirstLevel(const QString& code)
{
    return code.size() <= 4;
}

QString indentedName(const QString& code, const QString& name)
{
    if (code.size() <= 4)
        return name;
    // Made in one piece: every list load indents each name.
    const qsizetype pad = code.size() - 4;
    QString out(pad + name.size(), Qt::Uninitialized);
    QChar* d = out.data();
    std::fill_n(d, pad, QLatin1Char(' '));
    std::copy_n(name.constData(), name.size(), d + pad);
    return out;
}

} // namespace budget
