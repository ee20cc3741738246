#pragma once

#include <sqlite3.h>

#include "db/DbError.h"
#include "db/Refusal.h"

#include <QString>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

class QTemporaryFile;

// The text of src/db/schema.sql, compiled in: the tables and columns every data file has.
const char* schemaText();

// One SQLite file opened through the C API, beside the program's ODBC connection: the data
// utilities and levykeep-makedb work on the file itself. Failures throw DbError.
class SqliteFile
{
public:
    // ReadWriteAttachingUris: read-write, its ATTACH taking a "file:" URI as well as a path, so that
    // another file can be attached read-only ("?mode=ro").
    enum class Mode { ReadWrite, Create, ReadOnly, ReadWriteAttachingUris };

    // file: which file it is, as its refusals name it (the data file, a backup, the safety copy).
    SqliteFile(const QString& path, Mode mode, RefusedFile file = RefusedFile::DataFile);
    SqliteFile(const QString& path, bool create) : SqliteFile(path, create ? Mode::Create : Mode::ReadWrite) {}
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* handle() const { return m_db; }
    // How long a statement waits for a lock another connection holds before it fails
    // (milliseconds). With a DataFileWaiter in place, this is only the wait before the collector
    // sees it: the statement then waits until the lock is let go or the collector stops waiting,
    // and fails with WaitStopped.
    void setBusyTimeout(int ms);
    // Whether another connection holds the file's write lock at this moment, asked without waiting.
    bool isWriteLockedElsewhere();
    // Copies the whole database of this file into target's, as one write transaction on target
    // under its locks and journal: target ends as this file holds it or, when it fails (another
    // connection kept its lock for target's busy timeout), as it was. Throws DbError, in the words of
    // target's file, or of this one when a page of it could not be read.
    // Copied a few hundred pages at a time, with answerWhileWorking's call between two steps and
    // throughout the last, which commits target.
    void copyInto(SqliteFile& target);
    // A long statement of this file, or a copy from it, calls answer every so often while it works,
    // so that the program answers its window system meanwhile; empty, nothing is called. The last
    // call of SQLite's progress handler on the connection wins: a guard that installs its own
    // answers from its own.
    void answerWhileWorking(std::function<void()> answer);
    void exec(const char* sql);
    void exec(const std::string& sql) { exec(sql.c_str()); }
    // Runs sql as exec does, on a thread of its own, while this one calls answer every so often:
    // for a statement that does all its work inside one step of SQLite's machine, where no
    // progress handler breaks in (a COMMIT that writes and syncs a whole file). A lock it meets is
    // waited for on this thread, as exec waits, between the other thread's tries (WaitStopped once
    // the collector stops). The progress handler is off from then on. Without an answer, or with
    // an SQLite built without threads, it is exec.
    void execAnswering(const char* sql, const std::function<void()>& answer);
    // SQLite's whole check of the file (every page and b-tree, every index against its table):
    // nothing when the file is whole, else SQLite's first finding. Throws DbError when the check
    // cannot run for a reason other than damage (an I/O error, no memory, a page its disk would
    // not give, which SQLite reports as damage: see diskFailed). schema: the file itself
    // ("main") or one attached to it under that name.
    std::optional<QString> damage(const char* schema = "main");
    // Whether a read or write of schema's file failed because its disk did (the system said EIO or
    // ENXIO), as its file keeps the system's last reason: SQLite reports such a read as a damaged
    // file ("database disk image is malformed"), and its checks as a page they could not get.
    bool diskFailed(const char* schema = "main") const;
    // Throws for SQLite's last failure: the program's words, what failed kept with SQLite's text.
    [[noreturn]] void fail(const std::string& what) const;
    // Throws for sqliteText: WaitStopped when the collector stopped waiting, else its words.
    [[noreturn]] void throwRefusal(const QString& sqliteText) const;
    // Whether the collector stopped a wait of this file for another program's lock. From then on
    // no statement of this file waits again, quietly or not: a later one that meets a lock fails
    // at once, so that the stopped action ends without a second wait.
    bool waitStopped() const { return m_stopped; }
    // Inside a write transaction of schema: takes the lock that keeps every other program's
    // readers out, waiting for them as any statement waits, before anything is written. A write
    // larger than SQLite's cache needs that lock as soon as its pages spill into the file: taken
    // first, its wait is the write's one wait, and a stop there ends the write before it begins.
    // Throws as exec does (WaitStopped once the collector stopped the wait).
    void lockWholeFile(const char* schema = "main");

private:
    static constexpr int QuietWaitMs = 250;
    void installBusyWait();
    static int busyWait(void* self, int count);
    // Runs work on a thread of its own while this one calls answer every so often, and returns
    // what work returns. A lock the connections of files meet meanwhile is waited for on this
    // thread, by the busy wait of the file that met it.
    static int onAnotherThread(const std::function<int()>& work, std::initializer_list<SqliteFile*> files,
                               const std::function<void()>& answer);

