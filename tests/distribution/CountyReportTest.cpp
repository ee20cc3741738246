/*
 * Drives the county distribution report from its window to the paper and checks what comes out. A
 * test queues its answers in dialogs, clicks Print or Preview, then reads the messages shown and
 * the texts recorded by letterPrinter() or previewSurface(). Answers must be queued before the
 * click, because the prompts come up during the call. A window that closes itself is gone only
 * after processEvents, so that call precedes the checks on isOpen. The summary's arithmetic is
 * also tested directly, without a window, and one test prints a real PDF and reads it back.
 */
#include "FixedLines.h"
#include "ReportFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "distribution/CountyReport.h"
#include "distribution/frmREPrintDistributionCounty.h"
#include "printing/PrinterCanvas.h"
#include "db/DbError.h"
#include "printing/ReportWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString CountyTitle = "Levykeep Distribution Report - County";
// Heads the page of voids; the receipts, the grand totals and the summary all stand under
// CountyTitle.
const QString VoidTitle = "Levykeep Voided Distribution Report - County";

} // namespace

// The county rows are added after the base fixture has set itself up. Most expected figures below
// rest on them: three distributions, the last on 06/30/2014, with four receipts that count, one
// that is left out, and one void of an earlier receipt.
class CountyReport : public DistributionReportTest
{
protected:
    void SetUp() override
    {
        DistributionReportTest::SetUp();
        seedCountyDistribution();
    }
    frmREPrintDistributionCounty& window() { return ShowWindow<frmREPrintDistributionCounty>(); }
    // Asks the registry instead of a reference kept by the test, since the window may have been
    // unloaded by then.
    bool isOpen() const { return windows().isLoaded<frmREPrintDistributionCounty>(); }
};

TEST_F(CountyReport, LoadProposesTheLastDistribution)
{
    // Nothing is clicked here: the values are those the window fills in while it loads.
    frmREPrintDistributionCounty& w = window();
    EXPECT_EQ(w.txtDisbDate->text(), "06/30/2014");
    EXPECT_EQ(w.txtDisbNum->text(), "3");
    EXPECT_EQ(w.txtPrintDisbNum->text(), "3");
    EXPECT_TRUE(w.chkCalculated->isChecked());
    EXPECT_FALSE(w.chkSummaryOnly->isChecked());
    EXPECT_FALSE(w.txtRecnum->isVisible());
}

