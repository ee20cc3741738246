#include "utilities/frmRestoreData.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Handlers.h"
#include "platform/Settings.h"
#include "db/DataFileGuard.h"
#include "db/DatabaseConnection.h"
#include "db/DataFileWait.h"
#include "db/DbError.h"
#include "db/Refusal.h"
#include "utilities/DataFile.h"
#include "utilities/FileJudgement.h"
#include "utilities/RestoreData.h"

#include <QDir>

namespace {

const QString Title = QStringLiteral("Restore Levykeep Database");
const QString NotValid = QStringLiteral("This is not a valid Levykeep database to restore!");
const QString NotRestored = QStringLiteral("Your data could not be restored.\n\n");
const QString CheckingBackup = QStringLiteral("  ***  Checking The Backup  ***   ***  Please Wait  ***");
const QString OtherCopyOpen = QStringLiteral("Another copy of Levykeep has this data file open. Its windows will show "
                                             "the restored data as soon as the restore is done. While the restore "
                                             "runs, its postings wait, and a posting that waits too long is refused "
                                             "and must be entered again. Restore anyway?");

} // namespace

frmRestoreData::frmRestoreData(QWidget* parent)
    : DataFileWindow(parent, {QStringLiteral("RESTORE Levykeep Data"),
                              QStringLiteral("You are about to restore a previous backup of your Levykeep database. "
                                             "Using the feature will destroy all data currently in your database."),
                              QStringLiteral("Restore Levykeep Database"),
                              QStringLiteral("   Copy the Levykeep database backup from your desktop.          "
                                             "(This is useful if you plan to restore the data file from a CD.)"),
                              QStringLiteral("&Restore")})
{
    lblRestoreMessage = m_note;
    fraRestoreDatabase = m_frame;
    cmdRestore = m_action;
    connect(chkDesktop, &QCheckBox::toggled, this, Trapped(this, &frmRestoreData::chkDesktop_Click));
    connect(cmdRestore, &QPushButton::clicked, this, Trapped(this, &frmRestoreData::cmdRestore_Click));
    connect(cmdCancel, &QPushButton::clicked, this, Trapped(this, &frmRestoreData::cmdCancel_Click));
}

void frmRestoreData::Form_Load()
{
    // The caption and the tax year are not read here.
    loadDataFile(Title, QStringLiteral("The data file cannot be restored: the database is not open."));
}

void frmRestoreData::chkDesktop_Click()
{
    txtFileLocation->setVisible(!chkDesktop->isChecked());
}

void frmRestoreData::showWaitMessage(bool shown)
{
    DataFileWindow::showWaitMessage(WaitText::RestoringData, shown);
    if (shown)
        m_wait.emplace(WaitText::RestoringData);
    else
        m_wait.reset();
}

QString frmRestoreData::backupFolder() const
{
    if (chkDesktop->isChecked())
        return QDir(Paths::desktopFolder()).absolutePath() + QLatin1Char('/');
    return txtFileLocation->text();
}

QString frmRestoreData::reopen(bool* stopped)
{
    try {
        ReopenDataSource();
    } catch (const WaitStopped& e) {
        if (stopped)
            *stopped = true;
        return e.text();
    } catch (const DbError& e) {
        return e.text();
    }
    return {};
}

void frmRestoreData::finish(const QString& text, DialogIcon icon)
{
    showWaitMessage(false);
    dialogs().message(Title, text, icon, DialogButtons::Ok);
    close();
}

