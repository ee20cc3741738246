/*
 * Works out what is due on a bill at a given date, judges the amount received and posts the
 * receipt. findBill calls up the bill, reAmountsDue turns its row, the rate row's dates and the
 * collector's ticks into amounts, and draftREReceipt turns those into flags, receipt columns and a
 * remainder. toleranceCase sorts the remainder and applyTolerance books it as refund or overage.
 * Until then the database is only read; postPayment writes everything in one transaction, after
 * checking that the bill is still as it was called up. Arrays of three bodies are indexed by Body
 * throughout.
 */
#include "payments/ReceivePayment.h"

#include "db/Amounts.h"
#include "db/CodeForms.h"
#include "db/ColumnBlocks.h"
#include "db/DbError.h"
#include "db/InsertRow.h"
#include "db/InstallationRows.h"
#include "db/Recordset.h"
#include "db/SpecialTaxes.h"
#include "db/StoredValue.h"
#include "db/Transaction.h"

#include <QRegularExpression>


namespace {

Money money(const BillRecord& row, const QString& column)
{
    return amountIn(row, column);
}

QDate date(const BillRecord& row, const QString& column)
{
    return StoredDate(row.value(column));
}

// A comparison with an empty date never holds.
bool onOrBefore(const QDate& d, const QDate& limit) { return limit.isValid() && d <= limit; }

// Indexed by Body, so the order must stay county, municipality, school.
const char* const billFlagColumns[3] = {"BillCounty", "BillTwp", "BillSchool"};
// What a flag holds when it is not set: one space, not an empty text.
const QString blank = QStringLiteral(" ");

} // namespace

// Copies the fields, so the record can outlive the recordset. At the end of the set it returns an
// empty record; a missing row is therefore no error here, and readRateRow and readReceiptRow pass
// that empty record on.
BillRecord currentRow(const Recordset& rs)
{
    BillRecord r;
    if (rs.eof())
        return r;
    for (const QString& f : rs.fieldNames())
        r.set(f, rs.value(f));
    return r;
}

// ---- the installation

BillRecord readRateRow(DatabaseConnection& db, const QString& district, const QString& ward)
{
    return currentRow(rateRows(db, district, ward));
}

QStringList readStates(DatabaseConnection& db)
{
    return textsOf(db.open(QStringLiteral("Select State from tbl_States")), QStringLiteral("State"));
}

// The order matters: the district row supplies the district and ward for the later reads, and the
// district's rate row supplies the tax year for the special taxes.
Installation readInstallation(DatabaseConnection& db)
{
    Installation inst;
    Recordset district = districtRow(db);
    inst.district = district.text("District");
    inst.ward = district.text("Ward");

    inst.countyRates = readRateRow(db, QStringLiteral("00"), QStringLiteral("0"));
    inst.districtRates = readRateRow(db, inst.district, inst.ward);

    inst.twpBoro = currentRow(municipalityRow(db, inst.district, inst.ward));

    for (const SpecialTaxRow& tax : readSpecialTaxes(db, inst.district, inst.ward, inst.districtRates.text("TaxYear")))
        inst.specialTaxes.push_back({tax.name.trimmed(), tax.mill, tax.taxKey, tax.taxYear});
    return inst;
}

// ---- the bill look-up

std::variant<CurrentBill, Refusal> findBill(DatabaseConnection& db, TaxKind kind, const QString& typedBillNo)
{
    CurrentBill bill = readCurrentBill(db, kind, FormatBillNo(typedBillNo));
    // The typed number is only used for the look-up; the check of the bill found goes by the
    // number in its master row. Any status other than found or not on file is reported as an
    // integrity error with the bill's own explanation.
    switch (bill.status) {
    case BillLookup::Found:
        // What is due is decided from the flags and the version in force: a value beyond the
        // table is refused before anything is shown of it.
        if (const std::optional<QString> beyond = currentBillRefusal(db, kind, bill.master.text("BillNo")))
            return Refusal{QStringLiteral("Receive Payment"), *beyond, DialogIcon::Exclamation};
        return bill;
    case BillLookup::NotOnFile:
        return Refusal{QStringLiteral("Receive Payment"), QStringLiteral("Bill Number Not On File"), DialogIcon::Exclamation};
    default:
        return Refusal{QLatin1String(IntegrityErrorTitle), bill.integrityText(), DialogIcon::Critical, true};
    }
}

// ---- the period rule

QString periodLetter(Period p)
{
    // The letter stored in the pay flags. Whatever is neither discount nor penalty counts as face.
    switch (p) {
    case Period::Discount: return QStringLiteral("D");
    case Period::Penalty: return QStringLiteral("P");
    default: return QStringLiteral("F");
    }
}

QString periodCaption(Period p)
{
    switch (p) {
    case Period::Discount: return QStringLiteral("DISCOUNT");
    case Period::Penalty: return QStringLiteral("PENALTY");
    default: return QStringLiteral("FACE");
    }
}

