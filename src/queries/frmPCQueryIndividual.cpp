/*
 * Shows the per capita and occupation tax of one bill in three columns, for county, municipality
 * and school. The constructor creates and places the amount boxes, and Form_Load then hides those
 * whose rate is zero. showAmounts fills the boxes from the current bill row and passes one sum per
 * body to showTotals, and clearBill empties them. The buttons hand over the bill number displayed
 * in txtPBillNo.
 */
#include "queries/frmPCQueryIndividual.h"

#include "platform/Controls.h"
#include "platform/Twips.h"
#include "db/DatabaseConnection.h"
#include "payments/PaymentInfo.h"
#include "queries/HandOverTargets.h"
#include "queries/QueryListWindow.h"

// The size 10485 by 8430 appears again in Form_Load, so change both together. The controls are
// made in the constructor body, when the frames of the base class already exist.
frmPCQueryIndividual::frmPCQueryIndividual(QWidget* parent)
    : TaxpayerBrowserWindow(PCBrowser, {QStringLiteral("Query Individual Taxpayers"), 10485, 8430, 4140, 2600, 480}, parent)
{
    createControls();
}

void frmPCQueryIndividual::createControls()
{
    setCriteriaBoxes({txtName, txtBillNo, txtControl});
    // The element type is spelled out because the window and the frames have different pointer
    // types, from which a plain braced list could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{this, fraSearchType, fraName, fraControl, fraBill,
                                                      fraPropertyDescription, frmPayPeriod, fraAmounts})
        setPerCapitaBackground(w);

    // Columns county, municipality, school; rows per capita, occupation, the body's total.
    lblCounty = newLabel(fraAmounts, QStringLiteral("County"), twips(1580, 120, 1600, 300));
    lblTwp->setText(QStringLiteral("Twp / Borough / City"));
    lblTwp->setGeometry(twips(4940, 120, 1600, 300));
    lblSchool = newLabel(fraAmounts, QStringLiteral("School"), twips(8300, 120, 1600, 300));
    for (QLabel* heading : {lblCounty, lblTwp, lblSchool})
        heading->setAlignment(Qt::AlignCenter);
    // makeAmount receives the addresses of the members and sets both label and box. Its last two
    // numbers are the column and the row, counted from 0, so 2, 1 is the school's occupation tax.
    makeAmount(&lblCPerCapita, QStringLiteral("Per Capita:"), &txtCPerCapita, 0, 0);
    makeAmount(&lblCOccupation, QStringLiteral("Occupation:"), &txtCOccupation, 0, 1);
    makeAmount(&lblTPerCapita, QStringLiteral("Per Capita:"), &txtTPerCapita, 1, 0);
    makeAmount(&lblTOccupation, QStringLiteral("Occupation:"), &txtTOccupation, 1, 1);
    makeAmount(&lblSPerCapita, QStringLiteral("Per Capita:"), &txtSPerCapita, 2, 0);
    makeAmount(&lblSOccupation, QStringLiteral("Occupation:"), &txtSOccupation, 2, 1);
    // The total boxes come from the base class and are only placed here, in row 2 under both
    // taxes. The grand total goes one row lower, in the middle column.
    placeAmount(lblCTotal, txtCTotal, 0, 2);
    placeAmount(lblTTotal, txtTTotal, 1, 2);
    placeAmount(lblSTotal, txtSTotal, 2, 2);
    placeAmount(lblTotal, txtTotal, 1, 3);
}

