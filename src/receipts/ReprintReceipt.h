#pragma once

// Reprinting a receipt, for both tax kinds: the look-up of the receipt with the bill as billed and
// the municipality it prints with. Nothing is written.

#include "payments/ReceivePayment.h"
#include "payments/TaxKinds.h"

#include <optional>

inline constexpr const char* ReprintReceiptCaption = "Reprint A Receipt";
inline constexpr const char* ReprintReceiptTitle = "Reprint Receipt";

struct ReceiptToReprint
{
    BillRecord receipt;  // its LKReceipt / PCReceipt row
    BillRecord bill;     // the first bill row of the receipt's control number as billed; empty when none
    BillRecord twpBoro;  // the installation's municipality row
};

// The box text is looked up as it stands, quoted; nothing when no receipt has the number.
template <class Kind>
std::optional<ReceiptToReprint> lookUpReceiptToReprint(DatabaseConnection& db, const QString& typedRecnum,
                                                       const QString& district, const QString& ward);

// The amounts of a reprint: 0 shows as $.00.
inline const QString ReprintAmountMask = QStringLiteral("$###,###,###.00");
QString reprintAmount(Money amount);
