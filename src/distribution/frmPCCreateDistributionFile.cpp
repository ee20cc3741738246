/*
 * Passes the per capita tax kind to the shared recreate-files window.
 */
#include "distribution/frmPCCreateDistributionFile.h"

frmPCCreateDistributionFile::frmPCCreateDistributionFile(QWidget* parent)
    : RecreateFilesWindow(TaxKind::PerCapita, parent)
{
}
