/*
 * Selects per capita tax and the desktop for the shared transfer window.
 */
#include "distribution/frmPCTransferDistributionDesktop.h"

frmPCTransferDistributionDesktop::frmPCTransferDistributionDesktop(QWidget* parent)
    : TransferFilesWindow(TaxKind::PerCapita, Transfer::Desktop, parent)
{
}
