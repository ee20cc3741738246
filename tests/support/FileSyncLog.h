#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The renames and syncs of this process, seen at the system's own calls: rename and fsync are
// defined in the test program in front of the C library's, and go through to it. While an object
// lives it keeps each call in order, as "rename <new name as given>" (a rename within an opened folder: "rename <the folder's path>/<name>") or "sync <the synced file's
// or folder's path>", and can make every sync of a folder fail, as a disk that gives an I/O error
// does. One object at a time.
class FileSyncLog
{
public:
    FileSyncLog();
    ~FileSyncLog();
    FileSyncLog(const FileSyncLog&) = delete;
    FileSyncLog& operator=(const FileSyncLog&) = delete;

    QStringList calls() const;
    // From now every sync of a folder fails with the error given (an errno); 0 lets them through.
    void failFolderSyncs(int error);
    // Runs then at every sync of a file (not a folder), before the sync.
    void whenFileSynced(std::function<void()> then);
};
