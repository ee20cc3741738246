#include "platform/Files.h"

#include "db/DataFileGuard.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool copyFileReplacing(const QString& from, const QString& to, QString* error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(from, source.errorString());
        return false;
    }
    AtomicFileWriter target(to);
    if (!target.open(error))
        return false;
    constexpr qint64 chunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray data = source.read(chunk);
        if (data.isEmpty() && source.error() != QFileDevice::NoError) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(from, source.errorString());
            return false;
        }
        if (!target.write(data, error))
            return false;
    }
    return target.commit(error);
}

bool renameToNewName(const QString& from, const QString& to, QString* error)
{
    // Not QFile::rename: when the name is taken meanwhile, it copies over the file that took it.
    const QByteArray source = QFile::encodeName(from);
    const QFileInfo targetInfo(QFileInfo(to).absoluteFilePath());
    const QByteArray target = QFile::encodeName(targetInfo.fileName());
    const auto failed = [error](const QString& path) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    // The name judged and taken in one opened folder, whatever its path leads to meanwhile.
    const int folder = ::open(QFile::encodeName(targetInfo.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return failed(to);
    const auto closeFolder = qScopeGuard([folder] { ::close(folder); });
    if (!sparesDataFileAt(folder, targetInfo.fileName(), to, error))
        return false;
    // The rename is on the disk once the folder is synced; a file system that cannot sync a folder
    // says EINVAL, and there is nothing more to do there.
    const auto synced = [&] { return ::fsync(folder) == 0 || errno == EINVAL || failed(to); };
    if (::renameat2(AT_FDCWD, source.constData(), folder, target.constData(), RENAME_NOREPLACE) == 0)
        return synced();
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return failed(to);
    // A file system without that rename: a second name, refused where the name is taken.
    if (::linkat(AT_FDCWD, source.constData(), folder, target.constData(), 0) != 0)
        return failed(to);
    if (::unlink(source.constData()) != 0) {
        // Else it would stand under two names: it keeps its first alone.
        const bool result = failed(from);
        ::unlinkat(folder, target.constData(), 0);
        return result;
    }
    return synced();
}

bool isPlainFileName(const QString& name)
{
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String(".") && trimmed != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

AtomicFileWriter::AtomicFileWriter(QString path) : m_path(std::move(path))
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

namespace {

bool failWith(QString* error, const QString& path, const QString& reason)
{
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// A name made of a hidden prefix that marks it as the program's and random letters.
QString temporaryName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = QStringLiteral(".levykeep-write-");
    for (int i = 0; i < 12; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return name;
}

} // namespace

bool AtomicFileWriter::open(QString* error)
{
    discard();
    // Never the data file or one of its working files, whatever the name's spelling (a link, other
    // case): the new file would take its place.
    if (QString refused; !sparesDataFile(m_path, &refused)) {
        if (error)
            *error = refused;
        return false;
    }
    const QFileInfo target(QFileInfo(m_path).absoluteFilePath());
    m_folder = ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        const int reason = errno;
        return failWith(error, m_path, systemReason(reason));
    }
    m_named = FileIdentity::ofOpen(m_folder);
    m_name = target.fileName();
    // A link is written through, a few links deep: the file it leads to is replaced, the link stays.
    for (int links = 0; links < 8; ++links) {
        const std::optional<QByteArray> text = linkTextAt(m_folder, m_name);
        if (!text)
            break;
        const QByteArray& link = *text;
        const qsizetype slash = link.lastIndexOf('/');
        if (slash >= 0) {
            const int next = ::openat(m_folder, slash == 0 ? "/" : link.left(slash).constData(),
                                      O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (next < 0) {
                const int reason = errno;
                discard();
                return failWith(error, m_path, systemReason(reason));
            }
            ::close(m_folder);
            m_folder = next;
        }
        m_name = QFile::decodeName(link.mid(slash + 1));
    }
    const QByteArray name = QFile::encodeName(m_name);
    // The earlier file's permissions carry over, as they would if it were written in place.
    std::optional<mode_t> mode;
    struct stat existing = {};
    if (::fstatat(m_folder, name.constData(), &existing, 0) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            discard();
            return failWith(error, m_path, QStringLiteral("Filename refers to a directory"));
        }
        if (::faccessat(m_folder, name.constData(), W_OK, AT_EACCESS) != 0) {
            discard();
            return failWith(error, m_path, QStringLiteral("Existing file %1 is not writable").arg(m_path));
        }
        mode = existing.st_mode & 07777;
    }
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary = temporaryName();
        m_fd = ::openat(m_folder, QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        const int reason = errno;
        m_temporary.clear();
        discard();
        return failWith(error, m_path, systemReason(reason));
    }
    if (mode)
        ::fchmod(m_fd, *mode);
    return true;
}

bool AtomicFileWriter::write(const QByteArray& bytes, QString* error)
{
    if (m_fd < 0)
        return failWith(error, m_path, QStringLiteral("the file is not open"));
    // A short write is no error yet: the next one, short of room, says why.
    for (qint64 done = 0; done < bytes.size();) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Never committed half written.
            const int reason = n < 0 ? errno : ENOSPC;
            discard();
            return failWith(error, m_path, systemReason(reason));
        }
        done += n;
    }
    return true;
}

bool AtomicFileWriter::commit(QString* error)
{
    if (m_fd < 0)
        return failWith(error, m_path, QStringLiteral("the file is not open"));
    const auto failed = [&](int reason) {
        discard();
        return failWith(error, m_path, systemReason(reason));
    };
    // On the disk before it takes the name, so that a crash leaves the earlier file or this whole one.
    if (::fsync(m_fd) != 0)
        return failed(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return failed(errno);
    const std::optional<FileIdentity> named = FileIdentity::of(QFileInfo(QFileInfo(m_path).absoluteFilePath()).absolutePath());
    if (!named)
        return failed(errno);
    if (named != m_named) {
        discard();
        return failWith(error, m_path, QStringLiteral("its folder changed while the file was written"));
    }
    // Looked at again, in the folder the rename is in: the name may have come to lead to the data
    // file since open().
    if (QString refused; !sparesDataFileAt(m_folder, m_name, m_path, &refused)) {
        discard();
        if (error)
            *error = refused;
        return false;
    }
    if (::renameat(m_folder, QFile::encodeName(m_temporary).constData(), m_folder, QFile::encodeName(m_name).constData())
        != 0)
        return failed(errno);
    m_temporary.clear();
    // The rename on the disk too; a file system that cannot sync a folder says EINVAL.
    const bool synced = ::fsync(m_folder) == 0 || errno == EINVAL;
    const int reason = errno;
    discard();
    return synced ? true : failWith(error, m_path, systemReason(reason));
}

void AtomicFileWriter::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_folder >= 0) {
        if (!m_temporary.isEmpty())
            ::unlinkat(m_folder, QFile::encodeName(m_temporary).constData(), 0);
        ::close(m_folder);
        m_folder = -1;
    }
    m_temporary.clear();
    m_name.clear();
    m_named.reset();
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    AtomicFileWriter file(path);
    return file.open(error) && file.write(bytes, error) && file.commit(error);
}
