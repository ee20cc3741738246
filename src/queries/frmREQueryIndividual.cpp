/*
 * Shows one real estate bill with its map number, payment flags and the taxes of county,
 * municipality and school. The constructor adds a map search and the boxes that the base window
 * lacks; Form_Load then names the variable taxes and hides the unused ones. For a bill, fillBill
 * sets the property details and showAmounts the taxes and body sums, while criteria extends the
 * base search with the map number. The buttons hand over the bill number on display, and printing
 * adds the homestead state.
 */
#include "queries/frmREQueryIndividual.h"

#include "common/Text.h"
#include "platform/Controls.h"
#include "platform/Handlers.h"
#include "platform/Twips.h"
#include "db/CodeForms.h"
#include "db/DatabaseConnection.h"
#include "db/SpecialTaxes.h"
#include "payments/PaymentInfo.h"
#include "queries/HandOverTargets.h"
#include "queries/QueryListWindow.h"

// The size 10485 by 9400 is repeated in Form_Load, so change both together.
frmREQueryIndividual::frmREQueryIndividual(QWidget* parent)
    : TaxpayerBrowserWindow(REBrowser, {QStringLiteral("Query Individual Taxpayers"), 10485, 9400, 5960, 3600, 240}, parent)
{
    createControls();
}

void frmREQueryIndividual::createControls()
{
    optMap = new QRadioButton(QStringLiteral(" &Map #"), fraSearchType);
    optMap->setGeometry(twips(4200, 300, 1300, 300));
    fraMap = new QGroupBox(QStringLiteral("Map # Criteria"), fraSearchType);
    fraMap->setGeometry(twips(4140, 700, 1760, 1000));
    newLabel(fraMap, QStringLiteral("Map #:"), twips(100, 280, 900, 260));
    txtMap3 = newBox(fraMap, twips(100, 560, 520, 330), MaxTyped{8});
    newLabel(fraMap, QStringLiteral("-"), twips(625, 600, 70, 300));
    txtMap4 = newBox(fraMap, twips(700, 560, 420, 330), MaxTyped{6});
    newLabel(fraMap, QStringLiteral("-"), twips(1125, 600, 70, 300));
    txtMap5 = newBox(fraMap, twips(1200, 560, 500, 330), MaxTyped{9});
    // Only the first of the three map boxes is registered with the search type; all three are in
    // the criteria boxes set below.
    searchTypes().add(SearchType::Map, optMap, fraMap, txtMap3, [this](SearchType) { optMap_Click(); });
    setCriteriaBoxes({txtName, txtBillNo, txtControl, txtMap3, txtMap4, txtMap5});

    newLabel(fraPropertyDescription, QStringLiteral("Map #:"), twips(120, 790, 900, 300));
    txtPMap3 = displayBox(fraPropertyDescription, twips(1020, 750, 700, 330));
    txtPMap4 = displayBox(fraPropertyDescription, twips(1760, 750, 600, 330));
    txtPMap5 = displayBox(fraPropertyDescription, twips(2400, 750, 800, 330));
    chkHFFlag = new QCheckBox(QStringLiteral("Homestead/Farmstead"), fraPropertyDescription);
    chkHFFlag->setGeometry(twips(3400, 770, 2600, 300));
    chkHFFlag->setEnabled(false);
    fraPayments = new QGroupBox(fraPropertyDescription);
    fraPayments->setGeometry(twips(6300, 620, 3800, 720));
    // The table holds the addresses of the members, so the loop can store each new box through
    // i.box.
    const struct { const char* caption; QLineEdit** box; } installments[] = {
        {"Payment 1  ", &txtPayment1}, {"Payment 2  ", &txtPayment2}, {"Payment 3  ", &txtPayment3}};
    int x = 60;
    // The captions start at 60, 1310 and 2560, with each box 200 further right. The last caption
    // ends at 3760, just inside the frame's width of 3800.
    for (const auto& i : installments) {
        newLabel(fraPayments, QString::fromLatin1(i.caption), twips(x, 100, 1200, 250));
        *i.box = displayBox(fraPayments, twips(x + 200, 360, 360, 300));
        x += 1250;
    }

    // Three columns: county, municipality, school; the grand total under the municipality.
    makeAmount(&lblCounty, QStringLiteral("County:"), &txtCounty, 0, 0);
    makeAmount(&lblLibrary, QStringLiteral("Library:"), &txtLibrary, 0, 1);
    makeAmount(&lblC1Face, QString(), &txtC1Face, 0, 2);
    // Created with an empty rectangle because placeAmount positions it on the next line, together
    // with the label from the base class.
    txtTwp = displayBox(fraAmounts, {});
    placeAmount(lblTwp, txtTwp, 1, 0);
    // n serves as both array index and row: row 0 holds the municipality's own tax, so the special
    // taxes take rows 1 to 3 and element 0 is not used.
    for (int n = 1; n <= 3; ++n)
        makeAmount(&lblSpecFace[n], QString(), &txtSpecFace[n], 1, n);
    makeAmount(&lblSchool, QStringLiteral("School:"), &txtSchool, 2, 0);
    makeAmount(&lblSch1Face, QString(), &txtSch1Face, 2, 1);
    // The three body totals share row 5, below the longest column, which ends at row 3. The grand
    // total takes row 6.
    placeAmount(lblCTotal, txtCTotal, 0, 5);
    placeAmount(lblTTotal, txtTTotal, 1, 5);
    placeAmount(lblSTotal, txtSTotal, 2, 5);
    placeAmount(lblTotal, txtTotal, 1, 6);
}

