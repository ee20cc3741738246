/*
 * Gathers the choices for a run of real estate bills and drives the run. Form_Load has to come
 * before OK, because it fills m_setup or keeps the text of the missing row in m_missingRow.
 * cmdOK_Click then checks the choices, gets a printer, opens the selected bills and walks them
 * through three callbacks. One REBillSheet carries the data to the printed page: its run-wide
 * fields are set once, its bill fields again for every bill.
 */
#include "bills/frmREPrintTaxBills.h"
#include "db/ReadJudgement.h"

#include "db/ColumnCheck.h"
#include "common/Format.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/ProgramState.h"
#include "platform/ProgressRepaint.h"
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

// Window caption and dialog title in one, also handed to the run functions, so a change here shows
// in all of them.
const QString Title = QStringLiteral("Print Real Estate Tax Bills");

} // namespace

frmREPrintTaxBills::frmREPrintTaxBills(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREPrintTaxBills"));
    setWindowTitle(Title);
    createControls();
}

void frmREPrintTaxBills::createControls()
{
    resize(twips(4800, 5800));
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    lblSBillNo = BillLabel(this, QStringLiteral("Start Bill #:"), 240, 360, 975, 255, right);
    txtBillNo = BillBox(this, 1320, 360, 975, 285, 5, QStringLiteral("Enter Control #"));
    WatchBillNumberBox(txtBillNo);
    lblNumberOfMailers = BillLabel(this, QStringLiteral("# Of Mailers:"), 240, 720, 975, 255, right);
    txtNumberOfMailers = BillBox(this, 1320, 720, 975, 285, 0, QString());
    optBillNo = new QRadioButton(QStringLiteral("Bill #"), this);
    optBillNo->setGeometry(twips(2640, 240, 855, 255));
    optBillNo->setChecked(true);
    optZipCode = new QRadioButton(QStringLiteral("ZipCode"), this);
    optZipCode->setGeometry(twips(2640, 480, 975, 255));
    chkPlainPaperCopy = new QCheckBox(QStringLiteral("Ascending Order"), this);
    chkPlainPaperCopy->setGeometry(twips(2640, 840, 1575, 255));
    chkPlainPaperCopy->setChecked(true);
    // On two lines, as wide as the window lets it be.
    chkPrintAddr = new WrappingCheckBox(QStringLiteral("Print Mailing Address On A Separate Page"), this);
    chkPrintAddr->setGeometry(twips(2640, 1200, 2040, 450));
    chkPrintHomestead = new QCheckBox(QStringLiteral("Print Coupons"), this);
    chkPrintHomestead->setGeometry(twips(360, 1560, 1935, 315));
    chkPrintHomestead->setFont(BillWindowBoldFont());
    // Qt keeps radio buttons exclusive among children of one parent. The group box separates this
    // pair from Bill # and ZipCode, which belong to the window; with a common parent, choosing
    // School Bill would clear the chosen order.
    fraBilling = new QGroupBox(QStringLiteral("Billing Time Frame"), this);
    fraBilling->setGeometry(twips(1560, 2280, 1575, 975));
    optBillEarly = new QRadioButton(QStringLiteral("County Bill"), fraBilling);
    optBillEarly->setGeometry(twips(120, 360, 1215, 255));
    optBillEarly->setChecked(true);
    optBillLate = new QRadioButton(QStringLiteral("School Bill"), fraBilling);
    optBillLate->setGeometry(twips(120, 600, 1215, 255));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(twips(1080, 3480, 1140, 390));
    cmdOK->setDefault(true);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setGeometry(twips(2520, 3480, 1140, 390));
    // A plain QWidget does not close on Escape as a QDialog does, so the key is bound to the
    // button.
    cmdExit->setShortcut(Qt::Key_Escape);

    const QFont bold = BillWindowBoldFont();
    lblControl = BillLabel(this, QStringLiteral("Control #:"), 1560, 4200, 735, 255, right);
    txtControl = BillBox(this, 2400, 4200, 735, 285, 6, QStringLiteral("Enter Control #"));
    lblMap = BillLabel(this, QStringLiteral("Map #:"), 600, 4560, 615, 255);
    txtMap3 = BillBox(this, 1200, 4560, 855, 285, 8, QStringLiteral("Enter Map #3"));
    lblMapDash1 = BillLabel(this, QStringLiteral("-"), 2040, 4560, 135, 255, Qt::AlignCenter);
    txtMap4 = BillBox(this, 2160, 4560, 735, 285, 6, QStringLiteral("Enter Map #4"));
    lblMapDash2 = BillLabel(this, QStringLiteral("-"), 2880, 4560, 135, 255, Qt::AlignCenter);
    txtMap5 = BillBox(this, 3000, 4560, 1095, 285, 9, QStringLiteral("Enter Map #5"));
    lblName = BillLabel(this, QStringLiteral("Name:"), 360, 4920, 495, 255, right);
    txtName = BillBox(this, 960, 4920, 3255, 285, 30, QStringLiteral("Enter Name"));
    // These boxes only display the bill being worked on, so they take no input.
    for (QLineEdit* e : {txtControl, txtMap3, txtMap4, txtMap5, txtName}) {
        e->setEnabled(false);
        e->setFont(bold);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblMap, lblName, txtName})
        w->hide();

    // Qt emits clicked for the user's action but not for setChecked, so setting a button from code
    // does not run these handlers.
    connect(cmdOK, &QPushButton::clicked, this, Trapped(this, &frmREPrintTaxBills::cmdOK_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &frmREPrintTaxBills::cmdExit_Click));
    connect(optBillNo, &QRadioButton::clicked, this, Trapped(this, &frmREPrintTaxBills::optBillNo_Click));
    connect(optZipCode, &QRadioButton::clicked, this, Trapped(this, &frmREPrintTaxBills::optZipCode_Click));
}

