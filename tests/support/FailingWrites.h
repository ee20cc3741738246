#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// A disk that fails under SQLite, for the test process: a file system layer over SQLite's default
// one, made the default for every connection opened after it is installed (the ODBC driver's
// too, which shares the process's SQLite). It counts the writes and syncs of one data file and
// its journal, and fails the Nth of them from the moment it is armed, as a disk that is full
// ("database or disk is full") or one that gives an I/O error does. Until then, and once
// disarmed, every call goes through unchanged. It also tells a test the moment a connection is
// refused the file's write lock because another program holds it, or the moment it reads the file.
class FailingWrites
{
public:
    enum class Failure { DiskFull, IoError };

    // Installs the layer once per process (before the connection to fail is opened) and watches
    // the files whose path begins with dataFile.
    explicit FailingWrites(const QString& dataFile);
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    // The nth write or sync from now (1 is the next) fails, and with persistent every later one
    // too, as on a disk that stays full until room is made.
    void failAt(int nth, Failure failure, bool persistent = true);
    // Every read of the watched files from now that reaches past the byte from, inside what the
    // file holds, fails, until
    // disarmed: as on a disk that cannot be read (from 0), or from a failing sector on. Each fails
    // as SQLite's own layer fails a read the system refuses with EIO, which SQLite reports as a
    // damaged file ("database disk image is malformed") with EIO kept as the file's last error.
    void failReads(qint64 from = 0);
    // Room is made: every call goes through again.
    void disarm();

    // The writes (and, failing as I/O errors, the syncs) seen since failAt.
    int seen() const;
    // Whether a call has been failed since failAt.
    bool failed() const;

    // Runs then once, the next time a connection of this process asks for the write lock of the
    // data file and another program holds it: before SQLite waits for it or gives up.
    void whenWriteLockRefused(std::function<void()> then);
    // Runs then once, the next time a connection of this process reads the data file or its
    // journal, before the read: a disk slow to answer, for as long as then takes.
    void whenRead(std::function<void()> then);
};
