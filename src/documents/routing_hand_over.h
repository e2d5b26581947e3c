#pragma once
// Connects the register's kind buttons to the routing path editor and the
// using-departments window. Dialogs of other windows keep the opener they had.

namespace documents {

void installRoutingDialogs();

} // namespace documents
