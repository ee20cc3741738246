#pragma once

#include "queries/ReceiptListWindow.h"

// "Query Per Capita Tax Receipts": every per capita receipt, voided ones with their void date.
class frmPCQueryReceipts : public ReceiptListWindow
{
    Q_OBJECT
public:
    explicit frmPCQueryReceipts(QWidget* parent = nullptr);
    ~frmPCQueryReceipts() override;

    void Form_Load();
    void Form_Unload() override;
    void cmdVoidReceipt_Click() override;
    void cmdReprintReceipt_Click() override;

protected:
    ListQuery listQuery(SearchType type) const override;
};
