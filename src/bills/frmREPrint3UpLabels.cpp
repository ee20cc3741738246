/*
 * Sets up the shared label window for the real estate tax.
 */
#include "bills/frmREPrint3UpLabels.h"

frmREPrint3UpLabels::frmREPrint3UpLabels(QWidget* parent) : LabelWindow(TaxKind::RealEstate, 600, 3480, parent)
{
}
