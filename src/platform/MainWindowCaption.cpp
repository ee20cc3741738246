#include "platform/MainWindowCaption.h"

#include "platform/ProgramState.h"

#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "db/Recordset.h"

void RereadTaxYearAndCaption()
{
    Recordset county = Connection().open(QStringLiteral("Select * from Millfile where District||Ward = '000'"));
    if (county.eof())
        throw MissingRowError(QStringLiteral(
            "The county rate row (district 00, ward 0) is missing from Millfile."));
    const QString taxYear = county.text(QStringLiteral("TaxYear"));
    if (QWidget* main = windows().mainWindow())
        main->setWindowTitle(MainWindowCaption(taxYear));
    CurrentTaxYear = taxYear;
}
