#pragma once

#include <QString>

struct sqlite3;

// Another program holding the data file's write lock: a second connection straight through
// SQLite with an open write transaction, until release() or the end of the object. exclusive
// holds it as a write does once it has reached the file (its commit under way, or more than its
// cache holds), which keeps readers out too.
class HeldWriteLock
{
public:
    explicit HeldWriteLock(const QString& dataFile, bool exclusive = false);
    ~HeldWriteLock();
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;

    void release();

private:
    sqlite3* m_db = nullptr;
};
