#pragma once

// The two homestead (Act 1) reports: the school installment late payers, who lose the
// installment privilege next year, with the year's installment statistics; and the properties
// whose school tax was billed at zero. Each is gathered from the data file first and then drawn
// on the printer or the preview by one page routine.

#include "common/Currency.h"
#include "db/CurrentBill.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

class DatabaseConnection;
class ReportPages;

// ---- Shared by both ---------------------------------------------------------------------------

// What the page headers show of the installation.
struct HomesteadHeader
{
    QString district;      // tbl_TwpBoro's District
    QString ward;          // tbl_TwpBoro's Ward
    QString twpBoro;
    QString taxYear;       // the rate row's
    BillRecord rateRow;    // the installation's Millfile row
};

// Throws MissingRowError naming the district, rate or municipality row that is missing.
HomesteadHeader readHomesteadHeader(DatabaseConnection& db);

// "2014-2015 Fiscal Year" for the tax year 2014.
QString fiscalYearText(const QString& taxYear);
// A number printed without a mask: a blank in the sign's place, the digits, a blank.
QString numberAsPrinted(qint64 n);
// part / whole as a percentage with two decimals in the US form ("12.50%"); "0.00%" when the
// whole is 0.
QString percentText(qint64 part, qint64 whole);

// The bill's progress display, from its master row.
using ShowBill = std::function<void(const BillRecord& master)>;

// ---- Late installment payers ------------------------------------------------------------------

// The three installment cut-offs: each due date plus 10 days, the early billing's dates when the
// rate row's BillSchool is "E", else the late billing's. Nothing when a due date is missing.
std::optional<std::array<QDate, 3>> installmentCutoffs(const BillRecord& rateRow);

// How many of a bill's three installments are late: unpaid (its flag on the bill row exactly
// one blank), or paid at penalty ("P") by a receipt dated after its cut-off.
int lateInstallments(const BillRecord& master, const QVector<BillRecord>& schoolReceipts,
                     const std::array<QDate, 3>& cutoffs);

// The receipts of a bill that paid school tax and are not voided, in receipt number order.
QVector<BillRecord> schoolReceiptsOf(DatabaseConnection& db, const QString& billNo);

// A bill with two or more late installments, in bill order; the run stops at the first one
// that fails the integrity checks (integrityText set, nothing listed).
struct LatePayerCandidate
{
    BillRecord master;
    bool listed = false;   // its version's installments add up to more than zero
    QString name;          // of its version in force (or the bill row)
    QString integrityText;
};

struct LatePayerData
{
    HomesteadHeader header;
    QVector<LatePayerCandidate> candidates;
    qint64 eligible = 0;   // bills with an approved homestead or farmstead exclusion
    qint64 payers = 0;     // bills paying the school tax by installments
    QString refusal;       // why there is no report (a due date missing), else empty
};

LatePayerData gatherLatePayers(DatabaseConnection& db);

struct LatePayerRun
{
    qint64 listed = 0;
    QString integrityText;  // the stop, else empty
};

// The pages from the first page header to the statistics box. A stop draws nothing after the
// bills before it.
LatePayerRun drawLatePayers(ReportPages& pages, const LatePayerData& data, const ShowBill& showBill);

// ---- Zero school tax properties ---------------------------------------------------------------

struct ZeroAmountLine
{
    BillRecord master;
    QString name;           // of its last address change, else the bill row
    QString integrityText;  // set on the bill that stops the run (always the last)
};

struct ZeroAmountData
{
    HomesteadHeader header;
    QVector<ZeroAmountLine> lines;
};

ZeroAmountData gatherZeroAmounts(DatabaseConnection& db);

struct ZeroAmountTotals
{
    qint64 parcels = 0;
    qint64 assessment = 0;  // each bill's land and improvements added, halves to the even whole number
    Currency tax;
    QString integrityText;
};

// The whole report, totals included unless a bill stops it.
ZeroAmountTotals drawZeroAmounts(ReportPages& pages, const ZeroAmountData& data, const ShowBill& showBill);
