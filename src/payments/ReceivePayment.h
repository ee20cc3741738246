#pragma once

// The computation of receiving a payment, shared by the real estate and per capita windows:
// the installation's rows, the period rule, the tolerance rule, the posting steps; and the real
// estate amounts due with its installments and the street-light split. No widgets, no dialogs.

#include "platform/Dialogs.h"
#include "db/Amounts.h"
#include "db/CalledUp.h"
#include "db/CodeForms.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"
#include "common/MdlPublicFunctions.h"
#include "payments/TaxKinds.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>
#include <variant>

using Money = Currency;

class Recordset;

// The current row of a record set; empty at its end.
BillRecord currentRow(const Recordset& rs);

// The mask the refund windows show an amount in, and read a typed one against.
inline const QString RefundAmountMask = QStringLiteral("$###,###,##0.00");

inline constexpr const char* StreetLightDistrict = "39";

struct SpecialTax
{
    QString name;  // Desc1, trimmed
    double mills = 0;
    QString taxKey, taxYear;  // the row's key beside the district and ward, as stored
};

// The rows of the installation that a payment window reads when it loads.
struct Installation
{
    QString district;          // two characters
    QString ward;              // one character
    BillRecord countyRates;    // Millfile, district "00" ward "0"
    BillRecord districtRates;  // Millfile of the installation's district and ward
    BillRecord twpBoro;        // tbl_TwpBoro of the installation
    QVector<SpecialTax> specialTaxes;  // Spectax of the district, in TaxKey order

    bool streetLightDistrict() const { return district == QLatin1String(StreetLightDistrict); }
    Money tolerance() const { return amountIn(districtRates, "Tolerance"); }
};

// Throws MissingRowError naming the row when the district, a rate or the municipality row is missing.
Installation readInstallation(DatabaseConnection& db);

// The states of tbl_States, for the state boxes, in the table's order.
QStringList readStates(DatabaseConnection& db);
// Either rate row alone: the county row is District "00", Ward "0".
BillRecord readRateRow(DatabaseConnection& db, const QString& district, const QString& ward);

// ---- the bill look-up

// A refusal the window shows as a message box; an integrity error also closes the window.
struct Refusal
{
    QString title;
    QString text;
    DialogIcon icon = DialogIcon::Exclamation;
    bool closesWindow = false;
};


// The typed number is brought to its stored form (five characters, right-aligned) first. A value
// the payment decides from that lies beyond the table is refused in words naming it.
std::variant<CurrentBill, Refusal> findBill(DatabaseConnection& db, TaxKind kind, const QString& typedBillNo);

// ---- the period rule

enum class Period { Discount, Face, Penalty };
QString periodLetter(Period p);   // "D", "F", "P"
QString periodCaption(Period p);  // "DISCOUNT", "FACE", "PENALTY"

struct BodyDates
{
    QDate lastDiscount;  // invalid when the column is empty
    QDate firstPenalty;
};
// A body billed "E" (exactly) uses the early dates, any other value the late ones.
BodyDates bodyDates(const BillRecord& rateRow, Body body);
Period periodOf(const BodyDates& dates, const QDate& received);
std::array<Period, 3> periodsFor(const BillRecord& rateRow, const QDate& received);

// ---- the tolerance rule

enum class ToleranceCase { Refund, Overage, Exact, Underage, Rejected };
ToleranceCase toleranceCase(Money remainder, Money tolerance);
// The question (or, for Rejected, the warning) of the case; empty title for Exact.
struct ToleranceMessage
{
    QString title;
    QString text;
};
ToleranceMessage toleranceMessage(ToleranceCase c, Money remainder, Money tolerance);

// ---- flags

// A flag counts as set when it is not the table's blank.
inline bool flagSet(const QString& flag) { return !ColumnCheck::isBlankCode(flag); }
// The school is settled when paid whole, or paid by installments with all three paid.
bool schoolSettled(const BillRecord& master);
bool bodySettled(const BillRecord& master, Body body);

enum class BillStop { None, Exonerated, PaidInFull };
// Only the bodies whose check box the window shows are counted.
BillStop billStop(const BillRecord& master, const std::array<bool, 3>& counted);
QString billStopText(BillStop stop);

// ---- amounts at periods, for either kind

// One amount item of the current bill at its body's period.
struct ItemAmount
{
    QString item;  // the face column: "CPerCapita", "County", ...
    Body body = CountyBody;
    Money face;
    Money shown;         // the column of the period (D, face or P)
    Money discountDiff;  // discount column less face when the period is D, else 0
    Money penaltyDiff;   // penalty column less face when the period is P, else 0
};

