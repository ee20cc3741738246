/*
 * Fits the shared second-notice window to per capita bills: the constructor moves the base
 * controls down to make room for a message line, and the two overrides pass the canvas and state
 * on to the per capita page functions.
 */
#include "bills/frmPCPrintSecondNotices.h"

#include "platform/Controls.h"
#include "platform/ReportWindowControls.h"
#include "platform/Twips.h"
#include "bills/NoticePages.h"

namespace {

// The bill message stands under the tax year; everything from the start bill on moves down.
constexpr int RowsDown = 360;

} // namespace

frmPCPrintSecondNotices::frmPCPrintSecondNotices(QWidget* parent)
    : SecondNoticeWindow(TaxKind::PerCapita, {QStringLiteral("Print Per Capita Tax Bills"), QString()}, parent)
{
    setObjectName(QStringLiteral("frmPCPrintSecondNotices"));
    placeControls(20, RowsDown);
    lblBillMessage = new QLabel(QStringLiteral("(Bills will print Alphabetically starting with the bill # selected)"), this);
    lblBillMessage->setGeometry(twips(120, 600, 4560, 255));
    lblBillMessage->setAlignment(Qt::AlignCenter);
    setPerCapitaBackground(this);
}

// The amount returned is the one the header function gives back; nothing is added to it here.
Currency frmPCPrintSecondNotices::printStandardNotice(Canvas& c, const SecondNoticeState& s)
{
    return PrintPCSecondNoticeHeader(c, s);
}

void frmPCPrintSecondNotices::printMailingPage(Canvas& c, const SecondNoticeState& s)
{
    PrintPCNoticeMailingPage(c, s);
}
