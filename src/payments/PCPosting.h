#pragma once

// The per capita side of receiving a payment: the amounts of each body at its period, the payment
// amount of the ticked bodies and the receipt row. The item loops are templates over the tax-kind
// traits, so the real estate window can take the same steps for its own items.

#include "payments/ReceivePayment.h"

#include <QVector>

#include <array>
#include <optional>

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
            i.face = moneyOf(billRow.value(item));
            const Money disc = moneyOf(billRow.value(discountColumn(item)));
            const Money pen = moneyOf(billRow.value(penaltyColumn(item)));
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
            a.bodyTotals[b] += i.shown;
            a.items.push_back(i);
        }
    }
    a.grandTotal = a.bodyTotals[0] + a.bodyTotals[1] + a.bodyTotals[2];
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
        sum += moneyOf(billRow.value(item));
    return sum;
}

// The check number and payor shortcuts of the payment windows.
QString expandChecknumShortcuts(const QString& typed);  // c -> "CASH", ch -> "CHECK # ", mo -> "MONEY ORDER "
inline bool isOwnerShortcut(const QString& typed) { return typed.trimmed().toUpper() == QLatin1String("O"); }
inline bool isCashShortcut(const QString& typed) { return typed.trimmed().toUpper() == QLatin1String("C"); }

// ---- the per capita receipt row

struct PCReceiptInput
{
    QString control;  // as shown
    QString billNo;   // as shown (right-aligned)
    int adjNo = 0;
    QString name;     // the owner shown
    QDate received;
    const AmountsAtPeriods* due = nullptr;
    std::array<bool, 3> ticked{false, false, false};
    Money amountReceived;
    Payor payor;
    QString checknum;
};

struct PCReceiptDraft
{
    PostingRows rows;
    Money remainder;  // amount received less the totals of the ticked bodies
    std::array<QString, 3> flags;  // NewCPayFlag, NewTPayFlag, NewSPayFlag
};

PCReceiptDraft draftPCReceipt(const PCReceiptInput& in);

// The receipt row and the bill row as the receipt prints them, read back after the posting.
BillRecord readPCReceiptRow(DatabaseConnection& db, const QString& recnum);
BillRecord readPCBillByControl(DatabaseConnection& db, const QString& district, const QString& ward,
                               const QString& control);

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
