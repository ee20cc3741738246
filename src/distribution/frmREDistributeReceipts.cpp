/*
 * Passes the real estate tax kind to the shared receipts window.
 */
#include "distribution/frmREDistributeReceipts.h"

frmREDistributeReceipts::frmREDistributeReceipts(QWidget* parent) : DistributeReceiptsWindow(TaxKind::RealEstate, parent)
{
}
