/*
 * Figures a real estate bill's faces, discount and penalty amounts, installments and totals from
 * the text boxes of an adjustment. A full refigure checks the entries, derives each chosen body's
 * faces from millages, writes them to the boxes and reads them back for the discount and penalty
 * rules. Amounts with a box go there as text, while the other discount and penalty amounts go to
 * the held values. Totals come after the faces, and masking comes last. The other entry points
 * redo just the discounts and penalties, or just the installments, from what the boxes show.
 */
#include "bills/REAdjustAmounts.h"

#include "common/Format.h"
#include "common/Rounding.h"
#include "db/CodeForms.h"
#include "db/ColumnBlocks.h"

#include <cmath>
#include <limits>

// ---- reading and showing boxes

bool IsAdjustNumeric(const QString& text)
{
    // An amount too long for the boxes' mask is no amount of theirs either.
    return parseAmountForMask(text, AdjustAmountMask, nullptr);
}

bool IsAdjustAmount(const QString& text)
{
    return maskedAmount(text, AdjustAmountMask).has_value();
}

// parseAmount only decides whether the text is an amount; the value is then read as a double, so
// decimals beyond what Money keeps are not lost. On failure the target is left unchanged.
bool readAdjustNumber(const QString& text, double* out)
{
    if (!parseAmount(text, nullptr))
        return false;
    QString t = text;
    t.remove(QLatin1Char('$'));
    t.remove(QLatin1Char(','));
    t.remove(QLatin1Char(' '));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && out)
        *out = v;
    return ok;
}

// Text that is no amount counts as zero, so a sum over boxes never fails; callers that must reject
// bad input have to check it first.
Money boxMoney(const QString& text)
{
    Money m;
    return parseAmount(text, &m) ? m : Money();
}

QString moneyText(Money amount)
{
    return FormatByMask(amount, AdjustAmountMask);
}

// Unreadable text is handed back as typed, so masking never wipes out an entry.
QString remasked(const QString& text)
{
    Money m;
    return parseAmount(text, &m) ? moneyText(m) : text;
}

WholeNumberCheck readWholeNumber(const QString& text, qint32* out)
{
    double v = 0;
    if (!readAdjustNumber(text, &v))
        return WholeNumberCheck::NotNumeric;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is tested while the
    // value is still a double, because converting an out-of-range double to qint32 is undefined.
    const double whole = RoundHalfEven(v, 0);
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return WholeNumberCheck::OutOfRange;
    if (out)
        *out = qint32(whole);
    return WholeNumberCheck::Ok;
}

// ---- the number rules

namespace {

Money toMoney(double dollars)
{
    return Money::fromDouble(dollars);
}

// A product taken to money at four places, halves to the even one.
Money toMoneyAtFourPlaces(double dollars)
{
    // The multiplication can leave a binary error just below a whole unit; llround absorbs it
    // where a cast would drop a unit.
    return Money::fromUnits(std::llround(RoundHalfEven(dollars, 4) * Money::UnitsPerDollar));
}

// Gives the unmasked text for a box; remaskAll puts it into display form at the end.
QString plain(double dollars)
{
    return toMoney(dollars).toSqlText();
}

} // namespace

// Mills are dollars per thousand of assessment: 12.5 mills on 40000 gives 500.00.
double faceRule(double mills, double base)
{
    return RoundHalfUp(mills / 1000 * base, 2);
}

// Rescales the assessment by the two ratios before applying the mills: 20000 / 50 * 75 is 30000,
// and 10 mills of that is 300.00. The caller must make sure stebRatio is above zero, since it is a
// divisor.
double ratioRule(double base, double stebRatio, double marketRatio, double mills)
{
    return RoundHalfUp(base / stebRatio * marketRatio * (mills / 1000), 2);
}

