#include "receipts/frmPCVoidReceipt.h"

#include "receipts/ReceiptWindowParts.h"

#include "app/platform/ProgramState.h"
#include "app/platform/Twips.h"
#include "app/platform/WindowRegistry.h"
#include "db/ColumnBlocks.h"
#include "payments/PaymentWindows.h"
#include "queries/QueryListWindow.h"
#include "queries/frmPCQueryReceipts.h"

using namespace ReceiptWindowParts;

frmPCVoidReceipt::frmPCVoidReceipt(QWidget* parent) : VoidReceiptWindow(9735, 6600, parent)
{
    setPerCapitaBackground(this);
    QWidget* m = fraAmounts;
    const int columns[3] = {60, 3180, 6300};
    const char* const heads[3] = {"County", "Twp / Borough / City", "School"};
    QLabel** labels[6] = {&lblCPerCapita, &lblCOccupation, &lblTPerCapita, &lblTOccupation, &lblSPerCapita, &lblSOccupation};
    QLineEdit** boxes[6] = {&txtCPerCapita, &txtCOccupation, &txtTPerCapita, &txtTOccupation, &txtSPerCapita, &txtSOccupation};
    for (int b = 0; b < 3; ++b) {
        auto* head = new QLabel(QLatin1String(heads[b]), m);
        head->setGeometry(twips(columns[b] + 1340, 180, 1500, 255));
        head->setAlignment(Qt::AlignCenter);
        for (int k = 0; k < 2; ++k) {
            const int y = 480 + 330 * k;
            *labels[b * 2 + k] = caption(m, k == 0 ? QStringLiteral("Per Capita:") : QStringLiteral("Occupation:"),
                                         columns[b], y, 1300);
            *boxes[b * 2 + k] = display(m, columns[b] + 1340, y, 1500, true);
        }
    }
    placeTotals(60, 3180, 6300, 1140, QStringLiteral("Tot T/B/C:"));
}

void frmPCVoidReceipt::loadAmountLabels(const Installation& inst)
{
    // A row shows while its rate is not 0; a hidden box is still filled and counted.
    const struct { const BillRecord* rates; const char* column; QLabel* label; QLineEdit* box; } rows[] = {
        {&inst.countyRates, "SPC", lblCPerCapita, txtCPerCapita},   {&inst.countyRates, "SMO", lblCOccupation, txtCOccupation},
        {&inst.districtRates, "TPC", lblTPerCapita, txtTPerCapita}, {&inst.districtRates, "TMO", lblTOccupation, txtTOccupation},
        {&inst.districtRates, "SPC", lblSPerCapita, txtSPerCapita}, {&inst.districtRates, "SMO", lblSOccupation, txtSOccupation}};
    for (const auto& r : rows) {
        const bool shown = r.rates->number(QLatin1String(r.column)) != 0;
        r.label->setVisible(shown);
        r.box->setVisible(shown);
    }
}

std::variant<ReceiptToVoid, Refusal> frmPCVoidReceipt::lookUp(const QString& typed)
{
    return lookUpReceiptToVoid<PerCapita>(Connection(), typed, CurrentTaxYear, installation().district);
}

void frmPCVoidReceipt::showAmounts(const BillRecord& r)
{
    QLineEdit* boxes[] = {txtCPerCapita, txtCOccupation, txtTPerCapita, txtTOccupation, txtSPerCapita, txtSOccupation};
    QLineEdit* totals[] = {txtCTotal, txtTTotal, txtSTotal};
    for (int b = 0; b < 3; ++b) {
        Money total;
        for (int k = 0; k < 2; ++k) {
            const Money m = appliedTo(r, ColumnBlocks::PCItems[b * 2 + k]);
            boxes[b * 2 + k]->setText(FormatByMask(m, VoidAmountMask));
            total += m;
        }
        totals[b]->setText(FormatByMask(total, VoidAmountMask));
    }
}

QList<QLineEdit*> frmPCVoidReceipt::kindBoxes() const
{
    return {txtCPerCapita, txtCOccupation, txtTPerCapita, txtTOccupation, txtSPerCapita, txtSOccupation};
}

Money frmPCVoidReceipt::amountTendered(const BillRecord& r) const
{
    Money sum;
    for (const QString& c : ColumnBlocks::PCAmountBlock)
        sum += moneyOf(r.value(c));
    return sum;
}

void frmPCVoidReceipt::recordVoid(const ReceiptToVoid& found, const VoidEntry& entry)
{
    voidReceipt<PerCapita>(Connection(), found, entry);
}

void frmPCVoidReceipt::refreshReceiptList()
{
    refreshOpenList<frmPCQueryReceipts>(PCReceiptQueryOpen, QLatin1String(VoidReceiptTitle), QStringLiteral("receipt list"));
}

void frmPCVoidReceipt::cmdQuery_Click()
{
    ButtonPressed = true;
    windows().show<frmPCQueryReceipts>();
    ButtonPressed = false;
}
