#pragma once

// Voiding a receipt, for both tax kinds: the look-up with its refusals and refund notice, the rows
// a void writes (the bill's pay flags, the negated void row, the receipt's void mark, the refund
// rule) and the one transaction that writes them. No widgets, no dialogs.

#include "db/CalledUp.h"
#include "payments/ReceivePayment.h"
#include "payments/TaxKinds.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>
#include <variant>

inline constexpr const char* VoidReceiptTitle = "Void Receipt";

// What a receipt applied to one amount item: its face plus its discount and penalty differences.
Money appliedTo(const BillRecord& row, const QString& item);

// What the look-up tells the collector of the receipt's refunds before the receipt is shown.
enum class RefundNotice { None, WillBeRemoved, WillBeKept };

// The receipt a look-up found, with what Accept works on.
struct ReceiptToVoid
{
    QString recnum;                // the number as it stood in the box
    BillRecord receipt;            // its LKReceipt / PCReceipt row
    BillRecord bill;               // its bill's LKMaster / PCMaster row as billed
    QVector<BillRecord> refunds;   // in Recnum, RecNumID order
    bool distributedRefundFound = false;
    // District "39" only: the bill owes a street-light part, so the void restores the split flags
    // from the bill's other receipts that are not voided (Recnum order).
    bool streetLightSplit = false;
    QVector<BillRecord> otherReceipts;
    // What the void rests on, as read here: the receipt and its refunds whole, the bill's flags,
    // the amounts in force (the street-light part) and, when marked adjusted, its last version.
    CalledUp calledUp;

    RefundNotice refundNotice() const;
};

// The box text is looked up as it stands (blanks included), quoted. A refusal that does not close
// the window clears it.
template <class Kind>
std::variant<ReceiptToVoid, Refusal> lookUpReceiptToVoid(DatabaseConnection& db, const QString& typedRecnum,
                                                         const QString& taxYear, const QString& district);

// The refund notice as the look-up shows it under "Void Receipt"; empty text for none.
struct RefundNoticeMessage
{
    QString text;
    DialogIcon icon = DialogIcon::None;
};
RefundNoticeMessage refundNoticeMessage(RefundNotice notice);

// What the collector typed for the void.
struct VoidEntry
{
    QDate voidDate;  // the date the void counts on
    QString reason;
    QDate entered;   // today: the void's SysDate and the receipt's VDate
};

// The rows one void writes, and what they were worked out from (read again inside the void's
// transaction before anything is written).
struct VoidRows
{
    CalledUp calledUp;
    QString billNo;
    QVector<QPair<QString, QString>> billFlags;        // master column -> flag, in statement order
    QVector<QPair<QString, QVariant>> voidColumns;     // the void row, in insert order
    QString recnum;
    QDate receiptVoidedOn;
    bool deleteRefunds = false;
};

// The street-light split after a void, from the receipts that remain: the four flags to write, or
// nothing when both parts stay paid.
std::optional<QVector<QPair<QString, QString>>> streetLightFlagsAfterVoid(const QVector<BillRecord>& remaining);

// What the void gives back and copies is decided from the receipt's version number, date and flags
// and the bill's flags, as stored: one beyond the table throws DbError in words naming it, before
// anything is worked out or written.
template <class Kind>
void expectVoidableAsStored(DatabaseConnection& db, const ReceiptToVoid& found);

template <class Kind>
VoidRows draftVoid(const ReceiptToVoid& found, const VoidEntry& entry);

// The statements of one void in order, each with its values bound: the bill's flags (none when no
// flag changes), the void row, the receipt's VDate, the refunds under the rule.
struct BoundStatement
{
    QString sql;
    QVariantList values;
};
QVector<BoundStatement> voidStatements(const char* masterTable, const char* receiptTable, const char* voidTable,
                                       const char* refundTable, const VoidRows& rows);

// The statements in one transaction, after the receipt, its refunds and then its bill are read
// again. Throws ChangedElsewhere, naming what differs from what was looked up, and DbError when a
// statement fails; nothing is written either way.
void writeVoid(DatabaseConnection& db, const char* masterTable, const char* receiptTable, const char* voidTable,
               const char* refundTable, const VoidRows& rows);

template <class Kind>
void voidReceipt(DatabaseConnection& db, const ReceiptToVoid& found, const VoidEntry& entry)
{
    expectVoidableAsStored<Kind>(db, found);
    writeVoid(db, Kind::master, Kind::receipts, Kind::voids, Kind::refunds, draftVoid<Kind>(found, entry));
}
