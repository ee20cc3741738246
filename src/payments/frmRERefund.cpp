/*
 * Hands out one refund over one or more payees until nothing of it is left. Form_Load copies
 * RefundAmount into m_left, the part not yet given out, and fills the boxes from refundHandOver().
 * Each APPLY REFUND then has applyRefundEntry judge the entry against m_left, and an accepted
 * amount is taken off. While something remains the entry is cleared for the next payee; at zero
 * finishRefunds ends the split. The constructor only builds the controls, so Form_Load must run
 * before a refund is applied.
 */
#include "payments/frmRERefund.h"

#include "common/MdlPublicFunctions.h"
#include "platform/Controls.h"
#include "platform/TypingLimit.h"
#include "platform/Handlers.h"
#include "payments/PaymentWindows.h"

#include "platform/Dialogs.h"
#include "platform/FocusEvents.h"
#include "platform/KeyPress.h"
#include "platform/ProgramState.h"
#include "platform/Twips.h"
#include "db/Recordset.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// One mask both writes and parses the amounts, so text the window formatted itself is read back by
// the same rules.
const QString& AmountMask = RefundAmountMask;

} // namespace

frmRERefund::frmRERefund(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRERefund"));
    setWindowTitle(QStringLiteral("Apply Refunds"));
    createControls();
}

void frmRERefund::createControls()
{
    resize(twips(9720, 5970));
    QFont bold = font();
    bold.setBold(true);
    newLabel(this, QStringLiteral("Control #:"), twips(240, 270, 1080, 285));
    txtControl = newBox(this, twips(1320, 240, 735, 285), MaxTyped{6});
    newLabel(this, QStringLiteral("Map #:"), twips(2280, 270, 700, 285));
    txtMap3 = newBox(this, twips(3000, 240, 855, 285), MaxTyped{8});
    txtMap4 = newBox(this, twips(3960, 240, 735, 285), MaxTyped{6});
    txtMap5 = newBox(this, twips(4800, 240, 1095, 285), MaxTyped{9});
    newLabel(this, QStringLiteral("Bill #:"), twips(6000, 270, 600, 285));
    txtBillNo = newBox(this, twips(6600, 240, 855, 285));
    newLabel(this, QStringLiteral("Adj #:"), twips(7680, 270, 600, 285));
    txtAdjNo = newBox(this, twips(8280, 240, 375, 285), MaxTyped{2});
    // Disabled boxes still take setText, so Form_Load can fill them while the user can't alter
    // which bill is refunded.
    for (QLineEdit* e : {txtControl, txtMap3, txtMap4, txtMap5, txtBillNo, txtAdjNo})
        e->setEnabled(false);
    for (QLineEdit* e : {txtControl, txtBillNo, txtAdjNo})
        e->setFont(bold);
    QLabel* recLabel = newLabel(this, QStringLiteral("Receipt #:"), twips(240, 750, 1080, 285));
    txtRecnum = newBox(this, twips(1320, 720, 1695, 285));
    recLabel->hide();
    txtRecnum->hide();

    auto* fra = new QGroupBox(QStringLiteral("&Refund Information"), this);
    fra->setGeometry(twips(120, 1440, 9375, 3855));
    // Qt passes a parent's font down to its children, so the captions and boxes inside the frame
    // turn bold as well.
    QFont frameFont = fra->font();
    frameFont.setBold(true);
    fra->setFont(frameFont);
    newLabel(fra, QStringLiteral("Refund Amount:"), twips(240, 510, 1560, 285));
    txtRefund = newBox(fra, twips(1800, 480, 1215, 285));
    WritesNumber({txtRefund});
    // Two lines beside the box, and a button as wide as APPLY REFUND below it: in the fonts we
    // ship neither caption fits the original's one-line sizes.
    QLabel* leftLabel = newLabel(fra, QStringLiteral("Refund Amount Left To Be Distributed:"),
        twips(3120, 510, 1900, 285));
    leftLabel->setWordWrap(true);
    // Centres the two lines on the box beside them: 380 + 480 / 2 = 620, against 480 + 285 / 2 =
    // 622 for the box.
    leftLabel->setGeometry(twips(3120, 380, 1900, 480));
    txtRefundLeft = newBox(fra, twips(5040, 480, 1215, 285));
    txtRefundLeft->setEnabled(false);
    txtRefundLeft->setFont(bold);
    cmdDisplayOwnersAddress = new QPushButton(QStringLiteral("Display Owner's Address"), fra);
    cmdDisplayOwnersAddress->setGeometry(twips(6600, 360, 2535, 735));
    newLabel(fra, QStringLiteral("Name:"), twips(1200, 1230, 1100, 285));
    txtName = newBox(fra, twips(2400, 1200, 3255, 285), MaxTyped{50});
    newLabel(fra, QStringLiteral("Address 1:"), twips(1200, 1590, 1100, 285));
    txtAddr1 = newBox(fra, twips(2400, 1560, 3255, 285), MaxTyped{50});
    newLabel(fra, QStringLiteral("Address 2:"), twips(1200, 1950, 1100, 285));
    txtAddr2 = newBox(fra, twips(2400, 1920, 3255, 285), MaxTyped{50});
    newLabel(fra, QStringLiteral("City:"), twips(1200, 2310, 1100, 285));
    txtCity = newBox(fra, twips(2400, 2280, 2535, 285), MaxTyped{25});
    newLabel(fra, QStringLiteral("State:"), twips(1200, 2670, 1100, 285));
    cboState = newCombo(fra, twips(2400, 2640, 615, 315), ComboEntry::TypedAdded);
    capitalsTyped(cboState);
    newLabel(fra, QStringLiteral("Zipcode:"), twips(3120, 2670, 700, 285));
    txtZipCode = newBox(fra, twips(3840, 2640, 735, 285), MaxTyped{5});
    txtZipCode2 = newBox(fra, twips(4680, 2640, 615, 285), MaxTyped{4});
    cmdApplyRefund = new QPushButton(QStringLiteral("APPLY REFUND"), fra);
    cmdApplyRefund->setGeometry(twips(6600, 1920, 2055, 735));
    newLabel(fra, QStringLiteral("Reason for Refund:"), twips(600, 3390, 1800, 285));
    txtDesc1 = newBox(fra, twips(2400, 3360, 3255, 285), MaxTyped{50});
    // Comes after the last box is made, because the pointers listed here are set only when newBox
    // and newCombo return.
    LimitToColumns({{txtName, "LKRefund", "Name"}, {txtAddr1, "LKRefund", "Addr1"}, {txtAddr2, "LKRefund", "Addr2"},
                    {txtCity, "LKRefund", "City"}, {cboState, "LKRefund", "State"}, {txtZipCode, "LKRefund", "ZipCode"},
                    {txtZipCode2, "LKRefund", "ZipCode2"}, {txtDesc1, "LKRefund", "Desc1"}});

    onLostFocus(txtRefund, [this] { txtRefund_LostFocus(); });
    connect(cmdApplyRefund, &QPushButton::clicked, this, Trapped(this, &frmRERefund::cmdApplyRefund_Click));
    connect(cmdDisplayOwnersAddress, &QPushButton::clicked, this,
            Trapped(this, &frmRERefund::cmdDisplayOwnersAddress_Click));
}

