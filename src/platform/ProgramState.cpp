/*
 * Defines the program-wide values the windows share, puts them back to their starting state and
 * builds the program's title and captions. The full reset runs the start-up clearing first, so the
 * hand-over flags and the scan caller are listed in one place.
 */
#include "platform/ProgramState.h"

#include "platform/Version.h"

bool CalledFromREQuery = false;
bool CalledFromPCQuery = false;
bool PrintingForAct169 = false;
bool LateBillingRun = false;
bool REQueryOpen = false;
bool PCQueryOpen = false;
bool REReceiptQueryOpen = false;
bool PCReceiptQueryOpen = false;
QString ScanCallerFormName;
FixedText<4> ReceiptReportOrder;
FixedText<12> RefundReceiptNumber;
Currency RefundAmount;
qint32 ReceiptCopies = 0;
FixedText<4> CurrentTaxYear;
QPointer<QWidget> PreviewCallerForm;
Canvas* PreviewSurface = nullptr;
qint32 ReportPageNumber = 0;
QString SqlText;
QString PaymentInfoText;

void ResetProgramState()
{
    ClearStartupFlags();
    REQueryOpen = PCQueryOpen = REReceiptQueryOpen = PCReceiptQueryOpen = false;
    // An empty text assigned to a fixed text is padded: ReceiptReportOrder then holds four blanks,
    // and isEmpty() on its text is false.
    ReceiptReportOrder = QString();
    RefundReceiptNumber = QString();
    RefundAmount = Currency();
    ReceiptCopies = 0;
    CurrentTaxYear = QString();
    // Only the pointers are dropped; neither the window nor the surface is deleted here.
    PreviewCallerForm.clear();
    PreviewSurface = nullptr;
    ReportPageNumber = 0;
    SqlText.clear();
    PaymentInfoText.clear();
}

void ClearStartupFlags()
{
    CalledFromREQuery = false;
    CalledFromPCQuery = false;
    PrintingForAct169 = false;
    LateBillingRun = false;
    ScanCallerFormName.clear();
}

QString programTitle()
{
    return QStringLiteral("Ostrey County Levykeep System");
}

QString MainWindowCaptionWithoutYear()
{
    return QStringLiteral("Ostrey County Levykeep     Version %1.%2.%3")
        .arg(Edition::VersionMajor)
        .arg(Edition::VersionMinor)
        .arg(Edition::VersionRevision);
}

QString MainWindowCaption(const QString& taxYear)
{
    // An empty year would leave the joining blank in front, so the caption without a year comes
    // from MainWindowCaptionWithoutYear().
    return taxYear + QLatin1Char(' ') + MainWindowCaptionWithoutYear();
}
