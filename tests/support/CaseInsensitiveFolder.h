#pragma once

#include <QString>
#include <QTemporaryDir>

// A folder on a file system that ignores case in names, as a USB stick (FAT, exFAT), an NTFS disk
// or a Windows server's share does: an NTFS image made in a sparse file of the test's own and
// mounted through lowntfs-3g with ignore_case (package ntfs-3g; root and /dev/fuse), unmounted at
// the end. ok() is false, with the reason in why(), when it cannot be made or mounted, or when the
// mount tells case apart after all.
class CaseInsensitiveFolder
{
public:
    CaseInsensitiveFolder();
    ~CaseInsensitiveFolder();
    CaseInsensitiveFolder(const CaseInsensitiveFolder&) = delete;
    CaseInsensitiveFolder& operator=(const CaseInsensitiveFolder&) = delete;

    bool ok() const { return m_why.isEmpty(); }
    const QString& why() const { return m_why; }
    QString path() const { return m_mount; }

private:
    bool run(const QString& program, const QStringList& arguments);

    QTemporaryDir m_dir;
    QString m_mount;
    QString m_why;
    bool m_mounted = false;
};
