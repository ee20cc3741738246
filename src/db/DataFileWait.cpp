/*
 * Keeps the one installed waiter, which it does not own, and runs the loop that pauses with it
 * between tries.
 */
#include "db/DataFileWait.h"

const QString DataFileWaitStoppedText =
    QStringLiteral("Another workstation was using the data file, and the wait for it was stopped.");

const QString WaitStoppedText =
    DataFileWaitStoppedText + QStringLiteral(" Nothing was written; try again when the other workstation has finished.");

const QString DatabaseNotAvailableText = QStringLiteral("Levykeep Database Not Available");

namespace {
DataFileWaiter* installed = nullptr;
} // namespace

WaitStopped::WaitStopped() : DbError(WaitStoppedText)
{
}

WaitStopped::WaitStopped(const QString& text) : DbError(text)
{
}

DataFileWaiter* setDataFileWaiter(DataFileWaiter* waiter)
{
    DataFileWaiter* before = installed;
    installed = waiter;
    return before;
}

DataFileWaiter* dataFileWaiter()
{
    return installed;
}

bool waitForDataFile(const std::function<bool()>& take)
{
    // Held in a local, so pause and done go to the same waiter even if another is installed during
    // a pause.
    DataFileWaiter* waiter = installed;
    if (!waiter)
        return false;
    // The destructor calls done on every way out, a throw from take included.
    struct Done
    {
        DataFileWaiter* waiter;
        ~Done() { waiter->done(); }
    } done{waiter};
    // The pause comes before the first try.
    while (waiter->pause()) {
        if (take())
            return true;
    }
    return false;
}
