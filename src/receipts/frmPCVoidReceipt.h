/*
 * Extends the shared void window with six per capita and occupation amounts and overrides the
 * hooks that look up, display and void a receipt. The named pointers and m_grid refer to the same
 * widgets.
 */
#pragma once

#include "receipts/ReceiptWindowParts.h"
#include "receipts/VoidReceiptWindow.h"

// "Void Receipt" for per capita and occupation receipts.
class frmPCVoidReceipt : public VoidReceiptWindow
{
    Q_OBJECT
public:
    explicit frmPCVoidReceipt(QWidget* parent = nullptr);

    void cmdQuery_Click() override;

    // These pointers are set in the constructor from m_grid and must be reassigned if the grid is
    // ever rebuilt.
    QLabel* lblCPerCapita = nullptr;
    QLineEdit* txtCPerCapita = nullptr;
    QLabel* lblCOccupation = nullptr;
    QLineEdit* txtCOccupation = nullptr;
    QLabel* lblTPerCapita = nullptr;
    QLineEdit* txtTPerCapita = nullptr;
    QLabel* lblTOccupation = nullptr;
    QLineEdit* txtTOccupation = nullptr;
    QLabel* lblSPerCapita = nullptr;
    QLineEdit* txtSPerCapita = nullptr;
    QLabel* lblSOccupation = nullptr;
    QLineEdit* txtSOccupation = nullptr;

protected:
    void loadAmountLabels(const Installation& inst) override;
    std::variant<ReceiptToVoid, Refusal> lookUp(const QString& typed) override;
    std::array<Money, 3> showAmounts(const BillRecord& receipt) override;
    QList<QLineEdit*> kindBoxes() const override;
    Money amountTendered(const BillRecord& receipt) const override;
    void recordVoid(const ReceiptToVoid& found, const VoidEntry& entry) override;
    void refreshReceiptList() override;

private:
    // The grid is what the label, amount and box-list hooks work on; the named pointers above are
    // not used by them.
    ReceiptWindowParts::PerCapitaGrid m_grid;
};
