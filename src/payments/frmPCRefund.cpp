/*
 * Splits an overpayment into one or more refunds, each with its own payee and reason. Form_Load
 * fills the window from the shared refundHandOver() record and RefundAmount, so both have to be
 * set before it runs. An accepted entry is subtracted from the amount left, and the entry boxes
 * are emptied for another until that amount reaches zero, when finishRefunds takes over. The
 * amount left is kept as text in txtRefundLeft and parsed back on each click, so that box is
 * working state as well as display.
 */
#include "payments/frmPCRefund.h"

#include "platform/Controls.h"
#include "platform/TypingLimit.h"
#include "platform/Handlers.h"
#include "payments/PaymentWindows.h"

#include "platform/Dialogs.h"
#include "platform/KeyPress.h"
#include "platform/ProgramState.h"
#include "platform/Twips.h"
#include "db/DatabaseConnection.h"
#include "db/Recordset.h"

namespace {

QLineEdit* withTip(QLineEdit* box, const QString& tip)
{
    box->setToolTip(tip);
    return box;
}

// Both the amounts filled in at load and the remainder rewritten after a refund go through this
// mask, so its output has to stay readable by parseAmount.
const QString& MoneyMask = RefundAmountMask;

QFont boldFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

} // namespace

// Builds the controls without data; the payment's values come in Form_Load. Application modality
// blocks the window underneath, so the payment can't be changed there while its refund is shared
// out.
frmPCRefund::frmPCRefund(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Apply Per Capita Refunds"));
    setWindowModality(Qt::ApplicationModal);
    setPerCapitaBackground(this);
    createControls();
}

void frmPCRefund::createControls()
{

    lblControl = newLabel(this, QStringLiteral("Control #:"), twips(120, 165, 1000, 255), RightAligned);
    txtControl = withTip(newBox(this, twips(1200, 150, 1000, 285), MaxTyped{6}), QStringLiteral("Enter Control #"));
    lblBillNo = newLabel(this, QStringLiteral("Bill #:"), twips(2400, 165, 700, 255), RightAligned);
    txtBillNo = withTip(newBox(this, twips(3200, 150, 1000, 285), MaxTyped{20}), QStringLiteral("Enter Control #"));
    lblAdjNo = newLabel(this, QStringLiteral("Adj #:"), twips(4400, 165, 700, 255), RightAligned);
    txtAdjNo = withTip(newBox(this, twips(5200, 150, 500, 285), MaxTyped{2}), QStringLiteral("Enter Control #"));
    for (QLineEdit* e : {txtControl, txtBillNo, txtAdjNo}) {
        e->setFont(boldFont());
        e->setEnabled(false);
    }

    fraRefundInfo = new QGroupBox(QStringLiteral("&Refund Information"), this);
    fraRefundInfo->setFont(boldFont());
    fraRefundInfo->setGeometry(twips(120, 600, 9480, 5250));
    QWidget* f = fraRefundInfo;
    lblRefund = newLabel(f, QStringLiteral("Refund Amount:"), twips(120, 375, 1800, 255), RightAligned);
    txtRefund = newBox(f, twips(2000, 360, 1400, 285));
    WritesNumber({txtRefund});
    txtRefund->setAlignment(Qt::AlignRight);
    lblRefundLeft = newLabel(f, QStringLiteral("Refund Amount Left To Be Distributed:"),
        twips(3500, 375, 3400, 255), RightAligned);
    txtRefundLeft = newBox(f, twips(7000, 360, 1400, 285));
    txtRefundLeft->setAlignment(Qt::AlignRight);
    txtRefundLeft->setFont(boldFont());
    // Disabled because cmdApplyRefund_Click takes the remainder from this text; a typed value
    // would change how much may still be refunded.
    txtRefundLeft->setEnabled(false);
    cmdDisplayOwnersAddress = new QPushButton(QStringLiteral("Display Account Address"), f);
    cmdDisplayOwnersAddress->setGeometry(twips(2000, 840, 2600, 375));
    lblName = newLabel(f, QStringLiteral("Name:"), twips(120, 1395, 1800, 255), RightAligned);
    txtName = withTip(newBox(f, twips(2000, 1380, 4500, 285), MaxTyped{30}), QStringLiteral("Enter Name"));
    lblAddr1 = newLabel(f, QStringLiteral("Address 1:"), twips(120, 1800, 1800, 255), RightAligned);
    txtAddr1 = withTip(newBox(f, twips(2000, 1785, 4500, 285), MaxTyped{30}), QStringLiteral("Enter Address Line 1"));
    lblAddr2 = newLabel(f, QStringLiteral("Address 2:"), twips(120, 2205, 1800, 255), RightAligned);
    txtAddr2 = withTip(newBox(f, twips(2000, 2190, 4500, 285), MaxTyped{30}), QStringLiteral("Enter Address Line 2"));
    lblCity = newLabel(f, QStringLiteral("City:"), twips(120, 2610, 1800, 255), RightAligned);
    txtCity = withTip(newBox(f, twips(2000, 2595, 3000, 285), MaxTyped{25}), QStringLiteral("Enter City"));
    lblState = newLabel(f, QStringLiteral("State:"), twips(5100, 2610, 700, 255), RightAligned);
    cboState = newCombo(f, twips(5900, 2595, 900, 315));
    cboState->setToolTip(QStringLiteral("Enter State"));
    lblZipCode = newLabel(f, QStringLiteral("Zipcode:"), twips(120, 3015, 1800, 255), RightAligned);
    txtZipCode = withTip(newBox(f, twips(2000, 3000, 800, 285), MaxTyped{5}), QStringLiteral("Enter Zip Code"));
    lblZipDash = new QLabel(QStringLiteral("-"), f);
    lblZipDash->setGeometry(twips(2850, 3015, 150, 255));
    txtZipCode2 = withTip(newBox(f,
        twips(3050, 3000, 700, 285), MaxTyped{4}), QStringLiteral("Enter Zip Code Extension"));
    lblDesc1 = newLabel(f, QStringLiteral("Reason for Refund:"), twips(120, 3420, 1800, 255), RightAligned);
    txtDesc1 = withTip(newBox(f, twips(2000, 3405, 4500, 285), MaxTyped{30}), QStringLiteral("Enter Name"));
    LimitToColumns({{txtName, "PCRefund", "Name"}, {txtAddr1, "PCRefund", "Addr1"}, {txtAddr2, "PCRefund", "Addr2"},
                    {txtCity, "PCRefund", "City"}, {cboState, "PCRefund", "State"}, {txtZipCode, "PCRefund", "ZipCode"},
                    {txtZipCode2, "PCRefund", "ZipCode2"}, {txtDesc1, "PCRefund", "Desc1"}});
    cmdApplyRefund = new QPushButton(QStringLiteral("APPLY REFUND"), f);
    cmdApplyRefund->setGeometry(twips(3600, 4200, 2200, 495));

    connect(cmdDisplayOwnersAddress, &QPushButton::clicked, this,
            Trapped(this, &frmPCRefund::cmdDisplayOwnersAddress_Click));
    connect(cmdApplyRefund, &QPushButton::clicked, this, Trapped(this, &frmPCRefund::cmdApplyRefund_Click));
    // A combo box has no key signal of its own, so the typed key is caught here and passed on by
    // reference for upper-casing.
    onKeyTyped(cboState, [this](QChar& c) { cboState_KeyPress(c); });
}

