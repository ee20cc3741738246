#pragma once

#include "db/DataFileGuard.h"

#include <QString>

#include <optional>

// Every writer here refuses, with the reason, a target that is the data file or one of its working
// files, however its name spells them (sparesDataFile, db/DataFileGuard.h).

// Copies a file over another, replacing it only once the copy is complete: a failed copy leaves
// an existing target as it was. False with the reason in *error when it fails.
bool copyFileReplacing(const QString& from, const QString& to, QString* error = nullptr);

// Gives a file a name that no file has yet, in the same folder or file system. False, with both
// files as they were, when a file of that name stands there, even one made a moment before by
// another program: it is never replaced, copied over or removed. False with the system's reason in
// *error when it fails, the file under its first name alone.
bool renameToNewName(const QString& from, const QString& to, QString* error = nullptr);

// Whether a name typed by the user is a plain file name: no folder part, not empty, not "." or "..".
bool isPlainFileName(const QString& name);

// A file that appears under its name whole or not at all: open() creates a temporary file in the
// target's folder (so a missing folder fails there, before anything else is done), the bytes go
// into it, and commit() syncs it and renames it onto the name, replacing an earlier file of that
// name. Until then an earlier file stays as it was; discard() (or the destructor) removes the
// temporary file. Lets a writer keep the files of one action pending until the database has
// committed. A name that is a link is written through: the file it leads to is replaced. The folder
// is opened once, at open(): the temporary file, the last look at the name and the rename are all
// in that folder, whatever its path comes to lead to meanwhile; commit() fails when the path no
// longer leads to it (the folder was moved or replaced), since the file would not be where it is
// looked for.
class AtomicFileWriter
{
public:
    explicit AtomicFileWriter(QString path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    const QString& path() const { return m_path; }
    // Each returns false with the reason in *error when it fails.
    bool open(QString* error = nullptr);
    bool write(const QByteArray& bytes, QString* error = nullptr);
    bool commit(QString* error = nullptr);
    void discard();

private:
    QString m_path;
    int m_folder = -1;   // the folder the file is renamed in, open from open() to commit()
    std::optional<FileIdentity> m_named; // the folder m_path names, as open() found it
    QString m_name;      // the name it takes there (where a link at m_path leads)
    QString m_temporary; // the temporary file's name there
    int m_fd = -1;
};

// The whole file through an AtomicFileWriter.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
