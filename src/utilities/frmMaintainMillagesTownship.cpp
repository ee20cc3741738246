/*
 * Edits the municipality's own rates, its early and late billing texts and dates, two billing time
 * frames and the tolerance, and shows the county's and school's rates beside them for reading.
 * Form_Load registers Form_Activate, which reads two rate rows: the installation's own, which
 * Accept writes back, and the county's, which is display only. The early and late halves have
 * identical controls, handled as two Billing records by the same loops, with "Late" put before the
 * column names for the second. columnControls decides what is saved, and the baseline in m_shown
 * is built from that same list.
 */
#include "utilities/frmMaintainMillagesTownship.h"

#include "common/Text.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/Handlers.h"
#include "platform/Twips.h"
#include "platform/TypingLimit.h"
#include "platform/frmMessage.h"
#include "db/DatabaseConnection.h"
#include "db/ReadJudgement.h"
#include "utilities/RateRows.h"
#include "utilities/RateWindowParts.h"

#include <QTimer>

namespace {

const QString Caption = QStringLiteral("Maintain Township/Borough/City Millages");
// This order is shared by the date boxes in a Billing record, the captions in buildBilling, the
// messages in cmdAccept_Click and the texts in figureDates. They are matched by index, so a change
// of order must be made in all of them.
const QStringList DateColumns{"MailDate", "DiscDate", "FaceDate1", "FaceDate2", "PenDate", "LastDate", "TaxDate"};

// The frame is made the parent, and Qt makes radio buttons with the same parent exclusive. Each
// early/late pair therefore works independently of the pairs in the other frames.
QRadioButton* option(QGroupBox* frame, const QString& text, int y)
{
    auto* r = new QRadioButton(text, frame);
    r->setGeometry(twips(120, y, 2415, 255));
    return r;
}

} // namespace

// Builds the controls and nothing more; the boxes have no data until Form_Activate has run.
frmMaintainMillagesTownship::frmMaintainMillagesTownship(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMaintainMillagesTownship"));
    setWindowTitle(Caption);
    createControls();
}

// Called once for each half, so early and late get the same layout. The widgets belong to the
// frame passed in, while the returned record just carries pointers for createControls to store in
// the named members.
frmMaintainMillagesTownship::Billing frmMaintainMillagesTownship::buildBilling(QGroupBox* frame)
{
    Billing b{};
    // The late lines and phone number are as wide as the early ones.
    static const char* const lineColumns[] = {"Line1", "Line2", "Line3", "Line4", "Line5", "Line6", "Line7"};
    // Text lines and dates share one grid of 360-twip steps: row 0 is at 360 and row 6 at 360 +
    // 2160 = 2520, which leaves 2940 free for the escrow and phone row.
    for (int i = 0; i < 7; ++i) {
        RateLabel(frame, QStringLiteral("Line %1:").arg(i + 1), 60, 360 + i * 360, 735);
        // A little narrower than the frame allows, so that the longest date caption fits beside it.
        QLineEdit* line = RateBox(frame, 840, 360 + i * 360, 3375);
        // The typing limit comes from the database column, under its early name for both halves.
        // This holds as long as the late columns keep the same width.
        LimitToColumn(line, "Millfile", lineColumns[i]);
        b.lines << line;
    }
    const QStringList labels{"Mail Date:", "Last Day Of Discount:", "First Day Of Face:", "Last Day Of Face:",
                             "First Day Of Penalty:", "Last Day To Pay:", "Tax Claim Date:"};
    // The captions follow DateColumns, so dates[0] is the mail date, which figureDates depends on.
    for (int i = 0; i < 7; ++i) {
        RateLabel(frame, labels[i], 4260, 360 + i * 360, 1695);
        QLineEdit* date = RateBox(frame, 5985, 360 + i * 360, 1110);
        date->setMaxLength(10);
        b.dates << date;
    }
    b.escrow = new QCheckBox(QStringLiteral("Print: If taxes are escrowed, forward bill to mort. holder."), frame);
    b.escrow->setGeometry(twips(120, 2940, 4335, 255));
    RateLabel(frame, QStringLiteral("Phone #:"), 4500, 2940, 1455);
    b.phone = RateBox(frame, 5985, 2940, 1110);
    LimitToColumn(b.phone, "Millfile", "LKPhone");
    b.calc = new QPushButton(QStringLiteral("Figure Dates On Mail Date"), frame);
    b.calc->setGeometry(twips(4560, 3330, 2535, 375));
    return b;
}

