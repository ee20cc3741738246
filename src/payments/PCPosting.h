#pragma once

// The per capita side of receiving a payment: the receipt row of the ticked bodies and the bill row
// the receipt prints. The amounts at periods and the posting steps are the shared ones.

#include "payments/ReceivePayment.h"

#include <QVector>

#include <array>
#include <optional>

// ---- the per capita receipt row

struct PCReceiptInput
{
    const CurrentBill* bill = nullptr;  // as looked up: what the posting rests on (none: nothing to compare)
    const Installation* installation = nullptr;  // the rate rows the window read, likewise
    QString control;  // as shown
    QString billNo;   // as shown (right-aligned)
    int adjNo = 0;
    QString name;     // the owner shown
    QDate received;
    const AmountsAtPeriods* due = nullptr;
    std::array<bool, 3> ticked{false, false, false};
    Money amountReceived;
    Payor payor;
    QString checknum;
};

struct PCReceiptDraft
{
    PostingRows rows;
    Money remainder;  // amount received less the totals of the ticked bodies
    std::array<QString, 3> flags;  // NewCPayFlag, NewTPayFlag, NewSPayFlag
};

PCReceiptDraft draftPCReceipt(const PCReceiptInput& in);

// The receipt row and the bill row as the receipt prints them, read back after the posting.
BillRecord readPCReceiptRow(DatabaseConnection& db, const QString& recnum);
BillRecord readPCBillByControl(DatabaseConnection& db, const QString& district, const QString& ward,
                               const QString& control);
