/*
 * Finds a receipt to void, works out the rows that undo it and writes them in one transaction. The
 * look-up gathers the receipt, its bill, its refunds and, for a street-light split, the bill's
 * other receipts; draftVoid turns these into VoidRows without being given a connection.
 * voidStatements makes bound SQL of the rows and writeVoid runs it. The calledUp snapshot travels
 * from the look-up to the write, where it is compared with the database before the first
 * statement. The tax kind is a template argument that supplies table names and decides which
 * column blocks apply.
 */
#include "receipts/VoidReceipt.h"

#include "common/Keys.h"
#include "db/Amounts.h"
#include "db/CodeForms.h"
#include "db/ColumnBlocks.h"
#include "db/InsertRow.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/StoredValue.h"
#include "db/Transaction.h"

namespace {

// A cleared pay flag is stored as one space, not as an empty string or a null.
const QString blank = QStringLiteral(" ");

QString storedDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// An ordinary refusal: the last member is false, so the window stays open for another number. The
// integrity error in the look-up passes true instead.
Refusal refusal(const QString& text)
{
    return Refusal{QLatin1String(VoidReceiptTitle), text, DialogIcon::Exclamation, false};
}

// The real estate window's own wording of the integrity message.
const char* const REIncompleteAdjustmentText =
    "The system has detected an incomplete adjjustment change transaction. Please got to the UTILITIES menu and "
    "run the VERIFY DATA INTEGRITY option to correct this issue.";

// The receipt's value of each column, negated; a money column stays in cents.
void appendNegated(QVector<QPair<QString, QVariant>>& out, const BillRecord& receipt, const QStringList& columns)
{
    // The sign is turned while the value is still Money and the result becomes a double just for
    // binding: 125.50 on the receipt goes into the void row as -125.50.
    for (const QString& c : columns)
        out << qMakePair(c, QVariant((-amountIn(receipt, c)).toDouble()));
}

void appendCopied(QVector<QPair<QString, QVariant>>& out, const BillRecord& receipt, const QStringList& columns)
{
    for (const QString& c : columns)
        out << qMakePair(c, QVariant(receipt.text(c)));
}

} // namespace

// The three columns are added as stored, so a discount lowers the sum when its column holds a
// negative figure: 100.00, -2.00 and 0.00 give 98.00.
Money appliedTo(const BillRecord& row, const QString& item)
{
    return amountIn(row, item) + amountIn(row, discountColumn(item)) + amountIn(row, penaltyColumn(item));
}

// One distributed refund is enough to keep them all. draftVoid sets deleteRefunds by the same
// rule, so the two must change together or the collector is told something the void does not do.
RefundNotice ReceiptToVoid::refundNotice() const
{
    if (refunds.isEmpty())
        return RefundNotice::None;
    return distributedRefundFound ? RefundNotice::WillBeKept : RefundNotice::WillBeRemoved;
}

// None falls to the default and gives an empty text, which the window takes as nothing to show.
RefundNoticeMessage refundNoticeMessage(RefundNotice notice)
{
    switch (notice) {
    case RefundNotice::WillBeKept:
        return {QStringLiteral("There are DISTRIBUTED REFUNDS with this receipt. Refunds will NOT be removed."),
                DialogIcon::Critical};
    case RefundNotice::WillBeRemoved:
        return {QStringLiteral("There are refunds with this receipt. Refunds will be removed."), DialogIcon::Exclamation};
    default:
        return {};
    }
}

