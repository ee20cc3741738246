/*
 * Takes a real estate tax payment from bill number to posted receipt. Leaving the bill box looks
 * the bill up into m_bill; ticks, options and the received date then feed RecalcREPaymentAmount,
 * which keeps its result in m_due for both screen and posting. Accept checks the entries, drafts
 * the receipt, settles tolerance and refunds, posts, may print, and clears the window.
 * SkipLostFocus, ClearingAfterPost and m_filling decide whether focus and tick handlers act while
 * code moves the focus or sets ticks, so a path that raises one must lower it again. Form_Load has
 * to run first, because it reads the rates.
 */
#include "payments/frmREReceivePayment.h"

#include "common/MdlPublicFunctions.h"
#include "common/Municipality.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/TypingLimit.h"
#include "db/CodeForms.h"
#include "db/DatabaseConnection.h"
#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/Handlers.h"
#include "platform/KeyPress.h"
#include "platform/ProgramState.h"
#include "platform/ScanOpener.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "printing/PrintHelpers.h"
#include "printing/PrinterCanvas.h"
#include "printing/Printers.h"
#include "printing/ReportFrame.h"
#include "db/Amounts.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "payments/PaymentInfo.h"
#include "payments/PaymentPrompts.h"
#include "payments/PaymentWindows.h"
#include "payments/frmRERefund.h"
#include "printing/WindowImage.h"

#include <QFont>

namespace {

const QString Title = QStringLiteral("Receive Payment");
// For the calculated amounts; the editable txtAmount is written with PaymentAmountMask instead.
const QString AmountMask = QStringLiteral("$###,###,###.00");

QString trimmedText(const QLineEdit* e) { return e->text().trimmed(); }

void warn(const QString& title, const QString& text)
{
    dialogs().message(title, text, DialogIcon::Exclamation, DialogButtons::Ok);
}

// White is set explicitly for the remaining colours, so an installment box that was red for the
// last bill does not keep that colour when the next one is shown.
QString colourSheet(InstallmentColour c)
{
    switch (c) {
    case InstallmentColour::Green: return QStringLiteral("background-color: rgb(0,255,0);");
    case InstallmentColour::Yellow: return QStringLiteral("background-color: rgb(255,255,0);");
    case InstallmentColour::Red: return QStringLiteral("background-color: rgb(255,0,0);");
    default: return QStringLiteral("background-color: white;");
    }
}

} // namespace

frmREReceivePayment::frmREReceivePayment(QWidget* parent) : QWidget(parent)
{
    // The object name is also handed to PrintREReceipt by askCopiesAndPrint, so renaming it
    // changes what the print routine receives.
    setObjectName(QStringLiteral("frmREReceivePayment"));
    setWindowTitle(Title);
    createControls();
}

