/*
 * Selects real estate tax and the desktop for the shared transfer window.
 */
#include "distribution/frmRETransferDistributionDesktop.h"

frmRETransferDistributionDesktop::frmRETransferDistributionDesktop(QWidget* parent)
    : TransferFilesWindow(TaxKind::RealEstate, Transfer::Desktop, parent)
{
}
