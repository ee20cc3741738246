/*
 * Checks the second notices from the figures up to the drawn pages: unpaid totals, selection
 * statements, notice rows and lines, then the county notice, the standard headers and the mailing
 * pages. Apart from the selection statements, the tests build a state for one bill with stateOf
 * and hand it to the function under test. The printing functions draw on the fixture's own canvas,
 * and the tests then read back its texts, positions, rules and bars. That canvas keeps everything
 * drawn during a test, so a test that prints more than one page clears the recording in between.
 */
#include "BarcodeDecoders.h"
#include "NoticeFixture.h"

#include "platform/ProgramState.h"
#include "bills/NoticePages.h"
#include "bills/SecondNotices.h"
#include "db/DatabaseConnection.h"

#include <cmath>

namespace {

// The state the run builds for one bill, read from the fixture's rows.
class NoticePages : public NoticeFixture
{
protected:
    // Both kinds of bills are inserted for every test, because the case tables mix real estate and
    // per capita rows.
    void SetUp() override
    {
        NoticeFixture::SetUp();
        insertNoticeBills();
        insertNoticePCBills();
    }
    // Follows a fixed order: the county is loaded first, then the bill, then the district, whose
    // key is the District and Ward of the bill just read. A case on bill 11 therefore gets the
    // 39-1 rows without naming them. The frame has to be set by the caller when a case is about
    // late or both; otherwise it is early.
    SecondNoticeState stateOf(TaxKind kind, const QString& billNo, BillingFrame frame = BillingFrame::Early)
    {
        SecondNoticeState s;
        s.kind = kind;
        s.frame = frame;
        // A fixed day keeps the printed dates and years the same on every run. The texts expected
        // below, such as "December 5, 2014" and "1/1/2015", follow from it.
        s.today = QDate(2014, 12, 5);
        s.settings = {"PO BOX 9, OSTREY, PA 16980", "555-0200 ext 4", "555-0300 or 800-555-0301", "PAT AGENT at 555-0400"};
        // Padded to 35 characters, yet the first line of the county notice is expected as "OSTREY
        // - OAKVALE TOWNSHIP", so the page has to trim the name.
        s.CountyName = QStringLiteral("OSTREY").leftJustified(35);
        EXPECT_TRUE(LoadNoticeCounty(Connection(), s, "2014"));
        s.bill = readCurrentBill(Connection(), kind, billNo);
        EXPECT_FALSE(LoadNoticeDistrict(Connection(), s, s.SelectedBills().text("District"), s.SelectedBills().text("Ward"), "2014"));
        // Assigned after the loaders, so the pages show this name whatever the loaders put there.
        s.SchoolDistrictName = "OAKVALE";
        return s;
    }
    // The texts of the page in drawing order.
    QStringList texts() const { return const_cast<NoticePages*>(this)->canvas.printedTexts(); }
    // A text that is not on the canvas fails the test but does not stop it. The blank static run
    // gives the reference something to refer to, so the remaining checks still report; their
    // positions then mean nothing.
    const RecordingCanvas::Text& at(const QString& text)
    {
        const RecordingCanvas::Text* t = canvas.find(text);
        EXPECT_NE(t, nullptr) << text.toStdString();
        static RecordingCanvas::Text none;
        return t ? *t : none;
    }
    // Its right edge, within a rounding of the measure.
    double rightEdge(const RecordingCanvas::Text& t)
    {
        // The width depends on the font set on the canvas, which after printing is the last one
        // used. Without this line a bold or larger run would be measured in the wrong font. The
        // canvas keeps the font set here.
        canvas.setFont(t.font);
        return t.x + canvas.textWidth(t.text);
    }

    RecordingCanvas canvas;
};

using Rows = QVector<CountyNoticeRow>;
using Lines = QVector<NoticeTaxLine>;

Currency c(double dollars)
{
    return Currency::fromDouble(dollars);
}

} // namespace

