/*
 * Builds the real estate part of the shared reprint window and answers its hooks. All tax rows
 * start hidden, and loadKind reveals those for which the installation has a rate or a named tax. A
 * look-up brings the receipt and its bill and refreshes the special-tax captions; showKind then
 * fills every box, hidden or not. Printing reads the box texts alongside the receipt record, so
 * the boxes must still show that receipt.
 */
#include "receipts/frmREReprintReceipt.h"

#include "receipts/ReceiptWindowParts.h"
#include "receipts/VoidReceipt.h"

#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "printing/PrinterSettings.h"
#include "db/ColumnBlocks.h"
#include "db/SpecialTaxes.h"

using namespace ReceiptWindowParts;

frmREReprintReceipt::frmREReprintReceipt(QWidget* parent) : ReprintReceiptWindow(11300, 9550, 2300, parent)
{
    QWidget* a = fraAccountInfo;
    caption(a, QStringLiteral("Map #:"), 60, 700, 1000);
    txtMap3 = display(a, 1140, 700, 1000);
    (new QLabel(QStringLiteral("-"), a))->setGeometry(twips(2160, 715, 100, 255));
    txtMap4 = display(a, 2280, 700, 800);
    (new QLabel(QStringLiteral("-"), a))->setGeometry(twips(3100, 715, 100, 255));
    txtMap5 = display(a, 3220, 700, 1100);

    QWidget* p = fraPropertyDescription;
    caption(p, QStringLiteral("Co Owner:"), 60, 600, 1000);
    txtCoOwner = display(p, 1140, 600, 4300);
    // Pointers to the three members let one loop create and assign the description boxes. The rows
    // are 330 apart, so the third sits at 270 + 660 = 930.
    QLineEdit** descriptions[3] = {&txtDesc1, &txtDesc2, &txtDesc3};
    for (int i = 0; i < 3; ++i) {
        caption(p, QStringLiteral("Description %1:").arg(i + 1), 6200, 270 + 330 * i, 1200);
        *descriptions[i] = display(p, 7440, 270 + 330 * i, 3300);
    }
    caption(p, QStringLiteral("Assessed Land:"), 6200, 1260, 1200);
    txtAssLand = display(p, 7440, 1260, 1300, true);
    caption(p, QStringLiteral("Assessed Impr:"), 6200, 1590, 1200);
    txtAssImpr = display(p, 7440, 1590, 1300, true);

    QWidget* m = fraAmounts;
    const std::array<int, 3> x = {60, 3600, 7200};
    // Takes the member pointers by reference and sets them. The box starts 1340 right of its
    // label, which is 1300 wide, leaving a gap of 40. Both are hidden until loadKind decides
    // whether the row applies.
    auto row = [&](QLabel*& label, QLineEdit*& box, const QString& text, int column, int y) {
        label = caption(m, text, x[column], y, 1300);
        box = display(m, x[column] + 1340, y, 1500, true);
        label->hide();
        box->hide();
    };
    row(lblCounty, txtCounty, QStringLiteral("County:"), 0, 270);
    row(lblLibrary, txtLibrary, QStringLiteral("Library:"), 0, 600);
    row(lblC1Face, txtC1Face, QStringLiteral("County Debt:"), 0, 930);
    row(lblTwp, txtTwp, QStringLiteral("Twp/Boro:"), 1, 270);
    // Numbered from 1 to match the captions; slot 0 of both arrays stays null and must not be
    // used.
    for (int n = 1; n <= 3; ++n)
        row(lblSpecFace[n], txtSpecFace[n], QStringLiteral("Special %1:").arg(n), 1, 270 + 330 * n);
    row(lblSchool, txtSchool, QStringLiteral("School:"), 2, 270);
    row(lblSch1Face, txtSch1Face, QStringLiteral("School Debt:"), 2, 600);
    // The totals row at 1650 clears the lowest tax row, the third special tax at 270 + 990 = 1260.
    placeTotals(x, 1650, QStringLiteral("Tot Twp:"));
}

