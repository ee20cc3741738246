#pragma once

#include "payments/PCPosting.h"
#include "payments/PCReceipt.h"
#include "payments/PaymentWindows.h"

#include "platform/ProgramState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

// Receive Payment for per capita and occupation bills.
class frmPCReceivePayment : public QWidget, public PreviousPayor
{
    Q_OBJECT
public:
    explicit frmPCReceivePayment(QWidget* parent = nullptr);

    void Form_Load();
    void Form_LostFocus();

    // The bill box; the query windows hand a bill over through these three.
    void cmdClearScreen_Click();
    void txtBillNo_KeyPress(QChar& key);
    void txtBillNo_Change();
    void txtBillNo_LostFocus();

    // Periods and amounts due.
    void ShowPCBillFields();
    void ShowPCAddressChange();
    void FillPCAmountsDue();
    void RecalcPCPaymentAmount();
    void chkCounty_Click();
    void chkTwp_Click();
    void chkSchool_Click();
    void txtDate_LostFocus();
    void txtAmount_LostFocus();

    void cmdAccept_Click();

    // Commands and entry aids.
    void cmdAccept_MouseDown();
    void cmdClearScreen_MouseDown();
    void cmdDate_Click();
    void cmdDate_MouseDown();
    void cmdExit_Click();
    void cmdExit_MouseDown();
    void cmdPaymentInfo_Click();
    void cmdPaymentInfo_MouseDown();
    void cmdPrevComments_Click();
    void cmdPrevPayor_Click();
    void cmdPrevPayor_MouseDown();
    void cmdPrintScreen_Click();
    void cmdPrintScreen_MouseDown();
    void cmdQuery_Click();
    void cmdQuery_MouseDown();
    void txtChecknum_LostFocus();
    void txtPayor_LostFocus();
    void txtPayor_GotFocus();
    void txtPCity_GotFocus();
    void txtPZipCode_GotFocus();
    void txtPZipCode2_GotFocus();

    // What the refund window and the receipt take from the payment shown.
    Payor payorShown() const;
    Payor ownerShown() const;
    PCReceiptParties receiptParties() const;

    // Window-level state other windows and tests look at.
    bool SkipFocusChecks = false;
    bool ClearAfterAccept = false;
    QString CPeriod, TPeriod, SPeriod;
    int CountyTick = 0, TwpTick = 0, SchoolTick = 0;
    QString LastDate, LastPayor, LastChecknum, LastAmount;

    QLabel* lblDateReceived = nullptr;
    QLineEdit* txtDate = nullptr;
    QPushButton* cmdDate = nullptr;
    QLabel* lblBill = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QLabel* lblAdjNo = nullptr;
    QLineEdit* txtAdjNo = nullptr;

    QGroupBox* fraAddress = nullptr;
    QLineEdit* txtControl = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtAddr1 = nullptr;
    QLineEdit* txtAddr2 = nullptr;
    QLineEdit* txtCity = nullptr;
    QComboBox* cboState = nullptr;
    QLineEdit* txtZipCode = nullptr;
    QLabel* lblZipDash = nullptr;
    QLineEdit* txtZipCode2 = nullptr;
    QLineEdit* txtOccuCode = nullptr;
    QLineEdit* txtOccuDesc = nullptr;
    QLineEdit* txtOccuValue = nullptr;
    QLineEdit* txtBirthdate = nullptr;

    QGroupBox* fraAmounts = nullptr;
    QLabel* lblCPeriod = nullptr;
    QLabel* lblTPeriod = nullptr;
    QLabel* lblSPeriod = nullptr;
    QLabel* lblCPerCapita = nullptr;
    QLabel* lblCOccuPation = nullptr;
    QLabel* lblCTotal = nullptr;
    QLabel* lblTPerCapita = nullptr;
    QLabel* lblTOccupation = nullptr;
    QLabel* lblTTotal = nullptr;
    QLabel* lblSPerCapita = nullptr;
    QLabel* lblSOccupation = nullptr;
    QLabel* lblSTotal = nullptr;
    QLineEdit* txtCPerCapita = nullptr;
    QLineEdit* txtCOccupation = nullptr;
    QLineEdit* txtCTotal = nullptr;
    QLineEdit* txtTPerCapita = nullptr;
    QLineEdit* txtTOccupation = nullptr;
    QLineEdit* txtTTotal = nullptr;
    QLineEdit* txtSPerCapita = nullptr;
    QLineEdit* txtSOccupation = nullptr;
    QLineEdit* txtSTotal = nullptr;
    QLabel* lblTotal = nullptr;
    QLineEdit* txtTotal = nullptr;
    QLabel* lblAdjustment = nullptr;
    QLabel* lblAddressChange = nullptr;

    QGroupBox* fraPaymentInfo = nullptr;
    QCheckBox* chkCounty = nullptr;
    QCheckBox* chkTwp = nullptr;
    QCheckBox* chkSchool = nullptr;
    QPushButton* cmdPaymentInfo = nullptr;
    QLabel* lblPaymentReceived = nullptr;
    QPushButton* cmdPrevPayor = nullptr;
    QLineEdit* txtPayor = nullptr;
    QLineEdit* txtPAddr1 = nullptr;
    QLineEdit* txtPAddr2 = nullptr;
    QLineEdit* txtPCity = nullptr;
    QComboBox* cboPState = nullptr;
    QLineEdit* txtPZipCode = nullptr;
    QLabel* lblPZipDash = nullptr;
    QLineEdit* txtPZipCode2 = nullptr;
    QPushButton* cmdPrevComments = nullptr;
    QLineEdit* txtChecknum = nullptr;
    QLineEdit* txtAmount = nullptr;

    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdClearScreen = nullptr;
    QPushButton* cmdQuery = nullptr;
    QPushButton* cmdPrintScreen = nullptr;
    QPushButton* cmdExit = nullptr;
    QCheckBox* chkPrintReceipt = nullptr;

    // The bill shown: its PCMaster row (BillRecordset) and the row whose amounts are owed.
    const std::optional<CurrentBill>& bill() const { return m_bill; }
    const AmountsAtPeriods& amountsDue() const { return m_due; }
    const Installation& installation() const { return m_inst; }

private:
    void createControls();
    void wireControls();
    void setPeriods(const QDate& received);
    void showRates();
    // After a write refused as changed elsewhere: rate rows no longer as the write saw them are
    // read again, so that the bill called up again is worked out from them.
    void readRatesAgainIfChanged(const CalledUp& seen);
    bool billShown() const { return !txtBillNo->isEnabled(); }
    // Enabling or disabling moves the focus; no box's check may run because of it.
    void setEnabledQuietly(QWidget* w, bool enabled);
    void tickClicked(Body body);
    void setBodyBoxesEnabled(Body body, bool enabled);
    bool acceptDate();
    bool acceptEntries();
    void printReceipt(const QString& recnum);

    std::array<QCheckBox*, 3> ticks() const { return {chkCounty, chkTwp, chkSchool}; }
    std::array<bool, 3> ticked() const;

    Installation m_inst;
    std::array<bool, 3> m_bodyInUse{true, true, true};
    std::array<Period, 3> m_periods{Period::Face, Period::Face, Period::Face};
    QString m_periodsDate;  // the date text the periods were worked out from
    std::optional<CurrentBill> m_bill;
    AmountsAtPeriods m_due;
};
