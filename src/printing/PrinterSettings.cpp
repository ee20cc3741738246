/*
 * Keeps the printer chosen for each role in tbl_Printers and makes a role's printer the current
 * one before a job. Reading and saving work on the connection passed in, while selecting uses the
 * program's own. A selection lasts beyond the job, since it sets the program-wide current printer.
 */
#include "printing/PrinterSettings.h"

#include "common/Text.h"
#include "platform/Dialogs.h"
#include "printing/Printers.h"
#include "db/DatabaseConnection.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

StoredPrinters readStoredPrinters(DatabaseConnection& db)
{
    StoredPrinters stored;
    Recordset rs = db.open(QStringLiteral("Select * from tbl_Printers"));
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant device = rs[QStringLiteral("DeviceName")];
        // A row without a name is passed over, so it cannot blank a name from an earlier row of
        // the same role.
        if (device.isNull())
            continue;
        const QString type = rs.text(QStringLiteral("PrinterType"));
        if (type == PrinterRole::Letter)
            stored.letter = device.toString();
        else if (type == PrinterRole::Receipt)
            stored.receipt = device.toString();
    }
    return stored;
}

void saveStoredPrinters(DatabaseConnection& db, const StoredPrinters& chosen)
{
    // One transaction: a failing insert must not leave the table without its rows.
    inTransaction(db, [&](DatabaseConnection& db) {
        // The old rows go first, so saving again does not pile up duplicates.
        db.execute(QStringLiteral("Delete from tbl_Printers"));
        db.execute(QStringLiteral("Insert into tbl_Printers (PrinterType, DeviceName) Values('Letter', ?)"),
                   {chosen.letter});
        db.execute(QStringLiteral("Insert into tbl_Printers (PrinterType, DeviceName) Values('Receipt', ?)"),
                   {chosen.receipt});
    });
}

bool SelectPrinterByRole(const QString& role)
{
    Recordset rs = Connection().open(QStringLiteral("Select * from tbl_Printers where PrinterType='") + SqlQuote(role)
                                     + QStringLiteral("'"));
    // Only a missing row counts as having no printer; a name that matches no installed printer
    // still returns true below.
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
    // The message is shown before returning, so a caller only has to stop on false.
    dialogs().message(PrinterMessages::Title, roleMessage, DialogIcon::Critical, DialogButtons::Ok);
    return false;
}
