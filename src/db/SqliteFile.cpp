#include "db/SqliteFile.h"

#include "db/DbError.h"
#include "db/DataFileGuard.h"
#include "db/DataFileWait.h"
#include "db/Refusal.h"
#include "db/SqliteStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <cerrno>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The codes with which SQLite says that a file's bytes are not a whole database.
bool isDamage(int rc)
{
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

} // namespace

SqliteFile::SqliteFile(const QString& path, Mode mode, RefusedFile file) : m_file(file)
{
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == Mode::Create)
        flags |= SQLITE_OPEN_CREATE;
    else if (mode == Mode::ReadOnly)
        flags = SQLITE_OPEN_READONLY;
    else if (mode == Mode::ReadWriteAttachingUris)
        flags |= SQLITE_OPEN_URI;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(QStringLiteral("The file %1 could not be opened. %2").arg(path, refusalInWords(message, m_file)),
                      message);
    }
}

SqliteFile::~SqliteFile()
{
    if (DataFileWaiter* waiter = dataFileWaiter(); m_waited && waiter)
        waiter->done();
    sqlite3_close(m_db);
}

void SqliteFile::answerWhileWorking(std::function<void()> answer)
{
    m_answer = std::move(answer);
    // Every thousand steps of SQLite's machine: well under a millisecond of work.
    const auto answerNow = [](void* self) {
        static_cast<SqliteFile*>(self)->m_answer();
        return 0;
    };
    sqlite3_progress_handler(m_db, m_answer ? 1000 : 0, m_answer ? +answerNow : nullptr, this);
}

void SqliteFile::exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db));
        sqlite3_free(error);
        throwRefusal(message);
    }
}

namespace {

// The other thread and this one, while SqliteFile::onAnotherThread runs: the other thread's busy
// handlers hand each of their calls over here, where the file's busy wait (and the waiter's
// window) runs.
struct Handover
{
    std::mutex mutex;
    std::condition_variable changed;
    SqliteFile* asker = nullptr;
    bool answered = false;
    bool done = false;
    int count = 0;
    int result = 0;
};

// What a busy handler of the other thread is given: the hand-over and whose wait it is.
struct Asker
{
    Handover* handover;
    SqliteFile* file;
};

int busyOnTheOtherThread(void* asker, int count)
{
    const Asker* a = static_cast<Asker*>(asker);
    Handover* h = a->handover;
    std::unique_lock lock(h->mutex);
    h->asker = a->file;
    h->count = count;
    h->changed.notify_all();
    h->changed.wait(lock, [h] { return h->answered; });
    h->answered = false;
    return h->result;
}

} // namespace

int SqliteFile::onAnotherThread(const std::function<int()>& work, std::initializer_list<SqliteFile*> files,
                                const std::function<void()>& answer)
{
    Handover h;
    std::vector<Asker> askers;
    askers.reserve(files.size());
    for (SqliteFile* f : files) {
        askers.push_back({&h, f});
        if (f->m_busyMs > 0)
            sqlite3_busy_handler(f->m_db, &busyOnTheOtherThread, &askers.back());
    }
    int rc = SQLITE_OK;
    // The connections are this thread's again only once the other has ended: meanwhile nothing
    // here touches them, and answer runs no statement of theirs.
    std::thread worker([&] {
        rc = work();
        const std::lock_guard lock(h.mutex);
        h.done = true;
        h.changed.notify_all();
    });
    std::unique_lock lock(h.mutex);
    while (!h.done) {
        if (SqliteFile* asker = std::exchange(h.asker, nullptr)) {
            // Another program's lock: waited for here, as any statement of the file waits.
            const int count = h.count;
            lock.unlock();
            const int again = busyWait(asker, count);
            lock.lock();
            h.result = again;
            h.answered = true;
            h.changed.notify_all();
            continue;
        }
        lock.unlock();
        try {
            answer();
        } catch (...) {
        }
        lock.lock();
        h.changed.wait_for(lock, std::chrono::milliseconds(10), [&h] { return h.done || h.asker; });
    }
    lock.unlock();
    worker.join();
    for (SqliteFile* f : files)
        f->installBusyWait();
    return rc;
}

void SqliteFile::execAnswering(const char* sql, const std::function<void()>& answer)
{
    if (!answer || !sqlite3_threadsafe()) {
        exec(sql);
        return;
    }
    // Its handler would call answer on the other thread.
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    QString message;
    const int rc = onAnotherThread(
        [&] {
            char* error = nullptr;
            const int done = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
            if (done != SQLITE_OK)
                message = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db));
            sqlite3_free(error);
            return done;
        },
        {this}, answer);
    if (rc != SQLITE_OK)
        throwRefusal(message);
}

