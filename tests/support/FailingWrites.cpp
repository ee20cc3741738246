/*
 * Wraps SQLite's default file system in one of its own and registers that as the new default.
 * SQLite opens files through vfsOpen, which gives each one the fileMethods table; later calls on
 * the file arrive at the wrappers here and go on to the real file behind it. Writes and syncs
 * first ask failureOf whether to fail, and fileRead has its own check. The switches and counters
 * sit in one process-wide Layer, which FailingWrites objects merely set and read, so install()
 * must have run before the connection under test opens.
 */
#include "FailingWrites.h"

#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

struct Layer
{
    // Null until install() has found the default layer, which is also how install() knows whether
    // it has run.
    sqlite3_vfs* base = nullptr;
    // SQLite keeps the address of this structure once it is registered, so it has to outlive every
    // connection; the static in layer() sees to that.
    sqlite3_vfs vfs{};
    std::string watched;
    int nth = 0; // 0: nothing fails
    bool readsFail = false;
    sqlite3_int64 readsFailFrom = 0;
    bool persistent = true;
    FailingWrites::Failure failure = FailingWrites::Failure::DiskFull;
    int seen = 0;
    bool failed = false;
    std::function<void()> writeLockRefused;
    std::function<void()> read;
};

Layer& layer()
{
    static Layer l;
    return l;
}

// One open file: ours in front, the default layer's own behind it in the same block.
struct File
{
    // Must stay the first member: SQLite hands back a pointer to it, which the wrappers cast to
    // File.
    sqlite3_file file;
    bool watched;
    // Zero until fileRead refuses a read; while zero, fileControl passes the question on to the
    // real file.
    int lastErrno;  // as SQLite's own layer keeps it, for SQLITE_FCNTL_LAST_ERRNO
};

// The default layer's file object starts right after our File. install() asks for room for both
// through szOsFile, so the two must change together.
sqlite3_file* real(sqlite3_file* f)
{
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
}

// The code of a call that fails now, or SQLITE_OK.
int failureOf(sqlite3_file* f, bool isSync)
{
    // With nth = 3, calls 1 and 2 pass and call 3 fails; call 4 fails too if persistent, otherwise
    // it passes. Unwatched files are neither failed nor counted.
    Layer& l = layer();
    if (l.nth == 0 || !reinterpret_cast<File*>(f)->watched)
        return SQLITE_OK;
    // A full disk refuses writes; its syncs go through, as on a real one.
    const bool diskFull = l.failure == FailingWrites::Failure::DiskFull;
    // Returns before the count, so with DiskFull the nth call is the nth write, however many syncs
    // lie between.
    if (isSync && diskFull)
        return SQLITE_OK;
    ++l.seen;
    if (l.seen < l.nth || (l.seen > l.nth && !l.persistent))
        return SQLITE_OK;
    l.failed = true;
    if (diskFull)
        return SQLITE_FULL;
    return isSync ? SQLITE_IOERR_FSYNC : SQLITE_IOERR_WRITE;
}

