/*
 * Runs an action against a lock held by a second process; if the set-up fails, the action is not
 * run and the reason is returned.
 */
#include "BesideAnotherCopy.h"

#include "FailingWrites.h"
#include "TestDatabase.h"
#include "WriterProcess.h"

QString BesideACopyHoldingTheWriteLock(TestDatabase& database, const std::function<void()>& action)
{
    FailingWrites layer(database.dataFile());
    QString error;
    if (!Connection().open(database.dataSourceName(), &error)) {
        ADD_FAILURE() << "the data source does not open again: " << error.toStdString();
        return error;
    }
    HoldingCopy other(database.folder());
    if (other.said() != QLatin1String("held")) {
        ADD_FAILURE() << "the other copy does not hold the lock: " << other.said().toStdString();
        return other.said();
    }
    // Set before the action, which could otherwise meet the lock with nothing ready to release it.
    layer.whenWriteLockRefused([&] { other.letGo(); });
    action();
    return other.finish();
}
