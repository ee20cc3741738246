/*
 * Writes the real estate left-for-collection data as a comma-separated file on the desktop and, if
 * the box is ticked, mails a copy of it. cmdCreate_Click takes the steps in a fixed order: read
 * and check the stored data, write the file, copy it to the returns folder, mail the copy. A step
 * that fails shows its own message and ends the run there, and what earlier steps wrote stays in
 * place.
 */
#include "reports/frmRECreateReturnsFile.h"
#include "db/ReadJudgement.h"
#include "db/InsideStatements.h"

#include "common/CommaSeparated.h"
#include "db/ColumnCheck.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Handlers.h"
#include "platform/Mailer.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/frmMessage.h"
#include "db/DatabaseConnection.h"
#include "reports/ReturnsFile.h"

#include <QDir>

#include <optional>

namespace {

const QString CreateTitle = QStringLiteral("Create Left For Collections File");
const QString MailTitle = QStringLiteral("Email Left For Collections File");

void say(const QString& title, const QString& text, DialogIcon icon)
{
    dialogs().message(title, text, icon, DialogButtons::Ok);
}

} // namespace

frmRECreateReturnsFile::frmRECreateReturnsFile(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Create Tax Returns File"));
    resize(twips(6375, 3600));
    lblCreate = new QLabel(QStringLiteral("***  The Data File will be created on your DeskTop  ***"), this);
    lblCreate->setGeometry(twips(240, 240, 5775, 255));
    lblCreate->setAlignment(Qt::AlignCenter);
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    lblCreate->setFont(bold);
    chkEmail = new QCheckBox(QStringLiteral("Email the file to Tax Claim"), this);
    chkEmail->setGeometry(twips(2160, 840, 2295, 195));
    // Mailing is the default; the user has to clear the box to get the desktop file alone.
    chkEmail->setChecked(true);
    cmdCreate = new QPushButton(QStringLiteral("&Create"), this);
    cmdCreate->setGeometry(twips(2520, 1560, 1215, 375));
    connect(cmdCreate, &QPushButton::clicked, this, Trapped(this, &frmRECreateReturnsFile::cmdCreate_Click));
}

void frmRECreateReturnsFile::Form_Load()
{
    centreOnMainWindow(this, 390);
}

void frmRECreateReturnsFile::cmdCreate_Click()
{
    ReturnsInstallation inst;
    ReturnsLines lines;
    bool plainName = false;
    // The three results are declared outside so that they outlive the trapped block. A false
    // result means the reading broke off: the window stays open and nothing has been written.
    if (!RunTrapped(CreateTitle, [&] {
            // Nothing on the screen moves until the file is written: the check's and the bills'
            // statements answer the window system from inside the driver.
            const AnswerInsideStatements answering(Connection(), keepAnswering);
            const WholeFileRun wholeFile(Connection());
            inst = ReadReturnsInstallation(Connection());
            // The name comes from stored values: it must not reach into another folder.
            plainName = isPlainFileName(ReturnsFileName(inst));
            // With an unusable name the bills are not read at all, and lines stays empty.
            if (plainName)
                lines = ReadReturnsLines(Connection(), inst, keepAnswering);
        }))
        return;
    // The guards inside the block ended with it, so this message and the later ones are shown with
    // neither in force.
    if (!plainName) {
        say(CreateTitle,
            QStringLiteral("The district \"") + inst.district + QStringLiteral("\" and tax year \"") + inst.taxYear
                + QStringLiteral("\" do not make a plain file name. No file was written."),
            DialogIcon::Critical);
        return;
    }
    if (!lines.integrityText.isEmpty()) {
        // Nothing is written: an earlier file stays as it was.
        say(QString::fromLatin1(IntegrityErrorTitle), lines.integrityText, DialogIcon::Critical);
        // An integrity stop closes the window, unlike a bad name or a failed write, which leave it
        // open for another try.
        close();
        return;
    }

    const QString name = ReturnsFileName(inst);
    const QString path = QDir(Paths::desktopFolder()).filePath(name);
    QString error;
    // The empty folder is tested first because QDir takes an empty path as the current directory,
    // and the file would otherwise be written there.
    if (Paths::desktopFolder().isEmpty() || !writeFileAtomically(path, CommaFileBytes(lines.lines), &error)) {
        say(CreateTitle, QStringLiteral("The file ") + path + QStringLiteral(" could not be written. ") + error,
            DialogIcon::Critical);
        return;
    }
    say(CreateTitle, QStringLiteral("Left For Collections File is created and on your desktop."),
        DialogIcon::Information);
    if (!chkEmail->isChecked()) {
        close();
        return;
    }

    const QString folder = Paths::returnsFolder();
    const QString copy = QDir(folder).filePath(name);
    // mkpath also succeeds when the folder already exists. If it fails, the copy is not attempted.
    if (!QDir().mkpath(folder) || !copyFileReplacing(path, copy, &error)) {
        say(MailTitle, QStringLiteral("The file could not be copied to ") + copy + QStringLiteral(". ") + error,
            DialogIcon::Critical);
        return;
    }
    // For tax year 2023, district 12 and ward 3 the subject ends in "for Tax Year 2023 - District
    // 12-3".
    const QString subject = QStringLiteral("Real Estate RETURNS PROOF & DATABASE for Tax Year ") + inst.taxYear
                            + QStringLiteral(" - District ") + inst.district + QLatin1Char('-') + inst.ward;
    // mail has already told the user why it failed, so nothing is added here. The desktop file and
    // the copy both remain, and the window stays open.
    if (!mail(copy, name, subject))
        return;
    say(MailTitle, QStringLiteral("The Left For Collections file has been emailed to the County"),
        DialogIcon::Information);
    close();
}

bool frmRECreateReturnsFile::mail(const QString& path, const QString& name, const QString& subject)
{
    const QString recipientKey = QStringLiteral("ReturnsFileRecipient");
    // Checked before the wait message goes up, so a missing setting is reported without a send
    // being tried.
    if (Mailer::recipient(recipientKey).isEmpty()) {
        say(MailTitle,
            QStringLiteral("No address is set for the tax claim bureau (levykeep.ini [Mail] ReturnsFileRecipient). "
                           "Nothing was sent."),
            DialogIcon::Exclamation);
        return false;
    }
    QString error;
    // Held in an optional so that reset can take the wait message down before the failure text
    // appears; a plain local would stay up behind that dialog until the function returned.
    std::optional<WaitMessage> wait(std::in_place, WaitText::Emailing);
    const bool sent = Mailer::send(recipientKey, subject, subject, path, name, &error);
    wait.reset();
    if (!sent) {
        say(MailTitle, Mailer::failureText(QStringLiteral("The file could not be mailed."), error), DialogIcon::Critical);
        return false;
    }
    return true;
}
