/*
 * Turns the criteria typed for a receipts-for-deposit report into SQL, rows, totals and a sequence
 * of drawing steps. checkReceiptCriteria validates the boxes, receiptCriteria packs the outcome
 * with its key range, and gatherReceiptReport runs the two selections and pairs receipts with
 * their voids. walkReceiptReport then plays the gathered run through the ReceiptReportSteps
 * callbacks without going back to the database. The kind passed along supplies table names and
 * column order, so the same selections and walk serve both reports. A check must have passed
 * before it is turned into statements, since a refused one can leave dates unset.
 */
#include "reports/ReceiptReport.h"

#include "common/Dates.h"
#include "common/Format.h"
#include "common/Text.h"
#include "printing/PreviewCanvas.h"
#include "db/Amounts.h"
#include "db/ColumnBlocks.h"
#include "db/DatabaseConnection.h"
#include "payments/ReceivePayment.h"

#include <QHash>
#include <QSet>

// ---- The kinds

const ReceiptReportKind& RealEstateReceiptReport()
{
    // Built on the first call, so the column block is read then and not while globals are still
    // being initialised. The order of this list fixes the index of each amount in ReceiptRow and
    // ReceiptTotals, and receiptSums counts on Overage and Refund coming last.
    static const ReceiptReportKind kind{
        "LKReceipt",
        "LKVoidReceipt",
        ColumnBlocks::REAmountBlock + QStringList{"Overage", "Refund"},
    };
    return kind;
}

const ReceiptReportKind& PerCapitaReceiptReport()
{
    static const ReceiptReportKind kind{
        "PCReceipt",
        "PCVoidReceipt",
        ColumnBlocks::PCAmountBlock + QStringList{"Overage", "Refund"},
    };
    return kind;
}

// ---- The criteria

namespace {

struct CheckTexts
{
    QString startMessage, startTitle, endMessage, endTitle;
};

const CheckTexts DateTexts{QStringLiteral("Start Date Must Be A Valid Date"), QStringLiteral("Enter Start Date"),
                           QStringLiteral("End Date Must Be A Valid Date"), QStringLiteral("Enter End Date")};
const CheckTexts NumberTexts{QStringLiteral("Start Receipt Number Must Be A Valid Receipt Number"),
                             QStringLiteral("Enter Start Receipt Number"),
                             QStringLiteral("End Receipt Number Must Be A Valid Receipt Number"),
                             QStringLiteral("Enter End Receipt Number")};

// Blanks around the number do not count towards its length, so receiptRangeKeys trims the text
// again before using it as a key.
bool isReceiptNumber(const QString& text)
{
    const QString t = text.trimmed();
    return t.size() == 12 && IsNumericText(t);
}

// The check comes in by value and goes out changed, so what had already passed travels on: when
// the end date fails, the start date and its rewritten text are still in the result.
ReceiptCriteriaCheck refused(ReceiptCriteriaCheck c, int box, const QString& message, const QString& title)
{
    c.ok = false;
    c.failedBox = box;
    c.message = message;
    c.title = title;
    return c;
}

} // namespace

ReceiptCriteriaCheck checkReceiptCriteria(const ReceiptCriteriaBoxes& boxes)
{
    ReceiptCriteriaCheck c;
    c.startText = boxes.start;
    c.endText = boxes.end;
    // Receipt numbers return before any date is parsed: startDate and endDate stay null, and the
    // texts stay as typed, outer blanks included.
    if (boxes.criterion == ReceiptCriterion::ReceiptNumber) {
        if (!isReceiptNumber(boxes.start))
            return refused(c, 0, NumberTexts.startMessage, NumberTexts.startTitle);
        if (!isReceiptNumber(boxes.end))
            return refused(c, 1, NumberTexts.endMessage, NumberTexts.endTitle);
        c.ok = true;
        return c;
    }
    c.startDate = ParseCriteriaDate(boxes.start);
    if (!c.startDate.isValid())
        return refused(c, 0, DateTexts.startMessage, DateTexts.startTitle);
    c.startText = ShowDate(c.startDate);
    c.endDate = ParseCriteriaDate(boxes.end);
    if (!c.endDate.isValid())
        return refused(c, 1, DateTexts.endMessage, DateTexts.endTitle);
    c.endText = ShowDate(c.endDate);
    c.ok = true;
    return c;
}

