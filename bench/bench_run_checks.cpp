// Times what the check before a run (db/ColumnCheck) adds to each run over the whole file the first
// time it is asked, through the runs' own windows on the recording printer: each run on a
// connection opened anew, then after the program's own write (the check reads the file again, the
// connection warm), then once more (the check remembers the clean read), in turn, several times.
// Prints each run's fastest times (the steadiest on a busy machine) and the check's share of the run, first time: what a run takes more
// than the one after it, over what it takes.
#include "BenchSupport.h"
#include "FakePrinters.h"
#include "distribution/frmPCPrintDistributionTwp.h"
#include "distribution/frmREPrintDistributionCounty.h"
#include "distribution/frmREPrintDistributionSchool.h"
#include "distribution/frmREPrintDistributionTwp.h"
#include "platform/Dialogs.h"
#include "platform/MainWindowCaption.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/Printers.h"
#include "printing/SystemPrinters.h"
#include "reports/frmAct169Report.h"
#include "reports/frmPCPrintLeftForCollectionReport.h"
#include "reports/frmPCPrintSummaryReport.h"
#include "reports/frmREPrintAct1ZeroAmounts.h"
#include "reports/frmREPrintLeftForCollectionReport.h"
#include "reports/frmREPrintReceiptReport.h"
#include "reports/frmREPrintReturnsProof.h"
#include "reports/frmREPrintSummaryReport.h"
#include "common/TextRules.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::fail;

// Every question answered as the collector answers it at the end of a run; any other message
// (a refusal, a missing row) fails the benchmark.
class AnswerOk : public Dialogs
{
public:
    DialogAnswer message(const QString& title, const QString& text, DialogIcon, DialogButtons) override
    {
        if (!text.contains(QLatin1String("omplete")))
            fail("the run said \"" + text.toStdString() + "\" (" + title.toStdString() + ")");
        return DialogAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString& defaultText) override { return defaultText; }
};

struct Run
{
    const char* name;
    std::function<bool()> print;  // shows the window, fills it in and clicks Print
};

// Whether a window is drawn and left to the event loop before its Print is clicked, as the
// collector's is (the file is then judged ahead), and when the click came.
bool drawnFirst = false;
bench::Clock::time_point clickedAt;