int fileClose(sqlite3_file* f)
{
    // The real file is closed first, since its methods are needed for that; a null pMethods then
    // marks ours as no longer open.
    const int rc = real(f)->pMethods->xClose(real(f));
    f->pMethods = nullptr;
    return rc;
}
int fileRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at)
{
    Layer& l = layer();
    if (l.read && reinterpret_cast<File*>(f)->watched) {
        // Moved out and cleared before it runs, so that a read made by the callback itself does
        // not start it again.
        const std::function<void()> then = std::move(l.read);
        l.read = nullptr;
        then();
    }
    // As SQLite's own layer answers a read the disk refuses with EIO: the code that SQLite then
    // reports as "database disk image is malformed", the system's reason kept with the file.
    sqlite3_int64 size = 0;
    // With readsFailFrom = 4096, a read of 4096 bytes at 0 ends just at the limit and passes,
    // while one at 4096 fails if the file is longer than that. A read starting at or past the end
    // goes to the real file, so an empty journal still reads as empty.
    if (l.readsFail && reinterpret_cast<File*>(f)->watched && at + n > l.readsFailFrom
        && real(f)->pMethods->xFileSize(real(f), &size) == SQLITE_OK && at < size) {
        reinterpret_cast<File*>(f)->lastErrno = EIO;
        errno = EIO;
        return SQLITE_IOERR_CORRUPTFS;
    }
    return real(f)->pMethods->xRead(real(f), buf, n, at);
}
int fileWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at)
{
    // A refused write returns before the real file is touched, so none of its bytes are stored.
    if (const int rc = failureOf(f, false))
        return rc;
    return real(f)->pMethods->xWrite(real(f), buf, n, at);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    return real(f)->pMethods->xTruncate(real(f), size);
}
int fileSync(sqlite3_file* f, int flags)
{
    if (const int rc = failureOf(f, true))
        return rc;
    return real(f)->pMethods->xSync(real(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int fileLock(sqlite3_file* f, int level)
{
    // The real lock is tried first, and its answer is returned even if the callback makes the
    // other holder let go: SQLite sees this attempt as busy and has to ask again.
    const int rc = real(f)->pMethods->xLock(real(f), level);
    Layer& l = layer();
    if (rc == SQLITE_BUSY && level == SQLITE_LOCK_RESERVED && reinterpret_cast<File*>(f)->watched
        && l.writeLockRefused) {
        const std::function<void()> then = std::move(l.writeLockRefused);
        l.writeLockRefused = nullptr;
        then();
    }
    return rc;
}
int fileUnlock(sqlite3_file* f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}
int fileCheckReservedLock(sqlite3_file* f, int* out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg)
{
    if (op == SQLITE_FCNTL_LAST_ERRNO && reinterpret_cast<File*>(f)->lastErrno) {
        *static_cast<int*>(arg) = reinterpret_cast<File*>(f)->lastErrno;
        return SQLITE_OK;
    }
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int fileSectorSize(sqlite3_file* f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int fileDeviceCharacteristics(sqlite3_file* f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f)
{
    real(f)->pMethods->xShmBarrier(real(f));
}
int fileShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int fileFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out)
{
    return real(f)->pMethods->xFetch(real(f), at, n, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p)
{
    return real(f)->pMethods->xUnfetch(real(f), at, p);
}

// Version 3 tells SQLite that the shared memory and fetch members are present; they are forwarded
// like the rest, so the wrapped layer's files must have them too.
const sqlite3_io_methods fileMethods = {
    3,           fileClose,       fileRead,        fileWrite,     fileTruncate,          fileSync,
    fileSize,    fileLock,        fileUnlock,      fileCheckReservedLock, fileControl,   fileSectorSize,
    fileDeviceCharacteristics,    fileShmMap,      fileShmLock,   fileShmBarrier,        fileShmUnmap,
    fileFetch,   fileUnfetch,
};

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    Layer& l = layer();
    auto* ours = reinterpret_cast<File*>(f);
    // A prefix match, so watching /tmp/a.db takes in /tmp/a.db-journal as well. SQLite passes a
    // null name for temporary files, which are not watched. The answer is fixed at open: a later
    // change of the watched name does not reach files already open.
    ours->watched = name && !l.watched.empty() && std::strncmp(name, l.watched.c_str(), l.watched.size()) == 0;
    ours->lastErrno = 0;
    f->pMethods = nullptr;
    const int rc = l.base->xOpen(l.base, name, real(f), flags, outFlags);
    // SQLite calls xClose after a failed open too if pMethods is set, so ours is set exactly when
    // the real file has its own.
    if (real(f)->pMethods)
        f->pMethods = &fileMethods;
    return rc;
}
// Like the other forwards below, this passes the base as the first argument and not our own
// structure, because the base's functions expect to be given their own.
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    return layer().base->xDelete(layer().base, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return layer().base->xAccess(layer().base, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int n, char* out)
{
    return layer().base->xFullPathname(layer().base, name, n, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name)
{
    return layer().base->xDlOpen(layer().base, name);
}
void vfsDlError(sqlite3_vfs*, int n, char* out)
{
    layer().base->xDlError(layer().base, n, out);
}
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return layer().base->xDlSym(layer().base, handle, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* handle)
{
    layer().base->xDlClose(layer().base, handle);
}
int vfsRandomness(sqlite3_vfs*, int n, char* out)
{
    return layer().base->xRandomness(layer().base, n, out);
}
int vfsSleep(sqlite3_vfs*, int micro)
{
    return layer().base->xSleep(layer().base, micro);
}
int vfsCurrentTime(sqlite3_vfs*, double* out)
{
    return layer().base->xCurrentTime(layer().base, out);
}
int vfsGetLastError(sqlite3_vfs*, int n, char* out)
{
    return layer().base->xGetLastError(layer().base, n, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return layer().base->xCurrentTimeInt64(layer().base, out);
}

void install()
{
    Layer& l = layer();
    // The registration lasts for the process, so later FailingWrites objects reuse it.
    if (l.base)
        return;
    // The default has to be looked up before ours is registered; afterwards the same call would
    // return ours, and the layer would forward to itself.
    if (sqlite3_initialize() != SQLITE_OK || !(l.base = sqlite3_vfs_find(nullptr)))
        throw std::runtime_error("no SQLite file system to wrap");
    // Version 2 goes as far as xCurrentTimeInt64; the system call members of version 3 are not
    // offered.
    l.vfs.iVersion = 2;
    // SQLite allocates this many bytes per open file: our File, then the base's own object.
    l.vfs.szOsFile = int(sizeof(File)) + l.base->szOsFile;
    l.vfs.mxPathname = l.base->mxPathname;
    l.vfs.zName = "levykeep-failing-writes";
    l.vfs.xOpen = vfsOpen;
    l.vfs.xDelete = vfsDelete;
    l.vfs.xAccess = vfsAccess;
    l.vfs.xFullPathname = vfsFullPathname;
    l.vfs.xDlOpen = vfsDlOpen;
    l.vfs.xDlError = vfsDlError;
    l.vfs.xDlSym = vfsDlSym;
    l.vfs.xDlClose = vfsDlClose;
    l.vfs.xRandomness = vfsRandomness;
    l.vfs.xSleep = vfsSleep;
    l.vfs.xCurrentTime = vfsCurrentTime;
    l.vfs.xGetLastError = vfsGetLastError;
    l.vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The 1 makes it the default, so connections that name no file system come through here.
    if (sqlite3_vfs_register(&l.vfs, 1) != SQLITE_OK)
        throw std::runtime_error("cannot install the failing file system");
}

} // namespace

FailingWrites::FailingWrites(const QString& dataFile)
{
    install();
    layer().watched = QFile::encodeName(dataFile).toStdString();
    disarm();
}

// Files still open keep their watched mark, but with the faults off and both callbacks gone their
// calls simply go through.
FailingWrites::~FailingWrites()
{
    disarm();
    layer().watched.clear();
    layer().writeLockRefused = nullptr;
    layer().read = nullptr;
}

void FailingWrites::whenWriteLockRefused(std::function<void()> then)
{
    layer().writeLockRefused = std::move(then);
}

void FailingWrites::whenRead(std::function<void()> then)
{
    layer().read = std::move(then);
}

// Arming starts a new count, so calls made before it do not matter. Read faults are switched
// separately by failReads.
void FailingWrites::failAt(int nth, Failure failure, bool persistent)
{
    Layer& l = layer();
    l.nth = nth;
    l.failure = failure;
    l.persistent = persistent;
    l.seen = 0;
    l.failed = false;
}

void FailingWrites::failReads(qint64 from)
{
    layer().readsFail = true;
    layer().readsFailFrom = from;
}

// Leaves seen and failed as they are, so a test can still ask for them afterwards, and leaves
// waiting callbacks in place.
void FailingWrites::disarm()
{
    layer().nth = 0;
    layer().readsFail = false;
}

int FailingWrites::seen() const
{
    return layer().seen;
}

bool FailingWrites::failed() const
{
    return layer().failed;
}
