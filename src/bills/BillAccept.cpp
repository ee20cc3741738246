#include "bills/BillAccept.h"

#include "platform/Dialogs.h"
#include "db/DbError.h"
#include "db/Transaction.h"

#include <exception>

bool RecordBillChange(DatabaseConnection& db, const QString& title,
                      const std::function<void(DatabaseConnection&)>& record)
{
    QString failure;
    try {
        Transaction t(db);
        record(db);
        t.commit();
        return true;
    } catch (const DbError& e) {
        failure = e.text();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    // The transaction has rolled back by now: the message box runs no statement inside it.
    dialogs().message(title, QLatin1String(BillNotRecordedText) + failure, DialogIcon::Critical, DialogButtons::Ok);
    return false;
}
