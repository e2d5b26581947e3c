#pragma once
// The budget subsystem's hand-over dialogs, registered by window name.

namespace budget {

// Registers the adjustment subject categories; run once at start-up.
void registerDialogs();

} // namespace budget