template <class Kind>
std::variant<ReceiptToVoid, Refusal> lookUpReceiptToVoid(DatabaseConnection& db, const QString& typedRecnum,
                                                         const QString& taxYear, const QString& district)
{
    // The checks run in a fixed order (receipt, earlier void, bill, last version) and each one
    // returns its refusal before the next table is read.
    constexpr bool realEstate = Kind::kind == TaxKind::RealEstate;
    const QString recnum = SqlLiteral(typedRecnum);
    Recordset receipt = db.open(QStringLiteral("Select * from %1 where Recnum = %2").arg(QLatin1String(Kind::receipts), recnum));
    if (receipt.eof())
        return refusal(QStringLiteral("Receipt Number Not On File"));
    // The row in the void table decides whether the receipt is already voided; the receipt's own
    // VDate is not looked at here.
    Recordset voided = db.open(QStringLiteral("Select Recnum, VDate from %1 where Recnum = %2").arg(QLatin1String(Kind::voids), recnum));
    if (!voided.eof())
        return refusal(QStringLiteral("Receipt Has Already Been Voided on ") + ShowDate(StoredDate(voided.value("VDate"))));

    ReceiptToVoid f;
    // Kept exactly as typed, because the window compares it with its box. Later reads and the
    // write use the Recnum stored in the receipt row.
    f.recnum = typedRecnum;
    f.receipt = currentRow(receipt);
    const QString billNo = SqlLiteral(f.receipt.text("BillNo"));
    Recordset bill = db.open(QStringLiteral("Select * from %1 where BillNo = %2").arg(QLatin1String(Kind::master), billNo));
    // A receipt whose bill is gone cannot give the bill its flags back.
    if (bill.eof())
        return refusal(QStringLiteral("Bill Number Not On File"));
    f.bill = currentRow(bill);

    // Only the bill's adjustment flag is checked; the version in force gives the street-light amount.
    std::optional<BillRecord> lastVersion;
    // A bill marked as having versions must yield its last one. If it does not, the amounts in
    // force are unknown, so the look-up stops with the refusal that closes the window.
    if (hasVersions(f.bill)) {
        lastVersion = readLastVersion(db, Kind::kind, f.receipt.text("BillNo"));
        if (!lastVersion)
            return Refusal{QLatin1String(IntegrityErrorTitle),
                           QLatin1String(realEstate ? REIncompleteAdjustmentText : IncompleteAdjustmentText),
                           DialogIcon::Critical, true};
    }
    // A reference into lastVersion or f.bill, so neither may be reassigned while it is in use.
    const BillRecord& billed = lastVersion ? *lastVersion : f.bill;

    Recordset refunds = db.open(QStringLiteral("Select * from %1 where Recnum = %2 order by Recnum, RecNumID")
                                    .arg(QLatin1String(Kind::refunds), SqlLiteral(f.receipt.text("Recnum"))));
    // A refund not yet distributed carries this key, built from the tax year, in DisbNum. Any
    // other value counts as distributed, and the flag is not lowered again: one such refund among
    // three marks the whole receipt.
    const QString undistributed = UndistributedRefundKey(taxYear.trimmed());
    for (; !refunds.eof(); refunds.moveNext()) {
        f.refunds.push_back(currentRow(refunds));
        if (refunds.text("DisbNum").trimmed() != undistributed)
            f.distributedRefundFound = true;
    }
    // Taken after the refund loop because the snapshot includes f.refunds. writeVoid compares it
    // with the database, so whatever draftVoid comes to depend on has to be covered here too.
    f.calledUp = calledUpBill(Kind::kind, f.bill, lastVersion ? &*lastVersion : nullptr);
    addCalledUpReceipt(f.calledUp, f.receipt, f.refunds);

    if constexpr (realEstate) {
        // The split needs all three: the district, a township flag on this receipt and a
        // street-light face above zero in the amounts in force. Without it draftVoid simply blanks
        // TPayFlag.
        f.streetLightSplit = district == QLatin1String(StreetLightDistrict) && flagSet(f.receipt.text("TPayFlag"))
                             && amountIn(billed, "S3Face") > Money();
        if (f.streetLightSplit) {
            // This receipt and voided ones are left out, as neither pays for anything once the
            // void is done. The Recnum order decides whose flag streetLightFlagsAfterVoid picks.
            Recordset others = db.open(QStringLiteral("Select * from LKReceipt where BillNo = %1 and Recnum <> %2 and "
                                                      "Recnum not in (Select Recnum from LKVoidReceipt) order by Recnum")
                                           .arg(billNo, SqlLiteral(f.receipt.text("Recnum"))));
            for (; !others.eof(); others.moveNext())
                f.otherReceipts.push_back(currentRow(others));
        }
    }
    return f;
}

