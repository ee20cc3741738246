#pragma once

#include "addresses/AddressChangeWindow.h"

// "Change Taxpayer Address" for per capita: the name in its parts and the street address as
// number and name, from which the sort name, the print name and the print address are built.
class frmPCAddressChange : public AddressChangeWindow
{
    Q_OBJECT
public:
    explicit frmPCAddressChange(QWidget* parent = nullptr);

    void Form_Load();
    void cboNewCity_LostFocus() { checkCity(); }
    void BuildPCOldNames();
    void BuildPCNewNames();
    void BuildPCOldPrintAddress();
    void BuildPCNewPrintAddress();

    QLineEdit *txtPrefix = nullptr, *txtFName = nullptr, *txtMName = nullptr, *txtLName = nullptr;
    QLineEdit *txtSuffix = nullptr, *txtRelationship = nullptr, *txtPrintName = nullptr;
    QLineEdit *txtStreetNumber = nullptr, *txtStreetName = nullptr;
    QComboBox* cboCity = nullptr;
    QLineEdit *txtNewPrefix = nullptr, *txtNewFName = nullptr, *txtNewMName = nullptr, *txtNewLName = nullptr;
    QLineEdit *txtNewSuffix = nullptr, *txtNewRelationship = nullptr, *txtNewPrintName = nullptr;
    QLineEdit *txtNewStreetNumber = nullptr, *txtNewStreetName = nullptr;
    QComboBox* cboNewCity = nullptr;

protected:
    TaxKind kind() const override { return TaxKind::PerCapita; }
    bool& queryFlag() const override;
    void showMasterAddress(const BillRecord& master) override;
    void showAddressChangeRow(const BillRecord& row) override;
    void copyOldToNew() override;
    QList<QWidget*> newEntryBoxes() const override;
    QWidget* firstNewBox() const override { return txtNewPrefix; }
    void clearNewAddressLines() override;
    bool acceptNameCheck() override;
    QWidget* newCityBox() const override { return cboNewCity; }
    QString newCityText() const override { return cboNewCity->currentText(); }
    HistoryColumns historyRow(const QDate& today) const override;
    void printNewTaxBill(const BillRecord& master) override;
    void showQueryList() override;

private:
    void createControls();
    void showParts(const BillRecord& row);
};
