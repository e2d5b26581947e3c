#include "platform/number_text_rules.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace platform {

namespace {

constexpr long long kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Whether the value lies exactly halfway between two texts of `decimals`
// places: 2·value·10^decimals is then an odd whole number, which the
// value's binary digits tell without rounding.
bool exactlyHalfway(double value, int decimals)
{
    int exp = 0;
    const double frac = std::frexp(std::fabs(value), &exp);
    const auto mantissa = static_cast<unsigned long long>(std::ldexp(frac, 53));
    const int shift = -(exp - 53 + 1 + decimals);
    return shift >= 0 && std::countr_zero(mantissa) == shift;
}

} // namespace

QString fixedText(double value, int decimals)
{
    // Zero keeps Qt's unsigned "0.00" for -0.0; the rest is the general way.
    if (decimals < 0 || decimals > 9 || !std::isfinite(value) || value == 0 || std::fabs(value) >= 1e15)
        return QString::number(value, 'f', decimals);
    // value·10^decimals rounded as a whole number, unless the product lies
    // too near a half for its own rounding error to be ruled out.
    const double scaled = value * double(kScale[decimals]);
    const double below = std::floor(scaled);
    const double part = scaled - below;
    if (std::fabs(scaled) < 0x1p53 && std::fabs(part - 0.5) > std::fabs(scaled) * 0x1p-48 + 0x1p-60) {
        const long long n = static_cast<long long>(below) + (part > 0.5 ? 1 : 0);
        unsigned long long magnitude = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : n;
        char text[40];
        char* const end = text + sizeof text;
        char* p = end;
        for (int i = 0; i < decimals; ++i) {
            *--p = char('0' + magnitude % 10);
            magnitude /= 10;
        }
        if (decimals > 0)
            *--p = '.';
        do {
            *--p = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        // A negative amount that rounds to nothing stays signed, as Qt writes it.
        if (value < 0)
            *--p = '-';
        return QString::fromLatin1(p, end - p);
    }
    // Qt rounds an exact half away from zero; the standard library to even.
    if (exactlyHalfway(value, decimals))
        return QString::number(value, 'f', decimals);
    char text[48];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return QString::fromLatin1(text, end - text);
}

} // namespace platform
