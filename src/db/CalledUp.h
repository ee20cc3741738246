#pragma once

// What a window saw when it called a bill or a receipt up, and the check, inside the write
// transaction, that it is still so. The collector may press Accept minutes after the look-up, and
// another workstation may have written meanwhile; a write compares what it rests on under its lock
// before it writes anything, and writes nothing when one value differs.
//
// The one rule, for every write to a bill (a payment at the counter, the mortgage import, a void,
// an adjustment), is the list of columns below, taken in calledUpBill:
//   - the flags of the master row: the three bodies' pay flags, the installments', the street light
//     split's (StLtFlag, TwpPaidFlag, StLtPaidFlag), the bill-wide PayFlag, and AdjFlag. A payment
//     works out from them what is still owed and sets them; a void gives them back; an adjustment
//     opens only the bodies they leave unsettled.
//   - the amounts of the bill in force (the master row, or its last version when it has versions):
//     face, discount and penalty of every item, for real estate also the installments and the
//     exclusion. A receipt carries them as paid; a new version starts from them. Edit Special
//     Taxpayers and late billing rewrite them in place, touching no flag.
//   - for a bill with versions, the number of its last: a version added meanwhile is a new bill in
//     force, whatever its flags.
// A receipt called up to be voided adds the receipt row, every column (the void row copies it,
// distribution stamps included), and its refund rows, every column (the void removes them when
// none is distributed, and keeps them otherwise).
// A window reads the installation's two rate rows (Millfile: the county's, district 00 ward 0, and
// the district's) when it opens, and the rate windows of another workstation may save them while it
// is open. Each row is read again by its key (District, Ward, TaxYear: a tax year changed is a row
// gone), in the columns the write is worked out from (addCalledUpRates), and in no other, so that
// a save of what no write works from (a bill message) refuses nothing:
//   - a payment, either kind: the billings and dates that give each body its period, and so the
//     amounts and the pay flag letters of the receipt; the tolerance, which decides overage,
//     underage, refund or refusal; and the rates that say which bodies levy a tax, whose boxes are
//     shown and ticked.
//   - an adjustment or an added bill: the rates, discounts, penalties and (real estate) the school
//     formulas and ratios it figures its amounts from.
// The columns of each kind and use are listed once, in CalledUp.cpp.
// An adjustment or an added bill of real estate also figures the special taxes S1 to S3 from the
// installation's Spectax rows, which it read with the rate rows (readSpecialTaxes: the district's,
// of the rate row's tax year), and another workstation's Edit Special Taxes may save, add or
// delete them meanwhile (addCalledUpSpecialTaxes). Each of the first three is read again by its
// key (District, Ward, TaxYear, TaxKey) in Desc1 (a tax without a name is not levied) and Mill;
// and the taxes the reader gives now must be the same rows in the same slots, so that a tax added
// ahead of one, or into an empty slot, is a change too. No window writes tbl_District or
// tbl_TwpBoro (the installation's district and municipality, which say the street light district
// and the school a per capita adjustment and a payment follow): they are not compared.
// The mortgage import matches its period on the amount the file pays and a void gives back what
// its receipt holds: neither works from a rate row.
//
// Texts are compared trimmed (as the program's flag tests read them); numbers to fifteen
// significant digits, as the driver reads a stored double (any change of an amount is a change of
// a cent at least); a date by its day (beside a text, as its yyyy-mm-dd); a null equals only a null.

#include "db/ChangedElsewhere.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"
#include "db/SpecialTaxes.h"

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

// The columns of one row as the window saw them, by name.
using SeenColumns = QVector<QPair<QString, QVariant>>;

// Reads the row of table whose keyColumn is key and throws ChangedElsewhere(what) when it is gone
// or any of seen differs. Call inside the write transaction.
void expectUnchanged(DatabaseConnection& db, const QString& table, const QString& keyColumn, const QVariant& key,
                     const SeenColumns& seen, const QString& what);
// The same for a row found by the values of several key columns.
void expectUnchanged(DatabaseConnection& db, const QString& table, const SeenColumns& key, const SeenColumns& seen,
                     const ChangedElsewhere& changed);

