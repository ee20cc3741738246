#include "utilities/frmBackupData.h"

#include "app/platform/Dialogs.h"
#include "app/platform/Files.h"
#include "app/platform/ProgramState.h"
#include "app/platform/Settings.h"
#include "app/platform/Twips.h"
#include "db/DatabaseConnection.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

namespace {

const QString Title = QStringLiteral("Backup Levykeep Database");

QLabel* label(QWidget* parent, const QString& text, const QRect& place, Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

} // namespace

frmBackupData::frmBackupData(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setWindowTitle(QStringLiteral("BACKUP Levykeep Data"));
    createControls();
}

void frmBackupData::createControls()
{
    fraCurrentDatabaseInfo = new QGroupBox(QStringLiteral("Current Database Information"), this);
    fraCurrentDatabaseInfo->setGeometry(twips(120, 120, 6255, 1935));
    imgBackup = new QLabel(fraCurrentDatabaseInfo);
    imgBackup->setGeometry(twips(240, 360, 420, 450));
    imgBackup->setFrameStyle(QFrame::Box | QFrame::Plain);
    imgBackup->setScaledContents(true);
    imgBackup->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(64, 64));
    lblBackupMessage = label(fraCurrentDatabaseInfo,
                             QStringLiteral("  You are about to make a backup of your Levykeep database.   Use the "
                                            "RESTORE option in the UTILITIES menu to retrieve your data."),
                             twips(960, 360, 5055, 375), Qt::AlignHCenter);
    lblBackupMessage->setWordWrap(true);
    lblFileName = label(fraCurrentDatabaseInfo, QStringLiteral("File Name:"), twips(120, 1080, 975, 255), Qt::AlignRight);
    lblFileName1 = label(fraCurrentDatabaseInfo, QString(), twips(1320, 1080, 4695, 255));
    lblLocation = label(fraCurrentDatabaseInfo, QStringLiteral("Location:"), twips(120, 1440, 975, 255), Qt::AlignRight);
    lblLocation1 = label(fraCurrentDatabaseInfo, QString(), twips(1320, 1440, 4695, 255));
    // Covers the two value labels while the backup runs.
    lblMessage = label(fraCurrentDatabaseInfo, QString(), twips(1200, 840, 4695, 975), Qt::AlignHCenter);
    lblMessage->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblMessage->setWordWrap(true);
    lblMessage->setAutoFillBackground(true);
    QFont waitFont(QStringLiteral("MS Sans Serif"));
    waitFont.setPointSizeF(13.5);
    waitFont.setBold(true);
    lblMessage->setFont(waitFont);
    lblMessage->hide();

    fraBackupDatabase = new QGroupBox(QStringLiteral("Backup Levykeep Database"), this);
    fraBackupDatabase->setGeometry(twips(120, 2160, 6255, 2175));
    Label3 = label(fraBackupDatabase, QStringLiteral("File Name:"), twips(120, 360, 975, 255), Qt::AlignRight);
    txtFileName = new QLineEdit(fraBackupDatabase);
    txtFileName->setGeometry(twips(1200, 360, 4575, 285));
    Label2 = label(fraBackupDatabase, QStringLiteral("Location:"), twips(120, 720, 975, 255), Qt::AlignRight);
    txtFileLocation = new QLineEdit(fraBackupDatabase);
    txtFileLocation->setGeometry(twips(1200, 720, 4575, 285));
    txtFileLocation->setReadOnly(true);
    txtFileLocation->setStyleSheet(QStringLiteral("QLineEdit { background: palette(button); }"));
    chkDesktop = new QCheckBox(fraBackupDatabase);
    chkDesktop->setGeometry(twips(840, 1320, 4935, 435));
    // The check box's caption wraps over two lines; a label beside the box carries the text.
    auto* desktopText = label(fraBackupDatabase,
                              QStringLiteral("   Copy the Levykeep database backup to your desktop.             "
                                             "(This is useful if you plan to make a copy of the data file on CD"),
                              twips(1080, 1320, 4695, 435));
    desktopText->setWordWrap(true);
    desktopText->setBuddy(chkDesktop);

    cmdBackup = new QPushButton(QStringLiteral("&Backup"), this);
    cmdBackup->setGeometry(twips(1560, 4680, 1335, 495));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setGeometry(twips(3720, 4680, 1335, 495));
    connect(cmdBackup, &QPushButton::clicked, this, &frmBackupData::cmdBackup_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBackupData::cmdCancel_Click);
}

void frmBackupData::Form_Load()
{
    setFixedSize(twips(6625, 5800));
    centreOnMainWindow(this);
    try {
        RereadTaxYearAndCaption();
    } catch (const DbError& e) {
        dialogs().message(Title, e.text(), DialogIcon::Critical, DialogButtons::Ok);
    }
    m_dataFile = LocateDataFile();
    if (m_dataFile.isEmpty()) {
        dialogs().message(Title, QStringLiteral("The data file cannot be backed up: the database is not open."),
                          DialogIcon::Critical, DialogButtons::Ok);
        close();
        return;
    }
    lblFileName1->setText(m_dataFile.name);
    lblLocation1->setText(m_dataFile.folder);
    txtFileLocation->setText(m_dataFile.folder);
    txtFileName->setText(m_dataFile.baseName() + QStringLiteral(".bkp"));
}

void frmBackupData::showWaitMessage(bool shown)
{
    lblMessage->setText(QStringLiteral(" ***  Backing Up Data  *** ***  Please Wait  ***"));
    lblMessage->setVisible(shown);
    lblMessage->raise();
    repaint();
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

    showWaitMessage(true);
    CloseOtherWindows(QString::fromLatin1(staticMetaObject.className()));
    repaint();
    Connection().close();

    // The connection is closed, so the file on disk is the whole database.
    QStringList failures;
    QString error;
    if (!copyFileReplacing(m_dataFile.path(), m_dataFile.folder + name, &error))
        failures << error;
    if (chkDesktop->isChecked()) {
        const QString desktopCopy = QDir(Paths::desktopFolder()).filePath(name);
        if (!copyFileReplacing(m_dataFile.path(), desktopCopy, &error))
            failures << error;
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
        QString text = QStringLiteral("Your data could not be backed up.\n\n") + failures.join(QLatin1Char('\n'));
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
