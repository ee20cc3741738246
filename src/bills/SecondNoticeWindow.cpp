/*
 * Asks for a start bill, margins, a limit and a billing time frame, then prints second notices for
 * the bills that still owe something. The controls must be placed and the form loaded before OK is
 * pressed, because loading fills the boxes and keeps the installation's district and ward for the
 * run. The OK handler checks the input, sets up the printer, loads the district and county rows,
 * builds the selection and hands its rows to the walk. The walk prints bill by bill and returns
 * how it ended, which decides whether the window closes, stays as it is or is cleared for another
 * run. Both share m_state, which the printing routines read, so it has to be filled before each
 * notice is drawn.
 */
#include "bills/SecondNoticeWindow.h"
#include "db/ReadJudgement.h"

#include "db/ColumnCheck.h"
#include "common/Format.h"
#include "common/Text.h"
#include "common/WholeNumber.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/ProgramState.h"
#include "platform/ProgressRepaint.h"
#include "platform/Twips.h"
#include "printing/Canvas.h"
#include "printing/PrinterCanvas.h"
#include "printing/PrinterSettings.h"
#include "printing/Printers.h"
#include "printing/ReportFrame.h"
#include "bills/NoticePages.h"
#include "bills/TaxBillRun.h"
#include "db/InstallationRows.h"
#include "bills/TaxBillWindows.h"
#include "db/DatabaseConnection.h"
#include "db/Recordset.h"

#include <exception>

namespace {

const QString RunTitle = QStringLiteral("Print Second Notices");

// Puts the printer's origin back at 0, 0 however the run ends; a run that failed on the way
// abandons its document.
class OriginRestore
{
public:
    // Remembers how many exceptions are already in flight, so the destructor can tell a new one
    // from one that was under way when the guard was made.
    explicit OriginRestore(Canvas& c) : m_canvas(c), m_exceptions(std::uncaught_exceptions()) {}
    // Runs on every way out of the OK handler once the guard exists. The document is killed here
    // only for an exception that leaves the handler: PrintError from the walk and BeyondTheTable
    // are caught inside it, so by then the count is back to its old value and their catch blocks
    // have dealt with the printer.
    ~OriginRestore()
    {
        if (std::uncaught_exceptions() > m_exceptions)
            m_canvas.killDoc();
        m_canvas.setScaleOrigin(0, 0);
    }
    // Not copyable, since a second guard would kill the document and reset the origin a second
    // time.
    OriginRestore(const OriginRestore&) = delete;
    OriginRestore& operator=(const OriginRestore&) = delete;

private:
    Canvas& m_canvas;
    int m_exceptions;
};

// The parent matters beyond placement: Qt makes radio buttons with the same parent exclude one
// another. The two check options sit on the window and the other two sets each in their own group
// box, so a choice in one set leaves the others alone.
QRadioButton* option(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* o = new QRadioButton(caption, parent);
    o->setGeometry(twips(left, top, width, height));
    return o;
}

} // namespace

