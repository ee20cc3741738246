/*
 * Prints or previews the real estate return of unpaid taxes. The window and the run come from
 * LeftForCollectionWindow; this class picks the return and its style.
 */
#include "reports/frmREPrintLeftForCollectionReport.h"

#include "printing/ReportWindows.h"

frmREPrintLeftForCollectionReport::frmREPrintLeftForCollectionReport(QWidget* parent)
    : LeftForCollectionWindow(QStringLiteral("Print Left For Collection Report"), 4800, parent)
{
}

bool frmREPrintLeftForCollectionReport::cmdPrint_Click()
{
    return runReturnPrint({&realEstateReturn(), realEstateReturnStyle, true});
}

void frmREPrintLeftForCollectionReport::cmdPrintPreview_Click()
{
    // Takes the same three values as cmdPrint_Click; change both together, or preview and paper
    // will differ.
    runReturnPreview({&realEstateReturn(), realEstateReturnStyle, true},
                     PrintAgainFromPreview<frmREPrintLeftForCollectionReport>([](auto&) {}));
}
