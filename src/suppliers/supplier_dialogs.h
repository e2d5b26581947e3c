#pragma once
// The supplier subsystem's hand-over dialogs, registered by window name.

namespace suppliers {

// Registers the supplier categories; run once at start-up.
void registerDialogs();

} // namespace suppliers
