/*
 * Runs the window in which a receipt is called up and voided. A full receipt number, or leaving
 * its box, starts the look-up; the result is kept in m_found and shown in the boxes. Accept works
 * only while the box still holds the number m_found was looked up by: it checks reason and date,
 * records the void and empties the window. ButtonPressed is shared by the handlers and keeps a box
 * that loses focus to a button from starting its look-up or date check.
 */
#include "receipts/VoidReceiptWindow.h"

#include "db/Amounts.h"
#include "platform/Handlers.h"
#include "receipts/ReceiptWindowParts.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/KeyPress.h"
#include "platform/ProgramState.h"
#include "platform/ScanOpener.h"
#include "platform/Twips.h"
#include "platform/TypingLimit.h"
#include "printing/PrintHelpers.h"
#include "printing/WindowImage.h"

using namespace ReceiptWindowParts;

namespace {

const QString title = QLatin1String(VoidReceiptTitle);

void warn(const QString& boxTitle, const QString& text)
{
    dialogs().message(boxTitle, text, DialogIcon::Exclamation, DialogButtons::Ok);
}

// Clears the window's flag however a handler is left.
struct ButtonPressedScope
{
    // Raised here as well as on mouse-down, since a button can also be pressed from the keyboard,
    // with no mouse-down before it.
    explicit ButtonPressedScope(bool& flag) : flag(flag) { flag = true; }
    // Runs at every return of cmdAccept_Click; a flag left up would silence the look-up and the
    // date check from then on.
    ~ButtonPressedScope() { flag = false; }
    bool& flag;
};

// The sign picks the word and the figure is shown without it: -5.00 gives an underpayment of 5.00.
// Zero gives an empty text, which empties the label.
QString tenderedNote(Money overage)
{
    if (overage.isZero())
        return {};
    const QString figure = FormatByMask(overage < Money() ? -overage : overage, QStringLiteral("#.00"));
    return (overage > Money() ? QStringLiteral("***  Overpayment of ") : QStringLiteral("***  Underpayment of ")) + figure
           + QStringLiteral(" tendered  ***");
}

} // namespace

// The controls must exist before they are wired, as connect needs the pointers createControls
// fills in.
VoidReceiptWindow::VoidReceiptWindow(int widthTwips, int heightTwips, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(title);
    createControls(widthTwips, heightTwips);
    wireControls();
}

void VoidReceiptWindow::createControls(int width, int height)
{
    resize(twips(width, height));
    const QFont bold = sansSerif(8.25, true);

    caption(this, QStringLiteral("Receipt #:"), 60, 150, 960);
    txtRecnum = new QLineEdit(this);
    txtRecnum->setGeometry(twips(1080, 150, 1440, 285));
    // The same length at which txtRecnum_Change starts the look-up by itself; change both
    // together.
    LimitTyping(txtRecnum, 12);
    caption(this, QStringLiteral("Reason:"), 2580, 150, 780);
    txtReason = new QLineEdit(this);
    txtReason->setGeometry(twips(3420, 150, 3300, 285));
    // Both void tables take as wide a reason.
    LimitToColumn(txtReason, "LKVoidReceipt", "Reason");
    caption(this, QStringLiteral("Void Date:"), 6780, 150, 1020);
    txtVDate = new QLineEdit(this);
    txtVDate->setGeometry(twips(7860, 150, 1200, 285));
    LimitTyping(txtVDate, 10);

    fraAccountInfo = new QGroupBox(QStringLiteral("Account Information"), this);
    fraAccountInfo->setGeometry(twips(120, 600, 5700, 1200));
    QWidget* a = fraAccountInfo;
    caption(a, QStringLiteral("Control #:"), 60, 270, 1000);
    txtControl = display(a, 1140, 270, 800);
    caption(a, QStringLiteral("Bill #:"), 2040, 270, 600);
    txtBillNo = display(a, 2700, 270, 700);
    caption(a, QStringLiteral("Adj #:"), 3500, 270, 600);
    txtAdjNo = display(a, 4160, 270, 450);
    caption(a, QStringLiteral("Name:"), 60, 870, 1000);
    txtName = display(a, 1140, 870, 4400);

    cmdAccept = button(this, QStringLiteral("&Accept"), 6000, 660, 1150);
    cmdAccept->setFont(sansSerif(9.75, true));
    cmdAccept->setToolTip(QStringLiteral("Accept Data"));
    cmdQuery = button(this, QStringLiteral("&Query"), 7200, 660, 1150);
    cmdQuery->setToolTip(QStringLiteral("Display Query Screen"));
    cmdPrintScreen = button(this, QStringLiteral("&Print Screen"), 8400, 660, 1150);
    cmdClearScreen = button(this, QStringLiteral("Clea&r Screen"), 6000, 1260, 1150);
    cmdClearScreen->setToolTip(QStringLiteral("Clear Screen"));
    cmdExit = button(this, QStringLiteral("E&xit"), 7200, 1260, 1150);
    cmdExit->setToolTip(QStringLiteral("Exit"));

    fraPaymentInfo = new QGroupBox(QStringLiteral("Payment Information"), this);
    fraPaymentInfo->setGeometry(twips(120, 1860, 9480, 1560));
    QWidget* p = fraPaymentInfo;
    caption(p, QStringLiteral("Date Received:"), 60, 270, 1400);
    txtDate = display(p, 1500, 270, 1200);
    caption(p, QStringLiteral("Amount:"), 60, 600, 1400);
    txtAmount = display(p, 1500, 600, 1500, true);
    lblTendered = new QLabel(p);
    lblTendered->setGeometry(twips(3100, 600, 3200, 285));
    lblTendered->setFrameShape(QFrame::Box);
    lblTendered->setAlignment(Qt::AlignCenter);
    lblTendered->setFont(bold);
    caption(p, QStringLiteral("Check #/ Cash:"), 60, 930, 1400);
    txtChecknum = display(p, 1500, 930, 3000);
    caption(p, QStringLiteral("Payor:"), 60, 1230, 1400);
    txtPayor = display(p, 1500, 1230, 4800);
    txtPayor->setMaxLength(50);
    caption(p, QStringLiteral("County Distribution #:"), 6360, 270, 2000);
    txtCDisbnum = display(p, 8400, 270, 900);
    // Kept in a member because Form_Load replaces this caption once the installation's BTFlag has
    // been read.
    lblTDisbnum = caption(p, QStringLiteral("Township Distribution #:"), 6360, 600, 2000);
    txtTDisbnum = display(p, 8400, 600, 900);
    caption(p, QStringLiteral("School Distribution #:"), 6360, 930, 2000);
    txtSDisbnum = display(p, 8400, 930, 900);

    fraAmounts = new QGroupBox(this);
    // Takes the height that is left, less a margin of 120 twips: a window 6000 high gives a frame
    // of 2400. The totals are put in by placeTotals.
    fraAmounts->setGeometry(twips(120, 3480, 9480, height - 3480 - 120));
}

