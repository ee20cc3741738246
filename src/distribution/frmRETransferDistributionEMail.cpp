/*
 * Selects real estate tax and e-mail for the shared transfer window.
 */
#include "distribution/frmRETransferDistributionEMail.h"

frmRETransferDistributionEMail::frmRETransferDistributionEMail(QWidget* parent)
    : TransferFilesWindow(TaxKind::RealEstate, Transfer::EMail, parent)
{
}
