#include "payments/frmRERefund.h"

#include "app/common/MdlPublicFunctions.h"
#include "app/platform/Handlers.h"
#include "payments/PaymentWindows.h"

#include "app/platform/Dialogs.h"
#include "app/platform/FocusEvents.h"
#include "app/platform/ProgramState.h"
#include "app/platform/Twips.h"
#include "db/Recordset.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

namespace {

const QString& AmountMask = RefundAmountMask;

class UpperCase : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const QString t = static_cast<QKeyEvent*>(e)->text();
        if (t.isEmpty() || t == t.toUpper() || !t.at(0).isLetter())
            return false;
        if (auto* line = static_cast<QComboBox*>(o)->lineEdit())
            line->insert(t.toUpper());
        return true;
    }
};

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
    auto label = [](QWidget* parent, const QString& text, int l, int t, int w) {
        auto* lb = new QLabel(text, parent);
        lb->setGeometry(twips(l, t + 30, w, 285));
        return lb;
    };
    auto box = [](QWidget* parent, int l, int t, int w, int len = 0) {
        auto* e = new QLineEdit(parent);
        e->setGeometry(twips(l, t, w, 285));
        if (len)
            e->setMaxLength(len);
        return e;
    };
    QFont bold = font();
    bold.setBold(true);
    label(this, QStringLiteral("Control #:"), 240, 240, 1080);
    txtControl = box(this, 1320, 240, 735, 6);
    label(this, QStringLiteral("Map #:"), 2280, 240, 700);
    txtMap3 = box(this, 3000, 240, 855, 8);
    txtMap4 = box(this, 3960, 240, 735, 6);
    txtMap5 = box(this, 4800, 240, 1095, 9);
    label(this, QStringLiteral("Bill #:"), 6000, 240, 600);
    txtBillNo = box(this, 6600, 240, 855);
    label(this, QStringLiteral("Adj #:"), 7680, 240, 600);
    txtAdjNo = box(this, 8280, 240, 375, 2);
    for (QLineEdit* e : {txtControl, txtMap3, txtMap4, txtMap5, txtBillNo, txtAdjNo})
        e->setEnabled(false);
    for (QLineEdit* e : {txtControl, txtBillNo, txtAdjNo})
        e->setFont(bold);
    QLabel* recLabel = label(this, QStringLiteral("Receipt #:"), 240, 720, 1080);
    txtRecnum = box(this, 1320, 720, 1695);
    recLabel->hide();
    txtRecnum->hide();

    auto* fra = new QGroupBox(QStringLiteral("&Refund Information"), this);
    fra->setGeometry(twips(120, 1440, 9375, 3855));
    QFont frameFont = fra->font();
    frameFont.setBold(true);
    fra->setFont(frameFont);
    label(fra, QStringLiteral("Refund Amount:"), 240, 480, 1560);
    txtRefund = box(fra, 1800, 480, 1215);
    // Two lines beside the box, and a button as wide as APPLY REFUND below it: in the fonts we
    // ship neither caption fits the original's one-line sizes.
    QLabel* leftLabel = label(fra, QStringLiteral("Refund Amount Left To Be Distributed:"), 3120, 480, 1900);
    leftLabel->setWordWrap(true);
    leftLabel->setGeometry(twips(3120, 380, 1900, 480));
    txtRefundLeft = box(fra, 5040, 480, 1215);
    txtRefundLeft->setEnabled(false);
    txtRefundLeft->setFont(bold);
    cmdDisplayOwnersAddress = new QPushButton(QStringLiteral("Display Owner's Address"), fra);
    cmdDisplayOwnersAddress->setGeometry(twips(6600, 360, 2535, 735));
    label(fra, QStringLiteral("Name:"), 1200, 1200, 1100);
    txtName = box(fra, 2400, 1200, 3255, 50);
    label(fra, QStringLiteral("Address 1:"), 1200, 1560, 1100);
    txtAddr1 = box(fra, 2400, 1560, 3255, 50);
    label(fra, QStringLiteral("Address 2:"), 1200, 1920, 1100);
    txtAddr2 = box(fra, 2400, 1920, 3255, 50);
    label(fra, QStringLiteral("City:"), 1200, 2280, 1100);
    txtCity = box(fra, 2400, 2280, 2535, 25);
    label(fra, QStringLiteral("State:"), 1200, 2640, 1100);
    cboState = new QComboBox(fra);
    cboState->setGeometry(twips(2400, 2640, 615, 315));
    cboState->setEditable(true);
    cboState->installEventFilter(new UpperCase(cboState));
    label(fra, QStringLiteral("Zipcode:"), 3120, 2640, 700);
    txtZipCode = box(fra, 3840, 2640, 735, 5);
    txtZipCode2 = box(fra, 4680, 2640, 615, 4);
    cmdApplyRefund = new QPushButton(QStringLiteral("APPLY REFUND"), fra);
    cmdApplyRefund->setGeometry(twips(6600, 1920, 2055, 735));
    label(fra, QStringLiteral("Reason for Refund:"), 600, 3360, 1800);
    txtDesc1 = box(fra, 2400, 3360, 3255, 50);

    onLostFocus(txtRefund, [this] { txtRefund_LostFocus(); });
    connect(cmdApplyRefund, &QPushButton::clicked, this, Trapped(this, &frmRERefund::cmdApplyRefund_Click));
    connect(cmdDisplayOwnersAddress, &QPushButton::clicked, this, Trapped(this, &frmRERefund::cmdDisplayOwnersAddress_Click));
}

void frmRERefund::Form_Load()
{
    centreOnMainWindow(this, 390);
    addStates(cboState);
    cboState->setCurrentIndex(-1);
    const RefundHandOver& h = refundHandOver();
    txtControl->setText(h.control);
    txtMap3->setText(h.map3);
    txtMap4->setText(h.map4);
    txtMap5->setText(h.map5);
    txtBillNo->setText(h.billNo);
    txtAdjNo->setText(h.adjNo.trimmed().isEmpty() ? QStringLiteral("0") : h.adjNo);
    setAddressBoxes(*this, h.payor);
    m_left = RefundAmount;
    txtRefundLeft->setText(FormatByMask(RefundAmount, AmountMask));
    txtRefund->setText(FormatByMask(RefundAmount, AmountMask));
    RefundSequence = 0;
}

void frmRERefund::cmdDisplayOwnersAddress_Click()
{
    setAddressBoxes(*this, refundHandOver().owner);
}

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

void frmRERefund::cmdApplyRefund_Click()
{
    Money amount;
    if (!applyRefundEntry(*this, m_left, &amount))
        return;
    ++RefundSequence;
    m_left -= amount;
    txtRefundLeft->setText(FormatByMask(m_left, AmountMask));
    if (!m_left.isZero()) {
        clearRefundEntry(*this);
        return;
    }
    finishRefunds(*this);
}
