/*
 * Runs the window that adjusts an existing per capita bill or adds a new one to the duplicate.
 * From idle it goes either to awaiting a bill number and, once lookUpBill has shown the bill, to
 * adjusting, or through prepareAdd straight to adding. Changed amounts pass through the refigure
 * methods, which keep AdjAmounts in step with the boxes, and cmdAccept_Click checks, gathers and
 * writes the result. IgnoreEvents quiets handlers while code fills boxes or a button is pressed;
 * AcceptPressed keeps it set through the clearing after Accept. cmdClearScreen_Click is the common
 * way back to idle.
 */
#include "bills/frmPCAdjustTaxBill.h"

#include "common/Municipality.h"
#include "platform/Controls.h"
#include "platform/Handlers.h"
#include "bills/BillAccept.h"
#include "bills/PCNames.h"
#include "bills/frmPCPrintTaxBills.h"

#include "common/Dates.h"
#include "common/Format.h"
#include "common/Keys.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/KeyPress.h"
#include "platform/ProgramState.h"
#include "platform/ScanOpener.h"
#include "platform/Twips.h"
#include "platform/TypingLimit.h"
#include "platform/WindowRegistry.h"
#include "printing/PrintHelpers.h"
#include "db/Amounts.h"
#include "db/CodeForms.h"
#include "db/DbError.h"
#include "payments/PaymentInfo.h"
#include "payments/PaymentPrompts.h"
#include "payments/PaymentWindows.h"
#include "queries/HandOverTargets.h"
#include "printing/WindowImage.h"

#include <QRegularExpression>

