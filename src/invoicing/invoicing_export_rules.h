#pragma once
// The sheet the invoicing grids are exported to: the title merged across the
// exported columns, a line of its own in row 3, the headers coloured in row
// 4, the body below, 微软雅黑 throughout (size 9 below the title), borders
// round the headers and body, each column as wide as its grid column; and
// the file a chosen name becomes.

#include "platform/workbook_writer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace invoicing {

// The exported columns of a grid, as shown.
struct ExportedGrid {
    QStringList headers;
    QList<int> widthsTwips;
    QList<QStringList> rows; // body texts, one per exported column
};

struct InvoicingSheet {
    QString sheetName;
    QString title;
    QString line3;           // row 3, merged over the first three columns
    QList<int> textColumns;  // stored as text
    int numberColumn = -1;   // a whole number, "#0", right-aligned; -1: none
};

// Writes the grid into the sheet; progress(r) runs before body row r (from 1).
void writeInvoicingSheet(platform::Worksheet& sheet, const ExportedGrid& grid, const InvoicingSheet& layout,
                         const std::function<void(int)>& progress = {});

// The chosen file without the last extension of its own name, plus ".xlsx"
// (a dot in a folder name is kept).
QString workbookFileName(const QString& chosen);

} // namespace invoicing
