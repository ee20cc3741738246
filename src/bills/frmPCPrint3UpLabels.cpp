/*
 * Opens the shared label window for per capita, on the per capita background.
 */
#include "bills/frmPCPrint3UpLabels.h"

#include "platform/Controls.h"
#include "platform/ReportWindowControls.h"

frmPCPrint3UpLabels::frmPCPrint3UpLabels(QWidget* parent) : LabelWindow(TaxKind::PerCapita, 720, 3360, parent)
{
    setPerCapitaBackground(this);
}
