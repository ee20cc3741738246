/*
 * Turns doubles and typed text into Currency and Currency into SQL text. Typed amounts pass
 * through parseAmount, which ends in tryFromDouble, so rounding to cents and the range check
 * happen in one place. The two mask readers add a width check on top and differ in how they treat
 * the sign.
 */
#include "common/Currency.h"

#include "common/Format.h"
#include "common/Rounding.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

std::optional<Currency> Currency::tryFromDouble(double dollars)
{
    if (!std::isfinite(dollars))
        return std::nullopt;
    const double cents = RoundHalfUpScaled(dollars, 2);
    // Every whole number of cents below this bound fits in the units after scaling.
    constexpr double limit = double(std::numeric_limits<qint64>::max() / UnitsPerCent);
    // Written as a negated "less than" so that a NaN would be refused as well. The check must
    // precede the cast, since converting a double too large for qint64 is undefined.
    if (!(std::fabs(cents) < limit))
        return std::nullopt;
    return fromCents(qint64(cents));
}

Currency Currency::fromDouble(double dollars)
{
    if (const auto c = tryFromDouble(dollars))
        return *c;
    throw CurrencyRangeError("amount out of range");
}

QString Currency::toSqlText() const
{
    // The magnitude as unsigned: the most negative amount has no positive twin.
    const quint64 magnitude = m_units < 0 ? quint64(0) - quint64(m_units) : quint64(m_units);
    QString text = QString::number(magnitude / UnitsPerDollar);
    // The fraction is padded to four places before its zeros are trimmed: 12340500 units give 1234
    // and 500, then "0500", then "05", so 1234.05.
    if (const quint64 fraction = magnitude % UnitsPerDollar) {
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

bool parseAmount(const QString& text, Currency* out)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QLatin1Char('$')))
        t = t.mid(1);
    // Takes the minus after the dollar sign only if none came before it: "-$5" and "$-5" both give
    // -5, while "-$-5" keeps a minus that the pattern refuses.
    if (!negative && t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1);
    }
    // "1,234.5" and ".5" pass, "12,34" does not. Both digit parts may be empty, so an empty text
    // and a lone point are refused separately.
    static const QRegularExpression number(QStringLiteral("^(\\d{1,3}(,\\d{3})+|\\d*)(\\.\\d*)?$"));
    if (t.isEmpty() || t == QLatin1String(".") || !number.match(t).hasMatch())
        return false;
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return false;
    const std::optional<Currency> amount = Currency::tryFromDouble(negative ? -v : v);
    if (!amount)
        return false;
    if (out)
        *out = *amount;
    return true;
}

bool parseAmountForMask(const QString& text, const QString& mask, Currency* out)
{
    Currency amount;
    // The mask is tested against the magnitude, so -5 passes wherever 5 does and reaches the
    // caller with its sign.
    if (!parseAmount(text, &amount) || !FitsMask(amount < Currency() ? -amount : amount, mask))
        return false;
    if (out)
        *out = amount;
    return true;
}

std::optional<Currency> maskedAmount(const QString& text, const QString& mask)
{
    Currency amount;
    // Here the signed amount goes to the mask test.
    if (!parseAmount(text, &amount) || !FitsMask(amount, mask))
        return std::nullopt;
    return amount;
}
