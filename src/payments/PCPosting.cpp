/*
 * Turns the ticked bodies of a per capita payment into the rows to be posted, and looks up a bill
 * by its control number. Drafting only fills a PCReceiptDraft and writes nothing to the database.
 */
#include "payments/PCPosting.h"

#include "db/ColumnBlocks.h"
#include "db/DbError.h"
#include "db/Recordset.h"

PCReceiptDraft draftPCReceipt(const PCReceiptInput& in)
{
    PCReceiptDraft d;
    // due must be set, whereas bill and installation may be null and are then left out.
    const AmountsAtPeriods& due = *in.due;
    const QString blank = QStringLiteral(" ");
    d.flags.fill(blank);
    d.remainder = in.amountReceived;
    for (int b = 0; b < 3; ++b) {
        if (!in.ticked[b])
            continue;
        d.flags[b] = periodLetter(due.periods[b]);
        // With 100.00 received and ticked bodies of 30.00 and 45.00, 25.00 remains and is posted
        // as the overage. The remainder goes below zero when the payment falls short.
        d.remainder -= due.bodyTotals[b];
    }

    PostingRows& r = d.rows;
    if (in.bill)
        r.calledUp = calledUpBill(TaxKind::PerCapita, *in.bill);
    if (in.installation) {
        // Follows the bill, whose assignment replaces calledUp as a whole. The kind is set again
        // for the case where there is no bill.
        r.calledUp.kind = TaxKind::PerCapita;
        addCalledUpRates(r.calledUp, RateUse::Payment, in.installation->countyRates, in.installation->districtRates);
    }
    r.billNo = in.billNo;
    r.control = in.control;
    r.adjNo = in.adjNo;
    r.overage = d.remainder;
    for (int b = 0; b < 3; ++b) {
        // Just the ticked bodies reach the bill's flags; the receipt row below gets all three,
        // blank where unticked.
        if (in.ticked[b])
            r.billFlags << qMakePair(QString::fromLatin1(PayFlagColumns[b]), d.flags[b]);
    }

    auto& c = r.receiptColumns;
    // Recnum is left null here, since the draft has no receipt number to give.
    c << qMakePair(QStringLiteral("Control"), QVariant(in.control)) << qMakePair(QStringLiteral("BillNo"), QVariant(in.billNo))
      << qMakePair(QStringLiteral("AdjNo"), QVariant(in.adjNo)) << qMakePair(QStringLiteral("Recnum"), QVariant())
      << qMakePair(QStringLiteral("Name"), QVariant(in.name))
      << qMakePair(QStringLiteral("RDate"), QVariant(in.received.toString(QStringLiteral("yyyy-MM-dd"))));
    // Face, discount difference, penalty difference of each item; an unticked body pays nothing.
    for (const ItemAmount& i : due.items) {
        const bool paid = in.ticked[i.body];
        // The columns are written even when unpaid, as zeros, so the receipt row has the same
        // shape for any choice of bodies.
        c << qMakePair(i.item, QVariant(paid ? i.face.toDouble() : 0.0))
          << qMakePair(discountColumn(i.item), QVariant(paid ? i.discountDiff.toDouble() : 0.0))
          << qMakePair(penaltyColumn(i.item), QVariant(paid ? i.penaltyDiff.toDouble() : 0.0));
    }
    appendPaymentColumns(c, in.payor, in.checknum);
    for (int b = 0; b < 3; ++b)
        c << qMakePair(QString::fromLatin1(PayFlagColumns[b]), QVariant(d.flags[b]));
    for (const QString& s : ColumnBlocks::DistributionStampBlock)
        c << qMakePair(s, QVariant(ReceiptNotDistributed));
    return d;
}

BillRecord readPCBillByControl(DatabaseConnection& db, const QString& district, const QString& ward,
                               const QString& control)
{
    return currentRow(db.open(QStringLiteral("Select * from PCMaster where District = ? and Ward = ? and Control = ?"),
                              {district, ward, control}));
}
