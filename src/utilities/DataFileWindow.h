#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

// The layout the backup and restore windows share: the current data file above, the copy's name
// and folder below, the desktop option and the two buttons. Each window keeps its own names and
// texts; this builds the controls at their places.
struct DataFileWindowTexts
{
    QString message;   // the note at the top
    QString frame;     // the lower frame's caption
    QString desktop;   // the desktop option's text
    QString action;    // "&Backup", "&Restore"
};

struct DataFileWindowControls
{
    QGroupBox* fraCurrentDatabaseInfo;
    QLabel* imgBackup;
    QLabel* lblNote;
    QLabel* lblMessage;
    QLabel* lblFileName;
    QLabel* lblFileName1;
    QLabel* lblLocation;
    QLabel* lblLocation1;
    QGroupBox* fraFile;
    QLabel* Label3;
    QLineEdit* txtFileName;
    QLabel* Label2;
    QLineEdit* txtFileLocation;
    QCheckBox* chkDesktop;
    QPushButton* cmdAction;
    QPushButton* cmdCancel;
};

DataFileWindowControls createDataFileWindowControls(QWidget* window, const DataFileWindowTexts& texts);

// Sizes and centres the window and shows the data file, proposing the base name with ".bkp".
// False (notOpen shown under title, the window closed) when the connection is not open, so there
// is no data file to work on.
struct DataFileLocation;
bool loadDataFileWindow(QWidget* window, const DataFileWindowControls& c, const QString& title,
                        const QString& notOpen, DataFileLocation& location);

// The wait message over the two value labels while the work blocks the program.
void showDataFileWaitMessage(QWidget* window, QLabel* lblMessage, const QString& text, bool shown);