    sqlite3* m_db = nullptr;
    std::function<void()> m_answer;
    RefusedFile m_file = RefusedFile::DataFile;
    int m_busyMs = 0;
    std::chrono::steady_clock::time_point m_busySince;
    // Whether a wait of this file was shown (the waiter is told it is over when the file closes),
    // and whether the collector stopped it.
    bool m_waited = false;
    bool m_stopped = false;
};

// The file a snapshot was taken from is damaged: its copy failed SQLite's check (or SQLite could
// not read it as a database at all), so the copy took no other file's place.
class DamagedDatabaseError : public DbError
{
public:
    using DbError::DbError;
};

// The database of the file at from as it stood at one moment, while other programs may be
// writing to it, in the file at to: one read transaction on from (which waits up to busyMs for
// another program's commit to end), its pages copied into a new file in to's folder, which is
// checked whole and then takes to's name. Until then a file of that name stays as it was; a failure
// leaves none of the new file behind. Throws DamagedDatabaseError when from is damaged, DbError with
// the reason for any other failure.
// The new file has a hidden name that only this program gives (".levykeep-backup-" and twelve
// letters) and is locked by the program that makes it. First removes the new files (and their
// journals) that snapshots and copies into the same folder left when their program was killed:
// known by that name and a lock no program holds any longer, never by what they hold. Any other
// file stays; so does the new file of a snapshot under way in another program.
// The rename refuses a target that is from, the data file or one of their working files
// (sparesDataFile): the new file goes, and the DbError says why.
// answer is called every so often while it copies and checks (SqliteFile::answerWhileWorking).
void snapshotDatabase(const QString& from, const QString& to, int busyMs, const std::function<void()>& answer = {});

// The file at from, byte for byte, in the file at to, by way of a new file made, locked and
// cleaned up after as snapshotDatabase's is, synced and then renamed onto to: for a file that no
// program writes in place, such as a snapshot just taken; refused as snapshotDatabase's rename is.
// Throws DbError with the reason, in a backup's words, naming the file it is about.
// answer is called after each part of the file written.
void copySnapshot(const QString& from, const QString& to, const std::function<void()>& answer = {});

// What snapshotDatabase and copySnapshot make their new file with, for another writer of a whole
// file that must not leave a half-written one under its name. removeLeftSnapshots removes what
// killed programs left in to's folder (new files no program holds locked, by name and lock alone;
// from stays whatever its name). makeLockedFile makes a new file of that kind beside to, locked for
// as long as it stays open, with the permissions of to, or of from where to does not exist.
// Both throw DbError, in the words of file (what to is).
void removeLeftSnapshots(const QString& from, const QString& to);
std::unique_ptr<QTemporaryFile> makeLockedFile(const QString& from, const QString& to,
                                               RefusedFile file = RefusedFile::Backup);

// SqliteFile::diskFailed for a connection of SQLite's own.
bool diskFailedOn(sqlite3* db, const char* schema = "main");

// Whether fileName (without its folder) is one a snapshot gives its new file, or that file's
// journal: the next snapshot into the folder removes such a file, so no backup may take the name.
bool isSnapshotWorkingName(const QString& fileName);

// Whether another connection holds the write lock of the file handle has open: a write
// transaction begun without waiting and let go at once. False when it could be begun or the file
// cannot be asked (read-only); handle must have no transaction of its own.
bool writeLockHeldElsewhere(sqlite3* handle);

// The sign that a program has the data file open, which every running copy holds through its
// connection: one byte of the file beside it named like it with "-users" appended, locked for as
// long as the object lives (a lock of the open file itself, which every other holder sees,
// whatever process it is in, and which ends with the process however it ends). Where the folder
// or its file system allows no such lock, the holder holds nothing and sees no one.
class DataFileUser
{
public:
    explicit DataFileUser(const QString& dataFile);
    ~DataFileUser();
    DataFileUser(const DataFileUser&) = delete;
    DataFileUser& operator=(const DataFileUser&) = delete;

    // How many other holders have the data file open at this moment.
    int others() const;

private:
    int m_fd = -1;
    int m_slot = -1;
};