// Runs once from the constructor. Controls get their first ticks and states before the signals are
// connected near the end, so no handler runs while some member pointers are still unset; keep new
// setChecked calls above the connections.
void frmREReceivePayment::createControls()
{
    // A press on a button keeps the box being left from checking itself first.
    const auto skipsLostFocus = [this](QPushButton* b) {
        // The press comes before the old box loses focus, so its check finds the flag raised and
        // returns. Click handlers that leave the window open lower the flag when they are done.
        onMouseDown(b, [this] { SkipLostFocus = true; });
        return b;
    };
    QFont bold(QStringLiteral("MS Sans Serif"), 8);
    bold.setBold(true);

    resize(twips(13845, 10050));
    newLabel(this, QStringLiteral("Date Received:"), twips(240, 150, 1300, 285));
    txtDate = newBox(this, twips(1560, 120, 1095, 285), MaxTyped{10});
    txtDate->setFocusPolicy(Qt::ClickFocus);
    cmdDate = skipsLostFocus(newButton(this, QStringLiteral("Change Date"), twips(2880, 120, 1095, 375)));
    newLabel(this, QStringLiteral("Bill #:"), twips(5400, 150, 600, 285));
    txtBillNo = newBox(this, twips(6000, 120, 615, 285), MaxTyped{5});
    capitalsTyped(txtBillNo);
    ScanOpener::watch(txtBillNo);  // after the filter above, so it sees a scan's "*" first
    newLabel(this, QStringLiteral("Adj #:"), twips(7080, 150, 600, 285));
    txtAdjNo = newBox(this, twips(7680, 120, 375, 285), MaxTyped{2});
    txtAdjNo->setEnabled(false);

    fraAddress = new QGroupBox(QStringLiteral("Property Description"), this);
    fraAddress->setGeometry(twips(120, 600, 9375, 3495));
    struct Row { const char* caption; int l, t, w, len; QLineEdit** target; };
    const Row rows[] = {
        {"Control #:", 1200, 240, 735, 6, &txtControl}, {"Name:", 1200, 600, 3255, 50, &txtName},
        {"Co Owner:", 1200, 960, 3255, 50, &txtCoOwner}, {"Address 1:", 1200, 1320, 3255, 50, &txtAddr1},
        {"Address 2:", 1200, 1680, 3255, 50, &txtAddr2}, {"City:", 1200, 2040, 2535, 35, &txtCity},
        {"Zipcode:", 3000, 2400, 735, 5, &txtZipCode}, {"Map #:", 5760, 240, 855, 8, &txtMap3},
        {"Description 1:", 5760, 600, 3495, 50, &txtDesc1}, {"Description 2:", 5760, 960, 3495, 50, &txtDesc2},
        {"Description 3:", 5760, 1320, 3495, 50, &txtDesc3}, {"Deed Ref:", 5760, 1680, 735, 6, &txtDeedBook},
        {"Acreage:", 5760, 2400, 1095, 10, &txtAcreage}, {"HS Exclusion:", 5760, 2760, 1215, 12, &txtHSExclusion},
        {"FS Exclusion:", 8040, 2760, 1215, 12, &txtFSExclusion}, {"Assessed Land:", 1440, 3120, 1095, 10, &txtAssLand},
        {"Assessed Impr.:", 3960, 3120, 1095, 10, &txtAssImpr}, {"Assessed Total:", 6960, 3120, 1215, 12, &txtAssTotal},
    };
    for (const Row& r : rows) {
        // The assessment captions are the longest; the zip code's sits beside the state box, and
        // the FS exclusion's starts clear of the HS exclusion box on its left.
        const QLatin1String caption(r.caption);
        // The caption ends 20 twips before its box. For Control #: the width is 1080, so the label
        // runs from 100 to 1180 and the box starts at 1200. For FS Exclusion: the label starts at
        // 8040 - 1035 - 20 = 6985, just past the HS exclusion box, which ends at 6975.
        const int width = caption.startsWith(QLatin1String("Assessed")) ? 1320
                          : caption == QLatin1String("Zipcode:")        ? 800
                          : caption == QLatin1String("FS Exclusion:")   ? 1035
                                                                        : 1080;
        newLabel(fraAddress, caption, twips(r.l - width - 20, r.t + 30, width, 285));
        *r.target = newBox(fraAddress, twips(r.l, r.t, r.w, 285), MaxTyped{r.len});
    }
    newLabel(fraAddress, QStringLiteral("-"), twips(3760, 2430, 100, 285));
    txtZipCode2 = newBox(fraAddress, twips(3880, 2400, 495, 285), MaxTyped{4});
    txtMap4 = newBox(fraAddress, twips(6720, 240, 735, 285), MaxTyped{6});
    txtMap5 = newBox(fraAddress, twips(7560, 240, 1095, 285), MaxTyped{9});
    newLabel(fraAddress, QStringLiteral("-"), twips(6630, 270, 80, 285));
    newLabel(fraAddress, QStringLiteral("-"), twips(7470, 270, 80, 285));
    txtDeedPage = newBox(fraAddress, twips(6600, 1680, 495, 285), MaxTyped{4});
    newLabel(fraAddress, QStringLiteral("/"), twips(6510, 1710, 80, 285));
    newLabel(fraAddress, QStringLiteral("State:"), twips(100, 2430, 1000, 285));
    // Display-only combo boxes with no list: only an editable box shows a text set from code, so
    // the bill's state and land use reach the screen (and the "O" payor and the receipt).
    cboState = newCombo(fraAddress, twips(1200, 2400, 735, 315), ComboEntry::TypedAdded);
    newLabel(fraAddress, QStringLiteral("Land Use:"), twips(4660, 2070, 1000, 285));
    cboLandUse = newCombo(fraAddress, twips(5760, 2040, 1095, 315), ComboEntry::TypedAdded);
    chkHFFlag = new QCheckBox(QStringLiteral("Homestead/Farmstead"), fraAddress);
    chkHFFlag->setGeometry(twips(2160, 240, 2400, 285));
    chkHFFlag->setLayoutDirection(Qt::RightToLeft);
    chkHFFlag->setEnabled(false);
    // Sweeps the frame's children, so it has to follow the creation of the last box in it; a box
    // added further down would stay open to typing.
    for (QWidget* w : fraAddress->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->setEnabled(false);
    }

    fraExclusion = new QGroupBox(QStringLiteral("Exclusion"), this);
    fraExclusion->setGeometry(twips(9720, 3000, 3135, 855));
    newLabel(fraExclusion, QStringLiteral("Exclusion:"), twips(120, 390, 1000, 285));
    txtExcFace = newBox(fraExclusion, twips(1320, 360, 1575, 285));
    txtExcFace->setReadOnly(true);
    txtExcFace->setAlignment(Qt::AlignRight);
    txtExcFace->setEnabled(false);

    cmdQuery = skipsLostFocus(newButton(this, QStringLiteral("&Query"), twips(9840, 720, 1095, 375)));
    cmdClearScreen = skipsLostFocus(newButton(this, QStringLiteral("Clea&r Screen"), twips(11160, 720, 1095, 375)));
    cmdExit = skipsLostFocus(newButton(this, QStringLiteral("E&xit"), twips(9840, 1440, 1095, 375)));
    cmdPrintScreen = skipsLostFocus(newButton(this, QStringLiteral("&Print Screen"), twips(11160, 1440, 1095, 375)));

    fraAmounts = new QGroupBox(this);
    fraAmounts->setGeometry(twips(120, 4080, 13335, 3045));
    auto period = [&](int l) {
        auto* p = new QLabel(fraAmounts);
        p->setGeometry(twips(l, 120, 1575, 285));
        p->setFrameShape(QFrame::Box);
        p->setAlignment(Qt::AlignCenter);
        QFont f = p->font();
        f.setBold(true);
        p->setFont(f);
        return p;
    };
    // Both read-only and disabled: showRates and the tick handlers enable these boxes later, and
    // read-only then still keeps a calculated amount from being typed over.
    auto amount = [&](int l, int t) {
        QLineEdit* e = newBox(fraAmounts, twips(l, t, 1575, 285));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFont(bold);
        e->setEnabled(false);
        return e;
    };
    lblCPeriod = period(1320);
    lblTPeriod = period(4080);
    lblSPeriod = period(6960);
    lblCounty = newLabel(fraAmounts, QStringLiteral("County:"), twips(120, 480, 1150, 285));
    txtCounty = amount(1320, 450);
    lblLibrary = newLabel(fraAmounts, QStringLiteral("Library:"), twips(120, 840, 1150, 285));
    txtLibrary = amount(1320, 810);
    lblC1Face = newLabel(fraAmounts, QStringLiteral("County Debt:"), twips(120, 1200, 1150, 285));
    txtC1Face = amount(1320, 1170);
    lblCTotal = newLabel(fraAmounts, QStringLiteral("Tot County:"), twips(120, 1560, 1150, 285));
    txtCTotal = amount(1320, 1530);
    lblTwp = newLabel(fraAmounts, QStringLiteral("Twp/Boro:"), twips(2950, 480, 1100, 285));
    txtTwp = amount(4080, 450);
    // Numbered from 1 to match the captions; showRates puts entry i of its zero-based list in slot
    // i + 1. The rows step by 360 twips, so the boxes sit at 810, 1170 and 1530.
    for (int i = 1; i <= 3; ++i) {
        lblSpecFace[i] = newLabel(fraAmounts, QStringLiteral("Special %1:").arg(i),
            twips(2950, 480 + 360 * i, 1100, 285));
        txtSpecFace[i] = amount(4080, 450 + 360 * i);
        lblSpecFace[i]->hide();
        txtSpecFace[i]->hide();
    }
    lblTTotal = newLabel(fraAmounts, QStringLiteral("Tot Twp:"), twips(2950, 1920, 1100, 285));
    txtTTotal = amount(4080, 1890);
    newLabel(fraAmounts, QStringLiteral("Grand Total:"), twips(2950, 2280, 1100, 285));
    txtTotal = amount(4080, 2250);
    lblSchool = newLabel(fraAmounts, QStringLiteral("School:"), twips(5800, 480, 1100, 285));
    txtSchool = amount(6960, 450);
    lblSch1Face = newLabel(fraAmounts, QStringLiteral("School Debt:"), twips(5800, 840, 1100, 285));
    txtSch1Face = amount(6960, 810);
    lblSTotal = newLabel(fraAmounts, QStringLiteral("Tot School:"), twips(5800, 1200, 1100, 285));
    txtSTotal = amount(6960, 1170);
    for (QLineEdit* t : {txtCTotal, txtTTotal, txtSTotal, txtTotal})
        t->setFocusPolicy(Qt::ClickFocus);
    for (QWidget* w : std::initializer_list<QWidget*>{lblLibrary, txtLibrary, lblC1Face, txtC1Face, lblSch1Face, txtSch1Face})
        w->hide();
    // Builds a notice that stays hidden until the look-up shows it; Clear Screen hides it again.
    auto flag = [&](const QString& text, int l) {
        auto* lb = new QLabel(text, fraAmounts);
        lb->setGeometry(twips(l, 2520, 2415, 375));
        lb->setFrameShape(QFrame::Box);
        lb->setAlignment(Qt::AlignCenter);
        QFont f = lb->font();
        f.setBold(true);
        f.setPointSizeF(9.75);
        lb->setFont(f);
        lb->setStyleSheet(QStringLiteral("background-color: rgb(255,128,255);"));
        lb->hide();
        return lb;
    };
    lblAdjustment = flag(QStringLiteral("Adjusted Tax Bill"), 480);
    lblAddressChange = flag(QStringLiteral("Address Changed"), 6120);

    fraInstallments = new QGroupBox(QStringLiteral("Installment Payments"), fraAmounts);
    fraInstallments->setGeometry(twips(8760, 360, 4335, 2415));
    newLabel(fraInstallments, QStringLiteral("Pay"), twips(1200, 240, 400, 285));
    lblInstPeriod = new QLabel(fraInstallments);
    lblInstPeriod->setGeometry(twips(1680, 240, 1335, 285));
    lblInstPeriod->setFrameShape(QFrame::Box);
    lblInstPeriod->setAlignment(Qt::AlignCenter);
    newLabel(fraInstallments, QStringLiteral("DFP"), twips(3120, 240, 500, 285));
    newLabel(fraInstallments, QStringLiteral("Pd"), twips(3720, 240, 400, 285));
    // Arrays of pointers to the member pointers let one loop build the three installment rows and
    // still fill separately named members. The tops are 600, 960 and 1320 twips.
    QCheckBox** checks[3] = {&chkPay1, &chkPay2, &chkPay3};
    QLineEdit** amounts[3] = {&txtPayment1, &txtPayment2, &txtPayment3};
    QLineEdit** dfp[3] = {&txtInstDFP1, &txtInstDFP2, &txtInstDFP3};
    QLineEdit** paid[3] = {&txtPayment1Pd, &txtPayment2Pd, &txtPayment3Pd};
    for (int i = 0; i < 3; ++i) {
        const int t = 600 + 360 * i;
        newLabel(fraInstallments, QStringLiteral("Payment #%1:").arg(i + 1), twips(60, t + 30, 1100, 285));
        *checks[i] = new QCheckBox(fraInstallments);
        (*checks[i])->setGeometry(twips(1200, t, 300, 285));
        *amounts[i] = newBox(fraInstallments, twips(1680, t, 1335, 285));
        *dfp[i] = newBox(fraInstallments, twips(3120, t, 495, 285));
        *paid[i] = newBox(fraInstallments, twips(3720, t, 495, 285));
        (*amounts[i])->setReadOnly(true);
        (*amounts[i])->setAlignment(Qt::AlignRight);
        (*amounts[i])->setFont(bold);
        for (QLineEdit* e : {*dfp[i], *paid[i]}) {
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignCenter);
        }
    }
    newLabel(fraInstallments, QStringLiteral("Payment Due:"), twips(60, 1710, 1100, 285));
    txtPaymentDate = newBox(fraInstallments, twips(1680, 1680, 1335, 285), MaxTyped{10});
    txtPaymentDate->setReadOnly(true);
    fraInstallments->hide();

    fraStLt = new QGroupBox(this);
    fraStLt->setGeometry(twips(6120, 5280, 2535, 855));
    optAll = new QRadioButton(QStringLiteral("All"), fraStLt);
    optAll->setGeometry(twips(120, 60, 2000, 250));
    optTwpOnly = new QRadioButton(QStringLiteral("Township Only"), fraStLt);
    optTwpOnly->setGeometry(twips(120, 310, 2000, 250));
    optStLtOnly = new QRadioButton(QStringLiteral("St. Lt. Only"), fraStLt);
    optStLtOnly->setGeometry(twips(120, 560, 2000, 250));
    for (QRadioButton* o : {optAll, optTwpOnly, optStLtOnly})
        o->setFocusPolicy(Qt::ClickFocus);
    optAll->setChecked(true);
    fraStLt->hide();

    fraPaymentInfo = new QGroupBox(QStringLiteral("Payment &Information"), this);
    fraPaymentInfo->setGeometry(twips(120, 7200, 10575, 2175));
    chkCounty = new QCheckBox(QStringLiteral("County Payment"), fraPaymentInfo);
    chkCounty->setGeometry(twips(120, 300, 2400, 285));
    chkTwp = new QCheckBox(QStringLiteral("Twp/Boro/City Payment"), fraPaymentInfo);
    chkTwp->setGeometry(twips(120, 660, 2400, 285));
    chkSchool = new QCheckBox(QStringLiteral("School Payment"), fraPaymentInfo);
    chkSchool->setGeometry(twips(120, 1020, 2400, 285));
    for (QCheckBox* c : {chkCounty, chkTwp, chkSchool}) {
        c->setChecked(true);
        c->setFocusPolicy(Qt::ClickFocus);
    }
    cmdPaymentInfo =
        skipsLostFocus(newButton(fraPaymentInfo, QStringLiteral("Payment &Info"), twips(120, 1440, 1095, 375)));
    lblPaymentReceived = new QLabel(QStringLiteral("Payment Received"), fraPaymentInfo);
    lblPaymentReceived->setGeometry(twips(120, 1800, 2415, 300));
    lblPaymentReceived->setStyleSheet(lblAdjustment->styleSheet());
    lblPaymentReceived->setFont(lblAdjustment->font());
    lblPaymentReceived->setAlignment(Qt::AlignCenter);
    lblPaymentReceived->hide();
    cmdPrevPayor =
        skipsLostFocus(newButton(fraPaymentInfo, QStringLiteral("Previous Pa&yor Info"), twips(1320, 1440, 1575, 375)));
    cmdPrevPayor->setFocusPolicy(Qt::ClickFocus);
    newLabel(fraPaymentInfo, QStringLiteral("Payor:"), twips(2900, 270, 900, 285));
    txtPayor = newBox(fraPaymentInfo, twips(3840, 240, 3255, 285), MaxTyped{50});
    txtPayor->setToolTip(QStringLiteral("Enter the payor, or O for the owner"));
    newLabel(fraPaymentInfo, QStringLiteral("Address 1:"), twips(2900, 630, 900, 285));
    txtPAddr1 = newBox(fraPaymentInfo, twips(3840, 600, 3255, 285), MaxTyped{50});
    newLabel(fraPaymentInfo, QStringLiteral("Address 2:"), twips(2900, 990, 900, 285));
    txtPAddr2 = newBox(fraPaymentInfo, twips(3840, 960, 3255, 285), MaxTyped{50});
    newLabel(fraPaymentInfo, QStringLiteral("City:"), twips(2900, 1350, 900, 285));
    txtPCity = newBox(fraPaymentInfo, twips(3840, 1320, 2055, 285), MaxTyped{25});
    newLabel(fraPaymentInfo, QStringLiteral("State:"), twips(5950, 1350, 500, 285));
    cboPState = newCombo(fraPaymentInfo, twips(6480, 1320, 615, 315), ComboEntry::TypedAdded);
    newLabel(fraPaymentInfo, QStringLiteral("Zipcode:"), twips(2900, 1710, 900, 285));
    txtPZipCode = newBox(fraPaymentInfo, twips(3840, 1680, 735, 285), MaxTyped{5});
    txtPZipCode2 = newBox(fraPaymentInfo, twips(4680, 1680, 615, 285), MaxTyped{4});
    newLabel(fraPaymentInfo, QStringLiteral("Check #/ Cash:"), twips(7200, 270, 1200, 285));
    txtChecknum = newBox(fraPaymentInfo, twips(8400, 240, 2055, 285), MaxTyped{80});
    txtChecknum->setToolTip(QStringLiteral("Enter the check number, or C for cash"));
    LimitToColumns({{txtPayor, "LKReceipt", "Payor"}, {txtPAddr1, "LKReceipt", "PAddr1"},
                    {txtPAddr2, "LKReceipt", "PAddr2"},
                    {txtPCity, "LKReceipt", "PCity"}, {cboPState, "LKReceipt", "PState"},
                    {txtPZipCode, "LKReceipt", "PZipCode"}, {txtPZipCode2, "LKReceipt", "PZipCode2"},
                    {txtChecknum, "LKReceipt", "Checknum"}});
    cmdPrevComments =
        skipsLostFocus(newButton(fraPaymentInfo, QStringLiteral("Previous &Check #"), twips(8400, 600, 1455, 375)));
    cmdPrevComments->setFocusPolicy(Qt::ClickFocus);
    newLabel(fraPaymentInfo, QStringLiteral("Amount:"), twips(7200, 1350, 1200, 285));
    txtAmount = newBox(fraPaymentInfo, twips(8400, 1320, 1455, 285));
    txtAmount->setAlignment(Qt::AlignRight);
    WritesNumber({txtAmount});

    cmdAccept = skipsLostFocus(newButton(this, QStringLiteral("&Accept"), twips(10920, 7440, 1095, 375)));
    QFont acceptFont = cmdAccept->font();
    acceptFont.setBold(true);
    acceptFont.setPointSizeF(9.75);
    cmdAccept->setFont(acceptFont);
    cmdAccept->setDefault(true);
    chkPrintReceipt = new QCheckBox(QStringLiteral("Print A Receipt"), this);
    chkPrintReceipt->setGeometry(twips(11040, 8160, 1800, 285));
    chkPrintReceipt->setFocusPolicy(Qt::ClickFocus);

    // Enter in any box presses Accept while it is enabled.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::returnPressed, this, Trapped([this] {
            // cmdAccept_Click raises SkipLostFocus for itself, so Enter and a mouse press behave
            // alike. The box with the focus may still hold text its own check has not seen, which
            // checkEntries has to allow for.
            if (cmdAccept->isEnabled())
                cmdAccept->click();
        }));

    onLostFocus(txtBillNo, [this] { txtBillNo_LostFocus(); });
    onLostFocus(txtDate, [this] { txtDate_LostFocus(); });
    onLostFocus(txtAmount, [this] { txtAmount_LostFocus(); });
    onLostFocus(txtPayor, [this] { txtPayor_LostFocus(); });
    onLostFocus(txtChecknum, [this] { txtChecknum_LostFocus(); });
    for (QLineEdit* e : {txtPayor, txtPCity, txtPZipCode, txtPZipCode2})
        onGotFocus(e, [e] { e->setSelection(e->cursorPosition(), e->text().trimmed().size()); });
    onWindowActivated(this, [this] { Form_GotFocus(); });
    onWindowDeactivated(this, [this] { Form_LostFocus(); });
    connect(txtBillNo, &QLineEdit::textChanged, this, Trapped(this, &frmREReceivePayment::txtBillNo_Change));
    // toggled also fires when code changes a tick, unlike clicked. The look-up relies on that when
    // it unticks a body that owes nothing, and setTick suppresses it where a recalculation would
    // call itself again.
    connect(chkCounty, &QCheckBox::toggled, this, Trapped(this, &frmREReceivePayment::chkCounty_Click));
    connect(chkTwp, &QCheckBox::toggled, this, Trapped(this, &frmREReceivePayment::chkTwp_Click));
    connect(chkSchool, &QCheckBox::toggled, this, Trapped(this, &frmREReceivePayment::chkSchool_Click));
    connect(chkPay1, &QCheckBox::toggled, this, Trapped(this, &frmREReceivePayment::chkPay1_Click));
    connect(chkPay2, &QCheckBox::toggled, this, Trapped(this, &frmREReceivePayment::chkPay2_Click));
    connect(chkPay3, &QCheckBox::toggled, this, Trapped(this, &frmREReceivePayment::chkPay3_Click));
    // A change of option makes two buttons toggle, the one going off and the one coming on; acting
    // on the latter alone gives one recalculation per change.
    connect(optAll, &QRadioButton::toggled, this, Trapped([this](bool on) { if (on) optAll_Click(); }));
    connect(optTwpOnly, &QRadioButton::toggled, this, Trapped([this](bool on) { if (on) optTwpOnly_Click(); }));
    connect(optStLtOnly, &QRadioButton::toggled, this, Trapped([this](bool on) { if (on) optStLtOnly_Click(); }));
    connect(cmdAccept, &QPushButton::clicked, this, Trapped(this, &frmREReceivePayment::cmdAccept_Click));
    connect(cmdClearScreen, &QPushButton::clicked, this, Trapped(this, &frmREReceivePayment::cmdClearScreen_Click));
    connect(cmdDate, &QPushButton::clicked, this, Trapped(this, &frmREReceivePayment::cmdDate_Click));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &frmREReceivePayment::cmdExit_Click));
    connect(cmdPaymentInfo, &QPushButton::clicked, this, Trapped(this, &frmREReceivePayment::cmdPaymentInfo_Click));
    connect(cmdPrevComments, &QPushButton::clicked, this, Trapped(this, &frmREReceivePayment::cmdPrevComments_Click));
    connect(cmdPrevPayor, &QPushButton::clicked, this, Trapped(this, &frmREReceivePayment::cmdPrevPayor_Click));
    connect(cmdPrintScreen, &QPushButton::clicked, this, Trapped(this, &frmREReceivePayment::cmdPrintScreen_Click));
    connect(cmdQuery, &QPushButton::clicked, this, Trapped(this, &frmREReceivePayment::cmdQuery_Click));

    setTabOrder(txtBillNo, txtCounty);
    QWidget* order[] = {txtCounty, txtLibrary, txtC1Face, txtTwp, txtSpecFace[1], txtSpecFace[2], txtSpecFace[3], txtSchool,
                        txtSch1Face, txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2,
                        txtChecknum, txtAmount, cmdAccept, cmdClearScreen, cmdPrintScreen, cmdQuery, cmdExit, cmdDate,
                        cmdPaymentInfo, chkPay1, txtPayment1, chkPay2, txtPayment2, chkPay3, txtPayment3};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// ---- loading and periods

