/*
 * Prints reports, bills, notices, labels and receipts through their windows onto a recording
 * printer and checks where the drawing lands. Tables of PrintRoutine entries hold closures that
 * queue dialog answers, open a window, fill it in and click its button; printEach builds a
 * District for each size and runs a table on it. The routines of one size share that district's
 * data file, so what one of them changes the later ones see. The first test looks for drawing past
 * the printable edge, the second for figures that run into their neighbours or the rules.
 */
#include "FakePrinters.h"
#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/frmPrintPreview.h"
#include "db/DatabaseConnection.h"
#include "bills/frmPCPrint3UpLabels.h"
#include "bills/frmPCPrintSecondNotices.h"
#include "bills/frmPCPrintTaxBills.h"
#include "bills/frmREPrint3UpLabels.h"
#include "bills/frmREPrintSecondNotices.h"
#include "bills/frmREPrintTaxBills.h"
#include "bills/frmSchoolRETaxBillVennick.h"
#include "distribution/frmPCPrintDistributionRefunds.h"
#include "distribution/frmPCPrintDistributionSchool.h"
#include "distribution/frmPCPrintDistributionTwp.h"
#include "distribution/frmREPrintDistributionCounty.h"
#include "distribution/frmREPrintDistributionRefunds.h"
#include "distribution/frmREPrintDistributionSchool.h"
#include "distribution/frmREPrintDistributionTwp.h"
#include "receipts/frmPCReprintReceipt.h"
#include "receipts/frmREReprintReceipt.h"
#include "reports/frmAct169Report.h"
#include "reports/frmPCPrintAddressReport.h"
#include "reports/frmPCPrintAdjustmentReport.h"
#include "reports/frmPCPrintLeftForCollectionReport.h"
#include "reports/frmPCPrintReceiptReport.h"
#include "reports/frmPCPrintReturnsProof.h"
#include "reports/frmPCPrintSummaryReport.h"
#include "reports/frmREPrintAct1ZeroAmounts.h"
#include "reports/frmREPrintAddressReport.h"
#include "reports/frmREPrintAdjustmentReport.h"
#include "reports/frmREPrintIneligibleAct1.h"
#include "reports/frmREPrintLeftForCollectionReport.h"
#include "reports/frmREPrintLeftForCollectionReportStLt.h"
#include "reports/frmREPrintReceiptReport.h"
#include "reports/frmREPrintReturnsProof.h"
#include "reports/frmREPrintSummaryReport.h"
#include "utilities/frmMaintainMillagesCounty.h"
#include "utilities/frmVerifyData.h"
#include "makedb/DemoDistrict.h"
#include "platform/MainWindowCaption.h"
#include "platform/Version.h"

#include <QRegularExpression>

#include <functional>
#include <optional>

