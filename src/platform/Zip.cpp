/*
 * Expands the file specs into pairs of disk path and entry name, then writes them into one archive
 * through libzip. The archive name, the specs and the password are settled before the archive is
 * opened, so a refusal there has nothing to undo. Once it is open, each way out either closes the
 * handle or discards it. Failures go through fail(), which keeps the reason for lastError() and
 * returns false.
 */
#include "platform/Zip.h"

#include "db/DataFileGuard.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <zip.h>

namespace {

bool isPattern(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// An empty pattern list matches every name, and QDir::Files alone leaves hidden files out. The
// iterator promises no order, so the sort makes the entry order repeatable.
QStringList filesUnder(const QString& folder, const QStringList& patterns, bool recurse)
{
    QStringList out;
    QDirIterator it(folder, patterns, QDir::Files, recurse ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

// The text belongs to the handle, so callers take this copy before zip_discard() frees it.
QString libzipError(zip_t* za)
{
    return QString::fromUtf8(zip_strerror(za));
}

// A failed zip_open() returns no handle to ask, only a code. The text is copied before
// zip_error_fini() releases it.
QString openError(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

} // namespace

cZip::cZip(QObject* parent) : QObject(parent)
{
}

void cZip::MessageLevel(int eLevel)
{
    if (eLevel >= 0 && eLevel <= 2)
        m_messageLevel = eLevel;
}

bool cZip::fail(const QString& why)
{
    m_error = why;
    return false;
}

// With base /data, /data/a/b.txt is stored as a/b.txt. /other/c.txt would give ../other/c.txt, so
// it falls back to its absolute path without the leading slash: other/c.txt.
QString cZip::entryName(const QString& path) const
{
    const QFileInfo info(path);
    if (!m_storeFolderNames)
        return info.fileName();
    const QString absolute = info.absoluteFilePath();
    const QString base = m_basePath.trimmed();
    if (!base.isEmpty()) {
        const QString relative = QDir(base).relativeFilePath(absolute);
        if (!relative.startsWith(QLatin1String("..")))
            return relative;
    }
    return absolute.mid(absolute.startsWith(QLatin1Char('/')) ? 1 : 0);
}

// A plain name that does not exist fails the whole run, while a pattern without a match adds
// nothing and matters only when the whole list stays empty. Entries keep the order of the specs
// and are sorted within each.
bool cZip::collect(QList<Entry>& entries)
{
    for (const QString& spec : m_specs) {
        const QFileInfo info(spec);
        QStringList files;
        if (isPattern(info.fileName()))
            files = filesUnder(info.absolutePath(), {info.fileName()}, m_recurse);
        else if (info.isDir())
            files = filesUnder(info.absoluteFilePath(), {}, m_recurse);
        else if (info.isFile())
            files << info.absoluteFilePath();
        else
            return fail(QStringLiteral("%1 was not found.").arg(spec));
        for (const QString& f : files)
            entries.append({f, entryName(f)});
    }
    if (entries.isEmpty())
        return fail(QStringLiteral("No file matches the file patterns."));
    return true;
}

// Cancel and PasswordRequest bring their answers back through reference parameters, read right
// after the emit, so their slots must be connected directly and not queued.
bool cZip::Zip()
{
    m_error.clear();
    if (m_zipFile.trimmed().isEmpty())
        return fail(QStringLiteral("No archive file is set."));
    QList<Entry> entries;
    if (!collect(entries))
        return false;

    QByteArray password;
    if (m_encrypt) {
        if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1))
            return fail(QStringLiteral("This libzip cannot encrypt."));
        QString typed;
        bool cancel = false;
        emit PasswordRequest(typed, cancel);
        // With no slot connected the text stays empty, and the run is refused here as well.
        if (cancel || typed.trimmed().isEmpty())
            return fail(QStringLiteral("No password was given for the encrypted archive."));
        password = typed.trimmed().toUtf8();
        typed.fill(QLatin1Char(' '));
    }
    auto wipe = qScopeGuard([&] { password.fill('\0'); });

    // libzip's rename at the close would put the archive in place of the data file.
    if (QString refused; !sparesDataFile(m_zipFile, &refused))
        return fail(refused);
    // Set by zip_open() when it returns null. Without AllowAppend, ZIP_TRUNCATE starts from an
    // empty archive; with it, the earlier entries stay unless an added one has the same name.
    int code = 0;
    // libzip writes a new archive beside the old one and renames it at the close: a failure before
    // then leaves an earlier archive as it was.
    zip_t* za = zip_open(QFile::encodeName(m_zipFile).constData(), ZIP_CREATE | (m_allowAppend ? 0 : ZIP_TRUNCATE), &code);
    if (!za)
        return fail(QStringLiteral("%1 cannot be opened: %2").arg(m_zipFile, openError(code)));
    for (const Entry& e : entries) {
        bool cancel = false;
        emit Cancel(QStringLiteral("adding: ") + e.name, cancel);
        if (cancel) {
            zip_discard(za);
            return fail(QStringLiteral("Zipping was cancelled."));
        }
        zip_source_t* source = zip_source_file(za, QFile::encodeName(e.path).constData(), 0, -1);
        // ZIP_FL_OVERWRITE lets a later file replace an entry of the same name, which can happen
        // between folders when folder names are not stored.
        const zip_int64_t index = source ? zip_file_add(za, e.name.toUtf8().constData(), source,
                                                        ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                                         : -1;
        if (index < 0) {
            const QString why = libzipError(za);
            // The archive takes over the source only when the add succeeds; after a failure it is
            // still ours to free.
            if (source)
                zip_source_free(source);
            zip_discard(za);
            return fail(QStringLiteral("%1 cannot be added: %2").arg(e.path, why));
        }
        if (m_encrypt
            && zip_file_set_encryption(za, zip_uint64_t(index), ZIP_EM_AES_256, password.constData()) != 0) {
            const QString why = libzipError(za);
            zip_discard(za);
            return fail(why);
        }
        emit Progress(1, QStringLiteral("adding: ") + e.name);
    }
    // Asked again just before the close, since the slots of Cancel and Progress have run since the
    // first check.
    if (QString refused; !sparesDataFile(m_zipFile, &refused)) {
        zip_discard(za);
        return fail(refused);
    }
    // The files are read, compressed and written here; the loop above only queued them. A failed
    // close leaves the handle open, so it still has to be discarded.
    if (zip_close(za) != 0) {
        const QString why = libzipError(za);
        zip_discard(za);
        return fail(QStringLiteral("%1 cannot be written: %2").arg(m_zipFile, why));
    }
    return true;
}
