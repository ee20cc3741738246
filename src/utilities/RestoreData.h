#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The safety copy a restore makes of the data file first: "Levyk 2014-03-29 07-47-38 PM.tmp".
// AM and PM are fixed, whatever the locale.
QString SafetyCopyName(const QDateTime& now);

// A date and time as the restore's question shows it: 3/29/2014 7:47:38 PM.
QString GeneralDateText(const QDateTime& when);

// Whether a backup can replace the data file: a plain name, present, readable as an SQLite
// database (opened read-only, trusting nothing in its schema), undamaged, with every table and
// column of the program's schema, no trigger or view of its own, and the county rate row. Nothing
// when it can; otherwise the reason. Another tax year's file is accepted.
std::optional<QString> judgeBackup(const QString& folder, const QString& name);

// Whether two paths name one file (another spelling of its path, a link to it).
bool isSameFile(const QString& a, const QString& b);

// The database of the file from copied into the file to (made when it does not exist) through
// SQLite's backup interface: one write transaction on to, under its locks and journal, so that a
// program that has to open goes on using it and sees the copied data, and a kill leaves to as it
// was or whole. Waits up to busyMs for another program's write on either file to end. Nothing when
// done; otherwise the reason, with to as it was.
std::optional<QString> copyDatabase(const QString& from, const QString& to, int busyMs);

// When the file at path was last changed, as the restore's question shows the data file's date.
QDateTime lastModified(const QString& path);

// Why a restore did not take place, by the step that stopped it.
struct RestoreFailure
{
    enum class Step {
        SafetyCopy,  // the data file could not be saved first: nothing was done
        Restore,     // the backup could not take its place: the data file is as it was
    };
    Step step;
    QString reason;
};

// The backup at backup (judged already) in place of the database of the data file at dataFile,
// after a copy of it into safetyCopy, a new file made here: a file that has that name already is
// neither written over nor removed. The copy and the restore run under one write lock of the data
// file, held from before the copy until the restore has committed: every posting another program
// stored before it is in the safety copy, every later one goes into the restored file. The lock is
// waited for up to busyMs. The restore is written into the data file through SQLite, as rows of
// one transaction, so that a program that has it open goes on using it and sees the restored data,
// and any failure leaves it as it was. The safety copy is removed again only when it holds
// nothing (it could not be made whole, or the lock was not had). Nothing when done.
std::optional<RestoreFailure> restoreDatabase(const QString& backup, const QString& dataFile, const QString& safetyCopy,
                                              int busyMs);
