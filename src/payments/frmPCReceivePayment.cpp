/*
 * Receives a payment on one per capita bill: it calls the bill up by number, works out what each
 * of three taxing bodies is due at the date received, and posts the payment with any refunds.
 * Form_Load reads the rates and periods, leaving the bill box fills m_bill and m_due, and the
 * ticks choose which body totals make up the amount. Accept checks the entries again, drafts the
 * receipt, posts it and clears the window for the next bill. The focus handlers share
 * SkipFocusChecks, which code raises while it moves the focus or changes boxes itself, so its
 * state matters to nearly every handler.
 */
#include "payments/frmPCReceivePayment.h"

#include "platform/Controls.h"
#include "platform/TypingLimit.h"
#include "platform/Handlers.h"
#include "payments/PaymentPrompts.h"
#include "payments/PaymentWindows.h"
#include "payments/PaymentInfo.h"
#include "payments/frmPCRefund.h"

#include "platform/Clock.h"
#include "db/CodeForms.h"
#include "db/DatabaseConnection.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/KeyPress.h"
#include "platform/ScanOpener.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "printing/PrintHelpers.h"
#include "printing/PrinterCanvas.h"
#include "printing/Printers.h"
#include "printing/ReportFrame.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "printing/WindowImage.h"

namespace {

const QString ReceivePaymentTitle = QStringLiteral("Receive Payment");
const QString DueMask = QStringLiteral("$###,###,###.00");

QFont sansSerif(double points, bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    // setPointSizeF keeps a fractional size such as 8.25; the integer setPointSize would cut it to
    // 8.
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void warn(const QString& title, const QString& text)
{
    dialogs().message(title, text, DialogIcon::Exclamation, DialogButtons::Ok);
}

void setBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    // Without this flag a child widget such as a QLabel does not paint its Window colour and the
    // palette change would not show.
    w->setAutoFillBackground(true);
}

// Clears a window flag however a handler is left.
class FlagClearer
{
public:
    // Keeps a reference, so the flag must outlive this object. Here the flags are members of the
    // window and the clearers are locals of its handler.
    explicit FlagClearer(bool& flag) : m_flag(flag) {}
    // Sets the flag to false and does not restore an earlier value, so a clearer suits the
    // outermost handler that raised the flag, not one running inside another that still needs it
    // raised.
    ~FlagClearer() { m_flag = false; }
    FlagClearer(const FlagClearer&) = delete;
    FlagClearer& operator=(const FlagClearer&) = delete;

private:
    bool& m_flag;
};

} // namespace

frmPCReceivePayment::frmPCReceivePayment(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(ReceivePaymentTitle);
    setBackground(this, QColor(192, 255, 255));
    // The controls must exist before they are wired, because wireControls connects their pointers
    // and searches the children for line edits. Nothing is read from the database here; Form_Load
    // does that.
    createControls();
    wireControls();
}

