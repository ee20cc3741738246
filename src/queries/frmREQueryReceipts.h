#pragma once

#include "queries/ReceiptListWindow.h"

// "Query Real Estate Tax Receipts": every real estate receipt, voided ones with their void date.
class frmREQueryReceipts : public ReceiptListWindow
{
    Q_OBJECT
public:
    explicit frmREQueryReceipts(QWidget* parent = nullptr);
    ~frmREQueryReceipts() override;

    void Form_Load();
    void Form_Unload() override;
    void optMap_Click();
    void cmdVoidReceipt_Click() override;
    void cmdReprintReceipt_Click() override;

    QRadioButton* optMap = nullptr;
    QGroupBox* fraMap = nullptr;
    QLineEdit* txtMap3 = nullptr;
    QLineEdit* txtMap4 = nullptr;
    QLineEdit* txtMap5 = nullptr;

protected:
    ListQuery listQuery(SearchType type) const override;
    ListSearch mapSearch(const SearchCriteria& criteria) override;
    SearchCriteria criteria() const override;
};
