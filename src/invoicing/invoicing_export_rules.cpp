/*
 * Lays an exported grid onto a worksheet using 1-based rows and columns: the title in row 1, the
 * extra line in row 3, headers in row 4 and body rows from row 5. Fonts, fills, borders and the
 * number column's format are then applied over ranges. workbookFileName gives the path the
 * workbook is saved under.
 */
#include "invoicing/invoicing_export_rules.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace invoicing {

namespace {

const QString kFont = QStringLiteral("微软雅黑");
// Grid widths in twips are divided by this to give sheet column widths, so 1100 twips becomes 10.
constexpr int kTwipsPerWidth = 110;

} // namespace

void writeInvoicingSheet(platform::Worksheet& sheet, const ExportedGrid& grid, const InvoicingSheet& layout,
                         const std::function<void(int)>& progress)
{
    using platform::CellStyle;
    using platform::HAlign;
    const int cols = int(grid.headers.size());
    if (cols == 0)
        return;
    const int bodyRows = int(grid.rows.size());
    // With 10 body rows, the body fills rows 5 to 14, so lastBody is 14.
    const int lastBody = bodyRows + 4;

    sheet.merge({1, 1, 1, cols});
    sheet.setText(1, 1, layout.title);
    sheet.merge({3, 1, 3, 3});
    sheet.setText(3, 1, layout.line3);
    for (int c = 0; c < cols; ++c) {
        sheet.setColumnWidth(c + 1, double(grid.widthsTwips.value(c)) / kTwipsPerWidth);
        sheet.setText(4, c + 1, grid.headers.at(c));
    }
    for (int r = 0; r < bodyRows; ++r) {
        if (progress)
            progress(r + 1);
        const QStringList& cells = grid.rows.at(r);
        for (int c = 0; c < cols; ++c) {
            const QString text = cells.value(c);
            // When its trimmed text parses, the number column stores a rounded number, so " 12.6"
            // becomes 13; text that does not parse goes in as entered.
            if (c == layout.numberColumn) {
                bool number = false;
                const double v = text.trimmed().toDouble(&number);
                if (number)
                    sheet.setNumber(r + 5, c + 1, std::round(v));
                else
                    sheet.enterValue(r + 5, c + 1, text);
            } else if (layout.textColumns.contains(c)) {
                // A text column leaves an empty cell blank instead of writing an empty text.
                if (!text.isEmpty())
                    sheet.setText(r + 5, c + 1, text);
            } else {
                sheet.enterValue(r + 5, c + 1, text);
            }
        }
    }
    sheet.formatRange({1, 1, 1, cols}, [](CellStyle& s) {
        s.hAlign = HAlign::Center;
        s.fontName = kFont;
        s.bold = true;
    });
    // The size-9 font runs one row past the body.
    sheet.formatRange({2, 1, lastBody + 1, cols}, [](CellStyle& s) {
        s.fontName = kFont;
        s.fontSize = 9;
    });
    sheet.formatRange({4, 1, 4, cols}, [](CellStyle& s) {
        s.hAlign = HAlign::Center;
        s.fill = QColor(192, 192, 255);
    });
    sheet.formatRange({4, 1, lastBody, cols}, [](CellStyle& s) { s.border = true; });
    // A number column out of range, or an empty body, gets no number format.
    if (layout.numberColumn >= 0 && layout.numberColumn < cols && bodyRows > 0)
        sheet.formatRange({5, layout.numberColumn + 1, lastBody, layout.numberColumn + 1}, [](CellStyle& s) {
            s.numberFormat = QStringLiteral("#0");
            s.hAlign = HAlign::Right;
        });
}

QString workbookFileName(const QString& chosen)
{
    const QFileInfo file(chosen);
    const QString name = file.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 is not an extension, so ".hidden" becomes ".hidden.xlsx"; "a.tar.gz"
    // becomes "a.tar.xlsx".
    const QString bare = dot > 0 ? name.left(dot) : name;
    const QString folder = chosen.left(chosen.size() - name.size());
    return folder + bare + QStringLiteral(".xlsx");
}

} // namespace invoicing
