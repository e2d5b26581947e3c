#include "vouchers/voucher_format_rules.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace vouchers {


double cellNumber(const QString& text)
{
    if (!isNumberText(text))
        return 0;
    return QLocale::c().toDouble(text.trimmed());
}

qint64 roundHalfEven(double value)
{
    return qint64(std::nearbyint(value)); // the default rounding mode rounds halves to even
}

QString plainNumberText(double value)
{
    QString s = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString singleText(double value)
{
    const float f = float(value);
    // Seven significant digits are what a single keeps; the shortest text of
    // the float itself gives 297.5 back as "297.5".
    return plainNumberText(QString::number(f, 'g', 7).toDouble());
}

QString twoDecimals(double value)
{
    QString s = QString::number(value, 'f', 2);
    if (s == QLatin1String("-0.00"))
        s = QStringLiteral("0.00");
    return s;
}

AxisPlacement placeAxis(double page, double viewport, double crossBarThickness)
{
    page = std::max(page, 0.0); // a negative size is drawn as none
    AxisPlacement p;
    if (page > viewport) {
        p.offset = 0;
        p.scrolls = true;
        p.maximum = roundHalfEven(page - viewport + crossBarThickness + 45);
    } else {
        p.offset = (viewport - page) / 2;
    }
    return p;
}

QList<double> gridStops(double spacing, double extent, double from, double to, double minGap)
{
    QList<double> out;
    if (!(spacing > 0) || !std::isfinite(spacing) || !(extent > 0))
        return out;
    // Every k-th multiple of the spacing, the first one minGap apart.
    const double k = minGap > spacing ? std::ceil(minGap / spacing) : 1;
    const double step = spacing * k;
    const double last = std::min(extent, to);
    const double first = std::max(1.0, std::ceil(std::max(from, 0.0) / step));
    for (double i = first;; i += 1) {
        const double y = i * step;
        if (y > last + 1e-9)
            break;
        out << y;
        if (out.size() > 100000)
            break; // finer than the screen can show; stop before the paint stalls
    }
    return out;
}

} // namespace vouchers