SecondNoticeWindow::SecondNoticeWindow(TaxKind kind, Texts texts, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_texts(std::move(texts))
{
    setWindowTitle(RunTitle);
    m_state.kind = kind;
}

// Builds the controls at fixed positions in twips. rowsDown moves everything below the year row:
// with 360 the start bill row goes from 720 to 1080 while the year stays at 240. The window's own
// height does not grow with it.
void SecondNoticeWindow::placeControls(int startBillLength, int rowsDown)
{
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const int d = rowsDown;
    resize(twips(4800, 6975));
    lblYear = BillLabel(this, QStringLiteral("Tax Year:"), 1680, 240, 735, 255, right);
    txtYear = BillBox(this, 2520, 240, 735, 285, 4, QString());
    lblSBillNo = BillLabel(this, QStringLiteral("Start Bill #:"), 1320, 720 + d, 1095, 255, right);
    txtSBillNo = BillBox(this, 2520, 720 + d, 855, 285, startBillLength, QStringLiteral("Enter Control #"));
    lblNumberOfMailers = BillLabel(this, QStringLiteral("# Of Mailers:"), 1440, 1080 + d, 975, 255, right);
    txtNumberOfMailers = BillBox(this, 2520, 1080 + d, 975, 285, 0, QString());
    chkPrintAddr = new QCheckBox(QStringLiteral("Print Mailing Address On A Separate Page"), this);
    chkPrintAddr->setGeometry(twips(720, 1440 + d, 3495, 375));
    // Despite its name, this button carries the "I DO NOT accept" caption. The OK handler reads it
    // as noPersonalChecks, so the caption and not the name gives its meaning.
    optAllowChecks = option(this, QStringLiteral("I DO NOT accept personal checks after this date."), 360, 1920 + d, 3975, 255);
    optAllowChecks->setChecked(true);
    optDoNotAllowChecks = option(this, QStringLiteral("I DO accept personal checks after this date."), 360, 2280 + d, 3975, 255);
    fraNoticeType = new QGroupBox(QStringLiteral("Notice Type"), this);
    fraNoticeType->setGeometry(twips(240, 2760 + d, 1815, 1095));
    optCountyNotice = option(fraNoticeType, QStringLiteral("County Notice"), 240, 360, 1335, 195);
    optCountyNotice->setChecked(true);
    optVorlaneNotice = option(fraNoticeType, QStringLiteral("Vorlane Notice"), 240, 720, 1455, 195);
    fraBilling = new QGroupBox(QStringLiteral("Billing Time Frame"), this);
    fraBilling->setGeometry(twips(2280, 2640 + d, 2055, 1335));
    optBillEarly = option(fraBilling, QStringLiteral("Early Billing"), 120, 360, 1215, 255);
    optBillEarly->setChecked(true);
    optBillLate = option(fraBilling, QStringLiteral("Late Billing"), 120, 600, 1215, 255);
    optBillBoth = option(fraBilling, QStringLiteral("Early and Late Billing"), 120, 960, 1890, 255);
    lblLeftMargin = BillLabel(this, QStringLiteral("Left Margin:"), 1440, 4080 + d, 975, 255, right);
    txtLeftMargin = BillBox(this, 2520, 4080 + d, 735, 285, 0, QString());
    lblTopMargin = BillLabel(this, QStringLiteral("Top Margin:"), 1440, 4440 + d, 975, 255, right);
    txtTopMargin = BillBox(this, 2520, 4440 + d, 735, 285, 0, QString());
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(twips(1080, 4920 + d, 1140, 390));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(twips(2520, 4920 + d, 1140, 390));
    cmdCancel->setShortcut(Qt::Key_Escape);

    lblControl = BillLabel(this, QStringLiteral("Control #:"), 1080, 5640 + d, 735, 255, right);
    txtDistrict = BillBox(this, 1920, 5640 + d, 375, 285, 2, QString());
    lblControlDash1 = BillLabel(this, QStringLiteral("-"), 2280, 5640 + d, 135, 255, Qt::AlignCenter);
    txtWard = BillBox(this, 2400, 5640 + d, 255, 285, 1, QString());
    lblControlDash2 = BillLabel(this, QStringLiteral("-"), 2640, 5640 + d, 135, 255, Qt::AlignCenter);
    txtControl = BillBox(this, 2760, 5640 + d, 735, 285, 6, QString());
    lblName = BillLabel(this, QStringLiteral("Name:"), 360, 6000 + d, 495, 255, right);
    txtName = BillBox(this, 960, 6000 + d, 3255, 285, 30, QString());
    // These four boxes only show the bill being worked on; the walk fills them, and the user
    // cannot type in them.
    for (QLineEdit* e : {txtDistrict, txtWard, txtControl, txtName}) {
        e->setEnabled(false);
        e->setFont(BillWindowBoldFont());
    }
    // Hidden until a run gets past its input checks; the OK handler shows them.
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtDistrict, lblControlDash1, txtWard, lblControlDash2,
                                                      txtControl, lblName, txtName})
        w->hide();

    connect(cmdOK, &QPushButton::clicked, this, Trapped(this, &SecondNoticeWindow::cmdOK_Click));
    connect(cmdCancel, &QPushButton::clicked, this, Trapped(this, &SecondNoticeWindow::cmdCancel_Click));
}

