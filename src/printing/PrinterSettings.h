#pragma once

#include <QString>

class DatabaseConnection;

// The two printer roles of tbl_Printers.
namespace PrinterRole {
inline const QString Letter = QStringLiteral("Letter");
inline const QString Receipt = QStringLiteral("Receipt");
} // namespace PrinterRole

// What a printing window says when its role has no printer (title "Printer Error").
namespace PrinterMessages {
// Reports and lists, rate and reprint screen prints, the verification report, per capita bills.
inline const QString NoLetterSizePrinter = QStringLiteral("There is currently no LETTER size printer assigned.");
// Second notices and the per capita reprint window's screen print.
inline const QString NoLetterSizePrinterLower = QStringLiteral("There is currently no letter size printer assigned.");
// Mailing labels and district school bills.
inline const QString NoLetterPrinter = QStringLiteral("There is currently no letter printer assigned.");
// Real estate tax bills.
inline const QString NoLaserPrinter = QStringLiteral("There is currently no Laser size printer assigned.");
// Receipts.
inline const QString NoReceiptPrinter = QStringLiteral("There is currently no receipt printer assigned.");
inline const QString Title = QStringLiteral("Printer Error");
} // namespace PrinterMessages

// The device names tbl_Printers holds for the two roles: of each role the last row with a name;
// empty when the role has none.
struct StoredPrinters
{
    QString letter, receipt;
};
StoredPrinters readStoredPrinters(DatabaseConnection& db);
// Every row of tbl_Printers replaced by one row per role, in one transaction.
void saveStoredPrinters(DatabaseConnection& db, const StoredPrinters& chosen);

// Looks the role up in tbl_Printers. False when it has no row. Otherwise the installed printer
// whose device name equals the first row's exactly becomes the current printer; when none does,
// the current printer stays as it was. Reads through the program's connection.
bool SelectPrinterByRole(const QString& role);

// SelectPrinterByRole, and when the role has no printer the role message under "Printer Error"
// with the critical icon. True when the job may print.
bool SelectPrinterForJob(const QString& role, const QString& roleMessage);
