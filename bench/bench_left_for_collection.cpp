// Times the real estate left-for-collection return of the demo district drawn on the recording
// canvas as the print run draws it (the version and address rows read only for flagged bills).
// Prints the time per bill read.
#include "BenchSupport.h"
#include "RecordingCanvas.h"
#include "printing/ReportFrame.h"
#include "db/ColumnCheck.h"
#include "reports/LeftForCollectionPages.h"
#include "common/TextRules.h"

#include <QDate>
#include <QGuiApplication>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

using bench::fail;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const bench::Options options = bench::parseOptions(app.arguments());

    bench::DemoDataSource demo(options, QStringLiteral("bench-left-for-collection"), QStringLiteral("LkBenchLeftForCollection"));
    DatabaseConnection& db = demo.db();

    try {
        // The return's query is wrapped as a subquery, so the divisor counts each bill it yields,
        // flagged or not. It runs outside the timed span.
        const int rows = db.scalar(QStringLiteral("Select count(*) from (") + leftForCollectionSql()
                                   + QStringLiteral(")"))
                             .toInt();
        const ReturnContext ctx = readReturnContext(db);
        RecordingCanvas canvas;
        // Set before any page is begun, since the peak memory printed at the end would include
        // whatever pages the canvas held on to.
        canvas.keepCurrentPageOnly(true);
        canvas.setOrientation(Orientation::Landscape);
        canvas.setPaperSize(PaperSize::Legal);
        canvas.setFontName(QStringLiteral("Arial"));
        canvas.setFontSize(8);
        canvas.setFontBold(true);
        ReportPages pages = ReportPages::onPrinter(canvas, PageCounter::Device);
        pages.beginCopy();
        ReturnTotals totals;
        // What the window asks of the file before the run.
        const double checkMs = bench::firstCheckMs(db, bench::billTablesRead(TaxKind::RealEstate));
        // The check above was timed apart and stays out of this span; the two figures meet only in
        // printCheckShare.
        const auto start = std::chrono::steady_clock::now();
        const QString stop = drawReturn(db, pages, realEstateReturn(), realEstateReturnStyle(false), ctx,
                                        QDate(2015, 1, 5), totals, {});
        canvas.endDoc();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // An empty text means the return ran to its end. A stopped run has to fail here, because
        // its time would still be divided by the full count: 500 ms spent on half of 1,000 bills
        // would print as 0.500 ms per bill instead of 1.000.
        if (!stop.isEmpty())
            fail("the return stopped: " + stop.toStdString());
        std::printf("real estate left-for-collection return (%d bills read, %d pages) on the recording canvas:\n", rows,
                    canvas.documents().isEmpty() ? 0 : canvas.documents().last().pages);
        // The count can be zero when the query yields no bill; the figure is then printed as 0
        // rather than divided.
        std::printf("  %.1f ms in all, %.3f ms per bill\n", ms, rows ? ms / rows : 0.0);
        bench::printCheckShare("real estate left-for-collection return", checkMs, ms);
        rusage use{};
        // Linux gives ru_maxrss in kilobytes, so 204,800 prints as 200 MB. It is the highest point
        // of the whole process since it started, so the setup before the drawing counts too.
        getrusage(RUSAGE_SELF, &use);
        std::printf("  peak memory %.0f MB\n", use.ru_maxrss / 1024.0);
    } catch (const std::exception& e) {
        fail(std::string("the return failed: ") + e.what());
    }
    db.close();
    return 0;
}