namespace {

// A day of the demo's tax year, whichever year the edition is, and as the collector types it.
QDate dayOfTheYear(int month, int day)
{
    return QDate(Edition::TaxYear, month, day);
}

QString typed(int month, int day)
{
    return dayOfTheYear(month, day).toString(QStringLiteral("MM/dd/yyyy"));
}

// One print run as the collector starts it, with what it answers.
struct PrintRoutine
{
    const char* name;
    // Gets the dialogs so that it can queue its answers before the click that asks for them. It
    // returns nothing: printEach judges the run by what the printer recorded.
    std::function<void(ScriptedDialogs&)> run;
};

// The window's print button after the typed answers (a copies prompt's "1").
template <class W>
PrintRoutine printButton(const char* name, QStringList typed = {}, std::function<void(W&)> set = {})
{
    // The closure copies the answers and the setter, because it runs long after this call has
    // returned. Inside this function typed is the list of answers and hides the date function of
    // the same name.
    return {name, [typed, set](ScriptedDialogs& d) {
                for (const QString& t : typed)
                    d.type(t);
                W& w = ShowWindow<W>();
                // Many entries pass no setter, and calling an empty std::function would throw.
                if (set)
                    set(w);
                w.cmdPrint_Click();
            }};
}

// Unlike printButton this has no default setter and calls it unchecked, so an entry must pass a
// real one. No dialog answers are queued either.
template <class W>
PrintRoutine okButton(const char* name, std::function<void(W&)> set)
{
    return {name, [set](ScriptedDialogs&) {
                W& w = ShowWindow<W>();
                set(w);
                w.cmdOK_Click();
            }};
}

// A receipt of the demo reprinted, one copy: the one with the longest name.
template <class W>
PrintRoutine reprintedReceipt(const char* name, const char* table)
{
    // Only the pointer to the table's name is captured, so it must outlive the routine, as the
    // string literals in the table below do.
    return {name, [table](ScriptedDialogs& d) {
                // The longest trimmed name is the hardest to fit on the receipt. Recnum breaks
                // ties, so the same data gives the same receipt on every run.
                Recordset r = Connection().open(
                    QStringLiteral("Select Recnum from %1 order by length(trim(Name)) desc, Recnum").arg(QLatin1String(table)));
                W& w = ShowWindow<W>();
                w.txtRecnum->setText(r.text(QStringLiteral("Recnum")));
                // Setting the text from code moves no focus, so the handler that would follow the
                // collector's typing is called by hand, before the buttons are pressed.
                w.txtRecnum_LostFocus();
                // Queued ahead of both button handlers, so the answer is waiting whichever of them
                // asks.
                d.type(QStringLiteral("1"));
                w.cmdButton_MouseDown();
                w.cmdPrint_Click();
            }};
}

template <class W>
void receiptsOfJuly(W& w)
{
    // The option is chosen before its dates are filled in, in the order a collector would work;
    // aYearsReceipts keeps the same order.
    w.optDateCredited_Click();
    w.txtStartDateCredited->setText(typed(7, 1));
    w.txtEndDateCredited->setText(typed(7, 31));
}

template <class W>
void refundDistribution(W& w)
{
    w.txtDisbNum->setText(QStringLiteral("1"));
}

template <class W>
void theTaxYear(W& w)
{
    // The range ends on September 2, the day the first test sets the clock to, so it reaches up to
    // the test's today and not beyond.
    w.txtStartDate->setText(typed(3, 1));
    w.txtEndDate->setText(typed(9, 2));
}

// Building this table opens no window and touches no data; that happens when printEach calls run.
// A new entry is picked up without further change, as printEach deduces the array's length. Keep
// entries that alter data behind those that would notice the change.
const PrintRoutine routines[] = {
    printButton<frmREPrintDistributionCounty>("real estate county distribution", {"1"}),
    printButton<frmREPrintDistributionTwp>("real estate municipal distribution", {"1"}),
    printButton<frmPCPrintDistributionTwp>("per capita municipal distribution", {"1"}),
    printButton<frmREPrintDistributionSchool>("real estate school distribution", {"1"}),
    printButton<frmPCPrintDistributionSchool>("per capita school distribution", {"1"}),
    printButton<frmREPrintDistributionRefunds>("real estate refund list", {}, refundDistribution<frmREPrintDistributionRefunds>),
    printButton<frmPCPrintDistributionRefunds>("per capita refund list", {}, refundDistribution<frmPCPrintDistributionRefunds>),
    printButton<frmREPrintReceiptReport>("real estate receipt report", {}, receiptsOfJuly<frmREPrintReceiptReport>),
    printButton<frmPCPrintReceiptReport>("per capita receipt report", {}, receiptsOfJuly<frmPCPrintReceiptReport>),
    printButton<frmREPrintAdjustmentReport>("real estate adjustment report", {}, theTaxYear<frmREPrintAdjustmentReport>),
    printButton<frmPCPrintAdjustmentReport>("per capita adjustment report", {}, theTaxYear<frmPCPrintAdjustmentReport>),
    printButton<frmREPrintLeftForCollectionReport>("real estate left for collection"),
    printButton<frmREPrintLeftForCollectionReportStLt>("real estate left for collection, street lights"),
    printButton<frmPCPrintLeftForCollectionReport>("per capita left for collection"),
    printButton<frmREPrintAct1ZeroAmounts>("act 1 zero amounts"),
    printButton<frmREPrintIneligibleAct1>("ineligible act 1"),
    printButton<frmREPrintReturnsProof>("real estate returns proof"),
    printButton<frmPCPrintReturnsProof>("per capita returns proof"),
    printButton<frmREPrintSummaryReport>("real estate tax summary"),
    printButton<frmPCPrintSummaryReport>("per capita tax summary"),
    printButton<frmREPrintAddressReport>("real estate change of address report", {}, theTaxYear<frmREPrintAddressReport>),
    printButton<frmPCPrintAddressReport>("per capita change of address report", {}, theTaxYear<frmPCPrintAddressReport>),
    printButton<frmAct169Report>("act 169 report", {}, [](frmAct169Report& w) {
                                         // Combo box indexes count from zero: 6 picks the seventh
                                         // entry of the month list and 0 the first report type.
                                         w.cboMonth->setCurrentIndex(6);
                                         w.cboReportType->setCurrentIndex(0);
                                         w.chkPrintDistributionReports->setChecked(true);
                                         w.chkPrintAdjustmentReports->setChecked(true);
                                     }),
    okButton<frmREPrintTaxBills>("real estate tax bills",
                                 [](frmREPrintTaxBills& w) {
                                     w.optBillEarly->setChecked(true);
                                     w.txtNumberOfMailers->setText(QStringLiteral("2500"));
                                     w.chkPrintHomestead->setChecked(true);
                                     w.chkPrintAddr->setChecked(true);
                                 }),
    okButton<frmREPrintTaxBills>("real estate school tax bills",
                                 [](frmREPrintTaxBills& w) {
                                     // The same window as the entry before, now with the other
                                     // bill option. The windows are closed between the two runs,
                                     // and neither homestead nor address printing is ticked here.
                                     w.optBillLate->setChecked(true);
                                     w.txtNumberOfMailers->setText(QStringLiteral("2500"));
                                 }),
    okButton<frmPCPrintTaxBills>("per capita tax bills",
                                 [](frmPCPrintTaxBills& w) {
                                     w.optBillEarly->setChecked(true);
                                     w.txtNumberOfMailers->setText(QStringLiteral("2500"));
                                     w.chkSecondNotice->setChecked(true);
                                     w.chkPrintAddr->setChecked(true);
                                 }),
    okButton<frmSchoolRETaxBillVennick>("district school tax bills",
                                        [](frmSchoolRETaxBillVennick& w) {
                                            w.txtNumberOfMailers->setText(QStringLiteral("2500"));
                                        }),
    okButton<frmREPrintSecondNotices>("real estate second notices",
                                      [](frmREPrintSecondNotices& w) {
                                          w.optBillBoth->setChecked(true);
                                          w.txtSBillNo->setText(QStringLiteral("1"));
                                          w.optVorlaneNotice->setChecked(true);
                                          w.txtNumberOfMailers->setText(QStringLiteral("2500"));
                                          w.chkPrintAddr->setChecked(true);
                                      }),
    okButton<frmREPrintSecondNotices>("real estate county second notices",
                                      [](frmREPrintSecondNotices& w) {
                                          w.optBillBoth->setChecked(true);
                                          w.txtSBillNo->setText(QStringLiteral("1"));
                                          w.optCountyNotice->setChecked(true);
                                          w.txtNumberOfMailers->setText(QStringLiteral("2500"));
                                      }),
    okButton<frmPCPrintSecondNotices>("per capita second notices",
                                      [](frmPCPrintSecondNotices& w) {
                                          w.optBillBoth->setChecked(true);
                                          w.txtSBillNo->setText(QStringLiteral("1"));
                                          w.optVorlaneNotice->setChecked(true);
                                          w.txtNumberOfMailers->setText(QStringLiteral("2500"));
                                      }),
    printButton<frmREPrint3UpLabels>("real estate labels"),
    printButton<frmPCPrint3UpLabels>("per capita labels"),
    reprintedReceipt<frmREReprintReceipt>("real estate receipt", "LKReceipt"),
    reprintedReceipt<frmPCReprintReceipt>("per capita receipt", "PCReceipt"),
    {"rate window's screen print", [](ScriptedDialogs&) { ShowWindow<frmMaintainMillagesCounty>().cmdPrintScreen_Click(); }},
    // Last, as it mends what it finds: per capita bills flagged adjusted without an adjustment.
    {"verify log",
     [](ScriptedDialogs&) {
         // Plants the findings for the log: each bill without a row in PCAdjust gets the flag of
         // an adjusted one. By SQL's rules for "not in", a single NULL BillNo in PCAdjust would
         // make the condition match no bill, and nothing would be planted.
         Connection().execute(QStringLiteral("Update PCMaster set AdjFlag = 'A' where BillNo not in (Select BillNo from PCAdjust)"));
         ShowWindow<frmVerifyData>().cmdVerify_Click();
     }},
};

// A district of the demo's making on a data file of its own, the printers of its tbl_Printers.
struct District
{
    // The members are complete before this body starts, so the database file already has its path
    // and the clock stands at September 2 while the district is written.
    District(int parcels, int taxpayers)
    {
        makedb::DemoOptions options;
        options.parcels = parcels;
        options.taxpayers = taxpayers;
        makedb::SqliteFile file(database.dataFile(), false);
        // One transaction around the whole district spares SQLite a commit for each statement,
        // which would be slow with thousands of rows.
        file.exec("BEGIN");
        makedb::writeDemoDistrict(file, options);
        file.exec("COMMIT");
        // Comes after the COMMIT, since rows of an open transaction cannot be seen from another
        // connection to the file.
        RereadTaxYearAndCaption();
    }
    ~District()
    {
        // A destructor's body runs before its members are destroyed, so the windows close while
        // the database, clock and printers they may use still exist. The program state is reset
        // last, leaving nothing of this district for the next one.
        windows().closeAllExcept();
        previewSurface().clear();
        ResetProgramState();
    }
    // Declaration order is construction order, and destruction runs backwards: the home comes
    // first and goes last, outliving the database, the clock and the printers.
    TempHome home;
    TestDatabase database;
    FixedClock clock{dayOfTheYear(9, 2)};
    // The name must match the one printEach asks a recorder for.
    FakePrinters printers{{QStringLiteral("PDF")}};
};

struct DistrictSize
{
    // Shown in the trace of a failure, to tell which district it happened on.
    const char* name;
    int parcels;
    int taxpayers;
};

// Each routine run on a district of each size, on the day given, and what found lists of its
// print checked empty.
template <std::size_t N>
void printEach(std::initializer_list<DistrictSize> sizes, const QDate& day, const PrintRoutine (&each)[N],
               const std::function<QStringList(const RecordingCanvas&)>& found)
{
    for (const DistrictSize& size : sizes) {
        SCOPED_TRACE(size.name);
        // A new district for each size, destroyed at the end of the loop's pass, so changes made
        // by the routines never reach the next size.
        District d(size.parcels, size.taxpayers);
        // Moves the clock from the September 2 it was built with to the day under test, after the
        // data has been written.
        d.clock.set(day);
        RecordingCanvas& printer = d.printers.recorder(QStringLiteral("PDF"));
        for (const PrintRoutine& r : each) {
            SCOPED_TRACE(r.name);
            // New for each routine, so an answer that one run left unused cannot be taken by the
            // next.
            ScriptedDialogs dialogs;
            // The recorder is shared by all routines of this size; without clearing, the page
            // count and the findings would include earlier runs.
            printer.clearRecording();
            r.run(dialogs);
            // A run that drew nothing would have no findings and pass the check below, so at least
            // one page is required. The dialog texts in the message help to tell why a window
            // declined to print.
            EXPECT_GT(printer.pageCount(), 0) << "nothing printed; shown: " << dialogs.texts().join(" | ").toStdString();
            const QStringList listed = found(printer);
            // Shows at most eight findings and then their full number, which keeps a fault
            // repeated on every page readable. Being an EXPECT, it lets the remaining routines
            // run.
            EXPECT_TRUE(listed.isEmpty()) << listed.mid(0, 8).join("\n").toStdString() << "\n(" << listed.size()
                                          << " in all)";
            // Each routine starts with no window left open by the one before, which matters where
            // two entries use the same window class.
            windows().closeAllExcept();
        }
    }
}

} // namespace

