/*
 * Sends the distribution files of the ticked bodies to the desktop folder or out by mail, for one
 * kind of tax. Form_Load reads the district, ward, tax year and last distribution numbers, and
 * these have to be in place before the click handler builds file paths and mail subjects from
 * them. A click checks each ticked number, then each file, and starts the first transfer once both
 * checks have passed for them all. The number boxes carry the distribution number from step to
 * step: once rewritten as two digits, their text goes into the messages and the subjects.
 */
#include "distribution/TransferFilesWindow.h"

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Handlers.h"
#include "platform/Mailer.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/frmMessage.h"
#include "db/DbError.h"
#include "db/InstallationRows.h"
#include "db/Recordset.h"
#include "distribution/DistributionWindows.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

const QString EntryTitle = QStringLiteral("Enter Distribution Number");
const QString DesktopTitle = QStringLiteral("Transfer Distribution To Desktop");
const QString MailTitle = QStringLiteral("Transfer Distribution By EMail");

} // namespace

TransferFilesWindow::TransferFilesWindow(TaxKind kind, Transfer transfer, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_transfer(transfer)
{
    setWindowTitle(transfer == Transfer::Desktop ? QStringLiteral("Transfer Distribution File - Desktop")
                                                 : QStringLiteral("Transfer Distribution File - EMail"));
    createControls();
    // The per capita windows differ in background here; the controls and their places are the same
    // for both kinds of tax.
    if (kind == TaxKind::PerCapita)
        setPerCapitaBackground(this);
}

void TransferFilesWindow::createControls()
{
    resize(twips(4800, 5385));
    const QString frames[3] = {"County Distribution", "Township Distribution", "School Distribution"};
    const QString checks[3] = {"Transfer County Distribution", "Transfer Township Distribution", "Transfer School Distribution"};
    // Pointers to the member pointers, so that one loop can fill the named members. The arrays
    // here and in numberBox and checkBox are indexed by Body and must keep the same order: county,
    // township, school.
    QGroupBox** fra[3] = {&fraCounty, &fraTwp, &fraSchool};
    QCheckBox** chk[3] = {&chkCounty, &chkTownship, &chkSchool};
    QLabel** lbl[3] = {&lblCDisbNum, &lblTDisbNum, &lblSDisbNum};
    QLineEdit** txt[3] = {&txtCDisbNum, &txtTDisbNum, &txtSDisbNum};
    const int tops[3] = {240, 1560, 2880};
    for (Body b : AllBodies) {
        *fra[b] = framedBox(this, frames[b], twips(960, tops[b], 2775, 1095));
        *chk[b] = new QCheckBox(checks[b], *fra[b]);
        (*chk[b])->setGeometry(twips(120, 360, 2535, 255));
        // font() gives a copy, so the change takes effect when the copy is set back on the check
        // box.
        QFont plain = (*chk[b])->font();
        plain.setBold(false);
        (*chk[b])->setFont(plain);
        *lbl[b] = label(*fra[b], QStringLiteral("Distribution #:"), twips(480, 720, 1095, 255), Qt::AlignRight);
        *txt[b] = textBox(*fra[b], twips(1680, 720, 375, 285), 2);
    }
    if (m_transfer == Transfer::Desktop) {
        cmdTransfer = new QPushButton(QStringLiteral("&Copy To Desktop"), this);
        cmdTransfer->setGeometry(twips(1560, 4320, 1500, 390));
    } else {
        cmdTransfer = new QPushButton(QStringLiteral("&Email File"), this);
        cmdTransfer->setGeometry(twips(1800, 4320, 1140, 390));
    }
    cmdTransfer->setDefault(true);
    connect(cmdTransfer, &QPushButton::clicked, this, Trapped(this, &TransferFilesWindow::cmdTransfer_Click));
}

QLineEdit* TransferFilesWindow::numberBox(Body body) const
{
    QLineEdit* boxes[3] = {txtCDisbNum, txtTDisbNum, txtSDisbNum};
    return boxes[body];
}

QCheckBox* TransferFilesWindow::checkBox(Body body) const
{
    QCheckBox* boxes[3] = {chkCounty, chkTownship, chkSchool};
    return boxes[body];
}

// Ends in a blank so that callers can append the number directly. The confirmations, the mail
// subject and the list of partly sent mail all start from it.
QString TransferFilesWindow::resultPrefix(Body body) const
{
    return bodyName(body) + QLatin1Char(' ') + QLatin1String(distributionKind(m_kind).resultWord)
        + QStringLiteral(" Distribution # ");
}

void TransferFilesWindow::Form_Load()
{
    centreOnMainWindow(this);
    // A failed read closes the window, since without the district and tax year no file path could
    // be built.
    if (!RunTrapped(windowTitle(), [&] {
        Recordset district = districtRow(Connection());
        m_district = district.text("District");
        m_ward = district.text("Ward");
        m_taxYear = firstRateRowTaxYear(Connection());
        const auto proposals = readProposals(Connection(), m_kind);
        // Each box starts with the last number on record for its body, so the latest distribution
        // is offered without typing.
        for (Body b : AllBodies)
            numberBox(b)->setText(proposals[b].lastNumber);
    })) {
        close();
    }
}

void TransferFilesWindow::cmdTransfer_Click()
{
    // Later steps walk this list, not the check boxes, so its order (that of AllBodies) is also
    // the order of sending. With nothing ticked the loops do nothing and the window closes.
    QVector<Body> ticked;
    for (Body b : AllBodies) {
        if (checkBox(b)->isChecked())
            ticked << b;
    }
    // Empties the box at fault and puts the cursor there. It returns nothing, so "return
    // refuse(...)" also leaves the click handler with the window still open for another try.
    auto refuse = [&](Body b, const QString& text) {
        dialogs().message(EntryTitle, text, DialogIcon::Exclamation, DialogButtons::Ok);
        numberBox(b)->clear();
        numberBox(b)->setFocus();
    };
    // Every number is looked at before any file.
    for (Body b : ticked) {
        const QString text = numberBox(b)->text();
        if (text.trimmed().isEmpty())
            return refuse(b, bodyName(b) + QStringLiteral(" Distribution Number Must Be Specified"));
        if (!IsNumericText(text))
            return refuse(b, bodyName(b) + QStringLiteral(" Distribution Number Must Be Numeric"));
    }
    // Indexed by body, not by place in ticked, hence three entries even when fewer bodies are
    // ticked; the others stay empty.
    QVector<QString> paths(3);
    for (Body b : ticked) {
        const int number = *typedWholeNumber(numberBox(b)->text());
        // A typed 7 becomes 07, and the messages and the mail subject then read that form back
        // from the box.
        numberBox(b)->setText(twoDigits(number));
        paths[b] = DistributionFilePath(m_kind, b, m_district, MakeDistributionKey(m_taxYear, number));
        // A folder of that name is refused too. The message text is put together before refuse
        // clears the box, so it still shows the number.
        if (!QFileInfo(paths[b]).isFile())
            return refuse(b, bodyName(b) + QStringLiteral(" Distribution File #") + numberBox(b)->text()
                                 + QStringLiteral(" has not yet been created."));
    }
    // Counts by position because partlySentText needs to know where in ticked the sending stopped.
    // The first failure ends the click: later bodies are not tried, no confirmation appears and
    // the window stays open.
    for (qsizetype i = 0; i < ticked.size(); ++i) {
        const Body b = ticked[i];
        if (const auto failure = transfer(b, paths[b], QFileInfo(paths[b]).fileName(), numberBox(b)->text())) {
            // Mail that went out cannot be called back: the collector is told what not to send again.
            const bool partlyMailed = m_transfer == Transfer::EMail && i > 0;
            dialogs().message(m_transfer == Transfer::Desktop ? DesktopTitle : MailTitle,
                              partlyMailed ? *failure + partlySentText(ticked, i) : *failure, DialogIcon::None,
                              DialogButtons::Ok);
            return;
        }
    }
    // Reached when each ticked body went through, so a confirmation is never followed by a failure
    // from the same click.
    for (Body b : ticked) {
        if (m_transfer == Transfer::Desktop)
            dialogs().message(DesktopTitle,
                              resultPrefix(b) + numberBox(b)->text()
                                  + (m_kind == TaxKind::RealEstate ? QStringLiteral(" has been copied to your desktop.")
                                                                   : QStringLiteral(" has been copied.")),
                              DialogIcon::None, DialogButtons::Ok);
        else
            dialogs().message(MailTitle, resultPrefix(b) + numberBox(b)->text() + QStringLiteral(" has been E-Mailed"),
                              DialogIcon::None, DialogButtons::Ok);
    }
    close();
}

// An empty result means success; otherwise the text is ready to show, and the caller puts up the
// dialog.
std::optional<QString> TransferFilesWindow::transfer(Body body, const QString& path, const QString& name,
                                                    const QString& number)
{
    if (m_transfer == Transfer::Desktop) {
        // Without a desktop folder nothing is copied anywhere else.
        const QString desktop = Paths::desktopFolder();
        // The tests run left to right and stop at the first that fails, so the copy is tried only
        // with an existing folder. Without one, error stays empty and the general message stands
        // alone.
        QString error;
        if (desktop.isEmpty() || !QFileInfo(desktop).isDir()
            || !copyFileReplacing(path, QDir(desktop).filePath(name), &error)) {
            // The copy's own reason after the message, when it has one (a name that is the data file's).
            const QString text = QStringLiteral("Error Copying File(s) To Desktop");
            return error.isEmpty() ? text : text + QStringLiteral("\n\n") + error;
        }
        return std::nullopt;
    }
    // District 39 and ward 0 end the subject with " - District 39-0". The same text is passed
    // twice to Mailer::send.
    const QString subject = resultPrefix(body) + number + QStringLiteral(" - District ") + m_district + QLatin1Char('-') + m_ward;
    QString reason;
    // Held in an optional so that reset() can end the wait message as soon as sending returns,
    // before the caller shows any dialog.
    std::optional<WaitMessage> wait(std::in_place, WaitText::Emailing);
    const bool sent = Mailer::send(QStringLiteral("MailRecipient"), subject, subject, path, name,
                                   &reason);
    wait.reset();
    if (!sent)
        return Mailer::failureText(QStringLiteral("Error Sending Email - Please make sure that you have already "
                                                  "created the distribution file and have entered the correct "
                                                  "distribution number."),
                                   reason);
    return std::nullopt;
}

// failed is a position in ticked, not a Body. With county and school ticked and school failing,
// failed is 1: county is listed as sent, school as not sent. The caller asks for this text only
// when failed is above 0, so the first list has at least one entry.
QString TransferFilesWindow::partlySentText(const QVector<Body>& ticked, qsizetype failed) const
{
    QString text = QStringLiteral("\n\nAlready E-Mailed, not to be sent again:");
    for (qsizetype i = 0; i < ticked.size(); ++i) {
        // The second heading goes in just before the failed body, so that body and those never
        // tried fall under it.
        if (i == failed)
            text += QStringLiteral("\n\nNot E-Mailed:");
        text += QLatin1Char('\n') + resultPrefix(ticked[i]) + numberBox(ticked[i])->text();
    }
    return text;
}
