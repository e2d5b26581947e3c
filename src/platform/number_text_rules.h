#pragma once
// Numbers as a list shows them.

#include <QString>

namespace platform {

// QString::number(value, 'f', decimals), text for text, made directly in the
// common case: a list of thousands of amounts spends its time there.
QString fixedText(double value, int decimals);

} // namespace platform
