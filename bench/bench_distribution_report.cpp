// Times the county distribution report of the demo district's largest county distribution, drawn
// on the recording canvas as the print run draws it (each row with its one counterpart query).
// Prints the time per row.
#include "BenchSupport.h"
#include "RecordingCanvas.h"
#include "platform/ProgramState.h"
#include "db/ColumnCheck.h"
#include "distribution/CountyReport.h"
#include "common/TextRules.h"

#include <QDate>
#include <QGuiApplication>

#include <chrono>
#include <cstdio>

namespace {

using bench::fail;

// The key and number of the largest county distribution of the demo.
std::pair<QString, int> largestCountyDistribution(DatabaseConnection& db)
{
    // Grouping gives one row per distribution key, and the descending count puts the largest
    // first, so only the first row is read. Between keys of equal count the query sets no order.
    Recordset rs = db.open(QStringLiteral(
        "Select CDisbNum, count(*) as N from LKDistribution where CTS = 'C' group by CDisbNum order by N desc"));
    // With no county rows the grouped query returns no row at all, so this must come before the
    // key is read.
    if (rs.eof())
        fail("the demo district has no county distribution");
    const QString key = rs.text(QStringLiteral("CDisbNum"));
    // The number is the key's last two characters read as decimal: a key ending in "07" gives 7.
    // Characters that are not digits would give 0.
    return {key, key.right(2).toInt()};
}

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while the application object is constructed, so this must be
    // set first; the run then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const bench::Options options = bench::parseOptions(app.arguments());

    bench::DemoDataSource demo(options, QStringLiteral("bench-distribution-report"), QStringLiteral("LkBenchDistReport"));
    DatabaseConnection& db = demo.db();

    try {
        const auto [key, number] = largestCountyDistribution(db);
        // This count only serves as the divisor and the printed figure, and it is taken before the
        // clock starts.
        const int rows = db.scalar(QStringLiteral("Select count(*) from LKDistribution where CTS = 'C' and CDisbNum = '")
                                   + key + QStringLiteral("'"))
                             .toInt();
        // Filled in by hand in place of a checked entry. The two-digit text keeps the leading zero
        // that the integer drops: "07" beside 7.
        NumberCheck n;
        n.ok = true;
        n.number = number;
        n.twoDigits = key.right(2);
        const LastDistribution last = readLastDistribution(db, RealEstateDistribution, CountyStamp);
        const CountyReportState s = readCountyReportState(db, n, last, QDate(2014, 7, 1), true, false);

        RecordingCanvas canvas;
        canvas.setOrientation(Orientation::Landscape);
        canvas.setFontName(QStringLiteral("ARIAL"));
        canvas.setFontSize(9);
        canvas.setFontBold(true);
        ReportPages pages = ReportPages::onPrinter(canvas);
        pages.beginCopy();
        // The report state and the canvas are ready by now, so the time covers printing the copy
        // and ending the document, with the queries the printing makes.
        const auto start = std::chrono::steady_clock::now();
        printCountyCopy(db, pages, s, {});
        canvas.endDoc();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Calling last() on an empty list is not allowed, hence the test before the page count is
        // read.
        std::printf("county distribution report of distribution %s (%d rows, %d pages) on the recording canvas:\n",
                    qPrintable(key), rows, canvas.documents().isEmpty() ? 0 : canvas.documents().last().pages);
        std::printf("  %.1f ms in all, %.3f ms per row\n", ms, rows ? ms / rows : 0.0);
    } catch (const std::exception& e) {
        fail(std::string("the report failed: ") + e.what());
    }
    db.close();
    return 0;
}