void frmPCReceivePayment::createControls()
{
    const QFont bold = sansSerif(8.25, true);
    // Makes a box that only shows data: it is disabled from the start, so it takes neither typing
    // nor focus until some later code enables it.
    auto display = [&](QWidget* parent, int maxLength, int x, int y, int w, bool isBold) {
        QLineEdit* e = newBox(parent, twips(x, y, w, 285), MaxTyped{maxLength});
        if (isBold)
            e->setFont(bold);
        e->setEnabled(false);
        return e;
    };
    // Makes a framed notice that stays hidden until a bill calls for it. cmdClearScreen_Click
    // hides it again.
    auto notice = [&](QWidget* parent, const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(twips(x, y, w, 330));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        l->setFont(sansSerif(9.75, true));
        setBackground(l, QColor(255, 128, 255));
        l->hide();
        return l;
    };

    // The date and the bill.
    lblDateReceived = newLabel(this, QStringLiteral("Date Received:"), twips(0, 165, 1440, 255), RightAligned);
    txtDate = newBox(this, twips(1500, 150, 1200, 285), MaxTyped{10});
    txtDate->setToolTip(QStringLiteral("Enter Payment Date"));
    txtDate->setEnabled(false);
    txtDate->setFocusPolicy(Qt::ClickFocus);
    cmdDate = newButton(this, QStringLiteral("Change Date"), twips(2800, 120, 1300, 345));
    cmdDate->setToolTip(QStringLiteral("Change Date"));
    lblBill = newLabel(this, QStringLiteral("Bill #:"), twips(4300, 165, 700, 255), RightAligned);
    txtBillNo = newBox(this, twips(5100, 150, 900, 285), MaxTyped{5});
    txtBillNo->setToolTip(QStringLiteral("Enter Control #"));
    lblAdjNo = newLabel(this, QStringLiteral("Adj #:"), twips(6200, 165, 600, 255), RightAligned);
    txtAdjNo = display(this, 2, 6900, 150, 500, false);
    txtAdjNo->setToolTip(QStringLiteral("Enter Control #"));

    // The bill's person.
    fraAddress = new QGroupBox(QStringLiteral("Property Description"), this);
    fraAddress->setFont(bold);
    fraAddress->setGeometry(twips(120, 540, 9000, 2160));
    QWidget* a = fraAddress;
    newLabel(a, QStringLiteral("Control #:"), twips(60, 255, 1000, 255), RightAligned);
    txtControl = display(a, 6, 1140, 240, 1000, true);
    txtControl->setToolTip(QStringLiteral("Enter Control #"));
    newLabel(a, QStringLiteral("Name:"), twips(60, 600, 1000, 255), RightAligned);
    txtName = display(a, 50, 1140, 585, 3900, true);
    newLabel(a, QStringLiteral("Address 1:"), twips(60, 945, 1000, 255), RightAligned);
    txtAddr1 = display(a, 50, 1140, 930, 3900, true);
    newLabel(a, QStringLiteral("Address 2:"), twips(60, 1290, 1000, 255), RightAligned);
    txtAddr2 = display(a, 50, 1140, 1275, 3900, true);
    newLabel(a, QStringLiteral("City:"), twips(60, 1635, 1000, 255), RightAligned);
    txtCity = display(a, 35, 1140, 1620, 1900, true);
    newLabel(a, QStringLiteral("State:"), twips(3060, 1635, 500, 255), RightAligned);
    cboState = newCombo(a, twips(3600, 1620, 700, 315), ComboEntry::TypedAdded);
    cboState->setFont(bold);
    cboState->setEnabled(false);
    newLabel(a, QStringLiteral("Zipcode:"), twips(4300, 1635, 800, 255), RightAligned);
    txtZipCode = display(a, 5, 5160, 1620, 700, true);
    lblZipDash = new QLabel(QStringLiteral("-"), a);
    lblZipDash->setGeometry(twips(5900, 1635, 120, 255));
    txtZipCode2 = display(a, 4, 6060, 1620, 600, true);
    newLabel(a, QStringLiteral("Code:"), twips(5160, 255, 1100, 255), RightAligned);
    txtOccuCode = display(a, 30, 6300, 240, 2500, true);
    newLabel(a, QStringLiteral("Description:"), twips(5160, 600, 1100, 255), RightAligned);
    txtOccuDesc = display(a, 50, 6300, 585, 2500, true);
    newLabel(a, QStringLiteral("Value:"), twips(5160, 945, 1100, 255), RightAligned);
    txtOccuValue = display(a, 30, 6300, 930, 2500, true);
    newLabel(a, QStringLiteral("Birthdate:"), twips(5160, 1290, 1100, 255), RightAligned);
    txtBirthdate = display(a, 10, 6300, 1275, 1300, false);

    // The amounts of the three bodies.
    fraAmounts = new QGroupBox(QString(), this);
    fraAmounts->setFont(bold);
    fraAmounts->setGeometry(twips(120, 2760, 9000, 1980));
    QWidget* m = fraAmounts;
    auto periodLabel = [&](int x) {
        auto* l = new QLabel(m);
        l->setGeometry(twips(x, 180, 1500, 285));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        l->setFont(bold);
        return l;
    };
    auto amount = [&](int x, int y) {
        QLineEdit* e = display(m, 0, x, y, 1500, true);
        e->setAlignment(Qt::AlignRight);
        // Read-only as well as disabled, because showRates and setBodyBoxesEnabled enable these
        // boxes for the bodies in use. Without it the user could type over a computed amount, and
        // the box would no longer agree with m_due.
        e->setReadOnly(true);
        return e;
    };
    lblCPeriod = periodLabel(1320);
    lblTPeriod = periodLabel(4320);
    lblSPeriod = periodLabel(7320);
    lblCPerCapita = newLabel(m, QStringLiteral("Per Capita:"), twips(60, 555, 1200, 255), RightAligned);
    lblCOccuPation = newLabel(m, QStringLiteral("Occupation:"), twips(60, 900, 1200, 255), RightAligned);
    lblCTotal = newLabel(m, QStringLiteral("Tot County:"), twips(60, 1245, 1200, 255), RightAligned);
    txtCPerCapita = amount(1320, 540);
    txtCOccupation = amount(1320, 885);
    txtCTotal = amount(1320, 1230);
    lblTPerCapita = newLabel(m, QStringLiteral("Per Capita:"), twips(3060, 555, 1200, 255), RightAligned);
    lblTOccupation = newLabel(m, QStringLiteral("Occupation:"), twips(3060, 900, 1200, 255), RightAligned);
    lblTTotal = newLabel(m, QStringLiteral("Tot T/B/C:"), twips(3060, 1245, 1200, 255), RightAligned);
    txtTPerCapita = amount(4320, 540);
    txtTOccupation = amount(4320, 885);
    txtTTotal = amount(4320, 1230);
    lblSPerCapita = newLabel(m, QStringLiteral("Per Capita:"), twips(6060, 555, 1200, 255), RightAligned);
    lblSOccupation = newLabel(m, QStringLiteral("Occupation:"), twips(6060, 900, 1200, 255), RightAligned);
    lblSTotal = newLabel(m, QStringLiteral("Tot School:"), twips(6060, 1245, 1200, 255), RightAligned);
    txtSPerCapita = amount(7320, 540);
    txtSOccupation = amount(7320, 885);
    txtSTotal = amount(7320, 1230);
    lblTotal = newLabel(m, QStringLiteral("Grand Total:"), twips(3060, 1590, 1200, 255), RightAligned);
    txtTotal = amount(4320, 1575);
    for (QLineEdit* e : {txtCTotal, txtTTotal, txtSTotal, txtTotal})
        e->setFocusPolicy(Qt::ClickFocus);
    // Both notices lie on the same spot. txtBillNo_LostFocus shows at most one of them, the
    // adjustment going before the address change.
    lblAdjustment = notice(m, QStringLiteral("Adjusted Tax Bill"), 6060, 1575, 2760);
    lblAddressChange = notice(m, QStringLiteral("Address Changed"), 6060, 1575, 2760);

    // The payment.
    fraPaymentInfo = new QGroupBox(QStringLiteral("Payment &Information"), this);
    fraPaymentInfo->setFont(bold);
    fraPaymentInfo->setGeometry(twips(120, 4800, 9000, 3660));
    QWidget* p = fraPaymentInfo;
    auto tick = [&](const QString& caption, int x) {
        auto* c = new QCheckBox(caption, p);
        c->setGeometry(twips(x, 270, 2600, 285));
        // Set before wireControls connects toggled, so no tick handler runs while the window is
        // still being built.
        c->setChecked(true);
        c->setFocusPolicy(Qt::ClickFocus);
        return c;
    };
    chkCounty = tick(QStringLiteral("County Payment"), 240);
    chkTwp = tick(QStringLiteral("Twp/Boro/City Payment"), 2900);
    chkSchool = tick(QStringLiteral("School Payment"), 5800);
    cmdPaymentInfo = newButton(p, QStringLiteral("Payment &Info"), twips(240, 660, 1700, 375));
    lblPaymentReceived = notice(p, QStringLiteral("Payment Received"), 2100, 680, 2200);
    cmdPrevPayor = newButton(p, QStringLiteral("Previous Pa&yor Info"), twips(6600, 660, 2200, 375));
    cmdPrevPayor->setToolTip(QStringLiteral("Previous Payor Info"));
    cmdPrevPayor->setFocusPolicy(Qt::ClickFocus);
    newLabel(p, QStringLiteral("Payor:"), twips(60, 1155, 1200, 255), RightAligned);
    txtPayor = newBox(p, twips(1320, 1140, 5100, 285), MaxTyped{50});
    txtPayor->setToolTip(QStringLiteral("Enter Payor or \"O\" for Owner"));
    newLabel(p, QStringLiteral("Address 1:"), twips(60, 1500, 1200, 255), RightAligned);
    txtPAddr1 = newBox(p, twips(1320, 1485, 5100, 285), MaxTyped{50});
    txtPAddr1->setToolTip(QStringLiteral("Enter Address Line 2"));
    newLabel(p, QStringLiteral("Address 2:"), twips(60, 1845, 1200, 255), RightAligned);
    txtPAddr2 = newBox(p, twips(1320, 1830, 5100, 285), MaxTyped{50});
    txtPAddr2->setToolTip(QStringLiteral("Enter Address Line 2"));
    newLabel(p, QStringLiteral("City:"), twips(60, 2190, 1200, 255), RightAligned);
    txtPCity = newBox(p, twips(1320, 2175, 2400, 285), MaxTyped{25});
    txtPCity->setToolTip(QStringLiteral("Enter City"));
    newLabel(p, QStringLiteral("State:"), twips(3720, 2190, 600, 255), RightAligned);
    cboPState = newCombo(p, twips(4380, 2175, 800, 315));
    cboPState->setToolTip(QStringLiteral("Enter State"));
    newLabel(p, QStringLiteral("Zipcode:"), twips(5220, 2190, 800, 255), RightAligned);
    txtPZipCode = newBox(p, twips(6060, 2175, 700, 285), MaxTyped{5});
    txtPZipCode->setToolTip(QStringLiteral("Enter Zip Code"));
    lblPZipDash = new QLabel(QStringLiteral("-"), p);
    lblPZipDash->setGeometry(twips(6800, 2190, 120, 255));
    txtPZipCode2 = newBox(p, twips(6960, 2175, 600, 285), MaxTyped{4});
    txtPZipCode2->setToolTip(QStringLiteral("Enter Zip Code Extension"));
    cmdPrevComments = newButton(p, QStringLiteral("Previous &Check #"), twips(6600, 2580, 2200, 375));
    cmdPrevComments->setToolTip(QStringLiteral("Previous Check #"));
    cmdPrevComments->setFocusPolicy(Qt::ClickFocus);
    newLabel(p, QStringLiteral("Check #/ Cash:"), twips(0, 2610, 1260, 255), RightAligned);
    txtChecknum = newBox(p, twips(1320, 2595, 5100, 285), MaxTyped{80});
    txtChecknum->setToolTip(QStringLiteral("Enter Check # or \"C\" for Cash"));
    LimitToColumns({{txtPayor, "PCReceipt", "Payor"}, {txtPAddr1, "PCReceipt", "PAddr1"},
                    {txtPAddr2, "PCReceipt", "PAddr2"},
                    {txtPCity, "PCReceipt", "PCity"}, {cboPState, "PCReceipt", "PState"},
                    {txtPZipCode, "PCReceipt", "PZipCode"}, {txtPZipCode2, "PCReceipt", "PZipCode2"},
                    {txtChecknum, "PCReceipt", "Checknum"}});
    txtChecknum->setEnabled(false);
    newLabel(p, QStringLiteral("Amount:"), twips(60, 3030, 1200, 255), RightAligned);
    txtAmount = newBox(p, twips(1320, 3015, 1700, 285));
    txtAmount->setAlignment(Qt::AlignRight);
    WritesNumber({txtAmount});
    txtAmount->setToolTip(QStringLiteral("Enter Payment Amount"));
    txtAmount->setEnabled(false);
    // The frames' captions are bold; what they hold is not, unless it says so.
    for (QGroupBox* frame : {fraAddress, fraAmounts, fraPaymentInfo})
        for (QWidget* child : frame->findChildren<QWidget*>())
            if (!child->testAttribute(Qt::WA_SetFont))
                child->setFont(sansSerif(8.25, false));

    // The commands at the right edge.
    cmdAccept = newButton(this, QStringLiteral("&Accept"), twips(9300, 600, 1440, 495));
    cmdAccept->setFont(sansSerif(9.75, true));
    cmdAccept->setToolTip(QStringLiteral("Accept Data"));
    cmdClearScreen = newButton(this, QStringLiteral("Clea&r Screen"), twips(9300, 1200, 1440, 495));
    cmdClearScreen->setToolTip(QStringLiteral("Clear Screen"));
    cmdPrintScreen = newButton(this, QStringLiteral("&Print Screen"), twips(9300, 1800, 1440, 495));
    cmdPrintScreen->setToolTip(QStringLiteral("Print Screen"));
    cmdQuery = newButton(this, QStringLiteral("&Query"), twips(9300, 2400, 1440, 495));
    cmdQuery->setToolTip(QStringLiteral("Query"));
    cmdExit = newButton(this, QStringLiteral("E&xit"), twips(9300, 3000, 1440, 495));
    cmdExit->setToolTip(QStringLiteral("Exit"));
    chkPrintReceipt = new QCheckBox(QStringLiteral("Print A Receipt"), this);
    chkPrintReceipt->setGeometry(twips(9240, 3660, 1620, 285));
    chkPrintReceipt->setFocusPolicy(Qt::ClickFocus);

    // The order the Tab key follows. Each setTabOrder call places one widget after the one before
    // it, so the pairs must be set from first to last: 17 widgets give 16 calls, which is why the
    // loop starts at 1.
    QWidget* order[] = {txtBillNo, txtPayor,    txtPAddr1, txtPAddr2,      txtPCity,       cboPState,
                        txtPZipCode, txtPZipCode2, txtChecknum, txtAmount, cmdAccept, cmdClearScreen,
                        cmdPrintScreen, cmdQuery, cmdExit, cmdDate, cmdPaymentInfo};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmPCReceivePayment::wireControls()
{
    // toggled fires for setChecked in code as well as for a user's click, so these handlers also
    // run while a bill is loaded or the window is cleared. tickClicked sorts out the cases.
    connect(chkCounty, &QCheckBox::toggled, this, Trapped(this, &frmPCReceivePayment::chkCounty_Click));
    connect(chkTwp, &QCheckBox::toggled, this, Trapped(this, &frmPCReceivePayment::chkTwp_Click));
    connect(chkSchool, &QCheckBox::toggled, this, Trapped(this, &frmPCReceivePayment::chkSchool_Click));
    connect(txtBillNo, &QLineEdit::textChanged, this, Trapped(this, &frmPCReceivePayment::txtBillNo_Change));
    onKeyPress(txtBillNo, [this](QChar& c) { txtBillNo_KeyPress(c); });
    ScanOpener::watch(txtBillNo);  // after the key-press handler, so it sees a scan's "*" first

    onLostFocus(txtBillNo, [this] { txtBillNo_LostFocus(); });
    onLostFocus(txtDate, [this] { txtDate_LostFocus(); });
    onLostFocus(txtAmount, [this] { txtAmount_LostFocus(); });
    onLostFocus(txtChecknum, [this] { txtChecknum_LostFocus(); });
    onLostFocus(txtPayor, [this] { txtPayor_LostFocus(); });
    onGotFocus(txtPayor, [this] { txtPayor_GotFocus(); });
    onGotFocus(txtPCity, [this] { txtPCity_GotFocus(); });
    onGotFocus(txtPZipCode, [this] { txtPZipCode_GotFocus(); });
    onGotFocus(txtPZipCode2, [this] { txtPZipCode2_GotFocus(); });
    // Treats the window as having lost the focus only when no child box holds it. When a box does,
    // that box's own lost-focus handler decides what to do.
    onWindowDeactivated(this, [this] {
        if (!focusWidget() || focusWidget() == this)
            Form_LostFocus();
    });

    // One row for each button: its click handler and, where it has one, the handler for the mouse
    // press that comes before the click. cmdPrevComments has no press handler because its click
    // does not lower SkipFocusChecks; raising the flag at the press would leave the focus checks
    // off afterwards.
    const struct { QPushButton* button; void (frmPCReceivePayment::*click)(); void (frmPCReceivePayment::*down)(); } buttons[] = {
        {cmdAccept, &frmPCReceivePayment::cmdAccept_Click, &frmPCReceivePayment::cmdAccept_MouseDown},
        {cmdClearScreen, &frmPCReceivePayment::cmdClearScreen_Click, &frmPCReceivePayment::cmdClearScreen_MouseDown},
        {cmdDate, &frmPCReceivePayment::cmdDate_Click, &frmPCReceivePayment::cmdDate_MouseDown},
        {cmdExit, &frmPCReceivePayment::cmdExit_Click, &frmPCReceivePayment::cmdExit_MouseDown},
        {cmdPaymentInfo, &frmPCReceivePayment::cmdPaymentInfo_Click, &frmPCReceivePayment::cmdPaymentInfo_MouseDown},
        {cmdPrevComments, &frmPCReceivePayment::cmdPrevComments_Click, nullptr},
        {cmdPrevPayor, &frmPCReceivePayment::cmdPrevPayor_Click, &frmPCReceivePayment::cmdPrevPayor_MouseDown},
        {cmdPrintScreen, &frmPCReceivePayment::cmdPrintScreen_Click, &frmPCReceivePayment::cmdPrintScreen_MouseDown},
        {cmdQuery, &frmPCReceivePayment::cmdQuery_Click, &frmPCReceivePayment::cmdQuery_MouseDown},
    };
    for (const auto& b : buttons) {
        connect(b.button, &QPushButton::clicked, this, Trapped(this, b.click));
        if (b.down)
            onMouseDown(b.button, [this, down = b.down] { (this->*down)(); });
    }

    // Enter in any box presses Accept, the default button, without moving the focus.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        // Accept is enabled once a bill has passed its checks and disabled again by a clear, so
        // before that this handler does nothing on Enter.
        connect(e, &QLineEdit::returnPressed, this, Trapped([this] {
            if (cmdAccept->isEnabled())
                cmdAccept_Click();
        }));
    }
}

