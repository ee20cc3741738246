/*
 * Asks the questions around a posting through dialogs() and turns the answers into a go-ahead or a
 * stop. Only the copies question leaves something behind, the ReceiptCopies that the print job
 * reads.
 */
#include "payments/PaymentPrompts.h"

#include "platform/Dialogs.h"
#include "platform/ProgramState.h"
#include "printing/ReportFrame.h"
#include "payments/PaymentInfo.h"

int AskReceiptCopies()
{
    static const CopiesPrompt prompt{
        QStringLiteral("Enter the number of receipts to print:"),
        QStringLiteral("Print Receipt"),
        QStringLiteral("1"),
        QStringLiteral("Are you sure you want to cancel the printing of this receipt?"),
        QStringLiteral("Cancel Print Receipt"),
        QStringLiteral("Receipt NOT printed."),
        true,
    };
    return AskCopies(prompt);
}

bool AskReceiptCopiesToPrint()
{
    const int copies = AskReceiptCopies();
    // A cancelled prompt returns before the assignment, so ReceiptCopies keeps its earlier value.
    // An answer of 0 is stored, yet still returns false.
    if (copies < 0)
        return false;
    ReceiptCopies = copies;
    return copies > 0;
}

bool ConfirmTolerance(ToleranceCase c, Money difference, Money tolerance)
{
    // An exact payment needs no question, so no dialog appears.
    if (c == ToleranceCase::Exact)
        return true;
    const ToleranceMessage m = toleranceMessage(c, difference, tolerance);
    // Beyond the tolerance there is nothing to choose: the warning has only an OK button and the
    // posting stops.
    if (c == ToleranceCase::Rejected) {
        dialogs().message(m.title, m.text, DialogIcon::Exclamation, DialogButtons::Ok);
        return false;
    }
    // Only an explicit Yes goes on; any other answer leads to the notice that nothing was applied.
    if (dialogs().message(m.title, m.text, DialogIcon::Question, DialogButtons::YesNo) == DialogAnswer::Yes)
        return true;
    dialogs().message(QStringLiteral("Receive Payment"), QLatin1String(PaymentNotAppliedText), DialogIcon::Exclamation,
                      DialogButtons::Ok);
    return false;
}

void ShowPaymentInformation(const QString& paymentInfoText)
{
    // A text of blanks or line ends alone counts as empty.
    if (!paymentInfoText.trimmed().isEmpty())
        dialogs().message(QLatin1String(PaymentInformationTitle), paymentInfoText, DialogIcon::None, DialogButtons::Ok);
    else
        dialogs().message(QStringLiteral("Receive Payments"), QLatin1String(NoPaymentsText), DialogIcon::Information,
                          DialogButtons::Ok);
}
