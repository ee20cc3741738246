#pragma once

// The pieces the void and reprint windows build their controls from, in twips.

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "payments/ReceivePayment.h"

#include <array>

namespace ReceiptWindowParts {

QFont sansSerif(double points, bool bold);

// A caption right-aligned in front of its box.
QLabel* caption(QWidget* parent, const QString& text, int x, int y, int width);
// A box that only shows what the look-up put in it.
QLineEdit* display(QWidget* parent, int x, int y, int width, bool rightAligned = false);
QPushButton* button(QWidget* parent, const QString& text, int x, int y, int width, int height = 450);

// The municipality by its BTFlag: "Township Distribution #:" (T), "Borough Distribution #:" (B),
// "City Distribution #:" (any other); and "Township:", "Borough:", "City:" likewise.
QString distributionCaption(const QString& btFlag);
QString municipalityCaption(const QString& btFlag);

// The nine real estate amount boxes (County to Sch1Face) filled with what the receipt applied to
// each, formatted by the mask; returns the three body totals.
std::array<Money, 3> showREAmounts(const std::array<QLineEdit*, 9>& boxes, const BillRecord& receipt, const QString& mask);

// The per capita amounts frame: a per capita and an occupation row in each body's column, under the
// heads "County", "Twp / Borough / City" and "School"; boxes in receipt column order.
struct PerCapitaGrid
{
    std::array<QLabel*, 6> labels{};
    std::array<QLineEdit*, 6> boxes{};
    QLabel* municipalHead = nullptr;
};
PerCapitaGrid perCapitaGrid(QWidget* frame, const std::array<int, 3>& columns);
// A row shows while its rate is not 0 (the county's rates on the county row); hidden, it is still
// filled and counted.
void showPerCapitaRowsInUse(const PerCapitaGrid& grid, const Installation& inst);
std::array<Money, 3> showPerCapitaAmounts(const PerCapitaGrid& grid, const BillRecord& receipt, const QString& mask);

} // namespace ReceiptWindowParts