// ---- state, loading and the bill look-up

std::array<bool, 3> frmPCReceivePayment::ticked() const
{
    // The order matches the Body enum (county 0, municipal 1, school 2), so the result can be
    // indexed like m_bodyInUse and m_due.bodyTotals.
    return {chkCounty->isChecked(), chkTwp->isChecked(), chkSchool->isChecked()};
}

// Changes a widget's enabled state without setting off the focus checks. Disabling the widget that
// has the focus makes Qt move the focus, which would run that box's lost-focus handler in the
// middle of the caller's work. The flag's earlier value is put back rather than set to false, so a
// caller that has already raised it keeps it raised.
void frmPCReceivePayment::setEnabledQuietly(QWidget* w, bool enabled)
{
    if (w->isEnabled() == enabled)
        return;
    const bool skip = SkipFocusChecks;
    SkipFocusChecks = true;
    w->setEnabled(enabled);
    SkipFocusChecks = skip;
}

void frmPCReceivePayment::Form_Load()
{
    resize(twips(10920, 8600));
    centreOnMainWindow(this, 390);

    // The installation comes first because showRates and setPeriods both read m_inst. If the read
    // fails there are no rates to work with, so the window closes and the rest of the set-up is
    // skipped.
    if (!RunTrapped(ReceivePaymentTitle, [&] {
        m_inst = readInstallation(Connection());
    })) {

        close();

        return;

    }

    showRates();

    addStates(cboPState);
    cboPState->setCurrentIndex(-1);

    setEnabledQuietly(txtDate, true);
    for (QWidget* w : std::initializer_list<QWidget*>{chkCounty, chkTwp, chkSchool, txtPayor, txtPAddr1, txtPAddr2,
                                                      txtPCity, cboPState, txtPZipCode, txtPZipCode2, txtChecknum,
                                                      txtAmount, cmdPrevPayor, cmdPrevComments, cmdAccept, cmdPaymentInfo})
        setEnabledQuietly(w, false);

    // The window's flags and remembered texts start afresh. The Last texts hold what each box
    // contained when it passed its check, so empty ones mean that nothing has been checked yet.
    SkipFocusChecks = false;
    ClearAfterAccept = false;
    LastDate.clear();
    LastPayor.clear();
    LastChecknum.clear();
    LastAmount.clear();
    PrevPayor = PrevPAddr1 = PrevPAddr2 = QString();
    PrevPCity = QString();
    PrevPState = QString();
    PrevPZipCode = QString();
    PrevPZipCode2 = QString();
    PrevChecknum.clear();

    const QDate today = programClock().today();
    // The text goes in before setPeriods runs, because setPeriods copies the box's text into
    // m_periodsDate as the date its periods belong to.
    txtDate->setText(ShowDate(today));
    setPeriods(today);
    // The cursor waits in the bill box, the first of the tab order: the date box, enabled here but
    // no tab stop, takes the focus only by a click.
    txtBillNo->setFocus();
}

