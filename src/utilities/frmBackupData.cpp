/*
 * Makes a backup of the data file while the program's own connection to it is closed, then reopens
 * the connection and checks that the copy could be restored. The DataFileWindow base builds the
 * controls from the texts passed to it, and Form_Load fills the data file state that the Backup
 * click reads. One click then runs straight through: refusal, closing, copying, reopening,
 * checking, report. A failed copy leaves the window open for another try, while a finished copy
 * closes it whatever the check or the reopening found.
 */
#include "utilities/frmBackupData.h"

#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/ProgramState.h"
#include "platform/Settings.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "utilities/BackupData.h"
#include "utilities/DataFile.h"
#include "utilities/FileJudgement.h"
#include "platform/MainWindowCaption.h"

#include <optional>

namespace {

const QString Title = QStringLiteral("Backup Levykeep Database");
const QString CheckingBackupText = QStringLiteral(" ***  Checking The Backup  *** ***  Please Wait  ***");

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
    // Second names for controls the base class already made; nothing is created here, and both
    // names reach the same widget.
    lblBackupMessage = m_note;
    fraBackupDatabase = m_frame;
    cmdBackup = m_action;
    connect(cmdBackup, &QPushButton::clicked, this, Trapped(this, &frmBackupData::cmdBackup_Click));
    connect(cmdCancel, &QPushButton::clicked, this, Trapped(this, &frmBackupData::cmdCancel_Click));
}

void frmBackupData::Form_Load()
{
    // The result is ignored on purpose of order: a failure to reread the year or caption is
    // trapped by itself and the data file is still loaded below.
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
    const QString name = txtFileName->text();
    const QString dataPath = m_dataFile.path();
    const BackupTargets targets = backupTargets(m_dataFile.folder, dataPath, name,
                                                chkDesktop->isChecked() ? Paths::desktopFolder() : QString());
    // Refusal is decided before anything is closed, so a bad name costs the user neither the other
    // windows nor the connection.
    if (const std::optional<QString> refusal = refusalOfBackup(name, targets)) {
        dialogs().message(Title, *refusal, DialogIcon::Exclamation, DialogButtons::Ok);
        return;
    }

    showWaitMessage(true);
    CloseOtherWindows(QString::fromLatin1(staticMetaObject.className()));
    // repaint() draws the wait message at once, where update() would leave it queued until control
    // is back in the event loop.
    repaint();
    Connection().close();
    const BackupResult result = backUpDataFile(targets, busyWaitMs, [&](const auto& snapshot) {
        return RunWaitingForDataFileItself(dataPath, snapshot);
    });

    // Reopened whether or not the copy worked: every window relies on the connection. A stopped
    // wait left the file as it was, and its hold is not waited for a second time.
    QString reopenError;
    if (result.stopped) {
        reopenError = ReopenDataSourceWithoutWaiting(dataPath);
    } else {
        try {
            ReopenDataSource();
        } catch (const DbError& e) {
            reopenError = e.text();
        }
    }
    // A failed copy and a failed reopening are told in one message, so reopenError has to be
    // settled first.
    if (!result.failures.isEmpty()) {
        showWaitMessage(false);
        dialogs().message(Title, backupFailureText(result, reopenError), DialogIcon::Critical, DialogButtons::Ok);
        return;  // the window stays, so another name can be tried
    }
    // The copy is judged whatever the data file's opening did: it reads the backup alone. The wait
    // message stays up meanwhile and names the table being read.
    std::optional<QString> wouldNotRestore;
    {
        // The braces tie the progress callback to the check alone: it is gone before the wait
        // message is taken down.
        const JudgementProgress progress([this](const QString& table) {
            DataFileWindow::showWaitMessage(CheckingBackupText + QLatin1Char('\n') + table, true);
        });
        DataFileWindow::showWaitMessage(CheckingBackupText, true);
        wouldNotRestore = backupThatWouldNotRestoreText(targets);
    }
    showWaitMessage(false);
    // The two results are independent. If both went wrong, the check's text comes first, then a
    // blank line and the reopening error; if only the reopening failed, the text says that the
    // backup itself was made.
    if (!reopenError.isEmpty()) {
        dialogs().message(Title,
                          wouldNotRestore ? *wouldNotRestore + QStringLiteral("\n\n") + reopenError
                                          : backedUpButNotReopenedText(reopenError),
                          DialogIcon::Critical, DialogButtons::Ok);
        close();
        return;
    }
    dialogs().message(Title, wouldNotRestore.value_or(QStringLiteral("Your data has been backed up successfully!")),
                      wouldNotRestore ? DialogIcon::Exclamation : DialogIcon::Information, DialogButtons::Ok);
    close();
}

void frmBackupData::cmdCancel_Click()
{
    close();
}
