#include "payments/frmPCRefund.h"

#include "app/platform/Handlers.h"
#include "payments/PaymentWindows.h"

#include "app/platform/Dialogs.h"
#include "app/platform/ProgramState.h"
#include "app/platform/Twips.h"
#include "app/platform/TypingLimit.h"
#include "db/DatabaseConnection.h"
#include "db/Recordset.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

const QString& MoneyMask = RefundAmountMask;

QFont boldFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

// Typed keys upper-cased, as the state list's key handler does.
class UpperCaseKeys : public QObject
{
public:
    UpperCaseKeys(QWidget* target, std::function<void(QChar&)> handler) : QObject(target), m_handler(std::move(handler))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->text().size() != 1 || !key->text().at(0).isLetter())
            return false;
        QChar c = key->text().at(0);
        m_handler(c);
        if (c == key->text().at(0))
            return false;
        QKeyEvent upper(QEvent::KeyPress, key->key(), key->modifiers(), QString(c));
        QCoreApplication::sendEvent(watched, &upper);
        return true;
    }

private:
    std::function<void(QChar&)> m_handler;
};

} // namespace

frmPCRefund::frmPCRefund(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Apply Per Capita Refunds"));
    setWindowModality(Qt::ApplicationModal);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(p);
    setAutoFillBackground(true);
    createControls();
}

void frmPCRefund::createControls()
{
    auto label = [](QWidget* parent, const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(twips(x, y, w, 255));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto box = [](QWidget* parent, int maxLength, int x, int y, int w, const QString& tip) {
        auto* e = new QLineEdit(parent);
        e->setGeometry(twips(x, y, w, 285));
        if (maxLength > 0)
            LimitTyping(e, maxLength);
        if (!tip.isEmpty())
            e->setToolTip(tip);
        return e;
    };

    lblControl = label(this, QStringLiteral("Control #:"), 120, 165, 1000);
    txtControl = box(this, 6, 1200, 150, 1000, QStringLiteral("Enter Control #"));
    lblBillNo = label(this, QStringLiteral("Bill #:"), 2400, 165, 700);
    txtBillNo = box(this, 20, 3200, 150, 1000, QStringLiteral("Enter Control #"));
    lblAdjNo = label(this, QStringLiteral("Adj #:"), 4400, 165, 700);
    txtAdjNo = box(this, 2, 5200, 150, 500, QStringLiteral("Enter Control #"));
    for (QLineEdit* e : {txtControl, txtBillNo, txtAdjNo}) {
        e->setFont(boldFont());
        e->setEnabled(false);
    }

    fraRefundInfo = new QGroupBox(QStringLiteral("&Refund Information"), this);
    fraRefundInfo->setFont(boldFont());
    fraRefundInfo->setGeometry(twips(120, 600, 9480, 5250));
    QWidget* f = fraRefundInfo;
    lblRefund = label(f, QStringLiteral("Refund Amount:"), 120, 375, 1800);
    txtRefund = box(f, 0, 2000, 360, 1400, QString());
    txtRefund->setAlignment(Qt::AlignRight);
    lblRefundLeft = label(f, QStringLiteral("Refund Amount Left To Be Distributed:"), 3500, 375, 3400);
    txtRefundLeft = box(f, 0, 7000, 360, 1400, QString());
    txtRefundLeft->setAlignment(Qt::AlignRight);
    txtRefundLeft->setFont(boldFont());
    txtRefundLeft->setEnabled(false);
    cmdDisplayOwnersAddress = new QPushButton(QStringLiteral("Display Account Address"), f);
    cmdDisplayOwnersAddress->setGeometry(twips(2000, 840, 2600, 375));
    lblName = label(f, QStringLiteral("Name:"), 120, 1395, 1800);
    txtName = box(f, 30, 2000, 1380, 4500, QStringLiteral("Enter Name"));
    lblAddr1 = label(f, QStringLiteral("Address 1:"), 120, 1800, 1800);
    txtAddr1 = box(f, 30, 2000, 1785, 4500, QStringLiteral("Enter Address Line 1"));
    lblAddr2 = label(f, QStringLiteral("Address 2:"), 120, 2205, 1800);
    txtAddr2 = box(f, 30, 2000, 2190, 4500, QStringLiteral("Enter Address Line 2"));
    lblCity = label(f, QStringLiteral("City:"), 120, 2610, 1800);
    txtCity = box(f, 25, 2000, 2595, 3000, QStringLiteral("Enter City"));
    lblState = label(f, QStringLiteral("State:"), 5100, 2610, 700);
    cboState = new QComboBox(f);
    cboState->setEditable(true);
    cboState->setInsertPolicy(QComboBox::NoInsert);
    cboState->setGeometry(twips(5900, 2595, 900, 315));
    cboState->setToolTip(QStringLiteral("Enter State"));
    lblZipCode = label(f, QStringLiteral("Zipcode:"), 120, 3015, 1800);
    txtZipCode = box(f, 5, 2000, 3000, 800, QStringLiteral("Enter Zip Code"));
    lblZipDash = new QLabel(QStringLiteral("-"), f);
    lblZipDash->setGeometry(twips(2850, 3015, 150, 255));
    txtZipCode2 = box(f, 4, 3050, 3000, 700, QStringLiteral("Enter Zip Code Extension"));
    lblDesc1 = label(f, QStringLiteral("Reason for Refund:"), 120, 3420, 1800);
    txtDesc1 = box(f, 30, 2000, 3405, 4500, QStringLiteral("Enter Name"));
    cmdApplyRefund = new QPushButton(QStringLiteral("APPLY REFUND"), f);
    cmdApplyRefund->setGeometry(twips(3600, 4200, 2200, 495));

    connect(cmdDisplayOwnersAddress, &QPushButton::clicked, this, Trapped(this, &frmPCRefund::cmdDisplayOwnersAddress_Click));
    connect(cmdApplyRefund, &QPushButton::clicked, this, Trapped(this, &frmPCRefund::cmdApplyRefund_Click));
    new UpperCaseKeys(cboState, [this](QChar& c) { cboState_KeyPress(c); });
}

void frmPCRefund::Form_Load()
{
    resize(twips(9720, 5970));
    centreOnMainWindow(this, 390);

    addStates(cboState);

    const RefundHandOver& h = refundHandOver();
    txtControl->setText(h.control);
    txtBillNo->setText(h.billNo);
    txtAdjNo->setText(h.adjNo.trimmed().isEmpty() ? QStringLiteral("0") : h.adjNo);
    const QString amount = FormatByMask(RefundAmount, MoneyMask);
    txtRefundLeft->setText(amount);
    txtRefund->setText(amount);
    setAddressBoxes(*this, h.payor);
    RefundRowCount = 0;
}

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