// Decides once, from the rates, which taxes have a label and a box on screen. The recordsets are
// asked for after loadBrowser, and an empty one gives rates of 0 and blank names.
void frmREQueryIndividual::Form_Load()
{
    resize(twips(10485, 9400));
    loadBrowser();
    const Recordset& county = countyRates();
    const auto rate = [](const Recordset& rs, const char* field) {
        return rs.eof() ? 0.0 : rs.number(QString::fromLatin1(field));
    };
    const auto name = [](const Recordset& rs, const char* field) {
        return rs.eof() ? QString() : rs.text(QString::fromLatin1(field)).trimmed();
    };
    const double smr = rate(county, "SMR"), s1mr = rate(county, "S1MR"), lmr = rate(county, "LMR");
    lblC1Face->setText(name(county, "S1TaxName") + QLatin1Char(':'));
    // The county's extra tax is shown by its rate, not its name; the school's extra tax further
    // down goes by its name instead.
    showPair(lblC1Face, txtC1Face, s1mr != 0);
    showPair(lblCounty, txtCounty, smr != 0);
    showPair(lblLibrary, txtLibrary, lmr != 0);
    lblCTotal->setVisible(lmr != 0 || smr != 0 || s1mr != 0);
    txtCTotal->setVisible(lmr != 0 || smr != 0 || s1mr != 0);

    // Declared outside the trapped block, so names stay blank and rates 0 if the reading fails,
    // and the special taxes are then hidden. Both arrays are used from index 1, to match
    // lblSpecFace and txtSpecFace.
    std::array<QString, 4> specName{};
    std::array<double, 4> specMill{};
    RunTrapped(windowTitle(), [&] {
        const Recordset& inst = installationRates();
        // The special taxes depend on district, ward and tax year; without an installation row the
        // year passed is blank.
        const QVector<SpecialTaxRow> taxes =
            readSpecialTaxes(Connection(), district(), ward(), inst.eof() ? QString() : inst.text("TaxYear"));
        // Room for three: a fourth tax has no column on the bill.
        for (int n = 1; n <= 3 && n <= taxes.size(); ++n) {
            // The rows count from 0 and the columns from 1. With two taxes, rows 0 and 1 fill
            // columns 1 and 2, and column 3 keeps its rate of 0 and is hidden.
            specName[n] = taxes[n - 1].name;
            specMill[n] = taxes[n - 1].mill;
        }
    });
    const Recordset& inst = installationRates();
    const double tmr = rate(inst, "TMR");
    showPair(lblTwp, txtTwp, tmr != 0);
    bool anySpecial = false;
    for (int n = 1; n <= 3; ++n) {
        // A blank name leaves a bare colon as the label text.
        lblSpecFace[n]->setText(specName[n].trimmed() + QLatin1Char(':'));
        showPair(lblSpecFace[n], txtSpecFace[n], specMill[n] != 0);
        anySpecial = anySpecial || specMill[n] != 0;
    }
    // The municipality's total stays visible if its own rate or any special rate is not zero, so a
    // special tax alone is enough.
    lblTTotal->setVisible(tmr != 0 || anySpecial);
    txtTTotal->setVisible(tmr != 0 || anySpecial);
    const double schoolMill = rate(inst, "SMR");
    const QString sch1 = name(inst, "S1TaxName");
    showPair(lblSchool, txtSchool, schoolMill != 0);
    lblSch1Face->setText(sch1 + QLatin1Char(':'));
    // Shown whenever the tax has a name, whatever its rate; a name of spaces counts as blank
    // because name() trims it.
    showPair(lblSch1Face, txtSch1Face, !sch1.isEmpty());
    lblSTotal->setVisible(schoolMill != 0 || !sch1.isEmpty());
    txtSTotal->setVisible(schoolMill != 0 || !sch1.isEmpty());
}

