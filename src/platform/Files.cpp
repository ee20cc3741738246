#include "platform/Files.h"

#include "common/DataFileGuard.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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
    const QByteArray target = QFile::encodeName(to);
    const auto failed = [error](const QString& path) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    if (!sparesDataFile(to, error))
        return false;
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return failed(to);
    // A file system without that rename: a second name, refused where the name is taken.
    if (::link(source.constData(), target.constData()) != 0)
        return failed(to);
    if (::unlink(source.constData()) != 0) {
        // Else it would stand under two names: it keeps its first alone.
        const bool result = failed(from);
        ::unlink(target.constData());
        return result;
    }
    return true;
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

} // namespace

bool AtomicFileWriter::open(QString* error)
{
    discard();
    // Never the data file or one of its working files, whatever the name's spelling (a link, other
    // case): QSaveFile would put the new file in its place.
    if (QString refused; !sparesDataFile(m_path, &refused)) {
        if (error)
            *error = refused;
        return false;
    }
    m_file = new QSaveFile(m_path);
    // Never write into the target itself: it stays whole until commit().
    m_file->setDirectWriteFallback(false);
    // Unbuffered, so a failed write reports the system's reason ("No space left on device")
    // rather than the buffer's "Unknown error" at commit().
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString reason = m_file->errorString();
        discard();
        return failWith(error, m_path, reason);
    }
    return true;
}

bool AtomicFileWriter::write(const QByteArray& bytes, QString* error)
{
    if (!m_file)
        return failWith(error, m_path, QStringLiteral("the file is not open"));
    // A short write is no error yet: the next one, short of room, says why.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = m_file->write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return failWith(error, m_path, m_file->errorString());
        done += n;
    }
    return true;
}

bool AtomicFileWriter::commit(QString* error)
{
    if (!m_file)
        return failWith(error, m_path, QStringLiteral("the file is not open"));
    // Looked at again: the name may have come to lead to the data file since open().
    if (QString refused; !sparesDataFile(m_path, &refused)) {
        discard();
        if (error)
            *error = refused;
        return false;
    }
    const bool done = m_file->commit();
    const QString reason = m_file->errorString();
    delete m_file;
    m_file = nullptr;
    return done ? true : failWith(error, m_path, reason);
}

void AtomicFileWriter::discard()
{
    if (m_file) {
        m_file->cancelWriting();
        delete m_file;
        m_file = nullptr;
    }
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    AtomicFileWriter file(path);
    return file.open(error) && file.write(bytes, error) && file.commit(error);
}