// Both results are amounts to pay, not the reduction or surcharge. The percentage part is first
// rounded to four places, then the sum to cents: 123.45 at 2 percent takes off 2.4690, leaving
// 120.981, so 120.98. Merging this with rateRule would drop the middle rounding and could move a
// cent.
DiscountPenalty countyRule(Money face, qint32 discountPercent, qint32 penaltyPercent)
{
    const double f = face.toDouble();
    const Money d = toMoneyAtFourPlaces(f * (double(discountPercent) / 100));
    const Money p = toMoneyAtFourPlaces(f * (double(penaltyPercent) / 100));
    return {toMoney(RoundHalfUp((face - d).toDouble(), 2)), toMoney(RoundHalfUp((face + p).toDouble(), 2))};
}

DiscountPenalty rateRule(Money face, double discountPercent, double penaltyPercent)
{
    const double f = face.toDouble();
    return {toMoney(RoundHalfUp(f - f * discountPercent / 100, 2)), toMoney(RoundHalfUp(f + f * penaltyPercent / 100, 2))};
}

// The percentages apply to h, but the result starts from the school face: 1000.00 with h 800.00 at
// 2 and 10 percent gives 984.00 and 1080.00.
DiscountPenalty homesteadRule(Money schoolFace, Money h, double discountPercent, double penaltyPercent)
{
    const double s = schoolFace.toDouble(), hd = h.toDouble();
    return {toMoney(RoundHalfUp(s - hd * discountPercent / 100, 2)), toMoney(RoundHalfUp(s + hd * penaltyPercent / 100, 2))};
}

// No percentage is used: the discount amount is the smaller of the two faces, and the penalty
// amount is the special face itself.
DiscountPenalty countySpecialRule(Money countyFace, Money specialFace)
{
    return {countyFace < specialFace ? countyFace : specialFace, specialFace};
}

// ---- held values and rates

Money HeldAmounts::column(const QString& name) const
{
    // Names match without regard to case. An unknown name falls through to zero, which a caller
    // cannot tell from a held zero.
    if (name.compare(QLatin1String("DExcFace"), Qt::CaseInsensitive) == 0)
        return DExcFace;
    if (name.compare(QLatin1String("PExcFace"), Qt::CaseInsensitive) == 0)
        return PExcFace;
    for (int i = 0; i < 3; ++i) {
        if (name.compare(QStringLiteral("PenPayment%1").arg(i + 1), Qt::CaseInsensitive) == 0)
            return PenPayment[i];
    }
    // The position in REItems is also the index into component, so both must keep the same order.
    for (int i = 0; i < REComponentCount; ++i) {
        const QString& item = ColumnBlocks::REItems[i];
        if (name.compare(QLatin1Char('D') + item, Qt::CaseInsensitive) == 0)
            return component[i].discount;
        if (name.compare(QLatin1Char('P') + item, Qt::CaseInsensitive) == 0)
            return component[i].penalty;
    }
    return {};
}

REAdjustRates adjustRates(const BillRecord& countyRow, const BillRecord& districtRow,
                          const QVector<QPair<QString, double>>& specialTaxes)
{
    REAdjustRates r;
    r.CountyMills = countyRow.number("SMR");
    r.CountySpecialMills = countyRow.number("S1MR");
    r.LibraryMills = countyRow.number("LMR");
    // County percents are kept whole, halves to even, so 2.5 becomes 2; countyRule takes integers.
    r.CountyDiscountPercent = qint32(RoundHalfEven(countyRow.number("SD"), 0));
    r.CountyPenaltyPercent = qint32(RoundHalfEven(countyRow.number("SP"), 0));
    // Three slots at most: further special taxes are ignored, and unused slots keep an empty name,
    // which the refigure steps take as "no such tax".
    for (int i = 0; i < 3 && i < specialTaxes.size(); ++i) {
        r.SpecialTaxName[i] = specialTaxes[i].first.trimmed();
        r.SpecialTaxMill[i] = specialTaxes[i].second;
    }
    r.rateRow = districtRow;
    return r;
}

// ---- installments

