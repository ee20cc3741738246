/*
 * Declares the modal window that shares one payment's overpayment out over refunds, with its
 * controls public so that the shared refund helpers can work on them.
 */
#pragma once

#include "payments/ReceivePayment.h"

#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// Apply Per Capita Refunds: the overpayment of one payment as one or more refunds.
class frmPCRefund : public QWidget
{
    Q_OBJECT
public:
    static constexpr WindowPlacement placement = WindowPlacement::Separate;

    explicit frmPCRefund(QWidget* parent = nullptr);

    // Reads the hand-over record and RefundAmount, so it has to run after both are set and before
    // the window is used.
    void Form_Load();
    void cmdDisplayOwnersAddress_Click();
    void cboState_KeyPress(QChar& key);
    void cmdApplyRefund_Click();

    // Refunds accepted since Form_Load, which sets it back to 0; refused entries are not counted.
    int RefundRowCount = 0;

    QLabel* lblControl = nullptr;
    QLineEdit* txtControl = nullptr;
    QLabel* lblBillNo = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QLabel* lblAdjNo = nullptr;
    QLineEdit* txtAdjNo = nullptr;
    QGroupBox* fraRefundInfo = nullptr;
    QLabel* lblRefund = nullptr;
    QLineEdit* txtRefund = nullptr;
    QLabel* lblRefundLeft = nullptr;
    // Holds the amount still to be refunded as formatted text, from which the next click works.
    QLineEdit* txtRefundLeft = nullptr;
    QPushButton* cmdDisplayOwnersAddress = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblAddr1 = nullptr;
    QLineEdit* txtAddr1 = nullptr;
    QLabel* lblAddr2 = nullptr;
    QLineEdit* txtAddr2 = nullptr;
    QLabel* lblCity = nullptr;
    QLineEdit* txtCity = nullptr;
    QLabel* lblState = nullptr;
    QComboBox* cboState = nullptr;
    QLabel* lblZipCode = nullptr;
    QLineEdit* txtZipCode = nullptr;
    QLabel* lblZipDash = nullptr;
    QLineEdit* txtZipCode2 = nullptr;
    QLabel* lblDesc1 = nullptr;
    QLineEdit* txtDesc1 = nullptr;
    QPushButton* cmdApplyRefund = nullptr;

private:
    void createControls();
};
