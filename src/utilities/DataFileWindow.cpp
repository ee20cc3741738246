#include "utilities/DataFileWindow.h"

#include "app/platform/Dialogs.h"
#include "app/platform/Twips.h"
#include "utilities/DataFile.h"

#include <QStyle>

namespace {

QLabel* label(QWidget* parent, const QString& text, const QRect& place, Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

} // namespace

DataFileWindowControls createDataFileWindowControls(QWidget* window, const DataFileWindowTexts& texts)
{
    DataFileWindowControls c{};
    c.fraCurrentDatabaseInfo = new QGroupBox(QStringLiteral("Current Database Information"), window);
    c.fraCurrentDatabaseInfo->setGeometry(twips(120, 120, 6255, 1935));
    QWidget* info = c.fraCurrentDatabaseInfo;
    c.imgBackup = new QLabel(info);
    c.imgBackup->setGeometry(twips(240, 360, 420, 450));
    c.imgBackup->setFrameStyle(QFrame::Box | QFrame::Plain);
    c.imgBackup->setScaledContents(true);
    c.imgBackup->setPixmap(window->style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(64, 64));
    c.lblNote = label(info, texts.message, twips(960, 360, 5055, 375), Qt::AlignHCenter);
    c.lblNote->setWordWrap(true);
    c.lblFileName = label(info, QStringLiteral("File Name:"), twips(120, 1080, 975, 255), Qt::AlignRight);
    c.lblFileName1 = label(info, QString(), twips(1320, 1080, 4695, 255));
    c.lblLocation = label(info, QStringLiteral("Location:"), twips(120, 1440, 975, 255), Qt::AlignRight);
    c.lblLocation1 = label(info, QString(), twips(1320, 1440, 4695, 255));
    // Covers the two value labels while the work runs.
    c.lblMessage = label(info, QString(), twips(1200, 840, 4695, 975), Qt::AlignHCenter);
    c.lblMessage->setFrameStyle(QFrame::Box | QFrame::Plain);
    c.lblMessage->setWordWrap(true);
    c.lblMessage->setAutoFillBackground(true);
    QFont waitFont(QStringLiteral("MS Sans Serif"));
    waitFont.setPointSizeF(13.5);
    waitFont.setBold(true);
    c.lblMessage->setFont(waitFont);
    c.lblMessage->hide();

    c.fraFile = new QGroupBox(texts.frame, window);
    c.fraFile->setGeometry(twips(120, 2160, 6255, 2175));
    QWidget* file = c.fraFile;
    c.Label3 = label(file, QStringLiteral("File Name:"), twips(120, 360, 975, 255), Qt::AlignRight);
    c.txtFileName = new QLineEdit(file);
    c.txtFileName->setGeometry(twips(1200, 360, 4575, 285));
    c.Label2 = label(file, QStringLiteral("Location:"), twips(120, 720, 975, 255), Qt::AlignRight);
    c.txtFileLocation = new QLineEdit(file);
    c.txtFileLocation->setGeometry(twips(1200, 720, 4575, 285));
    c.txtFileLocation->setReadOnly(true);
    c.txtFileLocation->setStyleSheet(QStringLiteral("QLineEdit { background: palette(button); }"));
    c.chkDesktop = new QCheckBox(file);
    c.chkDesktop->setGeometry(twips(840, 1320, 4935, 435));
    // The check box's caption wraps over two lines; a label beside the box carries the text.
    auto* desktopText = label(file, texts.desktop, twips(1080, 1320, 4695, 435));
    desktopText->setWordWrap(true);
    desktopText->setBuddy(c.chkDesktop);

    c.cmdAction = new QPushButton(texts.action, window);
    c.cmdAction->setGeometry(twips(1560, 4680, 1335, 495));
    c.cmdCancel = new QPushButton(QStringLiteral("&Cancel"), window);
    c.cmdCancel->setGeometry(twips(3720, 4680, 1335, 495));
    return c;
}

bool loadDataFileWindow(QWidget* window, const DataFileWindowControls& c, const QString& title,
                        const QString& notOpen, DataFileLocation& location)
{
    window->setFixedSize(twips(6625, 5800));
    centreOnMainWindow(window);
    location = LocateDataFile();
    if (location.isEmpty()) {
        dialogs().message(title, notOpen, DialogIcon::Critical, DialogButtons::Ok);
        window->close();
        return false;
    }
    c.lblFileName1->setText(location.name);
    c.lblLocation1->setText(location.folder);
    c.txtFileLocation->setText(location.folder);
    c.txtFileName->setText(location.baseName() + QStringLiteral(".bkp"));
    return true;
}

void showDataFileWaitMessage(QWidget* window, QLabel* lblMessage, const QString& text, bool shown)
{
    lblMessage->setText(text);
    lblMessage->setVisible(shown);
    lblMessage->raise();
    window->repaint();
}