Installments SplitSchoolInstallments(Money base, const PaidInstallments& carry, double schoolPenaltyPercent)
{
    // Paid installments keep the amount shown, and the unpaid ones share what is left of base.
    // With 100.00 and none paid, each gets 33.33 and the cent pass makes the first 33.34; with
    // 40.00 already paid, the other two get 30.00 each.
    Installments s;
    Money kept;
    int unpaid = 0;
    for (int i = 0; i < 3; ++i) {
        if (carry.paid[i]) {
            s.payment[i] = carry.shown[i];
            kept += carry.shown[i];
        } else {
            ++unpaid;
        }
    }
    // A single unpaid installment takes the exact remainder, so it needs no rounding down.
    if (unpaid == 1) {
        for (int i = 0; i < 3; ++i) {
            if (!carry.paid[i])
                s.payment[i] = base - kept;
        }
    } else if (unpaid > 1) {
        // Double precision throughout, as the thirds of 0.21 show: 0.06 each before the cent pass.
        const Money share = toMoney(std::floor((base - kept).toDouble() / unpaid * 100) / 100);
        for (int i = 0; i < 3; ++i) {
            if (!carry.paid[i])
                s.payment[i] = share;
        }
    }
    // A paid installment never takes a cent: it would no longer match its receipt.
    for (int i = 0; i < 3; ++i) {
        // The sum is taken again on every turn, so cents stop once base is reached. For 0.21 the
        // shares of 0.06 add up to 0.18, and three turns bring each to 0.07.
        if (!carry.paid[i] && s.payment[0] + s.payment[1] + s.payment[2] < base)
            s.payment[i] += Money::fromCents(1);
    }
    // Starts at the second installment; the first gets no penalty amount.
    for (int i = 1; i < 3; ++i) {
        const double p = s.payment[i].toDouble();
        s.penalty[i] = toMoney(RoundHalfUp(p + p * schoolPenaltyPercent / 100, 2));
    }
    return s;
}

namespace {

// Payments are shown in boxes but their penalty amounts are held, so both must be replaced
// together to stay in step.
void showInstallments(REAdjustBoxes& b, HeldAmounts& held, const Installments& s)
{
    for (int i = 0; i < 3; ++i)
        b.Payment[i] = s.payment[i].toSqlText();
    held.PenPayment = s.penalty;
}

// Sums the face boxes as they stand, so every change to a face, including the exclusion taken off
// the school face, has to come before this call.
void figureTotals(REAdjustBoxes& b)
{
    auto f = [&](int item) { return boxMoney(b.face[item]); };
    const Money c = f(CountyItem) + f(LibraryItem) + f(C1FaceItem);
    const Money t = f(TwpItem) + f(S1FaceItem) + f(S2FaceItem) + f(S3FaceItem);
    const Money s = f(SchoolItem) + f(Sch1FaceItem);
    b.CTotal = c.toSqlText();
    b.TTotal = t.toSqlText();
    b.STotal = s.toSqlText();
    b.Total = (c + t + s).toSqlText();
}

void remaskAll(REAdjustBoxes& b)
{
    for (QString& f : b.face)
        f = remasked(f);
    for (QString* t : {&b.CTotal, &b.TTotal, &b.STotal, &b.Total, &b.HFace, &b.HDiscount, &b.HPenalty})
        *t = remasked(*t);
    for (QString& p : b.Payment)
        p = remasked(p);
}

bool checkWhole(QString& text, qint32* value)
{
    return readWholeNumber(text, value) == WholeNumberCheck::Ok;
}

} // namespace

