#include "db/SqliteFile.h"

#include "db/DbError.h"

#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

SqliteFile::SqliteFile(const QString& path, Mode mode)
{
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == Mode::Create)
        flags |= SQLITE_OPEN_CREATE;
    else if (mode == Mode::ReadOnly)
        flags = SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(QStringLiteral("cannot open %1: %2").arg(path, message));
    }
}

SqliteFile::~SqliteFile()
{
    sqlite3_close(m_db);
}

void SqliteFile::exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db));
        sqlite3_free(error);
        throw DbError(message);
    }
}

void SqliteFile::fail(const std::string& what) const
{
    throw DbError(QString::fromStdString(what) + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void SqliteFile::setBusyTimeout(int ms)
{
    m_busyMs = ms;
    sqlite3_busy_timeout(m_db, ms);
}

bool SqliteFile::isWriteLockedElsewhere()
{
    sqlite3_busy_timeout(m_db, 0);
    const bool locked = writeLockHeldElsewhere(m_db);
    sqlite3_busy_timeout(m_db, m_busyMs);
    return locked;
}

void SqliteFile::copyInto(SqliteFile& target)
{
    sqlite3_backup* backup = sqlite3_backup_init(target.m_db, "main", m_db, "main");
    if (!backup)
        target.fail("cannot copy the database");
    // Every page in one step: one write transaction on the target, committed through its journal.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw DbError(QString::fromUtf8(sqlite3_errstr(rc)));
}

void snapshotDatabase(const QString& from, const QString& to, int busyMs)
{
    // Read-write where the file allows it, so that a journal left by a killed writer is rolled back.
    SqliteFile source(from, SqliteFile::Mode::ReadWrite);
    source.setBusyTimeout(busyMs);
    // Beside the target, so that the rename stays on one file system and replaces it at once.
    QTemporaryFile made(to + QStringLiteral(".XXXXXX"));
    if (!made.open())
        throw DbError(QStringLiteral("%1: %2").arg(to, made.errorString()));
    made.close();
    const QString madePath = made.fileName();
    // Made private; it reads as the file it replaces did, or else as the data file does.
    made.setPermissions(QFile::permissions(QFile::exists(to) ? to : from));
    const QByteArray madeName = QFile::encodeName(madePath);
    try {
        SqliteFile copy(madePath, SqliteFile::Mode::ReadWrite);
        // The read lock first, so that every page comes from the one moment it was taken at.
        source.exec("BEGIN");
        source.exec("SELECT count(*) FROM sqlite_master");
        try {
            source.copyInto(copy);
        } catch (const DbError& e) {
            throw DbError(QStringLiteral("%1: %2").arg(to, e.text()));
        }
        source.exec("COMMIT");
    } catch (...) {
        QFile::remove(madePath + QStringLiteral("-journal"));
        throw;
    }
    if (std::rename(madeName.constData(), QFile::encodeName(to).constData()) != 0)
        throw DbError(QStringLiteral("%1: %2").arg(to, QString::fromLocal8Bit(std::strerror(errno))));
}

bool writeLockHeldElsewhere(sqlite3* handle)
{
    const int rc = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

namespace {

// One byte per holder; more copies than this on one file are not told apart.
constexpr int UserSlots = 64;

bool lockSlot(int fd, int slot, short type, int command, short* found = nullptr)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = slot;
    lock.l_len = 1;
    if (fcntl(fd, command, &lock) != 0)
        return false;
    if (found)
        *found = lock.l_type;
    return true;
}

} // namespace

DataFileUser::DataFileUser(const QString& dataFile)
{
    m_fd = ::open(QFile::encodeName(dataFile + QStringLiteral("-users")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return;
    for (int slot = 0; slot < UserSlots && m_slot < 0; ++slot)
        if (lockSlot(m_fd, slot, F_WRLCK, F_OFD_SETLK))
            m_slot = slot;
    if (m_slot < 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

DataFileUser::~DataFileUser()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int DataFileUser::others() const
{
    if (m_fd < 0)
        return 0;
    int count = 0;
    for (int slot = 0; slot < UserSlots; ++slot) {
        short found = F_UNLCK;
        if (slot != m_slot && lockSlot(m_fd, slot, F_WRLCK, F_OFD_GETLK, &found) && found != F_UNLCK)
            ++count;
    }
    return count;
}
