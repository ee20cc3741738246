#pragma once

#include "queries/QueryListWindow.h"

// "Query Per Capita Tax Billing File": every per capita bill, under its billed name and the names
// of its address changes.
class frmPCQueryLK : public QueryListWindow
{
    Q_OBJECT
public:
    explicit frmPCQueryLK(QWidget* parent = nullptr);
    ~frmPCQueryLK() override;

    void Form_Load();
    void Form_Activate();
    void Form_Unload() override;
    void optName_Click();
    void optBillNo_Click();
    void optControl_Click();
    void txtBillNo_LostFocus();
    void cmdSearch_Click();
    void cmdClearScreen_Click();
    void cmdPrintScreen_Click();
    void cmdPaymentInfo_Click();
    void dtgMasterList_DblClick();
    void cmdPayment_Click();
    void cmdAdjust_Click();
    void cmdAddress_Click();
    void cmdPrintTaxBill_Click();

    QGroupBox* fraSearchType = nullptr;
    QRadioButton* optName = nullptr;
    QRadioButton* optBillNo = nullptr;
    QRadioButton* optControl = nullptr;
    QGroupBox* fraName = nullptr;
    QLineEdit* txtName = nullptr;
    QGroupBox* fraBillNo = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QGroupBox* fraControl = nullptr;
    QLineEdit* txtControl = nullptr;
    QPushButton* cmdPrintScreen = nullptr;
    QPushButton* cmdPayment = nullptr;
    QPushButton* cmdAdjust = nullptr;
    QPushButton* cmdAddress = nullptr;
    QPushButton* cmdPrintTaxBill = nullptr;
    QPushButton* cmdPaymentInfo = nullptr;

private:
    void createControls();
    void setRowButtonsEnabled(bool enabled) override;

    InstallationRows m_installation;
    bool m_firstActivation = false;
};
