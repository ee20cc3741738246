#pragma once

// The run both tax-bill windows share: the Letter printer set up, the selection and its start
// bill, the walk over the bills with their current versions and addresses, and how the run ends.
// Each window keeps its own checks, texts, filters and pages.

#include "db/CurrentBill.h"
#include "db/Recordset.h"

#include <QString>

#include <functional>
#include <optional>

class Canvas;

// The Letter printer of tbl_Printers made current and set up for the bills: portrait Letter,
// double-sided on the long edge when the bills have mailing pages, "Arial" plain, transparent
// text, pen 3. Null after the role message under "Printer Error" when no printer is assigned.
Canvas* SetUpBillPrinter(const QString& noPrinterText, bool duplex);

// The bill numbers of a selection ("Select * from ..." in its order): a run walks them and reads
// each bill's row as it comes to it, so a whole duplicate holds one bill in memory at a time.
QString BillNumbersOf(const QString& selection);
// The bill numbers of the district school bills: every bill with a school amount, in bill number order.
Recordset openSchoolBillNumbers(DatabaseConnection& db);
// The master row of one bill of the walk; empty when it is no longer there.
std::optional<BillRecord> readMasterRow(TaxKind kind, const QString& billNo);

// Walks the rows from the first to the start bill (compared trimmed), counting every row passed
// over in the sequence. False, with the rows at their end, when the start bill is not there.
bool SeekStartBill(Recordset& rows, const QString& startBill, qint32& mailerSequence);

// How the walk over the bills ended.
enum class BillWalkEnd {
    Completed,        // the rows or the number of mailers ran out
    IntegrityStop,    // a bill's flag names rows that are not there: nothing after it printed
    NothingDueOnBill  // the one bill asked for owes nothing on this run; nothing printed
};

struct BillWalk
{
    TaxKind kind = TaxKind::RealEstate;
    BillCheckOrder order = BillCheckOrder::AdjustmentFirst;
    qint32 mailers = 0;
    // One bill asked for by its number (a start bill and one mailer): when it owes nothing the
    // run stops rather than print the next taxpayer's bill.
    bool oneBillAsked = false;
    std::function<void(const BillRecord& master)> showProgress;
    // Whether the bill prints on this run (filters and the total).
    std::function<bool(const CurrentBill&)> prints;
    std::function<void(const CurrentBill&)> printBill;
};

struct BillWalkResult
{
    BillWalkEnd end = BillWalkEnd::Completed;
    qint32 printed = 0;
    QString integrityText;  // for IntegrityStop
};

// From the current row of the selection on; the mailer sequence counts every bill printed.
BillWalkResult WalkBills(Recordset& rows, const BillWalk& walk, qint32& mailerSequence);
