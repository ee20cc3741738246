#pragma once

#include "common/Currency.h"
#include "queries/ListRows.h"
#include "queries/QueryGridModel.h"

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
    // The bill the last look-up found: what Accept and Delete act on.
    struct Bill
    {
        QString billNo, control, map, map3, map4, map5, name, adjFlag;
        bool found = false;
    };
    void createControls();
    void lookUpBill(bool byBillNo);
    void reopenRows();
    bool billHasTax() const;
    void emptyGrid();
    // The amount and its discount-period and penalty-period twins into the slot of the bill and of
    // its current version.
    void writeSlot(const Currency& face);

    QString m_district;
    QString m_ward;
    double m_td = 0;
    double m_tp = 0;
    QString m_rateYear;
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
