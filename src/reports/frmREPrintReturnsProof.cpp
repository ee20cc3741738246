/*
 * Prints or previews the proof of unpaid real estate bills. It borrows the controls and progress
 * display of LeftForCollectionWindow but runs the shared returns proof on m_proof.
 */
#include "reports/frmREPrintReturnsProof.h"

#include "printing/ReportWindows.h"

frmREPrintReturnsProof::frmREPrintReturnsProof(QWidget* parent)
    : LeftForCollectionWindow(QStringLiteral("Print Returns - Proof"), 4800, parent)
{
}

void frmREPrintReturnsProof::Form_Load()
{
    LeftForCollectionWindow::Form_Load();
    // Follows the base load, which would otherwise be hidden by this Form_Load and not run.
    LoadProofDistrict(m_proof);
}

ProofWindow frmREPrintReturnsProof::proofWindow()
{
    // The stop texts are the same for print and preview, so the second argument goes unused.
    return {this, &m_proof, [this] { showProgress(); }, [this](const BillRecord& b) { showBill(b); },
            [](ProofEnd end, bool) {
                return QLatin1String(end == ProofEnd::IncompleteAddressChange ? IncompleteAddressChangeText
                                                                             : IncompleteAdjustmentText);
            }};
}

bool frmREPrintReturnsProof::cmdPrint_Click()
{
    return PrintReturnsProof(proofWindow());
}

void frmREPrintReturnsProof::cmdPrintPreview_Click()
{
    PreviewReturnsProof(proofWindow(), PrintAgainFromPreview<frmREPrintReturnsProof>([](auto&) {}));
}
