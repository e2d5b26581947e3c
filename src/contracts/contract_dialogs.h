#pragma once
// The contract subsystem's hand-over dialogs, registered by window name.

namespace contracts {

// Registers a type's using departments and countersign paths, and a path's
// coverage and steps; run once at start-up.
void registerDialogs();

} // namespace contracts