void frmREReceivePayment::Form_Load()
{
    centreOnMainWindow(this, 390);
    // The rates come first: showRates chooses the boxes from them, and applyPeriods needs them to
    // turn a date into periods.
    m_inst = readInstallation(Connection());
    showRates();

    addStates(cboPState);
    cboPState->setCurrentIndex(-1);

    // Nothing can be accepted before a bill is found. The date box stays shut even then, until
    // Change Date opens it.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDate, chkCounty, chkTwp, chkSchool, cmdAccept, cmdPaymentInfo})
        w->setEnabled(false);
    setPayorEnabled(false);
    // Clears what an earlier use of the window remembered, so Previous Payor Info and Previous
    // Check # have nothing to bring back until a payment is remembered again.
    SkipLostFocus = ClearingAfterPost = false;
    AcceptedDate = AcceptedPayor = AcceptedChecknum = AcceptedAmount = PrevChecknum = QString();
    PrevPayor = PrevPAddr1 = PrevPAddr2 = QString();
    PrevPCity = QString();
    PrevPState = QString();
    PrevPZipCode = QString();
    PrevPZipCode2 = QString();
    const QDate today = programClock().today();
    txtDate->setText(ShowDate(today));
    applyPeriods(today);
    txtBillNo->setFocus();
}

