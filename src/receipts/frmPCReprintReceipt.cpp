/*
 * Builds the per capita and occupation part of the shared reprint window and answers its hooks.
 * The constructor makes the occupation boxes and the amounts grid, and loadKind fits the grid's
 * rows and the municipal caption to the installation. A look-up yields a receipt with its bill,
 * and showKind spreads the two over the boxes. Printing draws on both the boxes and the looked-up
 * records, so the two have to belong to the same receipt at that moment.
 */
#include "receipts/frmPCReprintReceipt.h"

#include "receipts/ReceiptWindowParts.h"
#include "receipts/VoidReceipt.h"

#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "printing/PrinterSettings.h"
#include "db/ColumnBlocks.h"
#include "payments/PaymentWindows.h"
#include "platform/Controls.h"

using namespace ReceiptWindowParts;

frmPCReprintReceipt::frmPCReprintReceipt(QWidget* parent) : ReprintReceiptWindow(11300, 8650, 1700, parent)
{
    setPerCapitaBackground(this);
    QWidget* p = fraPropertyDescription;
    caption(p, QStringLiteral("Code:"), 6200, 270, 1200);
    txtOccuCode = display(p, 7440, 270, 2500);
    caption(p, QStringLiteral("Description:"), 6200, 600, 1200);
    txtOccuDesc = display(p, 7440, 600, 3300);
    caption(p, QStringLiteral("Value:"), 6200, 930, 1200);
    txtOccuValue = display(p, 7440, 930, 1300);

    // One set of column positions serves the grid and the totals row, which keeps each total under
    // its own column.
    const std::array<int, 3> x = {60, 3600, 7200};
    m_grid = perCapitaGrid(fraAmounts, x);
    lblTwp = m_grid.municipalHead;
    // These names point at the grid's own widgets, two per body in the order county, municipality,
    // school. Index 3, for example, is the municipality's occupation row; a change of order in the
    // grid would silently swap the names.
    lblCPerCapita = m_grid.labels[0];
    lblCOccuPation = m_grid.labels[1];
    lblTPerCapita = m_grid.labels[2];
    lblTOccupation = m_grid.labels[3];
    lblSPerCapita = m_grid.labels[4];
    lblSOccupation = m_grid.labels[5];
    txtCPerCapita = m_grid.boxes[0];
    txtCOccupation = m_grid.boxes[1];
    txtTPerCapita = m_grid.boxes[2];
    txtTOccupation = m_grid.boxes[3];
    txtSPerCapita = m_grid.boxes[4];
    txtSOccupation = m_grid.boxes[5];
    placeTotals(x, 1140, QStringLiteral("Tot T/B/C:"));
}

void frmPCReprintReceipt::loadKind(const Installation& inst)
{
    showPerCapitaRowsInUse(m_grid, inst);
    lblTDisbNum->setText(distributionCaption(inst.twpBoro.text("BTFlag")));
}

std::optional<ReceiptToReprint> frmPCReprintReceipt::lookUp(const QString& typed)
{
    // The installation's own municipality row, also for the receipt printed.
    return lookUpReceiptToReprint<PerCapita>(Connection(), typed, installation().district, installation().ward);
}

// The occupation details come from the bill, the amounts from the receipt. Filling the grid also
// returns the body totals, which go straight on to showTotals.
void frmPCReprintReceipt::showKind(const ReceiptToReprint& found)
{
    const BillRecord& r = found.receipt;
    const BillRecord& b = found.bill;
    txtOccuCode->setText(b.text("OccuCode"));
    txtOccuDesc->setText(b.text("OccuDesc"));
    txtOccuValue->setText(b.text("OccuValue"));
    showTotals(showPerCapitaAmounts(m_grid, r, ReprintAmountMask));
}

QList<QLineEdit*> frmPCReprintReceipt::kindBoxes() const
{
    return {txtOccuCode,   txtOccuDesc,    txtOccuValue,  txtCPerCapita, txtCOccupation,
            txtTPerCapita, txtTOccupation, txtSPerCapita, txtSOccupation};
}

PCReceiptParties frmPCReprintReceipt::receiptParties() const
{
    return {payorBoxes(*this), addressBoxes(*this), txtChecknum->text(), txtControl->text(), true};
}

bool frmPCReprintReceipt::printReceipt(const ReceiptToReprint& r)
{
    return PrintPCReceipt(receiptParties(), r.receipt, r.bill, r.twpBoro);
}

QString frmPCReprintReceipt::noLetterPrinterText() const
{
    return PrinterMessages::NoLetterSizePrinterLower;
}

// ButtonPressed is true just for the duration of the showByName call, so code that runs inside
// that call can see it set.
void frmPCReprintReceipt::cmdQuery_Click()
{
    ButtonPressed = true;
    windows().showByName(QStringLiteral("frmPCQueryReceipts"));
    ButtonPressed = false;
}
