/*
 * Supplies the per capita and occupation side of the void window: its amounts grid, its receipt
 * type and its receipt list. A typed number goes through lookUp, whose receipt is then spread over
 * the grid by showAmounts, and recordVoid passes the receipt and the void entry on for writing.
 * The sums come from the record's columns, not from the formatted boxes.
 */
#include "receipts/frmPCVoidReceipt.h"

#include "receipts/ReceiptWindowParts.h"

#include "platform/ProgramState.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "db/Amounts.h"
#include "db/ColumnBlocks.h"
#include "payments/PaymentWindows.h"
#include "platform/Controls.h"

using namespace ReceiptWindowParts;

frmPCVoidReceipt::frmPCVoidReceipt(QWidget* parent) : VoidReceiptWindow(9735, 6600, parent)
{
    setPerCapitaBackground(this);
    // The columns stand 3120 apart (60, 3180, 6300), and placeTotals below must get the same three
    // positions to stay aligned.
    m_grid = perCapitaGrid(fraAmounts, {60, 3180, 6300});
    lblCPerCapita = m_grid.labels[0];
    lblCOccupation = m_grid.labels[1];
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
    placeTotals(60, 3180, 6300, 1140, QStringLiteral("Tot T/B/C:"));
}

void frmPCVoidReceipt::loadAmountLabels(const Installation& inst)
{
    showPerCapitaRowsInUse(m_grid, inst);
}

// The result holds either the receipt or a refusal, so a caller has to test which before using it.
// CurrentTaxYear is read at each look-up.
std::variant<ReceiptToVoid, Refusal> frmPCVoidReceipt::lookUp(const QString& typed)
{
    return lookUpReceiptToVoid<PerCapita>(Connection(), typed, CurrentTaxYear, installation().district);
}

std::array<Money, 3> frmPCVoidReceipt::showAmounts(const BillRecord& r)
{
    return showPerCapitaAmounts(m_grid, r, VoidAmountMask);
}

QList<QLineEdit*> frmPCVoidReceipt::kindBoxes() const
{
    // Taken from the grid itself, so the list follows the grid's boxes without naming them.
    return {m_grid.boxes.begin(), m_grid.boxes.end()};
}

// Adds up the columns of PCAmountBlock; amounts of 5.00 and 10.00 with the others at zero give
// 15.00.
Money frmPCVoidReceipt::amountTendered(const BillRecord& r) const
{
    Money sum;
    for (const QString& c : ColumnBlocks::PCAmountBlock)
        sum += amountIn(r, c);
    return sum;
}

void frmPCVoidReceipt::recordVoid(const ReceiptToVoid& found, const VoidEntry& entry)
{
    voidReceipt<PerCapita>(Connection(), found, entry);
}

void frmPCVoidReceipt::refreshReceiptList()
{
    refreshOpenList(QStringLiteral("frmPCQueryReceipts"), PCReceiptQueryOpen, QLatin1String(VoidReceiptTitle), QStringLiteral("receipt list"));
}

void frmPCVoidReceipt::cmdQuery_Click()
{
    ButtonPressed = true;
    windows().showByName(QStringLiteral("frmPCQueryReceipts"));
    ButtonPressed = false;
}