// Returns false for an unusable entry before any face, total or held amount changes. A body that
// is not chosen keeps its faces and held amounts, and its faces still count in the totals.
bool RefigureREBillFromMillages(REAdjustBoxes& b, HeldAmounts& held, const REAdjustRates& rates,
                                const REAdjustChoices& choices, const PaidInstallments& carry)
{
    // Blank entries become a visible 0 before the checks, and that 0 stays even when the call then
    // returns false.
    for (QString* t : {&b.AssLand, &b.AssImpr, &b.HFace, &b.HSExclusion, &b.FSExclusion}) {
        if (t->trimmed().isEmpty())
            *t = QStringLiteral("0");
    }
    qint32 land = 0, impr = 0, hs = 0, fs = 0;
    if (!checkWhole(b.AssLand, &land) || !checkWhole(b.AssImpr, &impr) || !checkWhole(b.HSExclusion, &hs)
        || !checkWhole(b.FSExclusion, &fs) || !IsAdjustNumeric(b.HFace))
        return false;
    // Added in 64 bits because two valid 32-bit values can exceed the range together, such as
    // 2000000000 twice.
    const qint64 assessed = qint64(land) + impr;
    if (assessed > std::numeric_limits<qint32>::max() || assessed < std::numeric_limits<qint32>::min())
        return false;
    // Without the homestead box the exclusion amount shown is subtracted as it stands.
    const bool excFaceRead = choices.school && !choices.hfFlag;
    if (excFaceRead && !b.ExcFace.trimmed().isEmpty() && !IsAdjustNumeric(b.ExcFace))
        return false;

    const double a = double(assessed);
    b.AssTotal = QString::number(assessed);
    // faceOf reads back what setFace wrote, so the discount and penalty rules work from the
    // cent-rounded face in the box, not from the raw product.
    auto setFace = [&](int item, double value) { b.face[item] = plain(value); };
    auto faceOf = [&](int item) { return boxMoney(b.face[item]); };

    if (choices.county) {
        setFace(CountyItem, faceRule(rates.CountyMills, a));
        held.component[CountyItem] =
            countyRule(faceOf(CountyItem), rates.CountyDiscountPercent, rates.CountyPenaltyPercent);
        if (rates.LibraryMills != 0) {
            setFace(LibraryItem, faceRule(rates.LibraryMills, a));
            held.component[LibraryItem] =
                countyRule(faceOf(LibraryItem), rates.CountyDiscountPercent, rates.CountyPenaltyPercent);
        } else {
            // Without a library millage only the held pair is cleared; the face box keeps its text
            // and stays part of the county total.
            held.component[LibraryItem] = {};
        }
        if (rates.CountySpecialMills != 0) {
            setFace(C1FaceItem, faceRule(rates.CountySpecialMills, a));
            // Compares against the county face, which must therefore be figured first.
            held.component[C1FaceItem] = countySpecialRule(faceOf(CountyItem), faceOf(C1FaceItem));
        } else {
            held.component[C1FaceItem] = {};
        }
    }

    // SD and SP here come from the district row and apply to the school; the county percents came
    // from columns of the same names in the county row.
    const double td = rates.rate("TD"), tp = rates.rate("TP"), sd = rates.rate("SD"), sp = rates.rate("SP");
    if (choices.twp) {
        if (rates.rate("TMR") != 0) {
            setFace(TwpItem, faceRule(rates.rate("TMR"), a));
            held.component[TwpItem] = rateRule(faceOf(TwpItem), td, tp);
        } else {
            held.component[TwpItem] = {};
        }
        for (int k = 0; k < 3; ++k) {
            // The name decides, not the millage: a named tax at 0 mills is figured and shows zero.
            // Adding k relies on the three special tax items being consecutive.
            if (!rates.SpecialTaxName[k].isEmpty()) {
                setFace(S1FaceItem + k, faceRule(rates.SpecialTaxMill[k], a));
                held.component[S1FaceItem + k] = rateRule(faceOf(S1FaceItem + k), td, tp);
            } else {
                held.component[S1FaceItem + k] = {};
            }
        }
    }

    if (choices.school) {
        const double smr = rates.rate("SMR"), steb = rates.rate("SchoolStebRatio"), market = rates.rate("SchoolMarketRatio");
        bool figureSchool = true;
        // Under formula N a zero millage leaves the face box alone and clears the held pair.
        // Otherwise the ratio formula applies, and a ratio of zero or less gives a zero face in
        // place of a division.
        if (rates.schoolFormulaN()) {
            if (smr == 0) {
                held.component[SchoolItem] = {};
                figureSchool = false;
            } else {
                setFace(SchoolItem, faceRule(smr, a));
            }
        } else {
            setFace(SchoolItem, steb > 0 ? ratioRule(a, steb, market, smr) : 0.0);
        }
        if (figureSchool) {
            // Figured before the exclusion is taken off below, so the held school pair rests on
            // the full face whenever the face was refigured.
            held.component[SchoolItem] = rates.schoolFormulaN() && choices.calcSchoolHomestead
                                             ? homesteadRule(faceOf(SchoolItem), boxMoney(b.HFace), sd, sp)
                                             : rateRule(faceOf(SchoolItem), sd, sp);
        }

        const double s1mr = rates.rate("S1MR");
        bool figureSch1 = true;
        if (rates.school1FormulaN()) {
            if (s1mr == 0) {
                held.component[Sch1FaceItem] = {};
                figureSch1 = false;
            } else {
                setFace(Sch1FaceItem, faceRule(s1mr, a));
            }
        } else {
            const double steb1 = rates.rate("School1StebRatio");
            setFace(Sch1FaceItem, steb1 > 0 ? ratioRule(a, steb1, rates.rate("School1MarketRatio"), s1mr) : 0.0);
        }
        if (figureSch1)
            held.component[Sch1FaceItem] = rateRule(faceOf(Sch1FaceItem), sd, sp);

        b.HDiscount = held.component[SchoolItem].discount.toSqlText();
        b.HPenalty = held.component[SchoolItem].penalty.toSqlText();

        if (choices.hfFlag) {
            // The homestead exclusion is limited first and the other gets what remains: with 50000
            // assessed, 40000 and 20000 become 40000 and 10000. The corrected numbers go back to
            // the boxes.
            if (hs > assessed) {
                hs = qint32(assessed);
                b.HSExclusion = QString::number(hs);
            }
            if (qint64(hs) + fs > assessed) {
                fs = qint32(assessed - hs);
                b.FSExclusion = QString::number(fs);
            }
            const double x = double(qint64(hs) + fs);
            bool figureExclusion = true;
            if (rates.schoolFormulaN()) {
                if (smr == 0) {
                    b.ExcFace = QStringLiteral("0");
                    held.DExcFace = held.PExcFace = Money();
                    figureExclusion = false;
                } else {
                    b.ExcFace = plain(faceRule(smr, x));
                }
            } else {
                b.ExcFace = steb > 0 ? plain(ratioRule(x, steb, market, smr)) : QStringLiteral("0");
            }
            if (figureExclusion) {
                double excAmount = 0;
                readAdjustNumber(b.ExcFace, &excAmount);
                // The exclusion is rounded to whole dollars, halves to even, before the percents:
                // 512.50 counts as 512, giving 501.76 at 2 percent discount and 563.20 at 10
                // percent penalty.
                const double e = RoundHalfEven(excAmount, 0);
                held.DExcFace = toMoney(RoundHalfUp(e - e * sd / 100, 2));
                held.PExcFace = toMoney(RoundHalfUp(e + e * sp / 100, 2));
            }
        }
        b.face[SchoolItem] = (faceOf(SchoolItem) - boxMoney(b.ExcFace)).toSqlText();
        // Uses the school face after the exclusion, so the installments add up to what the school
        // total will show.
        const Money installmentBase = faceOf(SchoolItem) + faceOf(Sch1FaceItem);
        showInstallments(b, held, SplitSchoolInstallments(installmentBase, carry, sp));
    }

    figureTotals(b);
    remaskAll(b);
    return true;
}

