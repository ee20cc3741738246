#pragma once

#include <QString>
#include <QTemporaryDir>

// A folder on a file system that ignores case in names, as a USB stick (FAT, exFAT), an NTFS disk
// or a Windows server's share does: an NTFS image made in a sparse file of the test's own and
// mounted through lowntfs-3g with ignore_case (package ntfs-3g; root and /dev/fuse), unmounted
// lazily at the end, so that a file a failed test left open on it keeps no mount behind. ok() is
// false, with the reason in why(), when it cannot be made or mounted, or when the mount tells case
// apart after all; needsRoot() is true besides when the mount was refused to a user who is not root.
class CaseInsensitiveFolder
{
public:
    CaseInsensitiveFolder();
    ~CaseInsensitiveFolder();
    CaseInsensitiveFolder(const CaseInsensitiveFolder&) = delete;
    CaseInsensitiveFolder& operator=(const CaseInsensitiveFolder&) = delete;

    bool ok() const { return m_why.isEmpty(); }
    const QString& why() const { return m_why; }
    bool needsRoot() const { return m_needsRoot; }
    QString path() const { return m_mount; }

private:
    bool run(const QString& program, const QStringList& arguments, int* exitCode = nullptr);

    QTemporaryDir m_dir;
    QString m_mount;
    QString m_why;
    bool m_mounted = false;
    bool m_needsRoot = false;
};
