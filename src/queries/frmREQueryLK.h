#pragma once

#include "queries/QueryListWindow.h"

// "Query Levykeep Master File": every real estate bill, under its billed name and map and under
// the names and maps of its address changes.
class frmREQueryLK : public QueryListWindow
{
    Q_OBJECT
public:
    explicit frmREQueryLK(QWidget* parent = nullptr);
    ~frmREQueryLK() override;

    void Form_Load();
    void Form_Activate();
    void Form_Unload() override;
    void optName_Click();
    void optControl_Click();
    void optMap_Click();
    void optBill_Click();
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
    QRadioButton* optControl = nullptr;
    QRadioButton* optMap = nullptr;
    QRadioButton* optBill = nullptr;
    QGroupBox* fraName = nullptr;
    QLineEdit* txtName = nullptr;
    QGroupBox* fraControl = nullptr;
    QLineEdit* txtControl = nullptr;
    QGroupBox* fraMap = nullptr;
    QLineEdit* txtMap3 = nullptr;
    QLineEdit* txtMap4 = nullptr;
    QLineEdit* txtMap5 = nullptr;
    QGroupBox* fraBill = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QPushButton* cmdPrintScreen = nullptr;
    QPushButton* cmdPayment = nullptr;
    QPushButton* cmdAdjust = nullptr;
    QPushButton* cmdAddress = nullptr;
    QPushButton* cmdPrintTaxBill = nullptr;
    QPushButton* cmdPaymentInfo = nullptr;

private:
    void createControls();
    void setRowButtonsEnabled(bool enabled) override;
    SearchCriteria criteria() const;

    InstallationRows m_installation;
    bool m_firstActivation = false;
};