void frmRERefund::Form_Load()
{
    centreOnMainWindow(this, 390);
    addStates(cboState);
    // An empty combo selects the first item added to it; -1 undoes that, so the first state in the
    // list isn't taken for the payor's.
    cboState->setCurrentIndex(-1);
    const RefundHandOver& h = refundHandOver();
    txtControl->setText(h.control);
    txtMap3->setText(h.map3);
    txtMap4->setText(h.map4);
    txtMap5->setText(h.map5);
    txtBillNo->setText(h.billNo);
    // Only the test trims: a blank number shows as 0, while " 1" would be shown with its space.
    txtAdjNo->setText(h.adjNo.trimmed().isEmpty() ? QStringLiteral("0") : h.adjNo);
    setAddressBoxes(*this, h.payor);
    m_left = RefundAmount;
    txtRefundLeft->setText(FormatByMask(RefundAmount, AmountMask));
    // Offers the whole refund as the first amount, so a single payee needs no typing here.
    txtRefund->setText(FormatByMask(RefundAmount, AmountMask));
    RefundSequence = 0;
}

void frmRERefund::cmdDisplayOwnersAddress_Click()
{
    setAddressBoxes(*this, refundHandOver().owner);
}

// Rewrites an amount that parses in the mask's form; otherwise the typed text stays and focus
// returns to it. It neither compares the amount with m_left nor changes m_left.
void frmRERefund::txtRefund_LostFocus()
{
    Money amount;
    if (parseAmountForMask(txtRefund->text(), AmountMask, &amount)) {
        txtRefund->setText(FormatByMask(amount, AmountMask));
        return;
    }
    dialogs().message(QStringLiteral("Enter Refund Amount"), QStringLiteral("Invalid Refund Amount"), DialogIcon::Exclamation,
                      DialogButtons::Ok);
    txtRefund->setFocus();
}

// With 100.00 to refund, 60.00 leaves 40.00 and clears the entry; a further 40.00 leaves zero and
// finishes, with RefundSequence at 2. A refused entry returns before either is changed here.
void frmRERefund::cmdApplyRefund_Click()
{
    Money amount;
    if (!applyRefundEntry(*this, m_left, &amount))
        return;
    // Raised only after acceptance, so applyRefundEntry still sees the count of earlier refunds, 0
    // for the first.
    ++RefundSequence;
    m_left -= amount;
    txtRefundLeft->setText(FormatByMask(m_left, AmountMask));
    // Only exactly zero finishes, so no amount above m_left may be accepted: it would step past
    // zero and the window would go on asking.
    if (!m_left.isZero()) {
        clearRefundEntry(*this);
        return;
    }
    finishRefunds(*this);
}
