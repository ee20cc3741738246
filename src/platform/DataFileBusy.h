#pragma once

#include "platform/frmMessage.h"
#include "db/DatabaseConnection.h"

#include <optional>

// The busy wait of every window that writes: runs work (one user action, its whole transaction)
// on the connection. When another program holds the data file's write lock, the wait window says
// " ***  Data File In Use  *** ***  Please Wait  ***" while the database driver waits for the lock
// (the data source's Timeout: the driver waits up to about twice it, a few seconds); it closes
// when work ends. A lock not let go in time fails the work like any refused statement (DbError
// "database is locked"), with nothing written: the caller shows its own failure message, as for
// any other database failure. Windows call it around their posting, so the collector is told why
// Accept takes a while instead of a window frozen without a word.
template <class Work>
decltype(auto) RunWaitingForDataFile(DatabaseConnection& db, Work&& work)
{
    std::optional<WaitMessage> wait;
    if (db.isWriteLockedElsewhere())
        wait.emplace(WaitText::DataFileBusy);
    return work();
}
