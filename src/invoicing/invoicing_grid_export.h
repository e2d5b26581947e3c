#pragma once
// The export command both invoicing grids share: nothing for a grid without
// data rows; the save dialog (cancel: "您取消了导出操作！"); the grid's
// columns before its last written into a new workbook as
// invoicing_export_rules.h lays it out; the window's success message. The
// window's own controls wait while it runs (`busy`), and come back however
// it ends.

#include "invoicing/invoicing_export_rules.h"

#include <QString>

#include <functional>

namespace platform {
class FlexGrid;
}

namespace invoicing {

struct GridExport {
    InvoicingSheet sheet;
    QString presetName;
    QString success;
    std::function<void(bool busy)> busy;
    std::function<void(int row, int rows)> progress; // may be empty
};

// The exported columns of the grid (all but the last), as shown; the last
// exported cell becomes current.
ExportedGrid exportedColumns(platform::FlexGrid* grid);

// Runs the command; true when a workbook was written.
bool exportInvoicingGrid(platform::FlexGrid* grid, const GridExport& how);

} // namespace invoicing
