#pragma once

#include "receipts/ReprintReceiptWindow.h"

#include "payments/Receipts.h"

// "Reprint A Receipt" for real estate: the receipt looked up with the bill as billed, printed again
// as a duplicate.
class frmREReprintReceipt : public ReprintReceiptWindow
{
    Q_OBJECT
public:
    explicit frmREReprintReceipt(QWidget* parent = nullptr);

    void cmdQuery_Click() override;
    // The texts of the boxes the receipt prints.
    REReceiptBoxes receiptBoxes() const;

    QLineEdit* txtMap3 = nullptr;
    QLineEdit* txtMap4 = nullptr;
    QLineEdit* txtMap5 = nullptr;
    QLineEdit* txtCoOwner = nullptr;
    QLineEdit* txtDesc1 = nullptr;
    QLineEdit* txtDesc2 = nullptr;
    QLineEdit* txtDesc3 = nullptr;
    QLineEdit* txtAssLand = nullptr;
    QLineEdit* txtAssImpr = nullptr;

    QLabel* lblCounty = nullptr;
    QLineEdit* txtCounty = nullptr;
    QLabel* lblLibrary = nullptr;
    QLineEdit* txtLibrary = nullptr;
    QLabel* lblC1Face = nullptr;
    QLineEdit* txtC1Face = nullptr;
    QLineEdit* txtTwp = nullptr;
    std::array<QLabel*, 4> lblSpecFace{};     // 1 to 3
    std::array<QLineEdit*, 4> txtSpecFace{};  // 1 to 3
    QLabel* lblSchool = nullptr;
    QLineEdit* txtSchool = nullptr;
    QLabel* lblSch1Face = nullptr;
    QLineEdit* txtSch1Face = nullptr;

protected:
    void loadKind(const Installation& inst) override;
    std::optional<ReceiptToReprint> lookUp(const QString& typed) override;
    void showKind(const ReceiptToReprint& r) override;
    QList<QLineEdit*> kindBoxes() const override;
    bool printReceipt(const ReceiptToReprint& r) override;
    QString noLetterPrinterText() const override;

private:
    void labelSpecialTaxes();
};
