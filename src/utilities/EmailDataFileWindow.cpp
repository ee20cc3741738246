/*
 * Zips a copy of the data file and mails the archive, telling the user how it went. Form_Load must
 * run before the button is used: it opens the district row and makes the zip object that the click
 * relies on. The click zips first and mails only a fresh archive, under one wait message that
 * changes its text between the two steps.
 */
#include "utilities/EmailDataFileWindow.h"

#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/Mailer.h"
#include "platform/Twips.h"
#include "platform/frmMessage.h"
#include "db/DatabaseConnection.h"
#include "db/InstallationRows.h"
#include "utilities/EmailDataFile.h"

#include <optional>

EmailDataFileWindow::EmailDataFileWindow(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(caption);
    cmdZipAndEmail = new QPushButton(QStringLiteral("Zip And Email"), this);
    cmdZipAndEmail->setGeometry(twips(1560, 1200, 1575, 495));
    connect(cmdZipAndEmail, &QPushButton::clicked, this, Trapped(this, &EmailDataFileWindow::cmdZipAndEmail_Click));
}

void EmailDataFileWindow::Form_Load()
{
    setFixedSize(twips(4800, 3600));
    centreOnMainWindow(this);
    m_districtRows = openDistrictRow(Connection());
    ZipObject = new cZip(this);
}

void EmailDataFileWindow::cmdZipAndEmail_Click()
{
    const DataFileArchive archive = DataFileArchiveOf(Connection().dataFilePath());
    // Held in an optional so that it can be taken down before a message box opens, on the failing
    // paths as on the good one.
    std::optional<WaitMessage> wait(std::in_place, WaitText::Zipping);
    QString error;
    if (!ZipDataFile(*ZipObject, archive, &error)) {
        // Nothing is mailed without a fresh archive: an old one would go out as today's.
        wait.reset();
        dialogs().message(QStringLiteral("Email Data File"),
                          QStringLiteral("The data file could not be zipped.\n\n") + error, DialogIcon::Critical,
                          DialogButtons::Ok);
        return;
    }

    wait->setText(WaitText::Emailing);
    // Without a district row nothing is sent: sent stays false and reason empty, and the failure
    // message below is shown.
    bool sent = false;
    QString reason;
    if (!m_districtRows.eof()) {
        // One text serves as subject and body; district "12" and ward "3" end it in "District
        // 12-3".
        const QString text = DataFileMailText(m_districtRows.text("District"), m_districtRows.text("Ward"));
        sent = Mailer::send(QStringLiteral("DataFileMailRecipient"), text, text,
                            archive.zipFilePath, archive.zipFileName, &reason);
    }
    wait.reset();
    if (!sent) {
        dialogs().message(QStringLiteral("Email Data File"),
                          Mailer::failureText(QStringLiteral("Error Sending Email."), reason), DialogIcon::None,
                          DialogButtons::Ok);
        return;
    }
    dialogs().message(QStringLiteral("Zip And E-Mail Data File"),
                      QStringLiteral("Ostrey County Levykeep Data File has been E-Mailed"), DialogIcon::None,
                      DialogButtons::Ok);
    // Reached only after a successful mailing; after a failure the window stays open, so the user
    // can try again.
    close();
}
