/*
 * Runs the export shared by the invoicing grids. It copies the grid's columns before the last into
 * an ExportedGrid, asks for a file name, writes the sheet and saves the workbook as .xlsx. A local
 * guard object holds the caller's busy callback at true for the whole run and sets it back to
 * false however the function leaves.
 */
#include "invoicing/invoicing_grid_export.h"

#include "platform/flex_grid.h"
#include "platform/ui.h"
#include "shell/error_guard.h"

#include <QGuiApplication>

namespace invoicing {

ExportedGrid exportedColumns(platform::FlexGrid* grid)
{
    ExportedGrid out;
    const int cols = grid->cols() - 1;
    for (int c = 0; c < cols; ++c) {
        out.headers << grid->textMatrix(0, c);
        out.widthsTwips << grid->colWidthTwips(c);
    }
    out.rows.reserve(grid->rows() - 1);
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        cells.reserve(cols);
        for (int c = 0; c < cols; ++c)
            cells << grid->textMatrix(r, c);
        out.rows << cells;
    }
    if (cols > 0)
        grid->setCurrent(grid->rows() - 1, cols - 1);
    return out;
}

bool exportInvoicingGrid(platform::FlexGrid* grid, const GridExport& how)
{
    // A grid that has only its header row has nothing to export.
    if (grid->rows() <= 1)
        return false;
    struct Controls {
        const GridExport& how;
        explicit Controls(const GridExport& h) : how(h)
        {
            if (how.busy)
                how.busy(true);
        }
        ~Controls()
        {
            if (how.busy)
                how.busy(false);
        }
    } controls(how);
    // An .xls name may be chosen, but workbookFileName replaces its extension with .xlsx.
    const QString chosen
        = platform::ui().saveFileName({}, how.presetName, QStringLiteral("电子表 (*.xls *.xlsx)"));
    if (chosen.isEmpty()) {
        platform::ui().message(QStringLiteral("您取消了导出操作！"), platform::Buttons::Ok, platform::Icon::Information,
                               shell::promptTitle());
        return false;
    }
    bool written = false;
    // A failure while reading, writing or saving goes to the error box and leaves written false.
    shell::guarded(
        [&] {
            const ExportedGrid shown = exportedColumns(grid);
            platform::Workbook book;
            writeInvoicingSheet(book.sheetForWriting(how.sheet.sheetName), shown, how.sheet, [&](int row) {
                if (how.progress)
                    how.progress(row, int(shown.rows.size()));
            });
            book.save(workbookFileName(chosen));
            written = true;
        },
        shell::ErrorBox::codeColon(shell::promptTitle()));
    if (!written) {
        // After a failed write, the interface's busy state is reset before returning.
        platform::ui().setBusy(false);
        return false;
    }
    platform::ui().message(how.success, platform::Buttons::Ok, platform::Icon::Information, shell::promptTitle());
    return true;
}

} // namespace invoicing
