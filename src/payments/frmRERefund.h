#pragma once

#include "app/platform/WindowRegistry.h"
#include "payments/ReceivePayment.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class frmREReceivePayment;

// "Apply Refunds": splits the refund of a payment over one or more payees. The refunds are handed
// to the payment window, which writes them with the receipt in one transaction.
class frmRERefund : public QWidget
{
    Q_OBJECT
public:
    static constexpr auto placement = WindowPlacement::Separate;
    explicit frmRERefund(QWidget* parent = nullptr);

    void Form_Load();
    void cmdApplyRefund_Click();
    void cmdDisplayOwnersAddress_Click();
    void txtRefund_LostFocus();

    QLineEdit *txtControl, *txtMap3, *txtMap4, *txtMap5, *txtBillNo, *txtAdjNo, *txtRecnum;
    QLineEdit *txtRefund, *txtRefundLeft, *txtName, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2, *txtDesc1;
    QComboBox* cboState;
    QPushButton *cmdApplyRefund, *cmdDisplayOwnersAddress;

    int RefundSequence = 0;
    // The payment window whose refund this is; Accept sets it before showing this window.
    static QPointer<frmREReceivePayment> Source;

private:
    void createControls();
    QPointer<frmREReceivePayment> m_payment;
    Money m_left;
};