// The template bodies stand in this source file, so each kind used elsewhere has to be
// instantiated here or the program does not link.
template std::variant<ReceiptToVoid, Refusal> lookUpReceiptToVoid<RealEstate>(DatabaseConnection&, const QString&,
                                                                             const QString&, const QString&);
template std::variant<ReceiptToVoid, Refusal> lookUpReceiptToVoid<PerCapita>(DatabaseConnection&, const QString&,
                                                                            const QString&, const QString&);

// Finds, for the township part and the street-light part separately, the first remaining receipt
// that paid it. With one receipt left, TPayFlag "1" and money on S3Face alone, the result is
// TPayFlag blank, StLtFlag "S", TwpPaidFlag blank and StLtPaidFlag "1".
std::optional<QVector<QPair<QString, QString>>> streetLightFlagsAfterVoid(const QVector<BillRecord>& remaining)
{
    QString twpPeriod, stLtPeriod;
    for (const BillRecord& r : remaining) {
        // A receipt with a blank township flag paid neither part and is passed over, whatever its
        // amounts.
        const QString period = r.text("TPayFlag");
        if (ColumnCheck::isBlankCode(period))
            continue;
        const Money twpPart = appliedTo(r, QStringLiteral("Twp")) + appliedTo(r, QStringLiteral("S1Face"))
                              + appliedTo(r, QStringLiteral("S2Face"));
        // The isEmpty test makes the first receipt win; a later one that also paid the part does
        // not replace its flag.
        if (twpPeriod.isEmpty() && !twpPart.isZero())
            twpPeriod = period;
        if (stLtPeriod.isEmpty() && !appliedTo(r, QStringLiteral("S3Face")).isZero())
            stLtPeriod = period;
    }
    // With both parts still paid the caller adds no township flag at all, so the bill's four
    // columns stay as they are.
    if (!twpPeriod.isEmpty() && !stLtPeriod.isEmpty())
        return std::nullopt;
    QString stLt = blank;
    if (!twpPeriod.isEmpty())
        stLt = QStringLiteral("T");
    else if (!stLtPeriod.isEmpty())
        stLt = QStringLiteral("S");
    // TPayFlag is blanked in each result returned here, since at least one part is now unpaid; the
    // other three columns say which part still stands.
    return QVector<QPair<QString, QString>>{{QStringLiteral("TPayFlag"), blank},
                                            {QStringLiteral("StLtFlag"), stLt},
                                            {QStringLiteral("TwpPaidFlag"), twpPeriod.isEmpty() ? blank : twpPeriod},
                                            {QStringLiteral("StLtPaidFlag"), stLtPeriod.isEmpty() ? blank : stLtPeriod}};
}

// voidReceipt calls this ahead of draftVoid and outside writeVoid's transaction, which makes its
// own comparison with calledUp.
template <class Kind>
void expectVoidableAsStored(DatabaseConnection& db, const ReceiptToVoid& f)
{
    const QString recnum = f.receipt.text("Recnum");
    // The lambdas hand this wording to the check, so an error can name the receipt or the bill
    // concerned.
    const QString receipt = QStringLiteral("receipt ") + ReceiptNumberPrintForm(recnum.trimmed());
    expectStoredRowsWithinTable(db, QLatin1String(Kind::receipts), QStringLiteral("Recnum = ?"), {recnum},
                                [&](const BillRecord&) { return receipt; });
    // The bill's AdjFlag says whether its last version gives the amounts the void rests on.
    const QString billNo = f.bill.text("BillNo");
    const QString bill = QStringLiteral("bill ") + billNo.trimmed();
    expectStoredRowsWithinTable(db, QLatin1String(Kind::master), QStringLiteral("BillNo = ?"), {billNo},
                                [&](const BillRecord&) { return bill; });
}

template void expectVoidableAsStored<RealEstate>(DatabaseConnection&, const ReceiptToVoid&);
template void expectVoidableAsStored<PerCapita>(DatabaseConnection&, const ReceiptToVoid&);

