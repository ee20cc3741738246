#pragma once

#include "queries/TaxpayerListWindow.h"

// "Query Per Capita Tax Billing File": every per capita bill, under its billed name and the names
// of its address changes.
class frmPCQueryLK : public TaxpayerListWindow
{
    Q_OBJECT
public:
    explicit frmPCQueryLK(QWidget* parent = nullptr);
    ~frmPCQueryLK() override;

    void Form_Load();
    void Form_Unload() override;
    void optName_Click();
    void optBillNo_Click();
    void optControl_Click();
    void txtBillNo_LostFocus() override;
    void cmdSearch_Click() override;
    void cmdClearScreen_Click() override;

    QRadioButton* optBillNo = nullptr;
    QGroupBox* fraBillNo = nullptr;
};
