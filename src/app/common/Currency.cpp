/*
 * Converts money between doubles, whole units and SQL text, with the rounding to cents done in
 * fromDouble.
 */
#include "app/common/Currency.h"

#include "app/common/Rounding.h"

#include <cmath>

Currency Currency::fromDouble(double dollars)
{
    if (!std::isfinite(dollars))
        return Currency();
    return fromCents(qint64(RoundHalfUpScaled(dollars, 2)));
}

QString Currency::toSqlText() const
{
    const qint64 magnitude = m_units < 0 ? -m_units : m_units;
    QString text = QString::number(magnitude / UnitsPerDollar);
    if (const qint64 fraction = magnitude % UnitsPerDollar) {
        // Padding to four digits keeps the place value: 10500 units leave 500, which becomes
        // "0500", then "05", giving "1.05".
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return m_units < 0 ? QLatin1Char('-') + text : text;
}

Currency Currency::timesRoundedToCents(double factor) const
{
    return fromDouble(toDouble() * factor);
}
