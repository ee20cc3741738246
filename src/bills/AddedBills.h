#pragma once

// The counter of the bills the collector adds to the duplicate, one for each tax kind (LKBillNum,
// PCBillNum, one row each). The number read when the add action is chosen is the number shown and
// used; recording the bill sets the counter to that number + 1. A number whose bill is already on
// file (one that came to the file without the counter moving) is passed over, so that the counter
// never keeps offering a number that can never be recorded.

#include "common/Keys.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"

#include <QString>
#include <QtGlobal>

inline constexpr const char* AddedBillsUsedUpText =
    "All added bill numbers up to A9999 have been used. No more bills can be added to the duplicate.";

struct AddedBillCounter
{
    AddedBillCounter() = default;
    // The number a counter of that value offers where none of its bills is on file.
    explicit AddedBillCounter(qint64 read) : counter(read), number(read) {}

    qint64 counter = 0;  // BillNum as read
    qint64 number = 0;   // the number of the bill to add: counter, or the first after it not on file

    // Past A9999 there is no five-character number left to give.
    bool usedUp() const { return number > LastAddedBillCounter; }
    // "A" and the number as four digits (A0007); empty when usedUp().
    QString billNo() const;
    // The proposed control number of a per capita bill: "A" and the number as five digits (A00007).
    QString controlNo() const;
};

// The counter table of the kind: "LKBillNum" or "PCBillNum".
const char* addedBillCounterTable(TaxKind kind);

// Reads the kind's counter row and the first number from it whose bill is not on file. Throws
// MissingRowError when the table holds no row.
AddedBillCounter readAddedBillCounter(DatabaseConnection& db, TaxKind kind);

// Takes the number read: sets the counter to read.number + 1 and gives the bill number. Runs
// inside the caller's transaction, so a failure of the bill's own inserts leaves the counter where
// it was. The counter is read again there first: when another workstation has added a bill since
// (the counter moved on), or a bill under the number has come to the file meanwhile without the
// counter moving, nothing is taken and ChangedElsewhere names the number. Throws DbError when the
// numbers are used up.
QString takeAddedBillNumber(DatabaseConnection& db, TaxKind kind, const AddedBillCounter& read);

// Whether a bill of the kind's duplicate, billed or added, carries the control number (as typed,
// untrimmed; versions are not searched).
bool controlOnFile(DatabaseConnection& db, TaxKind kind, const QString& control);

// The window checks the control number when Accept is pressed; the recording checks it again
// inside its transaction, so that a bill given that number elsewhere meanwhile is told in words
// (ChangedElsewhere) and never refused by the table's key.
void expectControlStillFree(DatabaseConnection& db, TaxKind kind, const QString& control);
