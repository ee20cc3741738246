/*
 * Makes a file unwritable by mode or by mount, depending on the user, and remembers which one
 * succeeded so that the destructor undoes just that.
 */
#include "ReadOnlyFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

ReadOnlyFile::ReadOnlyFile(QString path) : m_path(std::move(path))
{
    const QByteArray file = QFile::encodeName(m_path);
    if (geteuid() != 0) {
        if (chmod(file.constData(), 0444) == 0)
            m_chmodded = true;
        else
            m_why = QStringLiteral("chmod: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    if (mount(file.constData(), file.constData(), nullptr, MS_BIND, nullptr) != 0) {
        m_why = QStringLiteral("bind mount: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // Set before the remount, so the destructor removes the bind mount even if the next step
    // fails.
    m_mounted = true;
    // A first bind mount ignores the read-only flag, so it takes this second call.
    if (mount(nullptr, file.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        m_why = QStringLiteral("read-only remount: ") + QString::fromLocal8Bit(std::strerror(errno));
}

ReadOnlyFile::~ReadOnlyFile()
{
    const QByteArray file = QFile::encodeName(m_path);
    if (m_mounted)
        umount2(file.constData(), MNT_DETACH);
    if (m_chmodded)
        chmod(file.constData(), 0644);
}
