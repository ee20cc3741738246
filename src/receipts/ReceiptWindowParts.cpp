/*
 * Builds the captions, boxes and buttons of the receipt windows and fills their amount boxes from
 * a receipt. The two amount functions work alike: they read what the receipt applied to each item,
 * show it through the mask and add it to the total of its body. Body totals come back in the order
 * county, municipality, school. The per capita functions depend on one shared order of six rows,
 * set by perCapitaGrid.
 */
#include "receipts/ReceiptWindowParts.h"

#include "common/Municipality.h"
#include "platform/Controls.h"
#include "platform/Twips.h"
#include "db/ColumnBlocks.h"
#include "receipts/VoidReceipt.h"

namespace ReceiptWindowParts {

QFont sansSerif(double points, bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int width)
{
    auto* l = new QLabel(text, parent);
    // Set 15 lower and 255 high, the caption is centred on a display box placed at the same y: 15
    // + 255 + 15 = 285.
    l->setGeometry(twips(x, y + 15, width, 255));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* display(QWidget* parent, int x, int y, int width, bool rightAligned)
{
    auto* e = new QLineEdit(parent);
    e->setGeometry(twips(x, y, width, 285));
    // A disabled box takes neither typing nor focus, while setText from code still works.
    e->setEnabled(false);
    if (rightAligned)
        e->setAlignment(Qt::AlignRight);
    return e;
}

QPushButton* button(QWidget* parent, const QString& text, int x, int y, int width, int height)
{
    return newButton(parent, text, twips(x, y, width, height));
}

QString distributionCaption(const QString& btFlag)
{
    return municipalityWord(btFlag) + QStringLiteral(" Distribution #:");
}

QString municipalityCaption(const QString& btFlag)
{
    return municipalityWord(btFlag) + QLatin1Char(':');
}

// Boxes must come in the order of ColumnBlocks::REItems, since one index picks the item, its box
// and, through bodyOfItem, its total.
std::array<Money, 3> showREAmounts(const std::array<QLineEdit*, 9>& boxes, const BillRecord& receipt, const QString& mask)
{
    std::array<Money, 3> totals;
    for (int i = 0; i < REItemCount; ++i) {
        const Money m = appliedTo(receipt, ColumnBlocks::REItems[i]);
        boxes[i]->setText(FormatByMask(m, mask));
        totals[bodyOfItem(i)] += m;
    }
    return totals;
}

// Rows are numbered body * 2 + kind, with kind 0 for per capita and 1 for occupation: the
// municipality's occupation row is 1 * 2 + 1 = 3. Each column needs 2840 twips from its start,
// 1340 to the box and 1500 for the box.
PerCapitaGrid perCapitaGrid(QWidget* frame, const std::array<int, 3>& columns)
{
    PerCapitaGrid g;
    const char* const heads[3] = {"County", "Twp / Borough / City", "School"};
    for (int b = 0; b < 3; ++b) {
        auto* head = new QLabel(QLatin1String(heads[b]), frame);
        head->setGeometry(twips(columns[b] + 1340, 180, 1500, 255));
        head->setAlignment(Qt::AlignCenter);
        if (b == 1)
            g.municipalHead = head;
        for (int k = 0; k < 2; ++k) {
            const int y = 480 + 330 * k;
            g.labels[b * 2 + k] = caption(frame, k == 0 ? QStringLiteral("Per Capita:") : QStringLiteral("Occupation:"),
                                          columns[b], y, 1300);
            g.boxes[b * 2 + k] = display(frame, columns[b] + 1340, y, 1500, true);
        }
    }
    return g;
}

void showPerCapitaRowsInUse(const PerCapitaGrid& g, const Installation& inst)
{
    // Follows the row numbering of the grid. SPC and SMO occur twice, and only the record tells
    // them apart: the county's own rates for rows 0 and 1, the district's for the school rows 4
    // and 5.
    const struct { const BillRecord* rates; const char* column; } rows[6] = {
        {&inst.countyRates, "SPC"}, {&inst.countyRates, "SMO"},   {&inst.districtRates, "TPC"},
        {&inst.districtRates, "TMO"}, {&inst.districtRates, "SPC"}, {&inst.districtRates, "SMO"}};
    for (int i = 0; i < 6; ++i) {
        const bool shown = rows[i].rates->number(QLatin1String(rows[i].column)) != 0;
        g.labels[i]->setVisible(shown);
        g.boxes[i]->setVisible(shown);
    }
}

std::array<Money, 3> showPerCapitaAmounts(const PerCapitaGrid& g, const BillRecord& receipt, const QString& mask)
{
    std::array<Money, 3> totals;
    for (int i = 0; i < 6; ++i) {
        const Money m = appliedTo(receipt, ColumnBlocks::PCItems[i]);
        g.boxes[i]->setText(FormatByMask(m, mask));
        // Two rows make a body: 0 and 1 go to total 0, 2 and 3 to total 1, 4 and 5 to total 2.
        totals[i / 2] += m;
    }
    return totals;
}

} // namespace ReceiptWindowParts