// One value read again against the same as seen, as every check here compares them.
bool sameAsSeen(const QVariant& now, const QVariant& seen);

// The columns of a row as read, by name (a column the row lacks as a null).
SeenColumns seenColumns(const BillRecord& row, const QStringList& columns);

// A rate row as a window read it: its key and the columns a write rests on.
struct SeenRateRow
{
    SeenColumns key;  // District, Ward, TaxYear (and TaxKey for a special tax)
    SeenColumns columns;
};

// The installation's special taxes as a window read them, and what it read them of.
struct SeenSpecialTaxes
{
    QString district, ward, taxYear;
    QVector<SeenRateRow> billed;  // special taxes 1 to 3 of the bills, as many as there were
};

// What one write rests on, as its window called it up. Empty for rows that come from no look-up.
struct CalledUp
{
    TaxKind kind = TaxKind::RealEstate;
    QString billNo;                // as stored; empty when no bill was called up
    SeenColumns flags;             // of the master row
    SeenColumns amounts;           // of the bill in force
    SeenColumns billedAmounts;     // a bill with versions: the master row's, for expectAmountsAsCalledUp
    std::optional<int> lastAdjNo;  // a bill with versions: the AdjNo of the last, the row of the amounts

    QString recnum;                // a receipt called up to be voided; empty otherwise
    SeenColumns receipt;
    QVector<SeenColumns> refunds;  // in RecNumID order

    QVector<SeenRateRow> rates;    // the county's rate row, then the district's; none when unused
    std::optional<SeenSpecialTaxes> specialTaxes;  // none when unused
};

// What a write works out from the rate rows (see the list above).
enum class RateUse { Payment, Adjustment };

// The bill as its look-up read it: the master row and, when the bill has versions, the last one.
CalledUp calledUpBill(TaxKind kind, const BillRecord& master, const BillRecord* lastVersion);
CalledUp calledUpBill(TaxKind kind, const CurrentBill& bill);
// The receipt to be voided and its refunds as the look-up read them, beside its bill.
void addCalledUpReceipt(CalledUp& calledUp, const BillRecord& receipt, const QVector<BillRecord>& refunds);

// The installation's rate rows as the window read them, in the columns its write of this use rests
// on (for calledUp.kind).
void addCalledUpRates(CalledUp& calledUp, RateUse use, const BillRecord& countyRates, const BillRecord& districtRates);

// The special taxes the window read (readSpecialTaxes of district, ward and taxYear), which a real
// estate adjustment or added bill figures S1 to S3 from.
void addCalledUpSpecialTaxes(CalledUp& calledUp, const QString& district, const QString& ward,
                             const QString& taxYear, const QVector<SpecialTaxRow>& taxes);

// Throws ChangedElsewhere when anything called up is no longer as it was seen, nothing otherwise:
// the receipt first (a void elsewhere changed its bill too), then its refunds, then the bill's
// flags, its last version's number and its amounts in force, then the rate rows, then the special
// taxes.
// The message says which.
// Call inside the write transaction; before it, it only spares the collector work on a write that
// would be refused.
void expectCalledUp(DatabaseConnection& db, const CalledUp& calledUp);

// For a write that rewrites amounts in place on the bill as billed and on the bill in force alike
// (Edit Special Taxpayers puts a tax into its slot of both), and so rests on those columns alone:
// throws ChangedElsewhere naming the bill when it is gone, or when one of columns of its master row
// or of its bill in force now (the last version when the master now says it has versions, which
// may be one added meanwhile) is no longer as calledUp saw it there. Flags and the number of the
// last version are not compared. Returns the master row as read. Call inside the write transaction.
BillRecord expectAmountsAsCalledUp(DatabaseConnection& db, const CalledUp& calledUp, const QStringList& columns);

// Whether the rate rows and the special taxes are still as calledUp saw them. For a window refused
// by a change of them, which reads them again before the bill is called up again; outside any
// write.
bool ratesAsCalledUp(DatabaseConnection& db, const CalledUp& calledUp);
