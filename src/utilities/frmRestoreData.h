#pragma once

#include "app/platform/Dialogs.h"
#include "app/platform/WindowRegistry.h"
#include "utilities/DataFile.h"
#include "utilities/DataFileWindow.h"

#include <QWidget>

// Puts a backup back in place of the data file, after a safety copy of the data file and only
// once the backup has been judged a data file of this program. Shown modally.
class frmRestoreData : public QWidget
{
    Q_OBJECT
public:
    static constexpr WindowPlacement placement = WindowPlacement::Separate;

    explicit frmRestoreData(QWidget* parent = nullptr);
    void Form_Load();
    void chkDesktop_Click();
    void cmdRestore_Click();
    void cmdCancel_Click();

    QGroupBox* fraCurrentDatabaseInfo = nullptr;
    QLabel* imgBackup = nullptr;
    QLabel* lblRestoreMessage = nullptr;
    QLabel* lblMessage = nullptr;
    QLabel* lblFileName = nullptr;
    QLabel* lblFileName1 = nullptr;
    QLabel* lblLocation = nullptr;
    QLabel* lblLocation1 = nullptr;
    QGroupBox* fraRestoreDatabase = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtFileName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtFileLocation = nullptr;
    QCheckBox* chkDesktop = nullptr;
    QPushButton* cmdRestore = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The safety copy's name, set when a restore starts.
    QString SafetyCopyName;

private:
    void createControls();
    void showWaitMessage(bool shown);
    QString backupFolder() const;
    // Opens the connection again; the reason when it cannot be.
    static QString reopen();
    void finish(const QString& text, DialogIcon icon);

    DataFileWindowControls m_controls{};
    DataFileLocation m_dataFile;
};