TEST_F(CountyReport, PrintsOneCopyWithItsPagesTotalsAndSummary)
{
    frmREPrintDistributionCounty& w = window();
    // The 1 answers the prompt for the number of copies, which otherwise proposes 3.
    dialogs.type("1");
    EXPECT_TRUE(w.cmdPrint_Click());
    EXPECT_EQ(dialogs.texts(), QStringList({"Enter the number of distribution reports to print:", "Printing Complete."}));
    EXPECT_EQ(dialogs.shown()[0].title, "Print Distribution Report");
    EXPECT_EQ(dialogs.shown()[0].defaultText, "3");
    EXPECT_EQ(dialogs.shown()[1].title, "Print Distribution Report");
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::None);
    // Cmd Print leaves the closing to the event loop; without this call the window would still
    // count as open.
    QCoreApplication::processEvents();
    EXPECT_FALSE(isOpen());

    const RecordingCanvas& c = letterPrinter();
    // ASSERT, because documents()[0] is read next.
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_TRUE(c.documents()[0].finished);
    EXPECT_EQ(c.documents()[0].orientation, Orientation::Landscape);
    // Receipts, voids, the totals page, and the summary block on a page of its own: it does not fit
    // under the totals page's header and grand totals.
    EXPECT_EQ(c.pageCount(), 4);
    // The right edge of the page; the columns of amounts are measured back from it.
    const double W = c.scaleWidth();

    // Header of page 1.
    const QStringList page1 = textsOnPage(c, 0, 1);
    // Texts come in the order they were printed, so the first five are the header's date,
    // municipality, page number, title and period.
    EXPECT_EQ(page1.mid(0, 5), QStringList({"Date: 07/01/2014", "039 BROOKFIELD                    ", "Page:    1",
                                            CountyTitle, "Distribution #03 from 05/31/2014 To 06/30/2014"}));
    const RecordingCanvas::Text* page = c.find("Page:    1");
    // The page number is set flush right on the same line as the date, within one unit.
    EXPECT_NEAR(endOf(c, *page), W, 1);
    EXPECT_EQ(page->y, c.find("Date: 07/01/2014")->y);
    EXPECT_TRUE(page1.contains("ACT 13"));   // the special tax's name, trimmed
    EXPECT_TRUE(page1.contains("LIBRARY"));  // the first county Spectax row
    EXPECT_TRUE(page1.contains("Nunber"));

    // Receipt lines in bill order; the receipt voided in the same distribution is left out.
    EXPECT_EQ(lineOf(c, "201406010001"), QStringList({"  101      ", "C101", "12.3.45", "201406010001", "SMITH JOHN",
                                                      "100.00", "-2.00", "10.00", "-.20", "5.00", "-.10", "112.70"}));
    // Each tax has two columns, its face and then its discount or penalty. Here a penalty of 5.00
    // stands where the receipt above has a discount of -2.00. The last column adds up the line:
    // 50.00 + 5.00 + 2.50 + .25 = 57.75.
    EXPECT_EQ(lineOf(c, "201406030003"), QStringList({"  103      ", "C103", "12.3.45", "201406030003", "JONES MARY",
                                                      "50.00", "5.00", ".00", ".00", "2.50", ".25", "57.75"}));
    ASSERT_NE(c.find("  102-02   "), nullptr);
    EXPECT_EQ(c.find("  102-02   ")->page, 1);
    EXPECT_EQ(c.find("201406040004"), nullptr);
    // Amounts end at their columns: W - 6000 ... W.
    const QStringList amounts = {"100.00", "-2.00", "10.00", "-.20", "5.00", "-.10", "112.70"};
    const double edges[] = {W - 6000, W - 5000, W - 4000, W - 3000, W - 2000, W - 1000, W};
    // The same amount can stand elsewhere in the report, so each one is looked for only at the
    // height of this receipt's line.
    const double y = c.find("201406010001")->y;
    for (int i = 0; i < amounts.size(); ++i) {
        SCOPED_TRACE(amounts[i].toStdString());
        const auto it = std::find_if(c.texts().begin(), c.texts().end(), [&](const auto& t) {
            return t.text == amounts[i] && qAbs(t.y - y) < 1;
        });
        // Not finding the amount has to end the test here, because the iterator is read on the
        // next lines.
        ASSERT_NE(it, c.texts().end());
        EXPECT_NEAR(endOf(c, *it), edges[i], 1);
        EXPECT_FALSE(it->font.bold);
        EXPECT_EQ(it->font.size, 8);
    }
    // Section totals: four receipts (the skipped pair not counted).
    EXPECT_EQ(lineOf(c, "Number Of Transactions:  4"),
              QStringList({"Number Of Transactions:  4", "390.00", "3.00", "30.00", "-.20", "17.50", ".15", "440.45"}));

    // Page 2: the voids, with the void of an earlier distribution's receipt.
    const QStringList page2 = textsOnPage(c, 0, 2);
    // The first two texts, date and municipality, are the same on each page and are skipped.
    EXPECT_EQ(page2.mid(2, 2), QStringList({"Page:    2", VoidTitle}));
    // A void counts against the distribution: -80.00 and -4.00 give -84.00.
    EXPECT_EQ(lineOf(c, "201405150009"), QStringList({"   99      ", "C99", "12.3.45", "201405150009", "EARLIER VOID",
                                                      "-80.00", ".00", ".00", ".00", "-4.00", ".00", "-84.00"}));
    EXPECT_EQ(lineOf(c, "Number Of Transactions:  1"),
              QStringList({"Number Of Transactions:  1", "-80.00", ".00", ".00", ".00", "-4.00", ".00", "-84.00"}));

    // Page 3: the receipts title again and the grand totals, always as collected.
    const QStringList page3 = textsOnPage(c, 0, 3);
    EXPECT_EQ(page3.mid(2, 2), QStringList({"Page:    3", CountyTitle}));
    // The grand totals are the receipts plus the voids: 4 + 1 transactions, 390.00 - 80.00 =
    // 310.00 for the county, 17.50 - 4.00 = 13.50 for the library, and 440.45 - 84.00 = 356.45 in
    // all.
    EXPECT_EQ(lineOf(c, "Number Of Transactions:  5   (Actual amount collected)"),
              QStringList({"Number Of Transactions:  5   (Actual amount collected)", "310.00", "3.00", "30.00", "-.20",
                           "13.50", ".15", "356.45"}));

    // Page 4: the header, then the summary block in Courier, calculated (Act 13 gets none).
    const QStringList page4 = textsOnPage(c, 0, 4);
    EXPECT_EQ(page4.mid(2, 2), QStringList({"Page:    4", CountyTitle}));
    EXPECT_TRUE(page4.contains("CALCULATED AMOUNTS AS PER THE COUNTY:"));
    EXPECT_EQ(c.find("CALCULATED AMOUNTS AS PER THE COUNTY:")->font.name, "Courier");
    // The totals page shows -.20 collected for this tax, yet the calculated block gives .00 and a
    // total equal to the face of 30.00.
    EXPECT_TRUE(page4.contains("          Act 13:          .00        30.00          .00        30.00"));
}

