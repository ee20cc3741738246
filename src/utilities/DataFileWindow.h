#pragma once

#include "utilities/DataFile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

// The window the backup and the restore share: the current data file above, the copy's name and
// folder below, the desktop option and the two buttons. Each window names its own note, frame
// and action button and keeps its own texts.
struct DataFileWindowTexts
{
    QString caption;
    QString note;     // the text at the top
    QString frame;    // the lower frame's caption
    QString desktop;  // the desktop option's text
    QString action;   // "&Backup", "&Restore"
};

class DataFileWindow : public QWidget
{
    Q_OBJECT
public:
    QGroupBox* fraCurrentDatabaseInfo = nullptr;
    QLabel* imgBackup = nullptr;
    QLabel* lblMessage = nullptr;
    QLabel* lblFileName = nullptr;
    QLabel* lblFileName1 = nullptr;
    QLabel* lblLocation = nullptr;
    QLabel* lblLocation1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtFileName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtFileLocation = nullptr;
    QCheckBox* chkDesktop = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    DataFileWindow(QWidget* parent, const DataFileWindowTexts& texts);

    // Sizes and centres the window and shows the data file, proposing its base name with ".bkp".
    // False (notOpen shown under title, the window closed) when the connection is not open, so
    // there is no data file to work on.
    bool loadDataFile(const QString& title, const QString& notOpen);
    // The wait message over the two value labels while the work blocks the program.
    void showWaitMessage(const QString& text, bool shown);

    QLabel* m_note = nullptr;
    QGroupBox* m_frame = nullptr;
    QPushButton* m_action = nullptr;
    DataFileLocation m_dataFile;
};
