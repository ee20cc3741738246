#include "SmallFileSystem.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>

SmallFileSystem::SmallFileSystem(int kilobytes, const QString& folder)
    : m_folder(folder.isEmpty() ? m_dir.path() : folder)
{
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (mount("levykeep-test", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              options.constData())
        != 0) {
        m_why = QStringLiteral("mounting a small tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
}

SmallFileSystem::~SmallFileSystem()
{
    if (m_mounted)
        umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

qint64 SmallFileSystem::available() const
{
    struct statvfs s;
    if (statvfs(QFile::encodeName(m_folder).constData(), &s) != 0)
        return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}
