#pragma once

#include "reports/LeftForCollectionWindow.h"
#include "reports/ReturnsProofWindow.h"

// Print Returns - Proof of the real estate menu: the unpaid bills with their unpaid face amounts,
// the totals and the summary by taxing body. Its controls are those of the left-for-collection
// windows.
class frmREPrintReturnsProof : public LeftForCollectionWindow
{
    Q_OBJECT
public:
    explicit frmREPrintReturnsProof(QWidget* parent = nullptr);

    void Form_Load();
    bool cmdPrint_Click() override;
    void cmdPrintPreview_Click() override;

    // The returns state of the last run.
    const REReturnTotals& returnTotals() const { return m_proof.totals; }

private:
    ProofWindow proofWindow();

    REReturnsProof m_proof;
};