// Every report, bill, notice, label sheet and log, printed from its window on the demo district and
// on one three times its size (every page break taken many times over): whatever a run draws,
// text or rule, box or picture, stays on the printable area of its page.
TEST(PrintableArea, EveryPrintRoutineDrawsOnlyOnThePrintableArea)
{
    // The second size is there to push the reports over many more pages than the first.
    printEach({{"the demo district", 2000, 800}, {"a district with many rows", 6000, 3000}}, dayOfTheYear(9, 2),
              routines, [](const RecordingCanvas& printer) { return printer.pastPrintableEdge(); });
}

namespace {

// The whole year credited, as the collector asks for a year's receipts.
template <class W>
std::function<void(W&)> aYearsReceipts(bool summaryOnly = false)
{
    // Returns a closure because it has to carry summaryOnly. That is why the table calls this with
    // parentheses, while aYearsAdjustments is passed by name.
    return [summaryOnly](W& w) {
        w.optDateCredited_Click();
        w.txtStartDateCredited->setText(typed(3, 1));
        w.txtEndDateCredited->setText(typed(12, 31));
        w.chkPrintVoidPage->setChecked(true);
        // The pointer is tested because one template serves both receipt windows and the checkbox
        // may be null; such a window simply prints its full report.
        if (w.chkSummaryOnly)
            w.chkSummaryOnly->setChecked(summaryOnly);
    };
}

template <class W>
void aYearsAdjustments(W& w)
{
    w.txtStartDate->setText(typed(1, 1));
    w.txtEndDate->setText(typed(12, 31));
}

// Of what runs together, what a figure (an amount or a count) is part of. Headings and map
// numbers stand where the page's layout puts them, close over its rules.
QStringList figuresAmong(const QStringList& found)
{
    // Captures the text between a pair of single quotes. A finding that quotes nothing can
    // therefore never count as a figure.
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    // Matches a whole text only: "12", "-$5.00", "$-5.00" and "($1,234.56)" pass, while "12-034",
    // "07/31" and ".50" do not, since a digit must come first and only digits, commas and one
    // decimal part may follow.
    static const QRegularExpression figure(QStringLiteral("^\\(?-?\\$?-?[0-9][0-9,]*(\\.[0-9]+)?\\)?$"));
    QStringList figures;
    for (const QString& f : found) {
        for (auto m = quoted.globalMatch(f); m.hasNext();) {
            // One figure among the quoted texts is enough: a finding with 'Total' and '12.00' is
            // kept, one with two headings is dropped. Padding is trimmed first, as the pattern
            // allows no blanks.
            if (figure.match(m.next().captured(1).trimmed()).hasMatch()) {
                figures << f;
                // Stops at the first figure, so a finding with two of them is listed once.
                break;
            }
        }
    }
    return figures;
}

// The reports that print columns of figures and their totals, at a year's size.
const PrintRoutine totalling[] = {
    printButton<frmREPrintReceiptReport>("real estate receipt report, the year", {}, aYearsReceipts<frmREPrintReceiptReport>()),
    printButton<frmREPrintReceiptReport>("real estate receipt report, the year's totals", {},
                                         aYearsReceipts<frmREPrintReceiptReport>(true)),
    printButton<frmPCPrintReceiptReport>("per capita receipt report, the year", {}, aYearsReceipts<frmPCPrintReceiptReport>()),
    printButton<frmREPrintAdjustmentReport>("real estate adjustment report, the year", {},
                                            aYearsAdjustments<frmREPrintAdjustmentReport>),
    printButton<frmPCPrintAdjustmentReport>("per capita adjustment report, the year", {},
                                            aYearsAdjustments<frmPCPrintAdjustmentReport>),
    printButton<frmREPrintLeftForCollectionReport>("real estate left for collection"),
    printButton<frmPCPrintLeftForCollectionReport>("per capita left for collection"),
    printButton<frmREPrintDistributionCounty>("real estate county distribution of July", {"5"}),
    printButton<frmREPrintDistributionTwp>("real estate municipal distribution of July", {"5"}),
    printButton<frmREPrintDistributionSchool>("real estate school distribution of July", {"5"}),
    printButton<frmPCPrintDistributionTwp>("per capita municipal distribution of July", {"5"}),
    printButton<frmPCPrintDistributionSchool>("per capita school distribution of July", {"5"}),
};

} // namespace

// A year's receipts and adjustments, the bills left and a month's distributions, of the demo
// district and of one three times its size: every figure prints apart from its neighbours and the
// ruled lines, on every page and on the totals.
TEST(PrintableArea, AYearsFiguresStandApartFromTheirNeighboursAndRules)
{
    // Run on December 31, the last day of the ranges that the year's setters type in, so no part
    // of them lies in the future.
    printEach({{"the demo district", 2000, 800}, {"a district three times its size", 6000, 2400}}, dayOfTheYear(12, 31),
              totalling, [](const RecordingCanvas& printer) { return figuresAmong(printer.runTogether()); });
}