// Sets captions and visibility from two rate rows. SMR is read from both: in the county row it
// governs the County box, in the district row the School box. Each row is set to shown or hidden
// explicitly, so a repeated call also hides what no longer applies.
void frmREReprintReceipt::loadKind(const Installation& inst)
{
    const BillRecord& county = inst.countyRates;
    const BillRecord& rates = inst.districtRates;
    auto showIf = [](bool shown, QLabel* label, QLineEdit* box) {
        label->setVisible(shown);
        box->setVisible(shown);
    };
    showIf(county.number("SMR") != 0, lblCounty, txtCounty);
    // The county special tax is shown by its millage, the school special tax by its name.
    if (county.number("S1MR") != 0)
        lblC1Face->setText(county.text("S1TaxName").trimmed() + QLatin1Char(':'));
    showIf(county.number("S1MR") != 0, lblC1Face, txtC1Face);
    showIf(county.number("LMR") != 0, lblLibrary, txtLibrary);
    lblTwp->setText(municipalityCaption(inst.twpBoro.text("BTFlag")));
    showIf(rates.number("TMR") != 0, lblTwp, txtTwp);
    labelSpecialTaxes();
    showIf(rates.number("SMR") != 0, lblSchool, txtSchool);
    // Trimmed first, so a name of blanks counts as no tax and the row stays hidden with its
    // default caption.
    const QString schoolSpecial = rates.text("S1TaxName").trimmed();
    if (!schoolSpecial.isEmpty())
        lblSch1Face->setText(schoolSpecial + QLatin1Char(':'));
    showIf(!schoolSpecial.isEmpty(), lblSch1Face, txtSch1Face);
}

// Reads the special taxes from the database on each call and pairs them with the boxes in the
// order returned.
void frmREReprintReceipt::labelSpecialTaxes()
{
    // The rows of the rate row's tax year when the table keeps several years; three boxes at most.
    const Installation& inst = installation();
    const QVector<SpecialTaxRow> specials =
        readSpecialTaxes(Connection(), inst.district, inst.ward, inst.districtRates.text("TaxYear"));
    for (int n = 1; n <= 3; ++n) {
        // Boxes count from 1 and the rows from 0, hence n - 1 below. With two rows, boxes 1 and 2
        // get names and box 3 is hidden; a fourth row would have no box.
        const bool shown = n <= specials.size();
        if (shown)
            lblSpecFace[n]->setText(specials[n - 1].name.trimmed() + QLatin1Char(':'));
        lblSpecFace[n]->setVisible(shown);
        txtSpecFace[n]->setVisible(shown);
    }
}

std::optional<ReceiptToReprint> frmREReprintReceipt::lookUp(const QString& typed)
{
    std::optional<ReceiptToReprint> found =
        lookUpReceiptToReprint<RealEstate>(Connection(), typed, installation().district, installation().ward);
    // A successful look-up rereads the special-tax names, so the captions match the table as it
    // stands then. After a failed look-up they stay as they were.
    if (found)
        labelSpecialTaxes();
    return found;
}

// The map numbers and amounts come from the receipt, while co-owner, descriptions and assessments
// come from the bill. The nine amount boxes are passed by position, three for the county, four for
// the municipality and two for the school, so their order must not change.
void frmREReprintReceipt::showKind(const ReceiptToReprint& found)
{
    const BillRecord& r = found.receipt;
    const BillRecord& b = found.bill;
    txtMap3->setText(r.text("Map3"));
    txtMap4->setText(r.text("Map4"));
    txtMap5->setText(r.text("Map5"));
    txtCoOwner->setText(b.text("CoOwner"));
    txtDesc1->setText(b.text("Desc1"));
    txtDesc2->setText(b.text("Desc2"));
    txtDesc3->setText(b.text("Desc3"));
    txtAssLand->setText(b.text("AssLand"));
    txtAssImpr->setText(b.text("AssImpr"));
    // A hidden box still shows its amount to the totals.
    showTotals(showREAmounts({txtCounty, txtLibrary, txtC1Face, txtTwp, txtSpecFace[1], txtSpecFace[2], txtSpecFace[3],
                              txtSchool, txtSch1Face},
                             r, ReprintAmountMask));
}

// Lists the boxes this window adds to the shared ones. A new box has to be entered here by hand,
// and slot 0 of txtSpecFace is left out because it is null.
QList<QLineEdit*> frmREReprintReceipt::kindBoxes() const
{
    return {txtMap3,   txtMap4,   txtMap5,   txtCoOwner, txtDesc1,       txtDesc2,       txtDesc3,
            txtAssLand, txtAssImpr, txtCounty, txtLibrary, txtC1Face,     txtTwp,         txtSpecFace[1],
            txtSpecFace[2], txtSpecFace[3], txtSchool, txtSch1Face};
}

REReceiptBoxes frmREReprintReceipt::receiptBoxes() const
{
    return receiptBoxesOf(*this);
}

// The window's name goes along with the box texts and the receipt; unlike the per capita print
// call, this one does not pass the bill record.
bool frmREReprintReceipt::printReceipt(const ReceiptToReprint& r)
{
    return PrintREReceipt(QStringLiteral("frmREReprintReceipt"), receiptBoxes(), r.receipt, r.twpBoro);
}

QString frmREReprintReceipt::noLetterPrinterText() const
{
    return PrinterMessages::NoLetterSizePrinter;
}

void frmREReprintReceipt::cmdQuery_Click()
{
    ButtonPressed = true;
    windows().showByName(QStringLiteral("frmREQueryReceipts"));
    ButtonPressed = false;
}
