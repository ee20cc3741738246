#pragma once

#include <QString>

// A file the program can open but not write, for as long as the object lives: its permissions
// taken away, or, for root (whom permissions do not stop), a read-only bind mount over it.
// ok() is false, with the reason in why(), when neither can be done here.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(QString path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool ok() const { return m_why.isEmpty(); }
    const QString& why() const { return m_why; }

private:
    QString m_path;
    QString m_why;
    bool m_mounted = false;
    bool m_chmodded = false;
};