// Sets which amounts are visible for as long as the window is open. The rates are asked for only
// after loadBrowser has run; keep that order.
void frmPCQueryIndividual::Form_Load()
{
    resize(twips(10485, 8430));
    loadBrowser();
    // An empty recordset counts as a rate of 0, so a body without a rate row has its amounts
    // hidden.
    const auto rate = [](const Recordset& rs, const char* field) {
        return rs.eof() ? 0.0 : rs.number(QString::fromLatin1(field));
    };
    // A tax is visible when its rate is not zero; heading and total are visible when either rate
    // is. With rates 5 and 0 the per capita pair, heading and total show and the occupation pair
    // does not. With 0 and 0 the whole column disappears.
    const auto body = [](QLabel* heading, QLabel* pcLabel, QLineEdit* pc, QLabel* occLabel, QLineEdit* occ,
                         QLabel* totalLabel, QLineEdit* total, double perCapitaRate, double occupationRate) {
        showPair(pcLabel, pc, perCapitaRate != 0);
        showPair(occLabel, occ, occupationRate != 0);
        const bool any = perCapitaRate != 0 || occupationRate != 0;
        heading->setVisible(any);
        totalLabel->setVisible(any);
        total->setVisible(any);
    };
    const Recordset& county = countyRates();
    const Recordset& inst = installationRates();
    body(lblCounty, lblCPerCapita, txtCPerCapita, lblCOccupation, txtCOccupation, lblCTotal, txtCTotal,
         rate(county, "SPC"), rate(county, "SMO"));
    body(lblTwp, lblTPerCapita, txtTPerCapita, lblTOccupation, txtTOccupation, lblTTotal, txtTTotal,
         rate(inst, "TPC"), rate(inst, "TMO"));
    // SPC and SMO are read for the county as well, but from the county recordset. Here they come
    // from the installation's row and are the school's rates.
    body(lblSchool, lblSPerCapita, txtSPerCapita, lblSOccupation, txtSOccupation, lblSTotal, txtSTotal,
         rate(inst, "SPC"), rate(inst, "SMO"));
}

// Without a current bill row the boxes keep what they held. Otherwise hidden boxes are filled and
// counted as well, because visibility is not looked at here.
void frmPCQueryIndividual::showAmounts()
{
    const Recordset* bill = currentBillRow();
    if (!bill)
        return;
    const Recordset& b = *bill;
    showTotals(showAmount(b, txtCPerCapita, "CPerCapita") + showAmount(b, txtCOccupation, "COccupation"),
               showAmount(b, txtTPerCapita, "TPerCapita") + showAmount(b, txtTOccupation, "TOccupation"),
               showAmount(b, txtSPerCapita, "SPerCapita") + showAmount(b, txtSOccupation, "SOccupation"));
}

// This window has no bill boxes of its own besides the amounts, and showAmounts fills those.
void frmPCQueryIndividual::fillBill(const Recordset&, const Recordset&)
{
}

void frmPCQueryIndividual::clearBill()
{
    for (QLineEdit* b : {txtCPerCapita, txtCOccupation, txtTPerCapita, txtTOccupation, txtSPerCapita, txtSOccupation})
        b->clear();
}

// The four texts must stay in the order bill number, C, T, S flag. They are all strings, so the
// compiler would not notice a swap.
QString frmPCQueryIndividual::paymentInfo(const Recordset& master) const
{
    return GetPCPaymentInfo(Connection(),
                            {master.text(QStringLiteral("BillNo")), master.text(QStringLiteral("CPayFlag")),
                             master.text(QStringLiteral("TPayFlag")), master.text(QStringLiteral("SPayFlag"))},
                            btFlag());
}

// Uses the bill on display, not the number typed as a search criterion in txtBillNo.
void frmPCQueryIndividual::cmdPayment_Click()
{
    HandOverTo::PCReceivePayment(txtPBillNo->text());
}

void frmPCQueryIndividual::cmdAdjust_Click()
{
    HandOverTo::PCAdjustTaxBill(txtPBillNo->text());
}

void frmPCQueryIndividual::cmdAddress_Click()
{
    HandOverTo::PCAddressChange(txtPBillNo->text());
}

void frmPCQueryIndividual::cmdPrintTaxBill_Click()
{
    HandOverTo::PCPrintTaxBills(txtPBillNo->text());
}
