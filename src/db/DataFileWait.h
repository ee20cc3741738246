#pragma once

#include "db/DbError.h"

#include <functional>

// How the program waits for the data file while another program holds the lock it needs (another
// copy's Verify, restore, distribution, late billing or report). The db layer tries again and
// again for as long as the other run lasts; between two tries the waiter the program installs (the
// wait window, with its button to stop waiting) keeps the program's events running, shows the
// collector why nothing happens, and lets the collector stop.
class DataFileWaiter
{
public:
    virtual ~DataFileWaiter() = default;
    // One pause between two tries: shows the wait at its first pause, lets the events run for a
    // moment, and says whether to try again (false once the collector has stopped waiting).
    virtual bool pause() = 0;
    // The wait is over: the lock was taken, or given up.
    virtual void done() = 0;
};

// Puts waiter in place and returns the one it replaces. Without one (the tools, a benchmark) a
// statement waits only a few seconds and then fails.
DataFileWaiter* setDataFileWaiter(DataFileWaiter* waiter);
DataFileWaiter* dataFileWaiter();

// Tries take until it succeeds, pausing with the waiter between tries: true once it has; false
// when the collector stopped waiting or no waiter is in place. Whatever take throws ends the wait.
bool waitForDataFile(const std::function<bool()>& take);

// The collector stopped waiting for another program's lock: nothing was written.
class WaitStopped : public DbError
{
public:
    WaitStopped();
    // The same, told in the words of the step that was stopped.
    explicit WaitStopped(const QString& text);
};

// That another program's hold was waited for and the collector stopped the wait, without what
// it left undone: the first words of WaitStoppedText, and those of a stop after the work was done.
extern const QString DataFileWaitStoppedText;
// The program's words for a wait the collector stopped, after a window's own first words.
extern const QString WaitStoppedText;
// The program's words when it cannot go on without the data file, with the reason under them
// (start-up's, and a utility's that could not open the file again).
extern const QString DatabaseNotAvailableText;
