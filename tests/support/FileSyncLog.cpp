/*
 * Defines fsync, rename and renameat in the program itself, so that calls to them land here before
 * the C library. Each notes the call in one shared Log if recording is on, then passes it to the
 * system's function found with dlsym. FileSyncLog objects switch the recording on and off and set
 * the folder error and the callback, all under the Log's mutex, since any thread may make these
 * calls.
 */
#include "FileSyncLog.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Log
{
    std::mutex mutex;
    bool on = false;
    QStringList calls;
    int folderSyncError = 0;
    std::function<void()> fileSynced;
};

Log& syncLog()
{
    static Log l;
    return l;
}

// Asks /proc for the path behind the descriptor. readlink writes no closing zero, hence the
// explicit length; if it fails, descriptor 7 is given as "fd 7".
QString pathOf(int fd)
{
    char path[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(link.constData(), path, sizeof path);
    return n > 0 ? QFile::decodeName(QByteArray(path, int(n))) : QStringLiteral("fd %1").arg(fd);
}

template <class Function>
Function next(const char* name)
{
    // RTLD_NEXT skips the definitions in this program; a plain lookup could find those again and
    // recurse without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    static const auto system = next<int (*)(int)>("fsync");
    Log& l = syncLog();
    int error = 0;
    std::function<void()> then;
    {
        const std::lock_guard<std::mutex> held(l.mutex);
        if (l.on) {
            struct stat st = {};
            const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
            l.calls << QStringLiteral("sync ") + pathOf(fd);
            // A folder can get the error and anything else the callback, never both.
            if (folder)
                error = l.folderSyncError;
            else
                then = l.fileSynced;
        }
    }
    // Runs after the mutex is released, because it is not recursive: a callback that asks for
    // calls() would otherwise block forever.
    if (then)
        then();
    // The failed sync is already in the log, but does not reach the system.
    if (error) {
        errno = error;
        return -1;
    }
    return system(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    static const auto system = next<int (*)(const char*, const char*)>("rename");
    Log& l = syncLog();
    {
        const std::lock_guard<std::mutex> held(l.mutex);
        if (l.on)
            l.calls << QStringLiteral("rename ") + QFile::decodeName(to);
    }
    return system(from, to);
}

// A rename within an opened folder: the new name as the folder's path followed by the name.
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    static const auto system = next<int (*)(int, const char*, int, const char*)>("renameat");
    Log& l = syncLog();
    {
        const std::lock_guard<std::mutex> held(l.mutex);
        if (l.on)
            l.calls << QStringLiteral("rename ")
                    + (to[0] == '/' || toFolder == AT_FDCWD ? QFile::decodeName(to)
                                                             : pathOf(toFolder) + QLatin1Char('/') + QFile::decodeName(to));
    }
    return system(fromFolder, from, toFolder, to);
}

FileSyncLog::FileSyncLog()
{
    const std::lock_guard<std::mutex> held(syncLog().mutex);
    syncLog().on = true;
}

// Clears everything, so the next object starts with an empty log and no faults.
FileSyncLog::~FileSyncLog()
{
    Log& l = syncLog();
    const std::lock_guard<std::mutex> held(l.mutex);
    l.on = false;
    l.calls.clear();
    l.folderSyncError = 0;
    l.fileSynced = nullptr;
}

QStringList FileSyncLog::calls() const
{
    const std::lock_guard<std::mutex> held(syncLog().mutex);
    return syncLog().calls;
}

void FileSyncLog::failFolderSyncs(int error)
{
    const std::lock_guard<std::mutex> held(syncLog().mutex);
    syncLog().folderSyncError = error;
}

void FileSyncLog::whenFileSynced(std::function<void()> then)
{
    const std::lock_guard<std::mutex> held(syncLog().mutex);
    syncLog().fileSynced = std::move(then);
}