// The order of the steps matters towards the end: the named members must be filled from the two
// Billing records before early() and late() are used for the tab order, because those methods read
// the members.
void frmMaintainMillagesTownship::createControls()
{
    lblTwpBoro = new QLabel(this);
    lblTwpBoro->setGeometry(twips(240, 120, 5175, 315));
    lblTwpBoro->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblTwpBoro->setAlignment(Qt::AlignCenter);
    QFont bold = lblTwpBoro->font();
    bold.setBold(true);
    lblTwpBoro->setFont(bold);

    fraTwpMillages = new QGroupBox(QStringLiteral("Township/Borough/City Millages"), this);
    fraTwpMillages->setGeometry(twips(240, 600, 5175, 2535));
    // One heading row serves the boxes beneath it: amounts start at 1560, discounts at 3120 and
    // penalties at 4080. The per capita discount and penalty sit at 1800, between the per capita
    // and occupation rows.
    RateLabel(fraTwpMillages, QStringLiteral("Millage / Tax Amount"), 1560, 240, 1545, false);
    RateLabel(fraTwpMillages, QStringLiteral("Discount"), 3120, 240, 1000, false);
    RateLabel(fraTwpMillages, QStringLiteral("Penalty"), 4080, 240, 1000, false);
    RateLabel(fraTwpMillages, QStringLiteral("Twp/Boro/City R/E:"), 60, 540, 1440);
    txtTMR = RateBox(fraTwpMillages, 1560, 540, 1335);
    txtTD = RateBox(fraTwpMillages, 3120, 540, 855);
    txtTP = RateBox(fraTwpMillages, 4080, 540, 855);
    RateLabel(fraTwpMillages, QStringLiteral("County Library:"), 60, 1050, 1440);
    txtLMR = RateBox(fraTwpMillages, 1560, 1050, 1335);
    RateLabel(fraTwpMillages, QStringLiteral("Twp/Boro/City P/C:"), 60, 1560, 1440);
    txtTPC = RateBox(fraTwpMillages, 1560, 1560, 1335);
    txtPCTD = RateBox(fraTwpMillages, 3120, 1800, 855);
    txtPCTP = RateBox(fraTwpMillages, 4080, 1800, 855);
    // On two lines: on one it would need more room than the frame leaves left of its box.
    QLabel* occupation = RateLabel(fraTwpMillages, QStringLiteral("Twp/Boro/City Occu:"), 60, 2040, 1440);
    occupation->setWordWrap(true);
    occupation->setGeometry(twips(60, 1950, 1440, 465));
    txtTMO = RateBox(fraTwpMillages, 1560, 2040, 1335);

    fraCountyMillages = new QGroupBox(QStringLiteral("County Millages"), this);
    fraCountyMillages->setGeometry(twips(240, 3240, 5175, 2535));
    // County and school frames come from the same builder as on the other rate windows, so their
    // boxes look alike wherever they appear.
    const MillageFrameBoxes c = BuildMillageFrame(fraCountyMillages, QStringLiteral("County R/E:"),
                                                  QStringLiteral("County Spec.:"), QStringLiteral("County P/C:"),
                                                  QStringLiteral("County Occu:"));
    txtCMR = c.realEstate;
    txtCD = c.discount;
    txtCP = c.penalty;
    txtC1MR = c.special;
    txtC1TaxName = c.taxName;
    txtCPC = c.perCapita;
    txtPCCD = c.pcDiscount;
    txtPCCP = c.pcPenalty;
    txtCMO = c.occupation;
    fraSchoolMillages = new QGroupBox(QStringLiteral("School Millages"), this);
    fraSchoolMillages->setGeometry(twips(240, 5880, 5175, 2535));
    const MillageFrameBoxes s = BuildMillageFrame(fraSchoolMillages, QStringLiteral("School R/E:"),
                                                  QStringLiteral("School Spec.:"), QStringLiteral("School P/C:"),
                                                  QStringLiteral("School Occu:"));
    txtSMR = s.realEstate;
    txtSD = s.discount;
    txtSP = s.penalty;
    txtS1MR = s.special;
    txtS1TaxName = s.taxName;
    txtSPC = s.perCapita;
    txtPCSD = s.pcDiscount;
    txtPCSP = s.pcPenalty;
    txtSMO = s.occupation;
    // These eighteen boxes are for viewing. Form_Activate fills them, but columnControls does not
    // list them, so Accept would not store a change even if one could be typed.
    for (QLineEdit* shown : {txtCMR, txtCD, txtCP, txtC1MR, txtC1TaxName, txtCPC, txtPCCD, txtPCCP, txtCMO, txtSMR,
                             txtSD, txtSP, txtS1MR, txtS1TaxName, txtSPC, txtPCSD, txtPCSP, txtSMO})
        shown->setEnabled(false);

    RateLabel(this, QStringLiteral("Overage / Underage Tolerance:"), 240, 8520, 2655, false);
    txtTolerance = RateBox(this, 2940, 8520, 735);
    // Four characters let in 9.99 but not 10.00.
    txtTolerance->setMaxLength(4);

    fraTwpBilling = new QGroupBox(QStringLiteral("Twp/Boro/City Billing Time Frame"), this);
    fraTwpBilling->setGeometry(twips(6960, 120, 2655, 975));
    optBillTwpEarly = option(fraTwpBilling, QStringLiteral("Bill Twp/Boro/City Early"), 300);
    optBillTwpLate = option(fraTwpBilling, QStringLiteral("Bill Twp/Boro/City Late"), 600);
    fraCountyBilling = new QGroupBox(QStringLiteral("County Billing Time Frame"), this);
    fraCountyBilling->setGeometry(twips(9720, 120, 2175, 975));
    optBillCountyEarly = option(fraCountyBilling, QStringLiteral("Bill County Early"), 300);
    optBillCountyLate = option(fraCountyBilling, QStringLiteral("Bill County Late"), 600);
    fraSchoolBilling = new QGroupBox(QStringLiteral("School Billing Time Frame"), this);
    fraSchoolBilling->setGeometry(twips(12000, 120, 2175, 975));
    optBillSchoolEarly = option(fraSchoolBilling, QStringLiteral("Bill School Early"), 300);
    optBillSchoolLate = option(fraSchoolBilling, QStringLiteral("Bill School Late"), 600);
    // The school's time frame can be seen here but not chosen, and it is not among the saved
    // columns.
    optBillSchoolEarly->setEnabled(false);
    optBillSchoolLate->setEnabled(false);

    fraEarlyBilling = new QGroupBox(QStringLiteral("&Early Billing"), this);
    fraEarlyBilling->setGeometry(twips(6960, 1200, 7215, 3825));
    // The record is a local that goes away when this method ends. The widgets live on in their
    // frame, and the assignments below keep hold of them.
    const Billing e = buildBilling(fraEarlyBilling);
    fraLateBilling = new QGroupBox(QStringLiteral("&Late Billing"), this);
    fraLateBilling->setGeometry(twips(6960, 5160, 7215, 3825));
    const Billing l = buildBilling(fraLateBilling);
    // List indexes start at 0 and the member names at 1, so lines[6] is txtLine7. The late block
    // below repeats the same mapping.
    txtLine1 = e.lines[0];
    txtLine2 = e.lines[1];
    txtLine3 = e.lines[2];
    txtLine4 = e.lines[3];
    txtLine5 = e.lines[4];
    txtLine6 = e.lines[5];
    txtLine7 = e.lines[6];
    txtLKPhone = e.phone;
    chkPrintEscrow = e.escrow;
    txtMailDate = e.dates[0];
    txtDiscDate = e.dates[1];
    txtFaceDate1 = e.dates[2];
    txtFaceDate2 = e.dates[3];
    txtPenDate = e.dates[4];
    txtLastDate = e.dates[5];
    txtTaxDate = e.dates[6];
    cmdCalcDatesEarly = e.calc;
    txtLateLine1 = l.lines[0];
    txtLateLine2 = l.lines[1];
    txtLateLine3 = l.lines[2];
    txtLateLine4 = l.lines[3];
    txtLateLine5 = l.lines[4];
    txtLateLine6 = l.lines[5];
    txtLateLine7 = l.lines[6];
    txtLateLKPhone = l.phone;
    chkLatePrintEscrow = l.escrow;
    txtLateMailDate = l.dates[0];
    txtLateDiscDate = l.dates[1];
    txtLateFaceDate1 = l.dates[2];
    txtLateFaceDate2 = l.dates[3];
    txtLatePenDate = l.dates[4];
    txtLateLastDate = l.dates[5];
    txtLateTaxDate = l.dates[6];
    cmdCalcDatesLate = l.calc;

    cmdAccept = newButton(this, QStringLiteral("&Accept"), twips(5640, 1800, 1095, 375));
    QFont f = cmdAccept->font();
    f.setBold(true);
    cmdAccept->setFont(f);
    cmdAccept->setDefault(true);
    cmdReset = newButton(this, QStringLiteral("&Reset"), twips(5640, 2520, 1095, 375));
    cmdClearScreen = newButton(this, QStringLiteral("&Clear Screen"), twips(5640, 3840, 1095, 375));
    cmdPrintScreen = newButton(this, QStringLiteral("&Print Screen"), twips(5640, 4440, 1095, 375));
    cmdExit = newButton(this, QStringLiteral("E&xit"), twips(5640, 5640, 1095, 375));

    // Starts with the boxes that can be edited; the disabled county and school controls are left
    // out of the chain.
    QList<QWidget*> order{txtTMR, txtTD, txtTP, txtLMR, txtTPC, txtTMO, txtPCTD, txtPCTP, optBillTwpEarly,
                          optBillTwpLate, optBillCountyEarly, optBillCountyLate};
    // Each half adds 17 stops: seven lines, seven dates, then phone, escrow box and calculate
    // button. The early half is finished before the late one begins.
    for (const Billing& b : {early(), this->late()}) {
        for (QLineEdit* line : b.lines)
            order << line;
        for (QLineEdit* date : b.dates)
            order << date;
        order << b.phone << b.escrow << b.calc;
    }
    order << txtTolerance << cmdAccept << cmdReset << cmdClearScreen << cmdExit << cmdPrintScreen;
    // Joins neighbours pair by pair from the front, so the 52 entries become one chain through 51
    // calls.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Handlers are attached through Trapped, as on the school window; the two calculate buttons
    // have separate handlers because each works on its own half.
    connect(cmdAccept, &QPushButton::clicked, this, Trapped(this, &frmMaintainMillagesTownship::cmdAccept_Click));
    connect(cmdReset, &QPushButton::clicked, this, Trapped(this, &frmMaintainMillagesTownship::cmdReset_Click));
    connect(cmdCalcDatesEarly, &QPushButton::clicked, this,
            Trapped(this, &frmMaintainMillagesTownship::cmdCalcDatesEarly_Click));
    connect(cmdCalcDatesLate, &QPushButton::clicked, this,
            Trapped(this, &frmMaintainMillagesTownship::cmdCalcDatesLate_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this,
            Trapped(this, &frmMaintainMillagesTownship::cmdClearScreen_Click));
    connect(cmdPrintScreen, &QPushButton::clicked, this,
            Trapped(this, &frmMaintainMillagesTownship::cmdPrintScreen_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &frmMaintainMillagesTownship::cmdExit_Click));
    // One flag serves all three buttons, and buttonHeld-style state is also set by hand in
    // cmdPrintScreen_Click.
    for (QAbstractButton* held : {cmdClearScreen, cmdExit, cmdPrintScreen})
        HoldWhilePressed(held, ButtonHeld);
    // The nine numeric inputs, the same set that cmdAccept_Click zeroes and checks. Lines and
    // phone numbers are text and stay out.
    WritesNumber({txtTMR, txtLMR, txtTD, txtTP, txtTMO, txtTPC, txtPCTD, txtPCTP, txtTolerance});
}

// Gathers the named members into a record on each call. It copies pointers and not widgets, so
// setting text through the record changes the screen. The values are positional: lines, phone,
// escrow, dates, button.
frmMaintainMillagesTownship::Billing frmMaintainMillagesTownship::early() const
{
    return {{txtLine1, txtLine2, txtLine3, txtLine4, txtLine5, txtLine6, txtLine7}, txtLKPhone, chkPrintEscrow, {txtMailDate, txtDiscDate, txtFaceDate1, txtFaceDate2, txtPenDate, txtLastDate, txtTaxDate}, cmdCalcDatesEarly};
}

// The late counterpart, in the same positions, so a loop can treat both halves alike.
frmMaintainMillagesTownship::Billing frmMaintainMillagesTownship::late() const
{
    return {{txtLateLine1, txtLateLine2, txtLateLine3, txtLateLine4, txtLateLine5, txtLateLine6, txtLateLine7}, txtLateLKPhone, chkLatePrintEscrow, {txtLateMailDate, txtLateDiscDate, txtLateFaceDate1, txtLateFaceDate2, txtLatePenDate, txtLateLastDate, txtLateTaxDate}, cmdCalcDatesLate};
}

// Prepares size, position and the activation callback; reading the rows is left to Form_Activate.
void frmMaintainMillagesTownship::Form_Load()
{
    setFixedSize(twips(14505, 9550));
    centreOnMainWindow(this, 250);
    ButtonHeld = false;
    onTaskWindowActivated(this, [this] { Form_Activate(); });
}

// Replaces the screen with what is stored, for activation, for Reset and as the reload callback of
// a save. If the trapped load reports failure, the window closes instead of staying open with part
// of the data.
void frmMaintainMillagesTownship::Form_Activate()
{
    if (!RunTrapped(Caption, [&] {
        WaitMessage wait;
        DatabaseConnection& db = Connection();
        // The window names what lies beyond the table in its row itself.
        ReadsUnjudged unjudged(db);
        const InstallationKey key = readInstallationKey(db);
        Recordset twp = readMunicipalityRow(db, key);
        lblTwpBoro->setText(twp.text("TwpBoro").trimmed());
        // District and ward come straight from the installation key. The municipality row is read
        // here just for the name at the top.
        m_district = key.district;
        m_ward = key.ward;
        Recordset row = readRateRowOf(db, m_district, m_ward);
        // The county's rates are in a rate row of their own, found under a fixed district and
        // ward. Nothing in this window writes to it.
        Recordset county = readRateRowOf(db, QLatin1String(CountyDistrict), QLatin1String(CountyWard));
        LoadedRateRow.TaxYear = row.text("TaxYear").trimmed();

        // One pass per half, where the prefix picks the columns: with an empty prefix i = 2 reads
        // Line3, and with "Late" it reads LateLine3.
        for (const auto& [b, prefix] : {std::pair{early(), QString()}, std::pair{this->late(), QStringLiteral("Late")}}) {
            // Lines and phone, whose typing is limited to the column, are filled through
            // SetCarriedOver, whereas the dates further down use plain setText.
            for (int i = 0; i < 7; ++i)
                SetCarriedOver(b.lines[i], RateBoxText(row.value(prefix + QStringLiteral("Line%1").arg(i + 1))));
            SetCarriedOver(b.phone, RateBoxText(row.value(prefix + QStringLiteral("LKPhone"))));
            // The stored state, whatever the box showed before.
            b.escrow->setChecked(row.value(prefix + QStringLiteral("PrintEscrow")).toInt() == 1);
            for (int i = 0; i < 7; ++i)
                b.dates[i]->setText(RateDateBoxText(row.value(prefix + DateColumns[i])));
        }
        // Mixes boxes that are saved with school boxes that are only displayed. Being in this
        // table does not make a column saved; that takes an entry in columnControls.
        const std::pair<QLineEdit*, const char*> boxes[] = {
            {txtTMR, "TMR"}, {txtLMR, "LMR"}, {txtTD, "TD"}, {txtTP, "TP"}, {txtTMO, "TMO"}, {txtTPC, "TPC"},
            {txtPCTD, "PCTD"}, {txtPCTP, "PCTP"}, {txtSMR, "SMR"}, {txtS1MR, "S1MR"}, {txtS1TaxName, "S1TaxName"},
            {txtSD, "SD"}, {txtSP, "SP"}, {txtSMO, "SMO"}, {txtSPC, "SPC"}, {txtPCSD, "PCSD"}, {txtPCSP, "PCSP"},
            {txtTolerance, "Tolerance"}};
        for (const auto& [box, column] : boxes)
            box->setText(RateBoxText(row.value(QLatin1String(column))));
        ChooseOptionByLetter(row.text("BillTwp"), optBillTwpEarly, optBillTwpLate);
        ChooseOptionByLetter(row.text("BillSchool"), optBillSchoolEarly, optBillSchoolLate);
        ChooseOptionByLetter(row.text("BillCounty"), optBillCountyEarly, optBillCountyLate);
        // The county row keeps its rates under the school's column names, so txtCMR is filled from
        // SMR and txtPCCD from PCSD. The box name therefore does not tell which column to read.
        const std::pair<QLineEdit*, const char*> countyBoxes[] = {
            {txtCMR, "SMR"}, {txtC1MR, "S1MR"}, {txtC1TaxName, "S1TaxName"}, {txtCD, "SD"}, {txtCP, "SP"},
            {txtCMO, "SMO"}, {txtCPC, "SPC"}, {txtPCCD, "PCSD"}, {txtPCCP, "PCSP"}};
        // Reads from county and not from row: the same column names exist in both, and the wrong
        // one would show the school's rates as the county's.
        for (const auto& [box, column] : countyBoxes)
            box->setText(RateBoxText(county.value(QLatin1String(column))));
        // Needs the controls filled first, and looks just at the columns that columnControls
        // lists; the county and school rates on display are not part of it.
        m_beyond.show(rateValuesBeyond(db, row, m_district, m_ward, ControlColumns(columnControls())), columnControls());
        // Taken after the filling, because savedColumns reads the controls. It is the state that a
        // later Accept is set against.
        m_shown = RateRowAsShown(row, m_district, m_ward, m_beyond.asFilled(savedColumns()));
    })) {
        // Closing waits for the event loop, so the activation call in progress can return before
        // the window goes.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // The focus is placed before the message about values beyond the table, if there is one to
    // tell.
    txtTMR->setFocus();
    m_beyond.tell(Caption);
}

// Lists the 43 columns this window owns, each with its control. Loading checks them, the baseline
// holds them and Accept saves them, so a new field must be entered here as well as in
// Form_Activate.
QList<ColumnControl> frmMaintainMillagesTownship::columnControls() const
{
    QList<ColumnControl> controls{{QStringLiteral("TMR"), txtTMR},   {QStringLiteral("LMR"), txtLMR},
                                  {QStringLiteral("TMO"), txtTMO},   {QStringLiteral("TPC"), txtTPC},
                                  {QStringLiteral("TD"), txtTD},     {QStringLiteral("TP"), txtTP},
                                  {QStringLiteral("PCTD"), txtPCTD}, {QStringLiteral("PCTP"), txtPCTP}};
    // Column names are put together just as in Form_Activate, so a value goes back where it was
    // read from: the late phone box belongs to LateLKPhone in both places.
    for (const auto& [b, prefix] : {std::pair{early(), QString()}, std::pair{this->late(), QStringLiteral("Late")}}) {
        for (int i = 0; i < 7; ++i)
            controls.append({prefix + QStringLiteral("Line%1").arg(i + 1), b.lines[i]});
        controls.append({prefix + QStringLiteral("LKPhone"), b.phone});
        // The null stands for the text box slot, since this column is shown by a check box.
        controls.append({prefix + QStringLiteral("PrintEscrow"), nullptr, b.escrow});
    }
    // A second pass adds the dates after the texts of both halves; the last of them is
    // LateTaxDate.
    for (const auto& [b, prefix] : {std::pair{early(), QString()}, std::pair{this->late(), QStringLiteral("Late")}}) {
        for (int i = 0; i < 7; ++i)
            controls.append({prefix + DateColumns[i], b.dates[i]});
    }
    // County and municipality time frames are saved here. BillSchool is absent on purpose of the
    // layout above, where its buttons are disabled.
    controls.append({QStringLiteral("BillCounty"), nullptr, nullptr, optBillCountyEarly, optBillCountyLate});
    controls.append({QStringLiteral("BillTwp"), nullptr, nullptr, optBillTwpEarly, optBillTwpLate});
    controls.append({QStringLiteral("Tolerance"), txtTolerance});
    return controls;
}

// Goes back to the stored row, so edits made since the last load or save are lost.
void frmMaintainMillagesTownship::cmdReset_Click()
{
    Form_Activate();
}

// Stops at the first check that fails, with nothing written. Both halves must pass the date check,
// whichever time frame is chosen.
void frmMaintainMillagesTownship::cmdAccept_Click()
{
    if (!m_beyond.eachChanged(Caption))
        return;
    // Both editable time frames need a choice before saving, as an empty letter is not a code. The
    // school's pair is not asked about, because this window does not save it.
    if (OptionLetter(optBillTwpEarly, optBillTwpLate).isEmpty()) {
        dialogs().message(EnterBillingTimeFrameTitle,
                          QStringLiteral("Twp/Boro/City Billing Time Frame must be selected."),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        return;
    }
    if (OptionLetter(optBillCountyEarly, optBillCountyLate).isEmpty()) {
        dialogs().message(EnterBillingTimeFrameTitle, QStringLiteral("County Billing Time Frame must be selected."),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        return;
    }
    // Parts of the messages, in the order of the date boxes. For the late half, i = 4 gives "Late
    // Billing Penalty Date Must Be A Valid Date".
    const QStringList dateMessages{"Mail Date", "Discount Date", "First Face Date", "Last Face Date", "Penalty Date",
                                   "Last Tax Date", "Tax Claim Date"};
    // Each half is checked as a set of its own, the early one first; if it fails, the late dates
    // are not looked at in this attempt.
    for (const auto& [b, billing] : {std::pair{early(), QStringLiteral("Early Billing ")},
                                     std::pair{this->late(), QStringLiteral("Late Billing ")}}) {
        std::vector<RateCheck> checks;
        for (int i = 0; i < 7; ++i)
            checks.push_back({b.dates[i], billing + dateMessages[i] + QStringLiteral(" Must Be A Valid Date")});
        if (!CheckRateDateSet(checks))
            return;
    }
    // Done ahead of the number check so that a box left blank is dealt with before it is tested.
    // The zeros stay on the screen even if a later check stops the save.
    ZeroBlankRateBoxes({txtTMR, txtLMR, txtTD, txtTP, txtTMO, txtTPC, txtPCTD, txtPCTP, txtTolerance});
    // The mask follows the kind of value: millage, percent, flat tax or tolerance.
    if (!CheckRateNumbers({
            {txtTMR, QStringLiteral("Twp/Boro/City Real Estate Millage Rate must be numeric."), MillageMask},
            {txtLMR, QStringLiteral("Library Millage Rate must be numeric."), MillageMask},
            {txtTD, QStringLiteral("Twp/Boro/City Real Estate Discount Rate must be numeric."), PercentMask},
            {txtTP, QStringLiteral("Twp/Boro/City Real Estate Penalty Rate must be numeric."), PercentMask},
            {txtTMO, QStringLiteral("Twp/Boro/City Occupation Rate must be numeric."), FlatTaxMask},
            {txtTPC, QStringLiteral("Twp/Boro/City Per Capita Rate must be numeric"), FlatTaxMask},
            {txtPCTD, QStringLiteral("Twp/Boro/City Per Capita Discount Rate must be numeric"), PercentMask},
            {txtPCTP, QStringLiteral("Twp/Boro/City Per Capita Penalty Rate must be numeric"), PercentMask},
            {txtTolerance, QStringLiteral("Overage/Underage Tolerance must be numeric"), ToleranceMask},
        }))
        return;
    // These copies are set once the checks have passed. The save itself reads the buttons again
    // through savedColumns.
    LoadedRateRow.BillTwp = OptionLetter(optBillTwpEarly, optBillTwpLate);
    LoadedRateRow.BillCounty = OptionLetter(optBillCountyEarly, optBillCountyLate);
    // Hands over the baseline, the present values and a way to reload. When it returns false, the
    // method ends with no success message and m_beyond is left as it was.
    if (!SaveShownRateRow(m_shown, savedColumns(), [this] { Form_Activate(); }))
        return;
    // What is stored now is within the table.
    m_beyond.show({}, columnControls());
    dialogs().message(MaintainMillagesTitle, QStringLiteral("Record Changed"), DialogIcon::None, DialogButtons::Ok);
}

// Reads the controls as they stand at the moment of the call, so the result depends on when it is
// called: after loading it gives the baseline, at Accept the new values.
RateColumns frmMaintainMillagesTownship::savedColumns() const
{
    return ControlValues(QStringLiteral("Millfile"), columnControls());
}

// Shared by both calculate buttons; the record says which half to work on and the message names
// that half. If the mail date cannot be used, the boxes keep their contents and the focus goes to
// it.
void frmMaintainMillagesTownship::figureDates(const Billing& b, const QString& invalidMailMessage)
{
    const std::optional<BillingDateTexts> d = FigureDatesOnMailDate(b.dates[0]->text());
    if (!d) {
        dialogs().message(EnterMillageDatesTitle, invalidMailMessage, DialogIcon::Exclamation, DialogButtons::Ok);
        b.dates[0]->setFocus();
        return;
    }
    // Arranged to match the date boxes, so the loop can copy by index. Index 0 writes the mail
    // date back in the form the calculation returned.
    const QString texts[] = {d->mailDate, d->discDate, d->faceDate1, d->faceDate2, d->penDate, d->lastDate, d->taxDate};
    for (int i = 0; i < 7; ++i)
        b.dates[i]->setText(texts[i]);
}

void frmMaintainMillagesTownship::cmdCalcDatesEarly_Click()
{
    figureDates(early(), QStringLiteral("Early Billing Mail Date Must Be A Valid Date"));
}

void frmMaintainMillagesTownship::cmdCalcDatesLate_Click()
{
    figureDates(this->late(), QStringLiteral("Late Billing Mail Date Must Be A Valid Date"));
}

// Clears the screen alone. The stored row and the baseline stay as they are until Accept, and
// Reset fills the boxes again.
void frmMaintainMillagesTownship::cmdClearScreen_Click()
{
    // findChildren searches through the frames too, so the disabled county and school boxes are
    // emptied along with the editable ones, and a text box added later is included without further
    // work.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->clear();
    for (QCheckBox* escrow : {chkPrintEscrow, chkLatePrintEscrow}) {
        // With tristate off, the box has just the two states that the stored flag is shown by.
        escrow->setTristate(false);
        escrow->setChecked(false);
    }
    ClearOptionPair(optBillTwpEarly, optBillTwpLate);
    ClearOptionPair(optBillCountyEarly, optBillCountyLate);
    ClearOptionPair(optBillSchoolEarly, optBillSchoolLate);
    txtTMR->setFocus();
}

// Printed in landscape because the window is wider than it is high, 14505 by 9550 twips.
// ButtonHeld is true while this runs.
void frmMaintainMillagesTownship::cmdPrintScreen_Click()
{
    ButtonHeld = true;
    PrintRateWindowImage(this, Orientation::Landscape);
    ButtonHeld = false;
}

// Leaves without saving; changes that were not accepted are dropped.
void frmMaintainMillagesTownship::cmdExit_Click()
{
    close();
}
