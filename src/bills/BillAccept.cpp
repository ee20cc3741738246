#include "bills/BillAccept.h"

#include "db/Transaction.h"

WriteOutcome RecordBillAdjustment(DatabaseConnection& db, const QString& title, const CalledUp& calledUp,
                                  const std::function<void(DatabaseConnection&)>& record)
{
    // The transaction has rolled back before a failure is shown: the message box runs no
    // statement inside it.
    return RunWrite(title, QLatin1String(BillNotRecordedText), [&] {
        Transaction t(db);
        expectCalledUp(db, calledUp);
        record(db);
        t.commit();
    });
}
