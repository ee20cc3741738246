#pragma once

#include "receipts/VoidReceiptWindow.h"

#include <array>

// "Void Receipt" for real estate: a receipt called up by its number, shown with what it applied to
// each tax, voided with a reason and a void date.
class frmREVoidReceipt : public VoidReceiptWindow
{
    Q_OBJECT
public:
    explicit frmREVoidReceipt(QWidget* parent = nullptr);

    void cmdQuery_Click() override;

    QLineEdit* txtMap3 = nullptr;
    QLineEdit* txtMap4 = nullptr;
    QLineEdit* txtMap5 = nullptr;

    QLabel* lblCounty = nullptr;
    QLineEdit* txtCounty = nullptr;
    QLabel* lblLibrary = nullptr;
    QLineEdit* txtLibrary = nullptr;
    QLabel* lblC1Face = nullptr;
    QLineEdit* txtC1Face = nullptr;
    QLabel* lblTwp = nullptr;
    QLineEdit* txtTwp = nullptr;
    std::array<QLabel*, 4> lblSpecFace{};      // 1 to 3
    std::array<QLineEdit*, 4> txtSpecFace{};   // 1 to 3
    QLabel* lblSchool = nullptr;
    QLineEdit* txtSchool = nullptr;
    QLabel* lblSch1Face = nullptr;
    QLineEdit* txtSch1Face = nullptr;

    int SpecialTaxCount = 0;

protected:
    void loadAmountLabels(const Installation& inst) override;
    std::variant<ReceiptToVoid, Refusal> lookUp(const QString& typed) override;
    void showAccount(const BillRecord& receipt) override;
    std::array<Money, 3> showAmounts(const BillRecord& receipt) override;
    QList<QLineEdit*> kindBoxes() const override;
    Money amountTendered(const BillRecord& receipt) const override;
    void recordVoid(const ReceiptToVoid& found, const VoidEntry& entry) override;
    void refreshReceiptList() override;
    bool leaveFocusAlone() const override;
};
