#include "printing/PrinterSettings.h"

#include "common/Text.h"
#include "platform/Dialogs.h"
#include "printing/Printers.h"
#include "db/DatabaseConnection.h"
#include "db/Recordset.h"

bool SelectPrinterByRole(const QString& role)
{
    Recordset rs = Connection().open(QStringLiteral("Select * from tbl_Printers where PrinterType='") + SqlQuote(role)
                                     + QStringLiteral("'"));
    if (rs.eof())
        return false;
    const QString wanted = rs.text(QStringLiteral("DeviceName"));
    for (const QString& name : printers().deviceNames()) {
        if (name == wanted) {
            setCurrentPrinterName(name);
            break;
        }
    }
    return true;
}

bool SelectPrinterForJob(const QString& role, const QString& roleMessage)
{
    if (SelectPrinterByRole(role))
        return true;
    dialogs().message(PrinterMessages::Title, roleMessage, DialogIcon::Critical, DialogButtons::Ok);
    return false;
}
