#pragma once
// Numbers and geometry of the voucher format designer, widget-free: the
// number a cell must hold, where the page
// sits in its viewport, and where the millimetre grid lines fall.

#include "shell/input_rules.h"

#include <QList>
#include <QString>

namespace vouchers {

// A cell holds a number as the kit's number cells take one.
using shell::isNumberText;
// The cell's value when it holds a number, else 0.
double cellNumber(const QString& text);

// Rounds to the nearest whole number, halves to the even one.
qint64 roundHalfEven(double value);
// A stored value as plain decimal text: shortest form, no exponent
// (290 gives "290", 297.5 gives "297.5").
QString plainNumberText(double value);
// A page size as the window keeps it, in single precision.
QString singleText(double value);
// A dragged or added position: exactly two decimals ("5.80", "-3.50").
QString twoDecimals(double value);

// Where the page sits along one axis of its viewport, all in mm: centred when
// it fits, else at 0 with that axis's scroll bar enabled and its maximum
// leaving 45 mm beyond the page and the other bar.
struct AxisPlacement {
    double offset = 0;
    bool scrolls = false;
    qint64 maximum = 0; // meaningful only when it scrolls
};
AxisPlacement placeAxis(double page, double viewport, double crossBarThickness);

// Grid lines at spacing, 2 * spacing, ... up to extent, those within
// [from, to]; none when the spacing is not above 0 (none at 0). Where the
// spacing is below minGap only every k-th line is kept, k the least that
// puts them minGap apart: a spacing finer than the screen shows draws no
// more lines than the screen has pixels.
QList<double> gridStops(double spacing, double extent, double from, double to, double minGap = 0);

} // namespace vouchers
