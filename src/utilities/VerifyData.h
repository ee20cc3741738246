#pragma once

// The checks of the data integrity verification: plain functions over the connection that repair
// what they may, count what they look at, and hand back the log entries of their repairs and the
// findings they only report. The verification window prints the one and shows the other.

#include "platform/Dialogs.h"
#include "db/DatabaseConnection.h"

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


// Clears the adjustment, address and pay flags of bills that have no rows behind them.
VerifyOutcome VerifyFlags(DatabaseConnection& db, VerifyKind kind, const QString& municipalityKind,
                          const VerifyCounter& count);
// Reports bills whose county pay flag disagrees with their live county receipts.
VerifyOutcome VerifyReceipts(DatabaseConnection& db, VerifyKind kind, const VerifyCounter& count);
// Deletes the adjustment rows of bills not flagged as adjusted; reports bills whose last
// adjustment disagrees with their last live receipt.
VerifyOutcome VerifyAdjustments(DatabaseConnection& db, VerifyKind kind, const VerifyCounter& count);
// Reports every amount of the bills, their versions, receipts and distribution rows that the
// program cannot hold as money (a file another tool changed): the windows refuse to work with it.
VerifyOutcome VerifyAmounts(DatabaseConnection& db, VerifyKind kind);
// Reports distributed receipts whose distribution rows are missing or disagree.
VerifyOutcome VerifyDistributions(DatabaseConnection& db, VerifyKind kind, const VerifyCounter& count);

// The four lines of one entry on the log's canvas, each from the left edge; a line that does not
// fit on the page begins the next one.
void PrintRepairEntry(Canvas& c, const RepairEntry& entry);
