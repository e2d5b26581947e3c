#pragma once
// The digit key filter for a count or a duration (shell/shared_procedures.h
// has the filters that let "-" in).

class QLineEdit;

namespace shell {

// Never below zero, never a fraction: "-" is refused with the filter's
// message "只能输入数字", as any other key that is not a digit, and pasted
// text is held to digits.
void installWholeNumberKeyFilter(QLineEdit* box);

} // namespace shell
