/*
 * Makes an NTFS image in a temporary folder, formats it, mounts it and probes it with a file, all
 * in the constructor. Each step that fails leaves its reason in m_why and ends the constructor,
 * and ok() reads nothing but that string. The external programs go through run(), which waits for
 * them and writes m_why itself. The destructor unmounts in its body, before the member m_dir is
 * destroyed and removes the folder that holds both image and mount point.
 */
#include "CaseInsensitiveFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// mkntfs lives in sbin, which a test's PATH may lack.
QString programPath(const QString& name)
{
    // PATH is searched first, then the fixed folders. A name found in neither is returned as it
    // came, so that starting it fails and run() reports it.
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                      QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    return found.isEmpty() ? name : found;
}

// ntfs-3g's exit when it lacks the privilege to mount: as a user, /dev/fuse or the mount refused.
constexpr int NoPrivilegeExit = 21;

// False also when either path cannot be read.
bool sameDevice(const QString& a, const QString& b)
{
    struct stat first = {}, second = {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 && ::stat(QFile::encodeName(b).constData(), &second) == 0
        && first.st_dev == second.st_dev;
}

} // namespace

// True only for a normal exit with code 0. exitCode is left alone on success and when the program
// did not start, so the caller must give it a value beforehand.
bool CaseInsensitiveFolder::run(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess process;
    // Its reasons in the words read below, whatever the machine's language.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(programPath(program), arguments);
    if (!process.waitForStarted(10000)) {
        m_why = program + QStringLiteral(" could not be started: ") + process.errorString()
              + QStringLiteral(" (install ntfs-3g: scripts/install-deps)");
        return false;
    }
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (exitCode && process.exitStatus() == QProcess::NormalExit)
            *exitCode = process.exitCode();
        m_why = QStringLiteral("%1 %2 failed (exit %3): %4")
                    .arg(program, arguments.join(QLatin1Char(' ')))
                    .arg(process.exitCode())
                    .arg(QString::fromLocal8Bit(process.readAllStandardError() + process.readAllStandardOutput())
                             .trimmed());
        return false;
    }
    return true;
}

CaseInsensitiveFolder::CaseInsensitiveFolder()
{
    if (!m_dir.isValid()) {
        m_why = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return;
    }
    const QString image = m_dir.filePath(QStringLiteral("ntfs.img"));
    m_mount = m_dir.filePath(QStringLiteral("mnt"));
    {
        // The block closes the file before mkntfs opens it. 64 << 20 is 67,108,864 bytes (64 MiB).
        QFile file(image);
        // Sparse: only what mkntfs writes takes room.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(64) << 20)) {
            m_why = image + QStringLiteral(": ") + file.errorString();
            return;
        }
    }
    if (!QDir().mkpath(m_mount)) {
        m_why = m_mount + QStringLiteral(" could not be made");
        return;
    }
    // -F makes mkntfs accept a plain file instead of a block device; -Q skips zeroing the volume,
    // which would fill the sparse file.
    if (!run(QStringLiteral("mkntfs"), {QStringLiteral("-F"), QStringLiteral("-Q"), image}))
        return;
    int mountExit = 0;
    if (!run(QStringLiteral("lowntfs-3g"), {QStringLiteral("-o"), QStringLiteral("ignore_case"), image, m_mount},
             &mountExit)) {
        // Exit 21 as an ordinary user sets this; the same exit as root does not. The two texts
        // match because run() forces the C locale.
        m_needsRoot = ::geteuid() != 0
                      && (mountExit == NoPrivilegeExit || m_why.contains(QLatin1String("Permission denied"))
                          || m_why.contains(QLatin1String("Operation not permitted")));
        return;
    }
    // Set before the checks below, so that the destructor unmounts even when one of them fails.
    m_mounted = true;
    // A mounted file system has a device number of its own; the same number means m_mount is still
    // the plain folder.
    if (sameDevice(m_mount, m_dir.path())) {
        m_why = QStringLiteral("lowntfs-3g returned, but nothing is mounted on ") + m_mount;
        return;
    }
    QFile probe(m_mount + QStringLiteral("/Probe"));
    if (!probe.open(QIODevice::WriteOnly)) {
        m_why = QStringLiteral("the NTFS mount cannot be written: ") + probe.errorString();
        return;
    }
    probe.close();
    // Only Probe was created, so PROBE exists only where case is ignored.
    const bool ignoresCase = QFile::exists(m_mount + QStringLiteral("/PROBE"));
    probe.remove();
    if (!ignoresCase)
        m_why = QStringLiteral("the NTFS mount on ") + m_mount + QStringLiteral(" tells case apart");
}

CaseInsensitiveFolder::~CaseInsensitiveFolder()
{
    if (!m_mounted)
        return;
    // Lazily, as the other test mounts: a file a failed test still holds open there must not keep
    // the mount. umount, where fusermount is missing or refuses.
    if (!run(QStringLiteral("fusermount"), {QStringLiteral("-u"), QStringLiteral("-z"), m_mount}))
        run(QStringLiteral("umount"), {QStringLiteral("-l"), m_mount});
}