void frmRestoreData::cmdRestore_Click()
{
    const QString dataPath = m_dataFile.path();
    const QString folder = backupFolder();
    const QString name = txtFileName->text();
    // The data file put back over itself would be no restore at all.
    if (isPlainFileName(name) && FileIdentity::same(folder + name, dataPath)) {
        dialogs().message(Title,
                          folder + name + QStringLiteral(" is the data file itself, not a backup: it cannot be restored."),
                          DialogIcon::Critical, DialogButtons::Ok);
        return;
    }
    // A backup this program may not read says nothing of the backup itself.
    if (isPlainFileName(name))
        if (const std::optional<QString> refused = refusalToRead(folder + name, RefusedFile::Backup)) {
            dialogs().message(Title, NotRestored + *refused, DialogIcon::Critical, DialogButtons::Ok);
            return;
        }
    const QString question = QStringLiteral("Do you want to restore the file named '") + dataPath
                             + QStringLiteral("' with a date of '")
                             + GeneralDateText(lastModified(dataPath)) + QStringLiteral("'?");
    // Another copy on the same file goes on working on it, with the restored data under its windows.
    const auto othersAgree = [] {
        return Connection().otherUsers() == 0
            || dialogs().message(Title, OtherCopyOpen, DialogIcon::Exclamation, DialogButtons::YesNo) == DialogAnswer::Yes;
    };
    if (dialogs().message(Title, question, DialogIcon::Question, DialogButtons::YesNo) != DialogAnswer::Yes
        || !othersAgree()) {
        dialogs().message(QStringLiteral("Restore Database"), QStringLiteral("File Not Restored"),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        return;
    }

    showWaitMessage(true);
    CloseOtherWindows(QString::fromLatin1(staticMetaObject.className()));
    repaint();
    Connection().close();

    // Every failure from here on opens the connection again and closes the window.
    const auto fail = [this](QString text) {
        if (const QString reopenError = reopen(); !reopenError.isEmpty())
            text += QStringLiteral("\n\n") + reopenError;
        finish(text, DialogIcon::Critical);
    };
    // Judged first by its name, before anything is locked or copied: a missing, damaged or foreign
    // file leaves the data file as it was. The restore judges what it reads once more. Another
    // program's hold on the backup is waited for as any hold is.
    SafetyCopyName = ::SafetyCopyName(programClock().now());
    const QString safetyCopy = m_dataFile.folder + SafetyCopyName;
    // The wait message says which step runs, and the table being read while the backup is judged:
    // the window's judgement, then the restore, which reads the backup again as it begins.
    QString step;
    const auto showStep = [&](const QString& text) {
        step = text;
        DataFileWindow::showWaitMessage(text, true);
        if (m_wait)
            m_wait->setText(text);
    };
    std::optional<RestoreFailure> failure;
    {
        const JudgementProgress progress(
            [&](const QString& table) { DataFileWindow::showWaitMessage(step + QLatin1Char('\n') + table, true); });
        showStep(CheckingBackup);
        failure = judgeBackupToRestore(folder, name, busyWaitMs);
        if (!failure) {
            showStep(WaitText::RestoringData);
            if (judged)
                judged();
            RestoreWatch watch;
            watch.judged = [&] { showStep(WaitText::RestoringData); };
            failure = RunWaitingForDataFileItself(
                dataPath, [&] { return restoreDatabase(folder + name, dataPath, safetyCopy, busyWaitMs, watch); });
        }
    }
    if (failure) {
        // "Not a valid" database only when the backup itself is at fault.
        const auto heading = [&] {
            switch (failure->step) {
            case RestoreFailure::Step::Backup:
                return NotValid + QStringLiteral("\n\n");
            case RestoreFailure::Step::SafetyCopy:
                return QStringLiteral("Your data could not be restored: the data file could not be saved first.\n\n");
            case RestoreFailure::Step::Unread:
            case RestoreFailure::Step::Restore:
            case RestoreFailure::Step::Stopped:
                break;
            }
            return NotRestored;
        };
        // Stopped, the data file is as it was: its hold is not waited for a second time.
        if (failure->step == RestoreFailure::Step::Stopped) {
            QString text = heading() + failure->reason;
            if (const QString reopenError = ReopenDataSourceWithoutWaiting(dataPath); !reopenError.isEmpty())
                text += QStringLiteral("\n\n") + reopenError;
            return finish(text, DialogIcon::Critical);
        }
        return fail(heading() + failure->reason);
    }

    bool reopenStopped = false;
    const QString reopenError = reopen(&reopenStopped);
    if (reopenError.isEmpty()) {
        finish(QStringLiteral("Your data has been restored successfully!"), DialogIcon::Information);
        return;
    }
    // The restored file was judged whole: only the wait for it was stopped.
    if (reopenStopped) {
        finish(QStringLiteral("Your data has been restored successfully!\n\n") + reopenError, DialogIcon::Information);
        return;
    }

    // The data source does not open on the restored file: the safety copy goes back, and the one
    // box says why and what was put back.
    Connection().close();
    QString text = NotRestored + QStringLiteral("The restored data file could not be opened: ") + reopenError
                   + QStringLiteral("\n\n");
    // Through SQLite, as the restore: another program that has the data file open goes on using it.
    if (const std::optional<QString> error = RunWaitingForDataFileItself(
            dataPath, [&] { return copyDatabase(safetyCopy, dataPath, busyWaitMs); })) {
        text += QStringLiteral("The data file could not be put back from ") + safetyCopy + QStringLiteral(": ")
                + *error;
        if (const QString again = ReopenDataSourceWithoutWaiting(dataPath, true); !again.isEmpty())
            text += QStringLiteral("\n\n") + again;
    } else {
        text += QStringLiteral("The data file was put back from ") + safetyCopy + QLatin1Char('.');
        if (const QString again = reopen(); !again.isEmpty())
            text += QStringLiteral("\n\n") + again;
    }
    finish(text, DialogIcon::Critical);
}

void frmRestoreData::cmdCancel_Click()
{
    close();
}