// The boxes and ticks of the bodies the rate rows levy.
void frmPCReceivePayment::showRates()
{
    // A body is in use when one of its two rates is not 0.
    const struct { const BillRecord* rates; QLabel* perCapitaLabel; QLineEdit* perCapita; QLabel* occupationLabel;
                   QLineEdit* occupation; QLabel* period; QLabel* totalLabel; QLineEdit* total; QCheckBox* tick;
                   // The last field points to the remembered tick, the value cmdClearScreen_Click
                   // puts the check box back to.
                   int* remembered; } blocks[3] = {
        {&m_inst.countyRates, lblCPerCapita, txtCPerCapita, lblCOccuPation, txtCOccupation, lblCPeriod, lblCTotal,
         txtCTotal, chkCounty, &CountyTick},
        {&m_inst.districtRates, lblTPerCapita, txtTPerCapita, lblTOccupation, txtTOccupation, lblTPeriod, lblTTotal,
         txtTTotal, chkTwp, &TwpTick},
        {&m_inst.districtRates, lblSPerCapita, txtSPerCapita, lblSOccupation, txtSOccupation, lblSPeriod, lblSTotal,
         txtSTotal, chkSchool, &SchoolTick}};
    // County and school use the same column names but read them from different rows, countyRates
    // and districtRates. For example, with a county SPC of 5 and an SMO of 0 the county is in use,
    // its per capita box is shown and its occupation box is hidden; with both at 0 its period,
    // total and tick are hidden as well.
    const char* const perCapitaRate[3] = {"SPC", "TPC", "SPC"};
    const char* const occupationRate[3] = {"SMO", "TMO", "SMO"};
    for (int b = 0; b < 3; ++b) {
        const auto& k = blocks[b];
        const bool perCapita = k.rates->number(QLatin1String(perCapitaRate[b])) != 0;
        const bool occupation = k.rates->number(QLatin1String(occupationRate[b])) != 0;
        k.perCapitaLabel->setVisible(perCapita);
        k.perCapita->setVisible(perCapita);
        setEnabledQuietly(k.perCapita, perCapita);
        k.occupationLabel->setVisible(occupation);
        k.occupation->setVisible(occupation);
        setEnabledQuietly(k.occupation, occupation);
        // Kept for the bill look-up, which passes it to billStop and leaves the ticks of unused
        // bodies alone.
        m_bodyInUse[b] = perCapita || occupation;
        for (QWidget* w : std::initializer_list<QWidget*>{k.period, k.totalLabel, k.total, k.tick})
            w->setVisible(m_bodyInUse[b]);
        // A changed tick runs tickClicked. That does not touch the amount when no bill is loaded
        // or the name box is empty, which is why a caller that reads rates again clears the window
        // first.
        k.tick->setChecked(m_bodyInUse[b]);
        *k.remembered = m_bodyInUse[b] ? 1 : 0;
    }
}

