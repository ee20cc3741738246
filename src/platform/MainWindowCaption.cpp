/*
 * Takes the caption and CurrentTaxYear from a single read of the rate row, so the year shown and
 * the year kept cannot differ in source.
 */
#include "platform/MainWindowCaption.h"

#include "platform/ProgramState.h"

#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "db/InstallationRows.h"
#include "db/Recordset.h"

void RereadTaxYearAndCaption()
{
    Recordset county = countyRateRow(Connection());
    const QString taxYear = county.text(QStringLiteral("TaxYear"));
    if (QWidget* main = windows().mainWindow())
        main->setWindowTitle(MainWindowCaption(taxYear));
    CurrentTaxYear = taxYear;
}