void frmREQueryIndividual::optMap_Click()
{
    searchTypes().choose(SearchType::Map);
}

// Starts from the base criteria so that the other boxes still count, then adds the three parts of
// the map number as typed.
SearchCriteria frmREQueryIndividual::criteria() const
{
    SearchCriteria c = TaxpayerBrowserWindow::criteria();
    c.map3 = txtMap3->text();
    c.map4 = txtMap4->text();
    c.map5 = txtMap5->text();
    return c;
}

void frmREQueryIndividual::showAmounts()
{
    const Recordset* bill = currentBillRow();
    if (!bill)
        return;
    // Hidden boxes are filled and counted too.
    const Recordset& b = *bill;
    // showAmount both fills the box and returns the amount, so one expression shows the parts and
    // forms the sum. County 100.00, library 5.00 and C1Face 0 give a county total of 105.00.
    const Currency county = showAmount(b, txtCounty, "County") + showAmount(b, txtLibrary, "Library") +
                            showAmount(b, txtC1Face, "C1Face");
    // The special taxes are the fields S1Face to S3Face, matching boxes 1 to 3; keep number and
    // box together.
    const Currency twp = showAmount(b, txtTwp, "Twp") + showAmount(b, txtSpecFace[1], "S1Face") +
                         showAmount(b, txtSpecFace[2], "S2Face") + showAmount(b, txtSpecFace[3], "S3Face");
    const Currency school = showAmount(b, txtSchool, "School") + showAmount(b, txtSch1Face, "Sch1Face");
    showTotals(county, twp, school);
}

// Takes from two rows: the homestead code and map number from the bill, the three payment flags
// from the master row. The box is ticked for the code A, and the user cannot change it because it
// is disabled.
void frmREQueryIndividual::fillBill(const Recordset& bill, const Recordset& master)
{
    chkHFFlag->setChecked(ColumnCheck::isCode(bill.text(QStringLiteral("HFFlag")), QLatin1StringView("A")));
    txtPMap3->setText(bill.text(QStringLiteral("Map3")));
    txtPMap4->setText(bill.text(QStringLiteral("Map4")));
    txtPMap5->setText(bill.text(QStringLiteral("Map5")));
    txtPayment1->setText(master.text(QStringLiteral("Pay1Flag")));
    txtPayment2->setText(master.text(QStringLiteral("Pay2Flag")));
    txtPayment3->setText(master.text(QStringLiteral("Pay3Flag")));
}

void frmREQueryIndividual::clearBill()
{
    for (QLineEdit* b : {txtPMap3, txtPMap4, txtPMap5, txtCounty, txtLibrary, txtC1Face, txtTwp, txtSpecFace[1],
                         txtSpecFace[2], txtSpecFace[3], txtSchool, txtSch1Face})
        b->clear();
    chkHFFlag->setChecked(false);
}

// The bill number and pay flags come from the master row handed in, in the order bill, C, T, S. A
// swap would still compile, since all four are strings.
QString frmREQueryIndividual::paymentInfo(const Recordset& master) const
{
    return GetREPaymentInfo(Connection(),
                            {master.text(QStringLiteral("BillNo")), master.text(QStringLiteral("CPayFlag")),
                             master.text(QStringLiteral("TPayFlag")), master.text(QStringLiteral("SPayFlag"))},
                            btFlag());
}

void frmREQueryIndividual::cmdPayment_Click()
{
    HandOverTo::REReceivePayment(txtPBillNo->text());
}

void frmREQueryIndividual::cmdAdjust_Click()
{
    // Passes false where the real estate list passes true, so the two windows ask for different
    // first actions.
    HandOverTo::REAdjustTaxBill(txtPBillNo->text(), false);
}

void frmREQueryIndividual::cmdAddress_Click()
{
    HandOverTo::REAddressChange(txtPBillNo->text());
}

void frmREQueryIndividual::cmdPrintTaxBill_Click()
{
    const Recordset* bill = currentBillRow();
    // The pointer is tested first, so without a current bill row the code is not read and
    // homestead is false. The value comes from the row itself and not from the tick box.
    const bool homestead = bill && ColumnCheck::isCode(bill->text(QStringLiteral("HFFlag")), QLatin1StringView("A"));
    HandOverTo::REPrintTaxBills(txtPBillNo->text(), homestead);
}