// Compares the rates a bill was called up with against those in the database and reloads only when
// they differ. The boxes, the ticks and the periods all derive from m_inst, so they are redone
// together after the reload.
void frmPCReceivePayment::readRatesAgainIfChanged(const CalledUp& seen)
{
    RunTrapped(ReceivePaymentTitle, [&] {
        if (ratesAsCalledUp(Connection(), seen))
            return;
        m_inst = readInstallation(Connection());
        showRates();
        // The periods are worked out from districtRates, so new rates need them again, at the date
        // they were last set for.
        setPeriods(ParseTypedDate(m_periodsDate));
    });
}

// Turns the focus checks off while the window is in the background. The flag stays raised until
// another handler, such as a finished command or a clear, lowers it.
void frmPCReceivePayment::Form_LostFocus()
{
    SkipFocusChecks = true;
}

// Works out the period of each body for the date received, county included, from the district's
// rates. It changes only the periods, their letters and captions; when a bill is shown the caller
// must run FillPCAmountsDue afterwards, or the amounts stay at the old periods.
void frmPCReceivePayment::setPeriods(const QDate& received)
{
    m_periods = periodsFor(m_inst.districtRates, received);
    // acceptEntries compares this text with the date box to learn whether the periods still match
    // it, so the box must already hold the date passed in.
    m_periodsDate = txtDate->text();
    QString* letters[3] = {&CPeriod, &TPeriod, &SPeriod};
    QLabel* captions[3] = {lblCPeriod, lblTPeriod, lblSPeriod};
    for (int b = 0; b < 3; ++b) {
        *letters[b] = periodLetter(m_periods[b]);
        captions[b]->setText(periodCaption(m_periods[b]));
    }
}

void frmPCReceivePayment::txtBillNo_KeyPress(QChar& key)
{
    // A scan's "*" never gets here: ScanOpener takes it out of the empty box and opens the scan
    // window, so it cannot land on the number the scan hands over.
    key = key.toUpper();
}

void frmPCReceivePayment::txtBillNo_Change()
{
    // Clearing the box fires textChanged once more, but the text is then empty and fails this
    // test, so the handler does not loop.
    if (txtBillNo->text().trimmed() == QLatin1String("*"))
        txtBillNo->clear();
}

// Calls a bill up when the user leaves the bill box. A refusal shows its message and stops.
// Otherwise the bill fills the window, billStop may still turn it away, and the window then
// changes over from waiting for a number to taking a payment: the bill box and Query are locked
// and the payor boxes, ticks and Accept are opened.
void frmPCReceivePayment::txtBillNo_LostFocus()
{
    if (SkipFocusChecks || txtBillNo->text().trimmed().isEmpty())
        return;
    txtBillNo->setText(FormatBillNo(txtBillNo->text()));
    auto found = findBill(Connection(), TaxKind::PerCapita, txtBillNo->text());
    if (const Refusal* r = std::get_if<Refusal>(&found)) {
        dialogs().message(r->title, r->text, r->icon, DialogButtons::Ok);
        // Showing the message can deactivate the window and raise the flag through Form_LostFocus.
        // Lowering it lets the next attempt be checked.
        SkipFocusChecks = false;
        if (r->closesWindow) {
            m_bill.reset();
            close();
        }
        return;
    }
    m_bill = std::get<CurrentBill>(std::move(found));
    // Refers into m_bill, so it is valid only as long as m_bill is neither reset nor assigned
    // again.
    const BillRecord& master = m_bill->master;
    ShowPCBillFields();
    if (ColumnCheck::isCode(master.text("AdjFlag"), QLatin1StringView("A")))
        lblAdjustment->show();
    else if (ColumnCheck::isCode(master.text("CAddrFlag"), QLatin1StringView("A")))
        lblAddressChange->show();
    ShowPCAddressChange();

    PaymentInfoText = GetPCPaymentInfo(master, m_inst.twpBoro);
    if (!PaymentInfoText.trimmed().isEmpty())
        lblPaymentReceived->show();

    // Tested after the fields are filled, so the user sees the bill the warning is about. The
    // clear then empties the window, unlocks the bill box and lowers SkipFocusChecks.
    const BillStop stop = billStop(master, m_bodyInUse);
    if (stop != BillStop::None) {
        warn(QStringLiteral("Receive A Payment"), billStopText(stop));
        cmdClearScreen_Click();
        return;
    }

    setEnabledQuietly(cmdAccept, true);
    setEnabledQuietly(cmdPaymentInfo, true);
    setEnabledQuietly(cmdQuery, false);
    // The number is locked while its bill is shown, so the box and m_bill cannot drift apart. A
    // clear opens it again.
    setEnabledQuietly(txtBillNo, false);
    for (int b = 0; b < 3; ++b) {
        if (!m_bodyInUse[b])
            continue;
        QCheckBox* tick = ticks()[b];
        // A body takes no payment when its pay flag is set or its face amount is zero. For
        // example, a bill with the school flag set but the county still open leaves the county
        // tick usable and locks the school tick off.
        const bool closed = flagSet(master.text(QLatin1String(PayFlagColumns[b])))
                            || bodyFace<PerCapita>(m_bill->bill, Body(b)).isZero();
        if (closed) {
            setEnabledQuietly(tick, false);
            // Unticking fires toggled, and through tickClicked the body's boxes are disabled and
            // the payment amount is worked out again without it.
            tick->setChecked(false);
        } else {
            setEnabledQuietly(tick, true);
        }
    }
    // Runs after the closed bodies have been unticked, so that only bodies which can still be paid
    // get their amount boxes enabled.
    for (int b = 0; b < 3; ++b)
        if (ticks()[b]->isChecked())
            setBodyBoxesEnabled(Body(b), true);
    for (QWidget* w : std::initializer_list<QWidget*>{txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode,
                                                      txtPZipCode2, txtChecknum, txtAmount, cmdPrevPayor, cmdPrevComments})
        setEnabledQuietly(w, true);
    SkipFocusChecks = false;
    txtPayor->setFocus();
}

// ---- periods and amounts due

