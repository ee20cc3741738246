/*
 * Runs the reprint window shared by the tax kinds: a receipt number is typed or scanned, looked
 * up, shown and printed. The look-up hangs on the number box losing the focus, and its result
 * stays in m_shown until the next successful look-up or a clear. ButtonPressed is the shared flag
 * that holds the look-up off while a button is at work. What differs between the kinds goes
 * through loadKind, lookUp, showKind, kindBoxes and printReceipt. Form_Load must run before the
 * first look-up, since it reads the installation and sets up the kind.
 */
#include "receipts/ReprintReceiptWindow.h"

#include "platform/Controls.h"
#include "platform/Handlers.h"
#include "receipts/ReceiptWindowParts.h"

#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/KeyPress.h"
#include "platform/ProgramState.h"
#include "platform/ScanOpener.h"
#include "platform/Twips.h"
#include "platform/TypingLimit.h"
#include "platform/WindowRegistry.h"
#include "printing/PrintHelpers.h"
#include "printing/PrinterCanvas.h"
#include "printing/PrinterSettings.h"
#include "printing/Printers.h"
#include "printing/ReportFrame.h"
#include "db/CodeForms.h"
#include "db/DbError.h"
#include "payments/PaymentPrompts.h"
#include "printing/WindowImage.h"

using namespace ReceiptWindowParts;

namespace {

const QString title = QLatin1String(ReprintReceiptTitle);

// Raises the flag for the length of a handler and lowers it on every way out, early returns and
// exceptions included. It does not restore an earlier value: the flag is false afterwards even if
// it was true before. It holds a reference, so the flag must outlive it.
struct PressedScope
{
    explicit PressedScope(bool& flag) : flag(flag) { flag = true; }
    ~PressedScope() { flag = false; }
    bool& flag;
};

// Disabled like the display boxes; the look-up still sets its text with setEditText.
QComboBox* stateBox(QWidget* parent, int x, int y)
{
    QComboBox* c = newCombo(parent, twips(x, y, 700, 315), ComboEntry::TypedAdded);
    c->setEnabled(false);
    return c;
}

// Name, two address lines and city, state and ZIP code, from y = 270 down, boxes at x.
struct AddressRows
{
    QLineEdit *name, *addr1, *addr2, *city, *zip, *zip2;
    QComboBox* state;
};
// The name row is fixed at 270 and the other three start at firstY, 330 apart: 600 gives rows at
// 600, 930 and 1260. The controls belong to the frame; the returned struct only carries pointers
// for the caller to store in its members.
AddressRows addressRows(QWidget* frame, const QString& nameCaption, int firstY)
{
    AddressRows a;
    caption(frame, nameCaption, 60, 270, 1000);
    a.name = display(frame, 1140, 270, 4300);
    caption(frame, QStringLiteral("Address 1:"), 60, firstY, 1000);
    a.addr1 = display(frame, 1140, firstY, 4300);
    caption(frame, QStringLiteral("Address 2:"), 60, firstY + 330, 1000);
    a.addr2 = display(frame, 1140, firstY + 330, 4300);
    const int y = firstY + 660;
    caption(frame, QStringLiteral("City:"), 60, y, 1000);
    a.city = display(frame, 1140, y, 1500);
    caption(frame, QStringLiteral("State:"), 2680, y, 520);
    a.state = stateBox(frame, 3240, y);
    caption(frame, QStringLiteral("Zipcode:"), 3960, y, 760);
    a.zip = display(frame, 4760, y, 650);
    (new QLabel(QStringLiteral("-"), frame))->setGeometry(twips(5440, y + 15, 100, 255));
    a.zip2 = display(frame, 5560, y, 550);
    return a;
}

} // namespace

ReprintReceiptWindow::ReprintReceiptWindow(int widthTwips, int heightTwips, int propertyHeightTwips, QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QLatin1String(ReprintReceiptCaption));
    createControls(widthTwips, heightTwips, propertyHeightTwips);
    wireControls();
}