void SqliteFile::throwRefusal(const QString& sqliteText) const
{
    if (m_stopped)
        throw WaitStopped();
    // A read its disk refused is told as the disk's failure, never as a damaged file.
    if (diskFailed())
        throw DbError(refusalInWords(QStringLiteral("I/O error"), m_file), sqliteText);
    throw sqliteRefusal(sqliteText, m_file);
}

std::optional<QString> SqliteFile::damage(const char* schema)
{
    sqlite3_stmt* stmt = nullptr;
    // One finding is enough to refuse the file: the check stops at the first.
    const std::string check = std::string("PRAGMA ") + schema + ".integrity_check(1)";
    int rc = sqlite3_prepare_v2(m_db, check.c_str(), -1, &stmt, nullptr);
    QString finding;
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        finding = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        rc = SQLITE_OK;
    }
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(stmt);
    // A page its disk would not give is no damage of the file.
    if ((isDamage(rc) || (rc == SQLITE_OK && finding != QLatin1String("ok"))) && diskFailed(schema))
        throw DbError(refusalInWords(QStringLiteral("I/O error"), m_file), message);
    if (isDamage(rc))
        return message;
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("The file could not be checked. ") + refusalInWords(message, m_file),
                      message);
    return finding == QLatin1String("ok") ? std::nullopt : std::optional<QString>(finding);
}

bool SqliteFile::diskFailed(const char* schema) const
{
    return diskFailedOn(m_db, schema);
}

bool diskFailedOn(sqlite3* db, const char* schema)
{
    const auto isDisk = [](int reason) { return reason == EIO || reason == ENXIO; };
    int reason = 0;
    const bool asked = sqlite3_file_control(db, schema, SQLITE_FCNTL_LAST_ERRNO, &reason) == SQLITE_OK;
    // The file's own last reason, or, where it is not open (an attach that failed to read it), the
    // connection's.
    return (asked && isDisk(reason)) || isDisk(sqlite3_system_errno(db));
}

void SqliteFile::fail(const std::string& what) const
{
    const QString sqliteText = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (m_stopped)
        throw WaitStopped();
    // The program's words for the collector; what failed, with SQLite's, for the tools' output.
    const QString words = refusalInWords(diskFailed() ? QStringLiteral("I/O error") : sqliteText, m_file);
    throw DbError(words, QString::fromStdString(what) + QStringLiteral(": ") + sqliteText);
}

void SqliteFile::setBusyTimeout(int ms)
{
    m_busyMs = ms;
    installBusyWait();
}

void SqliteFile::installBusyWait()
{
    if (m_busyMs <= 0) {
        sqlite3_busy_timeout(m_db, 0);
        return;
    }
    sqlite3_busy_handler(m_db, &SqliteFile::busyWait, this);
}

// SQLite's busy wait, and past its first moments the program's: with a waiter in place (the wait
// window) another program's lock is waited for for as long as its run lasts, events running, until
// it is let go or the collector stops waiting; without one, up to the busy timeout, as SQLite's own.
int SqliteFile::busyWait(void* self, int count)
{
    auto* file = static_cast<SqliteFile*>(self);
    // Stopped once, the action ends: every later lock it meets (a page spilled, its commit) fails
    // at once instead of waiting again.
    if (file->m_stopped) {
        // A statement whose page spill met the lock would go on without it, in memory, to its
        // commit: it ends here instead.
        sqlite3_interrupt(file->m_db);
        return 0;
    }
    using Clock = std::chrono::steady_clock;
    if (count == 0)
        file->m_busySince = Clock::now();
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - file->m_busySince);
    DataFileWaiter* waiter = dataFileWaiter();
    // A lock let go at once is waited for without a word.
    const int quiet = waiter ? std::min(file->m_busyMs, QuietWaitMs) : file->m_busyMs;
    if (waited.count() < quiet) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return 1;
    }
    if (!waiter)
        return 0;
    file->m_waited = true;
    if (waiter->pause())
        return 1;
    file->m_stopped = true;
    sqlite3_interrupt(file->m_db);
    return 0;
}

