/*
 * Extends the shared reprint window with three occupation boxes and a grid of six amounts, and
 * overrides its hooks for set-up, look-up, display and printing. The named amount pointers and
 * m_grid refer to the same widgets, so either route reaches the same text.
 */
#pragma once

#include "receipts/ReceiptWindowParts.h"
#include "receipts/ReprintReceiptWindow.h"

#include "payments/PCReceipt.h"

// "Reprint A Receipt" for per capita and occupation receipts.
class frmPCReprintReceipt : public ReprintReceiptWindow
{
    Q_OBJECT
public:
    explicit frmPCReprintReceipt(QWidget* parent = nullptr);

    void cmdQuery_Click() override;
    // What the receipt prints of the boxes, marked as a duplicate.
    PCReceiptParties receiptParties() const;

    // Filled from the bill, not from the receipt.
    QLineEdit* txtOccuCode = nullptr;
    QLineEdit* txtOccuDesc = nullptr;
    QLineEdit* txtOccuValue = nullptr;

    // From here on the pointers are second names for entries of m_grid, null until the constructor
    // has built it.
    QLabel* lblCPerCapita = nullptr;
    QLineEdit* txtCPerCapita = nullptr;
    QLabel* lblCOccuPation = nullptr;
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
    void loadKind(const Installation& inst) override;
    std::optional<ReceiptToReprint> lookUp(const QString& typed) override;
    void showKind(const ReceiptToReprint& r) override;
    QList<QLineEdit*> kindBoxes() const override;
    bool printReceipt(const ReceiptToReprint& r) override;
    QString noLetterPrinterText() const override;

private:
    // Kept whole because the shared helpers that show rows and fill amounts take the grid, not
    // single boxes.
    ReceiptWindowParts::PerCapitaGrid m_grid;
};