struct AmountsAtPeriods
{
    std::array<Period, 3> periods{Period::Face, Period::Face, Period::Face};
    QVector<ItemAmount> items;  // in receipt column order
    std::array<Money, 3> bodyTotals;
    Money grandTotal;  // every body counts, ticked or not, paid or not

    const ItemAmount* find(const QString& item) const;
    // The body totals and the grand total again from the items' shown amounts.
    void retotal();
};

// Each item of the bill row at the period of its body.
template <class Kind>
AmountsAtPeriods amountsAtPeriods(const BillRecord& billRow, const std::array<Period, 3>& periods)
{
    AmountsAtPeriods a;
    a.periods = periods;
    const auto& bodies = Kind::bodyItems();
    for (int b = 0; b < 3; ++b) {
        for (const QString& item : bodies[b]) {
            ItemAmount i;
            i.item = item;
            i.body = Body(b);
            i.face = amountIn(billRow, item);
            const Money disc = amountIn(billRow, discountColumn(item));
            const Money pen = amountIn(billRow, penaltyColumn(item));
            switch (periods[b]) {
            case Period::Discount:
                i.shown = disc;
                i.discountDiff = disc - i.face;
                break;
            case Period::Penalty:
                i.shown = pen;
                i.penaltyDiff = pen - i.face;
                break;
            default:
                i.shown = i.face;
                break;
            }
            a.items.push_back(i);
        }
    }
    a.retotal();
    return a;
}

inline const char* const PayFlagColumns[3] = {"CPayFlag", "TPayFlag", "SPayFlag"};

// What the ticked bodies still owe: a ticked body whose pay flag on the master row is set adds nothing.
Money paymentOfTicked(const AmountsAtPeriods& due, const BillRecord& master, const std::array<bool, 3>& ticked);

// The face amounts of a body on the bill row (its tick box is disabled when they come to 0).
template <class Kind>
Money bodyFace(const BillRecord& billRow, Body body)
{
    Money sum;
    for (const QString& item : Kind::bodyItems()[body])
        sum += amountIn(billRow, item);
    return sum;
}

// The check number and payor shortcuts of the payment windows.
QString expandChecknumShortcuts(const QString& typed);  // c -> "CASH", ch -> "CHECK # ", mo -> "MONEY ORDER "
inline bool isOwnerShortcut(const QString& typed) { return typed.trimmed().toUpper() == QLatin1String("O"); }
inline bool isCashShortcut(const QString& typed) { return typed.trimmed().toUpper() == QLatin1String("C"); }

// ---- the receipt row

// The receipt row just posted, read back for printing; empty when there is none.
template <class Kind>
BillRecord readReceiptRow(DatabaseConnection& db, const QString& recnum);

// ---- refund entries

enum class RefundField { Amount, Reason };
struct RefundEntryRefusal
{
    QString title;
    QString text;
    RefundField focus = RefundField::Amount;
};
// The checks of one refund in the refund windows' order: an amount that is a number, not above what
// is left, above zero, and a reason. Nothing when it may be applied, with the amount in *amount.
std::optional<RefundEntryRefusal> checkRefundEntry(const QString& amountText, Money left, const QString& reason,
                                                   Money* amount);

// ---- real estate amounts due

enum class StreetLightOption { All, TwpOnly, StLtOnly };

// What the collector has ticked.
struct REPaymentChoice
{
    std::array<bool, 3> bodies{true, true, true};
    std::array<bool, 3> installments{false, false, false};
    bool streetLightShown = false;  // the split frame is visible
    StreetLightOption streetLight = StreetLightOption::All;
};

enum class InstallmentColour { White, Green, Yellow, Red };

struct InstallmentRow
{
    Money amount;       // at face or penalty, as due or as paid
    QString letter;     // "F" or "P"
    QString paid;       // the stored Pay flag
    InstallmentColour colour = InstallmentColour::White;
};

struct InstallmentView
{
    bool shown = false;  // the bill has installments (Payment1 above zero)
    std::array<InstallmentRow, 3> rows;
    QString caption;              // "FACE", "PENALTY", "PAST DATE!", "PAID IN FULL"
    std::optional<QDate> dueDate; // of the first unpaid one; none when all are paid
    bool pastDate = false;        // installment 1 unpaid after its date
};

inline constexpr int REItemCount = 9;  // County ... Sch1Face

struct REAmountsDue
{
    std::array<Period, 3> periods{Period::Face, Period::Face, Period::Face};
    std::array<Money, REItemCount> shown;  // each item at its body's period, split parts at 0
    std::array<Money, 3> bodyTotals;
    Money grandTotal;
    InstallmentView installmentView;

