/*
 * Supplies the real estate side of the void window: map numbers, up to nine tax amounts and the
 * real estate receipt type. The constructor shows the county, municipal and school rows and hides
 * the optional ones, which loadAmountLabels turns on to suit the installation. After a look-up,
 * showAccount and showAmounts fill the boxes from the receipt, and recordVoid passes that receipt
 * and the void entry on for writing. The tendered sum is taken from the record's columns, so it
 * does not depend on which rows are visible.
 */
#include "receipts/frmREVoidReceipt.h"

#include "receipts/ReceiptWindowParts.h"

#include "platform/ProgramState.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "db/Amounts.h"
#include "db/ColumnBlocks.h"
#include "payments/PaymentWindows.h"

using namespace ReceiptWindowParts;

frmREVoidReceipt::frmREVoidReceipt(QWidget* parent) : VoidReceiptWindow(9735, 7035, parent)
{
    QWidget* a = fraAccountInfo;
    caption(a, QStringLiteral("Map #:"), 60, 570, 1000);
    txtMap3 = display(a, 1140, 570, 1000);
    (new QLabel(QStringLiteral("-"), a))->setGeometry(twips(2160, 585, 100, 255));
    txtMap4 = display(a, 2280, 570, 800);
    (new QLabel(QStringLiteral("-"), a))->setGeometry(twips(3100, 585, 100, 255));
    txtMap5 = display(a, 3220, 570, 1100);

    QWidget* m = fraAmounts;
    // Creates a label and box pair, stores both in the members passed by reference and sets their
    // first visibility. Rows passed false wait for loadAmountLabels.
    auto row = [&](QLabel*& label, QLineEdit*& box, const QString& text, int x, int y, bool shown) {
        label = caption(m, text, x, y, 1300);
        box = display(m, x + 1340, y, 1500, true);
        label->setVisible(shown);
        box->setVisible(shown);
    };
    row(lblCounty, txtCounty, QStringLiteral("County:"), 60, 270, true);
    row(lblLibrary, txtLibrary, QStringLiteral("Library:"), 60, 600, false);
    row(lblC1Face, txtC1Face, QStringLiteral("County Debt:"), 60, 930, false);
    row(lblTwp, txtTwp, QStringLiteral("Twp/Boro:"), 3180, 270, true);
    for (int n = 1; n <= 3; ++n)
        row(lblSpecFace[n], txtSpecFace[n], QStringLiteral("Special %1:").arg(n), 3180, 270 + 330 * n, false);
    row(lblSchool, txtSchool, QStringLiteral("School:"), 6300, 270, true);
    row(lblSch1Face, txtSch1Face, QStringLiteral("School Debt:"), 6300, 600, false);
    // The x positions repeat those of the rows above, which puts each total under its column.
    placeTotals(60, 3180, 6300, 1650, QStringLiteral("Tot Twp:"));
}

// Works from the visibility the constructor set and only turns optional rows on.
void frmREVoidReceipt::loadAmountLabels(const Installation& inst)
{
    // Here the name decides whether the county special tax is shown; the reprint window goes by
    // its millage instead.
    const QString countySpecial = inst.countyRates.text("S1TaxName").trimmed();
    if (!countySpecial.isEmpty()) {
        lblC1Face->setText(countySpecial + QLatin1Char(':'));
        lblC1Face->show();
        txtC1Face->show();
    }
    if (inst.countyRates.number("LMR") != 0) {
        lblLibrary->show();
        txtLibrary->show();
    }
    lblTwp->setText(municipalityCaption(inst.twpBoro.text("BTFlag")));
    // The window has three special-tax boxes, as the receipt has three columns.
    SpecialTaxCount = 0;
    for (const SpecialTax& s : inst.specialTaxes) {
        // Tested before the increment, so the index never passes 3, the last slot of the arrays.
        // With four special taxes the count runs 1, 2, 3 and the fourth ends the loop; with none
        // it stays 0 and the rows stay hidden.
        if (SpecialTaxCount == 3)
            break;
        const int n = ++SpecialTaxCount;
        lblSpecFace[n]->setText(s.name + QLatin1Char(':'));
        lblSpecFace[n]->show();
        txtSpecFace[n]->show();
    }
    const QString schoolSpecial = inst.districtRates.text("S1TaxName").trimmed();
    if (!schoolSpecial.isEmpty()) {
        lblSch1Face->setText(schoolSpecial + QLatin1Char(':'));
        lblSch1Face->show();
        txtSch1Face->show();
    }
}

// Yields a receipt or a refusal, judged with the current tax year and the installation's district.
std::variant<ReceiptToVoid, Refusal> frmREVoidReceipt::lookUp(const QString& typed)
{
    return lookUpReceiptToVoid<RealEstate>(Connection(), typed, CurrentTaxYear, installation().district);
}

// Overrides a hook that does nothing by default, since just this kind of receipt has map numbers
// to show.
void frmREVoidReceipt::showAccount(const BillRecord& r)
{
    txtMap3->setText(r.text("Map3"));
    txtMap4->setText(r.text("Map4"));
    txtMap5->setText(r.text("Map5"));
}

std::array<Money, 3> frmREVoidReceipt::showAmounts(const BillRecord& r)
{
    // Hidden boxes are filled too and count in their column's total.
    return showREAmounts({txtCounty, txtLibrary, txtC1Face, txtTwp, txtSpecFace[1], txtSpecFace[2], txtSpecFace[3],
                          txtSchool, txtSch1Face},
                         r, VoidAmountMask);
}

// Holds the map boxes and all nine amount boxes, including hidden ones, since those are filled as
// well.
QList<QLineEdit*> frmREVoidReceipt::kindBoxes() const
{
    return {txtMap3,        txtMap4,        txtMap5,   txtCounty,  txtLibrary, txtC1Face, txtTwp, txtSpecFace[1],
            txtSpecFace[2], txtSpecFace[3], txtSchool, txtSch1Face};
}

// Adds the columns of REAmountBlock; 120.00 and 30.50 with the others at zero give 150.50.
Money frmREVoidReceipt::amountTendered(const BillRecord& r) const
{
    Money sum;
    for (const QString& c : ColumnBlocks::REAmountBlock)
        sum += amountIn(r, c);
    return sum;
}

void frmREVoidReceipt::recordVoid(const ReceiptToVoid& found, const VoidEntry& entry)
{
    voidReceipt<RealEstate>(Connection(), found, entry);
}

void frmREVoidReceipt::refreshReceiptList()
{
    refreshOpenList(QStringLiteral("frmREQueryReceipts"), REReceiptQueryOpen, QLatin1String(VoidReceiptTitle), QStringLiteral("receipt list"));
}

// Read afresh at each call, so the answer follows the shared flag as it stands at that moment.
bool frmREVoidReceipt::leaveFocusAlone() const
{
    return CalledFromREQuery;
}

// The flag spans only the showByName call and is cleared as soon as that returns.
void frmREVoidReceipt::cmdQuery_Click()
{
    ButtonPressed = true;
    windows().showByName(QStringLiteral("frmREQueryReceipts"));
    ButtonPressed = false;
}
