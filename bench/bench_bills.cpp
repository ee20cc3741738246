// Prints whole duplicates of the demo district to the PDF printer through the bill windows' own
// runs, as the collector does: the real estate county bill with its mailing pages, the real
// estate school bill with its coupon pages, the per capita bills, and the second notices of both
// kinds (real estate with their mailing pages) of both billing time frames. Reports pages a second at
// a tenth of the parcels and at all of them, the ratio of the time a page takes at the two sizes
// (near 1 when a run does not slow down as it goes), and the memory in use after each run. Beside
// them, the three-across mailing labels of every real estate taxpayer.
#include "BenchSupport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PrinterCanvas.h"
#include "printing/Printers.h"
#include "printing/SystemPrinters.h"
#include "bills/frmPCPrintSecondNotices.h"
#include "bills/frmPCPrintTaxBills.h"
#include "bills/frmREPrint3UpLabels.h"
#include "bills/frmREPrintSecondNotices.h"
#include "bills/frmREPrintTaxBills.h"
#include "platform/MainWindowCaption.h"
#include "db/CurrentBill.h"
#include "common/TextRules.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>

namespace {

using bench::fail;

class AnswerOk : public Dialogs
{
public:
    DialogAnswer message(const QString& title, const QString& text, DialogIcon, DialogButtons) override
    {
        if (text != QLatin1String("Printing Complete.") && !text.endsWith(QLatin1String(" Labels Printed.")))
            fail("the run said \"" + text.toStdString() + "\" (" + title.toStdString() + ")");
        return DialogAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString& defaultText) override { return defaultText; }
};

class DayClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(day, QTime(10, 0)); }
    QDate day;
};

// Resident memory now, in megabytes.
double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096.0 / (1024 * 1024);
}

struct Result
{
    int pages = 0;
    double seconds = 0;
    double memory = 0;
};

// The pages of the PDF the run wrote; the file is removed.
int pagesOfLastPdf(const QString& outputFolder)
{
    QDir out(outputFolder);
    const QStringList files = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    if (files.size() != 1)
        fail("expected one PDF, found " + std::to_string(files.size()));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {out.filePath(files.first())});
    info.waitForFinished(120000);
    int pages = 0;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            pages = line.mid(6).trimmed().toInt();
    out.remove(files.first());
    return pages;
}

// One run of a window's print handler, timed, and the pages it wrote.
Result timed(const QString& outputFolder, QWidget& w, const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    Result r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.memory = residentMegabytes();
    w.close();
    r.pages = pagesOfLastPdf(outputFolder);
    return r;
}

template <class Window, class Setup>
Result timeRun(const QString& outputFolder, Setup setup)
{
    Window& w = windows().show<Window>();
    w.txtNumberOfMailers->setText(QStringLiteral("999999"));
    setup(w);
    return timed(outputFolder, w, [&w] { w.cmdOK_Click(); });
}

// The labels of every taxpayer from the first bill, the window's defaults otherwise.
Result timeLabels(const QString& outputFolder)
{
    frmREPrint3UpLabels& w = windows().show<frmREPrint3UpLabels>();
    return timed(outputFolder, w, [&w] { w.cmdPrint_Click(); });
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
    const QString output = home.filePath(QStringLiteral("output"));
    AnswerOk answers;
    setDialogs(&answers);
    DayClock clock;
    setClock(&clock);
    setCurrentPrinterName(PrinterCanvas::pdfDeviceName());

    constexpr int Runs = 6;
    const char* names[Runs] = {"real estate county bills with mailing pages", "real estate school bills with coupons",
                               "per capita bills", "real estate mailing labels, 3 up",
                               "real estate second notices with mailing pages", "per capita second notices"};
    // Which of them read the per capita bills.
    const bool PerCapitaRun[Runs] = {false, false, true, false, false, true};
    std::vector<std::array<Result, Runs>> results;
    const int sizes[2] = {std::max(1, options.parcels / 10), options.parcels};
    for (int parcels : sizes) {
        // One data file path and one data source for both sizes: the driver manager keeps what it
        // read of odbc.ini, so the larger district takes the smaller one's place.
        const QString file = home.filePath(QStringLiteral("bench.db"));
        QFile::remove(file);
        bench::Options o = options;
        o.parcels = parcels;
        o.taxpayers = std::max(1, int(qint64(options.taxpayers) * parcels / options.parcels));
        bench::makeDemoDistrict(o, file);
        QString error;
        const QString odbc = home.filePath(QStringLiteral("odbc"));
        QDir().mkpath(odbc);
        if (!bench::openDataSource(Connection(), odbc, QStringLiteral("LkBenchBills"), file, options.loadExt, error))
            fail("cannot open the data source: " + error.toStdString());
        RereadTaxYearAndCaption();
        std::array<Result, Runs> r;
        try {
            clock.day = QDate(CurrentTaxYear.text().toInt(), 4, 15);
            r[0] = timeRun<frmREPrintTaxBills>(output, [](frmREPrintTaxBills& w) { w.chkPrintAddr->setChecked(true); });
            clock.day = QDate(CurrentTaxYear.text().toInt(), 6, 15);
            r[1] = timeRun<frmREPrintTaxBills>(output, [](frmREPrintTaxBills& w) { w.chkPrintHomestead->setChecked(true); });
            clock.day = QDate(CurrentTaxYear.text().toInt(), 4, 15);
            r[2] = timeRun<frmPCPrintTaxBills>(output, [](frmPCPrintTaxBills& w) { w.optBillNo_Click(); });
            r[3] = timeLabels(output);
            clock.day = QDate(CurrentTaxYear.text().toInt(), 11, 15);
            r[4] = timeRun<frmREPrintSecondNotices>(output, [](frmREPrintSecondNotices& w) {
                w.txtSBillNo->setText(QStringLiteral("1"));
                w.optBillBoth->setChecked(true);
                w.chkPrintAddr->setChecked(true);
            });
            r[5] = timeRun<frmPCPrintSecondNotices>(output, [](frmPCPrintSecondNotices& w) {
                w.txtSBillNo->setText(QStringLiteral("1"));
                w.optBillBoth->setChecked(true);
            });
        } catch (const std::exception& e) {
            fail(std::string("a run failed: ") + e.what());
        }
        // What each bill run asks of the file before it, as after an opening.
        const double checkMs[2] = {bench::firstCheckMs(Connection(), bench::billTablesRead(TaxKind::RealEstate)),
                                   bench::firstCheckMs(Connection(), bench::billTablesRead(TaxKind::PerCapita))};
        Connection().close();
        results.push_back(r);
        std::printf("%d parcels, %d per capita taxpayers, to the PDF printer:\n", parcels,
                    std::max(1, int(qint64(options.taxpayers) * parcels / options.parcels)));
        for (int k = 0; k < Runs; ++k)
            std::printf("  %-45s %7d pages in %7.1f s: %6.0f pages/s, %6.0f MB in use after it\n", names[k], r[k].pages,
                        r[k].seconds, r[k].pages / r[k].seconds, r[k].memory);
        for (int k = 0; k < Runs; ++k)
            bench::printCheckShare(names[k], checkMs[PerCapitaRun[k] ? 1 : 0], 1000 * r[k].seconds);
    }
    std::printf("time a page takes at %d parcels over that at %d:\n", sizes[1], sizes[0]);
    for (int k = 0; k < Runs; ++k) {
        const double small = results[0][k].seconds / results[0][k].pages, large = results[1][k].seconds / results[1][k].pages;
        std::printf("  %-45s %.2f\n", names[k], large / small);
    }
    setDialogs(nullptr);
    setClock(nullptr);
    return 0;
}
