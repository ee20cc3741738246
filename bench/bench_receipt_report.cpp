// Times the receipts-for-deposit reports of the demo district by Date Entered: its busiest month
// and its whole year of receipts, of each kind, drawn on the recording canvas and on the PDF
// printer as the print run draws them. Prints the time per 1,000 receipts.
#include "BenchSupport.h"
#include "RecordingCanvas.h"
#include "printing/PrinterCanvas.h"
#include "reports/PCReceiptReport.h"
#include "reports/REReceiptReport.h"
#include "common/TextRules.h"

#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using bench::fail;

// A span of entry dates in which to is itself the last day, not the day after it.
struct Period
{
    QString name;
    QDate from;
    QDate to;
};

// The month with the most receipts, and the whole span of entry dates.
std::vector<Period> periodsOf(DatabaseConnection& db, const char* receipts)
{
    const QString table = QLatin1String(receipts);
    // The first eight characters of a receipt number are read here as its entry date, yyyyMMdd, so
    // the first six give the month. Sorting by the count, largest first, puts the busiest month in
    // the first row, the only one used.
    Recordset month = db.open(QStringLiteral("Select substr(Recnum, 1, 6) as M, count(*) as N from %1 group by M "
                                             "order by N desc")
                                  .arg(table));
    Recordset span = db.open(QStringLiteral("Select min(Recnum) as A, max(Recnum) as B from %1").arg(table));
    // With no receipts the grouped query has no row at all, while min and max still return one row
    // holding nulls; hence the two different tests.
    if (month.eof() || span.text(QStringLiteral("A")).isEmpty())
        fail("the demo district has no receipts in " + table.toStdString());
    // Adds day 01 to the month: "202402" gives 2024-02-01. One month on and one day back is then
    // 2024-02-29, so the month's length and leap years need no special case.
    const QDate first = QDate::fromString(month.text(QStringLiteral("M")) + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    // The month comes first and the year second; main relies on this order when it divides one
    // rate by the other.
    return {{QStringLiteral("month"), first, first.addMonths(1).addDays(-1)},
            {QStringLiteral("year"), QDate::fromString(span.text(QStringLiteral("A")).left(8), QStringLiteral("yyyyMMdd")),
             QDate::fromString(span.text(QStringLiteral("B")).left(8), QStringLiteral("yyyyMMdd"))}};
}

// Passes the dates as MM/dd/yyyy text through the criteria check and builds the criteria from the
// checked result.
ReceiptCriteria enteredBetween(const Period& p)
{
    const ReceiptCriteriaCheck check =
        checkReceiptCriteria({ReceiptCriterion::DateEntered, p.from.toString("MM/dd/yyyy"), p.to.toString("MM/dd/yyyy")});
    if (!check.ok)
        fail("bad period");
    return receiptCriteria(check, ReceiptCriterion::DateEntered, QStringLiteral("RECN"));
}

// One run: gathered, then drawn on the canvas; ms and receipts.
template <class Draw>
std::pair<double, int> timeRun(DatabaseConnection& db, const ReceiptReportKind& kind, const Period& p, Canvas& canvas,
                               const CanvasFont& font, Draw draw)
{
    // The clock covers gathering the receipts from the database as well as drawing them, up to the
    // end of the document.
    const auto start = bench::Clock::now();
    const ReceiptReportRun run = gatherReceiptReport(db, kind, enteredBetween(p));
    canvas.setOrientation(Orientation::Landscape);
    canvas.setFont(font);
    ReportPages pages = ReportPages::onPrinter(canvas, PageCounter::Device);
    pages.beginCopy();
    draw(pages, run);
    // Ending the document is inside the timed part, so whatever the canvas does to finish it
    // counts too.
    canvas.endDoc();
    // Voids are counted with the receipts, so the rate is per entry of either sort.
    return {bench::msSince(start), int(run.receipts.size() + run.voids.size())};
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is made, so this must come first. The
    // offscreen platform lets the fonts and drawing work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const bench::Options options = bench::parseOptions(app.arguments());
    QTemporaryDir home;
    qputenv("LEVYKEEP_HOME", home.path().toUtf8());

    const QString file = home.filePath(QStringLiteral("bench.db"));
    bench::makeDemoDistrict(options, file);
    DatabaseConnection db(QStringLiteral("bench-receipt-report"));
    QString error;
    if (!bench::openDataSource(db, home.filePath(QStringLiteral("odbc")), QStringLiteral("LkBenchReceiptReport"), file,
                               options.loadExt, error))
        fail("cannot open the data source: " + error.toStdString());

    try {
        // Both headings are read once, before any run is timed, and share one date so that the two
        // reports agree.
        REReceiptHeading re = readREReceiptHeading(db);
        re.today = QDate::currentDate();
        PCReceiptHeading pc = readPCReceiptHeading(db);
        pc.today = re.today;
        const ReceiptReportOptions reOptions;
        ReceiptReportOptions pcOptions;
        pcOptions.pageMargin = 1000;
        pcOptions.pageTestUnderReceipt = false;
        // The two closures have the same parameters, so timeRun can call either one. They refer to
        // the headings and options by reference, which must stay alive for as long as the runs go
        // on.
        const auto drawRE = [&](ReportPages& pages, const ReceiptReportRun& run) {
            printREReceiptReport(pages, run, re, reOptions, {});
        };
        const auto drawPC = [&](ReportPages& pages, const ReceiptReportRun& run) {
            printPCReceiptReport(pages, run, pc, pcOptions, {});
        };
        struct Kind
        {
            const char* name;
            const ReceiptReportKind& kind;
            CanvasFont font;
            bool realEstate;
        };
        const Kind kinds[2] = {{"real estate", RealEstateReceiptReport(), {QStringLiteral("ARIAL"), 8, true}, true},
                               {"per capita", PerCapitaReceiptReport(), {QStringLiteral("Courier New"), 7, true}, false}};
        for (const Kind& k : kinds) {
            // Indexed by device, then by period: device 0 is the recording canvas and 1 the PDF
            // printer; period 0 is the month and 1 the year.
            double rate[2][2] = {};
            const std::vector<Period> periods = periodsOf(db, k.kind.receipts);
            for (int device = 0; device < 2; ++device) {
                for (std::size_t i = 0; i < periods.size(); ++i) {
                    // Each run gets new canvases, so no pages carry over from the run before. Both
                    // are made before timeRun starts its clock, and only the chosen one is drawn
                    // on.
                    RecordingCanvas recorder;
                    PrinterCanvas pdf(PrinterCanvas::pdfDeviceName());
                    Canvas& canvas = device == 0 ? static_cast<Canvas&>(recorder) : static_cast<Canvas&>(pdf);
                    // The choice is between two calls because each closure has a type of its own,
                    // and timeRun is instantiated separately for each.
                    const auto [ms, entries] = k.realEstate ? timeRun(db, k.kind, periods[i], canvas, k.font, drawRE)
                                                            : timeRun(db, k.kind, periods[i], canvas, k.font, drawPC);
                    // Scales to 1,000 entries: 40 ms for 500 entries gives 80 ms. A period without
                    // entries gives 0 instead of a division by zero.
                    rate[device][i] = entries ? ms * 1000 / entries : 0;
                    std::printf("%-11s %-5s %s to %s, %6d entries, %-9s %8.1f ms: %7.1f ms per 1,000 receipts\n",
                                k.name, qPrintable(periods[i].name), qPrintable(periods[i].from.toString("MM/dd/yyyy")),
                                qPrintable(periods[i].to.toString("MM/dd/yyyy")), entries,
                                device == 0 ? "recording" : "PDF", ms, rate[device][i]);
                }
                // Shows how the cost grows with the length of the report. Near 1 the time rises in
                // step with the receipts; 160 ms per 1,000 for the year against 80 for the month
                // prints 2.00, so each receipt costs twice as much in the longer run. A month's
                // rate of 0 prints 0.00.
                std::printf("%-11s the year's rate over the month's (%s): %.2f\n", k.name,
                            device == 0 ? "recording" : "PDF", rate[device][0] ? rate[device][1] / rate[device][0] : 0.0);
            }
        }
    } catch (const std::exception& e) {
        fail(std::string("the report failed: ") + e.what());
    }
    db.close();
    return 0;
}
