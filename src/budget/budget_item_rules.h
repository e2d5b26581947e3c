#pragma once
// How a budget item shows in the item lists: a subject of the first level
// (a code of at most four characters) stands out, and a name is indented by
// how much longer than that its code is.

#include <QString>

namespace budget {

// Four characters or fewer.
bool isFirstLevel(const QString& code);
// The name behind (code length - 4) blanks.
QString indentedName(const QString& code, const QString& name);

} // namespace budget
