/*
 * Decides whether a path about to be written would hit the data file, a link to it, or a file that
 * sits beside it. The connection's paths are remembered under a lock; dataFilePartAt joins them
 * with the caller's own and partAt compares the target with each. Existing files are compared by
 * device and inode, missing ones by folder and name. sparesDataFile turns the answer into yes or
 * no with a reason.
 */
#include "common/DataFileGuard.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>
#include <optional>

#include <sys/stat.h>

namespace {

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

struct Identity
{
    dev_t device;
    ino_t inode;
    bool operator==(const Identity&) const = default;
};

// What path leads to (links followed), or with follow false what it names itself.
std::optional<Identity> identityOf(const QString& path, bool follow = true)
{
    struct stat info = {};
    const QByteArray encoded = QFile::encodeName(path);
    if ((follow ? ::stat(encoded.constData(), &info) : ::lstat(encoded.constData(), &info)) != 0)
        return std::nullopt;
    // An inode number is unique only within its device, so both are needed to tell two files
    // apart.
    return Identity{info.st_dev, info.st_ino};
}

bool isSameFolder(const QString& a, const QString& b)
{
    const std::optional<Identity> first = identityOf(a);
    // The first folder must exist: two missing folders would both give an empty identity and
    // compare equal.
    return first && first == identityOf(b);
}

// SQLite's names for the data file's journal, write-ahead log and shared memory, then the users
// file's (DataFileUser).
const char* const WorkingSuffixes[] = {"-journal", "-wal", "-shm"};
const char* const UsersSuffix = "-users";

} // namespace

void rememberDataFile(const QStringList& paths)
{
    QStringList kept;
    // Paths are made absolute now, so a later change of the working folder does not alter what
    // they name. Each call replaces the whole list, and an empty one clears it.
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

DataFilePart partAt(const QString& target, const QStringList& known, int linksLeft)
{
    const QFileInfo targetInfo(QFileInfo(target).absoluteFilePath());
    // The two identities differ only when the target is a symbolic link. A hard link to the data
    // file has the data file's own inode and so counts as the file itself.
    const std::optional<Identity> named = identityOf(targetInfo.filePath(), false);
    const std::optional<Identity> reached = identityOf(targetInfo.filePath());
    const QString targetFolder = targetInfo.absolutePath();
    const QString targetName = targetInfo.fileName();

    for (const QString& path : known) {
        // A data file that does not exist has no identity to compare, but the names beside it are
        // still checked below.
        if (const std::optional<Identity> data = identityOf(path)) {
            if (named == data)
                return DataFilePart::DataFile;
            if (reached == data)
                return DataFilePart::LinkToDataFile;
        }
        // The working files sit beside the name SQLite opened; the data source's name may be a
        // link elsewhere, so both places count.
        const QFileInfo asNamed(path);
        QList<QFileInfo> places{asNamed};
        if (const QString resolved = asNamed.canonicalFilePath(); !resolved.isEmpty())
            places << QFileInfo(resolved);
        for (const QFileInfo& place : places) {
            const auto isNamed = [&](const char* suffix) {
                const QString name = place.fileName() + QLatin1String(suffix);
                // Catches an existing working file reached under another name, such as through a
                // link.
                if (reached && reached == identityOf(place.absolutePath() + QLatin1Char('/') + name))
                    return true;
                // Covers a file not made yet: for a data file "Tax.db", the target "tax.DB-WAL" in
                // the same folder matches.
                return targetName.compare(name, Qt::CaseInsensitive) == 0
                    && isSameFolder(targetFolder, place.absolutePath());
            };
            for (const char* suffix : WorkingSuffixes)
                if (isNamed(suffix))
                    return DataFilePart::WorkingFile;
            if (isNamed(UsersSuffix))
                return DataFilePart::UsersFile;
        }
    }
    // A link whose file does not exist yet: writing through it makes the file it names.
    if (targetInfo.isSymLink() && linksLeft > 0) {
        // A link to a "-journal" file that does not exist yet has no identity to follow and a name
        // of its own, so the test is repeated on the name it points to. The count falls with each
        // step, which ends the recursion when links point at each other.
        const DataFilePart through = partAt(targetInfo.symLinkTarget(), known, linksLeft - 1);
        return through == DataFilePart::DataFile ? DataFilePart::LinkToDataFile : through;
    }
    return DataFilePart::None;
}

} // namespace

DataFilePart dataFilePartAt(const QString& target, const QStringList& dataFiles)
{
    QStringList known = rememberedDataFile();
    for (const QString& path : dataFiles)
        if (!path.isEmpty())
            known << QFileInfo(path).absoluteFilePath();
    if (known.isEmpty() || target.isEmpty())
        return DataFilePart::None;
    return partAt(target, known, 8);
}

bool sparesDataFile(const QString& target, QString* reason, const QStringList& dataFiles)
{
    QString why;
    switch (dataFilePartAt(target, dataFiles)) {
    case DataFilePart::None:
        return true;
    case DataFilePart::DataFile:
        why = QStringLiteral("%1 is the data file itself: it cannot be replaced.");
        break;
    case DataFilePart::LinkToDataFile:
        why = QStringLiteral("%1 leads to the data file: it cannot be replaced.");
        break;
    case DataFilePart::WorkingFile:
        why = QStringLiteral("%1 is a working file of the data file: no other file can take its name.");
        break;
    case DataFilePart::UsersFile:
        why = QStringLiteral("%1 is the file that shows which programs have the data file open: no other file "
                             "can take its name.");
        break;
    }
    // A caller that needs only the answer may pass null. The text is written only on refusal; when
    // the target is spared, *reason keeps what it held.
    if (reason)
        *reason = why.arg(target);
    return false;
}
