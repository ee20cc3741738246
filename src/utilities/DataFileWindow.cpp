/*
 * Builds the controls common to the windows that copy or restore the data file, and fills them
 * from the file the connection has open. The constructor lays everything out with the derived
 * window's texts; loadDataFile then looks the file up, keeps it in m_dataFile and fills in the
 * name and folder, so it must succeed before the work uses either. showWaitMessage puts a notice
 * over the file's details and takes it away again.
 */
#include "utilities/DataFileWindow.h"

#include "platform/Dialogs.h"
#include "platform/KeepAnswering.h"
#include "platform/Twips.h"
#include "platform/WrappingCheckBox.h"

#include <QStyle>

namespace {

QLabel* label(QWidget* parent, const QString& text, const QRect& place, Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    // Callers choose only the horizontal alignment; the text is centred vertically in its place
    // whatever they pass.
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

} // namespace

// Qt::Dialog makes this a window of its own even when it has a parent, instead of a panel inside
// it.
DataFileWindow::DataFileWindow(QWidget* parent, const DataFileWindowTexts& texts) : QWidget(parent, Qt::Dialog)
{
    setWindowTitle(texts.caption);
    fraCurrentDatabaseInfo = new QGroupBox(QStringLiteral("Current Database Information"), this);
    fraCurrentDatabaseInfo->setGeometry(twips(120, 120, 6255, 1935));
    QWidget* info = fraCurrentDatabaseInfo;
    imgBackup = new QLabel(info);
    imgBackup->setGeometry(twips(240, 360, 420, 450));
    imgBackup->setFrameStyle(QFrame::Box | QFrame::Plain);
    imgBackup->setScaledContents(true);
    imgBackup->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(64, 64));
    // Room for three lines: the restore window's note takes them all.
    m_note = label(info, texts.note, twips(960, 360, 5055, 600), Qt::AlignHCenter);
    m_note->setWordWrap(true);
    lblFileName = label(info, QStringLiteral("File Name:"), twips(120, 1080, 975, 255), Qt::AlignRight);
    lblFileName1 = label(info, QString(), twips(1320, 1080, 4695, 255));
    lblLocation = label(info, QStringLiteral("Location:"), twips(120, 1440, 975, 255), Qt::AlignRight);
    lblLocation1 = label(info, QString(), twips(1320, 1440, 4695, 255));
    // Covers the two value labels while the work runs.
    lblMessage = label(info, QString(), twips(1200, 840, 4695, 975), Qt::AlignHCenter);
    lblMessage->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblMessage->setWordWrap(true);
    // A label paints no background by default, so the file name and folder would show through the
    // message.
    lblMessage->setAutoFillBackground(true);
    QFont waitFont(QStringLiteral("MS Sans Serif"));
    waitFont.setPointSizeF(13.5);
    waitFont.setBold(true);
    lblMessage->setFont(waitFont);
    // Hidden explicitly, as a child widget otherwise appears together with its window.
    lblMessage->hide();

    m_frame = new QGroupBox(texts.frame, this);
    m_frame->setGeometry(twips(120, 2160, 6255, 2175));
    Label3 = label(m_frame, QStringLiteral("File Name:"), twips(120, 360, 975, 255), Qt::AlignRight);
    txtFileName = new QLineEdit(m_frame);
    txtFileName->setGeometry(twips(1200, 360, 4575, 285));
    Label2 = label(m_frame, QStringLiteral("Location:"), twips(120, 720, 975, 255), Qt::AlignRight);
    txtFileLocation = new QLineEdit(m_frame);
    txtFileLocation->setGeometry(twips(1200, 720, 4575, 285));
    // The folder is shown but cannot be typed over; the button colour below tells the user so.
    txtFileLocation->setReadOnly(true);
    txtFileLocation->setStyleSheet(QStringLiteral("QLineEdit { background: palette(button); }"));
    // Its caption wraps over two lines.
    chkDesktop = new WrappingCheckBox(texts.desktop, m_frame);
    chkDesktop->setGeometry(twips(840, 1320, 4935, 435));

    // No click is connected in this constructor: what the two buttons do is left to the derived
    // window.
    m_action = new QPushButton(texts.action, this);
    m_action->setGeometry(twips(1560, 4680, 1335, 495));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setGeometry(twips(3720, 4680, 1335, 495));
}

bool DataFileWindow::loadDataFile(const QString& title, const QString& notOpen)
{
    setFixedSize(twips(6625, 5800));
    centreOnMainWindow(this);
    m_dataFile = LocateDataFile();
    // The window is already closing when false is returned, so the caller has to stop there; the
    // fields below are still blank.
    if (m_dataFile.isEmpty()) {
        dialogs().message(title, notOpen, DialogIcon::Critical, DialogButtons::Ok);
        close();
        return false;
    }
    lblFileName1->setText(m_dataFile.name);
    lblLocation1->setText(m_dataFile.folder);
    txtFileLocation->setText(m_dataFile.folder);
    // A data file "levy.db" is proposed as "levy.bkp"; the user may type another name.
    txtFileName->setText(m_dataFile.baseName() + QStringLiteral(".bkp"));
    return true;
}

void DataFileWindow::showWaitMessage(const QString& text, bool shown)
{
    lblMessage->setText(text);
    lblMessage->setVisible(shown);
    lblMessage->raise();
    // Paints at once, where update() would wait for an event loop that the coming work may hold
    // up.
    repaint();
    keepAnswering();
}