// A body whose bill flag is E goes by the early dates; any other value, a blank included, goes by
// the late ones. The bodies of one bill can thus be in different periods on the same day.
BodyDates bodyDates(const BillRecord& rateRow, Body body)
{
    const bool early = ColumnCheck::isCode(rateRow.text(QLatin1String(billFlagColumns[body])), QLatin1StringView("E"));
    if (early)
        return {date(rateRow, "DiscDate"), date(rateRow, "PenDate")};
    return {date(rateRow, "LateDiscDate"), date(rateRow, "LatePenDate")};
}

// Both limits are inclusive, and discount is tested first. With discount up to the 10th and
// penalty from the 20th, the 10th is discount, the 11th to the 19th are face and the 20th is
// penalty. A missing discount date means no discount, a missing penalty date no penalty, and with
// neither the tax stays at face.
Period periodOf(const BodyDates& dates, const QDate& received)
{
    if (onOrBefore(received, dates.lastDiscount))
        return Period::Discount;
    if (dates.firstPenalty.isValid() && received >= dates.firstPenalty)
        return Period::Penalty;
    return Period::Face;
}

std::array<Period, 3> periodsFor(const BillRecord& rateRow, const QDate& received)
{
    return {periodOf(bodyDates(rateRow, CountyBody), received), periodOf(bodyDates(rateRow, MunicipalBody), received),
            periodOf(bodyDates(rateRow, SchoolBody), received)};
}

// ---- the tolerance rule

ToleranceCase toleranceCase(Money r, Money t)
{
    // The tests run from the highest remainder down, so each needs only its lower limit. With a
    // tolerance of 2.00, 2.01 is a refund, 0.01 to 2.00 an overage, zero exact, -0.01 to -2.00 an
    // underage and -2.01 rejected.
    if (r > t)
        return ToleranceCase::Refund;
    if (r > Money())
        return ToleranceCase::Overage;
    if (r.isZero())
        return ToleranceCase::Exact;
    if (r >= -t)
        return ToleranceCase::Underage;
    return ToleranceCase::Rejected;
}

ToleranceMessage toleranceMessage(ToleranceCase c, Money r, Money t)
{
    const QString amount = FormatByMask(r, QStringLiteral("$##,###,##0.00"));
    switch (c) {
    case ToleranceCase::Refund:
        return {QStringLiteral("Apply Refund"), QStringLiteral("Do you want to apply a refund of ") + amount + QStringLiteral(" ?")};
    case ToleranceCase::Overage:
        return {QStringLiteral("Apply Overage"),
                QStringLiteral("Do you want to apply an overage of  ") + amount + QStringLiteral(" ?")};
    case ToleranceCase::Underage:
        return {QStringLiteral("Apply Overage"),
                QStringLiteral("Do you want to apply an underage of  ") + amount + QStringLiteral(" ?")};
    case ToleranceCase::Rejected:
        // This text quotes the tolerance, where the questions above quote the remainder.
        return {QStringLiteral("Receive Payment"), QStringLiteral("Payment must be within ")
                                                       + FormatByMask(t, QStringLiteral("$##.00"))
                                                       + QStringLiteral(" of total due.")};
    // An exact payment needs no question, so its message is empty.
    default:
        return {};
    }
}

// ---- flags

bool schoolSettled(const BillRecord& master)
{
    const QString s = master.text("SPayFlag");
    if (ColumnCheck::isCode(s, QLatin1StringView("I")))
        return flagSet(master.text("Pay1Flag")) && flagSet(master.text("Pay2Flag")) && flagSet(master.text("Pay3Flag"));
    return flagSet(s);
}

bool bodySettled(const BillRecord& master, Body body)
{
    switch (body) {
    case CountyBody: return flagSet(master.text("CPayFlag"));
    case MunicipalBody: return flagSet(master.text("TPayFlag"));
    default: return schoolSettled(master);
    }
}

BillStop billStop(const BillRecord& master, const std::array<bool, 3>& counted)
{
    // The two results start as true and are disproved body by body. Bodies that are not counted
    // have no say, and any keeps a bill with no counted body from passing as exonerated.
    bool any = false, allExonerated = true, allSettled = true;
    for (int b = 0; b < 3; ++b) {
        if (!counted[b])
            continue;
        any = true;
        if (!ColumnCheck::isCode(master.text(QLatin1String(PayFlagColumns[b])), QLatin1StringView("X")))
            allExonerated = false;
        if (!bodySettled(master, Body(b)))
            allSettled = false;
    }
    if (!any)
        return BillStop::None;
    // Asked before paid in full, so that a bill on which each counted body carries X gets its own
    // message. One counted body without X rules it out.
    if (allExonerated)
        return BillStop::Exonerated;
    return allSettled ? BillStop::PaidInFull : BillStop::None;
}

QString billStopText(BillStop stop)
{
    switch (stop) {
    case BillStop::Exonerated:
        return QStringLiteral("This tax bill has been exonerated. You cannot receive a payment on this account.");
    case BillStop::PaidInFull:
        return QStringLiteral("This Account has already been paid in full. You cannot receive a payment on this account.");
    default:
        return {};
    }
}