// Relies on a receipt number starting with its entry date as yyyyMMdd, followed by four
// characters. For 03/05/2024 to 03/06/2024 the keys are 20240305 plus four blanks and
// 202403069999. A blank sorts before a digit, so 202403050001 falls inside the range, as does
// 202403069999 itself.
ReceiptRangeKeys receiptRangeKeys(const ReceiptCriteriaCheck& check, ReceiptCriterion criterion)
{
    switch (criterion) {
    case ReceiptCriterion::DateEntered:
        return {check.startDate.toString(QStringLiteral("yyyyMMdd")).leftJustified(12, QLatin1Char(' ')),
                check.endDate.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("9999")};
    case ReceiptCriterion::ReceiptNumber:
        return {check.startText.trimmed(), check.endText.trimmed()};
    case ReceiptCriterion::DateCredited:
        break;
    }
    return {};
}

ReceiptCriteria receiptCriteria(const ReceiptCriteriaCheck& check, ReceiptCriterion criterion, const QString& order)
{
    return {criterion, check.startDate, check.endDate, receiptRangeKeys(check, criterion), order};
}

namespace {

// Both ends belong to the range. The bounds are pasted in as given, so callers pass them through
// CDateSql or SqlLiteral first.
QString between(const QString& column, const QString& low, const QString& high)
{
    return column + QStringLiteral(" >= ") + low + QStringLiteral(" and ") + column + QStringLiteral(" <= ") + high;
}

QString keyRange(const ReceiptCriteria& c)
{
    return between(QStringLiteral("RecNum"), SqlLiteral(c.keys.start), SqlLiteral(c.keys.end));
}

// RecNum closes each ordering, so rows of one bill or one date come out in receipt order. The date
// column is a parameter because receipts sort by RDate and voids by VDate.
QString orderBy(const QString& order, const char* dateColumn)
{
    if (order == QLatin1String("BILL"))
        return QStringLiteral(" order by BillNo, AdjNo, RecNum");
    if (order == QLatin1String("DATE"))
        return QStringLiteral(" order by ") + QLatin1String(dateColumn) + QStringLiteral(", RecNum");
    return QStringLiteral(" order by RecNum");
}

} // namespace

QString receiptSelectionSql(const ReceiptReportKind& kind, const ReceiptCriteria& c)
{
    // Date Entered and Receipt # both come down to a range of RecNum; only Date Credited tests a
    // date column.
    const QString where = c.criterion == ReceiptCriterion::DateCredited
                              ? between(QStringLiteral("RDate"), CDateSql(c.startDate), CDateSql(c.endDate))
                              : keyRange(c);
    return QStringLiteral("Select * from ") + QLatin1String(kind.receipts) + QStringLiteral(" where ") + where +
           orderBy(c.order, "RDate");
}

QString voidSelectionSql(const ReceiptReportKind& kind, const ReceiptCriteria& c)
{
    QString where;
    switch (c.criterion) {
    case ReceiptCriterion::DateCredited:
        where = between(QStringLiteral("VDate"), CDateSql(c.startDate), CDateSql(c.endDate));
        break;
    // A void row carries its receipt's number, and the date in that number belongs to the receipt.
    // The void's entry date is therefore tested on SysDate, not through the key range used for
    // receipts.
    case ReceiptCriterion::DateEntered:
        where = between(QStringLiteral("SysDate"), CDateSql(c.startDate), CDateSql(c.endDate));
        break;
    case ReceiptCriterion::ReceiptNumber:
        where = keyRange(c);
        break;
    }
    // In date order the voids keep the order of the typed void date, whichever criterion chose them.
    return QStringLiteral("Select * from ") + QLatin1String(kind.voids) + QStringLiteral(" where ") + where +
           orderBy(c.order, "VDate");
}

