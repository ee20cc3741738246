// Times the year's adjustment and change-of-address reports of the demo district, of each kind,
// read and drawn on the recording canvas and on the PDF printer as the print runs draw them: on the
// district at the options' size and at half of it, so that the two times can be compared.
#include "BenchSupport.h"
#include "RecordingCanvas.h"
#include "printing/PrinterCanvas.h"
#include "reports/AddressReport.h"
#include "reports/PCAdjustmentReport.h"
#include "common/TextRules.h"

#include <QDate>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using bench::fail;

// One report to measure: how its page is set up and the function that reads and draws it. The
// functions share one signature so that the same loop can time them all.
struct Report
{
    const char* name;
    CanvasFont font;
    Orientation orientation;
    // Reads the year's rows and draws them; gives the blocks drawn.
    std::function<int(DatabaseConnection&, ReportPages&, QDate, QDate)> run;
};

// The heading's date is the end of the period and not the current day, so the drawn pages do not
// change with the day of the run.
int realEstateAdjustments(DatabaseConnection& db, ReportPages& pages, QDate from, QDate to)
{
    AdjustmentHeading h = readAdjustmentHeading(db, false);
    h.today = to;
    const AdjustmentCriteria c{from, to, AdjustmentOrder::Name, false};
    int n = 0;
    // The braced list is built before the loop starts, so all three sections are read from the
    // database before the first is drawn. A section without entries is still handed to the drawing
    // function and adds 0 to the count.
    for (const AdjustmentSection& s : {readAddedBills(db, c), readAdjustedBills(db, c), readExoneratedBills(db, c)}) {
        drawAdjustmentSection(pages, h, s, {});
        n += int(s.entries.size());
    }
    return n;
}

int perCapitaAdjustments(DatabaseConnection& db, ReportPages& pages, QDate from, QDate to)
{
    PCAdjustmentHeading h = readPCAdjustmentHeading(db);
    h.today = to;
    const AdjustmentCriteria c{from, to, AdjustmentOrder::Name, false};
    int n = 0;
    for (const PCAdjustmentSection& s :
         {readPCAddedBills(db, c), readPCAdjustedBills(db, c), readPCExoneratedBills(db, c)}) {
        drawPCAdjustmentSection(pages, h, s, {});
        n += int(s.entries.size());
    }
    return n;
}

