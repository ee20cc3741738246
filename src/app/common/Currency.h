#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>

// A money amount in ten-thousandths of a dollar. Doubles become money only through fromDouble,
// which rounds to cents with RoundHalfUp; the type holds no locale or other state.
class Currency
{
public:
    static constexpr qint64 UnitsPerDollar = 10000;
    static constexpr qint64 UnitsPerCent = 100;

    constexpr Currency() = default;

    static constexpr Currency fromUnits(qint64 units) { return Currency(units); }
    static constexpr Currency fromCents(qint64 cents) { return Currency(cents * UnitsPerCent); }
    // Dollars as read from a double column or typed, rounded to cents (halves away from zero).
    static Currency fromDouble(double dollars);

    constexpr qint64 units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }
    double toDouble() const { return double(m_units) / UnitsPerDollar; }
    // Plain decimal text for an SQL statement: a point, no separators, no trailing zeros ("1234.5").
    QString toSqlText() const;

    // The amount times a rate or share, rounded to cents with RoundHalfUp.
    Currency timesRoundedToCents(double factor) const;

    constexpr auto operator<=>(const Currency&) const = default;

    constexpr Currency operator-() const { return Currency(-m_units); }
    constexpr Currency operator+(Currency other) const { return Currency(m_units + other.m_units); }
    constexpr Currency operator-(Currency other) const { return Currency(m_units - other.m_units); }
    constexpr Currency& operator+=(Currency other)
    {
        m_units += other.m_units;
        return *this;
    }
    constexpr Currency& operator-=(Currency other)
    {
        m_units -= other.m_units;
        return *this;
    }

private:
    constexpr explicit Currency(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};
