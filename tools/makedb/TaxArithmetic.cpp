/*
 * Figures tax amounts in doubles, with the rounding rules kept in a few small helpers. Face,
 * discount and penalty amounts end in roundHalfUp to cents; the county forms first take the
 * percentage share through toMoney4, so they round twice. splitInstallments works in whole cents
 * and then uses the same penalty rule.
 */
#include "makedb/TaxArithmetic.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace makedb {

double roundHalfUp(double x, int n)
{
    double f = 1;
    for (int i = 0; i < n; ++i)
        f *= 10;
    const double y = x * f + 0.5;
    // The text as printf's "%.15g" gives it in the C locale, whatever the process's decimal sign.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text - 1, y, std::chars_format::general, 15);
    *written.ptr = '\0';
    // From 1e15 on, 15 digits no longer reach the units and the text turns to exponent form, so
    // floor is used. Otherwise the text is cut at its point: 12.341 gives 1234.6, then 1234, then
    // 12.34.
    if (std::strchr(text, 'e'))
        return std::floor(y) / f;
    if (char* point = std::strchr(text, '.')) {
        double whole = 0;
        std::from_chars(text, point, whole);
        return whole / f;
    }
    return y / f;
}

double toMoney4(double x)
{
    return std::nearbyint(x * 10000.0) / 10000.0;
}

long long wholeEven(double x)
{
    return std::llrint(x);
}

double faceAmount(double mills, double base)
{
    return roundHalfUp(mills / 1000.0 * base, 2);
}

double discountAmount(double face, double percent)
{
    return roundHalfUp(face - (percent / 100.0) * face, 2);
}

double penaltyAmount(double face, double percent)
{
    return roundHalfUp(face + (percent / 100.0) * face, 2);
}

double countyDiscountAmount(double face, double wholePercent)
{
    return roundHalfUp(face - toMoney4(face * (wholePercent / 100.0)), 2);
}

double countyPenaltyAmount(double face, double wholePercent)
{
    return roundHalfUp(face + toMoney4(face * (wholePercent / 100.0)), 2);
}

Installments splitInstallments(double base, double penaltyPercent)
{
    Installments result;
    // Cents as whole numbers from here on, so the sums compare exactly.
    const long long baseCents = std::llround(base * 100.0);
    const long long third = static_cast<long long>(std::floor(base / 3.0 * 100.0));
    long long cents[3] = {third, third, third};
    // The sum is taken afresh on each pass, so cents are handed out only while some are missing:
    // 100.00 starts as three times 3333, and the first becomes 3334.
    for (long long& c : cents) {
        if (cents[0] + cents[1] + cents[2] < baseCents)
            c += 1;
    }
    for (int i = 0; i < 3; ++i)
        result.face[i] = static_cast<double>(cents[i]) / 100.0;
    result.penalty[0] = 0;
    for (int i = 1; i < 3; ++i)
        result.penalty[i] = penaltyAmount(result.face[i], penaltyPercent);
    return result;
}

} // namespace makedb
