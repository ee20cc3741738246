/*
 * Checks the per capita left for collection report, first its rules on plain records and then
 * whole runs from the window. The rules decide which bills are listed, which tax lines they get
 * and what enters the totals. The runs write PCMaster rows, start a print or preview and read the
 * result from the recording printer or the preview surface. The layout tests measure text heights
 * on the page, since page breaks and the place of the totals depend on them. A finished print
 * unloads the window, so each run asks for it again.
 */
#include "LeftForCollectionFixture.h"

#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "db/CurrentBill.h"
#include "reports/frmPCPrintLeftForCollectionReport.h"

#include <QTest>

namespace {

using PCWindow = frmPCPrintLeftForCollectionReport;

PCWindow& pcWindow()
{
    // While the window is loaded this must give back the same one: the preview test reads its
    // totals through a second call.
    return windows().show<PCWindow>();
}

Currency dollars(double d)
{
    return Currency::fromDouble(d);
}

// Every tax unpaid: per capita 10 (11 in the penalty period), occupation 20 (22), each body.
QVariantMap sixTaxes()
{
    // An empty flag means unpaid. The columns beginning with P hold the whole amount due in the
    // penalty period, not the penalty alone: 11.00 against 10.00 is a penalty of 1.00.
    return {{"CPayFlag", ""},        {"TPayFlag", ""},          {"SPayFlag", ""},          {"CPerCapita", 10.0},
            {"PCPerCapita", 11.0},   {"COccupation", 20.0},     {"PCOccupation", 22.0},    {"TPerCapita", 10.0},
            {"PTPerCapita", 11.0},   {"TOccupation", 20.0},     {"PTOccupation", 22.0},    {"SPerCapita", 10.0},
            {"PSPerCapita", 11.0},   {"SOccupation", 20.0},     {"PSOccupation", 22.0},    {"OccuValue", 1500.0}};
}

QVariantMap with(QVariantMap base, const QVariantMap& over)
{
    // A key in both maps takes the value from over; base is a copy, so the caller's map is
    // unchanged.
    for (auto it = over.begin(); it != over.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

} // namespace

TEST(PerCapitaRules, ListedAndTaxLinesByPrintType)
{
    // County and township are paid here, which leaves the school as the only unpaid body.
    const QVariantMap schoolOnly = with(sixTaxes(), {{"CPayFlag", "D"}, {"TPayFlag", "F"}});
    // The county is unpaid with both faces at zero, but its penalty period amounts are still 11
    // and 22. The face decides, so the bill is not listed.
    const QVariantMap penaltyOnly = with(sixTaxes(), {{"TPayFlag", "D"}, {"SPayFlag", "D"}, {"CPerCapita", 0.0},
                                                      {"COccupation", 0.0}});
    // The labels are compared as a list, so their order matters too: county, township, school,
    // with per capita before occupation. A bill that is not listed has no tax lines.
    const struct
    {
        const char* name;
        QVariantMap bill;
        PerCapitaPrintType type;
        bool listed;
        QStringList labels;
    } cases[] = {
        {"all taxes, six unpaid", sixTaxes(), PerCapitaPrintType::AllTaxes, true,
         {"County P/C", "County Occ", "Twp P/C", "Twp Occ", "School P/C", "School Occ"}},
        {"township only covers the county", sixTaxes(), PerCapitaPrintType::TownshipOnly, true,
         {"County P/C", "County Occ", "Twp P/C", "Twp Occ"}},
        {"school only", sixTaxes(), PerCapitaPrintType::SchoolOnly, true, {"School P/C", "School Occ"}},
        {"township only, only the school unpaid", schoolOnly, PerCapitaPrintType::TownshipOnly, false, {}},
        {"zero faces with a penalty", penaltyOnly, PerCapitaPrintType::AllTaxes, false, {}},
        {"a flag of blanks counts as empty", with(schoolOnly, {{"SPayFlag", " "}}), PerCapitaPrintType::AllTaxes,
         true, {"School P/C", "School Occ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BillRecord bill = recordOf(c.bill);
        // The same record serves as both arguments, so no case here depends on the two differing.
        EXPECT_EQ(perCapitaListed(bill, bill, c.type), c.listed);
        QStringList labels;
        for (const PerCapitaTaxLine& l : perCapitaTaxLines(bill, bill, c.type, "T"))
            labels << l.label;
        EXPECT_EQ(labels, c.labels);
    }
    // The letter changes only the township's labels: C gives City, B gives Boro, and a blank falls
    // back to Twp.
    EXPECT_EQ(perCapitaTaxLabel(TwpOccupation, "C"), "City Occ");
    EXPECT_EQ(perCapitaTaxLabel(TwpPerCapita, "B"), "Boro P/C");
    EXPECT_EQ(perCapitaTaxLabel(TwpPerCapita, " "), "Twp P/C");
}

TEST(PerCapitaRules, TotalsTakeEveryUnpaidBody)
{
    const BillRecord bill = recordOf(with(sixTaxes(), {{"TPayFlag", "P"}}));
    LeftForCollectionTotals t;
    // No print type is passed: the totals take each unpaid body, whatever a run would list.
    AddBillToTotals(t, bill, bill);
    LeftForCollectionTotals expected;
    expected.BillCount = 1;
    // Two places for each body, per capita then occupation. The township is paid, so its two stay
    // zero.
    expected.face = {dollars(10), dollars(20), {}, {}, dollars(10), dollars(20)};
    // Penalty period amount less face: 11 - 10 and 22 - 20.
    expected.penalty = {dollars(1), dollars(2), {}, {}, dollars(1), dollars(2)};
    EXPECT_TRUE(t == expected);
}

class PerCapitaReport : public LeftForCollectionTest
{
protected:
    void insertPCBill(const QString& billNo, const QString& name, const QVariantMap& values)
    {
        // Every body starts as paid, so a test names only the taxes it leaves unpaid. The blanks
        // around the city are there to be trimmed: the report prints "MAPLE, PA.".
        QVariantMap v{{"District", "14"},  {"Ward", "0"},         {"Control", "P" + billNo.trimmed()},
                      {"BillNo", billNo},  {"Name", name},        {"Addr1", "1 ELM ST"},
                      {"Addr2", ""},       {"City", " MAPLE "},   {"State", "PA"},
                      {"ZipCode", "16001"}, {"ZipCode2", "1234"}, {"CPayFlag", "D"},
                      {"TPayFlag", "D"},   {"SPayFlag", "D"}};
        // Runs after the defaults, so the test's values replace them.
        for (auto it = values.begin(); it != values.end(); ++it)
            v.insert(it.key(), it.value());
        database.insert("PCMaster", v);
    }
};

TEST_F(PerCapitaReport, PrintsBillsPageTotalsAndTheDistrictTotalsOnAPageOfTheirOwn)
{
    insertPCBill("    1", "ADAMS ANN", sixTaxes());
    // Only the county's per capita is unpaid, which makes the county's totals differ from those of
    // the other bodies.
    insertPCBill("    2", "BAKER BOB", {{"CPayFlag", ""}, {"CPerCapita", 10.0}, {"PCPerCapita", 11.0}});
    EXPECT_TRUE(pcWindow().cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Print Receipt Report");
    EXPECT_EQ(dialogs.shown()[0].text, "Printing Complete.");
    // A completed print closes its own window.
    EXPECT_FALSE(windows().isLoaded<PCWindow>());

    RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_EQ(c.documents()[0].pages, 2);
    EXPECT_EQ(c.documents()[0].orientation, Orientation::Portrait);
    const QStringList page1 = textsOnPage(1);
    // "014-P1" joins the district, padded to three digits, and the bill's control number.
    for (const char* text : {"Page: 1", "OSTREY COUNTY", "PER CAPITA/OCCUPATION",
                             "LEFT FOR COLLECTION REPORT FOR TAX YEAR 2014", "ADAMS ANN", "014-P1", "1 ELM ST",
                             "MAPLE, PA.  16001 1234", "School Occ", "1,500", "22.00", "Page Totals: 2"})
        EXPECT_TRUE(page1.contains(text)) << text;
    EXPECT_TRUE(page1.contains("014 - " + QStringLiteral("MAPLE TOWNSHIP").leftJustified(30)));
    // The 2 is the number of bills on the page, not the page number.
    const RecordingCanvas::Text* totals = findOnPage("Page Totals: 2", 1);
    ASSERT_TRUE(totals);
    // The rule above the totals stands near 14000 (raised so their six lines end on the page), the
    // totals two lines below it.
    EXPECT_GT(totals->y, 14000);
    EXPECT_LT(totals->y, 14600);
    // County per capita of both bills: 20.00 face, 2.00 penalty, 22.00.
    EXPECT_TRUE(findOnPage("20.00", 1));
    const QStringList page2 = textsOnPage(2);
    // County face is 20 per capita from two bills and 20 occupation, 40.00, and 44.00 with
    // penalty. Township and school add 30 each, so the totals are 100.00 face, 10.00 penalty and
    // 110.00.
    for (const char* text : {"Page: 2", "District Totals: 2", "County", "Township", "School", "Totals", "Face:",
                             "Penalty:", "Totals:", "--------------------", "40.00", "44.00", "100.00", "10.00", "110.00"})
        EXPECT_TRUE(page2.contains(text)) << text;
    EXPECT_FALSE(page2.contains("ADAMS ANN"));
}

TEST_F(PerCapitaReport, PagesBreakPastHeightLessThreeThousand)
{
    for (int n = 1; n <= 20; ++n)
        insertPCBill(QString::number(n).rightJustified(5), QStringLiteral("NAME %1").arg(n, 2, 10, QLatin1Char('0')),
                     {{"CPayFlag", ""}, {"CPerCapita", 10.0}, {"PCPerCapita", 11.0}});
    EXPECT_TRUE(pcWindow().cmdPrint_Click());
    RecordingCanvas& c = letterPrinter();
    int onFirst = 0;
    double lastStart = 0;
    // The name marks where a bill's block starts, so its height is that of the block.
    for (const RecordingCanvas::Text& t : c.texts())
        if (t.page == 1 && t.text.startsWith("NAME ")) {
            ++onFirst;
            lastStart = t.y;
        }
    // The checks below mean something only if page 1 holds some of the bills but not all of them.
    ASSERT_GT(onFirst, 0);
    ASSERT_LT(onFirst, 20);
    // A block begins at or above the limit; the next one would have begun past it.
    const double limit = c.pageHeight() - 3000;
    EXPECT_LE(lastStart, limit);
    const RecordingCanvas::Text* first = c.find("NAME 01");
    const RecordingCanvas::Text* second = c.find("NAME 02");
    // All blocks here have one tax and the same height, so the distance between the first two is
    // the height of a block.
    EXPECT_GT(lastStart + (second->y - first->y), limit);
    // Each page counts its own bills, and the district's count follows on a page of its own.
    EXPECT_TRUE(findOnPage(QStringLiteral("Page Totals: %1").arg(onFirst), 1));
    EXPECT_TRUE(findOnPage(QStringLiteral("Page Totals: %1").arg(20 - onFirst), 2));
    EXPECT_TRUE(findOnPage("District Totals: 20", 3));
}

TEST_F(PerCapitaReport, PreviewSelectsAsPrintDoes)
{
    // Billed at zero, adjusted above zero: listed by both runs.
    insertPCBill("    1", "ADJUSTED ANN", {{"CPayFlag", ""}, {"AdjFlag", "A"}});
    // The master row has no county amount, so the bill can be listed only through this version.
    database.insert("PCAdjust", {{"BillNo", "    1"}, {"AdjNo", 1}, {"AdjDate", "2014-05-01"}, {"CPerCapita", 5.0},
                                 {"PCPerCapita", 5.5}});
    pcWindow().cmdPrintPreview_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    bool listed = false;
    PreviewCanvas& surface = previewSurface();
    for (int p = 0; p < surface.pageCount(); ++p)
        for (const PreviewCanvas::Item& item : surface.items(p)) {
            // A page also holds items that are not text; get_if gives null for those.
            const auto* t = std::get_if<CanvasText>(&item);
            if (t && t->text == "ADJUSTED ANN")
                listed = true;
        }
    EXPECT_TRUE(listed);
    // The preview leaves the report window loaded with its totals, which hold the adjusted 5.00
    // and not the billed zero.
    EXPECT_EQ(pcWindow().districtTotals().face[CountyPerCapita], dollars(5));
}

TEST_F(PerCapitaReport, PreviewIntegrityStopHasItsOwnAdjustmentText)
{
    // Flagged as adjusted with no row in PCAdjust: this is what stops both runs.
    insertPCBill("    1", "BROKEN BOB", {{"CPayFlag", ""}, {"AdjFlag", "A"}});
    pcWindow().cmdPrintPreview_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Database Integrity Error");
    EXPECT_EQ(dialogs.shown()[0].text, IncompleteAdjustmentChangeText);
    EXPECT_FALSE(windows().isLoaded<PCWindow>());

    // Without this the preview's message would still be counted in the second run.
    dialogs.clear();
    EXPECT_FALSE(pcWindow().cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, IncompleteAdjustmentText);
    // The print had already begun its document when the bill stopped it, so that document is
    // killed and not finished.
    EXPECT_TRUE(letterPrinter().documents().back().killed);
}

// Six tax lines of page totals at 14000 would end below the printable foot (15120 on the Letter page
// with quarter-inch margins): they are raised just enough; four lines still begin at 14000.
TEST_F(PerCapitaReport, PageTotalsEndOnThePrintablePage)
{
    insertPCBill("    1", "ADAMS ANN", sixTaxes());
    // Two runs over the same bill: optBoth prints six tax lines, optBillEarly the four of county
    // and township.
    for (QRadioButton* PCWindow::*type : {&PCWindow::optBoth, &PCWindow::optBillEarly}) {
        const bool all = type == &PCWindow::optBoth;
        SCOPED_TRACE(all ? "all taxes" : "township only");
        RecordingCanvas& c = letterPrinter();
        // Both runs print to the same recorder; without this the second would find the texts of
        // the first.
        c.clearRecording();
        PCWindow& w = pcWindow();
        QTest::mouseClick(w.*type, Qt::LeftButton);
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        const RecordingCanvas::Text* totals = findOnPage("Page Totals: 1", 1);
        ASSERT_TRUE(totals);
        const double line = c.extentOf(*totals).height();
        const double bottom = c.printableArea(0).bottom();
        // The expected heights below hold only for this foot, so another page size stops the test
        // here.
        ASSERT_EQ(bottom, 15120);
        // The rule and an empty line above "Page Totals: ", the other tax lines below it.
        const double ruleY = totals->y - 2 * line;
        // From the rule to the end take eight lines with all taxes: the rule, an empty line and
        // six tax lines, the first of them level with "Page Totals: ". With four tax lines it is
        // six, which fit below 14000.
        EXPECT_DOUBLE_EQ(ruleY, all ? bottom - 8 * line : 14000);
        const RecordingCanvas::Text* last = nullptr;
        // The label also stands in the bill's own block higher up, so the last match is the one in
        // the totals.
        for (const RecordingCanvas::Text& t : c.texts())
            if (t.page == 1 && t.text == (all ? "School Occ" : "Twp Occ"))
                last = &t;
        ASSERT_TRUE(last);
        // The first tax line shares its height with "Page Totals: ", so the sixth is five lines
        // below and the fourth three.
        EXPECT_DOUBLE_EQ(last->y, totals->y + (all ? 5 : 3) * line);
        EXPECT_EQ(c.pastPrintableEdge(), QStringList());
        EXPECT_EQ(c.overprinted(), QStringList());
    }
}

// m blocks of five lines (one tax), then blocks of seven (six taxes): over the seven values of m the
// seven-line blocks begin at every line's step before the page limit, so in some run one would
// begin on the page and run into the raised totals; it begins the next page instead.
TEST_F(PerCapitaReport, ABlockThatWouldReachThePageTotalsBeginsTheNextPage)
{
    int moved = 0;
    // Five and seven have no common factor, so 5 * m leaves a different remainder by seven for
    // each m: 0, 5, 3, 1, 6, 4, 2.
    for (int m = 0; m < 7; ++m) {
        SCOPED_TRACE(m);
        database.db().execute(QStringLiteral("Delete from PCMaster"));
        for (int n = 1; n <= m; ++n)
            insertPCBill(QString::number(n).rightJustified(5), QStringLiteral("A NAME %1").arg(n),
                         {{"CPayFlag", ""}, {"CPerCapita", 10.0}, {"PCPerCapita", 11.0}});
        // Numbers from 101 and names with B place these after the five-line blocks, whether the
        // report sorts by number or by name.
        for (int n = 1; n <= 12; ++n)
            insertPCBill(QString::number(100 + n).rightJustified(5),
                         QStringLiteral("B NAME %1").arg(n, 2, 10, QLatin1Char('0')), sixTaxes());
        RecordingCanvas& c = letterPrinter();
        c.clearRecording();
        QTest::mouseClick(pcWindow().cmdPrint, Qt::LeftButton);
        EXPECT_EQ(c.pastPrintableEdge(), QStringList());
        EXPECT_EQ(c.overprinted(), QStringList());
        // Every bill is still counted on the last page, so moving a block to the next page loses
        // none.
        EXPECT_TRUE(findOnPage(QStringLiteral("District Totals: %1").arg(m + 12), c.documents()[0].pages));
        // Where the block after the last one of page 1 would have begun on page 1.
        const RecordingCanvas::Text* lastOnFirst = nullptr;
        for (const RecordingCanvas::Text& t : c.texts())
            if (t.page == 1 && t.text.contains(" NAME "))
                lastOnFirst = &t;
        ASSERT_TRUE(lastOnFirst);
        const double line = c.extentOf(*lastOnFirst).height();
        // The last block's own height, five lines or seven, gives the place where the next would
        // have begun.
        const double next = lastOnFirst->y + (lastOnFirst->text.startsWith("A") ? 5 : 7) * line;
        // That place is within the ordinary page limit, yet the block is not on page 1: it was
        // moved to keep clear of the totals.
        if (next <= c.pageHeight() - 3000)
            ++moved;
    }
    // If no run moved a block, the checks in the loop would pass without meeting the case this
    // test is for.
    EXPECT_GE(moved, 1);
}

// A district's county per capita left for collection, worked out by hand: 49,999,999.99 face and
// 99,999,999.99 in the penalty period, 50,000,000.00 of penalty. Each figure of the bill's line, the
// page totals and the district totals prints whole and clear of its neighbours.
TEST_F(PerCapitaReport, AYearsFiguresPrintWholeAndApart)
{
    insertPCBill("    1", "ADAMS ANN", {{"CPayFlag", ""}, {"CPerCapita", 49999999.99}, {"PCPerCapita", 99999999.99}});
    EXPECT_TRUE(pcWindow().cmdPrint_Click());
    RecordingCanvas& c = letterPrinter();
    // Page 1 carries the bill's line and the page totals, page 2 the district totals.
    for (int page : {1, 2}) {
        const QStringList texts = textsOnPage(page);
        for (const char* text : {"49,999,999.99", "50,000,000.00", "99,999,999.99"})
            EXPECT_TRUE(texts.contains(text)) << page << " " << text;
    }
    // Compared as joined text, so a failure shows which texts ran together.
    EXPECT_EQ(c.runTogether().join('\n').toStdString(), "");
    EXPECT_EQ(c.pastPrintableEdge().join('\n').toStdString(), "");
}