    // From what is ticked:
    std::array<bool, 3> installments{false, false, false};  // after the next unpaid one is ticked
    Money payment;
    std::array<Money, REItemCount> discountDiffs;  // discount column less face, in period D
    std::array<Money, REItemCount> penaltyDiffs;   // penalty column less face, in period P
    std::array<QString, 3> installmentPeriods;     // "F"/"P" of ticked installments, else blank
    std::array<Money, 3> installmentPenaltyDiffs;
};

// The items of the body an item index belongs to.
Body bodyOfItem(int item);
const QStringList& REItemNames();

// The street-light split is kept through every recalculation (not only right after an option).
REAmountsDue reAmountsDue(const CurrentBill& bill, const BillRecord& rateRow, const QDate& received,
                          const REPaymentChoice& choice);

// The installment ticks that the rules allow: only with the school ticked, only unpaid ones,
// only after every earlier one is paid or ticked, never while installment 1 is past its date.
std::array<bool, 3> allowedInstallments(const std::array<bool, 3>& ticks, bool schoolTicked,
                                        const InstallmentView& view);

// ---- posting

struct Payor
{
    QString name, addr1, addr2, city, state, zipCode, zipCode2;
};

struct RefundEntry
{
    Payor payee;
    QString reason;
    Money amount;
};

// What a payment window hands its refund window besides RefundAmount (the bill, the payor and the
// owner it shows) and what the refund window hands back: the refunds applied, which the payment
// writes with its receipt in one transaction. One for both kinds: a refund window is modal.
struct RefundHandOver
{
    QString control;
    QString billNo;
    QString adjNo;
    Payor payor;
    Payor owner;
    QVector<RefundEntry> applied;
    QString map3, map4, map5;  // real estate only
};
RefundHandOver& refundHandOver();

// What one posting writes, for either kind. The receipt's Recnum, Overage and Refund are filled in
// by the posting itself.
struct PostingRows
{
    QString billNo;
    QString control;
    int adjNo = 0;
    QString map3, map4, map5;  // real estate refunds carry the map number
    QVector<QPair<QString, QString>> billFlags;        // LKMaster/PCMaster column -> flag
    QVector<QPair<QString, QVariant>> receiptColumns;  // in insert order
    Money overage;  // accepted difference, refund excluded
    Money refund;   // the excess to be refunded
    // The bill as its look-up read it, which the flags and receipt above were worked out from: the
    // master's flags, the face, discount and penalty of every item of the bill in force (and the
    // installments and exclusion of real estate), and for a bill with versions the number of its
    // last; and the rate rows' columns that gave the periods, the tolerance and the bodies paid (see
    // db/CalledUp.h). The posting compares them under its lock; another workstation that paid,
    // voided, adjusted or rebilled the bill, or saved other rates, meanwhile refuses it. Empty for
    // rows that come from no look-up.
    CalledUp calledUp;
};

// The payment columns of a receipt row, in insert order: Overage and Refund (the posting fills them
// in), the payor and the check number.
void appendPaymentColumns(QVector<QPair<QString, QVariant>>& columns, const Payor& payor, const QString& checknum);

struct PostedReceipt
{
    QString recnum;
    qint64 counter = 0;
    Money refundApplied;
    Money overage;
};

// One transaction: the bill's pay flags, the counter, the receipt row and its refund rows. A refund
// not applied in full moves what is left back to Overage, so the receipt agrees with its refunds.
// Nothing is written, and ChangedElsewhere thrown, when the bill is no longer as rows.calledUp saw it.
template <class Kind>
PostedReceipt postPayment(DatabaseConnection& db, const PostingRows& rows, const QVector<RefundEntry>& refunds,
                          const QDate& entryDate, const QString& taxYear);

// Real estate receipt of a payment, from the current bill and what is ticked.
struct REReceiptInput
{
    const CurrentBill* bill = nullptr;
    // The rate rows the window read (the periods, the tolerance, the bodies levied): what the
    // posting rests on besides the bill. None: nothing of them to compare.
    const Installation* installation = nullptr;
    const REAmountsDue* due = nullptr;
    REPaymentChoice choice;
    bool streetLightDistrict = false;
    QDate received;
    Money amountReceived;
    Payor payor;
    QString checknum;
    QString name, map3, map4, map5;  // as shown
};

struct REReceiptDraft
{
    PostingRows rows;
    Money remainder;  // amount received less what is due of the ticked bodies
    std::array<QString, 9> flags;  // NewCPayFlag, RcptTPayFlag, NewTPayFlag, NewTwpPaidFlag,
                                   // NewStLtPaidFlag, NewSPayFlag, NewPay1..3Flag
};

REReceiptDraft draftREReceipt(const REReceiptInput& in);
// After the tolerance decision: an excess above the tolerance becomes the refund.
void applyTolerance(PostingRows& rows, ToleranceCase c, Money remainder);
