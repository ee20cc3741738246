#pragma once

#include "db/DbError.h"

#include <QString>

#include <optional>

// The one home of the program's words for what SQLite or its ODBC driver says when it refuses a
// statement ("database is locked", "UNIQUE constraint failed: LKMaster.BillNo", ...): why it was
// refused and what to do, as one or two sentences that follow a window's own first words ("The
// payment was not recorded: "). No collector reads SQLite's words.
// file: the file the refusal is about, named in the words of a full disk, a failed read or write
// and a file that cannot be opened.
enum class RefusedFile { DataFile, Backup, SafetyCopy };
QString refusalInWords(const QString& sqliteText, RefusedFile file = RefusedFile::DataFile);

// The error to throw for SQLite's or the driver's text: the program's words, SQLite's kept aside.
DbError sqliteRefusal(const QString& sqliteText, RefusedFile file = RefusedFile::DataFile);
// The same for a statement on the file at path: a failed write that SQLite can only call an I/O
// error, on a file or folder the operating system will not let the program write (read-only,
// immutable, on a read-only file system), is told as read-only, not as a failed disk.
DbError sqliteRefusal(const QString& sqliteText, const QString& path);

// The program's words for a file operation that the system refused with errno error on the file
// at path (a full disk, a file or folder this program may not write, a failed disk), after the
// path; the system's own reason where the program has no words for it.
QString systemRefusalInWords(int error, const QString& path, RefusedFile file);

// Why the system will not let this program open the file at path to read it (its permissions or
// its folder's), in words that name it; nothing when it may, or when the reason is another.
std::optional<QString> refusalToRead(const QString& path, RefusedFile file);

// Whether SQLite's text says that another connection held a lock the statement needed.
bool isBusyText(const QString& sqliteText);
