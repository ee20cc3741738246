#pragma once

// The amounts of a per capita bill as the adjustment window figures them: the six face amounts
// (per capita and occupation of county, municipality and school), their discount and penalty
// amounts, the totals, and the amounts from the rates. No widgets, no database.

#include "common/Currency.h"

#include <QString>

#include <array>
#include <optional>

using Money = Currency;

// The six components, in the order of the bill's amount columns.
enum PCComponent { CPerCapita, COccupation, TPerCapita, TOccupation, SPerCapita, SOccupation };
inline constexpr int PCComponentCount = 6;
// The face column of each component ("CPerCapita" ...); its D and P twins carry the prefix.
extern const std::array<const char*, PCComponentCount> PCComponentColumns;

inline constexpr int perCapitaOf(int body) { return 2 * body; }
inline constexpr int occupationOf(int body) { return 2 * body + 1; }
inline constexpr int bodyOf(int component) { return component / 2; }

inline const QString PCAmountMask = QStringLiteral("$###,###,###.00");
// What an unticked body's boxes show in the add action (the mask would give "$.00").
inline const QString PCUntickedAmountText = QStringLiteral("$0.00");

// The rates of one taxing body (county, municipality, school). Those in dollars were read as
// amounts (pcRatesOf), so that each becomes money here without fail.
struct PCBodyRates
{
    double perCapita = 0;        // dollars per taxpayer
    double occupation = 0;       // dollars per taxpayer, or mills of the occupation value under the rule
    double discountPercent = 0;  // the county's are held whole
    double penaltyPercent = 0;
    bool millageRule = false;    // the occupation tax is figured from the occupation value

    bool inUse() const { return perCapita != 0 || occupation != 0; }
};
using PCRates = std::array<PCBodyRates, 3>;

// The county's percentages are held as whole numbers, a half going to the even one (2.5 -> 2).
int heldCountyPercent(double percent);

// The full amounts due in the discount and the penalty period:
// RoundHalfUp(F - F x d / 100, 2) and RoundHalfUp(F + F x p / 100, 2).
Money pcDiscountAmount(Money face, double percent);
Money pcPenaltyAmount(Money face, double percent);

// The occupation tax under the millage rule: RoundHalfUp(mills / 1000 x value, 2).
Money occupationFromMillage(double mills, qint32 occupationValue);

// The occupation value as the millage rule takes it: a signed 32-bit whole number, a fraction
// rounded half to even (150.5 -> 150). Nothing when the text is no plain number (blanks around, a
// sign, digits and a point) or lies outside the 32-bit range.
std::optional<qint32> occupationValueOf(const QString& text);

// A box's text as an amount ("$" and thousands separators allowed); nothing when it holds no number
// or one the mask cannot show (below zero, more than nine whole places: maskedAmount).
std::optional<Money> amountOf(const QString& text);

// The six boxes as read: a box that holds no number has no value.
using PCFaces = std::array<std::optional<Money>, PCComponentCount>;

// The twelve discount and penalty amounts the window keeps between handlers.
struct PCHeldAmounts
{
    std::array<Money, PCComponentCount> discount{};
    std::array<Money, PCComponentCount> penalty{};
};

// Every component's discount and penalty from its box, ticked or not; a box without a number
// keeps the amounts it had.
void refigureDiscountPenalty(const PCFaces& faces, const PCRates& rates, PCHeldAmounts& held);

// The face amounts of the ticked bodies from the rates: per capita at its rate, occupation at its
// rate or, under the millage rule, from the occupation value. Without a usable occupation value
// the millage-rule occupation amounts stay as they are.
void figureFromRates(const std::array<bool, 3>& ticked, std::optional<qint32> occupationValue, const PCRates& rates,
                     PCFaces& faces);

struct PCTotals
{
    std::array<Money, 3> bodies{};
    Money grand;
};
// Body totals and the grand total; a box without a number counts as nothing.
PCTotals pcTotals(const PCFaces& faces);

// What the add action shows in one body's two boxes when its tick is set or cleared (and when the
// action is prepared): ticked, the per capita rate and the occupation rate, or "$.00" for an
// occupation under the millage rule (its rate is a millage, not an amount); unticked, "$0.00".
struct PCBodyTexts
{
    QString perCapita;
    QString occupation;
};
PCBodyTexts addActionTexts(const PCBodyRates& rates, bool ticked);
