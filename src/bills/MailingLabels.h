#pragma once

// Three-across mailing labels for both tax kinds: where each label of a sheet of 30 goes, which
// bills get one, what a label says, and the run over the selection on the letter printer.

#include "common/Currency.h"
#include "db/CurrentBill.h"

#include <QString>
#include <QStringList>

#include <functional>

class Canvas;

// ---- Positions ------------------------------------------------------------------------------

// The run's place on the sheets: column 0 before the first position, then 1 to 3; positions
// placed counts every position used, skipped ones included; row top in twips.
struct LabelCursor
{
    int column = 0;
    qint64 placed = 0;
    int rowTop = 0;
};

struct LabelPosition
{
    double x = 0;
    double y = 0;
    bool newSheet = false;  // a sheet is begun before this position
};

inline constexpr int LabelsPerSheet = 30;

// Moves the cursor to the next position (it does not count it as placed: the caller does once
// the position is used).
LabelPosition nextLabelPosition(LabelCursor& cursor);

// ---- Selection and amounts ------------------------------------------------------------------

struct LabelChoice
{
    bool unpaidOnly = false;    // "Print Unpaid Taxpayers"
    bool printExempts = false;  // "Print Exempt Bills"
};

// The text that follows the starting bill number in the selection, beginning with the
// apostrophe that closes it.
QString labelSelectionTail(TaxKind kind, const LabelChoice& choice);

// What a bill still owes by the bill row's pay flags and the amounts of its version in force:
// the bodies whose flag is a single blank and whose items add up to more than zero, and for a
// real estate school tax paid by installments the installments still blank.
Currency unpaidTotal(TaxKind kind, const BillRecord& flags, const BillRecord& amounts);

// The lines of one label from the address row: six in all, blank optional lines closed up and
// made up by empty lines at the end.
QStringList labelLines(TaxKind kind, const BillRecord& address);

// ---- The run --------------------------------------------------------------------------------

struct LabelRequest
{
    TaxKind kind = TaxKind::RealEstate;
    LabelChoice choice;
    QString startBill;        // five characters, right-aligned
    qint32 limit = 0;         // the run stops once this many labels are printed (tested after each)
    qint32 startPosition = 1; // the first position of the first sheet that gets a label
};

struct LabelRunResult
{
    qint32 printed = 0;
    QString integrityText;  // the bill that stopped the run, else empty
};

// Prints the labels on the canvas (already set up) and leaves the document open for the caller
// to end; progress is told the count after each label.
LabelRunResult PrintLabels(Canvas& c, const LabelRequest& request, const std::function<void(qint32)>& progress);