// A header started in the middle of the summary has to set its own fonts and then give Courier
// back to the block.
TEST_F(CountyReport, SummaryOnANewPageKeepsTheHeadersOwnFont)
{
    dialogs.type("1");
    window().cmdPrint_Click();
    const RecordingCanvas& c = letterPrinter();
    // If the block came to fit on the totals page there would be no fourth page, and the checks
    // below would have nothing to look at.
    ASSERT_EQ(c.pageCount(), 4);  // the summary block does not fit under the totals page's header
    struct Expected
    {
        QString text;
        double size;
        bool bold;
    };
    // One text for each style in the header: 9 plain, 12 bold for the title and the period, 8 bold
    // for the column headings.
    const Expected header[] = {
        {"Page:    4", 9, false},
        {CountyTitle, 12, true},
        {"Distribution #03 from 05/31/2014 To 06/30/2014", 12, true},
        {"Nunber", 8, true},
    };
    for (const Expected& e : header) {
        SCOPED_TRACE(e.text.toStdString());
        // The title and the headings stand on earlier pages as well, so the search is held to page
        // 4.
        const auto it = std::find_if(c.texts().begin(), c.texts().end(),
                                     [&](const auto& t) { return t.page == 4 && t.text == e.text; });
        ASSERT_NE(it, c.texts().end());
        EXPECT_EQ(it->font.name, "ARIAL");
        EXPECT_EQ(it->font.size, e.size);
        EXPECT_EQ(it->font.bold, e.bold);
    }
    // The block itself goes on in Courier under that header.
    const RecordingCanvas::Text* summary = c.find("CALCULATED AMOUNTS AS PER THE COUNTY:");
    ASSERT_NE(summary, nullptr);
    // The heading must have moved to the new page together with the block.
    EXPECT_EQ(summary->page, 4);
    EXPECT_EQ(summary->font.name, "Courier");
    EXPECT_EQ(summary->font.size, 8);
    EXPECT_TRUE(summary->font.bold);
}

TEST_F(CountyReport, LongNameIsFittedBeforeTheCountyAmount)
{
    dialogs.type("1");
    window().cmdPrint_Click();
    const RecordingCanvas& c = letterPrinter();
    const QString full = "ABERNATHY-WORTHINGTON CONSOLIDATED HOLDINGS OF PENNSYLVANIA AND OHIO LLC";
    const QStringList line = lineOf(c, "201406020002");
    // Five texts (bill, control number, map, receipt number, name) and seven amounts. The name is
    // therefore line[4], and a cut name still counts as one text.
    ASSERT_EQ(line.size(), 12);
    const QString printed = line[4];
    EXPECT_TRUE(full.startsWith(printed));
    // The name has to be cut for this test to mean anything; if it fitted whole, the check with
    // one more character would prove nothing.
    EXPECT_LT(printed.size(), full.size());
    const RecordingCanvas::Text* name = c.find(printed);
    const RecordingCanvas::Text* county = c.find("200.00");
    // The name starts at a fixed place and must end at least 100 units before the county amount
    // begins. That amount is set flush right, so its start depends on its own width.
    EXPECT_EQ(name->x, 5200);
    EXPECT_LE(endOf(c, *name), county->x - 100);
    // One more character would not have fitted.
    RecordingCanvas::Text longer = *name;
    // A copy keeps the font and position of the printed name, so only the added character changes
    // where it ends.
    longer.text = full.left(printed.size() + 1);
    EXPECT_GT(endOf(c, longer), county->x - 100);
}

TEST_F(CountyReport, SummaryLines)
{
    CountyTotals t;
    // Builds one receipt from the county's face, discount and penalty, the face alone for Act 13,
    // and the library's face and discount. The flag decides which section of the summary the
    // receipt is counted in.
    const auto row = [](double c, double d, double p, double c1, double lib, double dl, const char* flag) {
        DistributionAmounts<3> a;
        a.taxes[0] = {Currency::fromDouble(c), Currency::fromDouble(d), Currency::fromDouble(p)};
        a.taxes[1] = {Currency::fromDouble(c1), {}, {}};
        a.taxes[2] = {Currency::fromDouble(lib), Currency::fromDouble(dl), {}};
        a.payFlag = flag;
        return a;
    };
    // One receipt for each flag. X has no section among those checked below: its 7.00 appears only
    // in the summary totals, where 1,234.25 + 1,000.05 - 50.00 + 7.00 = 2,191.30.
    t.accumulate(row(1234.25, -24.69, 0, 10, 100, -2, "D"));
    t.accumulate(row(1000.05, 0, 100.01, 0, 0, 0, "P"));
    t.accumulate(row(-50, 0, 0, 0, 0, 0, "F"));
    t.accumulate(row(7, 0, 0, 0, 0, 0, "X"));
    // Takes the rates in percent, discount first, and must follow the last accumulate because it
    // works on the totals gathered so far.
    calculateCountySummary(t, 2, 10);
    const QStringList l = textsOf(countySummaryLines(t, true));
    // The lines are checked by their position, so the count comes first; l[57] is the last of the
    // 58.
    ASSERT_EQ(l.size(), 58);
    EXPECT_EQ(l[2], "CALCULATED AMOUNTS AS PER THE COUNTY:");
    EXPECT_EQ(l[7], "  Summary Totals:            4 Transactions");
    EXPECT_EQ(l[9], "                      Discount         Face      Penalty        Total");
    // The columns are in the order discount, face, penalty, total in this section only. The
    // discount and penalty sections begin with the face.
    EXPECT_EQ(l[11], "          County:       -24.69     2,191.30       100.01     2,266.62");
    EXPECT_EQ(l[12], "          Act 13:          .00        10.00          .00        10.00");
    // For the county -24.69 + 2,191.30 + 100.01 = 2,266.62.
    EXPECT_EQ(l[13], "         Library:        -2.00       100.00          .00        98.00");
    EXPECT_EQ(l[15], "    Total County:       -26.69     2,301.30       100.01     2,374.62");
    EXPECT_EQ(l[21], "       Face Only:            1 Transactions");
    EXPECT_EQ(l[25], "          County:       -50.00");
    // A section for face payments has neither discount nor penalty and prints a single figure.
    EXPECT_EQ(l[29], "      Total Face:       -50.00");
    EXPECT_EQ(l[35], "   Discount Only:            1 Transactions");
    EXPECT_EQ(l[39], "          County:     1,234.25       -24.69     1,209.56");
    // The three taxes of the one discount receipt: 1,234.25 + 10.00 + 100.00 = 1,344.25, less
    // 24.69 and 2.00.
    EXPECT_EQ(l[43], "  Total Discount:     1,344.25       -26.69     1,317.56");
    EXPECT_EQ(l[49], "    Penalty Only:            1 Transactions");
    EXPECT_EQ(l[53], "          County:     1,000.05       100.01     1,100.06");
    EXPECT_EQ(l[57], "   Total Penalty:     1,000.05       100.01     1,100.06");
    // The second argument chooses the heading, calculated or as collected.
    EXPECT_EQ(countySummaryLines(t, false)[2].text(), "ACTUAL AMOUNTS AS COLLECTED BY THE LEVYKEEP:");
}

