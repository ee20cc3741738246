/*
 * Supplies the real estate steps of an address change whose common flow is declared in the base
 * class: the overrides show the old address, copy and check the new one, and build the history
 * row. The two city overrides and txtNewCity_LostFocus() all serve the same new city box.
 */
#pragma once

#include "addresses/AddressChangeWindow.h"

// "Change Taxpayer Address" for real estate: walks a bill's address history and records its new
// mailing name and address as the next history row.
class frmREAddressChange : public AddressChangeWindow
{
    Q_OBJECT
public:
    explicit frmREAddressChange(QWidget* parent = nullptr);

    void Form_Load();
    void txtNewName_LostFocus();
    void txtNewCity_LostFocus() { checkCity(); }

    // These start as null and newCityText() reads txtNewCity unchecked, so the boxes must exist
    // before it is called.
    QLineEdit *txtMap3 = nullptr, *txtMap4 = nullptr, *txtMap5 = nullptr;
    QLineEdit *txtCoOwner = nullptr, *txtCity = nullptr;
    QLineEdit *txtNewCoOwner = nullptr, *txtNewCity = nullptr;

protected:
    TaxKind kind() const override { return TaxKind::RealEstate; }
    // Returned by reference, so a caller can change the flag as well as read it.
    bool& queryFlag() const override;
    void showMasterAddress(const BillRecord& master) override;
    void showAddressChangeRow(const BillRecord& row) override;
    void copyOldToNew() override;
    QList<QWidget*> newEntryBoxes() const override;
    QWidget* firstNewBox() const override { return txtNewName; }
    void clearNewAddressLines() override;
    bool acceptNameCheck() override;
    QWidget* newCityBox() const override { return txtNewCity; }
    QString newCityText() const override { return txtNewCity->text(); }
    HistoryColumns historyRow(const QDate& today) const override;
    void printNewTaxBill(const BillRecord& master) override;
    void showQueryList() override;

private:
    void createControls();
};
