/*
 * Shows the county's tax rates in text boxes and saves the edited values to their rate row.
 * Form_Load names the county and hooks up Form_Activate, which reads the row, fills the boxes and
 * keeps in m_shown what was displayed; Reset runs it again. cmdAccept_Click checks the boxes and
 * saves them together with m_shown, so a load has to come first. columnControls pairs the columns
 * with their boxes for both loading and saving.
 */
#include "utilities/frmMaintainMillagesCounty.h"

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/Handlers.h"
#include "platform/Twips.h"
#include "platform/TypingLimit.h"
#include "platform/frmMessage.h"
#include "db/DatabaseConnection.h"
#include "db/ReadJudgement.h"
#include "db/InstallationRows.h"
#include "utilities/RateRows.h"
#include "utilities/RateWindowParts.h"

#include <QTimer>

namespace {
const QString Caption = QStringLiteral("Maintain County Millages");
}

frmMaintainMillagesCounty::frmMaintainMillagesCounty(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMaintainMillagesCounty"));
    setWindowTitle(Caption);
    createControls();
}

void frmMaintainMillagesCounty::createControls()
{
    lblCountyName = new QLabel(this);
    lblCountyName->setGeometry(twips(240, 120, 5175, 315));
    lblCountyName->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblCountyName->setAlignment(Qt::AlignCenter);
    QFont bold = lblCountyName->font();
    bold.setBold(true);
    lblCountyName->setFont(bold);

    fraCountyMillages = new QGroupBox(QStringLiteral("County Millages"), this);
    fraCountyMillages->setGeometry(twips(240, 540, 5175, 2535));
    // The shared builder makes the boxes, and the members below merely point at them. They must be
    // assigned before the tab order, the connections and columnControls use them.
    const MillageFrameBoxes b = BuildMillageFrame(fraCountyMillages, QStringLiteral("County R/E:"),
                                                  QStringLiteral("County Spec.:"), QStringLiteral("County P/C:"),
                                                  QStringLiteral("County Occu:"));
    txtCMR = b.realEstate;
    txtCD = b.discount;
    txtCP = b.penalty;
    txtC1MR = b.special;
    txtC1TaxName = b.taxName;
    txtCPC = b.perCapita;
    txtPCCD = b.pcDiscount;
    txtPCCP = b.pcPenalty;
    txtCMO = b.occupation;

    cmdAccept = newButton(this, QStringLiteral("&Accept"), twips(5760, 600, 1935, 375));
    QFont f = cmdAccept->font();
    f.setBold(true);
    cmdAccept->setFont(f);
    cmdAccept->setDefault(true);
    cmdReset = newButton(this, QStringLiteral("&Reset"), twips(5760, 1080, 1935, 375));
    cmdClearScreen = newButton(this, QStringLiteral("&Clear Screen"), twips(5760, 1800, 1935, 375));
    cmdPrintScreen = newButton(this, QStringLiteral("&Print Screen"), twips(5760, 2280, 1935, 375));
    cmdExit = newButton(this, QStringLiteral("E&xit"), twips(5760, 2760, 1935, 375));

    // Each call links one pair and starts with the box the previous call ended on; calls in
    // another order would break the chain.
    setTabOrder(txtCMR, txtCD);
    setTabOrder(txtCD, txtCP);
    setTabOrder(txtCP, txtC1MR);
    setTabOrder(txtC1MR, txtC1TaxName);
    setTabOrder(txtC1TaxName, txtCPC);
    setTabOrder(txtCPC, txtPCCD);
    setTabOrder(txtPCCD, txtPCCP);
    setTabOrder(txtPCCP, txtCMO);
    setTabOrder(txtCMO, cmdAccept);

    connect(cmdAccept, &QPushButton::clicked, this, Trapped(this, &frmMaintainMillagesCounty::cmdAccept_Click));
    connect(cmdReset, &QPushButton::clicked, this, Trapped(this, &frmMaintainMillagesCounty::cmdReset_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this,
            Trapped(this, &frmMaintainMillagesCounty::cmdClearScreen_Click));
    connect(cmdPrintScreen, &QPushButton::clicked, this,
            Trapped(this, &frmMaintainMillagesCounty::cmdPrintScreen_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &frmMaintainMillagesCounty::cmdExit_Click));
    for (QAbstractButton* held : {cmdClearScreen, cmdExit, cmdPrintScreen})
        HoldWhilePressed(held, ButtonHeld);
    // txtC1TaxName is left out here and in the checks of cmdAccept_Click because it holds a name,
    // not a number.
    WritesNumber({txtCMR, txtC1MR, txtCD, txtCP, txtCMO, txtCPC, txtPCCD, txtPCCP});
}

void frmMaintainMillagesCounty::Form_Load()
{
    setFixedSize(twips(8265, 3675));
    centreOnMainWindow(this);
    ReadsUnjudged unjudged(Connection());
    Recordset county = openCountyRow(Connection());
    // Without a county row the label stays empty, and no column is read from a recordset that is
    // at its end.
    lblCountyName->setText(county.eof() ? QString() : county.text("County"));
    ButtonHeld = false;
    onTaskWindowActivated(this, [this] { Form_Activate(); });
}

// Reads the row afresh and replaces what is in the boxes, including typing not yet saved. It
// serves the activation, the Reset button and the reload callback given to SaveShownRateRow.
void frmMaintainMillagesCounty::Form_Activate()
{
    if (!RunTrapped(Caption, [&] {
        // Ends with the lambda, so it is gone before the focus is set and m_beyond.tell speaks.
        WaitMessage wait;
        DatabaseConnection& db = Connection();
        // The window names what lies beyond the table in its row itself.
        ReadsUnjudged unjudged(db);
        Recordset row = readRateRowOf(db, QLatin1String(CountyDistrict), QLatin1String(CountyWard));
        LoadedTaxYear = row.text("TaxYear").trimmed();
        txtCMR->setText(RateBoxText(row.value("SMR")));
        txtCD->setText(RateBoxText(row.value("SD")));
        txtCP->setText(RateBoxText(row.value("SP")));
        txtC1MR->setText(RateBoxText(row.value("S1MR")));
        txtC1TaxName->setText(RateBoxText(row.value("S1TaxName")));
        txtCPC->setText(RateBoxText(row.value("SPC")));
        txtCMO->setText(RateBoxText(row.value("SMO")));
        txtPCCD->setText(RateBoxText(row.value("PCSD")));
        txtPCCP->setText(RateBoxText(row.value("PCSP")));
        // The order matters from here: the boxes are already filled, since savedColumns reads
        // them, and m_beyond is given its values before asFilled is asked of it for m_shown.
        m_beyond.show(rateValuesBeyond(db, row, QLatin1String(CountyDistrict), QLatin1String(CountyWard),
                                       ControlColumns(columnControls())),
                      columnControls());
        m_shown = RateRowAsShown(row, QLatin1String(CountyDistrict), QLatin1String(CountyWard),
                                 m_beyond.asFilled(savedColumns()));
    })) {
        // Without its row the window has nothing to show or save.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    txtCMR->setFocus();
    m_beyond.tell(Caption);
}

// Pairs by column name, not by position. A rate added to the window needs an entry here as well as
// a line in Form_Activate; without the entry it would be displayed but left out of what is saved.
QList<ColumnControl> frmMaintainMillagesCounty::columnControls() const
{
    return {{QStringLiteral("SMR"), txtCMR},   {QStringLiteral("SMO"), txtCMO},
            {QStringLiteral("SPC"), txtCPC},   {QStringLiteral("SD"), txtCD},
            {QStringLiteral("SP"), txtCP},     {QStringLiteral("PCSD"), txtPCCD},
            {QStringLiteral("PCSP"), txtPCCP}, {QStringLiteral("S1MR"), txtC1MR},
            {QStringLiteral("S1TaxName"), txtC1TaxName}};
}

void frmMaintainMillagesCounty::cmdReset_Click()
{
    Form_Activate();
}

void frmMaintainMillagesCounty::cmdAccept_Click()
{
    // Asked before the blanks are filled in, so it judges the boxes as the user left them.
    if (!m_beyond.eachChanged(Caption))
        return;
    ZeroBlankRateBoxes({txtCMR, txtC1MR, txtCD, txtCP, txtCMO, txtCPC, txtPCCD, txtPCCP});
    // Each box goes with its message and mask: MillageMask for the two millages, PercentMask for
    // the discounts and penalties, FlatTaxMask for occupation and per capita. A failed check
    // returns before anything is saved.
    if (!CheckRateNumbers({
            {txtCMR, QStringLiteral("County Real Estate Millage Rate must be numeric."), MillageMask},
            {txtC1MR, QStringLiteral("County Special Millage Rate must be numeric."), MillageMask},
            {txtCD, QStringLiteral("County Real Estate Discount Rate must be numeric."), PercentMask},
            {txtCP, QStringLiteral("County Real Estate Penalty Rate must be numeric."), PercentMask},
            {txtCMO, QStringLiteral("County Occupation Rate must be numeric."), FlatTaxMask},
            {txtCPC, QStringLiteral("County Per Capita Rate must be numeric"), FlatTaxMask},
            {txtPCCD, QStringLiteral("County Per Capita Discount Rate must be numeric"), PercentMask},
            {txtPCCP, QStringLiteral("County Per Capita Penalty Rate must be numeric"), PercentMask},
        }))
        return;
    // Receives the row as it was shown, the values now in the boxes and a way to reload the
    // window. On false the "Record Changed" message is skipped and m_beyond keeps what it holds.
    if (!SaveShownRateRow(m_shown, savedColumns(), [this] { Form_Activate(); }))
        return;
    // What is stored now is within the table.
    m_beyond.show({}, columnControls());
    dialogs().message(MaintainMillagesTitle, QStringLiteral("Record Changed"), DialogIcon::None, DialogButtons::Ok);
}

// Reads the boxes at the moment of the call: in Form_Activate that gives the values just loaded,
// in cmdAccept_Click the ones typed since.
RateColumns frmMaintainMillagesCounty::savedColumns() const
{
    return ControlValues(QStringLiteral("Millfile"), columnControls());
}

// Empties the boxes but leaves the stored row, m_shown and m_beyond alone, so Reset can bring the
// values back. An Accept straight afterwards still works on the loaded row, with the number boxes
// passing through ZeroBlankRateBoxes first.
void frmMaintainMillagesCounty::cmdClearScreen_Click()
{
    for (QLineEdit* box : {txtCMR, txtCD, txtCP, txtC1MR, txtC1TaxName, txtCPC, txtCMO, txtPCCD, txtPCCP})
        box->clear();
    txtCMR->setFocus();
    ButtonHeld = false;
}

void frmMaintainMillagesCounty::cmdPrintScreen_Click()
{
    // Stays true until PrintRateWindowImage has returned.
    ButtonHeld = true;
    PrintRateWindowImage(this, Orientation::Portrait);
    ButtonHeld = false;
}

void frmMaintainMillagesCounty::cmdExit_Click()
{
    close();
}