// Leaves faces, installments and the held exclusion amounts alone, and takes no body choices:
// county, township and school are all redone. The faces are used as shown, so a school face
// already reduced by the exclusion is the base here.
void RefigureREDiscountPenalty(REAdjustBoxes& b, HeldAmounts& held, const REAdjustRates& rates, bool calcSchoolHomestead)
{
    auto faceOf = [&](int item) { return boxMoney(b.face[item]); };
    const qint32 cd = rates.CountyDiscountPercent, cp = rates.CountyPenaltyPercent;
    const double td = rates.rate("TD"), tp = rates.rate("TP"), sd = rates.rate("SD"), sp = rates.rate("SP");

    held.component[CountyItem] = countyRule(faceOf(CountyItem), cd, cp);
    held.component[LibraryItem] = rates.LibraryMills != 0 ? countyRule(faceOf(LibraryItem), cd, cp) : DiscountPenalty{};
    held.component[C1FaceItem] = rates.CountySpecialMills != 0 ? countySpecialRule(faceOf(CountyItem), faceOf(C1FaceItem))
                                                               : DiscountPenalty{};
    held.component[TwpItem] = rateRule(faceOf(TwpItem), td, tp);
    for (int k = 0; k < 3; ++k) {
        held.component[S1FaceItem + k] =
            !rates.SpecialTaxName[k].isEmpty() ? rateRule(faceOf(S1FaceItem + k), td, tp) : DiscountPenalty{};
    }
    // Follows the same cases as the full refigure: zero millage under formula N clears the pair,
    // and the homestead rule needs both formula N and its choice.
    if (rates.schoolFormulaN() && rates.rate("SMR") == 0)
        held.component[SchoolItem] = {};
    else if (rates.schoolFormulaN() && calcSchoolHomestead)
        held.component[SchoolItem] = homesteadRule(faceOf(SchoolItem), boxMoney(b.HFace), sd, sp);
    else
        held.component[SchoolItem] = rateRule(faceOf(SchoolItem), sd, sp);
    b.HDiscount = held.component[SchoolItem].discount.toSqlText();
    b.HPenalty = held.component[SchoolItem].penalty.toSqlText();
    held.component[Sch1FaceItem] = rates.school1FormulaN() && rates.rate("S1MR") == 0 ? DiscountPenalty{}
                                                                                   : rateRule(faceOf(Sch1FaceItem), sd, sp);
    figureTotals(b);
    remaskAll(b);
}

