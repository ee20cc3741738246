#include "app/common/Rounding.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

int clampPlaces(int n)
{
    return n < 0 ? 0 : (n > 9 ? 9 : n);
}

double powerOfTen(int n)
{
    double f = 1;
    for (int i = 0; i < n; ++i)
        f *= 10;
    return f;
}

} // namespace

double RoundHalfUpScaled(double x, int n)
{
    if (!std::isfinite(x))
        return x;
    if (x < 0) {
        const double r = -RoundHalfUpScaled(-x, n);
        return r == 0 ? 0.0 : r;
    }
    const double y = x * powerOfTen(clampPlaces(n)) + 0.5;

    // to_chars/from_chars ignore the process locale: the point is always '.'.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, y, std::chars_format::general, 15);
    std::string_view text(buf, written.ptr - buf);
    if (text.find('e') != std::string_view::npos)
        return std::floor(y);   // 15 digits or more before the point: far beyond any tax amount
    if (const auto point = text.find('.'); point != std::string_view::npos)
        text = text.substr(0, point);
    double whole = 0;
    std::from_chars(text.data(), text.data() + text.size(), whole);
    return whole;
}

double RoundHalfUp(double x, int n)
{
    if (!std::isfinite(x))
        return x;
    const double r = RoundHalfUpScaled(x, n) / powerOfTen(clampPlaces(n));
    return r == 0 ? 0.0 : r;   // no -0 from a negative amount that rounds to nothing
}
