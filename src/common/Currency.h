#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>
#include <stdexcept>

// An amount that a Currency cannot hold (beyond about 922 trillion dollars, or not a number).
class CurrencyRangeError : public std::range_error
{
public:
    using std::range_error::range_error;
};

// A money amount in ten-thousandths of a dollar. Doubles become money only through fromDouble,
// which rounds to cents with RoundHalfUp; the type holds no locale or other state. A value or a
// sum it cannot hold throws CurrencyRangeError instead of wrapping round.
class Currency
{
public:
    static constexpr qint64 UnitsPerDollar = 10000;
    static constexpr qint64 UnitsPerCent = 100;

    constexpr Currency() = default;

    static constexpr Currency fromUnits(qint64 units) { return Currency(units); }
    static constexpr Currency fromCents(qint64 cents)
    {
        qint64 units = 0;
        if (__builtin_mul_overflow(cents, UnitsPerCent, &units))
            throw CurrencyRangeError("amount out of range");
        return Currency(units);
    }
    // Dollars as read from a double column or typed, rounded to cents (halves away from zero);
    // throws CurrencyRangeError for a value it cannot hold.
    static Currency fromDouble(double dollars);
    // The same, nothing for a value it cannot hold.
    static std::optional<Currency> tryFromDouble(double dollars);

    constexpr qint64 units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }
    double toDouble() const { return double(m_units) / UnitsPerDollar; }
    // Plain decimal text for an SQL statement: a point, no separators, no trailing zeros ("1234.5").
    QString toSqlText() const;

    // The amount times a rate or share, rounded to cents with RoundHalfUp.
    Currency timesRoundedToCents(double factor) const;

    constexpr auto operator<=>(const Currency&) const = default;

    constexpr Currency operator-() const { return Currency() - *this; }
    constexpr Currency operator+(Currency other) const
    {
        qint64 units = 0;
        if (__builtin_add_overflow(m_units, other.m_units, &units))
            throw CurrencyRangeError("amount out of range");
        return Currency(units);
    }
    constexpr Currency operator-(Currency other) const
    {
        qint64 units = 0;
        if (__builtin_sub_overflow(m_units, other.m_units, &units))
            throw CurrencyRangeError("amount out of range");
        return Currency(units);
    }
    constexpr Currency& operator+=(Currency other) { return *this = *this + other; }
    constexpr Currency& operator-=(Currency other) { return *this = *this - other; }

private:
    constexpr explicit Currency(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// The one reader of an amount typed into a box: blanks around it, a leading "$", a minus sign
// before or after the "$", thousands separators in groups of three and any number of decimals
// (rounded to cents). False when the text is not such a number or Currency cannot hold it.
bool parseAmount(const QString& text, Currency* out);
// The same for a box shown in a format mask such as "$###,###,##0.00": also false when the
// amount, rounded to cents, has more whole digits than the mask has places (at most
// $999,999,999.99 for that mask). Every amount box refuses such a text with its own "Invalid ..."
// message, as it does any text that is not a number. The sign is left to the caller: the payment
// and refund boxes give an amount below zero a message of its own.
bool parseAmountForMask(const QString& text, const QString& mask, Currency* out);
// An amount typed into a box shown in the mask, when the mask can show it (FitsMask): nothing for
// a text that is no amount, an amount below zero under a mask without a sign, or one with more
// whole digits than the mask.
std::optional<Currency> maskedAmount(const QString& text, const QString& mask);