void frmPCReceivePayment::ShowPCBillFields()
{
    if (!m_bill)
        return;
    const BillRecord& row = m_bill->bill;
    txtControl->setText(row.text("Control"));
    txtName->setText(row.text("Name").trimmed());
    txtAddr1->setText(row.text("Addr1").trimmed());
    txtAddr2->setText(row.text("Addr2").trimmed());
    txtCity->setText(row.text("City").trimmed());
    cboState->setEditText(row.text("State").trimmed());
    txtZipCode->setText(row.text("ZipCode").trimmed());
    txtZipCode2->setText(row.text("ZipCode2").trimmed());
    txtOccuCode->setText(row.text("OccuCode").trimmed());
    // A null value stays blank instead of showing as a number. Fifteen significant digits keep
    // larger values whole: 1234567 shows as 1234567, where the default of six digits would give
    // 1.23457e+06.
    txtOccuValue->setText(row.value("OccuValue").isNull() ? QString()
                                                          : QString::number(row.number("OccuValue"), 'g', 15));
    txtOccuDesc->setText(row.text("OccuDesc").trimmed());
    txtBirthdate->setText(ShowDate(StoredDate(row.value("BirthDate"))));
    // An unadjusted bill has number 0 and shows a blank box. cmdAccept_Click reads the blank back
    // as 0.
    txtAdjNo->setText(m_bill->adjNo > 0 ? QString::number(m_bill->adjNo) : QString());
    FillPCAmountsDue();
}

void frmPCReceivePayment::ShowPCAddressChange()
{
    // The current bill already carries the name and address of its latest address change.
    if (!m_bill || m_bill->addrId == 0)
        return;
    const BillRecord& row = m_bill->bill;
    txtName->setText(row.text("Name").trimmed());
    txtAddr1->setText(row.text("Addr1").trimmed());
    txtAddr2->setText(row.text("Addr2").trimmed());
    txtCity->setText(row.text("City").trimmed());
    cboState->setEditText(row.text("State").trimmed());
    txtZipCode->setText(row.text("ZipCode").trimmed());
    txtZipCode2->setText(row.text("ZipCode2").trimmed());
}

// Works out m_due from the bill at the current periods and shows it. This is where m_due is set,
// so it must run again after any change of bill or periods. It also replaces whatever was typed in
// txtAmount.
void frmPCReceivePayment::FillPCAmountsDue()
{
    if (!m_bill)
        return;
    m_due = amountsAtPeriods<PerCapita>(m_bill->bill, m_periods);
    // The boxes stand in the order of m_due.items: two for each body, per capita before
    // occupation, with the bodies in Body order. Changing one order without the other would put
    // amounts under the wrong captions.
    QLineEdit* boxes[6] = {txtCPerCapita, txtCOccupation, txtTPerCapita, txtTOccupation, txtSPerCapita, txtSOccupation};
    for (int i = 0; i < 6; ++i)
        boxes[i]->setText(FormatByMask(m_due.items[i].shown, DueMask));
    QLineEdit* totals[3] = {txtCTotal, txtTTotal, txtSTotal};
    Money payment;
    for (int b = 0; b < 3; ++b) {
        totals[b]->setText(FormatByMask(m_due.bodyTotals[b], DueMask));
        // The payment covers the ticked bodies, while txtTotal shows the grand total whatever is
        // ticked. With body totals of 10.00, 5.00 and 20.00 and the municipal tick off, txtAmount
        // gets 30.00.
        if (ticks()[b]->isChecked())
            payment += m_due.bodyTotals[b];
    }
    txtTotal->setText(FormatByMask(m_due.grandTotal, DueMask));
    txtAmount->setText(FormatByMask(payment, DueMask));
}

void frmPCReceivePayment::RecalcPCPaymentAmount()
{
    // A clear empties the boxes but leaves m_bill set, so the empty name is what tells that no
    // bill is on screen.
    if (!m_bill || txtName->text().trimmed().isEmpty())
        return;
    txtAmount->setText(FormatByMask(paymentOfTicked(m_due, m_bill->master, ticked()), PaymentAmountMask));
    // Remembers the ticks as they now stand, so that cmdClearScreen_Click can put them back for
    // the next bill.
    CountyTick = chkCounty->isChecked() ? 1 : 0;
    TwpTick = chkTwp->isChecked() ? 1 : 0;
    SchoolTick = chkSchool->isChecked() ? 1 : 0;
}

void frmPCReceivePayment::setBodyBoxesEnabled(Body body, bool enabled)
{
    QLineEdit* boxes[3][2] = {{txtCPerCapita, txtCOccupation}, {txtTPerCapita, txtTOccupation},
                              {txtSPerCapita, txtSOccupation}};
    setEnabledQuietly(boxes[body][0], enabled);
    setEnabledQuietly(boxes[body][1], enabled);
}

void frmPCReceivePayment::tickClicked(Body body)
{
    // Ticks changed by code while the flag is raised are ignored. The clear after an accepted
    // payment is the exception: ClearAfterAccept lets it through so that the amount boxes are
    // enabled to match the ticks put back.
    if (SkipFocusChecks && !ClearAfterAccept)
        return;
    setBodyBoxesEnabled(body, ticks()[body]->isChecked());
    RecalcPCPaymentAmount();
}

void frmPCReceivePayment::chkCounty_Click() { tickClicked(CountyBody); }
void frmPCReceivePayment::chkTwp_Click() { tickClicked(MunicipalBody); }
void frmPCReceivePayment::chkSchool_Click() { tickClicked(SchoolBody); }

void frmPCReceivePayment::txtDate_LostFocus()
{
    if (SkipFocusChecks || CalledFromPCQuery)
        return;
    acceptDate();
}

// The date check: a valid date picks the periods, redoes the amounts of a bill shown and locks
// the box again. False after "Invalid Date Received".
bool frmPCReceivePayment::acceptDate()
{
    const QDate received = ParseTypedDate(txtDate->text());
    if (!received.isValid()) {
        warn(QStringLiteral("Enter Date Received"), QStringLiteral("Invalid Date Received"));
        // The box stays enabled and gets the focus back. LastDate keeps its old text, so a wrong
        // date is not taken as checked.
        txtDate->setFocus();
        return false;
    }
    // The periods come before the amounts, because FillPCAmountsDue reads m_periods.
    setPeriods(received);
    if (billShown())
        FillPCAmountsDue();
    LastDate = txtDate->text();
    // Locked quietly, because disabling the box while it has the focus would otherwise run
    // txtDate_LostFocus and this check a second time.
    setEnabledQuietly(txtDate, false);
    return true;
}

void frmPCReceivePayment::txtAmount_LostFocus()
{
    if (SkipFocusChecks || CalledFromPCQuery)
        return;
    // An amount that fails leaves LastAmount as it was, so Accept will not take it for one already
    // checked.
    if (!checkPaymentAmount(txtAmount))
        return;
    LastAmount = txtAmount->text();
}

