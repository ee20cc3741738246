#include "bills/BillAccept.h"

#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "db/ColumnBlocks.h"
#include "db/DbError.h"
#include "db/Transaction.h"

#include <exception>

namespace {

AdjustmentOutcome recordInOneTransaction(DatabaseConnection& db, const QString& title,
                                         const std::function<void(DatabaseConnection&)>& record)
{
    QString failure;
    try {
        Transaction t(db);
        record(db);
        t.commit();
        return AdjustmentOutcome::Recorded;
    } catch (const ChangedElsewhere& e) {
        // Not a failure of the data file: its own words, without the failure's lead-in.
        ShowChangedElsewhere(title, e.text());
        return AdjustmentOutcome::ChangedElsewhere;
    } catch (const DbError& e) {
        failure = e.text();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    // The transaction has rolled back by now: the message box runs no statement inside it.
    dialogs().message(title, QLatin1String(BillNotRecordedText) + failure, DialogIcon::Critical, DialogButtons::Ok);
    return AdjustmentOutcome::NotRecorded;
}

} // namespace

bool RecordBillChange(DatabaseConnection& db, const QString& title,
                      const std::function<void(DatabaseConnection&)>& record)
{
    return recordInOneTransaction(db, title, record) == AdjustmentOutcome::Recorded;
}

BillCalledUp billCalledUp(TaxKind kind, const CurrentBill& bill)
{
    BillCalledUp seen;
    seen.kind = kind;
    seen.billNo = bill.master.text("BillNo");
    seen.flags = billFlagsSeen(kind, bill.master);
    // The next version's number follows the one in force.
    if (!bill.versions.isEmpty())
        seen.lastAdjNo = bill.adjNo;
    return seen;
}

AdjustmentOutcome RecordBillAdjustment(DatabaseConnection& db, const QString& title, const BillCalledUp& calledUp,
                                       const std::function<void(DatabaseConnection&)>& record)
{
    return recordInOneTransaction(db, title, [&](DatabaseConnection& d) {
        expectBillUnchanged(d, calledUp.kind, calledUp.billNo, calledUp.flags, calledUp.lastAdjNo);
        record(d);
    });
}
