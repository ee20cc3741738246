#pragma once

#include "payments/ReceivePayment.h"
#include "payments/PaymentWindows.h"
#include "payments/Receipts.h"

#include "platform/ProgramState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <array>

// "Receive Payment": calls up a real estate bill, shows what is due per taxing body for the date
// received, and posts the payment with its receipt.
class frmREReceivePayment : public QWidget, public PreviousPayor
{
    Q_OBJECT
public:
    explicit frmREReceivePayment(QWidget* parent = nullptr);

    void Form_Load();
    void txtBillNo_LostFocus();
    void txtBillNo_Change();
    void cmdClearScreen_Click();
    void txtDate_LostFocus();
    void txtAmount_LostFocus();
    void txtPayor_LostFocus();
    void txtChecknum_LostFocus();
    void chkCounty_Click();
    void chkTwp_Click();
    void chkSchool_Click();
    void chkPay1_Click();
    void chkPay2_Click();
    void chkPay3_Click();
    void optAll_Click();
    void optTwpOnly_Click();
    void optStLtOnly_Click();
    void cmdAccept_Click();
    void cmdDate_Click();
    void cmdExit_Click();
    void cmdPaymentInfo_Click();
    void cmdPrevComments_Click();
    void cmdPrevPayor_Click();
    void cmdPrintScreen_Click();
    void cmdQuery_Click();
    void Form_GotFocus() { SkipLostFocus = false; }
    void Form_LostFocus() { SkipLostFocus = true; }

    // The boxes the receipt prints, by their names.
    REReceiptBoxes receiptBoxes() const;

    // Top line and property
    QLineEdit *txtDate, *txtBillNo, *txtAdjNo;
    QPushButton* cmdDate;
    QGroupBox* fraAddress;
    QLineEdit *txtControl, *txtName, *txtCoOwner, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2;
    QComboBox *cboState, *cboLandUse;
    QCheckBox* chkHFFlag;
    QLineEdit *txtMap3, *txtMap4, *txtMap5, *txtDesc1, *txtDesc2, *txtDesc3, *txtDeedBook, *txtDeedPage, *txtAcreage;
    QLineEdit *txtHSExclusion, *txtFSExclusion, *txtAssLand, *txtAssImpr, *txtAssTotal;
    QGroupBox* fraExclusion;
    QLineEdit* txtExcFace;
    QPushButton *cmdQuery, *cmdClearScreen, *cmdExit, *cmdPrintScreen;
    // Amounts
    QGroupBox* fraAmounts;
    QLabel *lblCPeriod, *lblTPeriod, *lblSPeriod;
    QLabel *lblCounty, *lblLibrary, *lblC1Face, *lblCTotal, *lblTwp, *lblTTotal, *lblSchool, *lblSch1Face, *lblSTotal;
    std::array<QLabel*, 4> lblSpecFace{};  // 1 to 3
    QLineEdit *txtCounty, *txtLibrary, *txtC1Face, *txtCTotal, *txtTwp, *txtTTotal, *txtTotal, *txtSchool, *txtSch1Face, *txtSTotal;
    std::array<QLineEdit*, 4> txtSpecFace{};  // 1 to 3
    QLabel *lblAdjustment, *lblAddressChange, *lblPaymentReceived;
    QGroupBox* fraInstallments;
    QLabel* lblInstPeriod;
    QCheckBox *chkPay1, *chkPay2, *chkPay3;
    QLineEdit *txtPayment1, *txtPayment2, *txtPayment3, *txtInstDFP1, *txtInstDFP2, *txtInstDFP3;
    QLineEdit *txtPayment1Pd, *txtPayment2Pd, *txtPayment3Pd, *txtPaymentDate;
    QGroupBox* fraStLt;
    QRadioButton *optAll, *optTwpOnly, *optStLtOnly;
    // Payment
    QGroupBox* fraPaymentInfo;
    QCheckBox *chkCounty, *chkTwp, *chkSchool, *chkPrintReceipt;
    QPushButton *cmdPaymentInfo, *cmdPrevPayor, *cmdPrevComments, *cmdAccept;
    QLineEdit *txtPayor, *txtPAddr1, *txtPAddr2, *txtPCity, *txtPZipCode, *txtPZipCode2, *txtChecknum, *txtAmount;
    QComboBox* cboPState;

    // Window state shared by the handlers.
    bool SkipLostFocus = false;
    bool ClearingAfterPost = false;
    QString AcceptedDate, AcceptedPayor, AcceptedChecknum, AcceptedAmount;
    int DefaultCountyTick = 0, DefaultTwpTick = 0, DefaultSchoolTick = 0;
    QString CPeriod, TPeriod, SPeriod;
    // The last receipt posted here.
    QString NewReceiptNumber;

    const Installation& installation() const { return m_inst; }
    const REAmountsDue& amountsDue() const { return m_due; }

private:
    void createControls();
    void applyPeriods(const QDate& received);
    void showRates();
    // After a write refused as changed elsewhere: rate rows no longer as the write saw them are
    // read again, so that the bill called up again is worked out from them.
    void readRatesAgainIfChanged(const CalledUp& seen);
    void showBillFields();
    void RecalcREPaymentAmount();
    REPaymentChoice choiceOnScreen() const;
    StreetLightOption selectedOption() const;
    void setTick(QCheckBox* box, bool on);
    void setPayorEnabled(bool on);
    void installmentClicked(int index);
    bool checkEntries();
    void askCopiesAndPrint(const QString& recnum);

    Installation m_inst;
    CurrentBill m_bill;
    bool m_billOpen = false;
    QDate m_received;
    REAmountsDue m_due;
    StreetLightOption m_split = StreetLightOption::All;  // the part the amounts show
    int m_filling = 0;  // ticks set while the window fills itself run no recalculation of their own
};
