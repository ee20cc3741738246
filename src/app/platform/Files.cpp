/*
 * Writes files so that the target changes only when the whole content is ready, by way of
 * QSaveFile, which fills a temporary file and renames it on commit. copyFileReplacing() does this
 * for a copy in chunks; AtomicFileWriter does it in steps, open(), then write() as often as
 * needed, then commit(). Leaving before the commit drops the new content.
 */
#include "app/platform/Files.h"

#include <QFile>
#include <QSaveFile>

bool copyFileReplacing(const QString& from, const QString& to, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(from, source.errorString()));
    QSaveFile target(to);
    // Unbuffered, so a failed write reports the system's reason ("No space left on device")
    // rather than the buffer's "Unknown error".
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(QStringLiteral("%1: %2").arg(to, target.errorString()));
    // 1,048,576 bytes at a time, so the size of the file does not decide the memory used.
    constexpr qint64 chunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray data = source.read(chunk);
        if (data.isEmpty() && source.error() != QFileDevice::NoError)
            return fail(QStringLiteral("%1: %2").arg(from, source.errorString()));
        // A short write is no error yet: the next one, short of room, says why.
        for (qint64 done = 0; done < data.size();) {
            // Continues where the last write stopped: if 600,000 bytes of a full chunk were taken,
            // the next call offers the remaining 448,576.
            const qint64 n = target.write(data.constData() + done, data.size() - done);
            if (n <= 0)
                return fail(QStringLiteral("%1: %2").arg(to, target.errorString()));
            done += n;
        }
    }
    if (!target.commit())
        return fail(QStringLiteral("%1: %2").arg(to, target.errorString()));
    return true;
}

bool isPlainFileName(const QString& name)
{
    const QString trimmed = name.trimmed();
    // The dot names are compared after trimming, so " .. " is refused too. Both kinds of slash are
    // refused on every platform.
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

// Opening again abandons whatever an earlier open() had written but not committed.
bool AtomicFileWriter::open(QString* error)
{
    discard();
    m_file = new QSaveFile(m_path);
    // Never write into the target itself: it stays whole until commit().
    m_file->setDirectWriteFallback(false);
    if (!m_file->open(QIODevice::WriteOnly)) {
        // The reason is copied first because discard() deletes the object that holds it.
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
    if (m_file->write(bytes) != bytes.size())
        return failWith(error, m_path, m_file->errorString());
    return true;
}

// Whether it succeeds or fails, the writer is closed afterwards: another write() or commit()
// reports that the file is not open until open() is called again.
bool AtomicFileWriter::commit(QString* error)
{
    if (!m_file)
        return failWith(error, m_path, QStringLiteral("the file is not open"));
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
    // The first failing step stops the chain with its reason in *error, and the destructor then
    // discards the unfinished file.
    return file.open(error) && file.write(bytes, error) && file.commit(error);
}