namespace {

const QString Title = QStringLiteral("Adjust Tax Bill");
const QColor LightCyan(192, 255, 255);

QFont sansSerif(double points, bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void setColour(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
    // A child widget does not paint its Window colour unless it fills its own background.
    w->setAutoFillBackground(true);
}

void say(const QString& title, const QString& text, DialogIcon icon = DialogIcon::None)
{
    dialogs().message(title, text, icon, DialogButtons::Ok);
}

bool flagIsA(const BillRecord& row, const char* column)
{
    return ColumnCheck::isCode(row.text(QLatin1String(column)), QLatin1StringView("A"));
}

// The occupation value as a box shows it: the number as typed in, or a text stored in its place.
QString occupationValueText(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    // Fifteen significant digits show a stored double as it was typed: 1250.5 stays 1250.5, and
    // 0.1 does not become 0.1000000000000000056. Trailing zeros are dropped, so 1250.00 shows as
    // 1250.
    return QString::number(v.toDouble(), 'g', 15);
}

// Indexed by component in the order of amountBoxes(): per capita then occupation, for county,
// municipality and school. A change to one order has to be made in both.
const char* const AmountMessages[PCComponentCount] = {
    "County Per Capita Amounts must be numeric",
    "County Occupation Amounts must be numeric",
    "Township/Borough/City Per Capita Amounts must be numeric",
    "Township/Borough/City Occupation Amounts must be numeric",
    "School Per Capita Amounts must be numeric",
    "School Occupation Amounts must be numeric",
};
const QString OccupationValueMessage = QStringLiteral("Occupation value must be numeric");

} // namespace

frmPCAdjustTaxBill::frmPCAdjustTaxBill(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(Title);
    setColour(this, QPalette::Window, LightCyan);
    createControls();
    wireControls();
}

template <class F>
void frmPCAdjustTaxBill::quietly(F&& f)
{
    // The earlier value is put back rather than false, so a quiet step inside a longer quiet
    // stretch does not wake the handlers too soon.
    const bool was = IgnoreEvents;
    IgnoreEvents = true;
    f();
    IgnoreEvents = was;
}

void frmPCAdjustTaxBill::createControls()
{
    const QFont bold = sansSerif(8.25, true);
    // The limit binds typing only: texts the window builds or reads stay whole.
    auto built = [&](QWidget* parent, int x, int y, int w) {
        QLineEdit* e = newBox(parent, twips(x, y, w, 285), MaxTyped{50});
        e->setFont(bold);
        setColour(e, QPalette::Base, LightCyan);
        // Disabled because the text is derived: BuildPCPrintName and BuildPCPrintAddress write it
        // from the part boxes.
        e->setEnabled(false);
        return e;
    };

    fraAdjustCTS = new QGroupBox(QStringLiteral("Adjust Tax Amounts For: "), this);
    fraAdjustCTS->setGeometry(twips(120, 120, 3000, 1260));
    chkCounty = new QCheckBox(QStringLiteral("County Payment"), fraAdjustCTS);
    chkCounty->setGeometry(twips(180, 300, 2700, 285));
    chkTwp = new QCheckBox(QStringLiteral("Twp/Boro/City Payment"), fraAdjustCTS);
    chkTwp->setGeometry(twips(180, 600, 2700, 285));
    chkSchool = new QCheckBox(QStringLiteral("School Payment"), fraAdjustCTS);
    chkSchool->setGeometry(twips(180, 900, 2700, 285));

    newLabel(this, QStringLiteral("Action:"), twips(3240, 180, 720, 255), RightAligned);
    cboAction = newCombo(this, twips(4050, 150, 4200, 315), ComboEntry::Chosen);
    cboAction->addItem(QStringLiteral("Adjust An Existing Tax Bill"));
    cboAction->addItem(QStringLiteral("Add A New Tax Bill To The Duplicate"));
    newLabel(this, QStringLiteral("Bill #:"), twips(3240, 600, 720, 255), RightAligned);
    txtBillNo = newBox(this, twips(4050, 585, 900, 285));  // its typing limit comes with its key handler
    newLabel(this, QStringLiteral("Adj #:"), twips(5040, 600, 600, 255), RightAligned);
    txtAdjNo = newBox(this, twips(5700, 585, 500, 285), MaxTyped{2});
    // Shows the number of the version on display. The number a new version gets is kept in
    // NextAdjNo, not read from here.
    txtAdjNo->setEnabled(false);

    fraAddress = new QGroupBox(QStringLiteral("Add&ress"), this);
    fraAddress->setGeometry(twips(120, 1440, 9180, 4500));
    QWidget* a = fraAddress;
    newLabel(a, QStringLiteral("Prefix:"), twips(60, 300, 1200, 255), RightAligned);
    txtPrefix = newBox(a, twips(1320, 285, 3000, 285), MaxTyped{30});
    newLabel(a, QStringLiteral("First Name:"), twips(60, 645, 1200, 255), RightAligned);
    txtFName = newBox(a, twips(1320, 630, 3000, 285), MaxTyped{50});
    newLabel(a, QStringLiteral("Middle Name:"), twips(60, 990, 1200, 255), RightAligned);
    txtMName = newBox(a, twips(1320, 975, 3000, 285), MaxTyped{50});
    newLabel(a, QStringLiteral("Last Name:"), twips(60, 1335, 1200, 255), RightAligned);
    txtLName = newBox(a, twips(1320, 1320, 3000, 285), MaxTyped{50});
    newLabel(a, QStringLiteral("Suffix:"), twips(60, 1680, 1200, 255), RightAligned);
    txtSuffix = newBox(a, twips(1320, 1665, 3000, 285), MaxTyped{30});
    newLabel(a, QStringLiteral("Relationship:"), twips(60, 2025, 1200, 255), RightAligned);
    txtRelationship = newBox(a, twips(1320, 2010, 3000, 285), MaxTyped{50});
    newLabel(a, QStringLiteral("Name:"), twips(60, 2370, 1200, 255), RightAligned);
    txtName = built(a, 1320, 2355, 3000);
    newLabel(a, QStringLiteral("Care Of:"), twips(60, 2715, 1200, 255), RightAligned);
    txtAddr1 = newBox(a, twips(1320, 2700, 3000, 285), MaxTyped{50});
    newLabel(a, QStringLiteral("Street #:"), twips(60, 3060, 1200, 255), RightAligned);
    txtStreetNumber = newBox(a, twips(1320, 3045, 1200, 285), MaxTyped{10});
    newLabel(a, QStringLiteral("Street Name:"), twips(60, 3405, 1200, 255), RightAligned);
    txtStreetName = newBox(a, twips(1320, 3390, 3000, 285), MaxTyped{50});
    newLabel(a, QStringLiteral("Zipcode:"), twips(60, 3750, 1200, 255), RightAligned);
    txtZipCode = newBox(a, twips(1320, 3735, 700, 285), MaxTyped{5});
    auto* dash = new QLabel(QStringLiteral("-"), a);
    dash->setGeometry(twips(2060, 3750, 100, 255));
    txtZipCode2 = newBox(a, twips(2180, 3735, 600, 285), MaxTyped{4});
    newLabel(a, QStringLiteral("City:"), twips(2820, 3750, 560, 255), RightAligned);
    cboCity = newCombo(a, twips(3420, 3720, 2700, 315));
    newLabel(a, QStringLiteral("State:"), twips(6180, 3750, 600, 255), RightAligned);
    cboState = newCombo(a, twips(6840, 3720, 800, 315));
    cboState->setFont(bold);
    setColour(cboState, QPalette::Base, LightCyan);

    newLabel(a, QStringLiteral("Control #:"), twips(4440, 300, 1000, 255), RightAligned);
    txtControl = newBox(a, twips(5520, 285, 1000, 285), MaxTyped{6});
    newLabel(a, QStringLiteral("Status Code:"), twips(4440, 645, 1000, 255), RightAligned);
    cboOccuCode = newCombo(a, twips(5520, 615, 1200, 315));
    cboOccuCode->addItems({QStringLiteral("TAX"), QStringLiteral("NON")});
    newLabel(a, QStringLiteral("Description:"), twips(4440, 990, 1000, 255), RightAligned);
    txtOccuDesc = newBox(a, twips(5520, 975, 3500, 285), MaxTyped{50});
    newLabel(a, QStringLiteral("Value:"), twips(4440, 1335, 1000, 255), RightAligned);
    txtOccuValue = newBox(a, twips(5520, 1320, 1500, 285));
    newLabel(a, QStringLiteral("Birthdate:"), twips(4440, 1680, 1000, 255), RightAligned);
    txtBirthdate = newBox(a, twips(5520, 1665, 1300, 285), MaxTyped{10});
    newLabel(a, QStringLiteral("Print Name:"), twips(4440, 2370, 1000, 255), RightAligned);
    txtPrintName = built(a, 5520, 2355, 3500);
    newLabel(a, QStringLiteral("Print Addr:"), twips(4440, 2715, 1000, 255), RightAligned);
    txtAddr2 = built(a, 5520, 2700, 3500);
    newLabel(a, QStringLiteral("Reason:"), twips(60, 4125, 1200, 255), RightAligned);
    txtReason = newBox(a, twips(1320, 4110, 3000, 285), MaxTyped{30});
    // A version and an added bill take the same widths; the built name and print address too.
    LimitToColumns({{txtPrefix, "PCAdjust", "Prefix"}, {txtFName, "PCAdjust", "FName"},
                    {txtMName, "PCAdjust", "MName"}, {txtLName, "PCAdjust", "LName"},
                    {txtSuffix, "PCAdjust", "Suffix"}, {txtRelationship, "PCAdjust", "Relationship"},
                    {txtName, "PCAdjust", "Name"}, {txtAddr1, "PCAdjust", "Addr1"},
                    {txtStreetNumber, "PCAdjust", "StreetNumber"}, {txtStreetName, "PCAdjust", "StreetName"},
                    {txtAddr2, "PCAdjust", "Addr2"}, {cboCity, "PCAdjust", "City"}, {cboState, "PCAdjust", "State"},
                    {txtZipCode, "PCAdjust", "ZipCode"}, {txtZipCode2, "PCAdjust", "ZipCode2"},
                    {txtControl, "PCAdjust", "Control"}, {cboOccuCode, "PCAdjust", "OccuCode"},
                    {txtOccuDesc, "PCAdjust", "OccuDesc"}, {txtReason, "PCAdjust", "Reason"}});
    chkPrintBill = new QCheckBox(QStringLiteral("Print A New Tax Bill"), a);
    chkPrintBill->setGeometry(twips(5520, 4110, 2500, 285));

    fraAmounts = new QGroupBox(QString(), this);
    fraAmounts->setGeometry(twips(120, 6000, 9180, 2460));
    QWidget* m = fraAmounts;
    auto heading = [&](const QString& text, int x) {
        auto* l = new QLabel(text, m);
        l->setGeometry(twips(x, 180, 1500, 285));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(bold);
        return l;
    };
    auto amount = [&](int x, int y, bool readOnly) {
        QLineEdit* e = newBox(m, twips(x, y, 1500, 285));
        e->setAlignment(Qt::AlignRight);
        e->setFont(bold);
        e->setReadOnly(readOnly);
        return e;
    };
    lblCounty = heading(QStringLiteral("County"), 1440);
    lblTwp = heading(QStringLiteral("Twp / Borough / City"), 4440);
    lblSchool = heading(QStringLiteral("School"), 7440);
    // The left edge of each body's labels. The amount boxes stand 1380 further right, which puts
    // them under the headings: 60 + 1380 = 1440 for the county, 4440 and 7440 for the other two.
    const int columns[3] = {60, 3060, 6060};
    // These arrays hold the addresses of the member pointers, so one loop can create the controls
    // of the three bodies and store each in its own member. Their order, county, municipality,
    // school, is the body index used throughout the window.
    QLabel** perCapitaLabels[3] = {&lblCPerCapita, &lblTPerCapita, &lblSPerCapita};
    QLabel** occupationLabels[3] = {&lblCOccuPation, &lblTOccupation, &lblSOccupation};
    QLabel** totalLabels[3] = {&lblCTotal, &lblTTotal, &lblSTotal};
    QLineEdit** perCapitaBoxes[3] = {&txtCPerCapita, &txtTPerCapita, &txtSPerCapita};
    QLineEdit** occupationBoxes[3] = {&txtCOccupation, &txtTOccupation, &txtSOccupation};
    QLineEdit** totals[3] = {&txtCTotal, &txtTTotal, &txtSTotal};
    const char* const totalCaptions[3] = {"Tot County:", "Tot T/B/C:", "Tot School:"};
    for (int b = 0; b < 3; ++b) {
        const int x = columns[b];
        *perCapitaLabels[b] = newLabel(m, QStringLiteral("Per Capita:"), twips(x, 555, 1300, 255), RightAligned);
        *occupationLabels[b] = newLabel(m, QStringLiteral("Occupation:"), twips(x, 900, 1300, 255), RightAligned);
        *totalLabels[b] = newLabel(m, QLatin1String(totalCaptions[b]), twips(x, 1245, 1300, 255), RightAligned);
        *perCapitaBoxes[b] = amount(x + 1380, 540, false);
        *occupationBoxes[b] = amount(x + 1380, 885, false);
        *totals[b] = amount(x + 1380, 1230, true);
        (*totals[b])->setEnabled(false);
    }
    WritesNumber({txtOccuValue, txtCPerCapita, txtCOccupation, txtTPerCapita, txtTOccupation, txtSPerCapita,
                  txtSOccupation});
    lblTotal = newLabel(m, QStringLiteral("Grand Total:"), twips(3060, 1635, 1300, 255), RightAligned);
    txtTotal = amount(4440, 1620, true);
    txtTotal->setEnabled(false);

    cmdQuery = newButton(this, QStringLiteral("&Query"), twips(9480, 240, 1440, 495));
    cmdPaymentInfo = newButton(this, QStringLiteral("Payment Info"), twips(9480, 840, 1440, 495));
    cmdExit = newButton(this, QStringLiteral("E&xit"), twips(9480, 1440, 1440, 495));
    cmdClearScreen = newButton(this, QStringLiteral("Clea&r Screen"), twips(9480, 2040, 1440, 495));
    cmdPrintScreen = newButton(this, QStringLiteral("&Print Screen"), twips(9480, 2640, 1440, 495));
    cmdAccept = newButton(this, QStringLiteral("&ACCEPT"), twips(9480, 3240, 1440, 615));
    cmdAccept->setFont(sansSerif(12, true));

    // Each control is chained to the one before it. The totals, the adjustment number and the
    // built name and address boxes are left out because they stay disabled.
    QWidget* order[] = {cboAction, txtBillNo, chkCounty, chkTwp, chkSchool, txtControl, txtPrefix, txtFName,
                        txtMName, txtLName, txtSuffix, txtRelationship, txtAddr1, txtStreetNumber, txtStreetName,
                        txtZipCode, txtZipCode2, cboCity, cboState, cboOccuCode, txtOccuDesc, txtOccuValue,
                        txtBirthdate, txtReason, chkPrintBill, txtCPerCapita, txtCOccupation, txtTPerCapita,
                        txtTOccupation, txtSPerCapita, txtSOccupation, cmdAccept, cmdClearScreen, cmdPrintScreen,
                        cmdQuery, cmdPaymentInfo, cmdExit};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmPCAdjustTaxBill::wireControls()
{
    connect(cboAction, &QComboBox::currentIndexChanged, this, Trapped(this, &frmPCAdjustTaxBill::cboAction_Click));
    // The key handler first: the scan start and the typing limit see the key before it.
    onKeyPress(txtBillNo, [this](QChar& c) { txtBillNo_KeyPress(c); });
    LimitTyping(txtBillNo, 5);
    ScanOpener::watch(txtBillNo);
    ScanOpener::watch(cboAction, [this] { return txtBillNo->text().trimmed().isEmpty(); });
    connect(txtBillNo, &QLineEdit::textChanged, this, Trapped(this, &frmPCAdjustTaxBill::txtBillNo_Change));
    onLostFocus(txtBillNo, [this] { txtBillNo_LostFocus(); });

    connect(chkCounty, &QCheckBox::toggled, this, Trapped(this, &frmPCAdjustTaxBill::chkCounty_Click));
    connect(chkTwp, &QCheckBox::toggled, this, Trapped(this, &frmPCAdjustTaxBill::chkTwp_Click));
    connect(chkSchool, &QCheckBox::toggled, this, Trapped(this, &frmPCAdjustTaxBill::chkSchool_Click));
    // Paired with amountBoxes() by index below, so both lists have to keep the same order; a swap
    // would refigure and blame the wrong box.
    void (frmPCAdjustTaxBill::*const leaving[PCComponentCount])() = {
        &frmPCAdjustTaxBill::txtCPerCapita_LostFocus, &frmPCAdjustTaxBill::txtCOccupation_LostFocus,
        &frmPCAdjustTaxBill::txtTPerCapita_LostFocus, &frmPCAdjustTaxBill::txtTOccupation_LostFocus,
        &frmPCAdjustTaxBill::txtSPerCapita_LostFocus, &frmPCAdjustTaxBill::txtSOccupation_LostFocus};
    const auto boxes = amountBoxes();
    // The handler is copied into the lambda because c goes on changing while the boxes wait for
    // their events.
    for (int c = 0; c < PCComponentCount; ++c)
        onLostFocus(boxes[c], [this, handler = leaving[c]] { (this->*handler)(); });
    onLostFocus(txtOccuValue, [this] { txtOccuValue_LostFocus(); });

    // Qt sends textChanged for setText and clear as well as for typing, and the two build methods
    // do not look at IgnoreEvents. The built texts therefore follow their parts also when code
    // changes them.
    for (QLineEdit* part : {txtPrefix, txtFName, txtMName, txtLName, txtSuffix})
        connect(part, &QLineEdit::textChanged, this, Trapped(this, &frmPCAdjustTaxBill::BuildPCPrintName));
    for (QLineEdit* part : {txtStreetNumber, txtStreetName})
        connect(part, &QLineEdit::textChanged, this, Trapped(this, &frmPCAdjustTaxBill::BuildPCPrintAddress));
    connect(txtZipCode, &QLineEdit::textChanged, this, Trapped(this, &frmPCAdjustTaxBill::txtZipCode_Change));
    onLostFocus(txtZipCode, [this] { txtZipCode_LostFocus(); });

    // Each button has two handlers: the one for the mouse press sets IgnoreEvents, which the
    // lost-focus handlers look at, and the click then does the work. A box left for a button so
    // raises no message of its own.
    const struct { QPushButton* button; void (frmPCAdjustTaxBill::*click)(); void (frmPCAdjustTaxBill::*down)(); } buttons[] = {
        {cmdAccept, &frmPCAdjustTaxBill::cmdAccept_Click, &frmPCAdjustTaxBill::cmdAccept_MouseDown},
        {cmdClearScreen, &frmPCAdjustTaxBill::cmdClearScreen_Click, &frmPCAdjustTaxBill::cmdClearScreen_MouseDown},
        {cmdExit, &frmPCAdjustTaxBill::cmdExit_Click, &frmPCAdjustTaxBill::cmdExit_MouseDown},
        {cmdPaymentInfo, &frmPCAdjustTaxBill::cmdPaymentInfo_Click, &frmPCAdjustTaxBill::cmdPaymentInfo_MouseDown},
        {cmdPrintScreen, &frmPCAdjustTaxBill::cmdPrintScreen_Click, &frmPCAdjustTaxBill::cmdPrintScreen_MouseDown},
        {cmdQuery, &frmPCAdjustTaxBill::cmdQuery_Click, &frmPCAdjustTaxBill::cmdQuery_MouseDown},
    };
    for (const auto& b : buttons) {
        connect(b.button, &QPushButton::clicked, this, Trapped(this, b.click));
        onMouseDown(b.button, [this, down = b.down] { (this->*down)(); });
    }
}

std::array<QLineEdit*, PCComponentCount> frmPCAdjustTaxBill::amountBoxes() const
{
    // The index is the component number: 0 and 1 are the county's per capita and occupation, 2 and
    // 3 the municipality's, 4 and 5 the school's. Messages, stored columns and faces are matched
    // to the boxes by it.
    return {txtCPerCapita, txtCOccupation, txtTPerCapita, txtTOccupation, txtSPerCapita, txtSOccupation};
}

std::array<bool, 3> frmPCAdjustTaxBill::ticked() const
{
    return {chkCounty->isChecked(), chkTwp->isChecked(), chkSchool->isChecked()};
}

// ---- opening the window and its states

void frmPCAdjustTaxBill::Form_Load()
{
    resize(twips(11085, 9660));
    centreOnMainWindow(this, 390);
    // Without the setup there are no rates to figure from, so a failed read closes the window
    // before anything is shown from it.
    if (!RunTrapped(Title, [&] {
        m_setup = readPCAdjustSetup(Connection());
    })) {
        close();
        return;
    }

    showRates();
    lblTwp->setText(municipalityWord(m_setup.inst.twpBoro.text("BTFlag")) + QLatin1Char(':'));
    cboState->addItems(m_setup.states);
    // Qt selects the first item when a list is added to an empty combo box; -1 takes that choice
    // away so no state is proposed.
    cboState->setCurrentIndex(-1);
    cboOccuCode->setCurrentIndex(-1);
    // Quiet, because changing the index would otherwise reach cboAction_Click as if the collector
    // had chosen an action.
    quietly([this] {
        setState(State::Idle);
        cboAction->setCurrentIndex(-1);
    });
    // From here on the handlers answer; the flags are cleared last so that nothing above sets them
    // off.
    IgnoreEvents = false;
    AcceptPressed = false;
    m_loaded = true;
}

// The boxes and ticks of the bodies the rate rows levy.
void frmPCAdjustTaxBill::showRates()
{
    const struct { QLabel* heading; QLabel* perCapitaLabel; QLineEdit* perCapita; QLabel* occupationLabel;
                   QLineEdit* occupation; QLabel* totalLabel; QLineEdit* total; QCheckBox* tick; } columns[3] = {
        {lblCounty, lblCPerCapita, txtCPerCapita, lblCOccuPation, txtCOccupation, lblCTotal, txtCTotal, chkCounty},
        {lblTwp, lblTPerCapita, txtTPerCapita, lblTOccupation, txtTOccupation, lblTTotal, txtTTotal, chkTwp},
        {lblSchool, lblSPerCapita, txtSPerCapita, lblSOccupation, txtSOccupation, lblSTotal, txtSTotal, chkSchool}};
    // A box is shown for each rate that is not zero. With a per capita rate of 5 and an occupation
    // rate of 0, the body keeps its heading, total and tick but shows no occupation box.
    for (int b = 0; b < 3; ++b) {
        const PCBodyRates& r = m_setup.rates[b];
        const auto& k = columns[b];
        k.perCapitaLabel->setVisible(r.perCapita != 0);
        k.perCapita->setVisible(r.perCapita != 0);
        k.occupationLabel->setVisible(r.occupation != 0);
        k.occupation->setVisible(r.occupation != 0);
        // Kept as a flag of its own because lookUpBill asks it which bodies can hold a bill open.
        m_bodyVisible[b] = r.inUse();
        for (QWidget* w : std::initializer_list<QWidget*>{k.heading, k.totalLabel, k.total, k.tick})
            w->setVisible(m_bodyVisible[b]);
        // Each body in use starts ticked. A change of the tick also runs tickClicked through its
        // toggled signal.
        k.tick->setChecked(m_bodyVisible[b]);
    }
}

void frmPCAdjustTaxBill::readRatesAgainIfChanged(const CalledUp& seen)
{
    RunTrapped(Title, [&] {
        // Nothing is read or redrawn while the rates are still those the bill was figured from,
        // which leaves the ticks as the collector set them.
        if (ratesAsCalledUp(Connection(), seen))
            return;
        // The installation and the rates derived from it are replaced together, so the figures and
        // the rate rows handed over at Accept stay of one reading.
        m_setup.inst = readInstallation(Connection());
        m_setup.rates = pcRatesOf(m_setup.inst);
        showRates();
    });
}

// The one place that decides which controls are open in each state. Name, address and control
// number can be changed on an added bill alone; an adjustment may touch the occupation, birthdate,
// reason and amounts.
void frmPCAdjustTaxBill::setState(State s)
{
    const bool adding = s == State::Adding;
    const bool open = s == State::Adjusting || adding;
    cboAction->setEnabled(s == State::Idle);
    txtBillNo->setEnabled(s == State::AwaitingBill);
    // Adjusting is left out on purpose: there lookUpBill sets the ticks and amount boxes body by
    // body from the paid flags. Adding closes the amount boxes here and prepareAdd opens those of
    // the ticked bodies afterwards.
    if (s == State::Idle || adding) {
        for (QCheckBox* tick : ticks())
            tick->setEnabled(adding);
        for (QLineEdit* e : amountBoxes())
            e->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtControl, txtPrefix, txtFName, txtMName, txtLName, txtSuffix,
                                                      txtRelationship, txtAddr1, txtStreetNumber, txtStreetName,
                                                      cboCity, cboState, txtZipCode, txtZipCode2})
        w->setEnabled(adding);
    for (QWidget* w : std::initializer_list<QWidget*>{cboOccuCode, txtOccuDesc, txtOccuValue, txtBirthdate, txtReason})
        w->setEnabled(open);
    chkPrintBill->setEnabled(open);
    cmdAccept->setEnabled(open);
    cmdPaymentInfo->setEnabled(s == State::Adjusting);
    cmdQuery->setEnabled(s == State::Idle);
}

// ---- the action list and the bill box

void frmPCAdjustTaxBill::cboAction_Click()
{
    // With CalledFromPCQuery set, txtBillNo_LostFocus chooses the action itself and goes on to the
    // look-up, so this handler must not start a second one.
    if (CalledFromPCQuery || IgnoreEvents)
        return;
    if (cboAction->currentIndex() == 0) {
        quietly([this] {
            setState(State::AwaitingBill);
            txtBillNo->setFocus();
        });
        // A bill number already in the box is looked up at once, since no change or loss of focus
        // would follow to do it.
        if (!txtBillNo->text().trimmed().isEmpty())
            txtBillNo_LostFocus();
    } else if (cboAction->currentIndex() == 1) {
        prepareAdd();
    }
}

void frmPCAdjustTaxBill::prepareAdd()
{
    try {
        // Read again for each added bill, so the proposed numbers follow the last one recorded.
        // The counter is kept in m_counter because recording the bill needs it again.
        m_counter = readAddedBillCounter(Connection(), TaxKind::PerCapita);
    } catch (const DbError& e) {
        stop(Title, e.text());
        return;
    }
    // Past A9999 there is no bill number to propose: the window goes back to its idle state.
    if (m_counter->usedUp()) {
        stop(Title, QLatin1String(AddedBillsUsedUpText));
        return;
    }

    // The bill number has five characters and would otherwise set off a look-up through
    // txtBillNo_Change.
    IgnoreEvents = true;
    txtBillNo->setText(m_counter->billNo());
    txtControl->setText(m_counter->controlNo());
    // Boxes of hidden rates keep this zero. They still matter: checkAccept wants a number in each
    // of the six, and versionShown takes their faces too.
    for (QLineEdit* e : amountBoxes())
        e->setText(QStringLiteral("0"));
    for (QLineEdit* e : totalBoxes())
        e->setText(QStringLiteral("0"));
    txtTotal->setText(QStringLiteral("0"));
    IgnoreEvents = false;

    quietly([this] {
        setState(State::Adding);
        for (int b = 0; b < 3; ++b) {
            const bool on = ticks()[b]->isChecked();
            // setState has just closed the amount boxes, and a tick that does not change sends no
            // signal, so each body is opened here by hand.
            setBodyBoxesEnabled(b, on);
            const PCBodyTexts texts = addActionTexts(m_setup.rates[b], on);
            // isHidden tells whether the box itself was hidden by showRates. isVisible would also
            // answer false while the window around it is not on screen.
            if (!amountBoxes()[perCapitaOf(b)]->isHidden())
                amountBoxes()[perCapitaOf(b)]->setText(texts.perCapita);
            if (!amountBoxes()[occupationOf(b)]->isHidden())
                amountBoxes()[occupationOf(b)]->setText(texts.occupation);
            TotalPCAdjustAmounts();
        }
    });
    // The control number is already proposed, so entry starts at the name.
    txtFName->setFocus();
}

void frmPCAdjustTaxBill::txtBillNo_KeyPress(QChar& key)
{
    // The key is changed in place, so the box receives the capital.
    key = key.toUpper();
}

void frmPCAdjustTaxBill::txtBillNo_Change()
{
    // A lone star is the sign that starts a scan, not a bill number, and is removed before it can
    // be looked up.
    if (txtBillNo->text().trimmed() == QLatin1String("*")) {
        txtBillNo->clear();
        return;
    }
    // Five characters make a full bill number, so the look-up starts without waiting for the focus
    // to leave. A shorter number is looked up when the box is left.
    if (txtBillNo->text().size() == 5)
        txtBillNo_LostFocus();
}

void frmPCAdjustTaxBill::stop(const QString& title, const QString& text)
{
    // The message comes first, while the window still shows what it is about; the clearing then
    // returns to idle.
    say(title, text, DialogIcon::Exclamation);
    cmdClearScreen_Click();
}

void frmPCAdjustTaxBill::txtBillNo_LostFocus()
{
    if (IgnoreEvents || txtBillNo->text().trimmed().isEmpty())
        return;
    // Setting the formatted text sends textChanged, and with five characters txtBillNo_Change
    // calls back into this method. The flag ends that inner call at the first test.
    IgnoreEvents = true;
    txtBillNo->setText(FormatBillNo(txtBillNo->text()));
    IgnoreEvents = false;
    // Names the action in the list for a bill brought in from the query. cboAction_Click returns
    // at once in that case, and the look-up below goes on.
    if (CalledFromPCQuery && cboAction->currentText().trimmed().isEmpty())
        cboAction->setCurrentIndex(0);
    // The number for a bill without earlier versions; lookUpBill raises it as it passes each
    // version.
    NextAdjNo = 1;
    lookUpBill();
}

// Reads the bill once and shows it in stages, from the master row through its versions and address
// changes, so the boxes end on the bill in force. It then opens the bodies that are still unpaid.
// A refusal on the way goes through stop(), which clears the window; broken rows close it.
void frmPCAdjustTaxBill::lookUpBill()
{
    try {
        m_bill = readCurrentBill(Connection(), TaxKind::PerCapita, txtBillNo->text());
    } catch (const DbError& e) {
        m_bill.reset();
        stop(Title, e.text());
        return;
    }
    // Both point into m_bill, so they lose their target whenever a new bill is read into it.
    m_shown = m_address = nullptr;
    if (m_bill->status == BillLookup::NotOnFile) {
        stop(Title, QStringLiteral("Bill Number Not On File"));
        return;
    }
    if (const std::optional<QString> beyond = adjustmentLookUpRefusal(Connection(), TaxKind::PerCapita, *m_bill)) {
        stop(Title, *beyond);
        return;
    }
    // The walk: the bill as billed, then every version and every address change in turn, each
    // shown before its message.
    const BillRecord& master = m_bill->master;
    m_shown = &master;
    ShowPCAdjustBillFields();
    const bool adjusted = flagIsA(master, "AdjFlag");
    const bool moved = flagIsA(master, "CAddrFlag");
    if (adjusted || moved)
        say(Title, adjusted ? QStringLiteral("Original Bill Before Adjustment")
                            : QStringLiteral("Original Bill Before Address Change"));
    // Reached after the original bill has been shown, so the collector sees which bill is at fault
    // before the window closes.
    auto integrityStop = [this] {
        say(QLatin1String(IntegrityErrorTitle), m_bill->integrityText(), DialogIcon::Critical);
        close();
    };
    if (adjusted) {
        if (m_bill->status == BillLookup::IncompleteAdjustment)
            return integrityStop();
        for (const BillRecord& version : m_bill->versions) {
            m_shown = &version;
            ShowPCAdjustBillFields();
            // The last version passed decides: after versions 1 and 2 the new one becomes 3.
            NextAdjNo = version.value("AdjNo").toInt() + 1;
            say(Title, QStringLiteral("Adjustment Encountered"));
        }
    }
    if (moved) {
        if (m_bill->status == BillLookup::IncompleteAddressChange)
            return integrityStop();
        for (const BillRecord& change : m_bill->addresses) {
            // Only the name and address come from the change. m_shown stays on the last version,
            // or on the master row, so the amounts and occupation remain those of that row.
            m_address = &change;
            ShowPCAdjustAddressChange();
            say(Title, QStringLiteral("Address Change Encountered"));
        }
    }

    try {
        // Taken from the master row, as are the paid flags below, and not from a version.
        PaymentInfoText = GetPCPaymentInfo(master, m_setup.inst.twpBoro);
    } catch (const DbError& e) {
        stop(Title, e.text());
        return;
    }
    if (!PaymentInfoText.trimmed().isEmpty())
        say(QLatin1String(PaymentInformationTitle), PaymentInfoText);

    // A body whose column is hidden does not hold the bill open.
    bool open = false;
    // One visible, unpaid body is enough to go on. With county and school paid and the
    // municipality's column hidden, the bill counts as paid in full.
    for (int b = 0; b < 3; ++b)
        open = open || (m_bodyVisible[b] && !flagSet(master.text(QLatin1String(PayFlagColumns[b]))));
    if (!open) {
        stop(QStringLiteral("Adjust A Tax Bill"),
             QStringLiteral("This account has already been paid in full. You cannot do an adjustment on this account."));
        return;
    }

    // setState closes the bill box, and a closed box loses the focus. The flag keeps
    // txtBillNo_LostFocus from looking the same bill up a second time.
    IgnoreEvents = true;
    setState(State::Adjusting);
    for (int b = 0; b < 3; ++b) {
        if (!m_bodyVisible[b])
            continue;
        const bool paid = flagSet(master.text(QLatin1String(PayFlagColumns[b])));
        ticks()[b]->setEnabled(!paid);
        // A paid body is unticked and its tick closed, so its amounts cannot be opened; an unpaid
        // body keeps the tick it has.
        if (paid)
            ticks()[b]->setChecked(false);
    }
    // Done for the three bodies even where the tick did not change, because toggled is not sent
    // then and the boxes would keep their earlier state.
    for (int b = 0; b < 3; ++b)
        setBodyBoxesEnabled(b, ticks()[b]->isChecked());
    txtReason->setFocus();
    IgnoreEvents = false;
}

// ---- showing a bill

void frmPCAdjustTaxBill::ShowPCAdjustBillFields()
{
    // Fills the window from the row m_shown points at. It runs once for the master row and once
    // for each version, each time overwriting what the row before it left.
    if (!m_shown)
        return;
    const BillRecord& row = *m_shown;
    IgnoreEvents = true;
    txtControl->setText(row.text("Control"));
    showPerson(row, false);
    cboOccuCode->setEditText(row.text("OccuCode").trimmed());
    txtOccuDesc->setText(row.text("OccuDesc").trimmed());
    txtOccuValue->setText(occupationValueText(row.value("OccuValue")));
    txtBirthdate->setText(ShowDate(StoredDate(row.value("BirthDate"))));
    ShowPCAdjustAmounts();
    // The row is told apart by its address: the master row carries no adjustment number to show.
    if (m_shown != &m_bill->master)
        txtAdjNo->setText(row.text("AdjNo"));
    IgnoreEvents = false;
}

// The name and address columns of a bill, version or address change, trimmed, in the display
// procedures' order; an address change also builds the print name right after the name parts.
void frmPCAdjustTaxBill::showPerson(const BillRecord& row, bool buildPrintName)
{
    const auto show = [&](std::initializer_list<std::pair<QLineEdit*, const char*>> boxes) {
        // The column goes through SetCarriedOver rather than setText so that stored text is
        // treated as carried over, not as typed.
        for (const auto& [box, column] : boxes)
            SetCarriedOver(box, row.text(QLatin1String(column)).trimmed());
    };
    show({{txtName, "Name"}, {txtPrefix, "Prefix"}, {txtLName, "LName"}, {txtFName, "FName"}, {txtMName, "MName"},
          {txtSuffix, "Suffix"}});
    if (buildPrintName) {
        // The leading :: calls the free function; the method of the same name would hide it and
        // would also rewrite txtName, which here has to stay the stored name.
        PrintNameText = ::BuildPCPrintName({txtPrefix->text(), txtFName->text(), txtMName->text(), txtLName->text(),
                                            txtSuffix->text()})
                            .printName;
        txtPrintName->setText(PrintNameText);
    }
    show({{txtRelationship, "Relationship"}, {txtAddr1, "Addr1"}, {txtAddr2, "Addr2"},
          {txtStreetNumber, "StreetNumber"}, {txtStreetName, "StreetName"}});
    SetCarriedOver(cboCity, row.text("City").trimmed());
    SetCarriedOver(cboState, row.text("State").trimmed());
    show({{txtZipCode, "ZipCode"}, {txtZipCode2, "ZipCode2"}});
}

void frmPCAdjustTaxBill::ShowPCAdjustAddressChange()
{
    if (!m_address)
        return;
    const BillRecord& row = *m_address;
    IgnoreEvents = true;
    // The print name is built here directly, because an address change can bring a new name with
    // it.
    showPerson(row, true);
    IgnoreEvents = false;
}

void frmPCAdjustTaxBill::ShowPCAdjustAmounts()
{
    if (!m_shown)
        return;
    PCFaces faces;
    for (int c = 0; c < PCComponentCount; ++c)
        faces[c] = amountIn(*m_shown, QLatin1String(PCComponentColumns[c]));
    // The totals are added up from the row's own amounts, not read back from the boxes.
    showFaces(faces);
    showTotals(pcTotals(faces));
}

// ---- amounts

PCFaces frmPCAdjustTaxBill::facesShown() const
{
    PCFaces faces;
    const auto boxes = amountBoxes();
    // A box whose text is no amount gives an empty entry, which lets the callers tell it from a
    // true zero.
    for (int c = 0; c < PCComponentCount; ++c)
        faces[c] = amountOf(boxes[c]->text());
    return faces;
}

// A box without a number keeps its text.
void frmPCAdjustTaxBill::showFaces(const PCFaces& faces)
{
    const auto boxes = amountBoxes();
    for (int c = 0; c < PCComponentCount; ++c)
        if (faces[c])
            boxes[c]->setText(FormatByMask(*faces[c], PCAmountMask));
}

void frmPCAdjustTaxBill::showTotals(const PCTotals& totals)
{
    for (int b = 0; b < 3; ++b)
        totalBoxes()[b]->setText(FormatByMask(totals.bodies[b], PCAmountMask));
    txtTotal->setText(FormatByMask(totals.grand, PCAmountMask));
}

void frmPCAdjustTaxBill::RefigurePCDiscountPenalty()
{
    // Reads the boxes, refigures the held amounts and writes the boxes back in the amount mask. It
    // leaves IgnoreEvents false whatever it was before, so a caller that still needs quiet sets it
    // again, as cmdAccept_Click does.
    IgnoreEvents = true;
    const PCFaces faces = facesShown();
    // AdjAmounts has no boxes of its own in this window. It is brought up to date here and goes
    // into the new version through versionShown.
    refigureDiscountPenalty(faces, m_setup.rates, AdjAmounts);
    showFaces(faces);
    showTotals(pcTotals(faces));
    IgnoreEvents = false;
}

void frmPCAdjustTaxBill::RefigurePCBillFromRates()
{
    IgnoreEvents = true;
    // A blank value is made a zero first, so the figures below and the box agree.
    if (txtOccuValue->text().trimmed().isEmpty())
        txtOccuValue->setText(QStringLiteral("0"));
    const std::array<bool, 3> bodies = ticked();
    PCFaces faces = facesShown();
    // faces starts out from the boxes, so whatever is not figured anew here is shown and totalled
    // as it stood.
    figureFromRates(bodies, occupationValueOf(txtOccuValue->text()), m_setup.rates, faces);
    // Only the ticked bodies' discount and penalty amounts follow the new faces.
    PCFaces tickedFaces;
    for (int c = 0; c < PCComponentCount; ++c)
        if (bodies[bodyOf(c)])
            tickedFaces[c] = faces[c];
    refigureDiscountPenalty(tickedFaces, m_setup.rates, AdjAmounts);
    showFaces(faces);
    showTotals(pcTotals(faces));
    IgnoreEvents = false;
}

void frmPCAdjustTaxBill::TotalPCAdjustAmounts()
{
    showTotals(pcTotals(facesShown()));
}

void frmPCAdjustTaxBill::setBodyBoxesEnabled(int body, bool enabled)
{
    // Closing a box that has the focus makes it lose it; kept quiet, that does not look like the
    // collector leaving the box.
    quietly([&] {
        amountBoxes()[perCapitaOf(body)]->setEnabled(enabled);
        amountBoxes()[occupationOf(body)]->setEnabled(enabled);
    });
}

void frmPCAdjustTaxBill::tickClicked(int body)
{
    // Runs for ticks changed by code as well as by a click, since toggled is sent for both.
    const bool on = ticks()[body]->isChecked();
    setBodyBoxesEnabled(body, on);
    // On an adjustment the tick merely opens or closes the body's boxes and the amounts stay. On
    // an added bill it also replaces them with the texts for the new tick.
    if (!addAction())
        return;
    const PCBodyTexts texts = addActionTexts(m_setup.rates[body], on);
    QLineEdit* perCapita = amountBoxes()[perCapitaOf(body)];
    QLineEdit* occupation = amountBoxes()[occupationOf(body)];
    if (!perCapita->isHidden())
        perCapita->setText(texts.perCapita);
    if (!occupation->isHidden())
        occupation->setText(texts.occupation);
    // Setting a box by code does not run its lost-focus handler, so the totals have to be brought
    // along here.
    TotalPCAdjustAmounts();
}

void frmPCAdjustTaxBill::chkCounty_Click() { tickClicked(CountyBody); }
void frmPCAdjustTaxBill::chkTwp_Click() { tickClicked(MunicipalBody); }
void frmPCAdjustTaxBill::chkSchool_Click() { tickClicked(SchoolBody); }

void frmPCAdjustTaxBill::amountLeft(int component)
{
    QLineEdit* box = amountBoxes()[component];
    // A box the window itself disables loses the focus; the collector did not leave it.
    if (!box->isEnabled())
        return;
    // Filled before the number test, so a blank box is judged by this text and not refused for
    // being empty.
    if (box->text().trimmed().isEmpty())
        box->setText(QStringLiteral("$.00"));
    const bool number = amountOf(box->text()).has_value();
    // Stands ahead of the flag test below: an amount changed just before a button is pressed still
    // reaches the totals and AdjAmounts. The flags hold back the message and the return of the
    // focus.
    if (number)
        RefigurePCDiscountPenalty();
    if (CalledFromPCQuery || IgnoreEvents)
        return;
    if (!number) {
        say(Title, QLatin1String(AmountMessages[component]));
        box->setFocus();
    }
}

void frmPCAdjustTaxBill::txtCPerCapita_LostFocus() { amountLeft(CPerCapita); }
void frmPCAdjustTaxBill::txtCOccupation_LostFocus() { amountLeft(COccupation); }
void frmPCAdjustTaxBill::txtTPerCapita_LostFocus() { amountLeft(TPerCapita); }
void frmPCAdjustTaxBill::txtTOccupation_LostFocus() { amountLeft(TOccupation); }
void frmPCAdjustTaxBill::txtSPerCapita_LostFocus() { amountLeft(SPerCapita); }
void frmPCAdjustTaxBill::txtSOccupation_LostFocus() { amountLeft(SOccupation); }

void frmPCAdjustTaxBill::txtOccuValue_LostFocus()
{
    // A click on Accept still lets the value refigure the bill; a click on another button does not.
    if (CalledFromPCQuery || (IgnoreEvents && !AcceptPressed) || !txtOccuValue->isEnabled())
        return;
    if (!occupationValueOf(txtOccuValue->text())) {
        say(Title, OccupationValueMessage);
        txtOccuValue->setFocus();
    }
    RefigurePCBillFromRates();
}

// ---- name and address

void frmPCAdjustTaxBill::BuildPCPrintName()
{
    const PCBuiltName built = ::BuildPCPrintName(
        {txtPrefix->text(), txtFName->text(), txtMName->text(), txtLName->text(), txtSuffix->text()});
    // The stored form of the name and the form printed on the bill are built together, so they
    // cannot drift apart while the parts are being typed.
    txtName->setText(built.name);
    PrintNameText = built.printName;
    txtPrintName->setText(PrintNameText);
}

void frmPCAdjustTaxBill::BuildPCPrintAddress()
{
    txtAddr2->setText(::BuildPCPrintAddress(txtStreetNumber->text(), txtStreetName->text()));
}

void frmPCAdjustTaxBill::txtZipCode_Change()
{
    if (CalledFromPCQuery || IgnoreEvents)
        return;
    // Moves on by itself after the fifth character. The second box is open on an added bill alone,
    // and a closed box cannot take the focus.
    if (txtZipCode->text().size() == 5 && txtZipCode2->isEnabled())
        txtZipCode2->setFocus();
}

void frmPCAdjustTaxBill::txtZipCode_LostFocus()
{
    // The box is closed except while a bill is being added; the focus leaving it as it closes must
    // not ask for a ZIP code.
    if (CalledFromPCQuery || IgnoreEvents || !txtZipCode->isEnabled())
        return;
    const QString zip = txtZipCode->text();
    auto refuse = [this](const QString& text) {
        say(QStringLiteral("Enter Zip Code"), text, DialogIcon::Exclamation);
        txtZipCode->setFocus();
    };
    if (zip.trimmed().isEmpty())
        return refuse(QStringLiteral("Zip Code Must Be Specified"));
    // The tests go from the general to the exact so that each message fits: letters are answered
    // here, while 123 is a number and is refused by the five-digit pattern below.
    if (!parseAmount(zip, nullptr))
        return refuse(QStringLiteral("Zip Code Must Be Numeric"));
    static const QRegularExpression fiveDigits(QStringLiteral("^\\d{5}$"));
    if (!fiveDigits.match(zip).hasMatch())
        return refuse(QStringLiteral("Invalid Zip Code"));

    QVector<ZipCodeCity> cities;
    // When the table cannot be read, the city list and the state stay as they were; they are
    // replaced once there are cities to put in.
    if (!RunTrapped(Title, [&] {
        cities = zipCodeCities(Connection(), zip);
    }))
        return;
    if (cities.isEmpty()) {
        say(QStringLiteral("Enter Zipcode"), QStringLiteral("Invalid Zipcode"), DialogIcon::Exclamation);
        txtZipCode->setFocus();
        txtZipCode->clear();
        return;
    }
    cboCity->clear();
    for (const ZipCodeCity& c : cities)
        cboCity->addItem(c.city);
    // The state comes from the first city, the same one chosen in the list on the next line.
    cboState->setEditText(cities.front().state.toUpper());
    cboCity->setCurrentIndex(0);
    // A ZIP code can serve several cities, so the list stays open for another choice.
    cboCity->setEnabled(true);
    cboOccuCode->setFocus();
}

// ---- Accept

// A refusal of Accept: its message, the focus to the box at fault, both flags cleared.
bool frmPCAdjustTaxBill::refuse(const QString& title, const QString& text, QWidget* focus, DialogIcon icon)
{
    // The answer is false in each case, which lets a check return this call directly. Without the
    // clearing, the flags set when Accept was pressed would keep the handlers quiet while the
    // collector corrects the entry.
    say(title, text, icon);
    focus->setFocus();
    IgnoreEvents = false;
    AcceptPressed = false;
    return false;
}

bool frmPCAdjustTaxBill::checkAccept()
{
    // The checks common to both actions, made before anything is refigured or written. The first
    // one that fails is reported and the rest wait for the next Accept.
    if (txtReason->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Enter Reason"), QStringLiteral("Reason must be specified"), txtReason,
                      DialogIcon::Exclamation);
    if (cboOccuCode->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Enter Status Code"), QStringLiteral("Occupation Status Code must be specified."),
                      cboOccuCode, DialogIcon::Exclamation);
    // An empty birthdate is allowed; anything else must be readable as a date, because
    // cmdAccept_Click rewrites it without asking again.
    if (!txtBirthdate->text().trimmed().isEmpty() && !ParseTypedDate(txtBirthdate->text()).isValid())
        return refuse(QStringLiteral("Enter Birthdate"), QStringLiteral("Birthdate must be a valid date"), txtBirthdate,
                      DialogIcon::Exclamation);
    // No statement may run with a face amount or an occupation value that is not a number: the
    // box's own check does not run when the focus goes from it straight to a button.
    const auto boxes = amountBoxes();
    for (int c = 0; c < PCComponentCount; ++c)
        if (!amountOf(boxes[c]->text()))
            return refuse(Title, QLatin1String(AmountMessages[c]), boxes[c], DialogIcon::None);
    if (!txtOccuValue->text().trimmed().isEmpty() && !occupationValueOf(txtOccuValue->text()))
        return refuse(Title, OccupationValueMessage, txtOccuValue, DialogIcon::None);
    return true;
}

bool frmPCAdjustTaxBill::checkAddedBill()
{
    const QString controlTitle = QStringLiteral("Enter Control Number");
    if (txtControl->text().trimmed().size() != 6)
        return refuse(controlTitle, QStringLiteral("Invalid control number"), txtControl, DialogIcon::Exclamation);
    // txtName is built from its parts and closed to entry, so the focus goes to the first of those
    // parts.
    if (txtName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Enter Name"), QStringLiteral("Name must be specified"), txtPrefix,
                      DialogIcon::Exclamation);
    bool onFile = false;
    try {
        onFile = controlOnFile(Connection(), TaxKind::PerCapita, txtControl->text());
    } catch (const DbError& e) {
        return refuse(Title, e.text(), txtControl, DialogIcon::Critical);
    }
    if (onFile)
        return refuse(controlTitle,
                      QStringLiteral("Control number already exists in the file. Please enter a different control number."),
                      txtControl, DialogIcon::Exclamation);
    const QString addTitle = QStringLiteral("Add A Tax Bill");
    // The question is put for a zero total alone, as && skips the dialog otherwise. A total
    // without a number counts as zero, and the answer No refuses the bill like a failed check.
    if (amountOf(txtTotal->text()).value_or(Money()).isZero()
        && dialogs().message(addTitle, QStringLiteral("Total Value is ZERO. Do you still want to add this bill with a ZERO value?."),
                             DialogIcon::Question, DialogButtons::YesNo) == DialogAnswer::No)
        return refuse(addTitle, QStringLiteral("Adding tax bill has been aborted!"), txtReason, DialogIcon::Critical);
    return true;
}

PCBillVersion frmPCAdjustTaxBill::versionShown() const
{
    // Gathers the window into one record for the write. It relies on cmdAccept_Click having set
    // BirthDateText and refigured AdjAmounts first; called earlier it would take those of an
    // earlier bill.
    PCBillVersion v;
    v.control = txtControl->text();
    v.billNo = txtBillNo->text();
    // The values are matched to the fields by position, last name ahead of first name, so a field
    // added or moved has to change here too.
    v.taxpayer = {txtName->text(),         txtPrefix->text(),        txtLName->text(),     txtFName->text(),
                  txtMName->text(),        txtSuffix->text(),        txtRelationship->text(), txtAddr1->text(),
                  txtAddr2->text(),        txtStreetNumber->text(),  txtStreetName->text(), cboCity->currentText(),
                  cboState->currentText(), txtZipCode->text(),       txtZipCode2->text(),  cboOccuCode->currentText(),
                  txtOccuDesc->text(),     txtOccuValue->text()};
    // The text is read back in the same pattern cmdAccept_Click wrote it in. Ten blanks stand for
    // no birthdate and leave the field unset.
    if (!BirthDateText.trimmed().isEmpty())
        v.birthdate = QDate::fromString(BirthDateText.trimmed(), QStringLiteral("MM/dd/yyyy"));
    const PCFaces faces = facesShown();
    // checkAccept has already refused boxes without a number; the zero merely unwraps the entry.
    for (int c = 0; c < PCComponentCount; ++c)
        v.faces[c] = faces[c].value_or(Money());
    v.held = AdjAmounts;
    v.reason = txtReason->text();
    return v;
}

// Checks, refigures, gathers and writes, in that order. A refused check leaves the entries as they
// are; a written bill or one changed elsewhere ends with a cleared window.
void frmPCAdjustTaxBill::cmdAccept_Click()
{
    if (!checkAccept())
        return;
    // The box last typed in may not have run its own handler when Accept is pressed, so the held
    // amounts are refigured from what the boxes show now.
    RefigurePCDiscountPenalty();
    // Set again because refiguring has just cleared it. It stays set until one of the exits below
    // puts it back.
    IgnoreEvents = true;
    const QString birth = txtBirthdate->text();
    // Brings the typed date into one form, so July 3, 1950 becomes 07/03/1950.
    BirthDateText = birth.trimmed().isEmpty() ? QString(10, QLatin1Char(' '))
                                              : ParseTypedDate(birth).toString(QStringLiteral("MM/dd/yyyy"));
    const QDate today = programClock().today();

    QString billNo;
    const bool adding = addAction();
    if (adding) {
        if (!checkAddedBill())
            return;
        // Empty boxes are written as a single blank; the built print address follows its parts
        // and so stays empty when both are.
        for (QLineEdit* e : {txtName, txtPrefix, txtFName, txtLName, txtMName, txtSuffix, txtRelationship, txtAddr1,
                             txtAddr2, txtStreetNumber, txtStreetName}) {
            if (e->text().isEmpty())
                e->setText(QStringLiteral(" "));
        }
        if (cboCity->currentText().isEmpty())
            cboCity->setEditText(QStringLiteral(" "));
        if (cboState->currentText().isEmpty())
            cboState->setEditText(QStringLiteral(" "));
        // The same blank as above, in the two boxes whose text also has handlers for the ZIP code;
        // with IgnoreEvents set those stay still.
        for (QLineEdit* e : {txtZipCode, txtZipCode2}) {
            if (e->text().isEmpty())
                e->setText(QStringLiteral(" "));
        }
        if (cboOccuCode->currentText().isEmpty())
            cboOccuCode->setEditText(QStringLiteral(" "));
        if (txtOccuDesc->text().isEmpty())
            txtOccuDesc->setText(QStringLiteral(" "));
        if (txtOccuValue->text().trimmed().isEmpty())
            txtOccuValue->setText(QStringLiteral("0"));
    }
    // Taken after the empty boxes have been filled, so the record holds the blanks and the zero
    // and not empty texts.
    const PCBillVersion v = versionShown();
    // The new version starts from the bill in force as the look-up read it; an added bill has no
    // look-up. Either is figured from the rates the window read.
    CalledUp calledUp = !adding && m_bill ? calledUpBill(TaxKind::PerCapita, *m_bill) : CalledUp{};
    calledUp.kind = TaxKind::PerCapita;
    addCalledUpRates(calledUp, RateUse::Adjustment, m_setup.inst.countyRates, m_setup.inst.districtRates);
    const PCAddedBillOwner owner{m_setup.inst.district, m_setup.inst.ward, m_setup.inst.districtRates.text("TaxYear")};
    // An adjustment keeps the number on display; an added bill gets its number from the write
    // itself.
    if (!adding)
        billNo = v.billNo;
    // The write goes through the connection handed to the function, not through Connection(), so
    // that it belongs to whatever RecordBillAdjustment opens around it.
    const WriteOutcome outcome = RecordBillAdjustment(Connection(), Title, calledUp, [&](DatabaseConnection& db) {
        if (adding)
            billNo = recordPCAddedBill(db, v, *m_counter, owner, today);
        else
            recordPCAdjustment(db, v, NextAdjNo, today);
    });
    if (outcome == WriteOutcome::ChangedElsewhere) {
        // What the window shows is no longer the bill or its rates: it empties for the bill to be
        // called up again, with the rates read again when they changed.
        AcceptPressed = true;
        cmdClearScreen_Click();
        readRatesAgainIfChanged(calledUp);
        AcceptPressed = false;
        IgnoreEvents = false;
        cboAction->setFocus();
        return;
    }
    // Nothing was recorded: the entries stay in the window for another try, and the flags are
    // cleared so the boxes answer again.
    if (outcome != WriteOutcome::Written) {
        IgnoreEvents = false;
        AcceptPressed = false;
        return;
    }
    endAccept(billNo);
}

void frmPCAdjustTaxBill::endAccept(const QString& billNo)
{
    refreshOpenList(QStringLiteral("frmPCQueryLK"), PCQueryOpen, Title);
    say(Title, QStringLiteral("Adjustment Recorded"));

    BillWindowShown = false;
    // Read before the window is cleared, since cmdClearScreen_Click takes the tick out.
    if (chkPrintBill->isChecked())
        BillWindowShown = HandOverTo::PCPrintTaxBills(billNo);

    // Tells cmdClearScreen_Click to leave IgnoreEvents set, so that the handlers stay quiet until
    // the two flags are cleared together.
    AcceptPressed = true;
    cmdClearScreen_Click();
    AcceptPressed = false;
    IgnoreEvents = false;

    cboAction->setFocus();
    // Comes after the focus was given to the action list, so that the print window, when it was
    // opened, ends up with it.
    if (BillWindowShown) {
        if (auto* bills = windows().find<frmPCPrintTaxBills>())
            bills->cmdOK->setFocus();
    }
}

// ---- commands

void frmPCAdjustTaxBill::cmdClearScreen_Click()
{
    // Set whatever the caller left, because emptying the boxes and resetting the list below would
    // otherwise run their handlers.
    IgnoreEvents = true;
    txtBillNo->clear();
    txtAdjNo->clear();
    for (QLineEdit* e : {txtControl, txtName, txtPrefix, txtLName, txtFName, txtMName, txtSuffix, txtRelationship,
                         txtAddr1, txtAddr2, txtStreetNumber, txtStreetName})
        e->clear();
    cboCity->setEditText(QString());
    cboState->setEditText(QString());
    txtZipCode->clear();
    txtZipCode2->clear();
    cboOccuCode->setEditText(QString());
    for (QLineEdit* e : {txtOccuDesc, txtOccuValue, txtBirthdate, txtReason})
        e->clear();
    chkPrintBill->setChecked(false);
    for (QLineEdit* e : amountBoxes())
        e->clear();
    for (QLineEdit* e : totalBoxes())
        e->clear();
    txtTotal->clear();
    // Has to come before the focus is given to the action list, which is closed in the other
    // states and could not take it.
    setState(State::Idle);
    cboAction->setCurrentIndex(-1);
    // After Accept the caller still has steps to do in quiet and clears the flag itself.
    if (!AcceptPressed)
        IgnoreEvents = false;
    // While the query drives this window, the focus is left where it is.
    if (!CalledFromPCQuery)
        cboAction->setFocus();
}

void frmPCAdjustTaxBill::cmdExit_Click()
{
    close();
}

void frmPCAdjustTaxBill::cmdPaymentInfo_Click()
{
    IgnoreEvents = true;
    // The button is open while a bill is being adjusted; the test also covers a bill that was read
    // but not found.
    if (m_bill && m_bill->found()) {
        RunTrapped(Title, [&] {
            // Asked for again rather than reusing the text from the look-up, so payments recorded
            // since then are shown.
            PaymentInfoText = GetPCPaymentInfo(m_bill->master, m_setup.inst.twpBoro);
            ShowPaymentInformation(PaymentInfoText);
        });
    }
    txtReason->setFocus();
    IgnoreEvents = false;
}

void frmPCAdjustTaxBill::cmdPrintScreen_Click()
{
    PrintWindowImage(this);
    // Undoes what the mouse press set; without it the boxes would no longer answer after the
    // picture is printed.
    IgnoreEvents = false;
}

void frmPCAdjustTaxBill::cmdQuery_Click()
{
    windows().showByName(QStringLiteral("frmPCQueryLK"));
    // As with printing the screen, the press has set the flag and the click has to clear it.
    IgnoreEvents = false;
}

void frmPCAdjustTaxBill::cmdAccept_MouseDown()
{
    // AcceptPressed sets this button apart from the others: txtOccuValue_LostFocus then still
    // refigures the bill from a value just typed, although IgnoreEvents is set.
    IgnoreEvents = true;
    AcceptPressed = true;
}

// Clearing, leaving or looking elsewhere needs no valid entry, so these presses quiet the checks
// of the box being left.
void frmPCAdjustTaxBill::cmdClearScreen_MouseDown() { IgnoreEvents = true; }
void frmPCAdjustTaxBill::cmdExit_MouseDown() { IgnoreEvents = true; }
void frmPCAdjustTaxBill::cmdPaymentInfo_MouseDown() { IgnoreEvents = true; }
void frmPCAdjustTaxBill::cmdPrintScreen_MouseDown() { IgnoreEvents = true; }
void frmPCAdjustTaxBill::cmdQuery_MouseDown() { IgnoreEvents = true; }
