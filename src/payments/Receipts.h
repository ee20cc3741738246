#pragma once

// The printed real estate receipt: header, parties, tax lines and footer of each copy, drawn on a
// Canvas from gathered data; the entry PrintREReceipt picks the receipt printer and prints.

#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"

#include <QDate>
#include <QString>

#include <array>

class Canvas;

// The texts of the calling window's named boxes that the receipt prints.
struct REReceiptBoxes
{
    QString txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2;
    QString txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2;
    QString txtChecknum, txtControl, txtMap3, txtMap4, txtMap5, txtDesc1, txtDesc2, txtDesc3;
    QString txtAssLand, txtAssImpr;
};

// The boxes of a window that names its controls as the receipt reads them (the payment and the
// reprint windows).
template <class Window>
REReceiptBoxes receiptBoxesOf(const Window& w)
{
    return {w.txtPayor->text(),    w.txtPAddr1->text(),  w.txtPAddr2->text(),     w.txtPCity->text(),
            w.cboPState->currentText(), w.txtPZipCode->text(), w.txtPZipCode2->text(), w.txtName->text(),
            w.txtCoOwner->text(),  w.txtAddr1->text(),   w.txtAddr2->text(),      w.txtCity->text(),
            w.cboState->currentText(), w.txtZipCode->text(), w.txtZipCode2->text(), w.txtChecknum->text(),
            w.txtControl->text(),  w.txtMap3->text(),    w.txtMap4->text(),       w.txtMap5->text(),
            w.txtDesc1->text(),    w.txtDesc2->text(),   w.txtDesc3->text(),      w.txtAssLand->text(),
            w.txtAssImpr->text()};
}

struct REReceiptData
{
    QString windowName;     // "frmREReprintReceipt" prints the duplicate mark
    REReceiptBoxes boxes;
    BillRecord receipt;     // the LKReceipt row
    BillRecord twpBoro;     // the municipality row
    BillRecord rateRow;     // Millfile of the municipality's district and ward
    double countyMills = 0, countySpecialMills = 0, libraryMills = 0;
    std::array<QString, 5> specialNames;  // 0: county special tax; 1-4: the district's Spectax rows
    std::array<double, 5> specialMills{};
    QDate printed;          // "DATE: " on the receipt
};

// Reads the rate rows and special taxes the receipt prints.
REReceiptData gatherREReceipt(DatabaseConnection& db, const QString& windowName, const REReceiptBoxes& boxes,
                              const BillRecord& receipt, const BillRecord& twpBoro, const QDate& printed);

// The copies, each on its own page, in the document already open on the canvas.
void printREReceiptCopies(Canvas& c, const REReceiptData& d, int copies);

// The parts of one copy; each leaves the position where the next starts. Returns the bottom of the
// owner box (where the tax grid starts) for the parties.
void PrintREReceiptHeader(Canvas& c, const REReceiptData& d);
double PrintREReceiptParties(Canvas& c, const REReceiptData& d);
void PrintREReceiptTaxLines(Canvas& c, const REReceiptData& d, double blockBottom);
void PrintREReceiptFooter(Canvas& c, const REReceiptData& d);

// Prints ReceiptCopies copies on the receipt printer; with no receipt printer assigned it shows
// "There is currently no receipt printer assigned." and prints nothing. True when it printed.
bool PrintREReceipt(const QString& windowName, const REReceiptBoxes& boxes, const BillRecord& receipt,
                    const BillRecord& twpBoro);
