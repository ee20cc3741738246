#pragma once

#include "common/Currency.h"
#include "queries/ListRows.h"
#include "queries/QueryGridModel.h"
#include "utilities/SpecialTaxesStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

#include <memory>

// The amounts of the special taxes only certain taxpayers pay (street lights, hydrants): one real
// estate bill at a time, its Specpay row and the tax's slot of the bill.
class frmEditSpecialTaxpayers : public QWidget
{
    Q_OBJECT
public:
    explicit frmEditSpecialTaxpayers(QWidget* parent = nullptr);

    void Form_Load();
    void txtBillNo_LostFocus();
    void txtControl_LostFocus();
    void txtTaxName_LostFocus();
    void cmdAccept_Click();
    void cmdDelete_Click();
    void cmdClearTax_Click();
    void cmdClearScreen_Click();
    void cmdExit_Click();

    QLineEdit* txtControl = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QLabel* lblTwpBoro = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtMap = nullptr;
    QLineEdit* txtTaxName = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtAmount = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClearTax = nullptr;
    QPushButton* cmdClearScreen = nullptr;
    QPushButton* cmdExit = nullptr;
    QTableView* dtgSpecTax = nullptr;

    int specialTaxSlot() const { return SpecialTaxSlot; }
    QueryGridModel& gridModel() { return *m_model; }

private:
    // The bill the last look-up found: what Accept and Delete act on, and rest on.
    struct Bill
    {
        QString billNo, control, map, map3, map4, map5, name;
        CalledUp calledUp;
        bool found = false;
    };
    void createControls();
    void lookUpBill(bool byBillNo);
    void reopenRows();
    bool billHasTax() const;
    void emptyGrid();
    // The taxpayer's row of the tax of Tax Name, and its amount as the grid shows it (none when the
    // grid has no row of it), which a write of the tax rests on beside the bill.
    SpecialTaxpayerKey keyOfTax() const;
    std::optional<Currency> amountShown() const;
    // After an Accept, or a write refused because the bill changed elsewhere: the bill goes, the
    // tax and the amount stay for the next bill.
    void emptyBill();

    QString m_district;
    QString m_ward;
    struct Choice
    {
        QString taxKey, desc1;
    };
    QVector<Choice> SpecialTaxChoices;
    Bill TaxpayerBill;
    ListRows SpecialTaxpayerRows;
    int SpecialTaxSlot = 0;
    QString LookupMode;
    bool ButtonPressed = false;
    std::unique_ptr<QueryGridModel> m_model;
};
