/*
 * Supplies the real estate refund list's layout: its table, portrait printing and a bold 9 point
 * font; perCapita keeps its default.
 */
#include "distribution/frmREPrintDistributionRefunds.h"

namespace {

RefundListLayout refundLayout()
{
    RefundListLayout l;
    l.refundTable = QStringLiteral("LKRefund");
    l.printOrientation = Orientation::Portrait;
    l.font.name = QStringLiteral("ARIAL");
    l.font.size = 9;
    l.font.bold = true;
    return l;
}

} // namespace

frmREPrintDistributionRefunds::frmREPrintDistributionRefunds(QWidget* parent) : RefundListWindow(refundLayout(), parent)
{
}
