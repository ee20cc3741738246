/*
 * Runs the writes of one bill adjustment in a single transaction, and decides beforehand whether
 * the bill called up can take another version. The refusal text and the source row named in it are
 * worked out from the tables of the bill's tax kind.
 */
#include "bills/BillAccept.h"

#include "db/ColumnLimits.h"
#include "db/StoredValue.h"
#include "db/Transaction.h"

WriteOutcome RecordBillAdjustment(DatabaseConnection& db, const QString& title, const CalledUp& calledUp,
                                  const std::function<void(DatabaseConnection&)>& record)
{
    // The transaction has rolled back before a failure is shown: the message box runs no
    // statement inside it.
    return RunWrite(title, QLatin1String(BillNotRecordedText), [&] {
        Transaction t(db);
        // Comes before record() so that changed rows stop the run while nothing has been written
        // yet.
        expectCalledUp(db, calledUp);
        record(db);
        t.commit();
    });
}

std::optional<QString> adjustmentLookUpRefusal(DatabaseConnection& db, TaxKind kind, const CurrentBill& bill)
{
    const QString billNo = bill.master.text(QStringLiteral("BillNo"));
    if (std::optional<QString> beyond = currentBillRefusal(db, kind, billNo))
        return beyond;
    // The next version is numbered one past the last.
    if (bill.versions.isEmpty())
        return std::nullopt;
    return lastVersionRefusal(QLatin1String(billTables(kind).adjust), billNo,
                              bill.versions.last().value(QStringLiteral("AdjNo")).toLongLong());
}

StoredRow adjustedFrom(TaxKind kind, const QString& billNo, int adjNo)
{
    const BillTables& tables = billTables(kind);
    const QString bill = QStringLiteral("bill ") + billNo.trimmed();
    // Adjustment 3 was filled from version 2, adjustment 1 from the master row, which has no
    // version number to name.
    if (adjNo > 1)
        return {QLatin1String(tables.adjust), QStringLiteral("version %1 of %2").arg(adjNo - 1).arg(bill)};
    return {QLatin1String(tables.master), bill};
}
