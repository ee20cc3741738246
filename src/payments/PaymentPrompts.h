#pragma once

// The questions a payment window asks around a posting, through dialogs(). None depends on the
// tax kind: both payment windows and the reprint windows ask the same.

#include "payments/ReceivePayment.h"

// The copies prompt: asks until the answer is usable. The number of copies (0 to 9, a fraction
// taken to the nearest whole number, halves to the even one), or -1 when the collector cancelled
// ("Receipt NOT printed." has been shown).
int AskReceiptCopies();

// The copies prompt after which a receipt is printed: ReceiptCopies takes the answer. True when
// there are copies to print (1 to 9).
bool AskReceiptCopiesToPrint();

// The tolerance question of the case (refund, overage, underage) or the warning when the difference
// is beyond the tolerance. True when the posting goes on; a declined question has shown
// "Payment NOT applied.".
bool ConfirmTolerance(ToleranceCase c, Money difference, Money tolerance);

inline constexpr const char* PaymentNotAppliedText = "Payment NOT applied.";

// The Payment Info button: a payment-state text whole under "Payment Information", or "There have
// been no payments made on this account" when it is empty.
void ShowPaymentInformation(const QString& paymentInfoText);

