/*
 * Works out face, discount and penalty amounts for per capita bills from rates and box texts, and
 * adds them up. Components are walked by index, two to a body, and bodyOf, perCapitaOf and
 * occupationOf tie an index to its body's rates. An absent face amount is skipped when penalties
 * are figured but counts as zero in the totals. No state is kept here: the caller owns the faces
 * and held amounts, which are changed in place.
 */
#include "bills/PCAdjustAmounts.h"

#include "common/Format.h"
#include "common/Rounding.h"
#include "common/WholeNumber.h"
#include "payments/ReceivePayment.h"


const std::array<const char*, PCComponentCount> PCComponentColumns = {
    "CPerCapita", "COccupation", "TPerCapita", "TOccupation", "SPerCapita", "SOccupation"};

int heldCountyPercent(double percent)
{
    return int(RoundHalfEven(percent, 0));
}

// The result is what is owed in the period, not the reduction: a face of 10.00 at 2 percent gives
// 9.80.
Money pcDiscountAmount(Money face, double percent)
{
    const double f = face.toDouble();
    return Money::fromDouble(f - f * percent / 100.0);
}

Money pcPenaltyAmount(Money face, double percent)
{
    const double f = face.toDouble();
    return Money::fromDouble(f + f * percent / 100.0);
}

// At 2.5 mills an occupation value of 1000 gives 2.5 / 1000 x 1000 = 2.50.
Money occupationFromMillage(double mills, qint32 occupationValue)
{
    return Money::fromDouble(mills / 1000.0 * double(occupationValue));
}

std::optional<qint32> occupationValueOf(const QString& text)
{
    return WholeNumberHalfEven(text);
}

std::optional<Money> amountOf(const QString& text)
{
    return maskedAmount(text, PCAmountMask);
}

void refigureDiscountPenalty(const PCFaces& faces, const PCRates& rates, PCHeldAmounts& held)
{
    for (int c = 0; c < PCComponentCount; ++c) {
        if (!faces[c])
            continue;
        const PCBodyRates& body = rates[bodyOf(c)];
        held.discount[c] = pcDiscountAmount(*faces[c], body.discountPercent);
        held.penalty[c] = pcPenaltyAmount(*faces[c], body.penaltyPercent);
    }
}

void figureFromRates(const std::array<bool, 3>& ticked, std::optional<qint32> occupationValue, const PCRates& rates,
                     PCFaces& faces)
{
    for (int b = 0; b < 3; ++b) {
        if (!ticked[b])
            continue;
        const PCBodyRates& r = rates[b];
        if (!r.millageRule)
            faces[occupationOf(b)] = Money::fromDouble(r.occupation);
        else if (occupationValue)
            faces[occupationOf(b)] = occupationFromMillage(r.occupation, *occupationValue);
        // Stands outside the choice above, so a ticked body gets its per capita amount even when
        // its occupation amount had to be left alone.
        faces[perCapitaOf(b)] = Money::fromDouble(r.perCapita);
    }
}

PCTotals pcTotals(const PCFaces& faces)
{
    PCTotals t;
    for (int c = 0; c < PCComponentCount; ++c)
        t.bodies[bodyOf(c)] += faces[c].value_or(Money());
    t.grand = t.bodies[0] + t.bodies[1] + t.bodies[2];
    return t;
}

PCBodyTexts addActionTexts(const PCBodyRates& rates, bool ticked)
{
    if (!ticked)
        return {PCUntickedAmountText, PCUntickedAmountText};
    const Money occupation = rates.millageRule ? Money() : Money::fromDouble(rates.occupation);
    return {FormatByMask(Money::fromDouble(rates.perCapita), PCAmountMask), FormatByMask(occupation, PCAmountMask)};
}
