#pragma once

#include "platform/Dialogs.h"
#include "platform/frmMessage.h"
#include "platform/WindowRegistry.h"
#include "utilities/DataFileWindow.h"

#include <functional>
#include <optional>

// Puts a backup back in place of the data file, once the backup has been judged a data file of
// this program (here, and again by the restore as it reads it), after a safety copy of the data
// file made under the same lock. The file work is RestoreData's; the window asks, waits and tells.
// Shown modally.
class frmRestoreData : public DataFileWindow
{
    Q_OBJECT
public:
    static constexpr WindowPlacement placement = WindowPlacement::Separate;

    explicit frmRestoreData(QWidget* parent = nullptr);
    void Form_Load();
    void chkDesktop_Click();
    void cmdRestore_Click();
    void cmdCancel_Click();

    QLabel* lblRestoreMessage = nullptr;
    QGroupBox* fraRestoreDatabase = nullptr;
    QPushButton* cmdRestore = nullptr;

    // The safety copy's name, set when a restore starts.
    QString SafetyCopyName;
    // How long the restore waits for another program's write on the data file (milliseconds).
    int busyWaitMs = 5000;
    // Called between the window's judgement of the backup and the restore (tests reach that moment).
    std::function<void()> judged;

private:
    // The wait message on the window and the wait window above it, from the collector's Yes until
    // the answer: the work holds up the program meanwhile.
    void showWaitMessage(bool shown);
    QString backupFolder() const;
    // Opens the connection again; the reason when it cannot be, and in *stopped whether the
    // collector stopped its wait.
    static QString reopen(bool* stopped = nullptr);
    void finish(const QString& text, DialogIcon icon);

    std::optional<WaitMessage> m_wait;
};