// Sets the received date and, from it, the three period letters and captions. The amounts are left
// alone: a caller with a bill on screen has to run RecalcREPaymentAmount afterwards, as
// txtDate_LostFocus and checkEntries do. Pass a valid date, since m_received is also what goes
// into the receipt.
void frmREReceivePayment::applyPeriods(const QDate& received)
{
    m_received = received;
    const auto periods = periodsFor(m_inst.districtRates, received);
    CPeriod = periodLetter(periods[CountyBody]);
    TPeriod = periodLetter(periods[MunicipalBody]);
    SPeriod = periodLetter(periods[SchoolBody]);
    lblCPeriod->setText(periodCaption(periods[CountyBody]));
    lblTPeriod->setText(periodCaption(periods[MunicipalBody]));
    lblSPeriod->setText(periodCaption(periods[SchoolBody]));
}

// The boxes and ticks of the bodies the rate rows levy, and the captions of the special taxes.
void frmREReceivePayment::showRates()
{
    // A tax with a zero millage is not levied here, so its boxes are hidden and not just left
    // empty. This runs at load and again when the rates have been reread; the window has been
    // cleared in the latter case, so a recalculation triggered by setChecked returns at once.
    const BillRecord& county = m_inst.countyRates;
    // The column SMR is read from two rows: in countyRates it is taken as the county's millage, in
    // districtRates further down as the school's.
    const double countyMillage = county.number("SMR"), countySpecialMillage = county.number("S1MR");
    const double libraryMillage = county.number("LMR");
    lblC1Face->setText(county.text("S1TaxName").trimmed() + QLatin1Char(':'));
    lblC1Face->setVisible(countySpecialMillage != 0);
    txtC1Face->setVisible(countySpecialMillage != 0);
    txtC1Face->setEnabled(countySpecialMillage != 0);
    for (QWidget* w : std::initializer_list<QWidget*>{lblCounty, txtCounty})
        w->setVisible(countyMillage != 0);
    txtCounty->setEnabled(countyMillage != 0);
    lblLibrary->setVisible(libraryMillage != 0);
    txtLibrary->setVisible(libraryMillage != 0);
    txtLibrary->setEnabled(libraryMillage != 0);
    // The period, total and tick belong to the group and stay visible if one of its taxes is
    // levied. With a county millage of 0 and a library millage of 0.5, the county box is hidden
    // but the tick and total remain.
    const bool countyGroup = countyMillage != 0 || countySpecialMillage != 0 || libraryMillage != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{lblCPeriod, lblCTotal, txtCTotal, chkCounty})
        w->setVisible(countyGroup);
    chkCounty->setChecked(countyGroup);
    DefaultCountyTick = countyGroup ? 1 : 0;

    // Another flag keeps the caption's own "Twp/Boro".
    lblTwp->setText(municipalityWord(m_inst.twpBoro.text("BTFlag"), QStringLiteral("Twp/Boro")) + QLatin1Char(':'));
    // There are three special tax boxes, so a fourth entry in the list gets no box.
    for (int i = 0; i < m_inst.specialTaxes.size() && i < 3; ++i) {
        lblSpecFace[i + 1]->setText(m_inst.specialTaxes[i].name + QLatin1Char(':'));
        lblSpecFace[i + 1]->show();
        txtSpecFace[i + 1]->setEnabled(true);
        txtSpecFace[i + 1]->show();
    }
    const BillRecord& rates = m_inst.districtRates;
    const bool twp = rates.number("TMR") != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{lblTwp, txtTwp, lblTPeriod, lblTTotal, txtTTotal, chkTwp})
        w->setVisible(twp);
    txtTwp->setEnabled(twp);
    chkTwp->setChecked(twp);
    DefaultTwpTick = twp ? 1 : 0;
    const bool school = rates.number("SMR") != 0;
    // The school's special tax is shown when it has a name, not by a millage as with the county's.
    const QString schoolSpecial = rates.text("S1TaxName").trimmed();
    lblSchool->setVisible(school);
    txtSchool->setVisible(school);
    txtSchool->setEnabled(school);
    lblSch1Face->setText(schoolSpecial + QLatin1Char(':'));
    lblSch1Face->setVisible(!schoolSpecial.isEmpty());
    txtSch1Face->setVisible(!schoolSpecial.isEmpty());
    txtSch1Face->setEnabled(!schoolSpecial.isEmpty());
    const bool schoolGroup = school || !schoolSpecial.isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{lblSPeriod, lblSTotal, txtSTotal, chkSchool})
        w->setVisible(schoolGroup);
    chkSchool->setChecked(schoolGroup);
    DefaultSchoolTick = schoolGroup ? 1 : 0;
}