void SqliteFile::lockWholeFile(const char* schema)
{
    // SQLite takes that lock only when it writes a page of its cache into the file, and it never
    // writes the first page before the commit (the transaction holds it): a page of a table made
    // for the purpose is written at once, and the table goes again. Its name is one the file does
    // not hold.
    const std::string prefix = std::string(schema) + ".";
    const QString taken =
        QString::fromStdString("select 1 from " + prefix + "sqlite_master where name = ? collate nocase");
    std::string name = "levykeep_whole_file_lock";
    for (int n = 1; !sqliteRows(*this, taken, {QString::fromStdString(name)}).isEmpty(); ++n)
        name = "levykeep_whole_file_lock_" + std::to_string(n);
    exec("CREATE TABLE " + prefix + name + " (x)");
    if (const int rc = sqlite3_db_cacheflush(m_db); rc != SQLITE_OK)
        throwRefusal(QString::fromUtf8(sqlite3_errstr(rc)));
    exec("DROP TABLE " + prefix + name);
}

bool SqliteFile::isWriteLockedElsewhere()
{
    sqlite3_busy_timeout(m_db, 0);
    const bool locked = writeLockHeldElsewhere(m_db);
    installBusyWait();
    return locked;
}

void SqliteFile::copyInto(SqliteFile& target)
{
    sqlite3_backup* backup = sqlite3_backup_init(target.m_db, "main", m_db, "main");
    if (!backup)
        target.fail("cannot copy the database");
    // One write transaction on the target, held from the first step to the last and committed
    // through its journal; this file's read is this file's own transaction where it holds one.
    // Steps of a few hundred pages, the window system answered between two.
    constexpr int PagesPerStep = 256;
    int rc = SQLITE_OK;
    bool stepped = false;
    for (;;) {
        // The last step commits the target, writing and syncing the whole file at once: taken on a
        // thread of its own while this one answers.
        const bool last = stepped && sqlite3_backup_remaining(backup) <= PagesPerStep;
        if (last && m_answer && sqlite3_threadsafe()) {
            // No handler of theirs may call answer from the other thread.
            for (SqliteFile* f : {this, &target})
                sqlite3_progress_handler(f->m_db, 0, nullptr, nullptr);
            rc = onAnotherThread([backup] { return sqlite3_backup_step(backup, -1); }, {this, &target}, m_answer);
            for (SqliteFile* f : {this, &target})
                if (f->m_answer)
                    f->answerWhileWorking(f->m_answer);
        } else {
            rc = sqlite3_backup_step(backup, m_answer ? PagesPerStep : -1);
        }
        stepped = true;
        if (rc != SQLITE_OK)
            break;
        m_answer();
    }
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE)
        return;
    // A page of this file that could not be read is this file's failure; any other is target's,
    // which the copy writes (its disk full, its write failed).
    const bool readHere =
        rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ || rc == SQLITE_IOERR_CORRUPTFS || diskFailed();
    (readHere ? *this : target).throwRefusal(QString::fromUtf8(sqlite3_errstr(rc)));
}

namespace {

// A snapshot's new file is locked by the snapshot that makes it for as long as it works on it: a
// lock of the open file itself, which every other program sees and which ends with the process
// however it ends. It is on a byte that nothing reads or writes, since a share that enforces
// byte-range locks refuses SQLite's writes under it: far past the largest file SQLite can write
// (2^32 pages of 64 KiB, 2^48 bytes) and so past every page and SQLite's own lock bytes at 1 GiB.
enum class MadeFileLock { Taken, HeldElsewhere, NotPossible };

constexpr off_t MadeFileLockByte = off_t(1) << 62;

MadeFileLock lockMadeFile(int fd)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = MadeFileLockByte;
    lock.l_len = 1;
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return MadeFileLock::Taken;
    return errno == EAGAIN || errno == EACCES ? MadeFileLock::HeldElsewhere : MadeFileLock::NotPossible;
}

// The name a snapshot gives its new file: hidden, marked as this program's own, and a random part
// (QTemporaryFile's letters), so that no name a collector gives a file can be taken for one.
const QLatin1String MadeFilePrefix(".levykeep-backup-");
constexpr int MadeFileRandomLength = 12;

bool isMadeFileName(const QString& name)
{
    if (name.size() != MadeFilePrefix.size() + MadeFileRandomLength || !name.startsWith(MadeFilePrefix))
        return false;
    for (const QChar c : name.right(MadeFileRandomLength))
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    return true;
}

} // namespace

