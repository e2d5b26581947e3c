#pragma once
// The document subsystem's hand-over dialogs, registered by window name.

namespace documents {

// Registers the routing path editor, the using departments, the body
// template and the seal dialog; run once at start-up.
void registerDialogs();

} // namespace documents