// Compares the rate rows with what the refused write had seen and rereads the installation if they
// differ. The caller clears the window first, so no amounts on screen mix old and new rates; the
// received date is kept and its periods are worked out afresh from the new rows.
void frmREReceivePayment::readRatesAgainIfChanged(const CalledUp& seen)
{
    RunTrapped(Title, [&] {
        if (ratesAsCalledUp(Connection(), seen))
            return;
        m_inst = readInstallation(Connection());
        showRates();
        applyPeriods(m_received);
    });
}

// Opens or shuts the payment entry as a whole: open while a bill is shown, shut at load and after
// Clear Screen.
void frmREReceivePayment::setPayorEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode,
                                                      txtPZipCode2, txtChecknum, txtAmount, cmdPrevPayor, cmdPrevComments})
        w->setEnabled(on);
}

// Changes a tick without its handler recalculating. m_filling is a count and not a flag, so an
// inner use does not end the quiet of an outer one.
void frmREReceivePayment::setTick(QCheckBox* box, bool on)
{
    ++m_filling;
    box->setChecked(on);
    --m_filling;
}

// ---- the bill look-up

void frmREReceivePayment::txtBillNo_Change()
{
    // clear() fires textChanged and brings this handler back once, with an empty text that no
    // longer matches, so it ends there.
    if (txtBillNo->text().trimmed() == QLatin1String("*"))
        txtBillNo->clear();
}

// Looks a bill up when its box is left. The number is normalised, findBill returns either a
// refusal or the bill, and a bill that may be paid turns the window from look-up to payment: bill
// box and Query shut, payor and Accept open. A refusal leaves the number in the box; a bill that
// is stopped clears the window.
void frmREReceivePayment::txtBillNo_LostFocus()
{
    if (SkipLostFocus || trimmedText(txtBillNo).isEmpty())
        return;
    txtBillNo->setText(FormatBillNo(txtBillNo->text()));
    auto found = findBill(Connection(), TaxKind::RealEstate, txtBillNo->text());
    if (auto* refusal = std::get_if<Refusal>(&found)) {
        dialogs().message(refusal->title, refusal->text, refusal->icon, DialogButtons::Ok);
        SkipLostFocus = false;
        if (refusal->closesWindow)
            close();
        return;
    }
    m_bill = std::get<CurrentBill>(std::move(found));
    // Has to be set before showBillFields, because the recalculation it ends with returns while no
    // bill is open.
    m_billOpen = true;
    const BillRecord& master = m_bill.master;
    showBillFields();
    // One of these two notices at most: a bill with both flags set shows as adjusted.
    if (ColumnCheck::isCode(master.text("AdjFlag"), QLatin1StringView("A")))
        lblAdjustment->show();
    else if (ColumnCheck::isCode(master.text("CAddrFlag"), QLatin1StringView("A")))
        lblAddressChange->show();

    PaymentInfoText = GetREPaymentInfo(master, m_inst.twpBoro);
    if (!PaymentInfoText.trimmed().isEmpty())
        lblPaymentReceived->show();

    // isHidden reports a hide asked for on the box itself, while isVisible would also be false
    // whenever the window or frame is not on screen. A body that is not levied is thus left out of
    // the count.
    const std::array<bool, 3> counted{!chkCounty->isHidden(), !chkTwp->isHidden(), !chkSchool->isHidden()};
    const BillStop stop = billStop(master, counted);
    // The bill is already on screen here, so a stop has to undo that; cmdClearScreen_Click empties
    // the boxes, resets m_billOpen and makes the bill box usable for another number.
    if (stop != BillStop::None) {
        txtAmount->clear();
        warn(QStringLiteral("Receive A Payment"), billStopText(stop));
        cmdClearScreen_Click();
        return;
    }
    // This is a notice and not a stop: the payment can still be taken after it.
    if (ColumnCheck::isCode(master.text("TaxClaimFlag"), QLatin1StringView("Y"))) {
        warn(QStringLiteral("Receive A Payment"),
             QStringLiteral("There may be outstanding delinquent taxes due on this account. Please contact the Tax Claim Bureau at ")
                 + Settings::text(QStringLiteral("TaxClaimBureauPhone")) + QLatin1Char('.'));
    }
    cmdAccept->setEnabled(true);
    cmdPaymentInfo->setEnabled(true);
    cmdQuery->setEnabled(false);
    // A disabled bill box is also the sign that a bill is shown; txtDate_LostFocus tests it before
    // recalculating.
    txtBillNo->setEnabled(false);

    const BillRecord& row = m_bill.bill;
    // A body is owed when its face amount is not zero and the master row does not have it settled.
    // A face of 120.00 with the body settled gives false, and so does a face of 0.00 that was
    // never settled.
    auto owes = [&](Body b) { return !bodyFace<RealEstate>(row, b).isZero() && !bodySettled(master, b); };
    struct BodyBox { QCheckBox* box; bool owes; };
    const BodyBox bodies[3] = {{chkCounty, owes(CountyBody)}, {chkTwp, owes(MunicipalBody)}, {chkSchool, owes(SchoolBody)}};
    // Unticking fires toggled, whose handler recalculates without that body. This works because
    // SkipLostFocus was found down on entry; a tick that is already off fires nothing.
    for (const BodyBox& b : bodies) {
        if (b.box->isHidden())
            continue;
        b.box->setEnabled(b.owes);
        if (!b.owes)
            b.box->setChecked(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtCounty, txtLibrary, txtC1Face})
        w->setEnabled(chkCounty->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{txtTwp, txtSpecFace[1], txtSpecFace[2], txtSpecFace[3]})
        w->setEnabled(chkTwp->isChecked());
    txtSchool->setEnabled(chkSchool->isChecked());
    txtSch1Face->setEnabled(chkSchool->isChecked());
    setPayorEnabled(true);

    // The split is offered when the district has it, the township is being paid and the bill
    // carries a street light amount. Flag T leaves the street light option open and S the township
    // option; the handler is called directly so that m_split and the amounts follow.
    if (m_inst.streetLightDistrict() && chkTwp->isChecked() && amountIn(row, "S3Face") > Money()) {
        fraStLt->show();
        const QString stLt = master.text("StLtFlag");
        if (ColumnCheck::isCode(stLt, QLatin1StringView("T"))) {
            optAll->setEnabled(false);
            optTwpOnly->setEnabled(false);
            optStLtOnly_Click();
        } else if (ColumnCheck::isCode(stLt, QLatin1StringView("S"))) {
            optAll->setEnabled(false);
            optStLtOnly->setEnabled(false);
            optTwpOnly_Click();
        }
    }
    SkipLostFocus = false;
    txtPayor->setFocus();
}

