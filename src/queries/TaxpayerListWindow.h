#pragma once

#include "queries/QueryListWindow.h"

// What the two taxpayer lists share: the name and control number searches, Payment Info and the
// four hand-over buttons of the current row. Each list adds its bill number (and map) search.
class TaxpayerListWindow : public QueryListWindow
{
    Q_OBJECT
public:
    void Form_Activate();
    virtual void txtBillNo_LostFocus() = 0;
    virtual void cmdSearch_Click() = 0;
    virtual void cmdClearScreen_Click() = 0;
    void cmdPrintScreen_Click();
    void cmdPaymentInfo_Click();
    void dtgMasterList_DblClick();
    void cmdPayment_Click();
    void cmdAdjust_Click();
    void cmdAddress_Click();
    void cmdPrintTaxBill_Click();

    QGroupBox* fraSearchType = nullptr;
    QRadioButton* optName = nullptr;
    QRadioButton* optControl = nullptr;
    QGroupBox* fraName = nullptr;
    QLineEdit* txtName = nullptr;
    QGroupBox* fraControl = nullptr;
    QLineEdit* txtControl = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QPushButton* cmdPrintScreen = nullptr;
    QPushButton* cmdPayment = nullptr;
    QPushButton* cmdAdjust = nullptr;
    QPushButton* cmdAddress = nullptr;
    QPushButton* cmdPrintTaxBill = nullptr;
    QPushButton* cmdPaymentInfo = nullptr;

protected:
    struct Kind
    {
        QString caption;
        bool realEstate;
        QString nameOption, controlOption, printScreen;
    };
    TaxpayerListWindow(const Kind& kind, QVector<GridColumn> columns, QWidget* parent);

    // Loading: the installation's rows, the name frame only, the row buttons off.
    void loadTaxpayerList(int width, int height);
    // The bill box of the list, once the window has made it.
    void wireBillBox(QLineEdit* box);
    void setRowButtonsEnabled(bool enabled) override;
    // The row buttons along the bottom, and Exit after them.
    void placeRowButtons(int top, int width, int gap);

private:
    Kind m_kind;
    InstallationRows m_installation;
    bool m_firstActivation = false;
};
