#pragma once

// The recording frame of the two adjustment windows: every statement of one Accept (an
// adjustment's flag and version row, or an added bill's counter, bill and log row) runs in one
// transaction, so a failure midway leaves the data file as it was instead of a flag without its
// version or a counter advanced past a bill that was never written.

#include "platform/Handlers.h"
#include "db/CalledUp.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"
#include "db/InsertRow.h"

#include <QString>

#include <functional>
#include <optional>

// The message shown for a failed recording, after the driver's text.
inline constexpr const char* BillNotRecordedText = "Nothing was recorded: ";

// Runs record(db) in one transaction on db, for an adjustment of the bill called up (calledUpBill
// of the window's look-up) or an added bill, each with the rates its amounts were figured from
// (addCalledUpRates). Inside the transaction they are read again first, and when another
// workstation has changed them since, nothing is written and the collector is told so in its own
// words, under the window's title (WriteOutcome::ChangedElsewhere). A database failure rolls
// everything back and is shown under the window's title ("Adjust Tax Bill"), after
// BillNotRecordedText; nothing escapes.
WriteOutcome RecordBillAdjustment(DatabaseConnection& db, const QString& title, const CalledUp& calledUp,
                                  const std::function<void(DatabaseConnection&)>& record);

// Why an adjustment of the bill called up is refused before anything of it is shown: a value
// beyond the table in the rows of the bill (currentBillRefusal), or a last version that no version
// can follow. Nothing when none is.
std::optional<QString> adjustmentLookUpRefusal(DatabaseConnection& db, TaxKind kind, const CurrentBill& bill);

// The stored row an adjustment numbered adjNo was filled from, as a refusal of a value carried
// over from it names it: the version before it, or the bill as billed for the first.
StoredRow adjustedFrom(TaxKind kind, const QString& billNo, int adjNo);
