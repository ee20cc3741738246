// Times the balance summaries of the whole demo duplicate through the report windows' own print
// runs, as the collector prints them: real estate and per capita, on the recording canvas and on
// the PDF printer, at half the parcels and at all of them. A summary reads aggregates, so its
// time should grow at most with the duplicate: about twice at twice the parcels.
#include "BenchSupport.h"
#include "FakePrinters.h"
#include "platform/Dialogs.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PrinterCanvas.h"
#include "printing/Printers.h"
#include "printing/SystemPrinters.h"
#include "db/ColumnCheck.h"
#include "db/DatabaseConnection.h"
#include "reports/frmPCPrintSummaryReport.h"
#include "reports/frmREPrintSummaryReport.h"
#include "platform/MainWindowCaption.h"
#include "common/TextRules.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

// The tables a summary reads, each whole.
QList<ColumnCheck::ColumnsRead> summaryTables(const SummaryTables& t)
{
    return bench::wholeTables({QLatin1String(t.master), QLatin1String(t.adjust), QLatin1String(t.receipts),
                               QLatin1String(t.voids), QLatin1String(t.distribution), QLatin1String(t.voidDistribution)});
}

} // namespace

namespace {

using bench::fail;

class AnswerOk : public Dialogs
{
public:
    DialogAnswer message(const QString& title, const QString& text, DialogIcon, DialogButtons) override
    {
        if (text != QLatin1String("Printing Complete."))
            fail("the run said \"" + text.toStdString() + "\" (" + title.toStdString() + ")");
        return DialogAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString& defaultText) override { return defaultText; }
};

template <class Window>
double timeRun()
{
    Window& w = windows().show<Window>();
    const auto start = std::chrono::steady_clock::now();
    if (!w.cmdPrint_Click())
        fail("the run did not complete");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    useSystemPrinters();
    const bench::Options options = bench::parseOptions(app.arguments());
    QTemporaryDir home;
    qputenv("LEVYKEEP_HOME", home.path().toUtf8());
    AnswerOk answers;
    setDialogs(&answers);

    const int sizes[2] = {std::max(1, options.parcels / 2), options.parcels};
    double times[2][4] = {};
    for (int s = 0; s < 2; ++s) {
        const int parcels = sizes[s];
        // One data file path and one data source for both sizes (the driver manager caches odbc.ini).
        const QString file = home.filePath(QStringLiteral("bench.db"));
        QFile::remove(file);
        bench::Options o = options;
        o.parcels = parcels;
        o.taxpayers = std::max(1, int(qint64(options.taxpayers) * parcels / options.parcels));
        bench::makeDemoDistrict(o, file);
        QString error;
        const QString odbc = home.filePath(QStringLiteral("odbc"));
        QDir().mkpath(odbc);
        if (!bench::openDataSource(Connection(), odbc, QStringLiteral("LkBenchSummaries"), file, options.loadExt, error))
            fail("cannot open the data source: " + error.toStdString());
        RereadTaxYearAndCaption();
        try {
            Connection().execute(QStringLiteral("Update tbl_Printers set DeviceName = 'Recorder' where PrinterType = 'Letter'"));
            {
                FakePrinters recorder({QStringLiteral("Recorder")});
                setCurrentPrinterName(QStringLiteral("Recorder"));
                times[s][0] = timeRun<frmREPrintSummaryReport>();
                times[s][1] = timeRun<frmPCPrintSummaryReport>();
            }
            Connection().execute(QStringLiteral("Update tbl_Printers set DeviceName = 'PDF' where PrinterType = 'Letter'"));
            setCurrentPrinterName(PrinterCanvas::pdfDeviceName());
            times[s][2] = timeRun<frmREPrintSummaryReport>();
            times[s][3] = timeRun<frmPCPrintSummaryReport>();
            // What each run asked of the file first, timed with it above; here alone, as after an opening.
            const double reCheck = bench::firstCheckMs(Connection(), summaryTables(RealEstateSummary()));
            const double pcCheck = bench::firstCheckMs(Connection(), summaryTables(PerCapitaSummary()));
            std::printf("%d parcels:\n", parcels);
            bench::printCheckShare("real estate summary", reCheck, 1000 * times[s][0]);
            bench::printCheckShare("per capita summary", pcCheck, 1000 * times[s][1]);
            // The same once the program itself has written: read whole again.
            Connection().execute(QStringLiteral("Update tbl_Printers set DeviceName = 'PDF' where PrinterType = 'Letter'"));
            const auto fresh = std::chrono::steady_clock::now();
            ColumnCheck::checkBeforeRun(Connection(), summaryTables(RealEstateSummary()));
            const double afresh = std::chrono::duration<double>(std::chrono::steady_clock::now() - fresh).count();
            std::printf("  real estate summary's check after the program's own write: %.3f s, %.2f %% of the run\n",
                        afresh, 100.0 * afresh / times[s][0]);
        } catch (const std::exception& e) {
            fail(std::string("a run failed: ") + e.what());
        }
        Connection().close();
        std::printf("%d parcels, %d per capita taxpayers:\n", parcels, o.taxpayers);
        const char* names[4] = {"real estate summary, recording canvas", "per capita summary, recording canvas",
                                "real estate summary, PDF printer", "per capita summary, PDF printer"};
        for (int k = 0; k < 4; ++k)
            std::printf("  %-40s %6.3f s\n", names[k], times[s][k]);
    }
    std::printf("time at %d parcels over that at %d:\n", sizes[1], sizes[0]);
    for (int k = 0; k < 4; ++k)
        std::printf("  run %d: %.2f\n", k + 1, times[0][k] > 0 ? times[1][k] / times[0][k] : 0.0);
    setDialogs(nullptr);
    return 0;
}
