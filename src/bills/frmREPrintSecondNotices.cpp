/*
 * Adapts the shared second notice window to real estate: the constructor fixes the tax kind, and
 * the two overrides pass canvas and state on to the page functions.
 */
#include "bills/frmREPrintSecondNotices.h"

#include "bills/NoticePages.h"

frmREPrintSecondNotices::frmREPrintSecondNotices(QWidget* parent)
    : SecondNoticeWindow(TaxKind::RealEstate, {QStringLiteral("Print Real Estate Tax Bills"), QStringLiteral(" &")}, parent)
{
    setObjectName(QStringLiteral("frmREPrintSecondNotices"));
    placeControls(5, 0);
}

Currency frmREPrintSecondNotices::printStandardNotice(Canvas& c, const SecondNoticeState& s)
{
    // The caller receives the header function's amount unchanged.
    return PrintSecondNoticeHeader(c, s);
}

void frmREPrintSecondNotices::printMailingPage(Canvas& c, const SecondNoticeState& s)
{
    PrintNoticeMailingPage(c, s);
}
