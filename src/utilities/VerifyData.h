#pragma once

// The checks of the data integrity verification: plain functions over the connection that repair
// what they may, count what they look at, and hand back the log entries of their repairs and the
// findings they only report. The verification window prints the one and shows the other.

#include "platform/Dialogs.h"
#include "db/DatabaseConnection.h"
#include "utilities/FieldDefaults.h"

#include <QString>

#include <functional>
#include <vector>

class Canvas;

enum class VerifyKind { RealEstate, PerCapita };

// The count boxes of the verification window, per tax kind.
enum class VerifyBox {
    Bills,
    Adjustments,
    AdjCorrected,
    Addresses,
    AddrCorrected,
    Receipts,
    RecCorrected,
    Receipts2,
    Adjustments2,
    AdjCorrected2,
    Distributions,
};

// Called once for every count, as the check goes, so the window's numbers move.
using VerifyCounter = std::function<void(VerifyKind, VerifyBox)>;

// One entry of the printed log: the finding and the action; "Status: REPAIRED" and the empty
// line come between and after them.
struct RepairEntry
{
    QString finding;
    QString action;
    bool operator==(const RepairEntry&) const = default;
};

// A disagreement shown in a message box (OK button only).
struct VerifyFinding
{
    QString title;
    QString text;
    DialogIcon icon = DialogIcon::None;
    bool operator==(const VerifyFinding&) const = default;
};

struct VerifyOutcome
{
    std::vector<RepairEntry> repairs;
    std::vector<VerifyFinding> findings;
};

// The title of a box that has none of its own.
inline const QString VerifyApplicationTitle = QStringLiteral("Levykeep");

// "Township", "Borough" or "City" by the installation's municipality row. Throws MissingRowError
// when the district or the municipality row is missing.
QString ReadMunicipalityKind(DatabaseConnection& db);


// The passes judge by the table (db/ColumnLimits): a flag outside its column's list is not set for
// any of them and is never cleared, an amount beyond the table is not compared, and an adjustment
// row holding a value beyond it is never deleted. A row whose key is beyond the table (a bill or
// receipt number past its width, an AdjNo that is no number) matches no row exactly, though it
// may be meant for one: whatever it might support or contradict is left as it is, neither cleared,
// deleted nor called mismatched. The judgement of the file names each such value, and everything
// is as it was when the run ends.

// Clears the adjustment, address and pay flags of bills that have no rows behind them.
VerifyOutcome VerifyFlags(DatabaseConnection& db, VerifyKind kind, const QString& municipalityKind,
                          const VerifyCounter& count);
// Reports bills whose county pay flag disagrees with their live county receipts.
VerifyOutcome VerifyReceipts(DatabaseConnection& db, VerifyKind kind, const VerifyCounter& count);
// Deletes the adjustment rows of bills not flagged as adjusted; reports bills whose last
// adjustment disagrees with their last live receipt.
VerifyOutcome VerifyAdjustments(DatabaseConnection& db, VerifyKind kind, const VerifyCounter& count);
// Reports distributed receipts whose distribution rows are missing or disagree.
VerifyOutcome VerifyDistributions(DatabaseConnection& db, VerifyKind kind, const VerifyCounter& count);

// The values of the data file beyond what the program writes in their columns, as the restore's
// judgement finds them (utilities/FileJudgement.h): those mended and those left as they are.
struct ValuesBeyondTheTable
{
    std::vector<RepairEntry> repairs;     // one log entry for each value mended
    std::vector<VerifyFinding> findings;  // one box naming the values left as they are, twenty at most
    QStringList mended;                   // "The City of bill 14 in LKMaster changed from '...' to '...'."
    QStringList leftAsTheyAre;            // "The CPayFlag of bill 14 in LKMaster, 'Q', was not changed."
    bool any() const { return !mended.isEmpty() || !leftAsTheyAre.isEmpty(); }
};

// Judges the data file at dataFile whole, read beside db and waiting up to busyMs for another
// program's commit, and mends through db, inside the write transaction the caller holds, every
// value a writer carrying it over brings within the table (ColumnLimits::mendable: a describing
// text past its width cut, one of the few codes every reader takes outside its list as a blank
// blanked) and every null the field defaults would fill, with the empty text or 0. Every other
// value beyond the table (a code that decides, a key, a number, an amount, a date) is never
// changed, only named. The caller holds the write lock from before the judgement, so that what is
// judged is what is mended.
ValuesBeyondTheTable mendValuesBeyondTheTable(DatabaseConnection& db, const QString& dataFile, int busyMs);

// The nulls of a column the field defaults filled (those the judgement did not reach: a table not
// the program's, a file whose schema is not), told as the judgement tells its mends: their log
// entry, and the line "The Remark of 3 rows in Notes was changed from NULL to a blank." that joins
// the mended of the run's last message.
RepairEntry nullsFilledEntry(const NullsFilled& filled);
QString nullsFilledText(const NullsFilled& filled);

// What the run ends with: "Data Integrity Check Completed Succesfully!" when the file held nothing
// beyond the table, else each value mended and each left as it is; and every repair the checks
// made (repaired), by the first line of its log entry, so that the box tells each change the log does.
QString verifyCompletionText(const ValuesBeyondTheTable& values, const std::vector<RepairEntry>& repaired = {});
// "Repaired, as the log shows:" and the first line of each entry; empty for none.
QString repairedText(const std::vector<RepairEntry>& repaired);

// The four lines of one entry on the log's canvas, each from the left edge; a line wider than the
// page goes on below it (wrapToWidth), and a line that does not fit on the page begins the next one.
void PrintRepairEntry(Canvas& c, const RepairEntry& entry);
