#pragma once
// The department tree of the windows that keep settings per invoicing
// department (tax-control keys, parking-lot identifiers): every live
// department under the superior of its open link (终止日期 Null), shortest
// code first, then by code; the same tree for every user. Names are shown
// without CR LF pairs, a row that cannot be read is passed over, nodes below
// the top level take image 2, and the first node is expanded when the tree
// holds more than one. A department with two open links is shown once,
// where first met; one whose superior is not shown (ended, linked only by
// ended links, itself, a cycle) is left out with everything below it.

#include "organisation/department_tree_loader.h"

namespace invoicing {

class InvoicingDepartmentTreeLoader : public organisation::DepartmentTreeLoader {
public:
    static constexpr int kTopImage = 1;
    static constexpr int kChildImage = 2;

    // The tree is emptied before each load.
    explicit InvoicingDepartmentTreeLoader(platform::KeyedTree* tree);

    static organisation::DepartmentTreeSettings treeSettings();

    // load(), inherited: a statement that fails throws db::DbError and
    // leaves the tree as it was (empty at a window's first load).
};

} // namespace invoicing
