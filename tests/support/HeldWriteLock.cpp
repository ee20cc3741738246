/*
 * Opens its own SQLite connection and leaves a write transaction open in it, which is rolled back
 * on release. The update sets Ward to itself, so no value changes.
 */
#include "HeldWriteLock.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

HeldWriteLock::HeldWriteLock(const QString& dataFile, bool exclusive)
{
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(dataFile).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const char* begin = exclusive ? "BEGIN EXCLUSIVE; UPDATE tbl_District SET Ward = Ward"
                                  : "BEGIN IMMEDIATE; UPDATE tbl_District SET Ward = Ward";
    EXPECT_EQ(sqlite3_exec(m_db, begin, nullptr, nullptr, nullptr), SQLITE_OK);
}

HeldWriteLock::~HeldWriteLock()
{
    release();
}

void HeldWriteLock::release()
{
    // Makes a second call harmless, such as the destructor's after an explicit release().
    if (!m_db)
        return;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
    m_db = nullptr;
}