// Removes what snapshots into to's folder left when their program was killed: each new file that
// no snapshot holds locked any longer, with its journal, and a journal whose file is gone. They are
// known by their name and the lock alone, whatever they hold. A file that cannot be locked here
// (held, or on a file system without such locks) stays, and so does from itself, whatever its name.
void removeLeftSnapshots(const QString& from, const QString& to)
{
    const QDir folder = QFileInfo(to).absoluteDir();
    const QString journal = QStringLiteral("-journal");
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = folder.filePath(name);
        if (name.endsWith(journal)) {
            const QString made = name.chopped(journal.size());
            if (isMadeFileName(made) && !QFileInfo::exists(folder.filePath(made)))
                QFile::remove(path);
            continue;
        }
        if (!isMadeFileName(name))
            continue;
        const QByteArray encoded = QFile::encodeName(path);
        const int fd = ::open(encoded.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // Held while it goes, so that a snapshot that has just made a file of this name sees it taken.
        if (lockMadeFile(fd) == MadeFileLock::Taken && FileIdentity::namesOpen(path, fd)
            && !FileIdentity::namesOpen(from, fd)) {
            QFile::remove(path + journal);
            ::unlink(encoded.constData());
        }
        ::close(fd);
    }
}

// A new file for the snapshot to `to`, beside it, locked by this program (where the file system
// allows it) before another program's removal of left files could take it. Made private; it reads
// as the file it replaces did, or else as from does.
std::unique_ptr<QTemporaryFile> makeLockedFile(const QString& from, const QString& to, RefusedFile file)
{
    const QString name = QFileInfo(to).absoluteDir().filePath(MadeFilePrefix + QString(MadeFileRandomLength, u'X'));
    for (int attempt = 0; attempt < 5; ++attempt) {
        auto made = std::make_unique<QTemporaryFile>(name);
        errno = 0;
        if (!made->open()) {
            const int reason = errno;
            throw DbError(reason ? systemRefusalInWords(reason, to, file)
                                 : QStringLiteral("%1: %2").arg(to, made->errorString()),
                          made->errorString());
        }
        const MadeFileLock lock = lockMadeFile(made->handle());
        if (lock == MadeFileLock::NotPossible
            || (lock == MadeFileLock::Taken && FileIdentity::namesOpen(made->fileName(), made->handle()))) {
            made->setPermissions(QFile::permissions(QFile::exists(to) ? to : from));
            return made;
        }
        // Another program was removing it as left over: it goes, and another name is tried.
        made->setAutoRemove(false);
    }
    throw DbError(QStringLiteral("%1: its new file was removed while it was made").arg(to));
}

namespace {

// The made file takes to's name at once, replacing the file of that name. Looked at once more just
// before: a name that has come to lead to the data file (or dataFiles) is refused. The made file is
// found, the name judged and the rename done in to's folder opened once, so that a folder path that
// another program changes meanwhile (a link flipped to another folder) cannot send the rename
// elsewhere. The folder is synced after, so that the rename is on the disk: as SQLite syncs a
// journal's folder, since until then a power cut can bring back the file the rename replaced (a file
// system that cannot sync a folder at all says EINVAL: there is nothing more to do there).
void renameOnto(QTemporaryFile& made, const QString& to, const QStringList& dataFiles = {})
{
    const auto failed = [&](int reason) {
        return DbError(systemRefusalInWords(reason, to, RefusedFile::Backup), QString::fromLocal8Bit(std::strerror(reason)));
    };
    const QFileInfo target(QFileInfo(to).absoluteFilePath());
    const int folder = ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        throw failed(errno);
    const auto closeFolder = qScopeGuard([folder] { ::close(folder); });
    const QString madeName = QFileInfo(made.fileName()).fileName();
    const QByteArray madeEncoded = QFile::encodeName(madeName);
    // The folder's path may lead elsewhere now than when the file was made there.
    if (FileIdentity::at(folder, madeName, false) != FileIdentity::ofOpen(made.handle()))
        throw DbError(QStringLiteral("%1: its folder changed while the copy was written").arg(to));
    // From here the made file goes from this folder, whatever its path leads to meanwhile.
    made.setAutoRemove(false);
    const auto removeMade = [&] { ::unlinkat(folder, madeEncoded.constData(), 0); };
    if (QString refused; !sparesDataFileAt(folder, target.fileName(), to, &refused, dataFiles)) {
        removeMade();
        throw DbError(refused);
    }
    if (::renameat(folder, madeEncoded.constData(), folder, QFile::encodeName(target.fileName()).constData()) != 0) {
        const int reason = errno;
        removeMade();
        throw failed(reason);
    }
    if (::fsync(folder) != 0 && errno != EINVAL)
        throw failed(errno);
}

} // namespace

