/*
 * Passes the real estate tax kind to the shared recreate-files window.
 */
#include "distribution/frmRECreateDistributionFile.h"

frmRECreateDistributionFile::frmRECreateDistributionFile(QWidget* parent)
    : RecreateFilesWindow(TaxKind::RealEstate, parent)
{
}
