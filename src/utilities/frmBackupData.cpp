#include "utilities/frmBackupData.h"

#include "common/DataFileGuard.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Handlers.h"
#include "platform/ProgramState.h"
#include "platform/Settings.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "db/SqliteFile.h"
#include "utilities/DataFile.h"
#include "platform/MainWindowCaption.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

const QString Title = QStringLiteral("Backup Levykeep Database");

// Why target may not take the backup, when it is the data file or one of its working files: a copy
// renamed onto the data file would take it from under every program that has it open; one under
// the name of its journal or log would be taken for the data file's own (deleted as a spent
// journal, read as its log); one in place of the users file would hide the programs that have the
// data file open from each other.
std::optional<QString> refusalOf(const QString& target, const QString& dataFile)
{
    switch (dataFilePartAt(target, {dataFile})) {
    case DataFilePart::None:
        return std::nullopt;
    case DataFilePart::DataFile:
        return target + QStringLiteral(" is the data file itself: a backup cannot replace it.");
    case DataFilePart::LinkToDataFile:
        return target + QStringLiteral(" leads to the data file: a backup cannot replace it.");
    case DataFilePart::WorkingFile:
        return target + QStringLiteral(" is a working file of the data file: a backup cannot take its name.");
    case DataFilePart::UsersFile:
        return target + QStringLiteral(" is the file that shows which programs have the data file open: a "
                                       "backup cannot take its name.");
    }
    return std::nullopt;
}

const QString DamagedDataFile = QStringLiteral(
    "Your data could not be backed up: the data file itself is damaged. No backup was replaced.\n\n"
    "Run Verify Data Integrity in the Utilities menu, or restore an earlier backup with Restore Database.");

} // namespace

frmBackupData::frmBackupData(QWidget* parent)
    : DataFileWindow(parent, {QStringLiteral("BACKUP Levykeep Data"),
                              QStringLiteral("  You are about to make a backup of your Levykeep database.   Use the "
                                             "RESTORE option in the UTILITIES menu to retrieve your data."),
                              QStringLiteral("Backup Levykeep Database"),
                              QStringLiteral("   Copy the Levykeep database backup to your desktop.             "
                                             "(This is useful if you plan to make a copy of the data file on CD"),
                              QStringLiteral("&Backup")})
{
    lblBackupMessage = m_note;
    fraBackupDatabase = m_frame;
    cmdBackup = m_action;
    connect(cmdBackup, &QPushButton::clicked, this, Trapped(this, &frmBackupData::cmdBackup_Click));
    connect(cmdCancel, &QPushButton::clicked, this, Trapped(this, &frmBackupData::cmdCancel_Click));
}

void frmBackupData::Form_Load()
{
    RunTrapped(Title, [&] {
        RereadTaxYearAndCaption();
    });
    loadDataFile(Title, QStringLiteral("The data file cannot be backed up: the database is not open."));
}

void frmBackupData::showWaitMessage(bool shown)
{
    DataFileWindow::showWaitMessage(QStringLiteral(" ***  Backing Up Data  *** ***  Please Wait  ***"), shown);
}

void frmBackupData::cmdBackup_Click()
{
    // The backup always lands in the data file's folder: the name may not carry a folder of its own.
    const QString name = txtFileName->text();
    if (!isPlainFileName(name)) {
        dialogs().message(Title, QStringLiteral("\"%1\" is not a valid backup file name.").arg(name),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        return;
    }

    const QString dataPath = m_dataFile.path();
    const QString backup = m_dataFile.folder + name;
    const QString desktopCopy = QDir(Paths::desktopFolder()).filePath(name);
    for (const QString& target : chkDesktop->isChecked() ? QStringList{backup, desktopCopy} : QStringList{backup}) {
        if (const std::optional<QString> refusal = refusalOf(target, dataPath)) {
            dialogs().message(Title, *refusal, DialogIcon::Exclamation, DialogButtons::Ok);
            return;
        }
        if (isSnapshotWorkingName(QFileInfo(target).fileName())) {
            dialogs().message(Title,
                              target + QStringLiteral(" is a name the program keeps for the backups it is making: "
                                                      "a backup cannot take it."),
                              DialogIcon::Exclamation, DialogButtons::Ok);
            return;
        }
    }

    showWaitMessage(true);
    CloseOtherWindows(QString::fromLatin1(staticMetaObject.className()));
    repaint();
    Connection().close();

    // Another program may be posting on the data file: the copy is taken through SQLite at one
    // moment, so that each of its transactions is in the backup whole or not at all. A damaged data
    // file gives a damaged copy, which replaces no backup.
    bool damaged = false;
    const auto snapshot = [&](const QString& to) -> std::optional<QString> {
        return RunWaitingForDataFileItself(dataPath, [&]() -> std::optional<QString> {
            try {
                snapshotDatabase(dataPath, to, busyWaitMs);
            } catch (const DamagedDatabaseError& e) {
                damaged = true;
                return e.text();
            } catch (const DbError& e) {
                return e.text();
            }
            return std::nullopt;
        });
    };
    QStringList failures;
    const std::optional<QString> backupError = snapshot(backup);
    if (backupError)
        failures << *backupError;
    if (chkDesktop->isChecked() && !damaged) {
        // The backup's own bytes where there is one: both copies hold the same moment.
        if (!backupError) {
            try {
                copySnapshot(backup, desktopCopy);
            } catch (const DbError& e) {
                failures << e.text();
            }
        } else if (const std::optional<QString> desktopError = snapshot(desktopCopy)) {
            failures << *desktopError;
        }
    }

    // Reopened whether or not the copy worked: every window relies on the connection.
    QString reopenError;
    try {
        ReopenDataSource();
    } catch (const DbError& e) {
        reopenError = e.text();
    }
    showWaitMessage(false);

    if (!failures.isEmpty()) {
        QString text = damaged ? DamagedDataFile
                               : QStringLiteral("Your data could not be backed up.\n\n") + failures.join(QLatin1Char('\n'));
        if (!reopenError.isEmpty())
            text += QStringLiteral("\n\n") + reopenError;
        dialogs().message(Title, text, DialogIcon::Critical, DialogButtons::Ok);
        return;  // the window stays, so another name can be tried
    }
    if (!reopenError.isEmpty()) {
        dialogs().message(Title,
                          QStringLiteral("Your data has been backed up, but the database could not be opened "
                                         "again.\n\n") + reopenError,
                          DialogIcon::Critical, DialogButtons::Ok);
        close();
        return;
    }
    dialogs().message(Title, QStringLiteral("Your data has been backed up successfully!"), DialogIcon::Information,
                      DialogButtons::Ok);
    close();
}

void frmBackupData::cmdCancel_Click()
{
    close();
}