// Fills the property boxes from the bill's own row, then works out the amounts. The order matters:
// RecalcREPaymentAmount takes an empty name box as no bill and would return without amounts.
void frmREReceivePayment::showBillFields()
{
    const BillRecord& r = m_bill.bill;
    txtControl->setText(r.text("Control"));
    const std::pair<QLineEdit*, const char*> texts[] = {
        {txtName, "Name"},   {txtCoOwner, "CoOwner"},   {txtAddr1, "Addr1"},       {txtAddr2, "Addr2"},
        {txtCity, "City"},   {txtZipCode, "ZipCode"},   {txtZipCode2, "ZipCode2"}, {txtMap3, "Map3"},
        {txtMap4, "Map4"},   {txtMap5, "Map5"},         {txtDesc1, "Desc1"},       {txtDesc2, "Desc2"},
        {txtDesc3, "Desc3"}, {txtDeedBook, "DeedBook"}, {txtDeedPage, "DeedPage"}, {txtAcreage, "Acreage"}};
    for (const auto& [box, column] : texts)
        box->setText(r.text(QLatin1String(column)).trimmed());
    cboState->setEditText(r.text("State").trimmed());
    cboLandUse->setEditText(r.text("LandUse").trimmed());
    const double land = r.number("AssLand"), impr = r.number("AssImpr");
    // Fifteen significant digits keep large values in plain notation; with Qt's default of six,
    // 1234567 would be shown as 1.23457e+06.
    txtAssLand->setText(QString::number(land, 'g', 15));
    txtAssImpr->setText(QString::number(impr, 'g', 15));
    txtAssTotal->setText(QString::number(land + impr, 'g', 15));
    txtHSExclusion->setText(QString::number(r.number("HSExclusion"), 'g', 15));
    txtFSExclusion->setText(QString::number(r.number("FSExclusion"), 'g', 15));
    txtExcFace->setText(QString::number(r.number("ExcFace"), 'g', 15));
    chkHFFlag->setChecked(ColumnCheck::isCode(r.text("HFFlag"), QLatin1StringView("A")));
    // For adjustment 0 the box stays empty, and cmdAccept_Click turns the empty box back into 0.
    if (m_bill.adjNo > 0)
        txtAdjNo->setText(QString::number(m_bill.adjNo));
    RecalcREPaymentAmount();
}

// ---- amounts due

REPaymentChoice frmREReceivePayment::choiceOnScreen() const
{
    // Collects the choices reAmountsDue needs. The street light part comes from m_split and not
    // from the radio buttons, since the look-up can set it without moving them.
    REPaymentChoice c;
    c.bodies = {chkCounty->isChecked(), chkTwp->isChecked(), chkSchool->isChecked()};
    c.installments = {chkPay1->isChecked(), chkPay2->isChecked(), chkPay3->isChecked()};
    c.streetLightShown = !fraStLt->isHidden();
    c.streetLight = m_split;
    return c;
}

void frmREReceivePayment::RecalcREPaymentAmount()
{
    // Works out m_due afresh from the bill, the rates, the received date and the ticks, and
    // rewrites the amount boxes from it. cmdAccept_Click hands the same m_due to the receipt, so
    // changing an input without a call here would post amounts that are out of date. Without an
    // open bill, or with an empty name, it changes nothing.
    if (!m_billOpen || trimmedText(txtName).isEmpty())
        return;
    m_due = reAmountsDue(m_bill, m_inst.districtRates, m_received, choiceOnScreen());
    // The positions have to follow the item order of m_due.shown: three county items, four
    // township ones, two school ones. A swap would show right amounts beside wrong captions.
    QLineEdit* const items[REItemCount] = {txtCounty,      txtLibrary,     txtC1Face, txtTwp,     txtSpecFace[1],
                                           txtSpecFace[2], txtSpecFace[3], txtSchool, txtSch1Face};
    for (int i = 0; i < REItemCount; ++i)
        items[i]->setText(FormatByMask(m_due.shown[i], AmountMask));
    txtCTotal->setText(FormatByMask(m_due.bodyTotals[CountyBody], AmountMask));
    txtTTotal->setText(FormatByMask(m_due.bodyTotals[MunicipalBody], AmountMask));
    txtSTotal->setText(FormatByMask(m_due.bodyTotals[SchoolBody], AmountMask));
    txtTotal->setText(FormatByMask(m_due.grandTotal, AmountMask));

    const InstallmentView& v = m_due.installmentView;
    fraInstallments->setVisible(v.shown);
    if (v.shown) {
        QLineEdit* const amounts[3] = {txtPayment1, txtPayment2, txtPayment3};
        QLineEdit* const letters[3] = {txtInstDFP1, txtInstDFP2, txtInstDFP3};
        QLineEdit* const paid[3] = {txtPayment1Pd, txtPayment2Pd, txtPayment3Pd};
        QCheckBox* const checks[3] = {chkPay1, chkPay2, chkPay3};
        for (int i = 0; i < 3; ++i) {
            amounts[i]->setText(FormatByMask(v.rows[i].amount, AmountMask));
            amounts[i]->setStyleSheet(colourSheet(v.rows[i].colour));
            letters[i]->setText(v.rows[i].letter);
            paid[i]->setText(v.rows[i].paid);
            // A paid installment can't be ticked again. This method does not enable the box again
            // for the next bill; Clear Screen does.
            if (flagSet(v.rows[i].paid))
                checks[i]->setEnabled(false);
        }
        lblInstPeriod->setText(v.caption);
        if (v.dueDate)
            txtPaymentDate->setText(ShowDate(*v.dueDate));
    }
    // The ticks the rules allow, and the next unpaid installment ticked for the collector.
    setTick(chkPay1, m_due.installments[0]);
    setTick(chkPay2, m_due.installments[1]);
    setTick(chkPay3, m_due.installments[2]);
    // This replaces an amount the collector has typed; checkEntries saves and restores it around
    // its own call.
    txtAmount->setText(FormatByMask(m_due.payment, PaymentAmountMask));
    DefaultCountyTick = chkCounty->isChecked();
    DefaultTwpTick = chkTwp->isChecked();
    DefaultSchoolTick = chkSchool->isChecked();
}

// Clear Screen sets the ticks with SkipLostFocus raised, and the handler then stays out of the
// way. After a posting ClearingAfterPost lets it through so that the boxes follow the tick; the
// recalculation returns because the name box is already empty by then. A tick set through setTick
// is ignored in both cases.
void frmREReceivePayment::chkCounty_Click()
{
    if ((SkipLostFocus && !ClearingAfterPost) || m_filling)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{txtCounty, txtLibrary, txtC1Face})
        w->setEnabled(chkCounty->isChecked());
    RecalcREPaymentAmount();
}

void frmREReceivePayment::chkTwp_Click()
{
    if ((SkipLostFocus && !ClearingAfterPost) || m_filling)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{txtTwp, txtSpecFace[1], txtSpecFace[2], txtSpecFace[3]})
        w->setEnabled(chkTwp->isChecked());
    // The split has no meaning without the township's share, so its panel goes and comes with the
    // tick. choiceOnScreen reports whether the panel is shown, so this has to come before the
    // recalculation.
    if (m_billOpen && m_inst.streetLightDistrict() && amountIn(m_bill.bill, "S3Face") > Money())
        fraStLt->setVisible(chkTwp->isChecked());
    RecalcREPaymentAmount();
}

void frmREReceivePayment::chkSchool_Click()
{
    if ((SkipLostFocus && !ClearingAfterPost) || m_filling)
        return;
    txtSchool->setEnabled(chkSchool->isChecked());
    txtSch1Face->setEnabled(chkSchool->isChecked());
    // The installments drop out with the school's tick. setTick keeps the three changes quiet, so
    // the one recalculation below covers them together.
    if (!chkSchool->isChecked()) {
        setTick(chkPay1, false);
        setTick(chkPay2, false);
        setTick(chkPay3, false);
    }
    RecalcREPaymentAmount();
}

