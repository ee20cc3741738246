#pragma once

// The run both receipts-for-deposit reports share: the criteria and their checks, the range keys,
// the receipt and void selections, and the walk that turns them into the report's entries, counts
// and totals. The void selection is read once: it answers each receipt's void look-up by receipt
// number and then gives the voids section, so no query runs per receipt.
// Each kind's page parts draw the entries; the walk over sections and pages is shared too.

#include "common/Currency.h"
#include "printing/ReportFrame.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class DatabaseConnection;
class Recordset;

// ---- The kinds

// A kind's tables and its amount columns in the order they are totalled (Overage and Refund last).
struct ReceiptReportKind
{
    const char* receipts;
    const char* voids;
    QStringList amountColumns;

    int columnIndex(const QString& column) const { return int(amountColumns.indexOf(column)); }
};
const ReceiptReportKind& RealEstateReceiptReport();
const ReceiptReportKind& PerCapitaReceiptReport();

// ---- The criteria

enum class ReceiptCriterion { DateCredited, DateEntered, ReceiptNumber };

// What the window's boxes hold for the chosen option.
struct ReceiptCriteriaBoxes
{
    ReceiptCriterion criterion = ReceiptCriterion::DateEntered;
    QString start;
    QString end;
};

// The checks' outcome. A date box that passed is rewritten MM/dd/yyyy (startText, endText) even when
// a later check fails; failedBox is 0 for the start box, 1 for the end box.
struct ReceiptCriteriaCheck
{
    bool ok = false;
    QString startText;
    QString endText;
    QDate startDate;
    QDate endDate;
    int failedBox = -1;
    QString message;
    QString title;
};
ReceiptCriteriaCheck checkReceiptCriteria(const ReceiptCriteriaBoxes& boxes);

// The range of receipt numbers: Date Entered from yyyymmdd and four blanks to yyyymmdd9999, Receipt #
// the typed numbers; empty for Date Credited.
struct ReceiptRangeKeys
{
    QString start;
    QString end;
};
ReceiptRangeKeys receiptRangeKeys(const ReceiptCriteriaCheck& check, ReceiptCriterion criterion);

// A checked criterion and the order code ("RECN", "BILL", "DATE"; any other is receipt order).
struct ReceiptCriteria
{
    ReceiptCriterion criterion = ReceiptCriterion::DateEntered;
    QDate startDate;
    QDate endDate;
    ReceiptRangeKeys keys;
    QString order;
};
ReceiptCriteria receiptCriteria(const ReceiptCriteriaCheck& check, ReceiptCriterion criterion, const QString& order);

// The statements (dates through cdate, keys quoted).
QString receiptSelectionSql(const ReceiptReportKind& kind, const ReceiptCriteria& c);
QString voidSelectionSql(const ReceiptReportKind& kind, const ReceiptCriteria& c);

// The order title of the page headers: "Receipt Number Order", "Bill Number Order",
// "Date Credited Order", or empty for any other code.
QString receiptOrderTitle(const QString& order);

// ---- The rows and totals

struct ReceiptRow
{
    QString recnum;
    QString billNo;
    int adjNo = 0;
    QString control;
    QString map3, map4, map5;
    QString name;
    QString checknum;
    QDate rdate;
    QDate vdate;  // a void row's typed void date
    QVector<Currency> amounts;  // by the kind's amount columns
};
ReceiptRow readReceiptRow(const Recordset& rs, const ReceiptReportKind& kind);

struct ReceiptTotals
{
    int count = 0;
    QVector<Currency> amounts;

    explicit ReceiptTotals(int columns = 0) : amounts(columns) {}
    void add(const ReceiptRow& row);
    Currency operator[](int column) const { return amounts.value(column); }
};

// The sums an entry or totals line prints, from amounts of `taxes` face, discount and penalty
// triples followed by Overage and Refund.
struct ReceiptSums
{
    Currency discount, penalty, tax, received;
};
ReceiptSums receiptSums(const QVector<Currency>& amounts, int taxes);

// ---- The walk

struct ReceiptEntry
{
    enum Kind { Receipt, VoidOfReceipt, Void };
    Kind kind = Receipt;
    ReceiptRow row;
};

// What a run lists: the receipts section (each receipt, and under one voided within the range its
// void), the range's voids not listed there, the totals of each section and of the run.
struct ReceiptReportRun
{
    QVector<ReceiptEntry> receipts;
    QVector<ReceiptEntry> voids;
    bool voidsSelected = false;  // the void selection held rows (listed or not)
    ReceiptTotals receiptTotals;
    ReceiptTotals voidTotals;
    ReceiptTotals grandTotals;
};
ReceiptReportRun gatherReceiptReport(DatabaseConnection& db, const ReceiptReportKind& kind, const ReceiptCriteria& c);

struct ReceiptReportOptions
{
    bool summaryOnly = false;
    bool skipNoVoidsPage = true;  // chkPrintVoidPage
    double pageMargin = 1500;     // a new page once y is past the page bottom less this
    bool pageTestUnderReceipt = true;  // the test also before the void listed under its receipt
};

// The three parts of the report, each with its page header.
enum class ReceiptReportPart { Receipts, Voids, GrandTotals };

// What a kind draws at each step.
struct ReceiptReportSteps
{
    std::function<void(ReceiptReportPart)> header;
    std::function<void(const ReceiptEntry&)> progress;
    std::function<void(const ReceiptEntry&)> entry;
    std::function<void(const ReceiptTotals&)> sectionTotals;
    std::function<void(const QString&)> emptyText;
    std::function<void(const ReceiptTotals&)> closing;  // after the closing page's header
};

inline const QString NoReceiptsFound = QStringLiteral("***  NO RECEIPTS FOUND  ***");
inline const QString NoVoidedReceiptsFound = QStringLiteral("***  NO VOIDED RECEIPTS FOUND  ***");

// The preview surface's size and the height it grows by at each new page, in twips.
void sizeReceiptPreview(double width, double height, double pageStep);

// The report in order: the receipts section, the voids section, the closing page; the detail
// parts only unless summary only, the page test before every entry.
void walkReceiptReport(ReportPages& pages, const ReceiptReportRun& run, const ReceiptReportOptions& o,
                       const ReceiptReportSteps& steps);
