#pragma once

#include "platform/WindowRegistry.h"
#include "utilities/DataFileWindow.h"

// Copies the data file to a backup file in its own folder and, when asked, to the desktop.
// Shown modally from the Utilities menu and from the shutdown's backup question.
class frmBackupData : public DataFileWindow
{
    Q_OBJECT
public:
    static constexpr WindowPlacement placement = WindowPlacement::Separate;

    explicit frmBackupData(QWidget* parent = nullptr);
    void Form_Load();
    void cmdBackup_Click();
    void cmdCancel_Click();

    QLabel* lblBackupMessage = nullptr;
    QGroupBox* fraBackupDatabase = nullptr;
    QPushButton* cmdBackup = nullptr;

    // How long the backup waits for another program's commit on the data file (milliseconds).
    int busyWaitMs = 5000;

private:
    void showWaitMessage(bool shown);
};