QString receiptOrderTitle(const QString& order)
{
    if (order == QLatin1String("BILL"))
        return QStringLiteral("Bill Number Order");
    if (order == QLatin1String("DATE"))
        return QStringLiteral("Date Credited Order");
    if (order == QLatin1String("RECN"))
        return QStringLiteral("Receipt Number Order");
    return {};
}

// ---- The rows and totals

ReceiptRow readReceiptRow(const Recordset& rs, const ReceiptReportKind& kind)
{
    ReceiptRow r;
    r.recnum = rs.text(QStringLiteral("RecNum"));
    r.billNo = rs.text(QStringLiteral("BillNo"));
    r.adjNo = int(rs.number(QStringLiteral("AdjNo")));
    r.control = rs.text(QStringLiteral("Control"));
    if (rs.hasField(QStringLiteral("Map3"))) {
        r.map3 = rs.text(QStringLiteral("Map3"));
        r.map4 = rs.text(QStringLiteral("Map4"));
        r.map5 = rs.text(QStringLiteral("Map5"));
    }
    r.name = rs.text(QStringLiteral("Name"));
    r.checknum = rs.text(QStringLiteral("Checknum"));
    r.rdate = StoredDate(rs.value(QStringLiteral("RDate")));
    // SysDate marks a void row here. For a receipt row VDate is not asked for and vdate stays
    // null.
    if (rs.hasField(QStringLiteral("SysDate")))
        r.vdate = StoredDate(rs.value(QStringLiteral("VDate")));
    r.amounts.reserve(kind.amountColumns.size());
    for (const QString& column : kind.amountColumns)
        r.amounts.push_back(amountIn(rs, column));
    return r;
}

// Adds amounts only. The count is raised separately in gatherReceiptReport, because a receipt
// voided within the range is counted without being totalled.
void ReceiptTotals::add(const ReceiptRow& row)
{
    if (amounts.size() < row.amounts.size())
        amounts.resize(row.amounts.size());
    for (int i = 0; i < row.amounts.size(); ++i)
        amounts[i] += row.amounts[i];
}

// With nine taxes, indexes 0 to 26 hold the triples, 27 is Overage and 28 is Refund. Everything is
// added with its stored sign: face 100.00, discount -2.00 and penalty 0 give tax 98.00, and an
// overage of 1.00 makes received 99.00. An index past the end of the amounts yields a default
// Currency, so a short vector does no harm.
ReceiptSums receiptSums(const QVector<Currency>& a, int taxes)
{
    ReceiptSums s;
    for (int tax = 0; tax < taxes; ++tax) {
        s.discount += a.value(tax * 3 + 1);
        s.penalty += a.value(tax * 3 + 2);
        s.tax += a.value(tax * 3) + a.value(tax * 3 + 1) + a.value(tax * 3 + 2);
    }
    s.received = s.tax + a.value(taxes * 3) + a.value(taxes * 3 + 1);
    return s;
}

// ---- The walk

