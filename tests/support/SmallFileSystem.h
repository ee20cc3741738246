#pragma once

#include <QString>
#include <QTemporaryDir>

// A file system of a few kilobytes mounted on a temporary folder, or on the folder given (tmpfs,
// which needs root), for writes that run out of room. ok() is false, with the reason in why(), when
// it cannot be mounted.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(int kilobytes = 64, const QString& folder = QString());
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool ok() const { return m_why.isEmpty(); }
    const QString& why() const { return m_why; }
    QString path() const { return m_folder; }
    // The room left on it, in bytes.
    qint64 available() const;

private:
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_why;
    bool m_mounted = false;
};
