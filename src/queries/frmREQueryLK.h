#pragma once

#include "queries/TaxpayerListWindow.h"

// "Query Levykeep Master File": every real estate bill, under its billed name and map and under
// the names and maps of its address changes.
class frmREQueryLK : public TaxpayerListWindow
{
    Q_OBJECT
public:
    explicit frmREQueryLK(QWidget* parent = nullptr);
    ~frmREQueryLK() override;

    void Form_Load();
    void Form_Unload() override;
    void optName_Click();
    void optControl_Click();
    void optMap_Click();
    void optBill_Click();
    void txtBillNo_LostFocus() override;
    void cmdSearch_Click() override;
    void cmdClearScreen_Click() override;

    QRadioButton* optMap = nullptr;
    QRadioButton* optBill = nullptr;
    QGroupBox* fraMap = nullptr;
    QLineEdit* txtMap3 = nullptr;
    QLineEdit* txtMap4 = nullptr;
    QLineEdit* txtMap5 = nullptr;
    QGroupBox* fraBill = nullptr;
};
