#include "common/Rounding.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <string>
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

double RoundHalfEven(double x, int n)
{
    if (!std::isfinite(x))
        return x;
    if (x < 0) {
        const double r = -RoundHalfEven(-x, n);
        return r == 0 ? 0.0 : r;
    }
    const double scale = powerOfTen(clampPlaces(n));
    const double y = x * scale;

    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, y, std::chars_format::fixed, 15);
    std::string_view text(buf, written.ptr - buf);
    const auto point = text.find('.');
    if (point == std::string_view::npos || point > 15)
        return std::nearbyint(y) / scale;   // far beyond any tax amount

    // The 15 significant digits decide: below, above or exactly at the half.
    double whole = 0;
    std::from_chars(text.data(), text.data() + point, whole);
    const std::size_t kept = 15 > point ? 15 - point : 0;
    const std::string_view fraction = text.substr(point + 1, std::min(kept, text.size() - point - 1));
    std::string digits(fraction);
    // Round the fraction to its kept digits before comparing with the half.
    double f = 0;
    const std::string frac = "0." + (digits.empty() ? std::string("0") : digits);
    std::from_chars(frac.data(), frac.data() + frac.size(), f);
    char fb[64];
    const auto fw = std::to_chars(fb, fb + sizeof fb, f, std::chars_format::fixed, int(kept));
    const std::string_view ft(fb, fw.ptr - fb);
    double rounded = whole;
    if (ft.starts_with("1")) {
        rounded = whole + 1;   // the fraction rounds up to a whole one
    } else {
        const std::string_view d = ft.substr(2);
        const std::size_t last = d.find_last_not_of('0');
        const std::string_view sig = last == std::string_view::npos ? std::string_view() : d.substr(0, last + 1);
        if (sig == "5")
            rounded = std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
        else if (!sig.empty() && sig > "5")
            rounded = whole + 1;
    }
    const double r = rounded / scale;
    return r == 0 ? 0.0 : r;
}
