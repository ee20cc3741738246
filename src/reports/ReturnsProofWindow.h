#pragma once

// The runs both returns proof windows share: the printed run on the Letter printer and the
// preview, their set-up, their stops and their end. Each window keeps its own controls and texts.

#include "db/ColumnCheck.h"
#include "reports/ReturnsProofPages.h"

#include <functional>

class QWidget;

// What a proof window gives the runs.
struct ProofWindow
{
    QWidget* window = nullptr;
    ReturnsProof* proof = nullptr;
    std::function<void()> showProgress;             // the progress display made visible
    std::function<void(const BillRecord&)> showBill;  // the bill being read, as billed
    // The message of an integrity stop; preview says which run stopped.
    std::function<QString(ProofEnd, bool preview)> stopText;
};

// The district row read when the window loads; a missing one is named by the first run.
void LoadProofDistrict(ReturnsProof& proof);

// The printed run: landscape letter, Courier New 9 bold, the printer's page numbers, then
// "Printing Complete." and the window closes. An integrity stop shows its message, cancels the
// job and closes the window. True when the run completed.
bool PrintReturnsProof(const ProofWindow& w);

// The preview, the surface 1.4 printer pages wide; printAgain is the preview's Print. The window
// stays open unless an integrity stop closes it (the preview keeps the pages drawn so far).
void PreviewReturnsProof(const ProofWindow& w, std::function<void()> printAgain);
