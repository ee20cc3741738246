#pragma once

#include "utilities/FileJudgement.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// The safety copy a restore makes of the data file first: "Levyk 2014-03-29 07-47-38 PM.tmp".
// AM and PM are fixed, whatever the locale.
QString SafetyCopyName(const QDateTime& now);

// A date and time as the restore's question shows it: 3/29/2014 7:47:38 PM.
QString GeneralDateText(const QDateTime& when);

// Why a restore did not take place, by the step that stopped it.
struct RestoreFailure
{
    enum class Step {
        Backup,      // the backup was refused, itself at fault (as judgeBackup refuses it): nothing was done
        Unread,      // the backup could not be read for a reason not its own (its permissions, its disk,
                     // another program's hold on it): nothing was done
        SafetyCopy,  // the data file could not be saved first: nothing was done
        Restore,     // the backup could not take its place: the data file is as it was
        Stopped,     // the collector stopped the wait for another program's hold: nothing was done
    };
    Step step;
    QString reason;
    // The value or row of the backup the refusal is for, where it is one (Step::Backup).
    std::optional<FileFinding> finding = std::nullopt;
};

// Whether a backup can replace the data file: a plain name, present, readable as an SQLite
// database in UTF-8 (opened read-only on a connection guarded against a file from outside,
// trusting nothing in its schema, with no journal or write-ahead log that a writer left beside it),
// undamaged, with every table and column of the program's schema and no column of those tables
// that the program lacks, none generated from an expression, with a default or a check that the
// program's has not, no virtual table, no trigger or view of its own; with only values the program
// itself could have written in their columns, judged by each column's kind as the program reads it
// (a text within its column's width, a code its readers know, a long integer within 32 bits, a
// number that is a finite number and an amount a Currency holds, a date that is a calendar day as
// 'yyyy-mm-dd'; no null where the program's column is NOT NULL, no two rows that share a key of the
// program's primary keys and unique indexes as its columns and collations compare them, each
// counter table one row in its counter's range), read from its tables, never through its indexes,
// and the county rate row. Nothing when it can; otherwise
// the reason. Another tax year's file is accepted. Nothing of its schema runs, and nothing is left
// beside it. The restore judges the file it reads again, in the same way.
// Refused by the file's fault (Step::Backup), or because it could not be read for a reason not its
// own (Step::Unread: it may not be read, its disk failed, another program holds it); a read its
// disk refused is the disk's failure, though SQLite reports it as damage. Waits up to
// busyMs for another program's hold on the file to end (with a DataFileWaiter in place, until it
// ends or the collector stops waiting: Step::Stopped, in words that name the file).
std::optional<RestoreFailure> judgeBackupToRestore(const QString& folder, const QString& name, int busyMs);
// The same without a wait, its reason alone.
std::optional<QString> judgeBackup(const QString& folder, const QString& name);

// The database of the safety copy at from copied into the file to (made when it does not exist)
// through SQLite's backup interface: one write transaction on to, under its locks and journal, so
// that a program that has to open goes on using it and sees the copied data, and a kill leaves to
// as it was or whole. Waits up to busyMs for another program's write on either file to end. Nothing when
// done; otherwise the reason, with to as it was.
std::optional<QString> copyDatabase(const QString& from, const QString& to, int busyMs);

// When the file at path was last changed, as the restore's question shows the data file's date.
QDateTime lastModified(const QString& path);

// Told once the restore has judged the backup, before it asks for the data file's write lock; as
// it takes that lock; as it begins its commit; and as it lets the lock go again.
struct RestoreWatch
{
    std::function<void()> judged;
    std::function<void()> locked;
    std::function<void()> committing;
    std::function<void()> released;
};

// The backup at backup in place of the database of the data file at dataFile, after a copy of it
// into safetyCopy. The backup is attached read-only to the data file's connection and judged there
// as judgeBackup judges it, before the data file's write lock is taken; what is judged is what is
// restored, whatever takes its name meanwhile, and a backup that another program wrote after its
// judgement is judged again under the lock. A backup that is the data file itself is refused. Under
// the lock, held until the restore has committed, the data file is copied into a new file beside it
// under a working name (as a snapshot's new file, locked while written; what killed restores left
// is removed first), which takes safetyCopy's name once whole, by a rename that replaces nothing: a
// file of that name is never written over or removed, and refuses the restore. Then the data
// file's objects are dropped (those not the program's too), the program's schema is made in their
// place, and the backup's rows of the program's tables are copied into it by column name, with
// their rowids; nothing of the backup's schema runs, and its other tables stay behind. The result
// is checked as a backup's schema is before it commits. Every posting another program stored before
// the lock is in the safety copy, every later one goes into the restored file, which a program
// that has it open goes on using. Any failure leaves the data file as it was. Waits up to busyMs for
// the lock, and for another program's hold on the backup, as judgeBackupToRestore does (a backup
// that cannot be read is refused as it refuses one). Nothing when done.
std::optional<RestoreFailure> restoreDatabase(const QString& backup, const QString& dataFile, const QString& safetyCopy,
                                              int busyMs, const RestoreWatch& watch = {});