// The row number is not needed: the recalculation reads all three ticks and writes back the ones
// it allows, so a tick just made can go off again.
void frmREReceivePayment::installmentClicked(int)
{
    if ((SkipLostFocus && !ClearingAfterPost) || m_filling)
        return;
    RecalcREPaymentAmount();
}

void frmREReceivePayment::chkPay1_Click() { installmentClicked(0); }
void frmREReceivePayment::chkPay2_Click() { installmentClicked(1); }
void frmREReceivePayment::chkPay3_Click() { installmentClicked(2); }

// The split is kept by every later recalculation as well.
// The look-up runs these without changing the option shown as selected.
void frmREReceivePayment::optAll_Click()
{
    // m_split is set first because the recalculation reads it through choiceOnScreen; the other
    // two options work the same way.
    m_split = StreetLightOption::All;
    RecalcREPaymentAmount();
}

void frmREReceivePayment::optTwpOnly_Click()
{
    m_split = StreetLightOption::TwpOnly;
    RecalcREPaymentAmount();
}

void frmREReceivePayment::optStLtOnly_Click()
{
    m_split = StreetLightOption::StLtOnly;
    RecalcREPaymentAmount();
}

StreetLightOption frmREReceivePayment::selectedOption() const
{
    return optTwpOnly->isChecked() ? StreetLightOption::TwpOnly
           : optStLtOnly->isChecked() ? StreetLightOption::StLtOnly
                                      : StreetLightOption::All;
}

// ---- entry checks

void frmREReceivePayment::txtDate_LostFocus()
{
    // On a valid date the periods change, the amounts of a shown bill follow, and the box shuts
    // until Change Date opens it. An invalid one leaves periods and amounts as they were and
    // brings the focus back.
    if (CalledFromREQuery || SkipLostFocus)
        return;
    const QDate d = ParseTypedDate(txtDate->text());
    if (!d.isValid()) {
        warn(QStringLiteral("Enter Date Received"), QStringLiteral("Invalid Date Received"));
        SkipLostFocus = false;
        txtDate->setFocus();
        return;
    }
    applyPeriods(d);
    if (!txtBillNo->isEnabled())
        RecalcREPaymentAmount();
    // Remembered so that checkEntries can tell a date already checked from one typed just before
    // Accept.
    AcceptedDate = txtDate->text();
    txtDate->setEnabled(false);
}

void frmREReceivePayment::txtAmount_LostFocus()
{
    if (CalledFromREQuery || SkipLostFocus)
        return;
    if (!checkPaymentAmount(txtAmount)) {
        SkipLostFocus = false;
        return;
    }
    AcceptedAmount = txtAmount->text();
}

void frmREReceivePayment::txtPayor_LostFocus()
{
    if (CalledFromREQuery || SkipLostFocus)
        return;
    // The owner's details fill the payor boxes, so the focus goes straight on to the check number.
    // AcceptedPayor is taken afterwards and holds the copied name, not the shortcut.
    if (isOwnerShortcut(txtPayor->text())) {
        copyOwnerToPayor(*this);
        txtChecknum->setFocus();
    }
    AcceptedPayor = txtPayor->text();
}

void frmREReceivePayment::txtChecknum_LostFocus()
{
    if (CalledFromREQuery || SkipLostFocus)
        return;
    // The box is rewritten before it is remembered, so the expanded text is what checkEntries
    // passes on and what the receipt gets.
    txtChecknum->setText(expandChecknumShortcuts(txtChecknum->text()));
    AcceptedChecknum = txtChecknum->text();
}

// ---- Clear Screen

void frmREReceivePayment::cmdClearScreen_Click()
{
    // Raised for the whole reset: emptying and disabling boxes can move the focus and change
    // ticks, and the checks would otherwise run on half-cleared values.
    SkipLostFocus = true;
    if (m_inst.streetLightDistrict()) {
        fraStLt->hide();
        ++m_filling;
        optAll->setChecked(true);
        --m_filling;
        // Set directly as well, because the look-up can change m_split while All stays selected,
        // and setting a button that is already on fires nothing.
        m_split = StreetLightOption::All;
        for (QWidget* w : std::initializer_list<QWidget*>{optAll, optTwpOnly, optStLtOnly})
            w->setEnabled(true);
    }
    // The date box is not in the list: the received date carries over to the next bill, with the
    // periods already worked out.
    for (QLineEdit* e : {txtBillNo, txtAdjNo, txtControl, txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, txtZipCode,
                         txtZipCode2, txtMap3, txtMap4, txtMap5, txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage,
                         txtAcreage, txtAssLand, txtAssImpr, txtAssTotal, txtHSExclusion, txtFSExclusion, txtExcFace,
                         txtCounty, txtLibrary, txtC1Face, txtTwp, txtSpecFace[1], txtSpecFace[2], txtSpecFace[3],
                         txtSchool, txtSch1Face, txtCTotal, txtTTotal, txtSTotal, txtTotal, txtPayor, txtPAddr1, txtPAddr2,
                         txtPCity, txtPZipCode, txtPZipCode2, txtChecknum, txtAmount})
        e->clear();
    cboState->setEditText(QString());
    cboLandUse->setEditText(QString());
    cboPState->setCurrentIndex(-1);
    cboPState->setEditText(QString());
    chkHFFlag->setChecked(false);
    AcceptedDate = AcceptedPayor = AcceptedChecknum = AcceptedAmount = QString();
    lblInstPeriod->clear();
    for (QCheckBox* c : {chkPay1, chkPay2, chkPay3}) {
        setTick(c, false);
        // Undoes the lock that RecalcREPaymentAmount puts on a paid installment.
        c->setEnabled(true);
    }
    for (QLineEdit* e : {txtPayment1, txtPayment2, txtPayment3, txtInstDFP1, txtInstDFP2, txtInstDFP3, txtPayment1Pd,
                         txtPayment2Pd, txtPayment3Pd, txtPaymentDate})
        e->clear();
    fraInstallments->hide();
    txtBillNo->setEnabled(true);
    cmdQuery->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{chkCounty, chkTwp, chkSchool, txtDate, cmdAccept, cmdPaymentInfo})
        w->setEnabled(false);
    setPayorEnabled(false);
    chkCounty->setChecked(DefaultCountyTick != 0);
    chkTwp->setChecked(DefaultTwpTick != 0);
    chkSchool->setChecked(DefaultSchoolTick != 0);
    lblAdjustment->hide();
    lblAddressChange->hide();
    lblPaymentReceived->hide();
    m_billOpen = false;
    if (!CalledFromREQuery)
        txtBillNo->setFocus();
    SkipLostFocus = false;
}

// ---- Accept

bool frmREReceivePayment::checkEntries()
{
    // The focus moves while SkipLostFocus is still up, so the box being left is not checked on top
    // of the message just shown. The constant false lets a caller report the failure in one return
    // statement.
    auto fail = [this](const QString& title, const QString& text, QWidget* focus) {
        warn(title, text);
        if (focus)
            focus->setFocus();
        SkipLostFocus = false;
        return false;
    };
    if (!chkCounty->isChecked() && !chkTwp->isChecked() && !chkSchool->isChecked())
        return fail(Title, QStringLiteral("County, Twp/Boro/City and/or School Payment must be checked"), nullptr);
    // The date's own check may not have run: a press on Accept raises SkipLostFocus, and Enter
    // leaves the focus in the date box.
    if (changedSinceChecked(txtDate->text(), AcceptedDate)) {
        const QDate d = ParseTypedDate(txtDate->text());
        if (!d.isValid())
            return fail(QStringLiteral("Enter Date Received"), QStringLiteral("Invalid Date Received"), txtDate);
        if (d != m_received) {
            // A date typed and Accept pressed at once: post with that date's periods and amounts,
            // keeping the amount the collector typed.
            const QString typed = txtAmount->text();
            // RecalcREPaymentAmount overwrites txtAmount. With 98.00 typed and 102.00 newly due,
            // the box holds 102.00 for a moment and then 98.00 again, while m_due keeps the new
            // figures.
            applyPeriods(d);
            RecalcREPaymentAmount();
            txtAmount->setText(typed);
        }
        AcceptedDate = txtDate->text();
        txtDate->setEnabled(false);
    }
    if (!checkPaymentEntries(*this, AcceptedPayor, AcceptedChecknum, AcceptedAmount)) {
        SkipLostFocus = false;
        return false;
    }
    return true;
}