// Needs the controls from placeControls. A missing district row is only remembered here, so the
// window still opens and the message comes when OK is pressed.
void SecondNoticeWindow::Form_Load()
{
    resize(twips(4800, 6975));
    centreOnMainWindow(this);
    Recordset district = openDistrictRow(Connection());
    m_districtRow = !district.eof();
    m_district = m_districtRow ? district.text("District") : QString();
    m_ward = m_districtRow ? district.text("Ward") : QString();
    const QDate today = programClock().today();
    txtYear->setText(QString::number(today.year()));
    txtLeftMargin->setText(QStringLiteral("0"));
    txtTopMargin->setText(QStringLiteral("0"));
    // From August on the preset is Late: on July 31 the month is 7 and Early stays, on August 1 it
    // is 8. Checking Late clears Early, as they share a group box.
    if (today.month() > 7)
        optBillLate->setChecked(true);
}

void SecondNoticeWindow::cmdCancel_Click()
{
    close();
}

void SecondNoticeWindow::warn(const QString& title, const QString& text)
{
    dialogs().message(title, text, DialogIcon::Exclamation, DialogButtons::Ok);
}

// Both is the fallback: it is returned whenever neither Early nor Late is checked.
BillingFrame SecondNoticeWindow::chosenFrame() const
{
    return optBillEarly->isChecked() ? BillingFrame::Early
         : optBillLate->isChecked()  ? BillingFrame::Late
                                     : BillingFrame::Both;
}

