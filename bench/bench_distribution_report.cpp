// Times the county distribution report of the demo district's largest county distribution, drawn
// on the recording canvas as the print run draws it (each row with its one counterpart query).
// A demo without distributions gets one: every bill's county share as one distributed receipt.
// Prints the time per row.
#include "BenchSupport.h"
#include "RecordingCanvas.h"
#include "app/platform/ProgramState.h"
#include "distribution/CountyReport.h"

#include <QDate>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

using bench::fail;

// The key and number of the largest county distribution, made first when there is none.
std::pair<QString, int> largestCountyDistribution(DatabaseConnection& db)
{
    Recordset rs = db.open(QStringLiteral(
        "Select CDisbNum, count(*) as N from LKDistribution where CTS = 'C' group by CDisbNum order by N desc"));
    if (!rs.eof()) {
        const QString key = rs.text(QStringLiteral("CDisbNum"));
        return {key, key.right(2).toInt()};
    }
    const QString year = db.scalar(QStringLiteral("Select TaxYear from Millfile where District || Ward = '000'")).toString();
    const QString key = year + QStringLiteral("01");
    db.beginTransaction();
    db.execute(QStringLiteral(
                   "Insert into LKDistribution (CTS, Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, County, "
                   "DCounty, Library, DLibrary, C1Face, DC1Face, CPayFlag, CDisbNum, TDisbNum, SDisbNum) "
                   "Select 'C', Control, BillNo, 0, '20140401' || substr('0000' || rowid, -4), Name, Map3, Map4, Map5, "
                   "County, DCounty - County, Library, DLibrary - Library, C1Face, DC1Face - C1Face, 'D', ?, '      ', "
                   "'      ' from LKMaster"),
               {key});
    db.execute(QStringLiteral("Insert into tbl_DisbDates (DisbNum, DisbDate, CTS, DisbType) values (1, ?, 'C', 'RE')"),
               {QStringLiteral("2014-04-30")});
    db.commitTransaction();
    return {key, 1};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    bench::makeDemoDistrict(options, file);
    QTemporaryDir odbc;
    DatabaseConnection db(QStringLiteral("bench-distribution-report"));
    QString error;
    if (!bench::openDataSource(db, odbc.path(), QStringLiteral("LkBenchDistReport"), file, options.loadExt, error))
        fail("cannot open the data source: " + error.toStdString());

    try {
        const auto [key, number] = largestCountyDistribution(db);
        const int rows = db.scalar(QStringLiteral("Select count(*) from LKDistribution where CTS = 'C' and CDisbNum = '")
                                   + key + QStringLiteral("'"))
                             .toInt();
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
        const auto start = std::chrono::steady_clock::now();
        printCountyCopy(db, pages, s, {});
        canvas.endDoc();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("county distribution report of distribution %s (%d rows, %d pages) on the recording canvas:\n",
                    qPrintable(key), rows, canvas.documents().isEmpty() ? 0 : canvas.documents().last().pages);
        std::printf("  %.1f ms in all, %.3f ms per row\n", ms, rows ? ms / rows : 0.0);
    } catch (const std::exception& e) {
        fail(std::string("the report failed: ") + e.what());
    }
    db.close();
    return 0;
}
