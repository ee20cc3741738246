#pragma once

// The lists of distributed refunds: one block per refund of one refund distribution, then their
// number and sum. The real estate list is laid out in Arial at twip positions, the per capita
// list in Courier New as fixed-width lines; both run on the report frame.

#include "common/Currency.h"
#include "printing/ReportFrame.h"

#include <QDate>
#include <QString>
#include <QStringList>

class DatabaseConnection;
class Recordset;

// The refund distribution key: the tax year and the typed number in two digits; a text that is no
// number is taken as typed.
QString refundDistributionKey(const QString& taxYear, const QString& typed);
// The refunds of a key, judged (throws ColumnCheck::BeyondTheTable).
void judgeRefunds(DatabaseConnection& db, const QString& table, const QString& key);
// The refunds of a key in RecNum, RecNumID order; those rows judged first.
Recordset readRefunds(DatabaseConnection& db, const QString& table, const QString& key);

// What both lists print besides the refunds.
struct RefundListState
{
    QDate today;
    QString ward;
    QString district;
    int intNo = 0;
    QString municipalityName;  // TwpBoro
    QString municipalityKind;  // "Township", "Borough", "City"; blank for another flag
    QString typedNumber;       // the text of txtDisbNum
    int refundCount = 0;
    Currency refundTotal;
};

// One refund as the lists read it.
struct RefundRow
{
    QString recnum;
    int recnumId = 0;
    QString control, billNo;
    int adjNo = 0;
    QString name, addr1, addr2, city, state, zipCode, zipCode2, desc1;
    Currency refund;
    QDate rdate;
};
RefundRow refundRow(const Recordset& rs);

// The real estate list: the page header, a refund's five lines and its rule, the totals.
void printRERefundHeader(ReportPages& pages, const RefundListState& s);
void printRERefundBlock(ReportPages& pages, const RefundRow& r);
void printRERefundTotals(ReportPages& pages, const RefundListState& s);
// "Bill #: " text: the bill number right-aligned in five, "-" and the adjustment when there is one.
QString reRefundBillText(const QString& billNo, int adjNo);
// Height of a block and of the totals in the canvas's current font.
double reRefundBlockHeight(const Canvas& c);
double reRefundTotalsHeight(const Canvas& c);

// The per capita list's fixed-width lines.
QStringList pcRefundHeaderLines(const RefundListState& s, int page);
QStringList pcRefundBlockLines(const RefundRow& r);
QStringList pcRefundTotalsLines(const RefundListState& s);
