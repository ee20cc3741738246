/*
 * Tells whether a name about to be written belongs to a data file, judging by device and inode
 * where something exists and by folder and name where nothing does yet. The public checks end in
 * partAt, which tests one name in an open folder against each known path and calls itself, through
 * partThrough, for what a link holds. The known paths are those last given to rememberDataFile,
 * shared under a mutex, plus the caller's own. With neither, the answer is None.
 */
#include "db/DataFileGuard.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// info comes by reference, so a caller may fill it in the same argument list: it is read here only
// after the system call has returned, and only when that call succeeded.
std::optional<FileIdentity> identityFrom(int rc, const struct stat& info)
{
    if (rc != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

} // namespace

std::optional<FileIdentity> FileIdentity::of(const QString& path)
{
    struct stat info = {};
    return identityFrom(::stat(QFile::encodeName(path).constData(), &info), info);
}

std::optional<FileIdentity> FileIdentity::ofName(const QString& path)
{
    struct stat info = {};
    return identityFrom(::lstat(QFile::encodeName(path).constData(), &info), info);
}

std::optional<FileIdentity> FileIdentity::ofOpen(int fd)
{
    struct stat info = {};
    return identityFrom(::fstat(fd, &info), info);
}

std::optional<FileIdentity> FileIdentity::at(int folderFd, const QString& name, bool follow)
{
    struct stat info = {};
    // For a link whose file is missing, following gives nothing while not following gives the
    // link's own identity. partAt asks both ways to tell a link from the file.
    return identityFrom(::fstatat(folderFd, QFile::encodeName(name).constData(), &info, follow ? 0 : AT_SYMLINK_NOFOLLOW),
                        info);
}

bool FileIdentity::same(const QString& a, const QString& b)
{
    const std::optional<FileIdentity> first = of(a);
    // Two empty optionals compare equal, so without the first test two paths that lead nowhere
    // would count as one file.
    return first && first == of(b);
}

bool FileIdentity::namesOpen(const QString& path, int fd)
{
    const std::optional<FileIdentity> named = of(path);
    return named && named == ofOpen(fd);
}

namespace {

// Held inside a function, the lock exists from its first use, whatever order the statics of other
// sources are built in.
std::mutex& rememberedLock()
{
    static std::mutex lock;
    return lock;
}

QStringList& remembered()
{
    static QStringList paths;
    return paths;
}

// SQLite's names for the data file's journal, write-ahead log and shared memory, then the users
// file's (DataFileUser).
const char* const WorkingSuffixes[] = {"-journal", "-wal", "-shm"};
const char* const UsersSuffix = "-users";

} // namespace

QString usersFileOf(const QString& dataFile)
{
    return dataFile + QLatin1String(UsersSuffix);
}

std::optional<QByteArray> linkTextAt(int folderFd, const QString& name)
{
    const QByteArray encoded = QFile::encodeName(name);
    struct stat info = {};
    if (::fstatat(folderFd, encoded.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode))
        return std::nullopt;
    QByteArray text(4096, '\0');
    const ssize_t n = ::readlinkat(folderFd, encoded.constData(), text.data(), size_t(text.size()));
    // readlinkat cuts a long text without an error and adds no terminator. A result that fills all
    // 4096 bytes may therefore be cut, and counts as unreadable.
    if (n <= 0 || n >= text.size())
        return std::nullopt;
    text.truncate(n);
    return text;
}

// Replaces the whole list, so names from an earlier call are forgotten. Paths are made absolute
// now, since a later change of the working directory would alter what a relative one means.
void rememberDataFile(const QStringList& paths)
{
    QStringList kept;
    for (const QString& path : paths)
        if (!path.isEmpty())
            kept << QFileInfo(path).absoluteFilePath();
    const std::lock_guard<std::mutex> hold(rememberedLock());
    remembered() = kept;
}

QStringList rememberedDataFile()
{
    const std::lock_guard<std::mutex> hold(rememberedLock());
    return remembered();
}

namespace {

// A folder held open for as long as the object lives.
class OpenFolder
{
public:
    // O_PATH gives a descriptor that serves only to name the folder in later calls, and needs no
    // read permission on it. An absolute path makes openat ignore at.
    OpenFolder(int at, const QByteArray& path) : m_fd(::openat(at, path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice, the second time perhaps one that has since
    // been given to another file.
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

DataFilePart partAt(int folder, const QString& targetName, const QStringList& known, int linksLeft);

// What the link text held by a link in folder leads to: relative to that folder, as the system
// reads it.
DataFilePart partThrough(int folder, const QByteArray& link, const QStringList& known, int linksLeft)
{
    const qsizetype slash = link.lastIndexOf('/');
    if (slash < 0)
        return partAt(folder, QFile::decodeName(link), known, linksLeft);
    // "../data/x.db" has its last slash at 7, giving the folder "../data" and the name "x.db". For
    // "/x.db" the slash is at 0 and the part before it is empty, so the root is named outright.
    const OpenFolder linked(folder, slash == 0 ? QByteArray("/") : link.left(slash));
    if (linked.fd() < 0)
        return DataFilePart::None;
    return partAt(linked.fd(), QFile::decodeName(link.mid(slash + 1)), known, linksLeft);
}

DataFilePart partAt(int folder, const QString& targetName, const QStringList& known, int linksLeft)
{
    const std::optional<FileIdentity> named = FileIdentity::at(folder, targetName, false);
    const std::optional<FileIdentity> reached = FileIdentity::at(folder, targetName, true);
    const std::optional<FileIdentity> targetFolder = FileIdentity::ofOpen(folder);

    for (const QString& path : known) {
        // Only a data file that exists is compared here, so a target that does not exist, with
        // named and reached both empty, cannot match it.
        if (const std::optional<FileIdentity> data = FileIdentity::of(path)) {
            if (named == data)
                return DataFilePart::DataFile;
            if (reached == data)
                return DataFilePart::LinkToDataFile;
        }
        // The working files sit beside the name SQLite opened; the data source's name may be a
        // link elsewhere, so both places count.
        const QFileInfo asNamed(path);
        QList<QFileInfo> places{asNamed};
        // With /a/pay.db a link to /b/real.db, both /a/pay.db-wal and /b/real.db-wal are covered.
        // The canonical path is empty when the file does not exist, and then only the path as
        // given counts.
        if (const QString resolved = asNamed.canonicalFilePath(); !resolved.isEmpty())
            places << QFileInfo(resolved);
        for (const QFileInfo& place : places) {
            const auto isNamed = [&](const char* suffix) {
                const QString name = place.fileName() + QLatin1String(suffix);
                // Catches a working file that exists and is reached under another name or through
                // a link. The comparison by name below covers one not yet created.
                if (reached && reached == FileIdentity::of(place.absolutePath() + QLatin1Char('/') + name))
                    return true;
                return targetName.compare(name, Qt::CaseInsensitive) == 0 && targetFolder
                    && targetFolder == FileIdentity::of(place.absolutePath());
            };
            for (const char* suffix : WorkingSuffixes)
                if (isNamed(suffix))
                    return DataFilePart::WorkingFile;
            if (isNamed(UsersSuffix))
                return DataFilePart::UsersFile;
        }
    }
    // A link whose file does not exist yet: writing through it makes the file it names.
    if (linksLeft > 0) {
        // Each link followed uses up one of linksLeft, so links that point at each other end in
        // None instead of recursing without end.
        if (const std::optional<QByteArray> link = linkTextAt(folder, targetName)) {
            const DataFilePart through = partThrough(folder, *link, known, linksLeft - 1);
            // What the link holds may be the data file's own name, but the name first asked about
            // is still a link, so the answer is changed to say so. Other answers pass through
            // unchanged.
            return through == DataFilePart::DataFile ? DataFilePart::LinkToDataFile : through;
        }
    }
    return DataFilePart::None;
}

QStringList knownDataFiles(const QStringList& dataFiles)
{
    QStringList known = rememberedDataFile();
    for (const QString& path : dataFiles)
        if (!path.isEmpty())
            known << QFileInfo(path).absoluteFilePath();
    return known;
}

} // namespace

DataFilePart dataFilePartAt(int folderFd, const QString& name, const QStringList& dataFiles)
{
    const QStringList known = knownDataFiles(dataFiles);
    if (known.isEmpty() || name.isEmpty())
        return DataFilePart::None;
    return partAt(folderFd, name, known, 8);
}

DataFilePart dataFilePartAt(const QString& target, const QStringList& dataFiles)
{
    if (target.isEmpty())
        return DataFilePart::None;
    const QFileInfo targetInfo(QFileInfo(target).absoluteFilePath());
    // Links in the folder's path are followed by this open, while the last name is left unresolved
    // for partAt to examine.
    const OpenFolder folder(AT_FDCWD, QFile::encodeName(targetInfo.absolutePath()));
    if (folder.fd() < 0)
        return DataFilePart::None;
    return dataFilePartAt(folder.fd(), targetInfo.fileName(), dataFiles);
}

QString dataFileRefusal(DataFilePart part, const QString& target, RefusedWriter writer)
{
    const bool backup = writer == RefusedWriter::Backup;
    // Why each part is kept: a copy renamed onto the data file would take it from under every
    // program that has it open; one under the name of its journal or log would be taken for the
    // data file's own (deleted as a spent journal, read as its log); one in place of the users file
    // would hide the programs that have the data file open from each other.
    const QString replaced = backup ? QStringLiteral("a backup cannot replace it.") : QStringLiteral("it cannot be replaced.");
    const QString named = backup ? QStringLiteral("a backup cannot take its name.")
                                 : QStringLiteral("no other file can take its name.");
    // There is no default label, so a compiler that warns of unhandled enumerators points here
    // when a part is added. The return after the switch serves values outside the enumeration.
    switch (part) {
    case DataFilePart::None:
        return {};
    case DataFilePart::DataFile:
        return target + QStringLiteral(" is the data file itself: ") + replaced;
    case DataFilePart::LinkToDataFile:
        return target + QStringLiteral(" leads to the data file: ") + replaced;
    case DataFilePart::WorkingFile:
        return target + QStringLiteral(" is a working file of the data file: ") + named;
    case DataFilePart::UsersFile:
        return target + QStringLiteral(" is the file that shows which programs have the data file open: ") + named;
    }
    return {};
}

namespace {

// *reason is written only on a refusal; a spared target leaves the caller's text as it was.
bool spares(DataFilePart part, const QString& target, QString* reason)
{
    if (part == DataFilePart::None)
        return true;
    if (reason)
        *reason = dataFileRefusal(part, target);
    return false;
}

} // namespace

bool sparesDataFile(const QString& target, QString* reason, const QStringList& dataFiles)
{
    return spares(dataFilePartAt(target, dataFiles), target, reason);
}

bool sparesDataFileAt(int folderFd, const QString& name, const QString& target, QString* reason,
                      const QStringList& dataFiles)
{
    return spares(dataFilePartAt(folderFd, name, dataFiles), target, reason);
}