// Proposes the whole overpayment as the first refund, made out to the payor. With RefundAmount at
// 12.50 both amount boxes start at 12.50, and applying the entry unchanged leaves zero and
// finishes in one step.
void frmPCRefund::Form_Load()
{
    resize(twips(9720, 5970));
    centreOnMainWindow(this, 390);

    addStates(cboState);

    const RefundHandOver& h = refundHandOver();
    txtControl->setText(h.control);
    txtBillNo->setText(h.billNo);
    // A blank adjustment number is shown as 0 instead of an empty box.
    txtAdjNo->setText(h.adjNo.trimmed().isEmpty() ? QStringLiteral("0") : h.adjNo);
    const QString amount = FormatByMask(RefundAmount, MoneyMask);
    txtRefundLeft->setText(amount);
    txtRefund->setText(amount);
    setAddressBoxes(*this, h.payor);
    RefundRowCount = 0;
}

// Puts the account owner in place of the payor through the same helper that Form_Load uses, so
// both addresses fill the same boxes.
void frmPCRefund::cmdDisplayOwnersAddress_Click()
{
    setAddressBoxes(*this, refundHandOver().owner);
}

void frmPCRefund::cboState_KeyPress(QChar& key)
{
    key = key.toUpper();
}

void frmPCRefund::cmdApplyRefund_Click()
{
    Money left;
    parseAmount(txtRefundLeft->text(), &left);
    Money refund;
    // A refused entry returns before the count and the remainder change, so it can be corrected
    // and applied again.
    if (!applyRefundEntry(*this, left, &refund))
        return;
    ++RefundRowCount;
    txtRefundLeft->setText(FormatByMask(left - refund, MoneyMask));

    Money stillLeft;
    parseAmount(txtRefundLeft->text(), &stillLeft);
    if (!stillLeft.isZero()) {
        dialogs().message(QStringLiteral("Apply Refund"),
                          QStringLiteral("There is still ") + txtRefundLeft->text()
                              + QStringLiteral(" left to refund. Please continue."),
                          DialogIcon::None, DialogButtons::Ok);
        clearRefundEntry(*this);
        return;
    }
    finishRefunds(*this);
}
