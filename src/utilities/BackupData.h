#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The backup's file work, beside the restore's: where the copies go, what they may not replace,
// and the copies themselves. The window asks and tells.

// Where one backup goes.
struct BackupTargets
{
    QString dataFile;     // the data file's path
    QString backup;       // beside the data file
    QString desktopCopy;  // on the desktop; empty when no desktop copy is asked for
};

// The backup of the data file at dataFile (in dataFolder, which ends in "/") under name, and on
// the desktop in desktopFolder when that is not empty.
BackupTargets backupTargets(const QString& dataFolder, const QString& dataFile, const QString& name,
                            const QString& desktopFolder);

// Why the backup cannot be written under name, asked before anything is closed: a name with a
// folder part (the backup always lands in the data file's folder), or a target that is the data
// file or one of its working files, or a name the backup keeps for its own new files. Nothing when
// it can.
std::optional<QString> refusalOfBackup(const QString& name, const BackupTargets& targets);

// How a backup went: each failure's reason in the order the copies were made.
struct BackupResult
{
    QStringList failures;
    bool damaged = false;  // the data file itself is damaged: no copy replaced an earlier one
    bool stopped = false;  // the collector stopped the wait for another program: nothing was copied
};

// Runs one snapshot of the data file and gives back its failure: the window waits around it.
using AroundSnapshot = std::function<std::optional<QString>(const std::function<std::optional<QString>()>& snapshot)>;

// The backup and, when asked, the desktop copy, with the connection closed. Another program may be
// posting on the data file: each copy is taken through SQLite at one moment (waiting up to busyMs
// for a commit), so that each of its transactions is in the backup whole or not at all. The desktop
// copy is the backup's own bytes where there is one, so that both hold the same moment. A damaged
// data file gives a damaged copy, which replaces no backup, and no desktop copy is tried; nor is it
// after the collector stopped the wait for another program's hold, which ends the backup.
BackupResult backUpDataFile(const BackupTargets& targets, int busyMs, const AroundSnapshot& around);

// What the collector is told of a backup that failed, the reopening's failure (when the data
// source could not be opened again) after it.
QString backupFailureText(const BackupResult& result, const QString& reopenError);
// What the collector is told when the copies were made but the data source did not open again.
QString backedUpButNotReopenedText(const QString& reopenError);

// Nothing when the restore takes the backup made at targets.backup, as it judges a backup;
// otherwise what the collector is told: the backup is kept (it is the data file as it stands), but
// would not restore, for the value and row the restore names, and whether Verify Data Integrity
// mends that value or what to do instead; or it could not be read back to be judged (its disk
// failed, another program holds it), in the restore's words for that.
std::optional<QString> backupThatWouldNotRestoreText(const BackupTargets& targets);