bool isSnapshotWorkingName(const QString& fileName)
{
    const QString journal = QStringLiteral("-journal");
    return isMadeFileName(fileName) || (fileName.endsWith(journal) && isMadeFileName(fileName.chopped(journal.size())));
}

void snapshotDatabase(const QString& from, const QString& to, int busyMs, const std::function<void()>& answer)
{
    // Read-write where the file allows it, so that a journal left by a killed writer is rolled back.
    SqliteFile source(from, SqliteFile::Mode::ReadWrite);
    source.setBusyTimeout(busyMs);
    source.answerWhileWorking(answer);
    removeLeftSnapshots(from, to);
    // Beside the target, so that the rename stays on one file system and replaces it at once. Kept
    // open, and so locked, until it has taken the target's name.
    const std::unique_ptr<QTemporaryFile> made = makeLockedFile(from, to);
    const QString madePath = made->fileName();
    try {
        SqliteFile copy(madePath, SqliteFile::Mode::ReadWrite, RefusedFile::Backup);
        // The read lock first, so that every page comes from the one moment it was taken at.
        try {
            source.exec("BEGIN");
            source.exec("SELECT count(*) FROM sqlite_master");
        } catch (const DbError& e) {
            if (isDamage(sqlite3_errcode(source.handle())) && !source.diskFailed())
                throw DamagedDatabaseError(QStringLiteral("%1: %2").arg(from, e.text()));
            if (source.diskFailed())
                throw DbError(QStringLiteral("%1: %2").arg(from, e.text()), e.sqliteText());
            throw;
        }
        try {
            source.copyInto(copy);
        } catch (const DbError& e) {
            // Named by the file whose disk failed: a page of from that could not be read is from's.
            throw DbError(QStringLiteral("%1: %2").arg(source.diskFailed() ? from : to, e.text()), e.sqliteText());
        }
        source.exec("COMMIT");
        // Pages are copied as they stand, damaged or not: the copy is checked before it replaces
        // anything (after the data file's lock is let go, so that no other program waits for it),
        // as its disk holds it, read anew.
        std::optional<QString> finding;
        try {
            SqliteFile written(madePath, SqliteFile::Mode::ReadOnly, RefusedFile::Backup);
            written.answerWhileWorking(answer);
            finding = written.damage();
        } catch (const DbError& e) {
            // The copy just made could not be read back (opened, or checked): told as the backup's.
            const bool disk = e.sqliteText().contains(QLatin1String("I/O error"), Qt::CaseInsensitive);
            throw DbError(QStringLiteral("%1: %2").arg(to, disk ? refusalInWords(e.sqliteText(), RefusedFile::Backup)
                                                                 : e.text()),
                          e.sqliteText());
        }
        if (finding)
            throw DamagedDatabaseError(QStringLiteral("%1: %2").arg(from, *finding));
    } catch (...) {
        QFile::remove(madePath + QStringLiteral("-journal"));
        throw;
    }
    renameOnto(*made, to, {from});
}

void copySnapshot(const QString& from, const QString& to, const std::function<void()>& answer)
{
    // Each failure named by its file, in the words of a backup's.
    const auto refused = [](const QString& path, int reason) {
        return DbError(systemRefusalInWords(reason, path, RefusedFile::Backup),
                       QString::fromLocal8Bit(std::strerror(reason)));
    };
    QFile source(from);
    errno = 0;
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (errno)
            throw refused(from, errno);
        throw DbError(QStringLiteral("%1: %2").arg(from, source.errorString()));
    }
    removeLeftSnapshots(from, to);
    const std::unique_ptr<QTemporaryFile> made = makeLockedFile(from, to);
    // Written past QFile's buffer, so that a failed write says the system's reason.
    const int target = made->handle();
    const auto failed = [&] { return refused(to, errno); };
    constexpr qint64 chunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray data = source.read(chunk);
        if (data.isEmpty() && source.error() != QFileDevice::NoError)
            throw DbError(QStringLiteral("%1: %2").arg(from, source.errorString()));
        for (qsizetype done = 0; done < data.size();) {
            const ssize_t n = ::write(target, data.constData() + done, static_cast<size_t>(data.size() - done));
            if (n < 0 && errno != EINTR)
                throw failed();
            done += std::max<ssize_t>(n, 0);
        }
        if (answer)
            answer();
    }
    // On the disk before it takes the name, so that a crash leaves the earlier file or this whole one.
    if (::fsync(target) != 0)
        throw failed();
    renameOnto(*made, to);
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
    m_fd = ::open(QFile::encodeName(usersFileOf(dataFile)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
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
