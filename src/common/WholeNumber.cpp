/*
 * Reads a typed number as a 32-bit whole number, returning nothing at the first check that fails.
 */
#include "common/WholeNumber.h"

#include "common/Format.h"
#include "common/Rounding.h"

#include <cmath>
#include <limits>

std::optional<qint32> WholeNumberHalfEven(const QString& text)
{
    if (!IsNumericText(text))
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const double whole = RoundHalfEven(value, 0);
    // Tested before the cast, which is undefined for a value out of range.
    if (!std::isfinite(whole) || whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(whole);
}
