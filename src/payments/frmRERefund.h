#pragma once

#include "platform/WindowRegistry.h"
#include "payments/ReceivePayment.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// "Apply Refunds": splits the refund of a payment over one or more payees. The bill and payor come
// through refundHandOver(), and the refunds go back through it to the payment window, which writes
// them with the receipt in one transaction.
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

private:
    void createControls();
    Money m_left;
};