// Takes the payment in a fixed order: entries, confirmation, draft, tolerance, a check for changes
// elsewhere, refunds, posting, printing, clearing. A refusal before the posting leaves no receipt
// written, and SkipLostFocus is lowered ahead of every return so that the boxes are checked again.
void frmREReceivePayment::cmdAccept_Click()
{
    SkipLostFocus = true;
    if (!checkEntries())
        return;
    if (dialogs().message(Title, QStringLiteral("Are you sure you want to receive this payment?"), DialogIcon::Question,
                          DialogButtons::YesNo)
        != DialogAnswer::Yes) {
        warn(Title, QStringLiteral("Payment NOT received."));
        SkipLostFocus = false;
        return;
    }
    // Done before the posting, so the payor can be recalled even if the write is refused and the
    // window cleared.
    rememberPayor(*this);

    REReceiptInput in;
    // The draft input points at members of this window, so draftREReceipt works from the same
    // bill, rates and amounts as the screen.
    in.bill = &m_bill;
    in.installation = &m_inst;
    in.due = &m_due;
    in.choice = choiceOnScreen();
    in.choice.streetLight = selectedOption();
    in.streetLightDistrict = m_inst.streetLightDistrict();
    in.received = m_received;
    parseAmount(txtAmount->text(), &in.amountReceived);
    in.payor = {txtPayor->text(), txtPAddr1->text(), txtPAddr2->text(), txtPCity->text(), cboPState->currentText(),
                txtPZipCode->text(), txtPZipCode2->text()};
    in.checknum = txtChecknum->text();
    in.name = txtName->text();
    in.map3 = txtMap3->text();
    in.map4 = txtMap4->text();
    in.map5 = txtMap5->text();
    REReceiptDraft draft = draftREReceipt(in);
    draft.rows.billNo = txtBillNo->text();
    draft.rows.control = txtControl->text();
    draft.rows.adjNo = trimmedText(txtAdjNo).isEmpty() ? 0 : trimmedText(txtAdjNo).toInt();

    const Money tolerance = m_inst.tolerance();
    // The remainder and the tolerance decide the case. The collector can turn it down, and
    // applyTolerance adjusts the draft only after the answer.
    const ToleranceCase tc = toleranceCase(draft.remainder, tolerance);
    if (!ConfirmTolerance(tc, draft.remainder, tolerance)) {
        SkipLostFocus = false;
        return;
    }
    applyTolerance(draft.rows, tc, draft.remainder);

    // A bill changed at another workstation is called up again from an empty window, the payor
    // kept for Previous Payor Info; rates changed there are read again first.
    auto stopped = [&](WriteOutcome step) {
        // Clearing comes before the reread, because showRates changes ticks and would recalculate
        // an open bill. The draft is a local object, so calledUp is still there after the window
        // is emptied. Another outcome leaves the entries on screen for a new attempt.
        if (step == WriteOutcome::ChangedElsewhere) {
            cmdClearScreen_Click();
            readRatesAgainIfChanged(draft.rows.calledUp);
        }
        SkipLostFocus = false;
    };
    // Asked ahead of the refund window, so that payees aren't entered for a payment that would be
    // refused anyway; the posting can still refuse later and is handled the same way.
    if (const WriteOutcome step = checkBeforeRefunds(Title, draft.rows); step != WriteOutcome::Written) {
        stopped(step);
        return;
    }
    // The payees are chosen before anything is written, so the receipt and its refunds are
    // written together and agree even when the refund window is left early.
    if (draft.rows.refund > Money())
        RefundReceiptNumber = QString();
    const QVector<RefundEntry> refunds = takeRefunds<frmRERefund>(*this, draft.rows.refund);

    PostedReceipt posted;
    if (const WriteOutcome step = postFromWindow<RealEstate>(Title, draft.rows, refunds, programClock().today(),
                                                            m_inst.countyRates.text("TaxYear").left(4), posted);
        step != WriteOutcome::Written) {
        stopped(step);
        return;
    }
    NewReceiptNumber = posted.recnum;
    RefundReceiptNumber = posted.recnum;

    // Has to come before the clearing, since receiptBoxes reads its values from the window.
    if (chkPrintReceipt->isChecked())
        askCopiesAndPrint(posted.recnum);
    refreshOpenList(QStringLiteral("frmREQueryLK"), REQueryOpen, Title, QStringLiteral("taxpayer list"), draft.rows.billNo);

    dialogs().message(Title, QStringLiteral("Payment Received"), DialogIcon::None, DialogButtons::Ok);
    // Lets the tick handlers run during this clearing, which they would otherwise skip because
    // cmdClearScreen_Click raises SkipLostFocus.
    ClearingAfterPost = true;
    cmdClearScreen_Click();
    ClearingAfterPost = false;
    SkipLostFocus = false;
    // cmdClearScreen_Click leaves the focus alone while CalledFromREQuery is set, so it is placed
    // here for the next bill in either case.
    txtBillNo->setFocus();
}

void frmREReceivePayment::askCopiesAndPrint(const QString& recnum)
{
    if (!AskReceiptCopiesToPrint())
        return;
    try {
        // The receipt row is read back by its number, so the print works from what was stored,
        // with the boxes on screen beside it. PrintError is caught ahead of the general exception
        // so that a printer failure gets its own message.
        PrintREReceipt(objectName(), receiptBoxes(), readReceiptRow<RealEstate>(Connection(), recnum), m_inst.twpBoro);
    } catch (const PrintError& e) {
        ShowPrintFailure(Printer(), e);
    } catch (const std::exception& e) {
        // The payment stays recorded; only the print failed.
        dialogs().message(QStringLiteral("Print Receipt"), QString::fromLocal8Bit(e.what()), DialogIcon::Critical,
                          DialogButtons::Ok);
    }
}

REReceiptBoxes frmREReceivePayment::receiptBoxes() const
{
    return receiptBoxesOf(*this);
}

// ---- commands

void frmREReceivePayment::cmdDate_Click()
{
    // The flag covers the move of the focus from the old box. It is down again by the time the
    // date box is left, so the new date does get checked.
    SkipLostFocus = true;
    txtDate->setEnabled(true);
    txtDate->setFocus();
    SkipLostFocus = false;
}

void frmREReceivePayment::cmdExit_Click()
{
    close();
}

void frmREReceivePayment::cmdPaymentInfo_Click()
{
    SkipLostFocus = true;
    // Worked out again from the bill on screen, so the text shown does not depend on what the
    // shared PaymentInfoText held before.
    PaymentInfoText = GetREPaymentInfo(m_bill.master, m_inst.twpBoro);
    ShowPaymentInformation(PaymentInfoText);
    txtPayor->setFocus();
    SkipLostFocus = false;
}

void frmREReceivePayment::cmdPrevComments_Click()
{
    SkipLostFocus = true;
    txtChecknum->setText(PrevChecknum);
    SkipLostFocus = false;
}

void frmREReceivePayment::cmdPrevPayor_Click()
{
    SkipLostFocus = true;
    // Brings back the payor that rememberPayor kept at the last confirmed Accept, even if that
    // payment was then refused.
    restorePreviousPayor(*this);
    SkipLostFocus = false;
}

void frmREReceivePayment::cmdPrintScreen_Click()
{
    SkipLostFocus = true;
    PrintWindowImage(this);  // on the current printer: no printer role is looked up here
    SkipLostFocus = false;
}

void frmREReceivePayment::cmdQuery_Click()
{
    SkipLostFocus = true;
    // Found by its registered name, which has to match the one cmdAccept_Click uses to refresh the
    // list after a posting.
    windows().showByName(QStringLiteral("frmREQueryLK"));
    SkipLostFocus = false;
}