TEST_F(CountyReport, CalculatedAmounts)
{
    // A half cent is rounded away from zero. 2 % of 1,234.25 is 24.685 and becomes -24.69, while 2
    // % of 1,234.23 is 24.6846 and stays at -24.68. 10 % of 1,000.05 is 100.005 and becomes
    // 100.01. A rate of 0 gives no discount at all.
    const struct { const char* name; double face; bool discount; int rate; double expected; } cases[] = {
        {"discount half cent up", 1234.25, true, 2, -24.69},
        {"discount below the half", 1234.23, true, 2, -24.68},
        {"penalty", 1000.05, false, 10, 100.01},
        {"no discount rate", 500.00, true, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CountyTotals t;
        DistributionAmounts<3> a;
        a.taxes[0].face = Currency::fromDouble(k.face);
        a.taxes[1].face = Currency::fromDouble(3);
        // Act 13 is given a discount as collected, so that the check below can tell a cleared
        // amount from one that was never there.
        a.taxes[1].discount = Currency::fromDouble(-1);
        a.payFlag = k.discount ? "D" : "P";
        t.accumulate(a);
        // Only the rate under test is passed; the other is 0, so an amount put on the wrong side
        // would come out as nothing.
        calculateCountySummary(t, k.discount ? k.rate : 0, k.discount ? 0 : k.rate);
        EXPECT_EQ(k.discount ? t.grand[0].discount : t.grand[0].penalty, Currency::fromDouble(k.expected));
        EXPECT_EQ(t.grand[1].discount, Currency());  // Act 13 is never calculated
        // The calculation replaces discount and penalty and leaves the face as it was collected.
        EXPECT_EQ(t.grand[0].face, Currency::fromDouble(k.face));
    }
}

TEST_F(CountyReport, NumberToPrintIsChecked)
{
    // A null message marks a number that is accepted. A refused number stays in the box just as it
    // was typed, while an accepted one is rewritten with two digits: 2.5 becomes 02.
    const struct { const char* typed; const char* message; const char* after; } cases[] = {
        {"x", "Distribution Number Must Be Numeric", "x"},
        {" ", "Distribution Number Must Be Numeric", " "},
        {"0", "Distribution Number Must Be A Valid Distribution Number between 1 and 3", "0"},
        {"-1", "Distribution Number Must Be A Valid Distribution Number between 1 and 3", "-1"},
        {"4", "Distribution Number Must Be A Valid Distribution Number between 1 and 3", "4"},
        {"2.5", nullptr, "02"},
        {"3", nullptr, "03"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        frmREPrintDistributionCounty& w = window();
        w.txtPrintDisbNum->setText(k.typed);
        if (!k.message) {
            // Cancelled at the copies prompt: the number keeps its two digits, the window stays.
            dialogs.type(std::nullopt).answer(DialogAnswer::Yes);
        }
        // Both ways end without a report: a refused number stops before the copies prompt, an
        // accepted one is cancelled at it.
        EXPECT_FALSE(w.cmdPrint_Click());
        EXPECT_EQ(w.txtPrintDisbNum->text(), k.after);
        if (k.message) {
            // Exactly one box means that the copies prompt was never reached.
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(dialogs.shown()[0].text, k.message);
            EXPECT_EQ(dialogs.shown()[0].title, "Enter Distribution Number");
            EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        } else {
            EXPECT_EQ(dialogs.texts().last(), "Distribution Report NOT printed.");
        }
        EXPECT_TRUE(isOpen());
        EXPECT_TRUE(letterPrinter().documents().isEmpty());
        // The recorder is shared by the cases; without this the next one would count the boxes of
        // this one as well.
        dialogs.clear();
    }
}

TEST_F(CountyReport, EarlierDistributionsTakeTheirOwnPeriod)
{
    // A period starts on the day the distribution before it ended, which is why 04/15/2014 closes
    // the first and opens the second.
    const struct { const char* typed; const char* line; } cases[] = {
        {"1", "Distribution #01 from 03/01/2014 To 04/15/2014"},
        {"2", "Distribution #02 from 04/15/2014 To 05/31/2014"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        frmREPrintDistributionCounty& w = window();
        w.txtPrintDisbNum->setText(k.typed);
        dialogs.type("1");
        EXPECT_TRUE(w.cmdPrint_Click());
        EXPECT_NE(letterPrinter().find(k.line), nullptr);
        // No rows under these keys: each section says so, centred by the printer's measures.
        const RecordingCanvas::Text* empty = letterPrinter().find("***  NO RECEIPTS FOUND  ***");
        ASSERT_NE(empty, nullptr);
        // A centred text has the same space on both sides, so its start and its end add up to the
        // width of the page.
        EXPECT_NEAR(endOf(letterPrinter(), *empty) + empty->x, letterPrinter().scaleWidth(), 1);
        // Otherwise the next case could find the texts of this print and pass on them.
        letterPrinter().clearRecording();
        dialogs.clear();
        // Lets the closed window go, so that the next turn loads a new one.
        QCoreApplication::processEvents();
    }
}

TEST_F(CountyReport, CopiesAnswers)
{
    // The two lists are queued apart: typed feeds the copies prompt and answers the question about
    // cancelling. A nullopt is the prompt's Cancel, and an empty text is treated the same way,
    // whereas a single blank is refused as not numeric. Each copy takes four pages, so two copies
    // make eight in one document. Asking for 0 copies prints nothing and still counts as complete.
    const struct { const char* name; std::vector<std::optional<QString>> typed; std::vector<DialogAnswer> answers;
                   int documents; int pages; bool completes; QStringList texts; } cases[] = {
        {"none", {"0"}, {}, 0, 0, true, {"Enter the number of distribution reports to print:", "Printing Complete."}},
        {"two copies in one job", {"2"}, {}, 1, 8, true,
         {"Enter the number of distribution reports to print:", "Printing Complete."}},
        {"2.5 gives 2", {"2.5"}, {}, 1, 8, true,
         {"Enter the number of distribution reports to print:", "Printing Complete."}},
        {"out of range, then one", {"10", "-1", "1"}, {}, 1, 4, true,
         {"Enter the number of distribution reports to print:",
          "Invalid Number Of Receipts. Number must be between 0 and 9.",
          "Enter the number of distribution reports to print:",
          "Invalid Number Of Receipts. Number must be between 0 and 9.",
          "Enter the number of distribution reports to print:", "Printing Complete."}},
        {"not numeric, blanks too", {"x", " ", "1"}, {}, 1, 4, true,
         {"Enter the number of distribution reports to print:", "Number Of Receipts Must Be Numeric.",
          "Enter the number of distribution reports to print:", "Number Of Receipts Must Be Numeric.",
          "Enter the number of distribution reports to print:", "Printing Complete."}},
        {"cancel, no, then one", {std::nullopt, "1"}, {DialogAnswer::No}, 1, 4, true,
         {"Enter the number of distribution reports to print:",
          "Are you sure you want to cancel the printing of this report?",
          "Enter the number of distribution reports to print:", "Printing Complete."}},
        {"empty, yes", {""}, {DialogAnswer::Yes}, 0, 0, false,
         {"Enter the number of distribution reports to print:",
          "Are you sure you want to cancel the printing of this report?", "Distribution Report NOT printed."}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        frmREPrintDistributionCounty& w = window();
        for (const auto& t : k.typed)
            dialogs.type(t);
        for (DialogAnswer a : k.answers)
            dialogs.answer(a);
        // False is returned only for the case that is really cancelled; a No to the question
        // brings the prompt back.
        EXPECT_EQ(w.cmdPrint_Click(), k.completes);
        EXPECT_EQ(dialogs.texts(), k.texts);
        for (const auto& box : dialogs.shown()) {
            // Only the two messages about a wrong number of copies contain this word, and they
            // have a title of their own; the prompt itself speaks of reports.
            if (box.text.contains("Receipts")) {
                EXPECT_EQ(box.title, "Print Receipt");
            }
        }
        const RecordingCanvas& c = letterPrinter();
        EXPECT_EQ(int(c.documents().size()), k.documents);
        // With no document printed there are no pages to count.
        if (k.documents) {
            EXPECT_EQ(c.pageCount(), k.pages);
        }
        QCoreApplication::processEvents();
        // A completed run closes the window, and a cancelled one keeps it for another try.
        EXPECT_EQ(isOpen(), !k.completes);
        if (k.pages == 8) {
            // The second copy starts on a sheet of its own, numbered from 1 again.
            EXPECT_EQ(textsOnPage(c, 0, 5).mid(2, 2), QStringList({"Page:    1", CountyTitle}));
        }
        letterPrinter().clearRecording();
        dialogs.clear();
        // The cancelled case leaves its window behind, and the next case should start from a newly
        // loaded one.
        windows().closeAllExcept();
    }
}

TEST_F(CountyReport, NoLetterPrinter)
{
    // With this table empty no printer is assigned to any paper size. The window still loads, and
    // the error comes only when Print is clicked.
    database.exec("Delete from tbl_Printers");
    dialogs.type("1");
    EXPECT_FALSE(window().cmdPrint_Click());
    EXPECT_EQ(dialogs.shown().back().text, "There is currently no LETTER size printer assigned.");
    EXPECT_EQ(dialogs.shown().back().title, "Printer Error");
    EXPECT_EQ(dialogs.shown().back().icon, DialogIcon::Critical);
    // The window stays, as after the other failures, so the user can print once a printer has been
    // assigned.
    EXPECT_TRUE(isOpen());
}

TEST_F(CountyReport, SummaryOnlyAndEmptySections)
{
    frmREPrintDistributionCounty& w = window();
    // Leaves out the pages of receipts and voids, but not the grand totals, which still count all
    // five transactions.
    w.chkSummaryOnly->setChecked(true);
    dialogs.type("1");
    EXPECT_TRUE(w.cmdPrint_Click());
    const RecordingCanvas& c = letterPrinter();
    // The totals page header with the receipts title, the grand totals, then the summary on its own page.
    EXPECT_EQ(c.pageCount(), 2);
    EXPECT_EQ(c.find("201406010001"), nullptr);
    // find compares whole texts: this one is absent although the longer label of the grand totals
    // begins with the same words.
    EXPECT_EQ(c.find("Number Of Transactions:  4"), nullptr);
    EXPECT_NE(c.find("Number Of Transactions:  5   (Actual amount collected)"), nullptr);
    EXPECT_EQ(textsOnPage(c, 0, 1)[3], CountyTitle);
    // c refers to the same recording, so after this it holds only what the second print adds.
    letterPrinter().clearRecording();
    dialogs.clear();
    QCoreApplication::processEvents();

    // With both tables empty the two sections keep their pages, which brings the count back to
    // four together with totals and summary.
    database.exec("Delete from LKDistribution");
    database.exec("Delete from LKVoidDistribution");
    dialogs.type("1");
    EXPECT_TRUE(window().cmdPrint_Click());
    EXPECT_EQ(c.pageCount(), 4);
    EXPECT_TRUE(textsOnPage(c, 0, 1).contains("***  NO RECEIPTS FOUND  ***"));
    EXPECT_TRUE(textsOnPage(c, 0, 2).contains("***  NO VOIDED RECEIPTS FOUND  ***"));
    // A section without rows has its message in place of a totals line; the grand totals line is
    // printed all the same, with 0.
    EXPECT_EQ(c.find("Number Of Transactions:  0"), nullptr);
    EXPECT_NE(c.find("Number Of Transactions:  0   (Actual amount collected)"), nullptr);
}

TEST_F(CountyReport, AllRowsSkippedStillPrintTheirTotalsLine)
{
    // The one row left is the receipt voided in its own distribution. It is read but not printed,
    // so the section is not empty and gets a totals line of zeros instead of the message.
    database.exec("Delete from LKDistribution where Recnum <> '201406040004'");
    dialogs.type("1");
    EXPECT_TRUE(window().cmdPrint_Click());
    const RecordingCanvas& c = letterPrinter();
    EXPECT_EQ(lineOf(c, "Number Of Transactions:  0"),
              QStringList({"Number Of Transactions:  0", ".00", ".00", ".00", ".00", ".00", ".00", ".00"}));
    EXPECT_EQ(c.find("***  NO RECEIPTS FOUND  ***"), nullptr);
}

TEST_F(CountyReport, UnattendedRunForTheAct169Report)
{
    // No answer is queued: an unattended run must not ask for the number of copies, and it shows
    // no closing message either.
    EXPECT_TRUE(PrintReportForDistribution<frmREPrintDistributionCounty>(3));
    EXPECT_TRUE(dialogs.shown().empty());
    // The flag must be down again after the run, or the next print from the window would be taken
    // for an unattended one.
    EXPECT_FALSE(PrintingForAct169);
    QCoreApplication::processEvents();
    EXPECT_FALSE(isOpen());
    // One document, although the prompt in the window proposes three copies.
    EXPECT_EQ(letterPrinter().documents().size(), 1);
    EXPECT_NE(letterPrinter().find("Distribution #03 from 05/31/2014 To 06/30/2014"), nullptr);

    // A number that fails the check is shown and leaves the window open; the driver learns of it.
    EXPECT_FALSE(PrintReportForDistribution<frmREPrintDistributionCounty>(9));
    EXPECT_EQ(dialogs.texts(), QStringList({"Distribution Number Must Be A Valid Distribution Number between 1 and 3"}));
    EXPECT_TRUE(isOpen());
}

TEST_F(CountyReport, PreviewGrowsPageByPageAndPrintsFromAClosedWindow)
{
    frmREPrintDistributionCounty& w = window();
    w.txtPrintDisbNum->setText("2");
    w.cmdPrintPreview_Click();
    // All pages stand one below the other on a single surface, so a page's place is given by its
    // distance from the top.
    PreviewCanvas& s = previewSurface();
    // Distribution 2 has no rows: receipts, voids, totals and summary pages.
    ASSERT_EQ(s.pageCount(), 4);
    const double h = 12240;  // a landscape Letter page of the printer
    // Pages are counted from 0 here: page 1 is the second and starts where the first ends, at
    // 12,240. Four pages make a surface 48,960 high.
    EXPECT_EQ(s.pageTop(1), h);
    EXPECT_EQ(s.surfaceHeight(), 4 * h);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(w.txtPrintDisbNum->text(), "02");
    // A preview sends nothing to the printer.
    EXPECT_TRUE(letterPrinter().documents().isEmpty());
    // The second page's header stands at its top, numbered 2.
    bool page2 = false;
    // The items of a page are of several kinds, and get_if passes over those that are not text.
    // The header's height must be measured from the top of the whole surface, so it equals h and
    // not 0.
    for (const auto& item : s.items(1))
        if (const auto* t = std::get_if<CanvasText>(&item); t && t->text == "Page:    2")
            page2 = t->y == h;
    EXPECT_TRUE(page2);

    // The window closed meanwhile: Print loads it again with the previewed number.
    windows().unload(&w);
    // From here on w refers to a window that is gone and must not be used.
    QCoreApplication::processEvents();
    ASSERT_FALSE(isOpen());
    dialogs.type("1");
    // The new window would propose distribution 3 by itself, so finding the period of distribution
    // 2 shows that the number came from the preview.
    ShowWindow<frmPrintPreview>().cmdPrint_Click();
    EXPECT_NE(letterPrinter().find("Distribution #02 from 04/15/2014 To 05/31/2014"), nullptr);
    EXPECT_EQ(dialogs.texts().last(), "Printing Complete.");
}

TEST_F(CountyReport, NoDistributionsClosesTheWindow)
{
    database.exec("Delete from tbl_DisbDates");
    // Loading raises no message; the box stays empty and it is activation that tells the user and
    // closes the window.
    frmREPrintDistributionCounty& w = window();
    EXPECT_TRUE(w.txtDisbNum->text().isEmpty());
    // Called directly, so the test does not depend on the window system activating the window.
    w.Form_Activate();
    EXPECT_EQ(dialogs.texts(), QStringList({"There are no distributions to print."}));
    EXPECT_EQ(dialogs.shown()[0].title, "Print Distribution Report");
    QCoreApplication::processEvents();
    EXPECT_FALSE(isOpen());
}

TEST_F(CountyReport, MissingRowsAreNamed)
{
    database.exec("Delete from tbl_TwpBoro");
    try {
        window();
        // The error has to come while the window loads. An exception of another type is not caught
        // here and would fail the test as well.
        FAIL() << "no error";
    } catch (const MissingRowError& e) {
        EXPECT_TRUE(e.text().contains("tbl_TwpBoro"));
    }
}

TEST_F(CountyReport, FailedJobIsAbandonedAndShownWindowLeftOpen)
{
    PrintJob job;
    job.title = "Print Distribution Report";
    // The line printed before the throw makes sure that a document has been started, so there is
    // something to abandon. The error does not leave RunPrintJob: it is shown and comes back as
    // RunEnd::Failed.
    const RunEnd end = RunPrintJob(job, [] { return true; }, [](ReportPages& pages, int) {
        pages.canvas().printLine("half a report");
        throw PrintError("The printer went away.");
    });
    EXPECT_EQ(end, RunEnd::Failed);
    ASSERT_EQ(letterPrinter().documents().size(), 1);
    // A killed document is one given up in the middle, as opposed to one marked finished.
    EXPECT_TRUE(letterPrinter().documents()[0].killed);
    EXPECT_EQ(dialogs.texts(), QStringList({"The printer went away."}));
    EXPECT_EQ(dialogs.shown()[0].title, "Printer Error");

    // A table that cannot be read: the run is refused as the file is first asked about it, after
    // the copies are asked for; shown under the report's title, the window open.
    frmREPrintDistributionCounty& w = window();
    // The table is dropped after the window has loaded, so that the failure falls in the print run
    // and not in the loading.
    database.exec("Drop table LKVoidDistribution");
    dialogs.clear();
    dialogs.type("1");
    EXPECT_FALSE(w.cmdPrint_Click());
    // The copies prompt and the error.
    EXPECT_EQ(dialogs.shown().size(), 2u);
    // Still the one document of the failed job above: this run was refused before it started one
    // of its own.
    EXPECT_EQ(letterPrinter().documents().size(), 1);
    EXPECT_EQ(dialogs.shown().back().title, "Print Distribution Report");
    EXPECT_EQ(dialogs.shown().back().icon, DialogIcon::Critical);
    EXPECT_TRUE(letterPrinter().documents().back().killed);
    QCoreApplication::processEvents();
    EXPECT_TRUE(isOpen());
}

TEST_F(CountyReport, PrintedToThePdfPrinterReadsBack)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("LEVYKEEP_HOME");
    // The PDF is written to the output folder under this directory, so the test points it at a
    // temporary one, which QTemporaryDir removes when it goes out of scope.
    qputenv("LEVYKEEP_HOME", home.path().toUtf8());
    setPrinters(nullptr);  // the system's printers, with the PDF pseudo-printer
    database.exec("Update tbl_Printers set DeviceName = 'PDF'");
    dialogs.type("1");
    EXPECT_TRUE(window().cmdPrint_Click());
    const QStringList files = QDir(home.filePath("output")).entryList({"*.pdf"}, QDir::Files);
    // Exactly one file is expected, and its name is taken from the listing since the test does not
    // know it beforehand.
    ASSERT_EQ(files.size(), 1);
    QProcess p;
    // Needs the pdftotext program on the path. With -layout the columns keep their places, and the
    // final - sends the text to standard output.
    p.start("pdftotext", {"-layout", home.filePath("output/" + files[0]), "-"});
    // Also fails when the program could not be started at all.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so the count is the number of pages.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 4);
    EXPECT_TRUE(text.contains(CountyTitle));
    EXPECT_TRUE(text.contains("Distribution #03 from 05/31/2014 To 06/30/2014"));
    EXPECT_TRUE(text.contains("SMITH JOHN"));
    EXPECT_TRUE(text.contains("356.45"));
    EXPECT_TRUE(text.contains("CALCULATED AMOUNTS AS PER THE COUNTY:"));
    EXPECT_TRUE(text.contains("Total County:"));
    qputenv("LEVYKEEP_HOME", oldHome);
}

// A year's county distribution at a district's size, worked out by hand: a receipt at discount
// (county 16,156,491.42 and -323,129.83, act 1 1,234,567.89 and -24,691.36, library 868,666.75 and
// -17,373.34: 17,894,531.53) and one at penalty (county 75,000,000.00 and 7,105,468.46:
// 82,105,468.46), 99,999,999.99 in all: -365,194.53 of discount, 93,259,726.06 of face and 7,105,468.46
// of penalty. Every figure of the lines prints whole and apart; in the fixed-width summary a figure
// wider than its column prints on its own in it, set smaller.
class CountyReportFigures : public DistributionReportTest
{
protected:
    void SetUp() override
    {
        // The seeded county rows of the other fixture are not added here, so the two receipts
        // below are the whole distribution.
        DistributionReportTest::SetUp();
        for (const char* cts : {"C", "T"})
            insertDisbDate(1, QDate(2014, 12, 31), cts);
        // Paid at discount: all three taxes have a face and a negative discount.
        insertRow("LKDistribution", "C", "201401", "201403010001", "  101", 0, "SMITH JOHN", "D",
                  {{"County", 16156491.42}, {"DCounty", -323129.83}, {"C1Face", 1234567.89}, {"DC1Face", -24691.36},
                   {"Library", 868666.75}, {"DLibrary", -17373.34}});
        // Paid with penalty on the county tax alone, so the other two columns of taxes print as
        // .00.
        insertRow("LKDistribution", "C", "201401", "201407010002", "  102", 0, "JONES MARY", "P",
                  {{"County", 75000000.0}, {"PCounty", 7105468.46}});
    }
};

TEST_F(CountyReportFigures, AYearsFiguresPrintWholeAndApart)
{
    frmREPrintDistributionCounty& w = ShowWindow<frmREPrintDistributionCounty>();
    // With the box cleared the summary shows the amounts as collected; calculated ones would
    // replace the discounts and penalties worked out above.
    w.chkCalculated->setChecked(false);
    dialogs.type("1");
    EXPECT_TRUE(w.cmdPrint_Click());
    const RecordingCanvas& c = letterPrinter();
    const QString grand = transactionsLabel(2) + "   (Actual amount collected)";
    // The second column puts discount and penalty together: 7,105,468.46 - 323,129.83 =
    // 6,782,338.63.
    EXPECT_EQ(lineOf(c, grand), QStringList({grand, "91,156,491.42", "6,782,338.63", "1,234,567.89", "-24,691.36",
                                             "868,666.75", "-17,373.34", "99,999,999.99"}));
    EXPECT_EQ(lineOf(c, "JONES MARY"), QStringList({"  102      ", "C102", "12.3.45", "201407010002", "JONES MARY",
                                                    "75,000,000.00", "7,105,468.46", ".00", ".00", ".00", ".00",
                                                    "82,105,468.46"}));
    QStringList total;
    // The label and the discount are one text, while each of the other three figures is too wide
    // for its column and is a text of its own. The blanks used for padding are taken out before
    // comparing.
    for (const QString& t : lineOf(c, "    Total County:  -365,194.53 "))
        total << t.simplified();
    EXPECT_EQ(total, QStringList({"Total County: -365,194.53", "93,259,726.06", "7,105,468.46", "99,999,999.99"}));
    // Both lists must be empty. They are joined into one text so that a failure prints the figures
    // that touch or run off the page.
    EXPECT_EQ(c.runTogether().join('\n').toStdString(), "");
    EXPECT_EQ(c.pastPrintableEdge().join('\n').toStdString(), "");
}