// ---- accepting a payment

// Steps 3 to 6 of Accept: each box whose text changed since its own check is checked again.
bool frmPCReceivePayment::acceptEntries()
{
    const QString dateText = txtDate->text().trimmed();
    // An empty date is tested even when LastDate is empty too, since the two would otherwise match
    // and pass. After loading, the box holds today and LastDate is empty: the date is tested here,
    // but it equals m_periodsDate, so the periods and amounts are not redone.
    if (dateText.isEmpty() || dateText != LastDate.trimmed()) {
        if (!ParseTypedDate(dateText).isValid()) {
            warn(QStringLiteral("Enter Date Received"), QStringLiteral("Invalid Date Received"));
            txtDate->setFocus();
            return false;
        }
        // A date changed and then left by a mouse press on Accept gets what leaving the box gives:
        // the new periods and amounts.
        if (dateText != m_periodsDate.trimmed() && !acceptDate())
            return false;
    }

    return checkPaymentEntries(*this, LastPayor, LastChecknum, LastAmount);
}

void frmPCReceivePayment::cmdAccept_Click()
{
    // Raised for the whole run, because the messages and the refund window take the focus from the
    // boxes. The clearer lowers it again at whichever return is taken.
    SkipFocusChecks = true;
    FlagClearer clearSkip(SkipFocusChecks);
    if (!m_bill)
        return;

    const std::array<bool, 3> bodies = ticked();
    if (!bodies[0] && !bodies[1] && !bodies[2]) {
        warn(ReceivePaymentTitle, QStringLiteral("County, Twp/Boro/City and/or School Payment must be checked"));
        return;
    }
    if (!acceptEntries())
        return;
    if (dialogs().message(ReceivePaymentTitle, QStringLiteral("Are you sure you want to receive this payment?"),
                          DialogIcon::Question, DialogButtons::YesNo) != DialogAnswer::Yes) {
        warn(ReceivePaymentTitle, QStringLiteral("Payment NOT received."));
        return;
    }

    // Done before the steps that may clear the window, so the payor can be brought back even when
    // the bill has to be called up again.
    rememberPayor(*this);

    PCReceiptInput in;
    // The input holds pointers to the window's own bill, rates and amounts, not copies, so none of
    // them may change before draftPCReceipt has returned.
    in.bill = &*m_bill;
    in.installation = &m_inst;
    in.control = txtControl->text();
    in.billNo = txtBillNo->text();
    in.adjNo = txtAdjNo->text().trimmed().isEmpty() ? 0 : txtAdjNo->text().trimmed().toInt();
    in.name = txtName->text();
    in.received = ParseTypedDate(txtDate->text());
    in.due = &m_due;
    in.ticked = bodies;
    parseAmount(txtAmount->text(), &in.amountReceived);
    in.payor = payorShown();
    in.checknum = txtChecknum->text();
    PCReceiptDraft draft = draftPCReceipt(in);

    const Money tolerance = m_inst.tolerance();
    const ToleranceCase tc = toleranceCase(draft.remainder, tolerance);
    // Nothing has been written yet, so declining here leaves the entries on screen to be
    // corrected. applyTolerance changes the drafted rows and must therefore run before they are
    // posted.
    if (!ConfirmTolerance(tc, draft.remainder, tolerance))
        return;
    applyTolerance(draft.rows, tc, draft.remainder);

    // A bill changed at another workstation is called up again from an empty window, the payor
    // kept for Previous Payor Info; rates changed there are read again first.
    auto stopped = [&](WriteOutcome step) {
        // Any other failed step leaves the window as it is, with the entries kept. The clear does
        // not affect draft, which is local, so its calledUp can still be compared afterwards.
        if (step == WriteOutcome::ChangedElsewhere) {
            cmdClearScreen_Click();
            readRatesAgainIfChanged(draft.rows.calledUp);
        }
    };
    // Checked before the refund window opens, so the user does not enter refunds for a bill that
    // can no longer be posted as drafted.
    if (const WriteOutcome step = checkBeforeRefunds(ReceivePaymentTitle, draft.rows);
        step != WriteOutcome::Written) {
        stopped(step);
        return;
    }
    // The refunds are taken before the posting so that the receipt and its refunds are written together.
    const QVector<RefundEntry> refunds = takeRefunds<frmPCRefund>(*this, draft.rows.refund);

    PostedReceipt posted;
    if (const WriteOutcome step = postFromWindow<PerCapita>(ReceivePaymentTitle, draft.rows, refunds,
                                                           programClock().today(), QString(CurrentTaxYear).trimmed(),
                                                           posted);
        step != WriteOutcome::Written) {
        stopped(step);
        return;
    }
    if (draft.rows.refund > Money()) {
        RefundReceiptNumber = posted.recnum;
        RefundAmount = posted.refundApplied;
    }

    // Printed after the posting, because the receipt number comes from it, and before the clear,
    // because the payor, owner and control number are read from the boxes.
    if (chkPrintReceipt->isChecked())
        printReceipt(posted.recnum);

    refreshOpenList(QStringLiteral("frmPCQueryLK"), PCQueryOpen, ReceivePaymentTitle, QStringLiteral("taxpayer list"), draft.rows.billNo);
    dialogs().message(ReceivePaymentTitle, QStringLiteral("Payment Received"), DialogIcon::None, DialogButtons::Ok);

    // Tells tickClicked that this clear follows a payment. The flag is lowered by its own clearer
    // when the handler ends.
    ClearAfterAccept = true;
    FlagClearer clearAfter(ClearAfterAccept);
    cmdClearScreen_Click();
    // cmdClearScreen_Click lowers the flag as it finishes, so it is raised again for this last
    // move of the focus. clearSkip lowers it on return.
    SkipFocusChecks = true;
    txtBillNo->setFocus();
}

void frmPCReceivePayment::printReceipt(const QString& recnum)
{
    if (!AskReceiptCopiesToPrint())
        return;
    try {
        DatabaseConnection& db = Connection();
        // The receipt is read back from the database by its number, so what prints is the stored
        // row and not the draft.
        const BillRecord receipt = readReceiptRow<PerCapita>(db, recnum);
        const BillRecord billRow = readPCBillByControl(db, m_inst.district, m_inst.ward, txtControl->text());
        PrintPCReceipt(receiptParties(), receipt, billRow, m_inst.twpBoro);
    } catch (const PrintError& e) {
        ShowPrintFailure(Printer(), e);
    } catch (const DbError& e) {
        // The payment stays posted; the receipt can be reprinted.
        dialogs().message(QStringLiteral("Print Receipt"), QStringLiteral("Receipt NOT printed.\n") + e.text(),
                          DialogIcon::Critical, DialogButtons::Ok);
    }
}

Payor frmPCReceivePayment::payorShown() const
{
    return payorBoxes(*this);
}

Payor frmPCReceivePayment::ownerShown() const
{
    return addressBoxes(*this);
}

