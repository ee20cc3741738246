/*
 * Passes the per capita tax kind to the shared refunds window.
 */
#include "distribution/frmPCDistributeRefunds.h"

frmPCDistributeRefunds::frmPCDistributeRefunds(QWidget* parent) : DistributeRefundsWindow(TaxKind::PerCapita, parent)
{
}