// Stacks the frames downwards from the given sizes. The amounts frame starts at 3930 +
// propertyHeight (1860 + 60 + 2010) and takes the remaining height less 120, so the window height
// has to exceed their sum for the frame to have any room. The frame is left empty here for the
// amount controls.
void ReprintReceiptWindow::createControls(int width, int height, int propertyHeight)
{
    resize(twips(width, height));
    caption(this, QStringLiteral("Receipt #:"), 60, 150, 960);
    txtRecnum = new QLineEdit(this);
    txtRecnum->setGeometry(twips(1080, 150, 1440, 285));
    txtRecnum->setToolTip(QStringLiteral("Enter Receipt Number"));
    LimitTyping(txtRecnum, 12);
    caption(this, QStringLiteral("County Pd:"), 2700, 150, 1000);
    txtCPayFlag = display(this, 3760, 150, 400);
    caption(this, QStringLiteral("T/B/C Pd:"), 4300, 150, 1000);
    txtTPayFlag = display(this, 5360, 150, 400);
    caption(this, QStringLiteral("School Pd:"), 5900, 150, 1000);
    txtSPayFlag = display(this, 6960, 150, 400);

    fraAccountInfo = new QGroupBox(QStringLiteral("Account Information"), this);
    fraAccountInfo->setGeometry(twips(120, 600, 6000, 1200));
    caption(fraAccountInfo, QStringLiteral("Control #:"), 60, 270, 1000);
    txtControl = display(fraAccountInfo, 1140, 270, 900);
    lblTwpBoro = new QLabel(fraAccountInfo);
    lblTwpBoro->setGeometry(twips(2200, 270, 3500, 285));
    lblTwpBoro->setFrameShape(QFrame::Box);

    cmdPrint = button(this, QStringLiteral("&PRINT"), 6400, 660, 1400);
    cmdPrintScreen = button(this, QStringLiteral("Pr&int Screen"), 6400, 1200, 1400);
    cmdClearScreen = button(this, QStringLiteral("Clea&r Screen"), 7900, 660, 1400);
    cmdClearScreen->setToolTip(QStringLiteral("Clear Screen"));
    cmdExit = button(this, QStringLiteral("E&xit"), 7900, 1200, 1400);
    cmdExit->setToolTip(QStringLiteral("Exit"));
    cmdQuery = button(this, QStringLiteral("&Query"), 9400, 660, 1400);

    fraPropertyDescription = new QGroupBox(QStringLiteral("Property Description"), this);
    fraPropertyDescription->setGeometry(twips(120, 1860, width - 300, propertyHeight));
    // In a property frame taller than 2000 the address rows start one row lower, at 930, which
    // leaves the row at 600 free below the name.
    const AddressRows owner = addressRows(fraPropertyDescription, QStringLiteral("Name:"), propertyHeight > 2000 ? 930 : 600);
    txtName = owner.name;
    txtAddr1 = owner.addr1;
    txtAddr2 = owner.addr2;
    txtCity = owner.city;
    cboState = owner.state;
    txtZipCode = owner.zip;
    txtZipCode2 = owner.zip2;

    const int paymentTop = 1860 + propertyHeight + 60;
    fraPaymentInfo = new QGroupBox(QStringLiteral("Payment &Information"), this);
    fraPaymentInfo->setGeometry(twips(120, paymentTop, width - 300, 1950));
    QWidget* p = fraPaymentInfo;
    const AddressRows payor = addressRows(p, QStringLiteral("Payor:"), 600);
    txtPayor = payor.name;
    txtPAddr1 = payor.addr1;
    txtPAddr2 = payor.addr2;
    txtPCity = payor.city;
    cboPState = payor.state;
    txtPZipCode = payor.zip;
    txtPZipCode2 = payor.zip2;
    caption(p, QStringLiteral("County Dist. #:"), 6200, 270, 1500);
    txtCDisbnum = display(p, 7740, 270, 900);
    // Reaching left to the payor boxes' edge: the per capita window puts the longer
    // "Township Distribution #:" here.
    lblTDisbNum = caption(p, QStringLiteral("T/B/C Dist. #:"), 5600, 600, 2100);
    txtTDisbnum = display(p, 7740, 600, 900);
    caption(p, QStringLiteral("School Dist. #:"), 6200, 930, 1500);
    txtSDisbnum = display(p, 7740, 930, 900);
    caption(p, QStringLiteral("Check #/ Cash:"), 6200, 1260, 1500);
    txtChecknum = display(p, 7740, 1260, 3000);
    caption(p, QStringLiteral("PAYMENT AMOUNT:"), 5600, 1590, 2100);
    txtAmount = display(p, 7740, 1590, 1500, true);

    // The payment frame is 1950 high, and 60 more is the gap below it.
    const int amountsTop = paymentTop + 2010;
    fraAmounts = new QGroupBox(this);
    fraAmounts->setGeometry(twips(120, amountsTop, width - 300, height - amountsTop - 120));
}