template <class Window>
Window& shown()
{
    Window& w = windows().show<Window>();
    if (drawnFirst) {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    return w;
}

template <class Window>
bool click(Window& w)
{
    clickedAt = bench::Clock::now();
    return w.cmdPrint_Click();
}

template <class Window>
std::function<bool()> plain()
{
    return [] { return click(shown<Window>()); };
}

// A distribution report of the distribution numbered twoDigits.
template <class Window>
std::function<bool()> distribution(const QString& twoDigits)
{
    return [twoDigits] {
        auto& w = shown<Window>();
        w.txtPrintDisbNum->setText(twoDigits);
        return click(w);
    };
}

// The number of the largest distribution of a body, in two digits.
QString largestDistribution(DatabaseConnection& db, const char* table, const char* cts, const char* stamp)
{
    Recordset rs = db.open(QStringLiteral("Select substr(%3, 5) as N, count(*) as C from %1 where CTS = '%2' "
                                          "group by 1 order by C desc")
                               .arg(QLatin1String(table), QLatin1String(cts), QLatin1String(stamp)));
    if (rs.eof())
        fail(std::string("the demo district has no distribution in ") + table);
    return rs.text(QStringLiteral("N"));
}

// The connection opened anew and its first statement run, as the program has it before any run.
void reopen(DatabaseConnection& db)
{
    const QString dsn = db.dataSourceName();
    db.close();
    QString error;
    if (!db.open(dsn, &error))
        fail("cannot open the data source again: " + error.toStdString());
    db.scalar(QStringLiteral("Select count(*) from sqlite_master"));
    RereadTaxYearAndCaption();
}

double timeRun(const Run& run)
{
    if (!run.print())
        fail(std::string(run.name) + ": the run did not complete");
    const double ms = bench::msSince(clickedAt);
    windows().closeAllExcept();
    return ms;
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

    const QString file = home.filePath(QStringLiteral("bench.db"));
    bench::makeDemoDistrict(options, file);
    QString error;
    const QString odbc = home.filePath(QStringLiteral("odbc"));
    QDir().mkpath(odbc);
    if (!bench::openDataSource(Connection(), odbc, QStringLiteral("LkBenchRunChecks"), file, options.loadExt, error))
        fail("cannot open the data source: " + error.toStdString());
    RereadTaxYearAndCaption();
    const int runs = std::max(3, std::min(options.runs, 5));

    try {
        DatabaseConnection& db = Connection();
        db.execute(QStringLiteral("Update tbl_Printers set DeviceName = 'Recorder'"));
        FakePrinters recorder({QStringLiteral("Recorder")});
        setCurrentPrinterName(QStringLiteral("Recorder"));
        ReceiptReportOrder = "RECN";
        const std::vector<Run> all = {
            {"real estate tax summary", plain<frmREPrintSummaryReport>()},
            {"per capita tax summary", plain<frmPCPrintSummaryReport>()},
            {"county distribution report",
             distribution<frmREPrintDistributionCounty>(largestDistribution(db, "LKDistribution", "C", "CDisbNum"))},
            {"municipal distribution report",
             distribution<frmREPrintDistributionTwp>(largestDistribution(db, "LKDistribution", "T", "TDisbNum"))},
            {"school distribution report",
             distribution<frmREPrintDistributionSchool>(largestDistribution(db, "LKDistribution", "S", "SDisbNum"))},
            {"per capita municipal distribution report",
             distribution<frmPCPrintDistributionTwp>(largestDistribution(db, "PCDistribution", "T", "TDisbNum"))},
            {"real estate left for collection", plain<frmREPrintLeftForCollectionReport>()},
            {"per capita left for collection", plain<frmPCPrintLeftForCollectionReport>()},
            {"real estate returns proof", plain<frmREPrintReturnsProof>()},
            {"receipts for deposit, a month entered",
             [] {
                 auto& w = shown<frmREPrintReceiptReport>();
                 w.txtStartDateEntered->setText(QStringLiteral("07/01/2014"));
                 w.txtEndDateEntered->setText(QStringLiteral("07/31/2014"));
                 return click(w);
             }},
            {"homestead zero amounts", plain<frmREPrintAct1ZeroAmounts>()},
            {"state's monthly report",
             [] {
                 auto& w = shown<frmAct169Report>();
                 w.cboMonth->setCurrentIndex(6);
                 w.cboReportType->setCurrentIndex(0);
                 return click(w);
             }},
        };
        std::printf("%d parcels, %d per capita taxpayers; the fastest of %d runs each way, in ms:\n", options.parcels,
                    options.taxpayers, runs);
        std::printf("  %-42s %9s %9s %9s %9s %16s %16s %16s\n", "run", "opened", "written", "again", "drawn",
                    "check, opened", "check, written", "check, drawn");
        for (const Run& run : all) {
            // The window's own first statements, untimed, so that no way pays for them alone.
            reopen(db);
            timeRun(run);
            bench::Runs opened, written, again, drawn;
            for (int i = 0; i < runs; ++i) {
                reopen(db);
                opened.ms.push_back(timeRun(run));
                // The program's own write: the clean reads are forgotten, the connection stays warm.
                db.execute(QStringLiteral("Update tbl_Printers set DeviceName = 'Recorder'"));
                written.ms.push_back(timeRun(run));
                again.ms.push_back(timeRun(run));
                // Opened anew, the window drawn before its Print is clicked.
                reopen(db);
                drawnFirst = true;
                drawn.ms.push_back(timeRun(run));
                drawnFirst = false;
            }
            const double o = opened.min(), w = written.min(), a = again.min(), d = drawn.min();
            std::printf("  %-42s %9.1f %9.1f %9.1f %9.1f %14.2f %% %14.2f %% %14.2f %%\n", run.name, o, w, a, d,
                        o > 0 ? 100.0 * (o - a) / o : 0.0, w > 0 ? 100.0 * (w - a) / w : 0.0,
                        d > 0 ? 100.0 * (d - a) / d : 0.0);
        }
    } catch (const std::exception& e) {
        fail(std::string("a run failed: ") + e.what());
    }
    Connection().close();
    setDialogs(nullptr);
    return 0;
}