// One body serves both kinds, and each instance fits the function field of Report. This is an
// ordinary if, so both branches have to compile for either value of RealEstate.
template <bool RealEstate>
int addressChanges(DatabaseConnection& db, ReportPages& pages, QDate from, QDate to)
{
    AddressReportHeading h = readAddressReportHeading(db);
    h.today = to;
    const AddressChangeCriteria c{from, to, AdjustmentOrder::Name, false};
    h.printOrder = addressOrderCaption(c.order);
    const QVector<AddressChangeBlock> blocks = RealEstate ? readREAddressChanges(db, c) : readPCAddressChanges(db, c);
    if (RealEstate)
        drawREAddressReport(pages, h, blocks, {});
    else
        drawPCAddressReport(pages, h, blocks, {});
    return int(blocks.size());
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so this has to come before it.
    // The offscreen platform lets the fonts and the PDF work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const bench::Options options = bench::parseOptions(app.arguments());
    QTemporaryDir home;
    qputenv("LEVYKEEP_HOME", home.path().toUtf8());

    // The table must keep four entries, as the loops below and the middle dimension of ms count to
    // 4.
    const Report reports[] = {
        {"real estate adjustments", {QStringLiteral("ARIAL"), 8, true}, Orientation::Landscape, realEstateAdjustments},
        {"real estate address changes", {QStringLiteral("ARIAL"), 8, true}, Orientation::Portrait,
         addressChanges<true>},
        {"per capita adjustments", {QStringLiteral("Courier New"), 8, true}, Orientation::Landscape,
         perCapitaAdjustments},
        {"per capita address changes", {QStringLiteral("Courier New"), 9, true}, Orientation::Landscape,
         addressChanges<false>},
    };
    // Divisors of the options' sizes, the half first: 50000 parcels are measured as 25000 and then
    // as 50000. The ratio at the end relies on index 0 being the half and 1 the whole.
    const int halves[] = {2, 1};
    // Indexed by size, report and device, where device 0 is the recording canvas and 1 the PDF.
    double ms[2][4][2] = {};
    for (int size = 0; size < 2; ++size) {
        bench::Options o = options;
        o.parcels = options.parcels / halves[size];
        o.taxpayers = options.taxpayers / halves[size];
        const QString file = home.filePath(QStringLiteral("bench%1.db").arg(size));
        bench::makeDemoDistrict(o, file);
        DatabaseConnection db(QStringLiteral("bench-adjustment-reports-%1").arg(size));
        QString error;
        // One data source name, over each district in turn (the driver manager reads its list once).
        if (!bench::openDataSource(db, home.filePath(QStringLiteral("odbc")), QStringLiteral("LkBenchAdjustments"), file,
                                   options.loadExt, error))
            fail("cannot open the data source: " + error.toStdString());
        Recordset year = db.open(QStringLiteral("Select TaxYear from Millfile where District = '00'"));
        // The reports cover the tax year of the district's own file; 2014 serves when the file has
        // no such row.
        const int taxYear = year.eof() ? 2014 : year.text(QStringLiteral("TaxYear")).toInt();
        const QDate from(taxYear, 1, 1), to(taxYear, 12, 31);
        try {
            for (int r = 0; r < 4; ++r) {
                for (int device = 0; device < 2; ++device) {
                    // New canvases for each measurement, so no pages or settings carry over from
                    // the one before. Both are built ahead of the clock, whichever is used.
                    RecordingCanvas recorder;
                    PrinterCanvas pdf(PrinterCanvas::pdfDeviceName());
                    // The casts give both sides of the conditional the common type Canvas, which
                    // it needs to yield a reference to either.
                    Canvas& canvas = device == 0 ? static_cast<Canvas&>(recorder) : static_cast<Canvas&>(pdf);
                    const auto start = bench::Clock::now();
                    // Orientation, paper and font are set before the pages are laid out on the
                    // canvas, and their cost is part of the time.
                    canvas.setOrientation(reports[r].orientation);
                    canvas.setPaperSize(PaperSize::Letter);
                    canvas.setFont(reports[r].font);
                    ReportPages pages = ReportPages::onPrinter(canvas, PageCounter::Device);
                    pages.beginCopy();
                    const int blocks = reports[r].run(db, pages, from, to);
                    // Ending the document belongs to the timed part, so the work of finishing the
                    // PDF is counted with the reading and drawing.
                    canvas.endDoc();
                    ms[size][r][device] = bench::msSince(start);
                    std::printf("%6d parcels %6d taxpayers  %-28s %-9s %6d blocks %8.1f ms\n", o.parcels, o.taxpayers,
                                reports[r].name, device == 0 ? "recording" : "PDF", blocks, ms[size][r][device]);
                }
            }
        } catch (const std::exception& e) {
            fail(std::string("the report failed: ") + e.what());
        }
        db.close();
    }
    // The whole district holds twice the rows, so a ratio near 2 means the time grows in step with
    // the size, and one near 4 that it grows with its square. A half at 40 ms and a whole at 84 ms
    // print 2.10; a half of 0 ms prints 0.00 instead of dividing by it.
    for (int r = 0; r < 4; ++r)
        for (int device = 0; device < 2; ++device)
            std::printf("%-28s %-9s the whole district's time over the half's: %.2f\n", reports[r].name,
                        device == 0 ? "recording" : "PDF", ms[0][r][device] ? ms[1][r][device] / ms[0][r][device] : 0.0);
    return 0;
}