// Needs the frame made by createControls. Each box stands 1340 twips to the right of its caption,
// so a column at 3200 has its box at 4540; the grand total goes 390 below the township total, in
// the same column.
void VoidReceiptWindow::placeTotals(int countyX, int twpX, int schoolX, int y, const QString& twpTotalCaption)
{
    QWidget* m = fraAmounts;
    caption(m, QStringLiteral("Tot County:"), countyX, y, 1300);
    txtCTotal = display(m, countyX + 1340, y, 1500, true);
    caption(m, twpTotalCaption, twpX, y, 1300);
    txtTTotal = display(m, twpX + 1340, y, 1500, true);
    caption(m, QStringLiteral("Tot School:"), schoolX, y, 1300);
    txtSTotal = display(m, schoolX + 1340, y, 1500, true);
    caption(m, QStringLiteral("Grand Total:"), twpX, y + 390, 1300);
    txtTotal = display(m, twpX + 1340, y + 390, 1500, true);
    for (QLineEdit* t : {txtCTotal, txtTTotal, txtSTotal, txtTotal})
        t->setReadOnly(true);
    // Reaches the boxes that are in the three frames at the time of this call; one added later
    // keeps its own font. The receipt number, reason and date boxes are outside the frames and are
    // not touched.
    for (QGroupBox* frame : {fraAccountInfo, fraPaymentInfo, fraAmounts})
        for (QLineEdit* e : frame->findChildren<QLineEdit*>())
            e->setFont(sansSerif(8.25, true));
}