template <class Kind>
VoidRows draftVoid(const ReceiptToVoid& f, const VoidEntry& e)
{
    using namespace ColumnBlocks;
    const BillRecord& r = f.receipt;
    const BillRecord& bill = f.bill;
    // The print form is for the wording handed to CarriedOverRow. v.recnum keeps the stored text,
    // because the update and the delete match on it.
    const QString recnum = ReceiptNumberPrintForm(r.text("Recnum").trimmed());
    VoidRows v;
    v.billNo = r.text("BillNo");
    v.recnum = r.text("Recnum");
    v.receiptVoidedOn = e.entered;
    v.deleteRefunds = !f.refunds.isEmpty() && !f.distributedRefundFound;

    // The bill gives back what this receipt paid; a body it did not pay keeps its flag ("X" too).
    auto& flags = v.billFlags;
    if (flagSet(r.text("CPayFlag")))
        flags << qMakePair(QStringLiteral("CPayFlag"), blank);
    if (flagSet(r.text("TPayFlag"))) {
        // When the split applies but both parts stay paid, neither branch adds anything and the
        // township columns are left out of the update.
        if (!f.streetLightSplit)
            flags << qMakePair(QStringLiteral("TPayFlag"), blank);
        else if (const auto split = streetLightFlagsAfterVoid(f.otherReceipts))
            flags += *split;
    }
    // A bill whose school tax is paid by installments is handled one installment at a time;
    // otherwise the receipt's own SPayFlag decides.
    if (Kind::hasInstallments && ColumnCheck::isCode(bill.text("SPayFlag"), QLatin1StringView("I"))) {
        // Only the installments this receipt paid become unpaid; the school stays "I" while another
        // receipt's installment stands.
        bool anyLeft = false;
        // Looks for an installment set on the bill but not on this receipt. If the bill has the
        // first and second set and the receipt paid the second, the first is left: SPayFlag stays
        // "I" and just the second flag is blanked. If the receipt paid both, all three columns go
        // blank.
        for (const QString& p : InstallmentFlagBlock)
            anyLeft = anyLeft || (!flagSet(r.text(p)) && flagSet(bill.text(p)));
        flags << qMakePair(QStringLiteral("SPayFlag"), anyLeft ? QStringLiteral("I") : blank);
        for (const QString& p : InstallmentFlagBlock)
            if (flagSet(r.text(p)))
                flags << qMakePair(p, blank);
    } else if (flagSet(r.text("SPayFlag"))) {
        flags << qMakePair(QStringLiteral("SPayFlag"), blank);
    }

    // The flags above, the refund rule and the void row were worked out from these.
    v.calledUp = f.calledUp;

    // The void row: the receipt with every amount negated, its stamps kept as the receipt's, its own
    // stamps blank until a distribution takes it.
    auto& c = v.voidColumns;
    c << qMakePair(QStringLiteral("Control"), QVariant(r.text("Control")))
      << qMakePair(QStringLiteral("BillNo"), QVariant(r.text("BillNo")))
      << qMakePair(QStringLiteral("AdjNo"), QVariant(r.value("AdjNo").toInt()))
      << qMakePair(QStringLiteral("Recnum"), QVariant(v.recnum));
    // The choice is made at compile time: a kind with installments copies the whole name block,
    // the other has the name alone.
    if constexpr (Kind::hasInstallments)
        appendCopied(c, r, NameMapBlock);
    else
        appendCopied(c, r, {QStringLiteral("Name")});
    // The date is read and written out again as yyyy-MM-dd, the same form as the other dates of
    // the row.
    c << qMakePair(QStringLiteral("RDate"), QVariant(storedDate(StoredDate(r.value("RDate")))));
    if constexpr (Kind::hasInstallments) {
        appendNegated(c, r, REAmountBlock);
        appendNegated(c, r, InstallmentBlock);
    } else {
        appendNegated(c, r, PCAmountBlock);
    }
    // The first two columns of PaymentBlock are amounts and are negated; those from the third on
    // are copied as text. A column added at the front of that block would shift this split.
    appendNegated(c, r, PaymentBlock.mid(0, 2));
    appendCopied(c, r, PaymentBlock.mid(2));
    appendCopied(c, r, PayFlagBlock);
    if constexpr (Kind::hasInstallments)
        appendCopied(c, r, InstallmentFlagBlock);
    // Paired by position with DistributionStampBlock, so both lists must keep the same order. The
    // receipt's stamps go under these names because the plain names are needed for the void's own.
    const QStringList receiptStamps = {QStringLiteral("RCDisbNum"), QStringLiteral("RTDisbNum"), QStringLiteral("RSDisbNum")};
    for (int i = 0; i < 3; ++i)
        c << qMakePair(receiptStamps[i], QVariant(r.text(DistributionStampBlock[i])));
    // The date the void counts on is the one typed; SysDate below takes the day of entry, and the
    // two may differ.
    c << qMakePair(QStringLiteral("VDate"), QVariant(storedDate(e.voidDate)))
      << qMakePair(QStringLiteral("Reason"), QVariant(e.reason));
    for (const QString& s : DistributionStampBlock)
        c << qMakePair(s, QVariant(ReceiptNotDistributed));
    c << qMakePair(QStringLiteral("SysDate"), QVariant(storedDate(e.entered)));
    // A receipt an earlier version or another tool wrote beyond the table can still be voided.
    c = CarriedOverRow(QLatin1String(Kind::voids), c, {QLatin1String(Kind::receipts), QStringLiteral("receipt ") + recnum});
    return v;
}

