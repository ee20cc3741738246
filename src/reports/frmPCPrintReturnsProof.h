#pragma once

#include "reports/ReturnsProofWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// Print Returns - Proof of the per capita menu: the unpaid per capita and occupation bills by
// name with their unpaid face amounts and the totals.
class frmPCPrintReturnsProof : public QWidget
{
    Q_OBJECT
public:
    explicit frmPCPrintReturnsProof(QWidget* parent = nullptr);

    void Form_Load();
    // The print run; true when it completed (the window has then closed).
    bool cmdPrint_Click();
    void cmdPrintPreview_Click();
    void cmdExit_Click();

    QLabel* lblProofOnly = nullptr;
    QPushButton* cmdPrintPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblControl = nullptr;
    QLineEdit* txtControl = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;

    // The count and totals of the last run.
    const PCReturnTotals& returnTotals() const { return m_proof.totals; }

private:
    void createControls();
    ProofWindow proofWindow();

    PCReturnsProof m_proof;
};
