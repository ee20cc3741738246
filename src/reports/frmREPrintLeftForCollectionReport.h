#pragma once

#include "reports/LeftForCollectionWindow.h"

// Print Left For Collection Report: the real estate return of unpaid taxes with its certification.
class frmREPrintLeftForCollectionReport : public LeftForCollectionWindow
{
    Q_OBJECT
public:
    explicit frmREPrintLeftForCollectionReport(QWidget* parent = nullptr);

    bool cmdPrint_Click() override;
    void cmdPrintPreview_Click() override;
};
