#pragma once

#include "app/platform/WindowRegistry.h"
#include "utilities/DataFile.h"
#include "utilities/DataFileWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// Copies the data file to a backup file in its own folder and, when asked, to the desktop.
// Shown modally from the Utilities menu and from the shutdown's backup question.
class frmBackupData : public QWidget
{
    Q_OBJECT
public:
    static constexpr WindowPlacement placement = WindowPlacement::Separate;

    explicit frmBackupData(QWidget* parent = nullptr);
    void Form_Load();
    void cmdBackup_Click();
    void cmdCancel_Click();

    QGroupBox* fraCurrentDatabaseInfo = nullptr;
    QLabel* imgBackup = nullptr;
    QLabel* lblBackupMessage = nullptr;
    QLabel* lblMessage = nullptr;
    QLabel* lblFileName = nullptr;
    QLabel* lblFileName1 = nullptr;
    QLabel* lblLocation = nullptr;
    QLabel* lblLocation1 = nullptr;
    QGroupBox* fraBackupDatabase = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtFileName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtFileLocation = nullptr;
    QCheckBox* chkDesktop = nullptr;
    QPushButton* cmdBackup = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void createControls();
    void showWaitMessage(bool shown);

    DataFileWindowControls m_controls{};
    DataFileLocation m_dataFile;
};
