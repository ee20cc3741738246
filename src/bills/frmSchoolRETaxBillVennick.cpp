/*
 * Prints school tax bills on the letter printer, starting at a given bill or at the first one, up
 * to an optional number of mailers. The OK handler checks the count, picks the printer and locks
 * the window; printBills then walks the bill numbers, reads each master row and hands one sheet
 * per bill to the section printer. Municipality and rate rows are read when the district and ward
 * change and serve the bills that follow. The run handles window events between bills, so
 * m_running guards against a second start or a close, and the code checks that the window still
 * exists before using its members.
 */
#include "bills/frmSchoolRETaxBillVennick.h"
#include "db/ReadJudgement.h"
#include "platform/ProgressRepaint.h"

#include "common/Format.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/Twips.h"
#include "printing/Canvas.h"
#include "printing/PrinterCanvas.h"
#include "printing/PrinterSettings.h"
#include "printing/Printers.h"
#include "printing/ReportFrame.h"
#include "bills/TaxBillParts.h"
#include "bills/TaxBillRun.h"
#include "bills/TaxBillWindows.h"
#include "db/ColumnCheck.h"
#include "db/DatabaseConnection.h"
#include "db/InstallationRows.h"
#include "db/Recordset.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>

namespace {

const QString Title = QStringLiteral("Print Real Estate Tax Bills");

// The start-bill walk compares numbers with numbers; a text that is no number (an added bill)
// matches only the same text.
bool isStartBill(const QString& typed, const QString& billNo)
{
    const QString t = typed.trimmed(), b = billNo.trimmed();
    const bool typedNumber = IsNumericText(t), billNumber = IsNumericText(b);
    // A number and a text that is no number cannot match, so the comparisons below work on two
    // values of one kind.
    if (typedNumber != billNumber)
        return false;
    if (!typedNumber)
        return t.compare(b, Qt::CaseInsensitive) == 0;
    // Comparing values lets a typed 0125 find bill 125. The truncation test refuses a typed
    // fraction: 125.4 rounds to 125 but differs from its own whole part, so it matches no bill.
    return qRound64(t.toDouble()) == qRound64(b.toDouble()) && std::trunc(t.toDouble()) == t.toDouble();
}

} // namespace

frmSchoolRETaxBillVennick::frmSchoolRETaxBillVennick(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSchoolRETaxBillVennick"));
    setWindowTitle(QStringLiteral("Print Real Estate Tax Bills - Vennick"));
    createControls();
}

void frmSchoolRETaxBillVennick::createControls()
{
    resize(twips(4800, 4690));
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    lblSBillNo = BillLabel(this, QStringLiteral("Start Bill #:"), 1440, 1080, 972, 252, right);
    txtSBillNo = BillBox(this, 2520, 1080, 975, 285, 20, QString());
    lblNumberOfMailers = BillLabel(this, QStringLiteral("# Of Mailers:"), 1440, 1440, 972, 252, right);
    txtNumberOfMailers = BillBox(this, 2520, 1440, 975, 285, 0, QString());
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(twips(1200, 2400, 1140, 390));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(twips(2640, 2400, 1140, 390));
    cmdCancel->setShortcut(Qt::Key_Escape);
    lblControl = BillLabel(this, QStringLiteral("Control #:"), 1680, 3120, 732, 252, right);
    txtControl = BillBox(this, 2520, 3120, 735, 285, 6, QString());
    lblName = BillLabel(this, QStringLiteral("Name:"), 480, 3600, 492, 252, right);
    txtName = BillBox(this, 1080, 3600, 3255, 285, 30, QString());
    for (QLineEdit* e : {txtControl, txtName}) {
        e->setEnabled(false);
        e->setFont(BillWindowBoldFont());
    }
    // The control number and name show progress only, so they stay hidden until OK starts a run.
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblName, txtName})
        w->hide();
    connect(cmdOK, &QPushButton::clicked, this, Trapped(this, &frmSchoolRETaxBillVennick::cmdOK_Click));
    connect(cmdCancel, &QPushButton::clicked, this, Trapped(this, &frmSchoolRETaxBillVennick::cmdCancel_Click));
}

void frmSchoolRETaxBillVennick::Form_Load()
{
    centreOnMainWindow(this);
}

void frmSchoolRETaxBillVennick::cmdCancel_Click()
{
    close();
}

void frmSchoolRETaxBillVennick::closeEvent(QCloseEvent* e)
{
    // Cancel's close() and the window frame's close button both arrive here, so this one test
    // keeps the window open for as long as printBills is using its boxes.
    if (m_running)
        e->ignore();
    else
        QWidget::closeEvent(e);
}

