/*
 * Prints or previews the street-light return of unpaid taxes, with the window and the run taken
 * from LeftForCollectionWindow and only the return, its style and the text mode chosen here.
 */
#include "reports/frmREPrintLeftForCollectionReportStLt.h"

#include "printing/ReportWindows.h"

frmREPrintLeftForCollectionReportStLt::frmREPrintLeftForCollectionReportStLt(QWidget* parent)
    : LeftForCollectionWindow(QStringLiteral("Print Left For Collection Report - St. Lt."), 5040, parent)
{
}

// Opaque text: the space around the characters covers what lies beneath.
bool frmREPrintLeftForCollectionReportStLt::cmdPrint_Click()
{
    return runReturnPrint({&streetLightReturn(), streetLightReturnStyle, false});
}

void frmREPrintLeftForCollectionReportStLt::cmdPrintPreview_Click()
{
    // The last value is false here as in cmdPrint_Click, so the preview covers what lies beneath
    // its text just as the paper does.
    runReturnPreview({&streetLightReturn(), streetLightReturnStyle, false},
                     PrintAgainFromPreview<frmREPrintLeftForCollectionReportStLt>([](auto&) {}));
}