// Input is checked in the order of the boxes, and the first bad value gets a message and ends the
// attempt before the database or printer is touched. Later stops give their own message too, so a
// plain return leaves the window open for another try.
void SecondNoticeWindow::cmdOK_Click()
{
    const QString typedStart = txtSBillNo->text().trimmed();
    if (typedStart.isEmpty() || !IsNumericText(typedStart)) {
        warn(QStringLiteral("Enter Start Bill Number"), QStringLiteral("Invalid Start Bill Number."));
        txtSBillNo->setFocus();
        return;
    }
    // The formatted number goes back into the box, and the selection later reads the box, not
    // typedStart. Messages trim it again because the format may leave leading blanks.
    txtSBillNo->setText(FormatRightAligned(typedStart, QStringLiteral("####0")));
    if (!optBillEarly->isChecked() && !optBillLate->isChecked() && !optBillBoth->isChecked()) {
        warn(QStringLiteral("Enter Billing Time Frame"), QStringLiteral("Billing Time Frame must be selected."));
        return;
    }
    // Left is checked before Top, and an empty box gets a different message from one that is not a
    // number. Once the loop ends both entries hold a value, which the dereferences at
    // setScaleOrigin rely on.
    std::optional<qint32> margins[2];
    const struct { QLineEdit* box; const char* name; } marginBoxes[] = {{txtLeftMargin, "Left"}, {txtTopMargin, "Top"}};
    for (int i = 0; i < 2; ++i) {
        const QString name = QLatin1String(marginBoxes[i].name);
        const QString title = QStringLiteral("Select %1 Margin").arg(name);
        QLineEdit* box = marginBoxes[i].box;
        if (box->text().isEmpty()) {
            warn(title, QStringLiteral("%1 Margin Must Be Specified").arg(name));
            box->setFocus();
            return;
        }
        margins[i] = WholeNumberHalfEven(box->text());
        if (!margins[i]) {
            warn(title, QStringLiteral("%1 Margin Must Be Numeric").arg(name));
            box->setFocus();
            return;
        }
    }
    // An empty box means no practical limit. The figure is written into the box, so it goes
    // through the same check as a typed one.
    if (txtNumberOfMailers->text().isEmpty())
        txtNumberOfMailers->setText(QStringLiteral("9999999"));
    // Checked before anything prints: the run reads the box as a whole number.
    const std::optional<qint32> mailers = MailerCount(txtNumberOfMailers->text());
    if (!mailers) {
        warn(QStringLiteral("Select Number Of Mailers"), QStringLiteral("Number Of Mailers Must Be Numeric"));
        txtNumberOfMailers->setFocus();
        return;
    }
    repaint();
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtDistrict, lblControlDash1, txtWard, lblControlDash2,
                                                      txtControl, lblName, txtName})
        w->show();

    DatabaseConnection& db = Connection();
    const QString taxYear = txtYear->text();
    // Starts from a fresh state so that nothing from an earlier press of OK carries over. That
    // also wipes the kind set in the constructor, hence the next line.
    m_state = SecondNoticeState();
    m_state.kind = m_kind;
    m_state.frame = chosenFrame();
    m_state.noPersonalChecks = optAllowChecks->isChecked();
    m_state.today = programClock().today();
    m_state.settings = readNoticeSettings();
    Recordset county = openCountyRow(db);
    // Always exactly 35 characters: a longer name is cut, a name of 6 gets 29 blanks, and without
    // a county row it is 35 blanks.
    m_state.CountyName = (county.eof() ? QString() : county.text("County")).left(35).leftJustified(35);

    if (!SelectPrinterForJob(PrinterRole::Letter, PrinterMessages::NoLetterSizePrinterLower))
        return;
    // After the questions and the printer: everything the run reads is judged first.
    const WholeFileRun wholeFile(db);
    Canvas& printer = Printer();
    printer.setOrientation(Orientation::Portrait);
    printer.setPaperSize(PaperSize::Letter);
    printer.setDuplex(Duplex::Simplex);
    // The margins go in negated: a left margin of 200 and a top margin of 100 set the origin to
    // -200, -100.
    printer.setScaleOrigin(-*margins[0], -*margins[1]);
    const OriginRestore restore(printer);
    printer.setCurrentX(0);
    repaint();

    // What the run reads is judged as it starts to read it: a value beyond the table stops it
    // before a notice is printed.
    try {
        if (!m_districtRow) {
            dialogs().message(RunTitle, missingDistrictRowText(),
                              DialogIcon::Critical, DialogButtons::Ok);
            return;
        }
        // The installation's municipality row, the county rate row, then the installation's rate row.
        const std::optional<QString> missing = LoadNoticeDistrict(db, m_state, m_district, m_ward, taxYear);
        // An empty municipality row means that row is the missing one, and the run stops at once.
        // Any other missing text is held back until the county rows have been tried, so a missing
        // county rate is reported ahead of a missing installation rate.
        if (missing && m_state.MunicipalityRow.fieldNames().isEmpty()) {
            dialogs().message(RunTitle, *missing, DialogIcon::Critical, DialogButtons::Ok);
            return;
        }
        m_state.SchoolDistrictName = m_state.MunicipalityRow.text(QStringLiteral("SchoolName"));
        if (!LoadNoticeCounty(db, m_state, taxYear)) {
            warn(RunTitle, QStringLiteral("County Millage Information not available for this tax year."));
            return;
        }
        if (missing) {
            dialogs().message(RunTitle, *missing, DialogIcon::Critical, DialogButtons::Ok);
            return;
        }
        // Uses the rate row just loaded, so it has to follow LoadNoticeDistrict. The result both
        // decides whether there is anything to bill in the frame and shapes the selection.
        const BilledBodies bodies = NoticeBodiesInFrame(m_state.RateRow, m_state.frame);
        if (!bodies.any()) {
            warn(m_texts.frameTitle, m_state.frame == BillingFrame::Early
                                         ? QStringLiteral("There are no Early Billing tax bills for this district and tax year.")
                                     : m_state.frame == BillingFrame::Late
                                         ? QStringLiteral("There are no Late Billing tax bills for this district and tax year.")
                                         : QStringLiteral("There are no tax bills for this district and tax year."));
            return;
        }
        const std::optional<QString> sql = selection(db, bodies, txtSBillNo->text());
        // No message is needed here, because selection has already told the user why there is no
        // query.
        if (!sql)
            return;
        SqlText = *sql;
        // The walk takes just BillNo from these rows and reads each master row again by that
        // number.
        Recordset rows = db.open(BillNumbersOf(SqlText));
        if (rows.eof()) {
            warn(RunTitle, QStringLiteral("There are no tax bills starting with Bill # ") + txtSBillNo->text().trimmed()
                               + m_texts.emptySelection + QStringLiteral(" found to be printed in Tax Billing File"));
            return;
        }

        RunEnd end = RunEnd::Completed;
        try {
            // A walk that stopped early returns normally, so endDoc still runs and earlier notices
            // are printed. endDoc sits inside the try so that a PrintError it raises is handled
            // like one from drawing.
            end = walkSelection(printer, rows, *mailers, taxYear, chkPrintAddr->isChecked(), optCountyNotice->isChecked());
            // However the walk ended, the notices drawn so far come out.
            printer.endDoc();
        } catch (const PrintError& e) {
            ShowPrintFailure(printer, e);
            return;
        }
        printer.setScaleOrigin(0, 0);
        // An integrity stop closes the window; a stop over missing rows or the time frame leaves
        // it open with its entries intact.
        if (end == RunEnd::IntegrityStop) {
            close();
            return;
        }
        if (end == RunEnd::Stopped)
            return;
        dialogs().message(QStringLiteral("Print Tax Bill Second Notices"), QStringLiteral("Printing Complete."), DialogIcon::None,
                          DialogButtons::Ok);
        // Only a completed run clears these boxes. The year, margins and options stay, so a
        // further run needs little more than a new start bill.
        for (QLineEdit* e : {txtSBillNo, txtNumberOfMailers, txtDistrict, txtWard, txtControl, txtName})
            e->clear();
        txtSBillNo->setFocus();
    } catch (const ColumnCheck::BeyondTheTable& e) {
        ShowRefusedRun(printer, RunTitle, e.text());
    }
}

