/*
 * Prints per capita tax bills by the order, billing period and notice type chosen in the window.
 * Form_Load reads the installation and keeps the text of a missing row for the OK button to show.
 * cmdOK_Click is the whole run: it checks the entries, sets up the printer, opens the bill
 * selection and fills one sheet with what holds for the run. It then gives the walk two functions,
 * one deciding whether a bill prints and one printing it. MailerSequence belongs to the window, so
 * it outlives a run.
 */
#include "bills/frmPCPrintTaxBills.h"
#include "db/ReadJudgement.h"

#include "db/ColumnCheck.h"
#include "common/Format.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/ProgramState.h"
#include "platform/ProgressRepaint.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/WrappingCheckBox.h"
#include "printing/Canvas.h"
#include "printing/PrinterSettings.h"
#include "bills/TaxBillRun.h"
#include "bills/TaxBillWindows.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "db/InstallationRows.h"

namespace {

const QString Title = QStringLiteral("Print Per Capita Tax Bills");

} // namespace

frmPCPrintTaxBills::frmPCPrintTaxBills(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPCPrintTaxBills"));
    setWindowTitle(Title);
    createControls();
}

void frmPCPrintTaxBills::createControls()
{
    resize(twips(4800, 5300));
    QPalette cyan = palette();
    cyan.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF));
    setPalette(cyan);
    setAutoFillBackground(true);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    lblSBillNo = BillLabel(this, QStringLiteral("Start Bill #:"), 240, 360, 975, 255, right);
    txtBillNo = BillBox(this, 1320, 360, 975, 285, 5, QStringLiteral("Enter Start Bill #"));
    WatchBillNumberBox(txtBillNo);
    lblNumberOfMailers = BillLabel(this, QStringLiteral("# Of Mailers:"), 240, 720, 975, 255, right);
    txtNumberOfMailers = BillBox(this, 1320, 720, 975, 285, 0, QStringLiteral("Enter Number Of Mailers"));
    optBillNo = new QRadioButton(QStringLiteral("Bill #"), this);
    optBillNo->setGeometry(twips(2640, 120, 975, 255));
    optBillNo->setToolTip(QStringLiteral("Click For Bill # Order"));
    optName = new QRadioButton(QStringLiteral("Name"), this);
    optName->setGeometry(twips(2640, 360, 975, 255));
    optName->setChecked(true);
    optZipCode = new QRadioButton(QStringLiteral("Zipcode"), this);
    optZipCode->setGeometry(twips(2640, 600, 975, 255));
    optZipCode->setToolTip(QStringLiteral("Click For Zipcode Order"));
    chkPlainPaperCopy = new QCheckBox(QStringLiteral("Ascending Order"), this);
    chkPlainPaperCopy->setGeometry(twips(2640, 960, 1575, 255));
    chkPlainPaperCopy->setChecked(true);
    // Both on two lines, as wide as the window lets them be.
    chkSecondNotice = new WrappingCheckBox(QStringLiteral("Print 2nd Notice Disregard If Paid"), this);
    chkSecondNotice->setGeometry(twips(2640, 1320, 2040, 450));
    chkPrintAddr = new WrappingCheckBox(QStringLiteral("Print Mailing Address On A Separate Page"), this);
    chkPrintAddr->setGeometry(twips(2640, 1800, 2040, 450));
    fraBilling = new QGroupBox(QStringLiteral("Billing Time Frame"), this);
    fraBilling->setGeometry(twips(1560, 2280, 1575, 975));
    // Both billing buttons have the group box as parent, so Qt keeps them exclusive apart from the
    // three order buttons, whose parent is the window. Choosing a billing period leaves the order
    // as it was.
    optBillEarly = new QRadioButton(QStringLiteral("Early Billing"), fraBilling);
    optBillEarly->setGeometry(twips(120, 360, 1215, 255));
    optBillEarly->setChecked(true);
    optBillLate = new QRadioButton(QStringLiteral("Late Billing"), fraBilling);
    optBillLate->setGeometry(twips(120, 600, 1215, 255));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(twips(1080, 3480, 1140, 390));
    cmdOK->setDefault(true);
    cmdOK->setToolTip(QStringLiteral("OK"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setGeometry(twips(2520, 3480, 1140, 390));
    cmdExit->setShortcut(Qt::Key_Escape);
    cmdExit->setToolTip(QStringLiteral("Cancel"));

    lblControl = BillLabel(this, QStringLiteral("Control #:"), 1440, 4080, 735, 255, right);
    txtControl = BillBox(this, 2280, 4080, 735, 285, 6, QStringLiteral("Control #"));
    lblName = BillLabel(this, QStringLiteral("Name:"), 360, 4440, 495, 255, right);
    txtName = BillBox(this, 960, 4440, 3255, 285, 50, QStringLiteral("Name"));
    // The run writes these two boxes to show the bill being printed, so typing is shut off. They
    // stay hidden until cmdOK_Click gets past its checks.
    for (QLineEdit* e : {txtControl, txtName}) {
        e->setEnabled(false);
        e->setFont(BillWindowBoldFont());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblName, txtName})
        w->hide();

    connect(cmdOK, &QPushButton::clicked, this, Trapped(this, &frmPCPrintTaxBills::cmdOK_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &frmPCPrintTaxBills::cmdExit_Click));
    connect(optBillNo, &QRadioButton::clicked, this, Trapped(this, &frmPCPrintTaxBills::optBillNo_Click));
    connect(optZipCode, &QRadioButton::clicked, this, Trapped(this, &frmPCPrintTaxBills::optZipCode_Click));
}

