#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>

// What a file is, and whether a file the program is about to write or replace is the data file or
// one of its working files. The data file is known by what it is (the same file, reached by any
// name or link, on a file system that ignores case or not); its working files by their names,
// compared without regard to case, since a journal that does not exist yet has nothing to compare
// but its name.

// A file as the system knows it, whatever name or link reaches it: its device and inode.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;

    // The file path leads to, links followed; nothing when there is none.
    static std::optional<FileIdentity> of(const QString& path);
    // What path names itself: a link, not the file it leads to.
    static std::optional<FileIdentity> ofName(const QString& path);
    // The file open on fd.
    static std::optional<FileIdentity> ofOpen(int fd);
    // The file name (no folder part) names in the folder open on folderFd, the link followed or not.
    static std::optional<FileIdentity> at(int folderFd, const QString& name, bool follow);

    // Whether a and b lead to one file that exists (another spelling of its path, a link to it).
    static bool same(const QString& a, const QString& b);
    // Whether path leads to the file open on fd.
    static bool namesOpen(const QString& path, int fd);
};

// What the link name (no folder part) in the folder open on folderFd holds; nothing when it is no
// link or cannot be read.
std::optional<QByteArray> linkTextAt(int folderFd, const QString& name);

// The file beside the data file by which the programs that have it open see each other
// (DataFileUser): named like it with "-users" appended.
QString usersFileOf(const QString& dataFile);

// The names the data file goes by: the path its data source names (which may be a link) and the
// file that path leads to. The connection gives them each time it opens; they are kept after it
// closes, since the file work that closes it (a backup) must still spare the file.
void rememberDataFile(const QStringList& paths);
QStringList rememberedDataFile();

enum class DataFilePart {
    None,
    DataFile,       // the data file itself, under its own name or another (a hard link, other case)
    LinkToDataFile, // a symbolic link that leads to the data file
    WorkingFile,    // the data file's journal, write-ahead log or shared memory
    UsersFile,      // the file by which the programs that have the data file open see each other
};

// What target would replace or take the name of: the remembered data file's, and that of each of
// dataFiles (a data file the caller works on, such as the file a snapshot is taken from). Each data
// file's working names count in its own folder and in the folder of the file it leads to, each
// folder known by what it is.
DataFilePart dataFilePartAt(const QString& target, const QStringList& dataFiles = {});
// The same for name (no folder part) in the folder open on folderFd, so that a writer that renames
// within that folder judges the very name it renames onto, whatever the folder's path leads to by
// then.
DataFilePart dataFilePartAt(int folderFd, const QString& name, const QStringList& dataFiles = {});

// Who is refused: any writer, or the backup (which says so in its own words).
enum class RefusedWriter { AnyFile, Backup };

// Why target, which is part of the data file, cannot be written; empty for DataFilePart::None.
QString dataFileRefusal(DataFilePart part, const QString& target, RefusedWriter writer = RefusedWriter::AnyFile);

// Whether writing or replacing target leaves the data file and its working files alone; when not,
// false with a reason that names target in *reason.
bool sparesDataFile(const QString& target, QString* reason = nullptr, const QStringList& dataFiles = {});
// The same for name in the folder open on folderFd; target is the path the reason names.
bool sparesDataFileAt(int folderFd, const QString& name, const QString& target, QString* reason = nullptr,
                      const QStringList& dataFiles = {});
