/*
 * Passes the real estate tax kind to the shared refunds window.
 */
#include "distribution/frmREDistributeRefunds.h"

frmREDistributeRefunds::frmREDistributeRefunds(QWidget* parent) : DistributeRefundsWindow(TaxKind::RealEstate, parent)
{
}