// Real estate selects straight from the start bill. The other kind does so only when
// PCStartsByNumber says so; otherwise the start bill is looked up first and its Name is passed on
// to the selection. An empty result means the start bill was not found and the user has been told.
std::optional<QString> SecondNoticeWindow::selection(DatabaseConnection& db, const BilledBodies& bodies,
                                                     const QString& startBill)
{
    if (m_kind == TaxKind::RealEstate)
        return RENoticeSelectionSql(bodies, startBill);
    if (PCStartsByNumber(startBill))
        return PCNoticeSelectionSql(bodies, startBill, QString());
    SqlText = PCNoticeStartBillSql(bodies, startBill);
    Recordset start = db.open(SqlText);
    if (start.eof()) {
        warn(RunTitle, QStringLiteral("There is no tax bill with Bill # ") + startBill.trimmed()
                           + QStringLiteral(" found to be printed in Tax Billing File"));
        return std::nullopt;
    }
    return PCNoticeSelectionSql(bodies, startBill, start.text("Name"));
}

// Prints the selected bills in row order and reports how it ended; ending the document is left to
// the caller. Missing rows or an empty Early or Late frame give Stopped, a bill that cannot be
// worked out gives IntegrityStop, and running out of rows or reaching the limit gives Completed.
SecondNoticeWindow::RunEnd SecondNoticeWindow::walkSelection(Canvas& printer, Recordset& rows, qint32 mailers,
                                                            const QString& taxYear, bool printAddr, bool countyNotice)
{
    DatabaseConnection& db = Connection();
    // Cleared because the OK handler has already loaded the installation's own district. Without
    // this a first bill from that district could skip the load and the frame check below.
    m_state.LastDistrictWard.clear();
    m_state.NoticeCount = 0;
    for (; !rows.eof(); rows.moveNext()) {
        // The limit counts notices printed, not rows read: with a limit of 2 and bills that are
        // paid, open, paid, open, four rows are read. It is tested before a row is used, so a
        // limit of 0 prints nothing.
        if (m_state.NoticeCount == mailers)
            break;
        const std::optional<BillRecord> master = readMasterRow(m_kind, rows.text("BillNo"));
        // A number without a master row is passed over silently and does not count toward the
        // limit.
        if (!master)
            continue;
        txtDistrict->setText(master->text(QStringLiteral("District")));
        txtWard->setText(master->text(QStringLiteral("Ward")));
        txtControl->setText(master->text(QStringLiteral("Control")));
        txtName->setText(master->text(QStringLiteral("Name")));
        // The loop keeps the window's thread busy, so the boxes are repainted explicitly to show
        // progress. This comes before the unpaid test, so bills that print nothing are shown as
        // well.
        repaintProgress({txtDistrict, txtWard, txtControl, txtName});

        const QString district = master->text(QStringLiteral("District"));
        const QString ward = master->text(QStringLiteral("Ward"));
        // District "11" and ward "0" compare as "110". Neighbouring bills with the same pair reuse
        // the loaded rows, so the rows are reloaded and the frame tested only when the pair
        // changes.
        if (district + ward != m_state.LastDistrictWard) {
            if (const auto missing = LoadNoticeDistrict(db, m_state, district, ward, taxYear)) {
                dialogs().message(RunTitle, *missing, DialogIcon::Critical, DialogButtons::Ok);
                return RunEnd::Stopped;
            }
            if (!m_state.CountyInFrame && !m_state.MunicipalInFrame && !m_state.SchoolInFrame) {
                switch (m_state.frame) {
                case BillingFrame::Early:
                    warn(m_texts.frameTitle, QStringLiteral("There are no Early Billing municipalities for this district and tax year."));
                    return RunEnd::Stopped;
                case BillingFrame::Late:
                    warn(m_texts.frameTitle, QStringLiteral("There are no Late Billing tax bills for this district and tax year."));
                    return RunEnd::Stopped;
                case BillingFrame::Both:
                    // The run goes on; no bill of this district and ward owes anything in the frame.
                    warn(m_texts.frameTitle, QStringLiteral("There are no tax bills for this district and tax year."));
                    break;
                }
            }
        }
        // Has to come after the district rows are in place and before the total, which is worked
        // out from m_state.
        m_state.bill = currentBillOf(db, m_kind, *master, BillCheckOrder::AdjustmentFirst);
        if (!m_state.bill.found()) {
            dialogs().message(QLatin1String(IntegrityErrorTitle), m_state.bill.integrityText(), DialogIcon::Critical,
                              DialogButtons::Ok);
            return RunEnd::IntegrityStop;
        }
        m_state.BillUnpaidTotal = NoticeUnpaidTotal(m_state);
        // A bill with nothing left to pay in the frame gets neither an address page nor a notice,
        // and does not use up the limit.
        if (m_state.BillUnpaidTotal == Currency())
            continue;
        // The address goes on a page of its own ahead of the notice. The pair still counts as one
        // mailer, since the count rises once per bill.
        if (printAddr) {
            printMailingPage(printer, m_state);
            printer.newPage();
        }
        if (countyNotice)
            PrintCountySecondNotice(printer, m_state);
        else
            printStandardNotice(printer, m_state);
        printer.newPage();
        ++m_state.NoticeCount;
    }
    return RunEnd::Completed;
}