// Reads the boxes at the moment of the call, so a receipt must be put together while its bill is
// still shown.
PCReceiptParties frmPCReceivePayment::receiptParties() const
{
    return {payorShown(), ownerShown(), txtChecknum->text(), txtControl->text(), false};
}

// ---- commands and entry aids

void frmPCReceivePayment::cmdClearScreen_Click()
{
    SkipFocusChecks = true;
    // The boxes are emptied before the ticks are set back further down, because
    // RecalcPCPaymentAmount goes by the empty name box. The date is not in the list, so the next
    // bill starts with the same date received.
    for (QLineEdit* e : {txtBillNo, txtControl, txtName, txtAddr1, txtAddr2, txtCity, txtZipCode, txtZipCode2,
                         txtOccuCode, txtOccuDesc, txtOccuValue, txtBirthdate, txtCPerCapita, txtCOccupation,
                         txtTPerCapita, txtTOccupation, txtSPerCapita, txtSOccupation, txtCTotal, txtTTotal, txtSTotal,
                         txtTotal, txtPayor, txtPAddr1, txtPAddr2, txtPCity, txtPZipCode, txtPZipCode2, txtChecknum,
                         txtAmount})
        e->clear();
    cboState->setEditText(QString());
    cboPState->setEditText(QString());
    // With these texts gone, Accept checks each entry of the next bill afresh, including the date
    // that stayed in its box.
    LastDate.clear();
    LastPayor.clear();
    LastChecknum.clear();
    LastAmount.clear();

    // Enabled before the focus is set below, since Qt does not give the focus to a disabled
    // widget.
    setEnabledQuietly(txtBillNo, true);
    for (QWidget* w : std::initializer_list<QWidget*>{chkCounty, chkTwp, chkSchool, txtDate, txtPayor, txtPAddr1,
                                                      txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2,
                                                      txtChecknum, txtAmount, cmdPrevPayor, cmdPrevComments, cmdAccept,
                                                      cmdPaymentInfo})
        setEnabledQuietly(w, false);
    setEnabledQuietly(cmdQuery, true);

    // The ticks return to what was last remembered, not to all on. A school tick the user took off
    // for one bill is therefore still off when the next one is called up.
    chkCounty->setChecked(CountyTick == 1);
    chkTwp->setChecked(TwpTick == 1);
    chkSchool->setChecked(SchoolTick == 1);
    lblAdjustment->hide();
    lblAddressChange->hide();
    lblPaymentReceived->hide();
    if (!CalledFromPCQuery)
        txtBillNo->setFocus();
    SkipFocusChecks = false;
}

// The press raises the flag so that leaving a box for a button does not run that box's check,
// which could show a message before the click is handled. The click handlers lower it again, apart
// from Exit, which closes the window. All the press handlers here work this way.
void frmPCReceivePayment::cmdAccept_MouseDown() { SkipFocusChecks = true; }
void frmPCReceivePayment::cmdClearScreen_MouseDown() { SkipFocusChecks = true; }
void frmPCReceivePayment::cmdDate_MouseDown() { SkipFocusChecks = true; }
void frmPCReceivePayment::cmdExit_MouseDown() { SkipFocusChecks = true; }
void frmPCReceivePayment::cmdPaymentInfo_MouseDown() { SkipFocusChecks = true; }
void frmPCReceivePayment::cmdPrevPayor_MouseDown() { SkipFocusChecks = true; }
void frmPCReceivePayment::cmdPrintScreen_MouseDown() { SkipFocusChecks = true; }
void frmPCReceivePayment::cmdQuery_MouseDown() { SkipFocusChecks = true; }

void frmPCReceivePayment::cmdDate_Click()
{
    SkipFocusChecks = true;
    // A disabled box cannot take the focus, so it is enabled first. acceptDate locks it again once
    // a valid date has been entered.
    setEnabledQuietly(txtDate, true);
    txtDate->setFocus();
    SkipFocusChecks = false;
}

void frmPCReceivePayment::cmdExit_Click()
{
    close();
}

void frmPCReceivePayment::cmdPaymentInfo_Click()
{
    SkipFocusChecks = true;
    if (m_bill) {
        PaymentInfoText = GetPCPaymentInfo(m_bill->master, m_inst.twpBoro);
        ShowPaymentInformation(PaymentInfoText);
    }
    txtPayor->setFocus();
    SkipFocusChecks = false;
}

void frmPCReceivePayment::cmdPrevComments_Click()
{
    // LastChecknum is not set here, so a text that differs from it is still checked by Accept if
    // the user does not pass through the box.
    txtChecknum->setText(PrevChecknum);
}

void frmPCReceivePayment::cmdPrevPayor_Click()
{
    SkipFocusChecks = true;
    restorePreviousPayor(*this);
    SkipFocusChecks = false;
}

void frmPCReceivePayment::cmdPrintScreen_Click()
{
    SkipFocusChecks = true;
    PrintWindowImage(this);
    SkipFocusChecks = false;
}

void frmPCReceivePayment::cmdQuery_Click()
{
    SkipFocusChecks = true;
    windows().showByName(QStringLiteral("frmPCQueryLK"));
    SkipFocusChecks = false;
}

void frmPCReceivePayment::txtChecknum_LostFocus()
{
    if (CalledFromPCQuery || SkipFocusChecks)
        return;
    txtChecknum->setText(expandChecknumShortcuts(txtChecknum->text()));
    // Taken after the shortcut has been expanded, so it matches what the box now shows and Accept
    // does not see a change.
    LastChecknum = txtChecknum->text();
}

void frmPCReceivePayment::txtPayor_LostFocus()
{
    if (CalledFromPCQuery || SkipFocusChecks)
        return;
    if (isOwnerShortcut(txtPayor->text())) {
        copyOwnerToPayor(*this);
        // The owner's details have just been copied into the payor boxes, so the focus skips the
        // address and goes straight to the check number.
        txtChecknum->setFocus();
    }
    // Read after the copy, so a shortcut is remembered as the payor it put in the box and not as
    // the letter typed.
    LastPayor = txtPayor->text();
}

namespace {

// Selects from the cursor for the length of the trimmed text, so that typing replaces it. With the
// cursor at 0, "SMITH" followed by two spaces gets its 5 letters selected and the spaces left out;
// an empty box gets no selection.
void selectTrimmed(QLineEdit* box)
{
    box->setSelection(box->cursorPosition(), int(box->text().trimmed().size()));
}

} // namespace

void frmPCReceivePayment::txtPayor_GotFocus() { selectTrimmed(txtPayor); }
void frmPCReceivePayment::txtPCity_GotFocus() { selectTrimmed(txtPCity); }
void frmPCReceivePayment::txtPZipCode_GotFocus() { selectTrimmed(txtPZipCode); }
void frmPCReceivePayment::txtPZipCode2_GotFocus() { selectTrimmed(txtPZipCode2); }
