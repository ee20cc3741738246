/*
 * Selects per capita tax and e-mail for the shared transfer window.
 */
#include "distribution/frmPCTransferDistributionEMail.h"

frmPCTransferDistributionEMail::frmPCTransferDistributionEMail(QWidget* parent)
    : TransferFilesWindow(TaxKind::PerCapita, Transfer::EMail, parent)
{
}
