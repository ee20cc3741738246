#pragma once

#include "addresses/MortgageImport.h"
#include "payments/ReceivePayment.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <array>

// "Diskette Update From Mortgage Companies": posts the payments of the mortgage companies' file,
// listing every record it cannot post on the letter printer. Its menu entry is hidden.
class frmREMortgageCompanies : public QWidget
{
    Q_OBJECT
public:
    explicit frmREMortgageCompanies(QWidget* parent = nullptr);

    void Form_Load();
    // One run per activation; an activation while a run is under way (its own message boxes
    // hand the activation back) starts none.
    void Form_Activate();
    void ImportMortgagePayments();
    // The bill look-up of the one box the collector may type in: the bill is shown; what the run
    // does with a record is the run's (nothing is printed or posted from here).
    void txtBillNo_LostFocus();

    QLineEdit *txtDate, *txtBillNo, *txtAdjNo;
    QGroupBox* fraAddress;
    QLineEdit *txtControl, *txtName, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2, *txtMap;
    QLineEdit *txtDesc1, *txtDesc2, *txtDesc3, *txtDeedBook, *txtDeedPage, *txtAcreage, *txtAssLand, *txtAssImpr;
    QLineEdit* txtAssTotal;
    QComboBox *cboState, *cboLandUse;
    QGroupBox* fraAmounts;
    QLabel *lblC1Face, *lblTwp;
    std::array<QLabel*, 4> lblSpecFace{};      // 1 to 3
    std::array<QLineEdit*, 4> txtSpecFace{};   // 1 to 3
    QLineEdit *txtCounty, *txtC1Face, *txtCTotal, *txtTwp, *txtTTotal, *txtTotal;
    QGroupBox* fraPaymentInfo;
    QLineEdit *txtPayor, *txtChecknum, *txtAmount;

    // The period the amounts show: at load by today's date, then the one each record matched.
    Period PeriodShown = Period::Face;

private:
    void createControls();
    void showRecord(const MortgageRecord& r);
    void ShowMortgageBillProperty(const CurrentBill& bill);
    void ComputeMortgagePeriodAmounts(const BillRecord& billRow);
    void runOnce();

    Installation m_inst;
    bool m_running = false;
    bool m_ownBoxOpen = false;
};