// These totals are of the faces, without penalty. Bill 1 early is 100 + 5 + 10 + 60 = 175, while
// the notice for the same bill asks for 192.50; both frames add the school's 400 and give 575. A
// paid body drops out whichever letter its flag holds, and installments count as the whole 900
// until all three are paid.
TEST_F(NoticePages, UnpaidTotalsByFrameFlagsAndTheStreetLightSplit)
{
    const struct { TaxKind kind; const char* bill; BillingFrame frame; double total; } cases[] = {
        {TaxKind::RealEstate, "    1", BillingFrame::Early, 175},   // county group 115, township 60
        {TaxKind::RealEstate, "    1", BillingFrame::Both, 575},
        {TaxKind::RealEstate, "    2", BillingFrame::Early, 60},    // county paid
        {TaxKind::RealEstate, "    3", BillingFrame::Early, 0},
        {TaxKind::RealEstate, "    5", BillingFrame::Early, 275},   // the second version's county 200
        {TaxKind::RealEstate, "    7", BillingFrame::Late, 900},    // installments: the school in full
        {TaxKind::RealEstate, "    8", BillingFrame::Late, 0},
        {TaxKind::RealEstate, "    9", BillingFrame::Both, 0},
        {TaxKind::RealEstate, "   11", BillingFrame::Early, 127},   // "T": the street lights alone
        {TaxKind::RealEstate, "   12", BillingFrame::Early, 175},   // "S": township and specials 1, 2
        {TaxKind::PerCapita, "    1", BillingFrame::Early, 15},
        {TaxKind::PerCapita, "    6", BillingFrame::Early, 5},     // township paid
        {TaxKind::PerCapita, "    3", BillingFrame::Late, 5},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.bill);
        EXPECT_EQ(NoticeUnpaidTotal(stateOf(k.kind, k.bill, k.frame)), c(k.total));
    }
}

TEST_F(NoticePages, SelectionStatements)
{
    const BilledBodies all{true, true, true};
    EXPECT_EQ(RENoticeSelectionSql(all, "    7"),
              "Select * from LKMaster where ( (CPayFlag IN ('', ' ')) or  (TPayFlag IN ('', ' ')) or  (SPayFlag IN ('', ' ')) or "
              "((SPayFlag = 'I' COLLATE BINARY) and ((Pay1Flag IN ('', ' ')) or (Pay2Flag IN ('', ' ')) or "
              "(Pay3Flag IN ('', ' '))))) and "
              "BillNo >= '    7' and BillNo < 'N' order by Billno");
    // The township is not billed here, so its condition is left out altogether. The notices go out
    // in name order, so the starting point is a name and the bill number passed in does not appear
    // in the statement. Starting from bill 6, MILLER ABE, would therefore take in bill 4 of the
    // same name too. The quote in the name is doubled, since a single one would end the literal
    // after the O.
    EXPECT_EQ(PCNoticeSelectionSql({true, false, true}, "    4", "O'NEIL DAN"),
              "Select * from PCMaster where ((CPayFlag IN ('', ' ')) or (SPayFlag IN ('', ' '))) and Name >= 'O''NEIL DAN' "
              "and BillNo < 'N' order by Name, BillNo");
    // The start bill is looked up under the same unpaid condition, so a paid one gives no row:
    // bill 6 has its township flag set and would not be found here.
    EXPECT_EQ(PCNoticeStartBillSql({false, true, false}, "    4"),
              "Select * from PCMaster where ((TPayFlag IN ('', ' '))) and BillNo = '    4'");
}

