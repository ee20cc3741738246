/*
 * Shows the school's rates, dates, ratio formula and exclusions from one rate row and writes them
 * back when Accept is pressed. The constructor builds the controls without touching the database;
 * Form_Load registers Form_Activate as the activation handler, and that method reads the row and
 * fills the boxes. The link between controls and columns sits in columnControls, which the
 * loading, the baseline kept in m_shown and the saving share. Which set of date columns is in
 * play, early or late, is fixed at load time in m_earlyDates and holds until the next load.
 */
#include "utilities/frmMaintainMillagesSchool.h"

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

// Besides being the window title, this heads the trapped load and the messages about values beyond
// the table.
const QString Caption = QStringLiteral("Maintain School Millages");

// The date columns of one set, in the order of the boxes: seven billing dates, three installments.
QStringList dateColumns(bool early)
{
    // The order is a contract with billingDateBoxes: the two lists are paired by index both when
    // the boxes are filled and when they are saved. A name moved here without moving its box would
    // put a date under the wrong column.
    const QStringList names{"MailDate", "DiscDate", "FaceDate1", "FaceDate2", "PenDate", "LastDate", "TaxDate",
                            "Payment1Date", "Payment2Date", "Payment3Date"};
    if (early)
        return names;
    // The late columns have the early names behind a prefix, so index 0 gives LateMailDate and
    // index 7 gives LatePayment1Date. Positions stay the same, and the same ten boxes serve either
    // set.
    QStringList late;
    for (const QString& n : names)
        late << QStringLiteral("Late") + n;
    return late;
}

} // namespace

// Nothing is read here. The boxes stay empty until Form_Activate runs, so a new window has no
// baseline to save against before that.
frmMaintainMillagesSchool::frmMaintainMillagesSchool(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMaintainMillagesSchool"));
    setWindowTitle(Caption);
    createControls();
}