void frmSchoolRETaxBillVennick::cmdOK_Click()
{
    // printBills handles events between bills, so a second call could arrive while the first is
    // still on the stack; it must not start a run inside the run.
    if (m_running)
        return;
    if (!CheckedMailerCount(txtNumberOfMailers))
        return;
    // Without a printer the window closes before m_running is set, so closeEvent lets it go.
    if (!SelectPrinterForJob(PrinterRole::Letter, PrinterMessages::NoLetterPrinter)) {
        close();
        return;
    }
    // After the questions and the printer: everything the run reads is judged first.
    const WholeFileRun wholeFile(Connection());
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblName, txtName})
        w->show();
    repaint();
    // OK and Cancel wait while the run yields to the window between bills.
    m_running = true;
    cmdOK->setEnabled(false);
    cmdCancel->setEnabled(false);
    // The window can be destroyed while printBills handles events. This pointer then turns null,
    // which is the only way to tell afterwards whether the members below still exist.
    QPointer<frmSchoolRETaxBillVennick> self(this);
    try {
        printBills();
    } catch (const PrintError& e) {
        // Both failures are reported here and fall through to the code below, so the buttons come
        // back and the user can start again.
        ShowPrintFailure(Printer(), e);
    } catch (const ColumnCheck::BeyondTheTable& e) {
        ShowRefusedRun(Printer(), Title, e.text());
    }
    if (!self)
        return;
    m_running = false;
    cmdOK->setEnabled(true);
    cmdCancel->setEnabled(true);
}

void frmSchoolRETaxBillVennick::printBills()
{
    Canvas& printer = Printer();
    // The bill sets sizes only; it prints in Arial, from 8 points on the first bill as on the rest.
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(8);
    printer.setFontBold(false);
    printer.setFontItalic(false);
    Recordset bills = openSchoolBillNumbers(Connection());
    const QString start = txtSBillNo->text().trimmed();
    // The walk leaves the recordset standing on the matching bill, and the print loop goes on from
    // there. An empty box skips the walk and starts at the first bill; a number not found ends the
    // run before anything is printed.
    if (!start.isEmpty()) {
        while (!bills.eof() && !isStartBill(start, bills.text("BillNo")))
            bills.moveNext();
        if (bills.eof()) {
            dialogs().message(Title, QStringLiteral("Bill # not on file."), DialogIcon::None, DialogButtons::Ok);
            txtSBillNo->setFocus();
            return;
        }
    }
    repaint();
    // Three blanks stand for no district yet, so the first bill with a district and ward filled in
    // reads its municipality and rate rows.
    QString currentDistWard(3, QLatin1Char(' '));
    // The rate and the sheet live outside the loop because a bill in the same district and ward as
    // the one before it reuses them without another read.
    BillRecord rate;
    SchoolBillSheet sheet;
    qint32 printed = 0;
    QString stopText;
    for (; !bills.eof(); bills.moveNext()) {
        // Read again before every bill: the box may change while the run yields.
        const std::optional<qint32> mailers = MailerCount(txtNumberOfMailers->text());
        // The test comes before the bill is read: with a count of 3, the loop ends on the pass
        // after the third printed bill. When the box gives no count, the run goes on to the last
        // bill.
        if (mailers && *mailers == printed)
            break;
        const std::optional<BillRecord> row = readMasterRow(TaxKind::RealEstate, bills.text("BillNo"));
        // A bill number without a master row is passed over and does not use up one of the mailers
        // asked for.
        if (!row)
            continue;
        const BillRecord& bill = *row;
        txtControl->setText(bill.text("Control"));
        txtName->setText(bill.text("Name"));
        repaintProgress({txtControl, txtName});
        const QString distWard = bill.text("District") + bill.text("Ward");
        // Only the latest district and ward is kept. Bills come by number, so a district that
        // returns after another one is read again.
        if (distWard != currentDistWard) {
            const QString district = bill.text("District"), ward = bill.text("Ward");
            Recordset twp = openMunicipalityRow(Connection(), district, ward);
            // The rate year is the program clock's current year, not a year taken from the bill.
            const QString year = QString::number(programClock().today().year());
            Recordset rates = openRateRows(Connection(), distWard, year);
            // A missing row stops the run with its name instead of printing bills without it.
            if (twp.eof()) {
                stopText = missingMunicipalityRowText(district, ward);
                break;
            }
            if (rates.eof()) {
                stopText = QStringLiteral("The rate row of district %1, ward %2 for %3 is missing from Millfile.")
                               .arg(district, ward, year);
                break;
            }
            sheet.twpBoroName = SchoolBillTwpBoroName(twp.text("TwpBoro"), twp.text("District") + twp.text("Ward"));
            sheet.schoolName = twp.text("SchoolName");
            rate = BillRecord::fromCurrentRow(rates);
            currentDistWard = distWard;
        }
        // The sheet holds pointers, not copies. The row belongs to this pass alone, so the bill
        // pointer must be set again for each bill before printing.
        sheet.bill = &bill;
        sheet.rate = &rate;
        PrintSchoolBillSections(printer, sheet);
        ++printed;
        QPointer<frmSchoolRETaxBillVennick> self(this);
        QCoreApplication::processEvents();
        // If an event destroyed the window, the method leaves at once, because the text boxes used
        // below are gone too.
        if (!self)
            return;
    }
    // Reached after a full run and after a missing row alike, so the bills printed before the stop
    // are still sent out ahead of the message.
    printer.endDoc();
    if (!stopText.isEmpty()) {
        dialogs().message(Title, stopText, DialogIcon::Critical, DialogButtons::Ok);
        // The boxes are left filled here, so the control number and name still show the bill at
        // which the run stopped.
        return;
    }
    dialogs().message(Title, QStringLiteral("Printing Complete."), DialogIcon::None, DialogButtons::Ok);
    for (QLineEdit* e : {txtSBillNo, txtNumberOfMailers, txtControl, txtName})
        e->clear();
    txtSBillNo->setFocus();
}