TEST_F(NoticePages, CountyNoticeRows)
{
    // The amounts are the penalty amounts, a tenth over the faces: 100 gives 110, 5 gives 5.50, 60
    // gives 66. Descriptions are cut to ten characters, hence "PARK AND R". A paid body has no row
    // at all, which is different from a row at $0.00.
    const struct { TaxKind kind; const char* bill; BillingFrame frame; Rows rows; } cases[] = {
        // Rate-only special taxes print at $0.00; the unfilled third slot does not.
        {TaxKind::RealEstate, "    1", BillingFrame::Early,
         {{"COUNTY", c(110)}, {"LIBRARY", c(5.5)}, {"DEBT", c(11)}, {"TOWNSHIP", c(66)}, {"HYDRANT", c(0)}, {"PARK AND R", c(0)}}},
        {TaxKind::RealEstate, "    2", BillingFrame::Early, {{"TOWNSHIP", c(66)}, {"HYDRANT", c(0)}, {"PARK AND R", c(0)}}},
        {TaxKind::RealEstate, "    1", BillingFrame::Late, {{"SCHOOL", c(440)}}},
        // The open installments' penalty amounts; no school special tax.
        {TaxKind::RealEstate, "    7", BillingFrame::Late, {{"SCHOOL", c(660)}}},
        // Rule A: the township part paid leaves the street lights alone.
        {TaxKind::RealEstate, "   11", BillingFrame::Early,
         {{"COUNTY", c(110)}, {"LIBRARY", c(5.5)}, {"DEBT", c(11)}, {"STREET LIG", c(13.2)}}},
        // Rule B: the street lights paid.
        {TaxKind::RealEstate, "   12", BillingFrame::Early,
         {{"COUNTY", c(110)}, {"LIBRARY", c(5.5)}, {"DEBT", c(11)}, {"BOROUGH", c(66)}, {"FIRE", c(0)}, {"PARK", c(0)}}},
        {TaxKind::PerCapita, "    1", BillingFrame::Early, {{"COUNTY P/C", c(5.5)}, {"TOWNSHIP P/C", c(11)}}},
        {TaxKind::PerCapita, "    1", BillingFrame::Late, {{"SCHOOL P/C", c(5.5)}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.bill);
        // The comparison covers order and number of rows as well, so a row too many or two rows
        // swapped fail the case.
        EXPECT_EQ(CountyNoticeRows(stateOf(k.kind, k.bill, k.frame)), k.rows);
    }
    // Per capita rows test the penalty amount itself: an occupation penalty without a face prints.
    database.exec("Update PCMaster set PCOccupation = 2.2, COccupation = 0 where BillNo = '    2'");
    // The occupation row comes before the per capita one of the same body, and the zero in
    // COccupation does not hold it back.
    EXPECT_EQ(CountyNoticeRows(stateOf(TaxKind::PerCapita, "    2")),
              Rows({{"COUNTY OCC", c(2.2)}, {"COUNTY P/C", c(5.5)}, {"TOWNSHIP P/C", c(11)}}));
    // A per capita rate with no amount on the bill prints its line at $0.00.
    database.exec("Update PCMaster set CPerCapita = 0, PCPerCapita = 0 where BillNo = '    4'");
    EXPECT_EQ(CountyNoticeRows(stateOf(TaxKind::PerCapita, "    4")), Rows({{"COUNTY P/C", c(0)}, {"TOWNSHIP P/C", c(11)}}));
}

// Bill 6 carries two address changes, and the page has to show the second one. Its faces are the
// plain ones, so the amount due is 110 + 5.50 + 11 + 66 = 192.50.
TEST_F(NoticePages, CountyNoticePage)
{
    SecondNoticeState s = stateOf(TaxKind::RealEstate, "    6");
    // The print function returns the total that it draws, so the figure can be checked apart from
    // its text "$192.50" further down.
    EXPECT_EQ(PrintCountySecondNotice(canvas, s), c(192.5));
    const QStringList t = texts();
    // Stops the test when the page is nearly empty, since the next check takes the texts by
    // position.
    ASSERT_GE(t.size(), 12);
    EXPECT_EQ(t.mid(0, 10), QStringList({"OSTREY - OAKVALE TOWNSHIP - OAKVALE School District",
                                         "Real Estate - Per Capita - Occupation", "NOTICE OF DELINQUENTS",
                                         "Taxpayer's name and address:", "000006", "NEW OWNER 6", "2 NEW ROAD",
                                         "OAKVALE PA  10000 0001", "OAKVALE TOWNSHIP              ", "Date: December 5, 2014"}));
    EXPECT_EQ(at("NOTICE OF DELINQUENTS").font.name, "Courier New");
    EXPECT_TRUE(at("NOTICE OF DELINQUENTS").font.bold);
    // Eight lines after the first whatever is left out, then the date line.
    const double line = at("000006").y - at("Taxpayer's name and address:").y;
    // Distances are counted in the page's own line height, taken from two neighbouring texts, so
    // these checks hold for whatever height the font gives.
    EXPECT_DOUBLE_EQ(at("OAKVALE TOWNSHIP              ").y - at("Taxpayer's name and address:").y, 9 * line);
    EXPECT_NEAR(rightEdge(at("Date: December 5, 2014")), 11000, 0.01);
    // The columns are right-aligned: x moves with the width of each text and only the right edge
    // stays put, at 4000 for descriptions, 7000 for amounts and 11000 for the date. The tolerance
    // allows for the division and rounding in the measuring.
    EXPECT_NEAR(rightEdge(at("LIBRARY")), 4000, 0.01);
    EXPECT_NEAR(rightEdge(at("$5.50")), 7000, 0.01);
    const auto& total = at("Total Amount Due:");
    EXPECT_NEAR(rightEdge(total), 4000, 0.01);
    EXPECT_TRUE(total.font.bold);
    EXPECT_NEAR(rightEdge(at("$192.50")), 7000, 0.01);
    // This line starts at the left edge of "Total Amount Due:" above it instead of being
    // right-aligned like the rest of the column.
    EXPECT_DOUBLE_EQ(at("(Total Includes Penalty)").x, total.x);
    EXPECT_DOUBLE_EQ(at("(Total Includes Penalty)").y, total.y + line);
    EXPECT_FALSE(at("(Total Includes Penalty)").font.bold);
    // Six blank lines after the six rows printed.
    EXPECT_DOUBLE_EQ(total.y - at("PARK AND R").y, 7 * line);
    // The lines bring together values from three places: the settings filled in by stateOf, the
    // collector, address and phone of the district 12 row, where SetUp has put 555-0100, and the
    // dates worked out from today.
    for (const char* expected : {
             "The taxes for the year 2014 are as yet unpaid. They are as follows:",
             "problems with returned checks. Payment must be received by the Levykeep no later than",
             "$20.00 payable to JANE COLLECTOR plus all fees incurred.",
             "County Tax Claim Bureau, PO BOX 9, OSTREY, PA 16980 after 1/1/2015. Contact the",
             "Bureau at 555-0200 ext 4 prior to making payment.",
             "at least 60 years of age, contact the Area Agency on Aging at 555-0300 or 800-555-0301",
             "wages.  Contact PAT AGENT at 555-0400.",
             "Any questions, please call at 555-0100  JANE COLLECTOR",
             "1 MAIN ST  OAKVALE PA 12345"}) {
        EXPECT_TRUE(t.contains(QString::fromLatin1(expected))) << expected;
    }
    // The checks above only ask whether texts are present. The count catches a line printed in
    // excess or twice.
    EXPECT_EQ(t.size(), 48);
}

TEST_F(NoticePages, CountyNoticeChecksParagraphsAndYearsFromToday)
{
    // Two things vary independently: the kind changes the word, "returned" for real estate and
    // "bounced" for per capita, and the checks setting changes the wording, so the lines break at
    // other places.
    const struct { TaxKind kind; bool noChecks; const char* third; const char* fourth; } cases[] = {
        {TaxKind::RealEstate, true, "problems with returned checks. Payment must be received by the Levykeep no later than",
         "December 31, 2015. Taxpayers will be charged for any returned checks received at the rate of"},
        {TaxKind::PerCapita, true, "problems with bounced checks. Payment must be received by the Levykeep no later than",
         "December 31, 2015. Taxpayers will be charged for any bounced checks received at the rate of"},
        {TaxKind::RealEstate, false, "Levykeep no later than December 31, 2015. Taxpayers will be charged for any",
         "returned checks received at the rate of $20.00 payable to JANE COLLECTOR"},
        {TaxKind::PerCapita, false, "Levykeep no later than December 31, 2015. Taxpayers will be charged for any",
         "bounced checks received at the rate of $20.00 payable to JANE COLLECTOR"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.fourth);
        // Without this the search for the first line would find the one from an earlier case, and
        // the lines after it would be compared with the wrong kind.
        canvas.clearRecording();
        SecondNoticeState s = stateOf(k.kind, "    1");
        s.noPersonalChecks = k.noChecks;
        // The bills and rate rows are still those of 2014, but each year on the page is expected
        // to move on with today: the taxes of 2015, the December 2015 dates and January 1, 2016.
        s.today = QDate(2015, 1, 10);
        PrintCountySecondNotice(canvas, s);
        const QStringList t = texts();
        const qsizetype first = t.indexOf(k.noChecks ? "Any payment received after December 15, 2015 must be paid by money order, certified check, or"
                                                     : "Any payment received after December 15, 2015 must be paid by money order, certified check,");
        // indexOf gives -1 for a missing line, and the offsets below would then read the top of
        // the page; the assertion ends the test before that.
        ASSERT_GE(first, 0);
        // The paragraph is followed by offset from its first line. value() returns an empty string
        // past the end of the list, so a page cut short fails the comparison instead of crashing.
        EXPECT_EQ(t.value(first + 2), k.third);
        EXPECT_EQ(t.value(first + 3), k.fourth);
        EXPECT_TRUE(at(t.value(first + 3)).font.bold);
        EXPECT_TRUE(t.contains("The taxes for the year 2015 are as yet unpaid. They are as follows:"));
        EXPECT_TRUE(t.contains("agency after January 1, 2016, who has the legal right to add collection charges and attach"));
        EXPECT_TRUE(t.contains("Date: January 10, 2015"));
        // The real estate paragraphs print on both notices.
        EXPECT_TRUE(t.contains("If your Real Estate taxes were paid from an escrow account established in connection with"));
    }
}

TEST_F(NoticePages, PerCapitaCountyNoticeKeepsTheRealEstateHeights)
{
    const SecondNoticeState s = stateOf(TaxKind::PerCapita, "    1");
    // County 5.50 and township 11.00, penalty included, make the 16.50.
    EXPECT_EQ(PrintCountySecondNotice(canvas, s), c(16.5));
    const QStringList t = texts();
    EXPECT_EQ(t.mid(3, 5), QStringList({"Taxpayer's name and address:", "600001", "ZIMMER ANN", "1 ELM ST", "OAKVALE PA  12345 "}));
    const double line = at("600001").y - at("Taxpayer's name and address:").y;
    // The address has only a name, a street and a city line, yet the township line stands nine
    // lines down, as it does on the real estate notice.
    EXPECT_DOUBLE_EQ(at("OAKVALE TOWNSHIP              ").y - at("Taxpayer's name and address:").y, 9 * line);
    // Nine blank lines after the rows.
    EXPECT_DOUBLE_EQ(at("Total Amount Due:").y - at("TOWNSHIP P/C").y, 10 * line);
}

TEST_F(NoticePages, StandardNoticeLinesAndTotals)
{
    // Each line holds the face, the penalty alone and their sum; the sum is what the county notice
    // shows for the same bill. For bill 7 the two open installments give 2 * 300 = 600, a penalty
    // of 60 and 660 in all.
    const struct { TaxKind kind; const char* bill; BillingFrame frame; Lines lines; } cases[] = {
        {TaxKind::RealEstate, "    1", BillingFrame::Early,
         {{"COUNTY", c(100), c(10), c(110)}, {"LIBRARY", c(5), c(0.5), c(5.5)}, {"DEBT", c(10), c(1), c(11)},
          {"TOWNSHIP", c(60), c(6), c(66)}, {"HYDRANT", c(0), c(0), c(0)}, {"PARK AND R", c(0), c(0), c(0)}}},
        {TaxKind::RealEstate, "    7", BillingFrame::Late, {{"SCHOOL", c(600), c(60), c(660)}}},
        {TaxKind::RealEstate, "   11", BillingFrame::Early,
         {{"COUNTY", c(100), c(10), c(110)}, {"LIBRARY", c(5), c(0.5), c(5.5)}, {"DEBT", c(10), c(1), c(11)},
          {"STREET LIG", c(12), c(1.2), c(13.2)}}},
        {TaxKind::PerCapita, "    2", BillingFrame::Early, {{"COUNTY P/C", c(5), c(0.5), c(5.5)}, {"TOWNSHIP P/C", c(10), c(1), c(11)}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.bill);
        EXPECT_EQ(SecondNoticeTaxLines(stateOf(k.kind, k.bill, k.frame)), k.lines);
    }

    SecondNoticeState s = stateOf(TaxKind::RealEstate, "    1");
    // The returned total includes the penalty and agrees with the county notice for the same
    // faces: 110 + 5.50 + 11 + 66.
    EXPECT_EQ(PrintSecondNoticeHeader(canvas, s), c(192.5));
    QStringList t = texts();
    EXPECT_EQ(t.mid(0, 3), QStringList({"REAL ESTATE SECOND TAX NOTICE", "DOE JOHN 1", "1 OAK LANE"}));
    for (const char* expected : {"CONTACT JANE COLLECTOR BY MAIL AT", "Oakvale Twp Levyk.",
                                 "OR BY TELEPHONE AT 555-0100. IF YOUR REAL ESTATE TAXES ARE TO BE PAID", "Control #: 000001",
                                 "Bill #:     1", "TOTAL DUE: $192.50"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(expected))) << expected;
    // The block with the control and bill numbers starts at 8000, and the control number stands
    // three lines down. The line height is the distance to the bill number, which follows directly
    // below.
    EXPECT_EQ(at("Control #: 000001").y, 8000 + 3 * (at("Bill #:     1").y - at("Control #: 000001").y));
    EXPECT_NEAR(rightEdge(at("Total Tax")), 9000, 0.01);
    EXPECT_NEAR(rightEdge(at("$110.00")), 9000, 0.01);
    // The page has a single rule, and its right end at 9000 is also the right edge of the last
    // amount column.
    ASSERT_EQ(canvas.lines().size(), 1);
    EXPECT_EQ(canvas.lines()[0].from.x(), 2000);
    EXPECT_EQ(canvas.lines()[0].to.x(), 9000);
    EXPECT_EQ(canvas.lines()[0].width, 10);
    // The legal text starts eight address lines below the name: co-owner and second line left out.
    const double line = at("1 OAK LANE").y - at("DOE JOHN 1").y;
    EXPECT_DOUBLE_EQ(at("THE LAW REQUIRES THAT THE FOLLOWING NOTICE BE SENT TO YOU.").y - at("DOE JOHN 1").y, 8 * line);

    // The real estate page has some of the same lines, such as the one that opens the legal text;
    // left on the canvas, they could satisfy the per capita checks and spoil the distances.
    canvas.clearRecording();
    EXPECT_EQ(PrintPCSecondNoticeHeader(canvas, stateOf(TaxKind::PerCapita, "    2")), c(16.5));
    t = texts();
    EXPECT_EQ(t.first(), "PER CAPITA SECOND TAX NOTICE");
    for (const char* expected : {"OR BY TELEPHONE AT 555-0100.", "CONTACT JANE COLLECTOR BY MAIL AT", "Control #: 600002",
                                 "TOTAL DUE: $16.50"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(expected))) << expected;
    // The county notice keeps its escrow paragraph for both kinds; the standard per capita notice
    // has to leave the mortgage lines out.
    EXPECT_FALSE(t.contains("FROM AN ESCROW ACCOUNT ESTABLISHED IN CONNECTION WITH YOUR MORTGAGE,"));
    // Four address lines whatever is left out, then four empty ones.
    const double pcLine = at("2 ELM ST").y - at("ADAMS BOB").y;
    EXPECT_DOUBLE_EQ(at("THE LAW REQUIRES THAT THE FOLLOWING NOTICE BE SENT TO YOU.").y - at("ADAMS BOB").y, 8 * pcLine);
}

TEST_F(NoticePages, MailingPages)
{
    // The key line is district, ward and control number, then the frame as E, L or a blank for
    // both, then RE or PC and the bill number padded to five. The POSTNET digits are the ZIP code
    // with a check digit that brings their sum to a multiple of ten: 1+2+3+4+5 = 15 takes a 5, and
    // 10000 with 0001 sums to 2 and takes an 8. The slashes stand for the frame bars.
    const struct { TaxKind kind; const char* bill; BillingFrame frame; const char* key; const char* banner; QStringList address; const char* postnet; } cases[] = {
        {TaxKind::RealEstate, "    6", BillingFrame::Early, "12-0-000006 E RE     6", "*** OFFICIAL REAL ESTATE SECOND TAX NOTICE  ***",
         {"NEW OWNER 6", "2 NEW ROAD", "OAKVALE PA  10000 0001"}, "/1000000018/"},
        {TaxKind::RealEstate, "   11", BillingFrame::Both, "39-1-000011   RE    11", "*** OFFICIAL REAL ESTATE SECOND TAX NOTICE  ***",
         {"DOE JOHN 11", "11 OAK LANE", "OAKVALE PA  12345 "}, "/123455/"},
        {TaxKind::PerCapita, "    1", BillingFrame::Late, "12-0-600001 L PC     1", "*** OFFICIAL PER CAPITA SECOND TAX NOTICE  ***",
         {"ZIMMER ANN", "1 ELM ST", "OAKVALE PA  12345 "}, "/123455/"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.key);
        // The bars are decoded and the rules counted for the whole canvas, so each case needs an
        // empty one.
        canvas.clearRecording();
        const SecondNoticeState s = stateOf(k.kind, k.bill, k.frame);
        if (k.kind == TaxKind::RealEstate)
            PrintNoticeMailingPage(canvas, s);
        else
            PrintPCNoticeMailingPage(canvas, s);
        const QStringList t = texts();
        const QString title = k.kind == TaxKind::RealEstate && s.SelectedBills().text("District") == "39"
                                  ? "River Bend Borough Levyk." : "Oakvale Twp Levyk.";
        // The name comes from the rate row of the bill's own district, so bill 11 shows that the
        // 39-1 row was read and not the one for district 12.
        const QString collector = s.SelectedBills().text("District") == "39" ? "SAM COLLECTOR" : "JANE COLLECTOR";
        ASSERT_GE(t.size(), 11);
        EXPECT_EQ(t[0], k.key);
        EXPECT_EQ(at(k.key).x, 1250);
        EXPECT_EQ(at(k.key).y, 1000);
        EXPECT_EQ(t[1], collector);
        EXPECT_EQ(t[2], title);
        EXPECT_EQ(t[5], k.banner);
        EXPECT_EQ(at(k.banner).y, 3500);
        // The banner is centred on a width of 10550, and its own width is rounded to a whole
        // number before the halving: a width of 4000.4 counts as 4000 and gives x = 3275.
        EXPECT_NEAR(at(k.banner).x, (10550 - std::round(rightEdge(at(k.banner)) - at(k.banner).x)) / 2, 0.01);
        EXPECT_EQ(t.mid(6, k.address.size()), k.address);
        EXPECT_EQ(at(k.address[0]).y, 4600);
        EXPECT_EQ(at(k.address[0]).x, 2000);
        // The digits are drawn as text straight after the address, so their index moves with the
        // number of address lines.
        EXPECT_EQ(t[6 + k.address.size()], k.postnet);
        // Reads the code back from the drawn bars, so bars that disagree with the digits printed
        // beside them are noticed.
        EXPECT_EQ(decodePostnet(canvas.barsOf(0)), k.postnet);
        // Takes everything that is left, so this also shows that nothing is printed after the
        // stamp box. The leading blanks belong to the texts.
        EXPECT_EQ(t.mid(7 + k.address.size()), QStringList({"     Place", "      U.S.", "   Postage", "      Here"}));
        ASSERT_EQ(canvas.lines().size(), 4);
        // The four rules form the stamp box, with its upper left corner at 9250, 1000 and its
        // lower right one at 10250, 2150.
        EXPECT_EQ(canvas.lines()[0].from, QPointF(9250, 1000));
        EXPECT_EQ(canvas.lines()[1].to, QPointF(10250, 2150));
        EXPECT_EQ(canvas.lines()[0].width, 5);
    }
}
