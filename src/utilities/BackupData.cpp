/*
 * Works out where a backup goes, refuses names and places it may not take, makes the copies and
 * words what the collector is told. The targets come first and are tested before any copying; the
 * copying then gathers its failures and two flags in a BackupResult, from which the failure text
 * is built. A finished backup can afterwards be judged as the restore would judge it. The
 * functions share no state beyond the targets and the result handed from one to the next.
 */
#include "utilities/BackupData.h"

#include "db/DataFileGuard.h"
#include "db/DataFileWait.h"
#include "db/DbError.h"
#include "db/SqliteFile.h"
#include "platform/Files.h"
#include "platform/KeepAnswering.h"
#include "utilities/FileJudgement.h"
#include "utilities/RestoreData.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Its promise that no backup was replaced relies on backUpDataFile trying no desktop copy once
// damaged is set.
const QString DamagedDataFile = QStringLiteral(
    "Your data could not be backed up: the data file itself is damaged. No backup was replaced.\n\n"
    "Run Verify Data Integrity in the Utilities menu, or restore an earlier backup with Restore Database.");

} // namespace

BackupTargets backupTargets(const QString& dataFolder, const QString& dataFile, const QString& name,
                            const QString& desktopFolder)
{
    // The data folder is joined as it stands, so it must already end in a slash: "D:/Levy/" and
    // "Levy.bkp" give "D:/Levy/Levy.bkp". For the desktop QDir puts the separator in. An empty
    // desktopCopy is what later switches that copy off.
    return {dataFile, dataFolder + name, desktopFolder.isEmpty() ? QString() : QDir(desktopFolder).filePath(name)};
}

std::optional<QString> refusalOfBackup(const QString& name, const BackupTargets& targets)
{
    if (!isPlainFileName(name))
        return QStringLiteral("\"%1\" is not a valid backup file name.").arg(name);
    QStringList each{targets.backup};
    if (!targets.desktopCopy.isEmpty())
        each << targets.desktopCopy;
    // The backup is tested ahead of the desktop copy, and the first refusal found is the one told.
    for (const QString& target : each) {
        if (const DataFilePart part = dataFilePartAt(target, {targets.dataFile}); part != DataFilePart::None)
            return dataFileRefusal(part, target, RefusedWriter::Backup);
        if (isSnapshotWorkingName(QFileInfo(target).fileName()))
            return target + QStringLiteral(" is a name the program keeps for the backups it is making: a backup "
                                           "cannot take it.");
    }
    return std::nullopt;
}

BackupResult backUpDataFile(const BackupTargets& targets, int busyMs, const AroundSnapshot& around)
{
    BackupResult result;
    // The flags are set inside the work that around runs, so around must have finished it, and
    // handed its failure on, by the time it returns: both are read straight afterwards.
    const auto snapshot = [&](const QString& to) -> std::optional<QString> {
        return around([&]() -> std::optional<QString> {
            // The stopped wait and the damaged file are caught ahead of the general DbError, as
            // each must also set its flag.
            try {
                snapshotDatabase(targets.dataFile, to, busyMs, keepAnswering);
            } catch (const WaitStopped& e) {
                result.stopped = true;
                return e.text();
            } catch (const DamagedDatabaseError& e) {
                result.damaged = true;
                return e.text();
            } catch (const DbError& e) {
                return e.text();
            }
            return std::nullopt;
        });
    };
    const std::optional<QString> backupError = snapshot(targets.backup);
    if (backupError)
        result.failures << *backupError;
    // Another failure of the first copy does not end the work: the desktop copy is still tried,
    // from the data file. Damage would only be met again, and a stopped wait would begin anew.
    if (!targets.desktopCopy.isEmpty() && !result.damaged && !result.stopped) {
        if (!backupError) {
            try {
                // Reads the finished backup and not the data file, so it is not run through
                // around.
                copySnapshot(targets.backup, targets.desktopCopy, keepAnswering);
            } catch (const DbError& e) {
                result.failures << e.text();
            }
        } else if (const std::optional<QString> desktopError = snapshot(targets.desktopCopy)) {
            result.failures << *desktopError;
        }
    }
    return result;
}

QString backupFailureText(const BackupResult& result, const QString& reopenError)
{
    // For a damaged file the fixed text stands in for the gathered reasons. Otherwise each reason
    // has its own line under the heading, so two failed copies give two lines.
    QString text = result.damaged
        ? DamagedDataFile
        : QStringLiteral("Your data could not be backed up.\n\n") + result.failures.join(QLatin1Char('\n'));
    if (!reopenError.isEmpty())
        text += QStringLiteral("\n\n") + reopenError;
    return text;
}

QString backedUpButNotReopenedText(const QString& reopenError)
{
    return QStringLiteral("Your data has been backed up, but the database could not be opened again.\n\n") + reopenError;
}

std::optional<QString> backupThatWouldNotRestoreText(const BackupTargets& targets)
{
    const QFileInfo backup(targets.backup);
    const std::optional<RestoreFailure> failure =
        judgeBackupToRestore(backup.absolutePath() + QLatin1Char('/'), backup.fileName(), 0);
    if (!failure)
        return std::nullopt;
    // Not the copy's fault: it could not be read back (its disk, another program's hold on it).
    if (failure->step != RestoreFailure::Step::Backup)
        return QStringLiteral("Your data has been backed up to %1, but this backup could not be read back to check "
                              "that it restores: %2")
            .arg(targets.backup, failure->reason);
    // Only a refusal at the Backup step comes this far. One that carries no finding gets the same
    // advice as one that cannot be mended.
    QString text = QStringLiteral("Your data has been backed up to %1, but this backup would not restore: %2\n\n")
                       .arg(targets.backup, failure->reason);
    // The advice is the one for what the restore refuses it on.
    if (!failure->finding || !failure->finding->mendable)
        return text + QStringLiteral("Verify Data Integrity does not change this value. Call Support to have it "
                                     "corrected, then back up again.");
    text += QStringLiteral("Run Verify Data Integrity in the Utilities menu, which mends it, then back up again.");
    // Every finding of the copy, to say whether it also holds what Verify Data Integrity leaves.
    std::vector<FileFinding> findings;
    // A copy that cannot be judged this second time leaves the list empty. all_of is true for an
    // empty list, so the sentence about further values is then left out and the advice above
    // stands alone.
    try {
        findings = judgeDataFile(targets.backup, 0);
    } catch (const DbError&) {
    }
    if (!std::all_of(findings.begin(), findings.end(), [](const FileFinding& f) { return f.mendable; }))
        text += QStringLiteral(" The file also holds values that Verify Data Integrity does not change; it names "
                               "them. Call Support.");
    return text;
}
