#pragma once

// The recording frame of the two adjustment windows: every statement of one Accept (an
// adjustment's flag and version row, or an added bill's counter, bill and log row) runs in one
// transaction, so a failure midway leaves the data file as it was instead of a flag without its
// version or a counter advanced past a bill that was never written.

#include "db/CalledUp.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"

#include <QString>

#include <functional>
#include <optional>

// Runs record(db) in one transaction on db. A database failure rolls everything back and is
// shown under the window's title ("Adjust Tax Bill"); nothing escapes. True when it committed.
bool RecordBillChange(DatabaseConnection& db, const QString& title,
                      const std::function<void(DatabaseConnection&)>& record);

// The message shown for a failed recording, after the driver's text.
inline constexpr const char* BillNotRecordedText = "Nothing was recorded: ";

// What an adjustment is worked out from, as its window called the bill up: the master row's pay
// flags and AdjFlag, and the number of the version in force.
struct BillCalledUp
{
    TaxKind kind = TaxKind::RealEstate;
    QString billNo;
    SeenColumns flags;
    std::optional<int> lastAdjNo;  // given for a bill marked adjusted
};
BillCalledUp billCalledUp(TaxKind kind, const CurrentBill& bill);

enum class AdjustmentOutcome { Recorded, NotRecorded, ChangedElsewhere };

// RecordBillChange for an adjustment of the bill called up: inside the transaction the bill is
// read again first, and when another workstation has changed it since, nothing is written and
// the collector is asked, under the window's title, to call it up again.
AdjustmentOutcome RecordBillAdjustment(DatabaseConnection& db, const QString& title, const BillCalledUp& calledUp,
                                       const std::function<void(DatabaseConnection&)>& record);
