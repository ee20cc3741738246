#include "payments/PCPosting.h"

#include "db/ColumnBlocks.h"
#include "db/DbError.h"
#include "db/Recordset.h"

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + SqlQuote(text) + QLatin1Char('\'');
}

BillRecord recordOf(const Recordset& rs)
{
    BillRecord r;
    if (rs.eof())
        return r;
    for (const QString& f : rs.fieldNames())
        r.set(f, rs.value(f));
    return r;
}

} // namespace

const ItemAmount* AmountsAtPeriods::find(const QString& item) const
{
    for (const ItemAmount& i : items)
        if (i.item.compare(item, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

Money paymentOfTicked(const AmountsAtPeriods& due, const BillRecord& master, const std::array<bool, 3>& ticked)
{
    Money sum;
    for (int b = 0; b < 3; ++b) {
        if (ticked[b] && !flagSet(master.text(QLatin1String(PayFlagColumns[b]))))
            sum += due.bodyTotals[b];
    }
    return sum;
}

QString expandChecknumShortcuts(const QString& typed)
{
    QString text = typed;
    if (isCashShortcut(text))
        text = QStringLiteral("CASH");
    const QString key = text.trimmed().toUpper();
    if (key == QLatin1String("CH"))
        text = QStringLiteral("CHECK # ");
    else if (key == QLatin1String("MO"))
        text = QStringLiteral("MONEY ORDER ");
    return text;
}

PCReceiptDraft draftPCReceipt(const PCReceiptInput& in)
{
    PCReceiptDraft d;
    const AmountsAtPeriods& due = *in.due;
    const QString blank = QStringLiteral(" ");
    d.flags.fill(blank);
    d.remainder = in.amountReceived;
    for (int b = 0; b < 3; ++b) {
        if (!in.ticked[b])
            continue;
        d.flags[b] = periodLetter(due.periods[b]);
        d.remainder -= due.bodyTotals[b];
    }

    PostingRows& r = d.rows;
    r.billNo = in.billNo;
    r.control = in.control;
    r.adjNo = in.adjNo;
    r.overage = d.remainder;
    for (int b = 0; b < 3; ++b) {
        if (in.ticked[b])
            r.billFlags << qMakePair(QString::fromLatin1(PayFlagColumns[b]), d.flags[b]);
    }

    auto& c = r.receiptColumns;
    c << qMakePair(QStringLiteral("Control"), QVariant(in.control)) << qMakePair(QStringLiteral("BillNo"), QVariant(in.billNo))
      << qMakePair(QStringLiteral("AdjNo"), QVariant(in.adjNo)) << qMakePair(QStringLiteral("Recnum"), QVariant())
      << qMakePair(QStringLiteral("Name"), QVariant(in.name))
      << qMakePair(QStringLiteral("RDate"), QVariant(in.received.toString(QStringLiteral("yyyy-MM-dd"))));
    // Face, discount difference, penalty difference of each item; an unticked body pays nothing.
    for (const ItemAmount& i : due.items) {
        const bool paid = in.ticked[i.body];
        c << qMakePair(i.item, QVariant(paid ? i.face.toDouble() : 0.0))
          << qMakePair(discountColumn(i.item), QVariant(paid ? i.discountDiff.toDouble() : 0.0))
          << qMakePair(penaltyColumn(i.item), QVariant(paid ? i.penaltyDiff.toDouble() : 0.0));
    }
    c << qMakePair(QStringLiteral("Overage"), QVariant()) << qMakePair(QStringLiteral("Refund"), QVariant())
      << qMakePair(QStringLiteral("Payor"), QVariant(in.payor.name)) << qMakePair(QStringLiteral("PAddr1"), QVariant(in.payor.addr1))
      << qMakePair(QStringLiteral("PAddr2"), QVariant(in.payor.addr2)) << qMakePair(QStringLiteral("PCity"), QVariant(in.payor.city))
      << qMakePair(QStringLiteral("PState"), QVariant(in.payor.state))
      << qMakePair(QStringLiteral("PZipCode"), QVariant(in.payor.zipCode))
      << qMakePair(QStringLiteral("PZipCode2"), QVariant(in.payor.zipCode2))
      << qMakePair(QStringLiteral("Checknum"), QVariant(in.checknum));
    for (int b = 0; b < 3; ++b)
        c << qMakePair(QString::fromLatin1(PayFlagColumns[b]), QVariant(d.flags[b]));
    for (const QString& s : ColumnBlocks::DistributionStampBlock)
        c << qMakePair(s, QVariant(ReceiptNotDistributed));
    return d;
}

BillRecord readPCReceiptRow(DatabaseConnection& db, const QString& recnum)
{
    return recordOf(db.open(QStringLiteral("Select * from PCReceipt where Recnum = %1").arg(quoted(recnum))));
}

BillRecord readPCBillByControl(DatabaseConnection& db, const QString& district, const QString& ward,
                               const QString& control)
{
    return recordOf(db.open(QStringLiteral("Select * from PCMaster where District = %1 and Ward = %2 and Control = %3")
                                .arg(quoted(district), quoted(ward), quoted(control))));
}

std::optional<RefundEntryRefusal> checkRefundEntry(const QString& amountText, Money left, const QString& reason,
                                                   Money* amount)
{
    const QString title = QStringLiteral("Enter Refund Amount");
    Money a;
    if (!parseAmount(amountText, &a))
        return RefundEntryRefusal{title, QStringLiteral("Invalid Refund Amount")};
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
