#include "budget/budget_item_rules.h"

namespace budget {

bool isFirstLevel(const QString& code)
{
    return code.size() <= 4;
}

QString indentedName(const QString& code, const QString& name)
{
    return code.size() > 4 ? QString(code.size() - 4, QLatin1Char(' ')) + name : name;
}

} // namespace budget
