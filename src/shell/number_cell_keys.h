#pragma once
// The keys of a number cell's editor (a grid cell edited in place): the
// decimal key filter for typed keys (DecimalKeyFilter, its messages), Ctrl+C
// passed on, and a paste taken only when the pasted text is a number
// (isNumberText) and the box then holds one point at most, refused with the
// filter's message otherwise. The box offers no context menu: pastes come
// through the keys alone.

class QLineEdit;

namespace shell {

void installNumberCellKeys(QLineEdit* box);
// Puts the box's number keys before any filter installed since (the
// grid's own, which would take Esc for itself).
void takeKeysFirst(QLineEdit* box);

} // namespace shell
