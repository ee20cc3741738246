#pragma once

#include "platform/frmMessage.h"

#include <QString>

#include <functional>
#include <optional>

// The frame of the utilities that work on the data file itself (backup, restore, compaction):
// find the file from the connection, close the other windows and the connection, work on the
// file, reopen the data source and read the tax year and caption again.

struct DataFileLocation {
    QString folder;  // ends in "/"
    QString name;    // the file's name with its extension
    QString path() const { return folder + name; }
    // The name without its extension (the backup proposes this followed by ".bkp").
    QString baseName() const;
    bool isEmpty() const { return name.isEmpty(); }
};

// The data file of the program's open connection; empty when the connection is not open.
DataFileLocation LocateDataFile();

// Closes every open task window except the one named (the main and splash windows are not task
// windows and stay). Each window runs its own unload.
void CloseOtherWindows(const QString& keepWindowName);

// Opens the program's connection on the data source again (without the start-up's repair) and
// rereads the tax year and the caption. Throws DbError when the data source cannot be opened (the
// connection is then opened again, and the two read again, at the next statement) or the county
// rate row cannot be read (the connection stays open). A wait for the file that the collector
// stopped is told in start-up's words.
void ReopenDataSource();
// What ReopenDataSource throws when the collector stopped its wait: start-up's heading, and that
// the file is opened at the next statement. Said after work that was stored, so it says nothing of
// what was not written.
QString reopeningStoppedText();
// Runs inside ReopenDataSource before the data source is opened: where a test has another program
// take the file, or the opening fail.
std::function<void()>& beforeReopeningDataSource();
// For work on the data file at dataFile that ended with its wait for another program stopped:
// the connection opened again at once where no other program keeps readers out of the file now,
// and otherwise at the next statement, so that one action does not wait twice for the same hold
// (the tax year and the caption are read again then where the file may have changed). The
// reason when it was tried at once and could not be opened, otherwise nothing.
QString ReopenDataSourceWithoutWaiting(const QString& dataFile, bool fileChanged = false);

// Whether another program keeps readers out of the data file at path at this moment (its
// exclusive hold), asked without waiting. False when the file cannot be asked.
bool isDataFileKeptFromReaders(const QString& path);

// Whether another program holds the write lock of the data file at path at this moment, asked
// without waiting. False when the file cannot be asked.
bool isDataFileWriteLockedElsewhere(const QString& path);

// The busy wait of the work on the file itself (the compaction, the restore), as every window
// that writes has it: while another program holds the file's write lock the wait window says
// " ***  Data File In Use  *** ***  Please Wait  ***" as the work waits for the lock; once the
// file's busy wait has gone past its first moments it adds its Stop Waiting button (SqliteFile).
template <class Work>
decltype(auto) RunWaitingForDataFileItself(const QString& path, Work&& work)
{
    std::optional<WaitMessage> wait;
    if (isDataFileWriteLockedElsewhere(path))
        wait.emplace(WaitText::DataFileBusy);
    return work();
}