void VoidReceiptWindow::wireControls()
{
    capitalsTyped(txtRecnum);
    ScanOpener::watch(txtRecnum);
    connect(txtRecnum, &QLineEdit::textChanged, this, Trapped(this, &VoidReceiptWindow::txtRecnum_Change));
    // The same method serves two triggers, the loss of focus and the twelfth character typed, and
    // relies on ButtonPressed to hold it back.
    onLostFocus(txtRecnum, [this] { txtRecnum_LostFocus(); });
    onLostFocus(txtVDate, [this] { txtVDate_LostFocus(); });

    connect(cmdAccept, &QPushButton::clicked, this, Trapped(this, &VoidReceiptWindow::cmdAccept_Click));
    connect(cmdQuery, &QPushButton::clicked, this, Trapped(this, &VoidReceiptWindow::cmdQuery_Click));
    connect(cmdPrintScreen, &QPushButton::clicked, this, Trapped(this, &VoidReceiptWindow::cmdPrintScreen_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this, Trapped(this, &VoidReceiptWindow::cmdClearScreen_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &VoidReceiptWindow::cmdExit_Click));
    // Query has no mouse-down: a click on it runs the look-up of the box being left first.
    onMouseDown(cmdAccept, [this] { cmdAccept_MouseDown(); });
    onMouseDown(cmdClearScreen, [this] { cmdClearScreen_MouseDown(); });
    onMouseDown(cmdExit, [this] { cmdExit_MouseDown(); });
    onMouseDown(cmdPrintScreen, [this] { cmdPrintScreen_MouseDown(); });
}

void VoidReceiptWindow::Form_Load()
{
    centreOnMainWindow(this, 390);
    // Without the installation row there is nothing to label the boxes from, so a failed read
    // closes the window before the captions are set.
    if (!RunTrapped(title, [&] {
        m_inst = readInstallation(Connection());
    })) {
        close();
        return;
    }
    lblTDisbnum->setText(distributionCaption(m_inst.twpBoro.text("BTFlag")));
    loadAmountLabels(m_inst);
    // Accept stays off until a look-up succeeds.
    cmdAccept->setEnabled(false);
    ButtonPressed = false;
}

void VoidReceiptWindow::txtRecnum_Change()
{
    // Clearing the box fires this handler again with an empty text, and that inner call turns
    // Accept off; the outer one has nothing left to do.
    if (txtRecnum->text().trimmed() == QLatin1String("*")) {
        txtRecnum->clear();
        return;
    }
    // Accept stays with the receipt shown only while the box holds its number.
    if (!lookedUpReceiptShown())
        cmdAccept->setEnabled(false);
    // A complete number is looked up at once, without waiting for the box to be left.
    if (txtRecnum->text().size() == 12)
        txtRecnum_LostFocus();
}

void VoidReceiptWindow::txtRecnum_LostFocus()
{
    if (ButtonPressed || txtRecnum->text().trimmed().isEmpty())
        return;
    // Starts out as an empty ReceiptToVoid, not as a refusal. If the look-up fails, the method
    // must return before reading it, or blanks would be shown as a receipt.
    std::variant<ReceiptToVoid, Refusal> result;
    if (!RunTrapped(title, QStringLiteral("The receipt could not be looked up: "), [&] {
        result = lookUp(txtRecnum->text());
    }))
        return;
    if (const Refusal* r = std::get_if<Refusal>(&result)) {
        // Drops the receipt found earlier before the message opens, so Accept has nothing to work
        // on while it is up.
        m_found.reset();
        dialogs().message(r->title, r->text, r->icon, DialogButtons::Ok);
        if (r->closesWindow)
            close();
        else
            cmdClearScreen_Click();
        return;
    }
    m_found = std::get<ReceiptToVoid>(std::move(result));
    DistributedRefundFound = m_found->distributedRefundFound;
    // The collector is told about the refunds before any box is filled.
    const RefundNoticeMessage notice = refundNoticeMessage(m_found->refundNotice());
    if (!notice.text.isEmpty())
        dialogs().message(title, notice.text, notice.icon, DialogButtons::Ok);

    const BillRecord& r = m_found->receipt;
    txtControl->setText(r.text("Control"));
    txtBillNo->setText(r.text("BillNo"));
    txtAdjNo->setText(r.text("AdjNo"));
    showAccount(r);
    txtName->setText(r.text("Name"));
    txtDate->setText(ShowDate(StoredDate(r.value("RDate"))));
    txtCDisbnum->setText(r.text("CDisbNum"));
    txtTDisbnum->setText(r.text("TDisbNum"));
    txtSDisbnum->setText(r.text("SDisbNum"));
    txtPayor->setText(r.text("Payor"));
    txtChecknum->setText(r.text("Checknum"));

    const Money overage = amountIn(r, "Overage");
    // The overage is added with its sign, so an underpayment lowers the figure: 200.00 tendered
    // with -5.00 shows 195.00.
    txtAmount->setText(FormatByMask(amountTendered(r) + overage, VoidAmountMask));
    // A note left by an earlier receipt never stays over one without an overage.
    lblTendered->setText(tenderedNote(overage));
    // showAmounts hands back one total for each taxing body. The grand total below is summed from
    // these same three and not read from the receipt.
    const std::array<Money, 3> totals = showAmounts(r);
    txtCTotal->setText(FormatByMask(totals[CountyBody], VoidAmountMask));
    txtTTotal->setText(FormatByMask(totals[MunicipalBody], VoidAmountMask));
    txtSTotal->setText(FormatByMask(totals[SchoolBody], VoidAmountMask));
    txtTotal->setText(FormatByMask(totals[CountyBody] + totals[MunicipalBody] + totals[SchoolBody], VoidAmountMask));

    // Today is offered as the void date and can be typed over; cmdAccept_Click reads the box
    // again.
    txtVDate->setText(ShowDate(programClock().today()));
    // Turned on last, when the receipt is fully shown and the void date is filled in.
    cmdAccept->setEnabled(true);
    if (!leaveFocusAlone())
        txtReason->setFocus();
}

// An exact comparison with the text as it was looked up, blanks included: "12345" and "12345 " do
// not match. An empty m_found gives false, so callers may use *m_found after a true result.
bool VoidReceiptWindow::lookedUpReceiptShown() const
{
    return m_found && m_found->recnum == txtRecnum->text();
}

void VoidReceiptWindow::txtVDate_LostFocus()
{
    // A press on Exit or Clear Screen should not be held up by a message about the date being
    // left.
    if (ButtonPressed)
        return;
    if (!IsTypedDate(txtVDate->text())) {
        warn(title, QStringLiteral("Invalid Date Voided"));
        txtVDate->setFocus();
        return;
    }
    // Works out both conditions afresh, because the receipt number may have been edited since the
    // look-up.
    cmdAccept->setEnabled(lookedUpReceiptShown() && !txtVDate->text().trimmed().isEmpty());
}

void VoidReceiptWindow::cmdAccept_Click()
{
    ButtonPressedScope pressed(ButtonPressed);
    // Returns without a message when the number in the box is no longer the one looked up;
    // otherwise a receipt other than the one named in the box would be voided.
    if (!lookedUpReceiptShown())
        return;
    if (txtReason->text().trimmed().isEmpty()) {
        warn(QStringLiteral("Enter Reason"), QStringLiteral("Reason must be specified"));
        txtReason->setFocus();
        return;
    }
    // Checked again because the mouse-down on Accept suppresses the check made on leaving the date
    // box.
    const QDate voidDate = ParseTypedDate(txtVDate->text());
    if (!voidDate.isValid()) {
        warn(title, QStringLiteral("Invalid Date Voided"));
        txtVDate->setFocus();
        return;
    }
    // After a failed write the boxes and m_found stay as they are, so Accept can be pressed again
    // without retyping.
    const WriteOutcome outcome = RunWrite(title, QStringLiteral("The receipt was not voided: "), [&] {
        recordVoid(*m_found, {voidDate, txtReason->text(), programClock().today()});
    });
    // One transaction: nothing of the void was written.
    if (outcome == WriteOutcome::Failed)
        return;
    if (outcome == WriteOutcome::ChangedElsewhere) {
        // What the window shows is no longer the receipt: it empties for it to be called up again.
        cmdClearScreen_Click();
        return;
    }
    // Dropped before the message opens, so the receipt just voided cannot be accepted a second
    // time.
    m_found.reset();
    refreshReceiptList();
    dialogs().message(title, QStringLiteral("Receipt Voided"), DialogIcon::None, DialogButtons::Ok);
    cmdClearScreen_Click();
}

void VoidReceiptWindow::cmdPrintScreen_Click()
{
    PrintWindowImage(this);
    // Lowers what the mouse-down raised; left up, it would keep the next receipt number from being
    // looked up.
    ButtonPressed = false;
}

void VoidReceiptWindow::cmdClearScreen_Click()
{
    // Raised first because emptying the boxes and moving the focus would otherwise set off their
    // handlers, the date check among them.
    ButtonPressed = true;
    // Must precede the clearing of txtRecnum, whose change handler asks whether the receipt is
    // still shown.
    m_found.reset();
    for (QLineEdit* e : {txtRecnum, txtReason, txtVDate, txtControl, txtBillNo, txtAdjNo, txtName, txtDate, txtCDisbnum,
                         txtTDisbnum, txtSDisbnum, txtPayor, txtChecknum, txtAmount})
        e->clear();
    lblTendered->clear();
    for (QLineEdit* e : kindBoxes())
        e->clear();
    for (QLineEdit* e : {txtCTotal, txtTTotal, txtSTotal, txtTotal})
        e->clear();
    cmdAccept->setEnabled(false);
    // The focus moves while the flag is still up, so the box being left does not run its check.
    if (!leaveFocusAlone())
        txtRecnum->setFocus();
    // Lowered last. When cmdAccept_Click is the caller, its scope lowers the flag once more on
    // return.
    ButtonPressed = false;
}

// A flag raised by the mouse-down is not lowered here, so a box losing focus as the window closes
// starts nothing; Form_Load lowers it at the next load.
void VoidReceiptWindow::cmdExit_Click()
{
    close();
}

// These run ahead of the click handlers, which lower the flag again, apart from Exit. A new button
// that should not set off the box being left needs the same pair.
void VoidReceiptWindow::cmdAccept_MouseDown() { ButtonPressed = true; }
void VoidReceiptWindow::cmdClearScreen_MouseDown() { ButtonPressed = true; }
void VoidReceiptWindow::cmdExit_MouseDown() { ButtonPressed = true; }
void VoidReceiptWindow::cmdPrintScreen_MouseDown() { ButtonPressed = true; }