void frmREPrintTaxBills::Form_Load()
{
    centreOnMainWindow(this);
    // A missing installation row is reported when the collector asks for bills, so a window
    // handed a bill still opens.
    try {
        // If the read throws, m_setup keeps what it held before and the text in m_missingRow
        // blocks OK. A later load that succeeds clears the text and so lifts the block. Other
        // kinds of error are not caught here.
        m_setup = makeREBillSetup(readBillInstallation(Connection(), CurrentTaxYear));
        m_missingRow.clear();
    } catch (const MissingRowError& e) {
        m_missingRow = e.text();
    }
    // Preselects by month alone: 30 April leaves County Bill checked, 1 May switches to School
    // Bill. The user can still change it.
    if (programClock().today().month() > 4)
        optBillLate->setChecked(true);
}

void frmREPrintTaxBills::optBillNo_Click()
{
    optBillNo->setChecked(true);
}

void frmREPrintTaxBills::optZipCode_Click()
{
    optZipCode->setChecked(true);
}

void frmREPrintTaxBills::cmdExit_Click()
{
    close();
}

void frmREPrintTaxBills::warn(const QString& title, const QString& text)
{
    dialogs().message(title, text, DialogIcon::Exclamation, DialogButtons::Ok);
}

void frmREPrintTaxBills::cmdOK_Click()
{
    // Comes first because m_setup, which the sheet points to below, cannot be relied on without
    // the row.
    if (!m_missingRow.isEmpty()) {
        dialogs().message(Title, m_missingRow, DialogIcon::Critical, DialogButtons::Ok);
        return;
    }
    if (!optBillEarly->isChecked() && !optBillLate->isChecked()) {
        warn(QStringLiteral("Enter Billing Time Frame"), QStringLiteral("Billing Time Frame must be selected."));
        return;
    }
    // The box is rewritten before the selection is opened with it. The start number is later read
    // from this text and trimmed, so padding does not count as an entry.
    txtBillNo->setText(FormatRightAligned(txtBillNo->text(), QStringLiteral("####0")));
    if (!optBillNo->isChecked() && !optZipCode->isChecked()) {
        warn(QStringLiteral("Select Order"), QStringLiteral("Either Bill # or Zip Code Order Must Be Selected"));
        optBillNo->setFocus();
        return;
    }
    // The test is for a missing result, not for zero: a returned count of 0 goes on to the walk.
    const std::optional<qint32> mailers = CheckedMailerCount(txtNumberOfMailers);
    if (!mailers)
        return;
    repaint();

    const bool school = optBillLate->isChecked();
    Canvas* printer = SetUpBillPrinter(PrinterMessages::NoLaserPrinter, chkPrintAddr->isChecked());
    if (!printer)
        return;
    // After the questions and the printer: everything the run reads is judged first.
    const WholeFileRun wholeFile(Connection());
    // Shown only once there is a printer, so a first run that gets none leaves the hidden ones
    // hidden. Nothing here hides them again afterwards.
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblMap, lblMapDash1, lblMapDash2, txtMap3,
                                                      txtMap4, txtMap5, lblName, txtName})
        w->show();

    REBillSheet sheet;
    sheet.setup = &m_setup;
    Recordset county = openCountyRow(Connection());
    // Exactly 32 characters: a name of 6 gains 26 blanks, one of 40 loses its last 8, and without
    // a county row the field is all blanks.
    sheet.countyName = (county.eof() ? QString() : county.text("County")).left(32).leftJustified(32);
    if (!county.eof())
        sheet.claimBureauAddress = ClaimBureauAddressLine(county.text("Addr2"), county.text("City"), county.text("State"),
                                                          county.text("ZipCode"));

    const QString startBill = txtBillNo->text().trimmed();
    Recordset rows;
    if (!OpenBillSelection(rows, REBillSelectionSql(optZipCode->isChecked(), chkPlainPaperCopy->isChecked()), txtBillNo, Title,
                           MailerSequence))
        return;
    sheet.municipalityName = m_setup.municipality.text("TwpBoro").left(30).leftJustified(30);
    repaint();
    // Both calls take the flag for the early bill, hence the negation: County Bill makes school
    // false and passes true.
    sheet.bodies = BodiesOfRun(m_setup.districtRate, !school);
    if (!RunBillsABody(sheet.bodies, !school, Title))
        return;
    sheet.schoolBill = school;
    sheet.zipOrder = optZipCode->isChecked();
    sheet.printCoupons = chkPrintHomestead->isChecked();
    sheet.printAddress = chkPrintAddr->isChecked();
    // Read once, so a run that passes midnight carries a single date.
    sheet.printed = programClock().today();

    BillWalk walk;
    walk.kind = TaxKind::RealEstate;
    walk.mailers = *mailers;
    // A start number counts as a request for one bill only outside a late billing run; a blank box
    // never does.
    walk.oneBillAsked = !startBill.isEmpty() && !LateBillingRun;
    walk.showProgress = [this](const BillRecord& m) {
        txtControl->setText(m.text("Control"));
        txtMap3->setText(m.text("Map3"));
        txtMap4->setText(m.text("Map4"));
        txtMap5->setText(m.text("Map5"));
        txtName->setText(m.text("Name").toUpper());
        repaintProgress({txtControl, txtMap3, txtMap4, txtMap5, txtName});
    };
    // A late run first drops bills that LateBillPasses rejects. After that any total other than
    // zero prints, a negative one too, while a zero total prints only if the school is among the
    // bodies billed.
    walk.prints = [&](const CurrentBill& bill) {
        if (LateBillingRun && !LateBillPasses(Connection(), TaxKind::RealEstate, bill))
            return false;
        // A school run of a district that bills its school late prints every bill.
        return REBillTotal(bill.amountRow(), sheet.bodies) != Currency() || sheet.bodies.school;
    };
    // The sheet receives pointers into the bill passed in, so they must be set anew for each bill
    // and not used once the walk has moved on. The mailer sequence is likewise taken at each bill,
    // not once before the walk.
    walk.printBill = [&](const CurrentBill& bill) {
        sheet.master = &bill.master;
        sheet.amounts = &bill.amountRow();
        sheet.address = &bill.addressRow();
        sheet.mailerSequence = MailerSequence;
        PrintREBillPages(*printer, sheet);
    };
    // The lambdas capture locals by reference, so the walk has to finish inside this function. An
    // empty result leaves the window and its boxes as they are.
    const std::optional<BillRunEnding> ending =
        PrintBillRun(*printer, [&] { return WalkBills(rows, walk, MailerSequence); }, Title, startBill);
    if (!ending)
        return;
    // Emptying and closing are decided separately, so either, both or neither may happen. The
    // order, time frame and check boxes keep their settings for the next run.
    if (ending->emptyBoxes) {
        for (QLineEdit* e : {txtBillNo, txtNumberOfMailers, txtControl, txtMap3, txtMap4, txtMap5, txtName})
            e->clear();
        txtBillNo->setFocus();
    }
    if (ending->closeWindow)
        close();
}