void CalculateInstallments(REAdjustBoxes& b, HeldAmounts& held, const REAdjustRates& rates,
                           const REAdjustChoices& choices, const PaidInstallments& carry)
{
    // When installments do not apply, empty ones are shown, which also clears the held penalty
    // amounts left from an earlier split.
    if (choices.installmentsNotApplicable || !choices.school)
        showInstallments(b, held, Installments{});
    else
        showInstallments(b, held, SplitSchoolInstallments(boxMoney(b.STotal), carry, rates.rate("SP")));
    for (QString& p : b.Payment)
        p = remasked(p);
}

// ---- the settled-body rule

SettledBodies settledBodies(const BillRecord& master, const REBodiesShown& shown)
{
    // The flags as stored: '' and ' ' the one blank, any other value a settled body.
    auto set = [&](const char* column) { return !ColumnCheck::isBlankCode(master.text(QLatin1String(column))); };
    // A body that is not shown counts as settled, so the caller need not test for that separately.
    SettledBodies s;
    s.county = !shown.county || set("CPayFlag");
    s.twp = !shown.twp || set("TPayFlag");
    // "I" in SPayFlag marks payment by installments and does not settle the school by itself: all
    // three Pay flags must be set too. With Pay1Flag and Pay2Flag set and Pay3Flag blank, the
    // school is still open.
    const bool installments = ColumnCheck::isCode(master.text("SPayFlag"), QLatin1StringView("I"));
    s.school = !shown.school || (!installments && set("SPayFlag"))
               || (installments && set("Pay1Flag") && set("Pay2Flag") && set("Pay3Flag"));
    return s;
}