// ---- amounts at periods, for either kind

const ItemAmount* AmountsAtPeriods::find(const QString& item) const
{
    // Compares without regard to case and gives null for an unknown item. The pointer leads into
    // items, so it must not be kept once that list changes.
    for (const ItemAmount& i : items)
        if (i.item.compare(item, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

// Has to run after any change to a shown amount, or the body totals and the grand total go stale.
// It starts from zero, so it can be repeated.
void AmountsAtPeriods::retotal()
{
    bodyTotals = {};
    for (const ItemAmount& i : items)
        bodyTotals[i.body] += i.shown;
    grandTotal = bodyTotals[0] + bodyTotals[1] + bodyTotals[2];
}

Money paymentOfTicked(const AmountsAtPeriods& due, const BillRecord& master, const std::array<bool, 3>& ticked)
{
    Money sum;
    // A set pay flag outweighs the tick. A school paid in part also has its flag set and would be
    // left out here, which is why reAmountsDue passes false for the school and adds it separately.
    for (int b = 0; b < 3; ++b) {
        if (ticked[b] && !flagSet(master.text(QLatin1String(PayFlagColumns[b]))))
            sum += due.bodyTotals[b];
    }
    return sum;
}

QString expandChecknumShortcuts(const QString& typed)
{
    QString text = typed;
    // The cash shortcut is tried first. CH and MO must be the whole entry, in either case and with
    // spaces around them allowed; anything else is returned just as typed. The space at the end of
    // both replacements leaves room for the number.
    if (isCashShortcut(text))
        text = QStringLiteral("CASH");
    const QString key = text.trimmed().toUpper();
    if (key == QLatin1String("CH"))
        text = QStringLiteral("CHECK # ");
    else if (key == QLatin1String("MO"))
        text = QStringLiteral("MONEY ORDER ");
    return text;
}

// ---- the receipt row

template <class Kind>
BillRecord readReceiptRow(DatabaseConnection& db, const QString& recnum)
{
    // A table name cannot be a bound parameter, so it comes from the Kind; the receipt number is
    // bound.
    Recordset rs = db.open(QStringLiteral("Select * from %1 where Recnum = ?").arg(QLatin1String(Kind::receipts)), {recnum});
    return currentRow(rs);
}

// The template's body is in this file, so both kinds have to be instantiated here for callers
// elsewhere to link.
template BillRecord readReceiptRow<RealEstate>(DatabaseConnection&, const QString&);
template BillRecord readReceiptRow<PerCapita>(DatabaseConnection&, const QString&);

// ---- refund entries

std::optional<RefundEntryRefusal> checkRefundEntry(const QString& amountText, Money left, const QString& reason,
                                                   Money* amount)
{
    // The first failed test decides the message: amount readable, not above what is left, above
    // zero, then the reason. The caller's amount may be null and is written only when all tests
    // pass.
    const QString title = QStringLiteral("Enter Refund Amount");
    Money a;
    if (!parseAmountForMask(amountText, RefundAmountMask, &a))
        return RefundEntryRefusal{title, QStringLiteral("Invalid Refund Amount")};
    // Refunding exactly what is left is allowed: 10.00 of 10.00 leaves zero.
    if (left - a < Money())
        return RefundEntryRefusal{title, QStringLiteral("Refund Amount Cannot Be Greater Than Amount Left To Refund")};
    if (a <= Money())
        return RefundEntryRefusal{title, QStringLiteral("Refund Amount Must Be Greater Than Zero")};
    if (reason.trimmed().isEmpty())
        return RefundEntryRefusal{QStringLiteral("Enter Reason For Refund"),
                                  QStringLiteral("Reason for refund must be specified"), RefundField::Reason};
    if (amount)
        *amount = a;
    return std::nullopt;
}

// ---- real estate amounts due

const QStringList& REItemNames()
{
    return ColumnBlocks::REItems;
}

Body bodyOfItem(int item)
{
    // Items 0 to 2 belong to the county, 3 to 6 to the municipality and the rest to the school.
    // draftREReceipt repeats these ranges in its loops, so they must change together.
    return item < 3 ? CountyBody : item < 7 ? MunicipalBody : SchoolBody;
}

namespace {

// A first pass gives each installment its amount and letter; a second finds the first unpaid one,
// which alone sets the caption, the due date and the colour.
InstallmentView installmentView(const BillRecord& row, const BillRecord& master, const BillRecord& rates,
                                const QDate& received)
{
    InstallmentView v;
    // Without a positive first payment the bill has no installments, and the view goes back with
    // shown unset.
    if (money(row, "Payment1") <= Money())
        return v;
    v.shown = true;
    const QDate due[3] = {date(rates, "LatePayment1Date"), date(rates, "LatePayment2Date"),
                          date(rates, "LatePayment3Date")};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        InstallmentRow& r = v.rows[i];
        r.paid = master.text(QStringLiteral("Pay%1Flag").arg(n));
        const Money face = money(row, QStringLiteral("Payment") + n);
        const Money penalty = money(row, QStringLiteral("PenPayment") + n);
        // Installment 1 is only ever taken at face.
        bool atFace = i == 0 || ColumnCheck::isCode(r.paid, QLatin1StringView("F"))
                      || (!ColumnCheck::isCode(r.paid, QLatin1StringView("P")) && onOrBefore(received, due[i]));
        // An installment 2 or 3 already paid keeps the period in its flag, whatever the date
        // received. An unpaid one is at face up to and including its due date and at penalty after
        // it, or when it has no due date.
        r.amount = atFace ? face : penalty;
        r.letter = atFace ? QStringLiteral("F") : QStringLiteral("P");
    }
    for (int i = 0; i < 3; ++i) {
        if (flagSet(v.rows[i].paid))
            continue;
        v.dueDate = due[i];
        if (onOrBefore(received, due[i])) {
            v.caption = QStringLiteral("FACE");
            v.rows[i].colour = InstallmentColour::Green;
        } else if (i == 0) {
            // There is no penalty amount for a late first installment. pastDate marks it instead,
            // and allowedInstallments then refuses it.
            v.caption = QStringLiteral("PAST DATE!");
            v.rows[i].colour = InstallmentColour::Red;
            v.pastDate = true;
        } else {
            v.caption = QStringLiteral("PENALTY");
            v.rows[i].colour = InstallmentColour::Yellow;
        }
        return v;
    }
    // Reached when all three installments have their flag.
    v.caption = QStringLiteral("PAID IN FULL");
    return v;
}

} // namespace

std::array<bool, 3> allowedInstallments(const std::array<bool, 3>& ticks, bool schoolTicked, const InstallmentView& view)
{
    std::array<bool, 3> out{false, false, false};
    if (!schoolTicked || !view.shown)
        return out;
    // A tick holds if the installment is unpaid and each earlier one is paid or let through in
    // this same call. With nothing paid, ticks on 1 and 3 leave only 1; ticks on all three stay.
    // When the first is past its date and unpaid, 2 and 3 fall with it.
    for (int i = 0; i < 3; ++i) {
        bool ok = ticks[i] && !flagSet(view.rows[i].paid) && !(i == 0 && view.pastDate);
        for (int j = 0; ok && j < i; ++j)
            ok = flagSet(view.rows[j].paid) || out[j];
        out[i] = ok;
    }
    return out;
}

REAmountsDue reAmountsDue(const CurrentBill& bill, const BillRecord& rateRow, const QDate& received,
                          const REPaymentChoice& choice)
{
    REAmountsDue due;
    const BillRecord& row = bill.bill;
    const BillRecord& master = bill.master;
    due.periods = periodsFor(rateRow, received);

    AmountsAtPeriods at = amountsAtPeriods<RealEstate>(row, due.periods);
    // Paying one part of the municipal tax sets the shown amounts of the other part to zero, and
    // the totals are then formed again. The discount and penalty differences stay as they are;
    // draftREReceipt clears them for parts shown at zero.
    if (choice.streetLightShown) {
        if (choice.streetLight == StreetLightOption::TwpOnly)
            at.items[REItem::S3Face].shown = Money();
        else if (choice.streetLight == StreetLightOption::StLtOnly)
            at.items[3].shown = at.items[4].shown = at.items[5].shown = Money();
        at.retotal();
    }
    for (int i = 0; i < REItemCount; ++i) {
        due.shown[i] = at.items[i].shown;
        due.discountDiffs[i] = at.items[i].discountDiff;
        due.penaltyDiffs[i] = at.items[i].penaltyDiff;
    }
    due.bodyTotals = at.bodyTotals;
    due.grandTotal = at.grandTotal;
    due.installmentView = installmentView(row, master, rateRow, received);
    const InstallmentView& view = due.installmentView;

    // The payment amount from what is ticked; a body with a pay flag never counts. The school
    // follows, with its installments.
    due.payment = paymentOfTicked(at, master, {choice.bodies[CountyBody], choice.bodies[MunicipalBody], false});
    if (choice.bodies[SchoolBody]) {
        due.installments = allowedInstallments(choice.installments, true, view);
        const bool anyTicked = due.installments[0] || due.installments[1] || due.installments[2];
        // With no pay flag and no installment let through, the school is paid as a whole.
        if (!flagSet(master.text("SPayFlag")) && !anyTicked) {
            due.payment += due.bodyTotals[SchoolBody];
        } else if (!anyTicked && view.shown) {
            // School paid in part by installments: the next unpaid one is ticked for the collector.
            if (!flagSet(view.rows[0].paid) && !flagSet(view.rows[1].paid) && !flagSet(view.rows[2].paid))
                due.payment += due.bodyTotals[SchoolBody];
            else if (!flagSet(view.rows[1].paid))
                due.installments[1] = true;
            else if (!flagSet(view.rows[2].paid))
                due.installments[2] = true;
            // An installment ticked here on the collector's behalf goes through the same rule as
            // one ticked by hand. With 1 paid and 2 and 3 open, 2 is ticked and its amount added
            // below.
            due.installments = allowedInstallments(due.installments, true, view);
        }
        for (int i = 0; i < 3; ++i) {
            if (due.installments[i])
                due.payment += view.rows[i].amount;
        }
    }

    const bool anyInstallment = due.installments[0] || due.installments[1] || due.installments[2];
    // The whole bill's discount and penalty do not apply to a school tax paid by installments.
    // They are cleared, and the penalty is built up again from the installments taken at penalty:
    // a payment of 100.00 with a penalty amount of 110.00 adds 10.00.
    if (anyInstallment) {
        due.discountDiffs[REItem::School] = due.penaltyDiffs[REItem::School] = Money();
        due.discountDiffs[REItem::Sch1Face] = due.penaltyDiffs[REItem::Sch1Face] = Money();
        for (int i = 0; i < 3; ++i) {
            // An installment not taken in this payment keeps a blank period.
            due.installmentPeriods[i] = blank;
            if (!due.installments[i])
                continue;
            const QString n = QString::number(i + 1);
            if (view.rows[i].letter == QLatin1String("P")) {
                due.installmentPenaltyDiffs[i] = money(row, QStringLiteral("PenPayment") + n) - money(row, QStringLiteral("Payment") + n);
                due.penaltyDiffs[REItem::School] += due.installmentPenaltyDiffs[i];
                due.installmentPeriods[i] = QStringLiteral("P");
            } else {
                due.installmentPeriods[i] = QStringLiteral("F");
            }
        }
    } else {
        due.installmentPeriods = {blank, blank, blank};
    }
    return due;
}

// ---- the real estate receipt

REReceiptDraft draftREReceipt(const REReceiptInput& in)
{
    REReceiptDraft d;
    // Both pointers must be set, as they are followed unchecked. The amounts due have to be worked
    // out from the same ticks as in.choice, because flags, remainder and columns below combine the
    // two.
    const CurrentBill& bill = *in.bill;
    const REAmountsDue& due = *in.due;
    const BillRecord& row = bill.bill;
    const auto& ticked = in.choice.bodies;
    // Installments count only while the school itself is ticked.
    const std::array<bool, 3> inst = ticked[SchoolBody] ? due.installments : std::array<bool, 3>{false, false, false};
    const bool anyInstallment = inst[0] || inst[1] || inst[2];

    // Pay flags: NewCPayFlag, RcptTPayFlag, NewTPayFlag, NewTwpPaidFlag, NewStLtPaidFlag, NewSPayFlag, NewPay1..3Flag.
    auto& f = d.flags;
    // Places 0 to 8 in the order listed above. All start blank, so a body that is not ticked
    // leaves a blank flag on the receipt.
    f.fill(blank);
    const QString tp = periodLetter(due.periods[MunicipalBody]);
    const QString currentStLt = bill.master.text("StLtFlag");
    const bool split = in.streetLightDistrict && in.choice.streetLightShown;
    if (ticked[CountyBody])
        f[0] = periodLetter(due.periods[CountyBody]);
    if (ticked[MunicipalBody]) {
        // The receipt's own flag is set for any municipal payment, but place 2, which goes to the
        // bill's TPayFlag, waits until both parts are paid. Paying the township part first sets
        // only place 3, so the bill stays open for the street light; paying that later, with T in
        // StLtFlag, sets places 2 and 4.
        f[1] = tp;
        if (!split) {
            f[2] = tp;
        } else {
            const auto opt = in.choice.streetLight;
            if (opt == StreetLightOption::TwpOnly && ColumnCheck::isBlankCode(currentStLt)) {
                f[3] = tp;
            } else if (opt == StreetLightOption::TwpOnly && ColumnCheck::isCode(currentStLt, QLatin1StringView("S"))) {
                f[2] = f[3] = tp;
            } else if (opt == StreetLightOption::StLtOnly && ColumnCheck::isBlankCode(currentStLt)) {
                f[4] = tp;
            } else if (opt == StreetLightOption::StLtOnly && ColumnCheck::isCode(currentStLt, QLatin1StringView("T"))) {
                f[2] = f[4] = tp;
            } else if (opt == StreetLightOption::All) {
                f[2] = f[3] = f[4] = tp;
            }
        }
    }
    if (ticked[SchoolBody]) {
        f[5] = periodLetter(due.periods[SchoolBody]);
        for (int i = 0; i < 3; ++i) {
            // Any installment turns the school's flag into I; the period it was paid at goes into
            // its own place, 6 to 8.
            if (inst[i]) {
                f[5] = QStringLiteral("I");
                f[6 + i] = due.installmentPeriods[i].left(1);
            }
        }
    }

    // What is left of the amount received after the ticked bodies.
    d.remainder = in.amountReceived;
    // The remainder may go below zero, and toleranceCase tells the cases apart. 500.00 received
    // for bodies of 300.00 and 198.50 leaves 1.50.
    if (ticked[CountyBody])
        d.remainder -= due.bodyTotals[CountyBody];
    if (ticked[MunicipalBody])
        d.remainder -= due.bodyTotals[MunicipalBody];
    // The school is taken off either as a whole or by its installments, not both.
    if (ticked[SchoolBody]) {
        if (!anyInstallment)
            d.remainder -= due.bodyTotals[SchoolBody];
        for (int i = 0; i < 3; ++i) {
            if (inst[i])
                d.remainder -= due.installmentView.rows[i].amount;
        }
    }

    // The 27 amounts and the 6 installment amounts of the receipt.
    const QStringList& items = REItemNames();
    // Three places for each item: face, discount difference, penalty difference. Item 4 fills 12,
    // 13 and 14. The columns of REAmountBlock are paired with them by index further down and must
    // keep this order.
    std::array<Money, 27> amounts;
    // The three installments at face come first, then their three penalty differences.
    std::array<Money, 6> installments;
    auto take = [&](int i) {
        amounts[i * 3] = money(row, items[i]);
        amounts[i * 3 + 1] = due.discountDiffs[i];
        amounts[i * 3 + 2] = due.penaltyDiffs[i];
    };
    if (ticked[CountyBody])
        for (int i = 0; i < 3; ++i)
            take(i);
    if (ticked[MunicipalBody]) {
        for (int i = 3; i < 7; ++i) {
            take(i);
            // In the street-light district a part shown at zero is not paid.
            if (in.streetLightDistrict && due.shown[i].isZero())
                amounts[i * 3] = amounts[i * 3 + 1] = amounts[i * 3 + 2] = Money();
        }
    }
    if (ticked[SchoolBody]) {
        if (!anyInstallment) {
            take(REItem::School);
            take(REItem::Sch1Face);
        } else {
            // Paid by installments, the school's face is the sum of the faces taken now, and its
            // penalty is the sum of their differences. Its discount and the Sch1Face amounts stay
            // at zero.
            Money school;
            for (int i = 0; i < 3; ++i) {
                if (!inst[i])
                    continue;
                installments[i] = money(row, QStringLiteral("Payment%1").arg(i + 1));
                installments[3 + i] = due.installmentPenaltyDiffs[i];
                school += installments[i];
            }
            amounts[REItem::School * 3] = school;
            amounts[REItem::School * 3 + 2] = due.penaltyDiffs[REItem::School];
        }
    }

    PostingRows& r = d.rows;
    // The state of the bill on which this draft rests; postPayment compares it with the database
    // before it writes.
    r.calledUp = calledUpBill(TaxKind::RealEstate, bill);
    if (in.installation)
        addCalledUpRates(r.calledUp, RateUse::Payment, in.installation->countyRates, in.installation->districtRates);
    r.billNo = bill.master.text("BillNo");
    r.control = bill.bill.text("Control");
    r.adjNo = bill.adjNo;
    r.map3 = in.map3;
    r.map4 = in.map4;
    r.map5 = in.map5;
    // The whole remainder stands as overage until applyTolerance decides otherwise.
    r.overage = d.remainder;

    // Only ticked bodies are listed, so the update leaves the other bodies' flags on the bill as
    // they are.
    if (ticked[CountyBody])
        r.billFlags << qMakePair(QStringLiteral("CPayFlag"), f[0]);
    if (ticked[MunicipalBody]) {
        r.billFlags << qMakePair(QStringLiteral("TPayFlag"), f[2]) << qMakePair(QStringLiteral("TwpPaidFlag"), f[3])
                    << qMakePair(QStringLiteral("StLtPaidFlag"), f[4]);
    }
    if (ticked[SchoolBody])
        r.billFlags << qMakePair(QStringLiteral("SPayFlag"), f[5]);
    for (int i = 0; i < 3; ++i) {
        if (inst[i])
            r.billFlags << qMakePair(QStringLiteral("Pay%1Flag").arg(i + 1), f[6 + i]);
    }
    if (ticked[MunicipalBody]) {
        // Remembers which part was paid first: T or S after the first of two payments. Any other
        // municipal payment, the one that completes the pair included, writes a blank.
        QString stLt = blank;
        if (split && ColumnCheck::isBlankCode(currentStLt) && in.choice.streetLight == StreetLightOption::TwpOnly)
            stLt = QStringLiteral("T");
        else if (split && ColumnCheck::isBlankCode(currentStLt) && in.choice.streetLight == StreetLightOption::StLtOnly)
            stLt = QStringLiteral("S");
        r.billFlags << qMakePair(QStringLiteral("StLtFlag"), stLt);
    }

    auto& c = r.receiptColumns;
    // Recnum gets no value yet, as the number is drawn inside the posting transaction; postPayment
    // finds the column by its name and fills it.
    c << qMakePair(QStringLiteral("Control"), QVariant(r.control)) << qMakePair(QStringLiteral("BillNo"), QVariant(r.billNo))
      << qMakePair(QStringLiteral("AdjNo"), QVariant(r.adjNo)) << qMakePair(QStringLiteral("Recnum"), QVariant())
      << qMakePair(QStringLiteral("Name"), QVariant(in.name)) << qMakePair(QStringLiteral("Map3"), QVariant(in.map3))
      << qMakePair(QStringLiteral("Map4"), QVariant(in.map4)) << qMakePair(QStringLiteral("Map5"), QVariant(in.map5))
      << qMakePair(QStringLiteral("RDate"), QVariant(in.received.toString(QStringLiteral("yyyy-MM-dd"))));
    const QStringList& amountColumns = ColumnBlocks::REAmountBlock;
    for (int i = 0; i < 27; ++i)
        c << qMakePair(amountColumns[i], QVariant(amounts[i].toDouble()));
    appendPaymentColumns(c, in.payor, in.checknum);
    // TPayFlag takes place 1 here, what this receipt paid, where the bill's column of the same
    // name takes place 2.
    c << qMakePair(QStringLiteral("CPayFlag"), QVariant(f[0])) << qMakePair(QStringLiteral("TPayFlag"), QVariant(f[1]))
      << qMakePair(QStringLiteral("SPayFlag"), QVariant(f[5]));
    const QString unstamped(6, QLatin1Char(' '));
    for (const QString& s : ColumnBlocks::DistributionStampBlock)
        c << qMakePair(s, QVariant(unstamped));
    for (int i = 0; i < 6; ++i)
        c << qMakePair(ColumnBlocks::InstallmentBlock[i], QVariant(installments[i].toDouble()));
    for (int i = 0; i < 3; ++i)
        c << qMakePair(ColumnBlocks::InstallmentFlagBlock[i], QVariant(f[6 + i]));
    return d;
}

RefundHandOver& refundHandOver()
{
    // One object for the whole program, created at the first call and returned by reference. What
    // is put in it stays for the next caller until it is replaced.
    static RefundHandOver handOver;
    return handOver;
}

void applyTolerance(PostingRows& rows, ToleranceCase c, Money remainder)
{
    // The remainder goes to one side and the other is set to zero. An underage is booked as a
    // negative overage: -0.50 stays -0.50.
    if (c == ToleranceCase::Refund) {
        rows.refund = remainder;
        rows.overage = Money();
    } else {
        rows.refund = Money();
        rows.overage = remainder;
    }
}

void appendPaymentColumns(QVector<QPair<QString, QVariant>>& c, const Payor& payor, const QString& checknum)
{
    // Overage and Refund are left without a value because the refunds actually entered decide
    // them; postPayment fills them in.
    c << qMakePair(QStringLiteral("Overage"), QVariant()) << qMakePair(QStringLiteral("Refund"), QVariant())
      << qMakePair(QStringLiteral("Payor"), QVariant(payor.name)) << qMakePair(QStringLiteral("PAddr1"), QVariant(payor.addr1))
      << qMakePair(QStringLiteral("PAddr2"), QVariant(payor.addr2)) << qMakePair(QStringLiteral("PCity"), QVariant(payor.city))
      << qMakePair(QStringLiteral("PState"), QVariant(payor.state))
      << qMakePair(QStringLiteral("PZipCode"), QVariant(payor.zipCode))
      << qMakePair(QStringLiteral("PZipCode2"), QVariant(payor.zipCode2))
      << qMakePair(QStringLiteral("Checknum"), QVariant(checknum));
}

// ---- posting, one transaction for both kinds

template <class Kind>
PostedReceipt postPayment(DatabaseConnection& db, const PostingRows& rows, const QVector<RefundEntry>& refunds,
                          const QDate& entryDate, const QString& taxYear)
{
    PostedReceipt posted;
    // The bill's name and address an earlier version or another tool left beyond the table come
    // within it, as the payor boxes filled from them show them.
    const StoredRow bill{QLatin1String(Kind::master), QStringLiteral("bill ") + rows.billNo.trimmed()};
    const ColumnValues receiptColumns = CarriedOverRow(QLatin1String(Kind::receipts), rows.receiptColumns, bill);
    // Nothing below counts before the commit at the end; an exception on the way leaves before it
    // is reached.
    Transaction t(db);
    // Under the lock the write takes anyway: another workstation may have paid, adjusted or
    // rebilled the bill since this one called it up, and its work must not be written over.
    expectCalledUp(db, rows.calledUp);

    // With no flags to set, the statement would have an empty set list and fail.
    if (!rows.billFlags.isEmpty()) {
        QStringList sets;
        for (const auto& [column, flag] : rows.billFlags)
            sets << QStringLiteral(" %1 = %2").arg(column, SqlLiteral(flag));
        db.execute(QStringLiteral("Update %1 set%2 where Billno = %3")
                       .arg(QLatin1String(Kind::master), sets.join(QLatin1Char(',')), SqlLiteral(rows.billNo)));
    }

    // As text: the driver reads an INTEGER column in 32 bits, which wraps a larger counter.
    Recordset counter = db.open(
        QStringLiteral("Select cast(ReceiptNum as text) as ReceiptNum from %1").arg(QLatin1String(Kind::counter)));
    // A missing counter stops the posting; numbering does not start over by itself.
    if (counter.eof())
        throw MissingRowError(QStringLiteral("The receipt counter row is missing from %1.").arg(QLatin1String(Kind::counter)));
    posted.counter = counter.value("ReceiptNum").toLongLong();
    if (posted.counter < 0 || posted.counter >= LastReceiptCounter)
        throw DbError(QStringLiteral("The receipt counter in %1 stands at %2, past the receipt numbers it can give.")
                          .arg(QLatin1String(Kind::counter)).arg(posted.counter));
    // The receipt takes the counter as it stands and the next value is stored: at 41 this receipt
    // is made from 41 and 42 is written. Reading and raising it in one transaction ties the number
    // to this receipt.
    posted.recnum = MakeReceiptNumber(entryDate, posted.counter);
    db.execute(QStringLiteral("Update %1 set ReceiptNum=%2").arg(QLatin1String(Kind::counter)).arg(posted.counter + 1));

    Money refund = rows.refund;
    Money overage = rows.overage;
    // A refund of 50.00 with 30.00 entered is stored as a refund of 30.00 and 20.00 more overage.
    // With no entries the whole amount becomes overage, and no refund rows are written.
    if (refund > Money()) {
        Money applied;
        for (const RefundEntry& r : refunds)
            applied += r.amount;
        if (applied > refund)
            throw DbError(QStringLiteral("The refunds applied exceed the refund of the receipt."));
        // What the collector did not refund stays with the receipt as its overage.
        overage += refund - applied;
        refund = applied;
    }
    posted.refundApplied = refund;
    posted.overage = overage;

    QStringList columns, marks;
    QVariantList values;
    // Names, marks and values grow together, so each value stands at its column's place. The three
    // open columns are recognised by name, without regard to case.
    for (const auto& [column, value] : receiptColumns) {
        columns << column;
        marks << QStringLiteral("?");
        if (column.compare(QLatin1String("Recnum"), Qt::CaseInsensitive) == 0)
            values << posted.recnum;
        else if (column.compare(QLatin1String("Overage"), Qt::CaseInsensitive) == 0)
            values << overage.toDouble();
        else if (column.compare(QLatin1String("Refund"), Qt::CaseInsensitive) == 0)
            values << refund.toDouble();
        else
            values << value;
    }
    db.execute(QStringLiteral("Insert into %1 (%2) Values (%3)")
                   .arg(QLatin1String(Kind::receipts), columns.join(QStringLiteral(", ")), marks.join(QLatin1Char(','))),
               values);

    if (refund > Money()) {
        int sequence = 0;
        // RecNumID counts from 1 within the receipt, which tells several refunds of one receipt
        // apart.
        for (const RefundEntry& r : refunds) {
            QStringList cols{"Control", "BillNo", "AdjNo", "RecNum", "RecNumID"};
            QVariantList vals{rows.control, rows.billNo, rows.adjNo, posted.recnum, ++sequence};
            // The map columns are added just for a kind whose refund table has them; the choice is
            // made at compile time.
            if constexpr (Kind::refundHasMap) {
                cols << "Map3" << "Map4" << "Map5";
                vals << rows.map3 << rows.map4 << rows.map5;
            }
            cols << "Name" << "Addr1" << "Addr2" << "City" << "State" << "ZipCode" << "ZipCode2" << "Desc1" << "Refund"
                 << "DisbNum" << "RDate";
            // Same order as the names above: the loop below pairs both lists by index, so a column
            // added to one needs its value in the other.
            vals << r.payee.name << r.payee.addr1 << r.payee.addr2 << r.payee.city << r.payee.state << r.payee.zipCode
                 << r.payee.zipCode2 << r.reason << r.amount.toDouble() << taxYear + QStringLiteral("00")
                 << entryDate.toString(QStringLiteral("yyyy-MM-dd"));
            ColumnValues refundRow;
            for (int i = 0; i < cols.size(); ++i)
                refundRow.append({cols[i], vals[i]});
            InsertRow(db, QLatin1String(Kind::refunds), CarriedOverRow(QLatin1String(Kind::refunds), refundRow, bill));
        }
    }
    // Bill flags, counter, receipt and refunds take effect together here.
    t.commit();
    return posted;
}

template PostedReceipt postPayment<RealEstate>(DatabaseConnection&, const PostingRows&, const QVector<RefundEntry>&,
                                               const QDate&, const QString&);
template PostedReceipt postPayment<PerCapita>(DatabaseConnection&, const PostingRows&, const QVector<RefundEntry>&,
                                              const QDate&, const QString&);

