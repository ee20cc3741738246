/*
 * Turns scanned or typed text into a bill or receipt and finds its row in the database. The first
 * two characters give the kind, and the kind fixes the length the code must have and the pair of
 * tables that are searched. classifyScanCode cuts the search number out of the text, and
 * lookUpScannedCode takes that result and returns either the item found or a refusal with its
 * message. Nothing is kept between calls, and the database is only read.
 */
#include "utilities/ScanData.h"

#include "common/Text.h"
#include "db/DatabaseConnection.h"
#include "db/Recordset.h"

namespace {

bool isBill(ScanCodeKind k)
{
    return k == ScanCodeKind::RealEstateBill || k == ScanCodeKind::PerCapitaBill;
}

bool isReceipt(ScanCodeKind k)
{
    return k == ScanCodeKind::RealEstateReceipt || k == ScanCodeKind::PerCapitaReceipt;
}

constexpr int BillCodeLength = 12;
constexpr int ReceiptCodeLength = 14;

struct KindTables
{
    TaxKind taxKind;
    const char* master;
    const char* receipts;
};

KindTables tablesOf(ScanCodeKind k)
{
    // Every other kind gets the real estate tables, None included; that does no harm in
    // lookUpScannedCode, which runs no query for None.
    if (k == ScanCodeKind::PerCapitaBill || k == ScanCodeKind::PerCapitaReceipt)
        return {TaxKind::PerCapita, "PCMaster", "PCReceipt"};
    return {TaxKind::RealEstate, "LKMaster", "LKReceipt"};
}

} // namespace

std::optional<ScanAction> defaultScanAction(const QString& callerWindowName)
{
    static const struct {
        const char* name;
        ScanAction action;
    } table[] = {
        {"frmREReceivePayment", ScanAction::Payment},       {"frmPCReceivePayment", ScanAction::Payment},
        {"frmREAdjustTaxBill", ScanAction::Adjust},         {"frmPCAdjustTaxBill", ScanAction::Adjust},
        {"frmREAddressChange", ScanAction::Address},        {"frmPCAddressChange", ScanAction::Address},
        {"frmREVoidReceipt", ScanAction::VoidReceipt},      {"frmPCVoidReceipt", ScanAction::VoidReceipt},
        {"frmREReprintReceipt", ScanAction::ReprintReceipt}, {"frmPCReprintReceipt", ScanAction::ReprintReceipt},
        {"frmREPrintTaxBills", ScanAction::TaxBill},        {"frmPCPrintTaxBills", ScanAction::TaxBill},
    };
    for (const auto& row : table)
        if (callerWindowName == QLatin1String(row.name))  // exactly, case and all
            return row.action;
    // A window outside the table has no default, so the caller must handle an empty result.
    return std::nullopt;
}

ScanCodeKind scanCodeKind(const QString& text)
{
    const QString kind = text.left(2);
    if (kind == QLatin1String("20") || kind == QLatin1String("30"))
        return ScanCodeKind::RealEstateBill;
    if (kind == QLatin1String("21") || kind == QLatin1String("31"))
        return ScanCodeKind::PerCapitaBill;
    if (kind == QLatin1String("40"))
        return ScanCodeKind::RealEstateReceipt;
    if (kind == QLatin1String("41"))
        return ScanCodeKind::PerCapitaReceipt;
    return ScanCodeKind::None;
}

bool isCompleteScanCode(const QString& text)
{
    const ScanCodeKind kind = scanCodeKind(text);
    const qsizetype length = text.trimmed().size();
    // The length depends on the kind: 12 characters starting with 20 are complete, but 12 starting
    // with 40 are still two short of a receipt.
    return (isBill(kind) && length == BillCodeLength) || (isReceipt(kind) && length == ReceiptCodeLength);
}

ScanCode classifyScanCode(const QString& text)
{
    ScanCode code;
    const qsizetype length = text.trimmed().size();
    if (length < 2)
        return code;
    code.kind = scanCodeKind(text);
    // A known kind of the wrong length leaves with its kind set but the verdict and number as
    // ScanCode starts them, so it is not reported as NoKind.
    if ((isBill(code.kind) && length != BillCodeLength) || (isReceipt(code.kind) && length != ReceiptCodeLength))
        return code;
    if (code.kind == ScanCodeKind::None) {
        code.verdict = ScanCode::Verdict::NoKind;
        return code;
    }
    code.verdict = ScanCode::Verdict::Code;
    // A bill's number is its last six characters: 201234567890 gives 567890, and the four after
    // the kind are not used. A receipt's is all that follows the kind: 40123456789012 gives
    // 123456789012.
    code.number = isBill(code.kind) ? text.mid(6, 6) : text.mid(2, 12);
    return code;
}

std::variant<ScannedItem, ScanRefusal> lookUpScannedCode(DatabaseConnection& db, const ScanCode& code,
                                                        ScanAction action)
{
    const ScanRefusal notOnFile{QStringLiteral("Bill Number Not On File")};
    const KindTables t = tablesOf(code.kind);
    const QString master = QLatin1String(t.master);
    const QString receipts = QLatin1String(t.receipts);
    ScannedItem item;
    item.taxKind = t.taxKind;

    if (isBill(code.kind)) {
        Recordset bill = db.open(QStringLiteral("Select * from %1 where Control = %2").arg(master, SqlLiteral(code.number)));
        if (bill.eof())
            return notOnFile;
        item.billNo = bill.text(QStringLiteral("BillNo"));
        item.hfFlag = bill.hasField(QStringLiteral("HFFlag")) ? bill.text(QStringLiteral("HFFlag")) : QString();
        // Only these two actions need a receipt; for the others recnum stays unset.
        if (action == ScanAction::VoidReceipt || action == ScanAction::ReprintReceipt) {
            Recordset paid = db.open(QStringLiteral("Select * from %1 where BillNo = %2 order by RecNum")
                                         .arg(receipts, SqlLiteral(item.billNo)));
            if (paid.eof())
                return ScanRefusal{QStringLiteral("There Are No Receipts For This Bill Number")};
            // The rows are ordered by RecNum, so the last is the bill's highest-numbered receipt;
            // without that order the choice would be arbitrary.
            paid.moveLast();
            item.recnum = paid.text(QStringLiteral("Recnum"));
        }
        return item;
    }
    if (isReceipt(code.kind)) {
        // The receipt supplies only its Recnum, and the bill's fields come from the master table.
        // Because the join is an inner one, a receipt with no master row counts as not on file.
        Recordset row = db.open(QStringLiteral("Select %1.Recnum, %2.* from %1 inner join %2 on %1.Control = %2.Control "
                                               "where %1.Recnum = %3")
                                    .arg(receipts, master, SqlLiteral(code.number)));
        if (row.eof())
            return notOnFile;
        item.recnum = row.text(QStringLiteral("Recnum"));
        item.billNo = row.text(QStringLiteral("BillNo"));
        item.hfFlag = row.hasField(QStringLiteral("HFFlag")) ? row.text(QStringLiteral("HFFlag")) : QString();
        return item;
    }
    return ScanRefusal{};  // a code of no kind: nothing found, nothing said
}