// Creates the four total boxes, so it has to run before anything shows or clears totals. Each
// column of x holds one body; the grand total stands under the middle one, 390 lower.
void ReprintReceiptWindow::placeTotals(const std::array<int, 3>& x, int y, const QString& twpTotalCaption)
{
    QWidget* m = fraAmounts;
    caption(m, QStringLiteral("Tot County:"), x[0], y, 1300);
    txtCTotal = display(m, x[0] + 1340, y, 1500, true);
    caption(m, twpTotalCaption, x[1], y, 1300);
    txtTTotal = display(m, x[1] + 1340, y, 1500, true);
    caption(m, QStringLiteral("Tot School:"), x[2], y, 1300);
    txtSTotal = display(m, x[2] + 1340, y, 1500, true);
    caption(m, QStringLiteral("Grand Total:"), x[1], y + 390, 1300);
    txtTotal = display(m, x[1] + 1340, y + 390, 1500, true);
    for (QLineEdit* t : {txtCTotal, txtTTotal, txtSTotal, txtTotal}) {
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
    }
}

// Connects the number box and the buttons to their handlers. Trapped wraps the signal handlers
// that can fail while the event loop is calling them.
void ReprintReceiptWindow::wireControls()
{
    capitalsTyped(txtRecnum);
    ScanOpener::watch(txtRecnum);
    connect(txtRecnum, &QLineEdit::textChanged, this, Trapped(this, &ReprintReceiptWindow::txtRecnum_Change));
    onLostFocus(txtRecnum, [this] { txtRecnum_LostFocus(); });
    connect(cmdPrint, &QPushButton::clicked, this, Trapped(this, &ReprintReceiptWindow::cmdPrint_Click));
    connect(cmdPrintScreen, &QPushButton::clicked, this, Trapped(this, &ReprintReceiptWindow::cmdPrintScreen_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this, Trapped(this, &ReprintReceiptWindow::cmdClearScreen_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &ReprintReceiptWindow::cmdExit_Click));
    connect(cmdQuery, &QPushButton::clicked, this, Trapped(this, &ReprintReceiptWindow::cmdQuery_Click));
    // The clicked signal comes only after press and release, when the number box may already have
    // lost the focus, so the press is watched separately.
    for (QPushButton* b : {cmdPrint, cmdPrintScreen, cmdClearScreen, cmdExit, cmdQuery})
        onMouseDown(b, [this] { cmdButton_MouseDown(); });
}

// Reads the installation before loadKind, which needs it. If the reading fails the window closes
// at once, with nothing of the kind set up. PRINT starts disabled because there is no receipt yet.
void ReprintReceiptWindow::Form_Load()
{
    centreOnMainWindow(this);
    if (!RunTrapped(title, [&] {
        m_inst = readInstallation(Connection());
    })) {
        close();
        return;
    }
    loadKind(m_inst);
    cmdQuery->setEnabled(true);
    cmdPrint->setEnabled(false);
    ButtonPressed = false;
}

// Reacts to each change of the number. A lone asterisk, with or without blanks around it, empties
// the box; clear() calls this handler again with empty text, which matches neither test. Twelve
// characters, the typing limit of the box, count as a complete number and need no further key.
void ReprintReceiptWindow::txtRecnum_Change()
{
    if (txtRecnum->text().trimmed() == QLatin1String("*")) {
        txtRecnum->clear();
        return;
    }
    if (txtRecnum->text().size() == 12) {
        // Moving the focus to PRINT starts the look-up as the box loses it.
        cmdQuery->setEnabled(false);
        // PRINT must be enabled before it is given the focus, since a disabled widget does not
        // take it and the box would then not lose it.
        cmdPrint->setEnabled(true);
        cmdPrint->setFocus();
    }
}

bool ReprintReceiptWindow::activeElsewhere() const
{
    // Leaving the box for another task window runs no look-up; both reprint windows share a caption.
    const QString active = windows().activeChildName();
    if (active.isEmpty())
        return false;
    // An active window that cannot be found by its name counts as not elsewhere, so the look-up
    // goes ahead. Titles are compared, not pointers: activating the other reprint window does not
    // stop the look-up.
    const QWidget* w = windows().findByName(active);
    return w && w->windowTitle() != windowTitle();
}

// Looks up the typed number and fills the window from the result. Nothing happens when another
// task window is active, a button is at work or the box is blank. The shown receipt is replaced
// only after a look-up has succeeded and found something.
void ReprintReceiptWindow::txtRecnum_LostFocus()
{
    if (activeElsewhere() || ButtonPressed || txtRecnum->text().trimmed().isEmpty())
        return;
    std::optional<ReceiptToReprint> found;
    // The result travels through the captured variable, because RunTrapped itself only reports
    // whether the work went through.
    if (!RunTrapped(title, QStringLiteral("The receipt could not be looked up: "), [&] {
        found = lookUp(txtRecnum->text());
    }))
        return;
    // An unknown number clears the whole window, m_shown included; cmdPrint_Click relies on that
    // to see that there is nothing to print.
    if (!found) {
        dialogs().message(title, QStringLiteral("Receipt Number Not On File"), DialogIcon::Exclamation, DialogButtons::Ok);
        cmdClearScreen_Click();
        return;
    }
    // From here on the boxes read from m_shown, as found has been moved from. The references stay
    // valid only until m_shown is replaced or reset.
    m_shown = std::move(found);
    const BillRecord& r = m_shown->receipt;
    const BillRecord& b = m_shown->bill;  // empty when the bill row is gone: the owner boxes stay empty
    lblTwpBoro->setText(m_shown->twpBoro.text("TwpBoro"));
    // The label knows two words only: flag T gives Twp:, and any other flag, a city's included,
    // gives Boro:.
    const bool township = ColumnCheck::isCode(m_shown->twpBoro.text("BTFlag"), QLatin1StringView("T"));
    lblTwp->setText(township ? QStringLiteral("Twp:") : QStringLiteral("Boro:"));
    txtCPayFlag->setText(r.text("CPayFlag"));
    txtTPayFlag->setText(r.text("TPayFlag"));
    txtSPayFlag->setText(r.text("SPayFlag"));
    txtControl->setText(r.text("Control"));
    // Owner data comes from the bill and payor data from the receipt, so the two address blocks
    // can differ.
    txtName->setText(b.text("Name"));
    txtAddr1->setText(b.text("Addr1"));
    txtAddr2->setText(b.text("Addr2"));
    txtCity->setText(b.text("City"));
    cboState->setEditText(b.text("State"));
    txtZipCode->setText(b.text("ZipCode"));
    txtZipCode2->setText(b.text("ZipCode2"));
    txtPayor->setText(r.text("Payor"));
    txtPAddr1->setText(r.text("PAddr1"));
    txtPAddr2->setText(r.text("PAddr2"));
    txtPCity->setText(r.text("PCity"));
    cboPState->setEditText(r.text("PState"));
    txtPZipCode->setText(r.text("PZipCode"));
    txtPZipCode2->setText(r.text("PZipCode2"));
    txtChecknum->setText(r.text("Checknum"));
    txtCDisbnum->setText(r.text("CDisbNum"));
    txtTDisbnum->setText(r.text("TDisbNum"));
    txtSDisbnum->setText(r.text("SDisbNum"));
    // Must come before txtAmount is filled, which copies the text of the grand total.
    showKind(*m_shown);
    // The amounts applied, not the cash tendered.
    txtAmount->setText(txtTotal->text());
    cmdQuery->setEnabled(false);
    cmdPrint->setEnabled(true);
}

// Takes the bodies in the order county, municipality, school. The grand total is added from the
// amounts and not from the formatted texts: 10.00, 5.50 and 20.00 give 35.50.
void ReprintReceiptWindow::showTotals(const std::array<Money, 3>& bodies)
{
    txtCTotal->setText(reprintAmount(bodies[0]));
    txtTTotal->setText(reprintAmount(bodies[1]));
    txtSTotal->setText(reprintAmount(bodies[2]));
    txtTotal->setText(reprintAmount(bodies[0] + bodies[1] + bodies[2]));
}

// Prints the shown receipt after asking for the number of copies. The window is cleared only after
// a successful print, so a cancelled or failed one can be tried again without a new look-up.
void ReprintReceiptWindow::cmdPrint_Click()
{
    PressedScope pressed(ButtonPressed);
    // PRINT prints the receipt whose number the box holds: one typed but not yet looked up (the
    // press skipped the look-up) is looked up first, never an earlier one printed in its place.
    if (!m_shown || m_shown->receipt.text("Recnum") != txtRecnum->text()) {
        // txtRecnum_LostFocus returns at once while the flag is up, so it is lowered for this
        // direct call and raised again for the rest of the handler.
        ButtonPressed = false;
        txtRecnum_LostFocus();
        ButtonPressed = true;
        // An unknown number has already been reported and the window cleared, so there is nothing
        // left to do.
        if (!m_shown)
            return;
    }
    // The answer has three cases: negative for cancelled, 0 for no copies, and above 0 for that
    // many.
    const int copies = AskReceiptCopies();
    if (copies < 0)
        return;  // cancelled: "Receipt NOT printed." has been shown, the receipt stays
    // Set before printReceipt runs; a cancelled prompt leaves the earlier value in place.
    ReceiptCopies = copies;
    // "Receipt Printed" only when copies came out; the receipt stays shown otherwise.
    if (copies == 0) {
        dialogs().message(QStringLiteral("Print Receipt"), QStringLiteral("Receipt NOT printed."), DialogIcon::Exclamation,
                          DialogButtons::Ok);
        return;
    }
    bool printed = false;
    // Printer trouble and database trouble are reported differently, since a failure to read data
    // says nothing about the printer. Either way the handler ends before the success message.
    try {
        printed = printReceipt(*m_shown);
    } catch (const PrintError& e) {
        ShowPrintFailure(Printer(), e);
        return;
    } catch (const DbError& e) {
        dialogs().message(QStringLiteral("Print Receipt"), QStringLiteral("Receipt NOT printed.\n") + e.text(),
                          DialogIcon::Critical, DialogButtons::Ok);
        return;
    }
    if (!printed)
        return;  // the printing has said why
    dialogs().message(title, QStringLiteral("Receipt Printed"), DialogIcon::None, DialogButtons::Ok);
    // This lowers ButtonPressed before the scope ends; the scope lowering it once more changes
    // nothing.
    cmdClearScreen_Click();
}

// Prints a picture of the window as it stands and needs no receipt. Without a letter printer
// selected it stops before taking the picture.
void ReprintReceiptWindow::cmdPrintScreen_Click()
{
    PressedScope pressed(ButtonPressed);
    if (!SelectPrinterForJob(PrinterRole::Letter, noLetterPrinterText()))
        return;
    PrintWindowImage(this);
}

// Returns the window to its state before a look-up. It also serves the look-up for an unknown
// number and the end of a successful print, so it must work with no receipt shown.
void ReprintReceiptWindow::cmdClearScreen_Click()
{
    // Holds off the look-up while boxes are emptied and buttons change state, which can move the
    // focus.
    ButtonPressed = true;
    m_shown.reset();
    for (QLineEdit* e : {txtRecnum, txtCPayFlag, txtTPayFlag, txtSPayFlag, txtControl, txtName, txtAddr1, txtAddr2, txtCity,
                         txtZipCode, txtZipCode2, txtPayor, txtPAddr1, txtPAddr2, txtPCity, txtPZipCode, txtPZipCode2,
                         txtChecknum, txtAmount, txtCDisbnum, txtTDisbnum, txtSDisbnum, txtCTotal, txtTTotal, txtSTotal,
                         txtTotal})
        e->clear();
    // The amount boxes of the tax kind are known only through kindBoxes; one left out of it would
    // keep the previous receipt's amount.
    for (QLineEdit* e : kindBoxes())
        e->clear();
    lblTwpBoro->clear();
    cboState->setEditText(QString());
    cboPState->setEditText(QString());
    cmdQuery->setEnabled(true);
    cmdPrint->setEnabled(false);
    // Lowered before the focus returns to the number box, so that leaving the box with the next
    // number starts a look-up again.
    ButtonPressed = false;
    txtRecnum->setFocus();
}

void ReprintReceiptWindow::cmdExit_Click()
{
    close();
}
