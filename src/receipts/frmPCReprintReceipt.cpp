#include "receipts/frmPCReprintReceipt.h"

#include "receipts/ReceiptWindowParts.h"
#include "receipts/VoidReceipt.h"

#include "app/platform/Twips.h"
#include "app/platform/WindowRegistry.h"
#include "app/printing/PrinterSettings.h"
#include "db/ColumnBlocks.h"
#include "payments/PaymentWindows.h"
#include "queries/QueryListWindow.h"
#include "queries/frmPCQueryReceipts.h"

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

    QWidget* m = fraAmounts;
    const std::array<int, 3> x = {60, 3600, 7200};
    const char* const heads[3] = {"County", "Twp / Borough / City", "School"};
    QLabel** labels[6] = {&lblCPerCapita, &lblCOccuPation, &lblTPerCapita, &lblTOccupation, &lblSPerCapita, &lblSOccupation};
    QLineEdit** boxes[6] = {&txtCPerCapita, &txtCOccupation, &txtTPerCapita, &txtTOccupation, &txtSPerCapita, &txtSOccupation};
    for (int b = 0; b < 3; ++b) {
        auto* head = new QLabel(QLatin1String(heads[b]), m);
        head->setGeometry(twips(x[b] + 1340, 180, 1500, 255));
        head->setAlignment(Qt::AlignCenter);
        if (b == 1)
            lblTwp = head;
        for (int k = 0; k < 2; ++k) {
            const int y = 480 + 330 * k;
            *labels[b * 2 + k] = caption(m, k == 0 ? QStringLiteral("Per Capita:") : QStringLiteral("Occupation:"), x[b], y, 1300);
            *boxes[b * 2 + k] = display(m, x[b] + 1340, y, 1500, true);
        }
    }
    placeTotals(x, 1140, QStringLiteral("Tot T/B/C:"));
}

void frmPCReprintReceipt::loadKind(const Installation& inst)
{
    // A row shows while its rate is not 0; a hidden row is still filled and counted.
    const struct { const BillRecord* rates; const char* column; QLabel* label; QLineEdit* box; } rows[] = {
        {&inst.countyRates, "SPC", lblCPerCapita, txtCPerCapita},   {&inst.countyRates, "SMO", lblCOccuPation, txtCOccupation},
        {&inst.districtRates, "TPC", lblTPerCapita, txtTPerCapita}, {&inst.districtRates, "TMO", lblTOccupation, txtTOccupation},
        {&inst.districtRates, "SPC", lblSPerCapita, txtSPerCapita}, {&inst.districtRates, "SMO", lblSOccupation, txtSOccupation}};
    for (const auto& r : rows) {
        const bool shown = r.rates->number(QLatin1String(r.column)) != 0;
        r.label->setVisible(shown);
        r.box->setVisible(shown);
    }
    const QString bt = inst.twpBoro.text("BTFlag");
    lblTDisbNum->setText(bt == QLatin1String("T")   ? QStringLiteral("Township Distribution #:")
                         : bt == QLatin1String("B") ? QStringLiteral("Borough Distribution #:")
                                                    : QStringLiteral("City Distribution #:"));
}

std::optional<ReceiptToReprint> frmPCReprintReceipt::lookUp(const QString& typed)
{
    // The installation's own municipality row, also for the receipt printed.
    return lookUpReceiptToReprint<PerCapita>(Connection(), typed, installation().district, installation().ward);
}

void frmPCReprintReceipt::showKind(const ReceiptToReprint& found)
{
    const BillRecord& r = found.receipt;
    const BillRecord& b = found.bill;
    txtOccuCode->setText(b.text("OccuCode"));
    txtOccuDesc->setText(b.text("OccuDesc"));
    txtOccuValue->setText(b.text("OccuValue"));
    QLineEdit* boxes[] = {txtCPerCapita, txtCOccupation, txtTPerCapita, txtTOccupation, txtSPerCapita, txtSOccupation};
    std::array<Money, 3> totals;
    for (int i = 0; i < 6; ++i) {
        const Money m = appliedTo(r, ColumnBlocks::PCItems[i]);
        boxes[i]->setText(reprintAmount(m));
        totals[i / 2] += m;
    }
    showTotals(totals);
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

void frmPCReprintReceipt::cmdQuery_Click()
{
    ButtonPressed = true;
    windows().show<frmPCQueryReceipts>();
    ButtonPressed = false;
}