ReceiptReportRun gatherReceiptReport(DatabaseConnection& db, const ReceiptReportKind& kind, const ReceiptCriteria& c)
{
    const int columns = int(kind.amountColumns.size());
    ReceiptReportRun run;
    run.receiptTotals = run.voidTotals = run.grandTotals = ReceiptTotals(columns);

    // The voids of the criterion, once: the look-up of each receipt's void and the voids section.
    QVector<ReceiptRow> voids;
    // Maps a receipt number to an index in voids, not to a pointer, because the vector may
    // reallocate while it grows. First means first in the run's sort order, so in DATE order it is
    // the void with the earliest VDate.
    QHash<QString, int> firstVoidOf;
    for (Recordset rs = db.walk(voidSelectionSql(kind, c)); !rs.eof(); rs.moveNext()) {
        voids.push_back(readReceiptRow(rs, kind));
        // A receipt's void is its first row; a later row of the same number does not replace it.
        if (!firstVoidOf.contains(voids.last().recnum))
            firstVoidOf.insert(voids.last().recnum, int(voids.size()) - 1);
    }
    // Stays true even when each void ends up under its receipt. The voids section then prints its
    // header and totals without entries, not the text that none were found.
    run.voidsSelected = !voids.isEmpty();

    QSet<QString> listedVoids;
    // Each listed entry raises its section and the grand count together. Three receipts, one of
    // them voided within the range, plus one void of an older receipt give 4 in the receipts
    // section, 1 in the voids section and 5 overall.
    const auto count = [&](ReceiptTotals& section) {
        ++section.count;
        ++run.grandTotals.count;
    };
    for (Recordset rs = db.walk(receiptSelectionSql(kind, c)); !rs.eof(); rs.moveNext()) {
        ReceiptEntry receipt{ReceiptEntry::Receipt, readReceiptRow(rs, kind)};
        count(run.receiptTotals);
        const auto v = firstVoidOf.constFind(receipt.row.recnum);
        if (v == firstVoidOf.cend()) {
            run.receiptTotals.add(receipt.row);
            run.grandTotals.add(receipt.row);
            run.receipts.push_back(std::move(receipt));
            continue;
        }
        // A receipt voided within the range: both listed, neither totalled.
        run.receipts.push_back(std::move(receipt));
        run.receipts.push_back({ReceiptEntry::VoidOfReceipt, voids[*v]});
        count(run.receiptTotals);
        // The number comes from the void row because the receipt has been moved from by now.
        // Marking the number, not the row, also keeps further voids of the same receipt out of the
        // voids section.
        listedVoids.insert(voids[*v].recnum);
    }

    // Every other void of the range is listed: it takes its receipt back out of the totals.
    for (const ReceiptRow& row : voids) {
        if (listedVoids.contains(row.recnum))
            continue;
        count(run.voidTotals);
        run.voidTotals.add(row);
        // The amounts are added, not subtracted, so the sign stored in the void row decides
        // whether the grand total goes down.
        run.grandTotals.add(row);
        run.voids.push_back({ReceiptEntry::Void, row});
    }
    return run;
}

void sizeReceiptPreview(double width, double height, double pageStep)
{
    PreviewCanvas& surface = previewSurface();
    surface.setSurfaceSize(width, height);
    surface.setPageStep(pageStep);
}

// Summary only still passes each entry to progress, but the only things drawn are the closing
// header and the grand totals.
void walkReceiptReport(ReportPages& pages, const ReceiptReportRun& run, const ReceiptReportOptions& o,
                       const ReceiptReportSteps& steps)
{
    const bool detail = !o.summaryOnly;
    using P = ReceiptReportPart;
    const auto list = [&](const ReceiptEntry& e, P part) {
        // With pageTestUnderReceipt off, a void stays on its receipt's page however far down that
        // page is, so pageMargin has to leave room for both entries.
        const bool underReceipt = e.kind == ReceiptEntry::VoidOfReceipt;
        if (detail && (!underReceipt || o.pageTestUnderReceipt) && pages.pageFull(o.pageMargin))
            steps.header(part);
        // Progress is the one callback that may be left empty; calling any other unset one would
        // throw.
        if (steps.progress)
            steps.progress(e);
        if (detail)
            steps.entry(e);
    };

    if (detail)
        steps.header(P::Receipts);
    if (run.receipts.isEmpty()) {
        if (detail)
            steps.emptyText(NoReceiptsFound);
    } else {
        for (const ReceiptEntry& e : run.receipts)
            list(e, P::Receipts);
        if (detail)
            steps.sectionTotals(run.receiptTotals);
    }

    // Without voids the section is either a page saying so or nothing at all, depending on
    // skipNoVoidsPage.
    if (!run.voidsSelected) {
        if (!o.skipNoVoidsPage && detail) {
            steps.header(P::Voids);
            steps.emptyText(NoVoidedReceiptsFound);
        }
    } else {
        if (detail)
            steps.header(P::Voids);
        for (const ReceiptEntry& e : run.voids)
            list(e, P::Voids);
        if (detail)
            steps.sectionTotals(run.voidTotals);
    }

    steps.header(P::GrandTotals);
    steps.closing(run.grandTotals);
}