// Runs once, from the constructor. Each control is created with this window or one of its frames
// as parent, so Qt deletes it with the window and the member pointers need no cleanup.
void frmMaintainMillagesSchool::createControls()
{
    lblSchoolDistCaption = RateLabel(this, QStringLiteral("School District:"), 240, 120, 1455, false);
    lblSchoolDist = new QLabel(this);
    lblSchoolDist->setGeometry(twips(1740, 120, 6375, 255));
    QFont bold = lblSchoolDist->font();
    bold.setBold(true);
    lblSchoolDist->setFont(bold);

    fraSchoolMillages = new QGroupBox(QStringLiteral("School Millages"), this);
    fraSchoolMillages->setGeometry(twips(240, 480, 8055, 3255));
    // The shared builder lays out the nine rate boxes and hands back pointers to them; the
    // assignments below give them the names the rest of the class uses. The frame is made taller
    // than the same frame on the township window, to leave room for the formula and ratio rows
    // added beneath.
    const MillageFrameBoxes b = BuildMillageFrame(fraSchoolMillages, QStringLiteral("School R/E:"),
                                                  QStringLiteral("School Spec.:"), QStringLiteral("School P/C:"),
                                                  QStringLiteral("School Occu:"));
    txtSMR = b.realEstate;
    txtSD = b.discount;
    txtSP = b.penalty;
    txtS1MR = b.special;
    txtS1TaxName = b.taxName;
    txtSPC = b.perCapita;
    txtPCSD = b.pcDiscount;
    txtPCSP = b.pcPenalty;
    txtSMO = b.occupation;
    chkFormula = new QCheckBox(QStringLiteral("Use formula: (Assessment/Steb Ratio) x Market Ratio x Millage"),
                               fraSchoolMillages);
    chkFormula->setGeometry(twips(120, 2460, 7695, 255));
    RateLabel(fraSchoolMillages, QStringLiteral("Steb Ratio:"), 60, 2820, 1440);
    txtStebRatio = RateBox(fraSchoolMillages, 1560, 2820, 1335);
    RateLabel(fraSchoolMillages, QStringLiteral("Market Ratio:"), 2940, 2820, 1095);
    txtMarketRatio = RateBox(fraSchoolMillages, 4080, 2820, 1335);

    // Builds one column of labelled date boxes, row i lying 360 twips below the row before it.
    // With top at 300 the seventh row (i = 6) lands at 300 + 2160 = 2460. The boxes come back in
    // label order, which is what the index assignments after each call rely on.
    auto dateRows = [](QGroupBox* frame, const QStringList& labels, int top) {
        QList<QLineEdit*> boxes;
        for (int i = 0; i < labels.size(); ++i) {
            RateLabel(frame, labels[i], 60, top + i * 360, 2055);
            QLineEdit* box = RateBox(frame, 2220, top + i * 360, 1215);
            // Ten characters hold a two-digit month and day and a four-digit year with two
            // separators.
            box->setMaxLength(10);
            boxes << box;
        }
        return boxes;
    };
    fraBilling = new QGroupBox(QStringLiteral("&Billing Dates"), this);
    fraBilling->setGeometry(twips(240, 3840, 3975, 3495));
    const QList<QLineEdit*> billing = dateRows(
        fraBilling,
        {"Mail Date:", "Last Day Of Discount:", "First Day Of Face:", "Last Day Of Face:", "First Day Of Penalty:",
         "Last Day To Pay:", "Tax Claim Date:"},
        300);
    txtMailDate = billing[0];
    txtDiscDate = billing[1];
    txtFaceDate1 = billing[2];
    txtFaceDate2 = billing[3];
    txtPenDate = billing[4];
    txtLastDate = billing[5];
    txtTaxDate = billing[6];
    cmdCalcDates = new QPushButton(QStringLiteral("Figure Dates On Mail Date"), fraBilling);
    cmdCalcDates->setGeometry(twips(600, 2940, 2775, 375));

    fraInstallmetDates = new QGroupBox(QStringLiteral("Installment Payment Dates"), this);
    fraInstallmetDates->setGeometry(twips(4440, 3840, 3855, 1455));
    const QList<QLineEdit*> installments =
        dateRows(fraInstallmetDates, {"Payment 1 Date:", "Payment 2 Date:", "Payment 3 Date:"}, 300);
    txtPayment1Date = installments[0];
    txtPayment2Date = installments[1];
    txtPayment3Date = installments[2];

    fraSchoolBilling = new QGroupBox(QStringLiteral("School Billing Time Frame"), this);
    fraSchoolBilling->setGeometry(twips(4440, 5400, 3855, 855));
    optBillSchoolEarly = new QRadioButton(QStringLiteral("Bill School Early"), fraSchoolBilling);
    optBillSchoolEarly->setGeometry(twips(240, 300, 1695, 255));
    optBillSchoolLate = new QRadioButton(QStringLiteral("Bill School Late"), fraSchoolBilling);
    optBillSchoolLate->setGeometry(twips(2040, 300, 1695, 255));
    // The school's time frame is normally just displayed here. Disabling the buttons blocks the
    // user's clicks, while code can still set them.
    optBillSchoolEarly->setEnabled(false);
    optBillSchoolLate->setEnabled(false);

    fraExclusion = new QGroupBox(QStringLiteral("Exclusion Assessments"), this);
    fraExclusion->setGeometry(twips(4440, 6360, 3855, 975));
    RateLabel(fraExclusion, QStringLiteral("Homestead Exclusion:"), 60, 270, 2055);
    txtHSExclusion = RateBox(fraExclusion, 2220, 270, 1455);
    RateLabel(fraExclusion, QStringLiteral("Farmstead Exclusion:"), 60, 630, 2055);
    txtFSExclusion = RateBox(fraExclusion, 2220, 630, 1455);

    cmdAccept = newButton(this, QStringLiteral("&Accept"), twips(240, 7560, 1455, 375));
    QFont f = cmdAccept->font();
    f.setBold(true);
    cmdAccept->setFont(f);
    cmdAccept->setDefault(true);
    cmdReset = newButton(this, QStringLiteral("&Reset"), twips(1890, 7560, 1455, 375));
    cmdClearScreen = newButton(this, QStringLiteral("&Clear Screen"), twips(3540, 7560, 1455, 375));
    cmdExit = newButton(this, QStringLiteral("E&xit"), twips(5190, 7560, 1455, 375));
    cmdPrintScreen = newButton(this, QStringLiteral("&Print Screen"), twips(6840, 7560, 1455, 375));

    // Tab order is the order of this list, not the order of creation. The time frame buttons are
    // left out. A new input has to be added here to get a definite place in the chain.
    const QList<QWidget*> order{txtSMR, txtSD, txtSP, txtS1MR, txtS1TaxName, txtSPC, txtPCSD, txtPCSP, txtSMO,
                                chkFormula, txtStebRatio, txtMarketRatio, txtMailDate, txtDiscDate, txtFaceDate1,
                                txtFaceDate2, txtPenDate, txtLastDate, txtTaxDate, cmdCalcDates, txtPayment1Date,
                                txtPayment2Date, txtPayment3Date, txtHSExclusion, txtFSExclusion, cmdAccept, cmdReset,
                                cmdClearScreen, cmdExit, cmdPrintScreen};
    // setTabOrder links two widgets at a time, so the pairs must be made from front to back: the
    // 30 entries give 29 links, each starting where the last one ended.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Each click reaches its handler through Trapped instead of a direct connection, so a new
    // button should be wired the same way.
    connect(cmdAccept, &QPushButton::clicked, this, Trapped(this, &frmMaintainMillagesSchool::cmdAccept_Click));
    connect(cmdReset, &QPushButton::clicked, this, Trapped(this, &frmMaintainMillagesSchool::cmdReset_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this,
            Trapped(this, &frmMaintainMillagesSchool::cmdClearScreen_Click));
    connect(cmdPrintScreen, &QPushButton::clicked, this,
            Trapped(this, &frmMaintainMillagesSchool::cmdPrintScreen_Click));
    connect(cmdCalcDates, &QPushButton::clicked, this, Trapped(this, &frmMaintainMillagesSchool::cmdCalcDates_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &frmMaintainMillagesSchool::cmdExit_Click));
    // The three buttons share the one ButtonHeld flag, which cmdPrintScreen_Click also sets around
    // its printing.
    for (QAbstractButton* held : {cmdClearScreen, cmdExit, cmdPrintScreen})
        HoldWhilePressed(held, ButtonHeld);
    // These twelve boxes are the same ones cmdAccept_Click passes to ZeroBlankRateBoxes and
    // CheckRateNumbers. The tax name is absent because it is text. A new numeric box belongs in
    // all three lists.
    WritesNumber({txtSMR, txtS1MR, txtSD, txtSP, txtStebRatio, txtMarketRatio, txtSMO, txtSPC, txtPCSD, txtPCSP,
                  txtHSExclusion, txtFSExclusion});
}

// Seven billing dates followed by three installments, index for index the columns that dateColumns
// returns.
QList<QLineEdit*> frmMaintainMillagesSchool::billingDateBoxes() const
{
    return {txtMailDate, txtDiscDate, txtFaceDate1, txtFaceDate2, txtPenDate, txtLastDate, txtTaxDate,
            txtPayment1Date, txtPayment2Date, txtPayment3Date};
}

// Sets up the window without loading it; the data comes in when the activation callback calls
// Form_Activate.
void frmMaintainMillagesSchool::Form_Load()
{
    setFixedSize(twips(8565, 8800));
    centreOnMainWindow(this);
    ButtonHeld = false;
    onTaskWindowActivated(this, [this] { Form_Activate(); });
}

// Loads the row afresh and overwrites whatever is in the boxes. The whole load runs under
// RunTrapped, and a false result closes the window, so a half-filled screen is not left open for
// saving. Reset uses this method too, and cmdAccept_Click hands it to the save as its reload
// callback.
void frmMaintainMillagesSchool::Form_Activate()
{
    if (!RunTrapped(Caption, [&] {
        WaitMessage wait;
        DatabaseConnection& db = Connection();
        // The window names what lies beyond the table in its row itself.
        ReadsUnjudged unjudged(db);
        // The reads depend on each other: the key finds the municipality row, and that row
        // supplies the district and ward used to find the rate row.
        const InstallationKey key = readInstallationKey(db);
        Recordset twp = readMunicipalityRow(db, key);
        lblSchoolDist->setText(twp.text("SchoolName").trimmed());
        // District and ward are taken from the municipality row, not from the installation key as
        // on the township window.
        m_district = twp.text("District");
        m_ward = twp.text("Ward");
        Recordset row = readRateRowOf(db, m_district, m_ward);
        LoadedRateRow.TaxYear = row.text("TaxYear").trimmed();

        const QString billSchool = row.text("BillSchool");
        // Exactly "E" selects the early columns; "L", a blank or an unknown code selects the late
        // ones. This must be set before columnControls is called further down, because that method
        // reads m_earlyDates to choose its date columns.
        m_earlyDates = billSchool == QLatin1String("E");
        const QStringList columns = dateColumns(m_earlyDates);
        const QList<QLineEdit*> dates = billingDateBoxes();
        // Box i gets column i of the chosen set. With "L" stored, txtMailDate shows LateMailDate
        // and the last box shows LatePayment3Date.
        for (int i = 0; i < dates.size(); ++i)
            dates[i]->setText(RateDateBoxText(row.value(columns[i])));
        txtSMR->setText(RateBoxText(row.value("SMR")));
        txtS1MR->setText(RateBoxText(row.value("S1MR")));
        txtS1TaxName->setText(RateBoxText(row.value("S1TaxName")));
        txtSD->setText(RateBoxText(row.value("SD")));
        txtSP->setText(RateBoxText(row.value("SP")));
        // Anything other than "Y", including a blank, shows as unchecked.
        chkFormula->setChecked(row.text("SchoolFormula") == QLatin1String("Y"));
        txtStebRatio->setText(RateBoxText(row.value("SchoolStebRatio")));
        txtMarketRatio->setText(RateBoxText(row.value("SchoolMarketRatio")));
        txtHSExclusion->setText(RateBoxText(row.value("HSExclusion")));
        txtFSExclusion->setText(RateBoxText(row.value("FSExclusion")));
        txtSMO->setText(RateBoxText(row.value("SMO")));
        txtSPC->setText(RateBoxText(row.value("SPC")));
        txtPCSD->setText(RateBoxText(row.value("PCSD")));
        txtPCSP->setText(RateBoxText(row.value("PCSP")));
        ChooseOptionByLetter(billSchool, optBillSchoolEarly, optBillSchoolLate);
        // The school's time frame is chosen here only when what is stored is none of its codes.
        optBillSchoolEarly->setEnabled(false);
        optBillSchoolLate->setEnabled(false);
        // Just the columns this window saves are examined for values beyond the table, since the
        // column list is drawn from columnControls.
        m_beyond.show(rateValuesBeyond(db, row, m_district, m_ward, ControlColumns(columnControls())), columnControls());
        // The baseline comes last because savedColumns reads the controls themselves: taken any
        // earlier, it would record boxes that were not yet filled from this row.
        m_shown = RateRowAsShown(row, m_district, m_ward, m_beyond.asFilled(savedColumns()));
    })) {
        // The zero timer puts the close off until control is back in the event loop, so the window
        // is not closed in the middle of the activation call that is still running.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    txtSMR->setFocus();
    m_beyond.tell(Caption);
}

// The one place that says which column belongs to which control. What is listed here is compared,
// checked and saved; a box left out would be shown but never stored. The tax year is not listed,
// so Accept does not write it.
QList<ColumnControl> frmMaintainMillagesSchool::columnControls() const
{
    QList<ColumnControl> controls{{QStringLiteral("SMR"), txtSMR},       {QStringLiteral("SMO"), txtSMO},
                                  {QStringLiteral("SPC"), txtSPC},       {QStringLiteral("SD"), txtSD},
                                  {QStringLiteral("SP"), txtSP},         {QStringLiteral("PCSD"), txtPCSD},
                                  {QStringLiteral("PCSP"), txtPCSP},     {QStringLiteral("S1MR"), txtS1MR},
                                  {QStringLiteral("S1TaxName"), txtS1TaxName}};
    // The dates go back to the set the boxes were filled from.
    const QStringList dates = dateColumns(m_earlyDates);
    // With m_earlyDates false, index 0 pairs LateMailDate with txtMailDate. The choice follows the
    // loaded row and not the time frame buttons, so picking another time frame does not redirect
    // dates already on the screen.
    const QList<QLineEdit*> boxes = billingDateBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        controls.append({dates[i], boxes[i]});
    // The slots after the column name are text box, check box, early button and late button.
    // Unused ones ahead of the control are null, hence two nulls here and one for the check box
    // below.
    controls.append({QStringLiteral("BillSchool"), nullptr, nullptr, optBillSchoolEarly, optBillSchoolLate});
    controls.append({QStringLiteral("SchoolFormula"), nullptr, chkFormula});
    controls.append({QStringLiteral("SchoolStebRatio"), txtStebRatio});
    controls.append({QStringLiteral("SchoolMarketRatio"), txtMarketRatio});
    controls.append({QStringLiteral("HSExclusion"), txtHSExclusion});
    controls.append({QStringLiteral("FSExclusion"), txtFSExclusion});
    return controls;
}

// Unsaved edits are dropped, because the boxes are filled again from the database and the baseline
// is taken anew.
void frmMaintainMillagesSchool::cmdReset_Click()
{
    Form_Activate();
}

// The checks run from the time frame through the dates to the numbers, and the first that fails
// ends the method before anything is saved. What was typed stays on the screen for correction.
void frmMaintainMillagesSchool::cmdAccept_Click()
{
    if (!m_beyond.eachChanged(Caption))
        return;
    // An empty letter means neither button is chosen, and BillSchool would then have no code to
    // store.
    if (OptionLetter(optBillSchoolEarly, optBillSchoolLate).isEmpty()) {
        dialogs().message(EnterBillingTimeFrameTitle, QStringLiteral("School Billing Time Frame must be selected."),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        return;
    }
    if (!CheckRateDateSet({{txtMailDate, QStringLiteral("Mail Date Must Be A Valid Date")},
                           {txtDiscDate, QStringLiteral("Discount Date Must Be A Valid Date")},
                           {txtFaceDate1, QStringLiteral("First Face Date Must Be A Valid Date")},
                           {txtFaceDate2, QStringLiteral("Last Face Date Must Be A Valid Date")},
                           {txtPenDate, QStringLiteral("Penalty Date Must Be A Valid Date")},
                           {txtLastDate, QStringLiteral("Last Tax Date Must Be A Valid Date")},
                           {txtTaxDate, QStringLiteral("Tax Claim Date Must Be A Valid Date")}}))
        return;
    // The installments form a set of their own, checked after the billing dates have passed.
    if (!CheckRateDateSet({{txtPayment1Date, QStringLiteral("Payment 1 Date Must Be A Valid Date")},
                           {txtPayment2Date, QStringLiteral("Payment 2 Date Must Be A Valid Date")},
                           {txtPayment3Date, QStringLiteral("Payment # Date Must Be A Valid Date")}}))
        return;
    // Has to come before the number check, which would otherwise meet boxes that were simply left
    // blank.
    ZeroBlankRateBoxes({txtSMR, txtS1MR, txtSD, txtSP, txtStebRatio, txtMarketRatio, txtSMO, txtSPC, txtPCSD,
                        txtPCSP, txtHSExclusion, txtFSExclusion});
    // This letter is for readers of loadedRateRow. The value that is saved comes from the check
    // box itself, through savedColumns.
    LoadedRateRow.SchoolFormula = chkFormula->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    // The rates carry a mask that fits their kind: millage, percent or flat tax. The two ratios
    // and two exclusions name none and use the check's default.
    if (!CheckRateNumbers({
            {txtSMR, QStringLiteral("School Real Estate Millage Rate must be numeric."), MillageMask},
            {txtS1MR, QStringLiteral("School Special Millage Rate must be numeric."), MillageMask},
            {txtSD, QStringLiteral("School Real Estate Discount Rate must be numeric."), PercentMask},
            {txtSP, QStringLiteral("School Real Estate Penalty Rate must be numeric."), PercentMask},
            {txtSMO, QStringLiteral("School Occupation Rate must be numeric."), FlatTaxMask},
            {txtSPC, QStringLiteral("School Per Capita Rate must be numeric"), FlatTaxMask},
            {txtPCSD, QStringLiteral("School Per Capita Discount Rate must be numeric"), PercentMask},
            {txtPCSP, QStringLiteral("School Per Capita Penalty Rate must be numeric"), PercentMask},
            {txtStebRatio, QStringLiteral("Steb Ratio must be numeric")},
            {txtMarketRatio, QStringLiteral("Market Ratio must be numeric")},
            {txtHSExclusion, QStringLiteral("Homestead Exclusion must be numeric")},
            {txtFSExclusion, QStringLiteral("Farmstead Exclusion must be numeric")},
        }))
        return;
    LoadedRateRow.BillSchool = OptionLetter(optBillSchoolEarly, optBillSchoolLate);
    // The current values go in beside the baseline from the last load, along with Form_Activate as
    // the way to reload. On false the method ends without the success message.
    if (!SaveShownRateRow(m_shown, savedColumns(), [this] { Form_Activate(); }))
        return;
    // What is stored now is within the table.
    m_beyond.show({}, columnControls());
    dialogs().message(MaintainMillagesTitle, QStringLiteral("Record Updated"), DialogIcon::None, DialogButtons::Ok);
}

// Used for the baseline at load time and for the values at Accept, so both sides cover the same
// columns and are read in the same way.
RateColumns frmMaintainMillagesSchool::savedColumns() const
{
    return ControlValues(QStringLiteral("Millfile"), columnControls());
}

// Works out the seven billing dates from the mail date alone. The three installment dates are left
// as they are, and nothing is stored until Accept.
void frmMaintainMillagesSchool::cmdCalcDates_Click()
{
    const std::optional<BillingDateTexts> d = FigureDatesOnMailDate(txtMailDate->text());
    // Without a usable mail date no box is changed, and the focus returns to the one that needs
    // correcting.
    if (!d) {
        dialogs().message(EnterMillageDatesTitle, QStringLiteral("Mail Date Must Be A Valid Date"),
                          DialogIcon::Exclamation, DialogButtons::Ok);
        txtMailDate->setFocus();
        return;
    }
    // The mail date is written back as well, so it appears in the form the calculation returned.
    txtMailDate->setText(d->mailDate);
    txtFaceDate1->setText(d->faceDate1);
    txtDiscDate->setText(d->discDate);
    txtPenDate->setText(d->penDate);
    txtFaceDate2->setText(d->faceDate2);
    txtLastDate->setText(d->lastDate);
    txtTaxDate->setText(d->taxDate);
}

// Empties the screen and not the stored row. The baseline in m_shown is untouched, and Reset
// brings the stored values back.
void frmMaintainMillagesSchool::cmdClearScreen_Click()
{
    for (QLineEdit* box : {txtSMR, txtSD, txtSP, txtS1MR, txtS1TaxName, txtStebRatio, txtMarketRatio, txtSPC, txtPCSD,
                           txtPCSP, txtSMO, txtHSExclusion, txtFSExclusion})
        box->clear();
    for (QLineEdit* box : billingDateBoxes())
        box->clear();
    // Tristate is turned off as well, so that further clicks switch between checked and unchecked
    // with no partial state.
    chkFormula->setTristate(false);
    chkFormula->setChecked(false);
    ClearOptionPair(optBillSchoolEarly, optBillSchoolLate);
    txtSMR->setFocus();
}

// ButtonHeld stays true for as long as the image is being printed.
void frmMaintainMillagesSchool::cmdPrintScreen_Click()
{
    ButtonHeld = true;
    PrintRateWindowImage(this, Orientation::Portrait);
    ButtonHeld = false;
}

// Closes without saving or asking, so edits that were not accepted are lost.
void frmMaintainMillagesSchool::cmdExit_Click()
{
    close();
}
