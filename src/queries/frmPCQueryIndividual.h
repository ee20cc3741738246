/*
 * Declares the per capita window for a single bill, with a label and box pair for each tax of the
 * three bodies. The base class calls for amounts, clearing and payment text are answered by the
 * protected overrides.
 */
#pragma once

#include "queries/TaxpayerBrowserWindow.h"

// "Query Individual Taxpayers" for per capita: one bill at a time with each body's per capita and
// occupation tax for the period chosen.
class frmPCQueryIndividual : public TaxpayerBrowserWindow
{
    Q_OBJECT
public:
    explicit frmPCQueryIndividual(QWidget* parent = nullptr);

    // Call it once the window is constructed; it sizes the window and hides the taxes without a
    // rate.
    void Form_Load();
    void cmdPayment_Click() override;
    void cmdAdjust_Click() override;
    void cmdAddress_Click() override;
    void cmdPrintTaxBill_Click() override;

    QLabel* lblCounty = nullptr;
    QLabel* lblSchool = nullptr;
    // This pair and the five after it are set by createControls, which the constructor runs.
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
    void showAmounts() override;
    // Does nothing in this window.
    void fillBill(const Recordset& bill, const Recordset& master) override;
    void clearBill() override;
    QString paymentInfo(const Recordset& master) const override;

private:
    void createControls();
};
