#pragma once

// The per capita receipt: one portrait letter page per copy on the receipt printer, with the
// collector's heading, the payor and owner boxes, the tax table and the closing block.

#include "payments/ReceivePayment.h"

#include <QDate>

class Canvas;

// What the calling window shows of the payment: its payor, owner, check number and control number.
struct PCReceiptParties
{
    Payor payor;
    Payor owner;
    QString checknum;
    QString control;
    bool duplicate = false;  // printed by the reprint window
};

// Everything one receipt job prints from.
struct PCReceiptJob
{
    PCReceiptParties parties;
    BillRecord receipt;     // the PCReceipt row
    BillRecord bill;        // the PCMaster row, held for the job
    BillRecord twpBoro;     // the municipality
    BillRecord rates;       // the Millfile row of the municipality's district and ward
    double countyPerCapitaRate = 0;
    double countyOccupationRate = 0;
    QDate printed;          // today: the "DATE: " of the receipt
};

// Draws the copies of one job on the canvas as one document and ends it.
void printPCReceiptCopies(Canvas& c, const PCReceiptJob& job, int copies);

// The print job: selects the receipt printer (or shows "There is currently no receipt printer
// assigned." and prints nothing), reads the rate rows and prints ReceiptCopies copies. True when it
// printed.
bool PrintPCReceipt(const PCReceiptParties& parties, const BillRecord& receiptRow, const BillRecord& billRow,
                    const BillRecord& twpBoroRow);

// The credit line of the closing block, from the receipt's date and pay flags.
QString pcReceiptCreditLine(const BillRecord& receipt, const QString& btFlag);
