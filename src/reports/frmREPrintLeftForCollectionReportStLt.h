#pragma once

#include "reports/LeftForCollectionWindow.h"

// Print Left For Collection Report - Street Lights: the street-light tax returned in district "39".
class frmREPrintLeftForCollectionReportStLt : public LeftForCollectionWindow
{
    Q_OBJECT
public:
    explicit frmREPrintLeftForCollectionReportStLt(QWidget* parent = nullptr);

    bool cmdPrint_Click() override;
    void cmdPrintPreview_Click() override;
};