template VoidRows draftVoid<RealEstate>(const ReceiptToVoid&, const VoidEntry&);
template VoidRows draftVoid<PerCapita>(const ReceiptToVoid&, const VoidEntry&);

// Table and column names are put into the SQL text, while every value is bound, so each list of
// values must follow the order of its question marks.
QVector<BoundStatement> voidStatements(const char* masterTable, const char* receiptTable, const char* voidTable,
                                       const char* refundTable, const VoidRows& rows)
{
    QVector<BoundStatement> out;
    // Without a flag to change, the update would have an empty set list, which is not valid SQL.
    if (!rows.billFlags.isEmpty()) {
        QStringList sets;
        BoundStatement bill;
        for (const auto& [column, flag] : rows.billFlags) {
            sets << QStringLiteral(" %1 = ?").arg(column);
            bill.values << flag;
        }
        bill.values << rows.billNo;
        // Each entry in sets starts with a space, hence no space after "set". Flags for CPayFlag
        // and TPayFlag on LKMaster give "Update LKMaster set CPayFlag = ?, TPayFlag = ? where
        // BillNo = ?", with BillNo bound last.
        bill.sql = QStringLiteral("Update %1 set%2 where BillNo = ?").arg(QLatin1String(masterTable), sets.join(QLatin1Char(',')));
        out << bill;
    }

    QStringList columns, marks;
    BoundStatement insert;
    for (const auto& [column, value] : rows.voidColumns) {
        columns << column;
        marks << QStringLiteral("?");
        insert.values << value;
    }
    insert.sql = QStringLiteral("Insert into %1 (%2) Values (%3)")
                     .arg(QLatin1String(voidTable), columns.join(QStringLiteral(", ")), marks.join(QLatin1Char(',')));
    out << insert;

    out << BoundStatement{QStringLiteral("Update %1 set VDate = ? where Recnum = ?").arg(QLatin1String(receiptTable)),
                          {storedDate(rows.receiptVoidedOn), rows.recnum}};
    if (rows.deleteRefunds)
        out << BoundStatement{QStringLiteral("Delete from %1 where Recnum = ?").arg(QLatin1String(refundTable)), {rows.recnum}};
    return out;
}

void writeVoid(DatabaseConnection& db, const char* masterTable, const char* receiptTable, const char* voidTable,
               const char* refundTable, const VoidRows& rows)
{
    Transaction t(db);
    // The comparison has to come before the first statement and inside the transaction: after it,
    // the void's own changes to the bill and receipt would count as differences. It throws on a
    // difference, so commit is not reached.
    expectCalledUp(db, rows.calledUp);
    for (const BoundStatement& s : voidStatements(masterTable, receiptTable, voidTable, refundTable, rows))
        db.execute(s.sql, s.values);
    t.commit();
}
