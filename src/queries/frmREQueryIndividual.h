/*
 * Declares the real estate form of the taxpayer browser: it adds a map number search and the boxes
 * for the tax amounts to what TaxpayerBrowserWindow brings. The protected overrides are the points
 * where the base class meets the real estate side: the search terms typed, the bill's own boxes
 * and the payment text. The controls are public raw pointers that start null, so a method that
 * touches one relies on it having been created first.
 */
#pragma once

#include "queries/TaxpayerBrowserWindow.h"

#include <array>

// "Query Individual Taxpayers" for real estate: one bill at a time with its nine tax amounts for
// the period chosen.
class frmREQueryIndividual : public TaxpayerBrowserWindow
{
    Q_OBJECT
public:
    explicit frmREQueryIndividual(QWidget* parent = nullptr);

    void Form_Load();
    void optMap_Click();
    void cmdPayment_Click() override;
    void cmdAdjust_Click() override;
    void cmdAddress_Click() override;
    void cmdPrintTaxBill_Click() override;

    QRadioButton* optMap = nullptr;
    QGroupBox* fraMap = nullptr;
    QLineEdit* txtMap3 = nullptr;
    QLineEdit* txtMap4 = nullptr;
    QLineEdit* txtMap5 = nullptr;
    QLineEdit* txtPMap3 = nullptr;
    QLineEdit* txtPMap4 = nullptr;
    QLineEdit* txtPMap5 = nullptr;
    QCheckBox* chkHFFlag = nullptr;
    QGroupBox* fraPayments = nullptr;
    QLineEdit* txtPayment1 = nullptr;
    QLineEdit* txtPayment2 = nullptr;
    QLineEdit* txtPayment3 = nullptr;
    QLabel* lblCounty = nullptr;
    QLineEdit* txtCounty = nullptr;
    QLabel* lblLibrary = nullptr;
    QLineEdit* txtLibrary = nullptr;
    QLabel* lblC1Face = nullptr;
    QLineEdit* txtC1Face = nullptr;
    QLineEdit* txtTwp = nullptr;
    // Elements 1 to 3 are the municipal special taxes.
    std::array<QLabel*, 4> lblSpecFace{};
    // Paired with lblSpecFace by index; elements 1 to 3 and the six single amount boxes make up
    // the nine.
    std::array<QLineEdit*, 4> txtSpecFace{};
    QLabel* lblSchool = nullptr;
    QLineEdit* txtSchool = nullptr;
    QLabel* lblSch1Face = nullptr;
    QLineEdit* txtSch1Face = nullptr;

protected:
    SearchCriteria criteria() const override;
    void showAmounts() override;
    void fillBill(const Recordset& bill, const Recordset& master) override;
    void clearBill() override;
    QString paymentInfo(const Recordset& master) const override;

private:
    void createControls();
};