void frmPCPrintTaxBills::Form_Load()
{
    centreOnMainWindow(this);
    try {
        // A missing row does not keep the window from opening: its text is kept, and cmdOK_Click
        // shows it and goes no further. A successful read empties the text again.
        m_setup = makePCBillSetup(readBillInstallation(Connection(), CurrentTaxYear));
        m_missingRow.clear();
    } catch (const MissingRowError& e) {
        m_missingRow = e.text();
    }
    // Late billing is proposed from May on: in April the month is 4 and the early button set in
    // createControls stays, in May it is 5 and the late one takes over.
    if (programClock().today().month() > 4)
        optBillLate->setChecked(true);
}

void frmPCPrintTaxBills::optBillNo_Click()
{
    optBillNo->setChecked(true);
}

void frmPCPrintTaxBills::optZipCode_Click()
{
    optZipCode->setChecked(true);
}

void frmPCPrintTaxBills::cmdExit_Click()
{
    close();
}

void frmPCPrintTaxBills::warn(const QString& title, const QString& text)
{
    dialogs().message(title, text, DialogIcon::Exclamation, DialogButtons::Ok);
}

void frmPCPrintTaxBills::cmdOK_Click()
{
    if (!m_missingRow.isEmpty()) {
        dialogs().message(Title, m_missingRow, DialogIcon::Critical, DialogButtons::Ok);
        return;
    }
    if (!optBillNo->isChecked() && !optName->isChecked() && !optZipCode->isChecked()) {
        warn(QStringLiteral("Select Order"), QStringLiteral("Either Bill #, Name or Zip Code Order Must Be Selected"));
        optBillNo->setFocus();
        return;
    }
    txtBillNo->setText(FormatRightAligned(txtBillNo->text(), QStringLiteral("####0")));
    // The optional result tells a refused count from a number. A refusal ends the run here, before
    // the printer is touched.
    const std::optional<qint32> mailers = CheckedMailerCount(txtNumberOfMailers);
    if (!mailers)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblName, txtName})
        w->show();
    // The run goes on inside this click, so the boxes just shown are painted now instead of
    // waiting for the event loop.
    repaint();

    Canvas* printer = SetUpBillPrinter(PrinterMessages::NoLetterSizePrinter, chkPrintAddr->isChecked());
    if (!printer)
        return;
    // After the questions and the printer: everything the run reads is judged first.
    const WholeFileRun wholeFile(Connection());
    // What is the same for the whole run goes into the sheet here; the paid marks, the row
    // pointers and the mailer number are set bill by bill in the two walk functions.
    PCBillSheet sheet;
    sheet.setup = &m_setup;
    Recordset county = openCountyRow(Connection());
    // The name is made exactly 30 characters wide: one of 12 letters gets 18 blanks, a longer one
    // is cut, and a missing county row gives 30 blanks.
    sheet.countyName = (county.eof() ? QString() : county.text("County")).left(30).leftJustified(30);

    // The selection takes 0 for bill number, 1 for name and 2 for zip code. The check above made
    // sure one of the three is chosen, so the last case needs no test of its own.
    const int order = optBillNo->isChecked() ? 0 : optName->isChecked() ? 1 : 2;
    const bool second = chkSecondNotice->isChecked();
    const QString startBill = txtBillNo->text().trimmed();
    Recordset rows;
    if (!OpenBillSelection(rows, PCBillSelectionSql(order, chkPlainPaperCopy->isChecked(), second), txtBillNo, Title, MailerSequence))
        return;
    repaint();
    sheet.municipalityName = m_setup.municipality.text("TwpBoro").left(30).leftJustified(30);
    sheet.early = optBillEarly->isChecked();
    sheet.bodies = BodiesOfRun(m_setup.districtRate, sheet.early);
    if (!RunBillsABody(sheet.bodies, sheet.early, Title))
        return;
    sheet.secondNotice = second;
    sheet.billNoOrder = optBillNo->isChecked();
    sheet.printAddress = chkPrintAddr->isChecked();
    sheet.assessmentOfficeContact = Settings::text(QStringLiteral("AssessmentOfficeContact"));
    sheet.printed = programClock().today();

    BillWalk walk;
    walk.kind = TaxKind::PerCapita;
    walk.mailers = *mailers;
    walk.oneBillAsked = !startBill.isEmpty() && !LateBillingRun;
    // The paid marks are emptied for each bill so that none of the bill before reaches
    // PCBillTotalDue. A bill must pass the second-notice test and the late-billing test where they
    // apply, and one whose total due comes to zero is left out.
    walk.prints = [&](const CurrentBill& bill) {
        sheet.paid = PaidBodies{};
        if (second && !PCSecondNoticeDue(bill.master, bill.amountRow(), sheet.bodies, sheet.paid))
            return false;
        if (LateBillingRun && !LateBillPasses(Connection(), TaxKind::PerCapita, bill))
            return false;
        return PCBillTotalDue(bill.amountRow(), sheet.bodies, sheet.paid) != Currency();
    };
    walk.printBill = [&](const CurrentBill& bill) {
        txtControl->setText(bill.master.text("Control"));
        txtName->setText(bill.addressRow().text("Name").toUpper());
        repaintProgress({txtControl, txtName});
        // These are pointers into the bill the walk holds at the moment, so they are set anew for
        // each bill and used at once by PrintPCBillPages. Keeping them past this call would leave
        // them pointing at a bill the walk has left.
        sheet.master = &bill.master;
        sheet.amounts = &bill.amountRow();
        sheet.address = &bill.addressRow();
        sheet.mailerSequence = MailerSequence;
        PrintPCBillPages(*printer, sheet);
    };
    const std::optional<BillRunEnding> ending =
        PrintBillRun(*printer, [&] { return WalkBills(rows, walk, MailerSequence); }, Title, startBill);
    // Without an ending the window stays open with its entries. With one, emptying the boxes and
    // closing the window are decided separately, and MailerSequence is left alone in either case.
    if (!ending)
        return;
    if (ending->emptyBoxes) {
        for (QLineEdit* e : {txtBillNo, txtNumberOfMailers, txtControl, txtName})
            e->clear();
        txtBillNo->setFocus();
    }
    if (ending->closeWindow)
        close();
}
