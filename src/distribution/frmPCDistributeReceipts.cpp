/*
 * Passes the per capita tax kind to the shared receipts window.
 */
#include "distribution/frmPCDistributeReceipts.h"

frmPCDistributeReceipts::frmPCDistributeReceipts(QWidget* parent) : DistributeReceiptsWindow(TaxKind::PerCapita, parent)
{
}
