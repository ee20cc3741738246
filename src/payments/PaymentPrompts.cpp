#include "payments/PaymentPrompts.h"

#include "app/platform/Dialogs.h"
#include "app/platform/ProgramState.h"
#include "payments/PaymentInfo.h"

#include <cmath>

int AskReceiptCopies()
{
    const QString title = QStringLiteral("Print Receipt");
    for (;;) {
        const std::optional<QString> answer =
            dialogs().input(title, QStringLiteral("Enter the number of receipts to print:"), QStringLiteral("1"));
        const QString text = answer.value_or(QString()).trimmed();
        if (text.isEmpty()) {
            if (dialogs().message(QStringLiteral("Cancel Print Receipt"),
                                  QStringLiteral("Are you sure you want to cancel the printing of this receipt?"),
                                  DialogIcon::Question, DialogButtons::YesNo) == DialogAnswer::Yes) {
                dialogs().message(title, QStringLiteral("Receipt NOT printed."), DialogIcon::Exclamation,
                                  DialogButtons::Ok);
                return -1;
            }
            continue;
        }
        if (!IsNumericText(text)) {
            dialogs().message(title, QStringLiteral("Number Of Receipts Must Be Numeric."), DialogIcon::Exclamation,
                              DialogButtons::Ok);
            continue;
        }
        const double copies = std::nearbyint(text.toDouble());
        if (copies < 0 || copies > 9) {
            dialogs().message(title, QStringLiteral("Invalid Number Of Receipts. Number must be between 0 and 9."),
                              DialogIcon::Exclamation, DialogButtons::Ok);
            continue;
        }
        return int(copies);
    }
}

bool AskReceiptCopiesToPrint()
{
    const int copies = AskReceiptCopies();
    if (copies < 0)
        return false;
    ReceiptCopies = copies;
    return copies > 0;
}

bool ConfirmTolerance(ToleranceCase c, Money difference, Money tolerance)
{
    if (c == ToleranceCase::Exact)
        return true;
    const ToleranceMessage m = toleranceMessage(c, difference, tolerance);
    if (c == ToleranceCase::Rejected) {
        dialogs().message(m.title, m.text, DialogIcon::Exclamation, DialogButtons::Ok);
        return false;
    }
    if (dialogs().message(m.title, m.text, DialogIcon::Question, DialogButtons::YesNo) == DialogAnswer::Yes)
        return true;
    dialogs().message(QStringLiteral("Receive Payment"), QLatin1String(PaymentNotAppliedText), DialogIcon::Exclamation,
                      DialogButtons::Ok);
    return false;
}

void ShowPaymentInformation(const QString& paymentInfoText)
{
    if (!paymentInfoText.trimmed().isEmpty())
        dialogs().message(QLatin1String(PaymentInformationTitle), paymentInfoText, DialogIcon::None, DialogButtons::Ok);
    else
        dialogs().message(QStringLiteral("Receive Payments"), QLatin1String(NoPaymentsText), DialogIcon::Information,
                          DialogButtons::Ok);
}
