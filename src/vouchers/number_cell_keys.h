#pragma once
// The keys of a number cell's editor: the decimal key filter for typed keys,
// Ctrl+C passed on, and a paste taken only when the pasted text is a number
// and the box then holds one point at most (refused with the filter's
// message otherwise).

class QLineEdit;

namespace vouchers {

void installNumberCellKeys(QLineEdit* box);
// Puts the box's number keys before any filter installed since (the
// grid's own, which would take Esc for itself).
void takeKeysFirst(QLineEdit* box);

} // namespace vouchers
