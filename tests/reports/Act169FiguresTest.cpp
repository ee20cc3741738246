/*
 * Checks the Act 169 report from the dates of its month up to the text of a finished PDF. Two
 * small tests cover the period alone; the rest share a fixture whose SetUp fills the test database
 * with a few bills, adjustments and distributions from February to May. Some tests run the
 * calculation directly through month() and compare amounts component by component, while others
 * drive the report window and look at the recorded paper, the preview surface and the dialogs.
 * Because they all read the same rows, changing one amount in SetUp moves the expected figures of
 * several tests, including the dollar texts looked for on paper.
 */
#include "FakePrinters.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "common/Printers.h"

#include "common/Currency.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "reports/Act169Figures.h"
#include "reports/frmAct169Report.h"

#include "printing/PrinterCanvas.h"
#include "printing/Printers.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Act169;

namespace {

// Turns an amount written as text into Currency through parseAmount, so expected values are given
// in exact decimals. The check is an EXPECT because gtest's ASSERT macros can't be used in a
// function that returns a value; a bad text is reported and the test goes on.
Currency money(const char* text)
{
    Currency c;
    EXPECT_TRUE(parseAmount(QString::fromLatin1(text), &c)) << text;
    return c;
}

// Takes the month before the day, unlike QDate's own year, month, day order. The year defaults to
// 2014, the tax year of the fixture.
QDate day(int m, int d, int y = 2014)
{
    return QDate(y, m, d);
}

// January belongs to the calendar year after the tax year, so January of tax year 2014 runs from
// 01/01/2015 to 01/31/2015. The other months tried stay in the tax year itself. The two February
// rows pin the last day in an ordinary year (28) and in a leap year (29).
TEST(Act169Period, MonthsOfTheTaxYear)
{
    struct Case
    {
        const char* month;
        const char* taxYear;
        const char* number;
        const char* year;
        QDate start, end;
    };
    const Case cases[] = {
        {"January", "2014", "01", "2015", QDate(2015, 1, 1), QDate(2015, 1, 31)},
        {"February", "2015", "02", "2015", QDate(2015, 2, 1), QDate(2015, 2, 28)},
        {"February", "2016", "02", "2016", QDate(2016, 2, 1), QDate(2016, 2, 29)},
        {"March", "2014", "03", "2014", QDate(2014, 3, 1), QDate(2014, 3, 31)},
        {"December", "2014", "12", "2014", QDate(2014, 12, 1), QDate(2014, 12, 31)},
    };
    for (const Case& c : cases) {
        const auto p = MakeReportPeriod(QString::fromLatin1(c.month), QString::fromLatin1(c.taxYear));
        // The period is dereferenced just below, so a missing one has to end the test here.
        ASSERT_TRUE(p) << c.month;
        EXPECT_EQ(p->month, QLatin1String(c.number));
        EXPECT_EQ(p->year, QLatin1String(c.year));
        EXPECT_EQ(p->start, c.start);
        EXPECT_EQ(p->end, c.end);
    }
    EXPECT_EQ(MakeReportPeriod(QStringLiteral("January"), QStringLiteral("2014"))->startText(), "01/01/2015");
}

// An empty month, a shortened name and a name in the wrong case each give no period at all, not
// some default month.
TEST(Act169Period, NoMonth)
{
    EXPECT_FALSE(MakeReportPeriod(QString(), QStringLiteral("2014")));
    EXPECT_FALSE(MakeReportPeriod(QStringLiteral("Marc"), QStringLiteral("2014")));
    EXPECT_FALSE(MakeReportPeriod(QStringLiteral("january"), QStringLiteral("2014"))) << "compared exactly";
}

// District 14 ward 1, tax year 2014; county SD 2 / SP 10, municipal TD 2 / TP 10. The fixture
// covers February to April; its figures are worked by hand in the tests.
class Act169Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These tables are emptied first so that the rows inserted below are the whole of their
        // contents.
        for (const char* t : {"tbl_District", "Millfile", "tbl_TwpBoro", "Spectax", "tbl_Printers", "tbl_DisbDates"})
            database.exec(QStringLiteral("Delete from %1").arg(QLatin1String(t)));
        database.insert("tbl_District", {{"District", "14"}, {"Ward", "1"}});
        // The row of district 00, ward 0 carries the county's percentages (SD, SP) and the name of
        // its special tax; the municipality's own (TD, TP) stand in the row of district 14, ward
        // 1. month() repeats the same percentages by hand, so the two must be changed together.
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"S1TaxName", "act 13"},
                                     {"SD", 2.0}, {"SP", 10.0}});
        database.insert("Millfile", {{"District", "14"}, {"Ward", "1"}, {"TaxYear", "2014"}, {"TD", 2.0}, {"TP", 10.0}});
        database.insert("tbl_TwpBoro",
                        {{"District", "14"}, {"Ward", "1"}, {"TwpBoro", "ALPHA"}, {"SchoolName", "BETA AREA"},
                         {"BTFlag", "B"}});
        // The device name must match the one the tests pass to printers.recorder(), or they would
        // look at a recorder that the report did not print to.
        database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});

        // Real estate duplicate: bills 1 and 2; X0001 is not taxable, A0001 and A0002 were added.
        bill("LKMaster", "    1", "000001", {{"County", 100.0}, {"Library", 10.0}, {"Twp", 50.0}, {"School", 300.0},
                                            {"Sch1Face", 20.0}});
        bill("LKMaster", "    2", "000002", {{"County", 200.0}, {"Library", 20.0}, {"Twp", 80.0}, {"School", 400.0}});
        bill("LKMaster", "X0001", "000003", {{"County", 999.0}});
        bill("LKMaster", "A0001", "900001", {{"County", 50.0}});
        bill("LKMaster", "A0002", "900002", {{"Twp", 40.0}});
        // The date here decides in which month an added bill counts. A0001 of March 10 is an
        // addition of March (County 50.00), while A0002 of February 15 is already in March's
        // opening figure: Twp 50.00 + 80.00 + 40.00 = 170.00.
        database.insert("LKAdds", {{"Control", "900001"}, {"BillNo", "A0001"}, {"AdjDate", "2014-03-10"}});
        database.insert("LKAdds", {{"Control", "900002"}, {"BillNo", "A0002"}, {"AdjDate", "2014-02-15"}});
        // Bill 1: lowered before March, exonerated on March's first day, re-figured on its last.
        adjust("LKAdjust", "    1", 1, "A", day(2, 10), {{"County", 90.0}, {"Library", 10.0}, {"Twp", 50.0},
                                                        {"School", 300.0}, {"Sch1Face", 20.0}});
        // An empty map leaves every amount out, which brings the whole bill to nothing. The next
        // version, on March 31, gives it amounts again within the same month, so both edges of the
        // month are tried on one bill.
        adjust("LKAdjust", "    1", 2, "X", day(3, 1), {});
        adjust("LKAdjust", "    1", 3, "A", day(3, 31), {{"County", 80.0}, {"Library", 10.0}, {"Twp", 50.0},
                                                        {"School", 300.0}, {"Sch1Face", 20.0}});
        // Bill 2: school lowered on April's first day. Added bill A0001: adjusted in its month.
        adjust("LKAdjust", "    2", 1, "A", day(4, 1), {{"County", 200.0}, {"Library", 20.0}, {"Twp", 80.0},
                                                       {"School", 350.0}});
        adjust("LKAdjust", "A0001", 1, "A", day(3, 20), {{"County", 60.0}});

        // County 1 (Feb): a discount receipt of 20.60, voided and taken by county 4 (April).
        disbDate(1, day(2, 28), "C");
        // Collected before March, so it lowers the opening figure by its face and not by its net:
        // 100.00 + 200.00 - 10.00 - 20.60 = 269.40.
        distRow("LKDistribution", "CDisbNum", "201401", {{"County", 20.60}, {"DCounty", -0.41}});
        disbDate(2, day(3, 5), "C");
        distRow("LKDistribution", "CDisbNum", "201402", {{"County", 10.30}, {"DCounty", -0.21}});
        disbDate(3, day(3, 25), "C");
        distRow("LKDistribution", "CDisbNum", "201403", {{"County", 10.30}, {"DCounty", -0.21}});
        disbDate(4, day(4, 10), "C");
        // Void rows hold the receipt's amounts with their signs turned round. The stamp 201404
        // places this one in distribution 4, so it counts in April and leaves February's figures
        // alone.
        distRow("LKVoidDistribution", "CDisbNum", "201404", {{"County", -20.60}, {"DCounty", 0.41}});
        disbDate(1, day(3, 5), "T");
        distRow("LKDistribution", "TDisbNum", "201401", {{"Twp", 20.60}, {"DTwp", -0.41}});
        // School 1: a penalty receipt and one whose special tax alone has a discount.
        disbDate(1, day(3, 25), "S");
        // Both school rows carry the same stamp and so make one remittance: 300.00 + 30.00 + 20.00
        // = 350.00.
        distRow("LKDistribution", "SDisbNum", "201401", {{"School", 300.0}, {"PSchool", 30.0}});
        distRow("LKDistribution", "SDisbNum", "201401", {{"Sch1Face", 20.0}, {"DSch1Face", -0.40}});
        // A row without distribution rows, and one after April.
        disbDate(5, day(3, 31), "T");
        // May 1 is the first day past April, so this row tries the upper edge of April's range;
        // April's county list must still hold distribution 4 alone.
        disbDate(5, day(5, 1), "C");

        // Per capita: bills 1 and 2, an added bill; zeroed, changed, zeroed then restored.
        bill("PCMaster", "    1", "000011", {{"TPerCapita", 10.0}, {"TOccupation", 5.0}, {"SPerCapita", 10.0},
                                            {"SOccupation", 20.0}});
        bill("PCMaster", "    2", "000012", {{"TPerCapita", 10.0}, {"TOccupation", 5.0}, {"SOccupation", 20.0}});
        bill("PCMaster", "A0001", "900011", {{"SPerCapita", 10.0}});
        database.insert("PCAdds", {{"Control", "900011"}, {"BillNo", "A0001"}, {"AdjDate", "2014-03-12"}});
        // Bill 1 changes in two ways at once: TPerCapita goes from 10.00 to 12.00, a credit figure
        // of 2.00, and TOccupation is left out and so falls from 5.00 to nothing, an exoneration
        // of -5.00.
        adjust("PCAdjust", "    1", 1, "A", day(3, 10), {{"TPerCapita", 12.0}, {"SPerCapita", 10.0},
                                                       {"SOccupation", 20.0}});
        adjust("PCAdjust", "    2", 1, "A", day(3, 5), {{"TPerCapita", 10.0}, {"TOccupation", 5.0}});
        // SOccupation went from 20.00 to nothing on March 5 and comes back here at 15.00. The
        // month is measured from its start to its last version, so the result is a credit of -5.00
        // and no exoneration.
        adjust("PCAdjust", "    2", 2, "A", day(3, 15), {{"TPerCapita", 10.0}, {"TOccupation", 5.0},
                                                       {"SOccupation", 15.0}});
        disbDate(1, day(3, 20), "T", "PC");
        distRow("PCDistribution", "TDisbNum", "201401", {{"TPerCapita", 10.0}, {"DTPerCapita", -0.20}});
        // The void shares its stamp with the receipt above, so the two net out in a single
        // remittance of distribution 1.
        distRow("PCVoidDistribution", "TDisbNum", "201401", {{"TOccupation", -5.0}, {"PTOccupation", -0.50}});
    }
    // The windows, the preview surface and the program state are not members of the fixture, so
    // whatever a test leaves there would reach the next one. This runs before the fixture's
    // members are destroyed, so the windows close while the database and the printers still exist.
    void TearDown() override
    {
        windows().closeAllExcept();
        previewSurface().clear();
        ResetProgramState();
    }

    // The map is taken by value, so the keys can be added to a copy and the caller gives nothing
    // but amounts.
    void bill(const char* table, const char* billNo, const char* control, QVariantMap amounts)
    {
        amounts.insert("BillNo", billNo);
        amounts.insert("Control", control);
        database.insert(table, amounts);
    }
    // The amounts are the bill's full figures after the adjustment, not differences: lowering
    // County from 100.00 to 90.00 is written as 90.00. A component left out counts as zero, so
    // unchanged ones have to be repeated.
    void adjust(const char* table, const char* billNo, int adjNo, const char* flag, QDate date, QVariantMap amounts)
    {
        amounts.insert("BillNo", billNo);
        amounts.insert("AdjNo", adjNo);
        amounts.insert("AdjFlag", flag);
        amounts.insert("AdjDate", date.toString("yyyy-MM-dd"));
        database.insert(table, amounts);
    }
    // Gives a distribution its date. Its rows are found by the stamp distRow writes, the tax year
    // and the number in two digits: number 2 for "C" goes with CDisbNum 201402. The same number
    // can be used again under another cts or type.
    void disbDate(int number, QDate date, const char* cts, const char* type = "RE")
    {
        database.insert("tbl_DisbDates",
                        {{"DisbNum", number}, {"DisbDate", date.toString("yyyy-MM-dd")}, {"CTS", cts}, {"DisbType", type}});
    }
    void distRow(const char* table, const char* column, const char* key, QVariantMap amounts)
    {
        // One of the three stamps gets the key and the other two get six blanks, so the row
        // belongs to a single body's distribution. The names are compared as QLatin1String because
        // comparing the char pointers would compare addresses, not text.
        for (const char* stamp : {"CDisbNum", "TDisbNum", "SDisbNum"})
            amounts.insert(stamp, QLatin1String(stamp) == QLatin1String(column) ? key : "      ");
        // The counter is padded to four digits, so the first row gets 201403010001 and no two rows
        // of a test share a Recnum.
        amounts.insert("Recnum", QStringLiteral("20140301%1").arg(++receipts, 4, 10, QLatin1Char('0')));
        database.insert(table, amounts);
    }

    // Runs the calculation for one month of 2014 without the window, so a wrong figure can be told
    // apart from a wrong printout. Both calculations fill the same object, which is why it is
    // cleared once, before the first of them.
    Act169Figures month(int m)
    {
        Act169Inputs in;
        in.start = day(m, 1);
        // The last day is found by going to the first of the next month and one day back, which
        // suits months of any length: April 1 becomes May 1, then April 30.
        in.end = in.start.addMonths(1).addDays(-1);
        in.taxYear = "2014";
        in.countyDiscountPercent = 2;
        in.countyPenaltyPercent = 10;
        in.twpDiscountPercent = 2;
        in.twpPenaltyPercent = 10;
        Act169Figures f;
        ClearAct169Totals(f);
        CalcRealEstateFigures(database.db(), in, f);
        CalcPerCapitaFigures(database.db(), in, f);
        return f;
    }

    TestDatabase database;
    ScriptedDialogs dialogs;
    FakePrinters printers;
    // gtest builds a new fixture for each test, so the count starts from 0 every time.
    int receipts = 0;
};

// The amounts are filled by position, so a row of the tables below must keep this order of
// columns.
struct Expected
{
    Component c;
    const char *line1, *additions, *credits, *exonerations, *face, *penalty, *discount;
};

// The trace puts the component's name on each failure. The checks are EXPECTs, so one wrong figure
// does not hide the others of the same component.
void expectFigures(const Act169Figures& f, const Expected& e)
{
    SCOPED_TRACE(ComponentName(e.c).toStdString());
    EXPECT_EQ(f.line1(e.c), money(e.line1));
    EXPECT_EQ(f.AdditionsInMonth[e.c], money(e.additions));
    EXPECT_EQ(f.CreditsInMonth[e.c], money(e.credits));
    EXPECT_EQ(f.ExonerationsInMonth[e.c], money(e.exonerations));
    EXPECT_EQ(f.FaceInMonth[e.c], money(e.face));
    EXPECT_EQ(f.PenaltyInMonth[e.c], money(e.penalty));
    EXPECT_EQ(f.DiscountInMonth[e.c], money(e.discount));
}

void expectRemittances(const RemittanceList& list, const QVector<Remittance>& expected)
{
    // Ends this helper, not the calling test, when the lengths differ, so the loop can't index
    // past the end of either list.
    ASSERT_EQ(list.size(), expected.size());
    for (int i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].amount, expected[i].amount) << i;
        EXPECT_EQ(list[i].number, expected[i].number) << i;
        EXPECT_EQ(list[i].date, expected[i].date) << i;
    }
}

TEST_F(Act169Test, MarchFigures)
{
    // A real estate change takes the old version out under exonerations and brings the new one in
    // under additions. County additions: 50.00 + 80.00 + 60.00 = 190.00; exonerations: 90.00 +
    // 50.00 = 140.00. Library's unchanged 10.00 on bill 1 goes out and in along with County.
    const Act169Figures f = month(3);
    // County: 300 billed, -10 adjusted before, 20.60 collected before. Bill 1 in March is
    // measured from its version of 02/10 (90.00), not from the exoneration of 03/01; A0001 is
    // added at 50.00 and re-figured to 60.00 in the month (+60.00 net).
    // Distributions 2 and 3: 10.30 each at 2 %, 0.206 rounded per distribution: -0.42.
    // The school's special-tax discount has no DSchool beside it, so it is not counted.
    const Expected expected[] = {
        {County, "269.40", "190.00", "0", "-140.00", "20.60", "0", "-0.42"},
        {Library, "30.00", "10.00", "0", "-10.00", "0", "0", "0"},
        {C1Face, "0", "0", "0", "0", "0", "0", "0"},
        {Twp, "170.00", "0", "0", "0", "20.60", "0", "-0.41"},
        {School, "700.00", "0", "0", "0", "300.00", "30.00", "0"},
        {Sch1Face, "20.00", "0", "0", "0", "20.00", "0", "0"},
        {TPerCapita, "20.00", "0", "2.00", "0", "10.00", "0", "-0.20"},
        {TOccupation, "10.00", "0", "0", "-5.00", "-5.00", "-0.50", "0"},
        {SPerCapita, "10.00", "10.00", "0", "0", "0", "0", "0"},
        {SOccupation, "40.00", "0", "-5.00", "0", "0", "0", "0"},
    };
    for (const Expected& e : expected)
        expectFigures(f, e);
    // Each entry is the face less its discount, 10.30 - 0.21 = 10.09, listed by distribution and
    // not summed.
    expectRemittances(f.list(RealEstate, CountyBody), {{money("10.09"), 2, day(3, 5)}, {money("10.09"), 3, day(3, 25)}});
    expectRemittances(f.list(RealEstate, TwpBody), {{money("20.19"), 1, day(3, 5)}});
    expectRemittances(f.list(RealEstate, SchoolBody), {{money("350.00"), 1, day(3, 25)}});
    // Receipt 10 - 0.20, void -5 - 0.50.
    expectRemittances(f.list(PerCapita, TwpBody), {{money("4.30"), 1, day(3, 20)}});
    EXPECT_TRUE(f.list(PerCapita, CountyBody).isEmpty());
    // Five bills stand in LKMaster, but X0001 and the two added ones are not part of the original
    // duplicate.
    EXPECT_EQ(f.DuplicateBills[RealEstate], 2);
}

TEST_F(Act169Test, AprilFigures)
{
    // School opens at 700.00 - 300.00 = 400.00. Bill 2's change on April 1 falls in this month,
    // taking 400.00 out and bringing 350.00 in.
    const Act169Figures f = month(4);
    // The void of February's receipt alone: face -20.60, its discount -0.412 by magnitude -0.41,
    // so the discount figure gives back 0.41 and the entry is -20.19.
    const Expected expected[] = {
        {County, "298.80", "0", "0", "0", "-20.60", "0", "0.41"},
        {School, "400.00", "350.00", "0", "-400.00", "0", "0", "0"},
        {Sch1Face, "0", "0", "0", "0", "0", "0", "0"},
    };
    for (const Expected& e : expected)
        expectFigures(f, e);
    expectRemittances(f.list(RealEstate, CountyBody), {{money("-20.19"), 4, day(4, 10)}});
    EXPECT_TRUE(f.list(RealEstate, TwpBody).isEmpty());
}

// Nothing may be lost or counted twice between two months. For County, March ends at 269.40 +
// 190.00 - 140.00 - 20.60 = 298.80, which is April's first line. The loop takes in the components
// that the tables above leave out.
TEST_F(Act169Test, EndOfMarchIsBeginningOfApril)
{
    const Act169Figures march = month(3);
    const Act169Figures april = month(4);
    for (int c = 0; c < ComponentCount; ++c)
        EXPECT_EQ(march.line8(Component(c)), april.line1(Component(c))) << ComponentName(Component(c)).toStdString();
}

TEST_F(Act169Test, WindowListsAndLabels)
{
    // Only the first special tax gets a row, so the second name has to fall back to "Spec. #2".
    // The row goes in before the window is shown, since the names are read from it with no month
    // chosen yet.
    database.insert("Spectax", {{"District", "14"}, {"Ward", "1"}, {"TaxKey", "1"}, {"Desc1", "STREET LT"}});
    frmAct169Report& w = ShowWindow<frmAct169Report>();
    EXPECT_EQ(w.windowTitle(), "Print Act 169 Report");
    EXPECT_EQ(w.cboMonth->currentIndex(), -1);
    ASSERT_EQ(w.cboReportType->count(), 4);
    EXPECT_EQ(w.cboReportType->itemText(1), "Borough RE");
    EXPECT_EQ(w.cboReportType->itemText(2), "Borough PC");
    EXPECT_EQ(w.cboReportType->itemText(3), "School RE/PC");
    EXPECT_EQ(w.cboReportType->currentIndex(), -1);
    const Act169PageTexts& t = w.pageTexts();
    EXPECT_EQ(t.specialTaxName[0], "Cnty Spc");
    EXPECT_EQ(t.specialTaxName[1], "Street Lt");
    EXPECT_EQ(t.specialTaxName[2], "Spec. #2");
    EXPECT_EQ(t.countySpecialTaxLabel, "Act 13");
    EXPECT_EQ(w.inputs().countyDiscountPercent, 2);
}

// Each attempt puts right what the one before complained of, so the boxes show which check comes
// first.
TEST_F(Act169Test, ChecksInOrder)
{
    frmAct169Report& w = ShowWindow<frmAct169Report>();
    w.cmdPrintPreview_Click();
    w.cboMonth->setCurrentText("March");
    w.cmdPrintPreview_Click();
    EXPECT_FALSE(w.cmdPrint_Click());
    database.exec("Delete from tbl_Printers");
    // Now the printer, the month and the report type are all missing, and the single box about the
    // printer shows that printing checks it before the other two.
    w.cboMonth->setCurrentIndex(-1);
    EXPECT_FALSE(w.cmdPrint_Click());
    const std::vector<ScriptedDialogs::Box>& shown = dialogs.shown();
    ASSERT_EQ(shown.size(), 4u);
    const std::pair<const char*, const char*> expected[] = {
        {"Select Month", "Invalid Month Selected."},
        {"Select Reporting District", "Reporting District Must Be Specified."},
        {"Select Reporting District", "Reporting District Must Be Specified."},
        {"Printer Error", "There is currently no LETTER size printer assigned."},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i].title, QLatin1String(expected[i].first)) << i;
        EXPECT_EQ(shown[i].text, QLatin1String(expected[i].second)) << i;
    }
    EXPECT_EQ(shown[0].icon, DialogIcon::Exclamation);
    EXPECT_EQ(shown[3].icon, DialogIcon::Critical);
    EXPECT_TRUE(windows().isLoaded<frmAct169Report>());
}

TEST_F(Act169Test, PrintRunOfTheCountyReport)
{
    frmAct169Report& w = ShowWindow<frmAct169Report>();
    w.cboMonth->setCurrentText("March");
    w.cboReportType->setCurrentIndex(0);
    EXPECT_TRUE(w.cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Print Act 169 Report");
    EXPECT_EQ(dialogs.shown()[0].text, "Printing Complete.");
    EXPECT_FALSE(windows().isLoaded<frmAct169Report>());
    const RecordingCanvas& paper = printers.recorder("Office Laser");
    ASSERT_EQ(paper.documents().size(), 1);
    EXPECT_TRUE(paper.documents()[0].finished);
    EXPECT_EQ(paper.documents()[0].orientation, Orientation::Landscape);
    const QStringList printed = paper.printedTexts();
    // The last text is the month's remittances added up, 10.09 + 10.09 = 20.18.
    for (const char* t : {"County RE Report", "For The Month Of March, 2014", "ALPHA Taxing District", "$269.40",
                          "$190.00", "-$140.00", "$298.80", "-$0.42", "$20.18"})
        EXPECT_TRUE(printed.contains(QLatin1String(t))) << t;
}

TEST_F(Act169Test, PreviewOfTheSchoolReportInJanuary)
{
    frmAct169Report& w = ShowWindow<frmAct169Report>();
    w.cboMonth->setCurrentText("January");
    w.cboReportType->setCurrentIndex(3);
    w.cmdPrintPreview_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(windows().isLoaded<frmAct169Report>());
    EXPECT_EQ(w.period().startText(), "01/01/2015");
    EXPECT_EQ(w.period().endText(), "01/31/2015");
    QStringList drawn;
    // A preview item can be something other than text, so get_if picks out the texts on the first
    // page and passes over the rest.
    for (const PreviewCanvas::Item& item : previewSurface().items(0)) {
        if (const auto* t = std::get_if<CanvasText>(&item))
            drawn << t->text;
    }
    for (const char* t : {"School Report", "For The Month Of January, 2015", "BETA AREA", "Other"})
        EXPECT_TRUE(drawn.contains(QLatin1String(t))) << t;
    EXPECT_TRUE(printers.recorder("Office Laser").documents().isEmpty());
}

TEST_F(Act169Test, SupportDocumentsFromTheRealWindows)
{
    // March: county real estate distributions 2 and 3; the municipality's real estate 1 (5 has
    // no rows) and per capita 1, then both adjustment reports. Each driven report prints one copy
    // and asks nothing.
    const struct
    {
        int type;
        bool adjustments;
        int documents;
    } cases[] = {{0, false, 3}, {1, true, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Both cases run in one test and share the recorder and the dialogs, so the counts below
        // hold only if each case starts from empty ones. The window is shown anew as well, because
        // a completed run unloads it.
        printers.recorder("Office Laser").clearRecording();
        dialogs.clear();
        frmAct169Report& w = ShowWindow<frmAct169Report>();
        w.cboMonth->setCurrentText("March");
        w.cboReportType->setCurrentIndex(c.type);
        w.chkPrintDistributionReports->setChecked(true);
        w.chkPrintAdjustmentReports->setChecked(c.adjustments);
        EXPECT_TRUE(w.cmdPrint_Click());
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, "Printing Complete.");
        EXPECT_EQ(dialogs.shown()[0].title, "Print Act 169 Report");
        const RecordingCanvas& paper = printers.recorder("Office Laser");
        // County: the report and distributions 2 and 3 make three. Borough: the report, one real
        // estate and one per capita distribution and two adjustment reports make five.
        ASSERT_EQ(paper.documents().size(), c.documents);
        // The report first (its two sheets), then the support documents, each finished.
        EXPECT_EQ(paper.documents()[0].pages, 2);
        for (const auto& d : paper.documents())
            EXPECT_TRUE(d.finished);
        if (c.adjustments) {
            // The last two: the real estate and per capita adjustment reports of the month.
            for (const int doc : {c.documents - 2, c.documents - 1}) {
                // The texts of one document are joined with a bar between them, so that two
                // neighbours can't run together into a date that was not printed.
                QString all;
                for (const RecordingCanvas::Text& t : paper.texts())
                    if (t.document == doc)
                        all += t.text + QLatin1Char('|');
                EXPECT_TRUE(all.contains("03/01/2014") && all.contains("03/31/2014")) << doc;
            }
        }
        EXPECT_FALSE(PrintingForAct169);
        EXPECT_TRUE(windows().loadedWindows().isEmpty());
    }
}

TEST_F(Act169Test, RunEndsAtASupportDocumentThatFails)
{
    frmAct169Report& w = ShowWindow<frmAct169Report>();
    w.cboMonth->setCurrentText("March");
    w.cboReportType->setCurrentIndex(2);
    w.chkPrintAdjustmentReports->setChecked(true);
    // The adjustment report cannot find the municipality it prints in its heading.
    database.exec("Delete from tbl_TwpBoro");
    // The municipality's row goes away after the window has loaded, so the report's own two sheets
    // still print and the run breaks at the first support document.
    EXPECT_FALSE(w.cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // The adjustment report's own failure, and no "Printing Complete." after it.
    EXPECT_EQ(dialogs.shown()[0].text, "The municipality row of district 14, ward 1 is missing from tbl_TwpBoro.");
    EXPECT_EQ(dialogs.shown()[0].title, "Print Adjustment Report");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_TRUE(windows().isLoaded<frmAct169Report>());
    EXPECT_FALSE(PrintingForAct169);
    const RecordingCanvas& paper = printers.recorder("Office Laser");
    // At least one, because how many documents the failed adjustment report began is not what this
    // test is about.
    ASSERT_GE(paper.documents().size(), 1);
    EXPECT_TRUE(paper.documents()[0].finished);
    EXPECT_EQ(paper.documents()[0].pages, 2);
}

TEST_F(Act169Test, PrintFromThePreviewRepeatsTheWholeRun)
{
    frmAct169Report& w = ShowWindow<frmAct169Report>();
    w.cboMonth->setCurrentText("March");
    w.cboReportType->setCurrentIndex(0);
    w.chkPrintDistributionReports->setChecked(true);
    w.cmdPrintPreview_Click();
    // The report window closed meanwhile: the preview's Print loads it again with the choices.
    w.cmdExit_Click();
    ShowWindow<frmPrintPreview>().cmdPrint_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Printing Complete.");
    const RecordingCanvas& paper = printers.recorder("Office Laser");
    // The report's two sheets, then county distributions 2 and 3.
    ASSERT_EQ(paper.documents().size(), 3);
    EXPECT_EQ(paper.documents()[0].pages, 2);
    QStringList headings;
    for (const RecordingCanvas::Text& t : paper.texts()) {
        // The first 16 characters reach just past the two-digit number. The document's index goes
        // in front to prove the order, and repeats within a document are dropped afterwards.
        if (t.text.startsWith("Distribution #"))
            headings << QStringLiteral("%1: %2").arg(t.document).arg(t.text.left(16));
    }
    headings.removeDuplicates();
    EXPECT_EQ(headings, (QStringList{"1: Distribution #02", "2: Distribution #03"}));
    EXPECT_FALSE(windows().isLoaded<frmAct169Report>());
}

// Gives back the program's standard output, or an empty string if it can't be started or takes
// longer than 60 seconds. An empty answer from pdfinfo leaves the page count at 0, so the PDF test
// fails there when the tool is not installed.
QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Act169Test, PdfOfAReportWithItsAddendum)
{
    // The PDF is written under this directory, which removes itself and its contents when the test
    // ends.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("LEVYKEEP_HOME");
    qputenv("LEVYKEEP_HOME", home.path().toUtf8());
    setPrinters(nullptr);
    setCurrentPrinterName(PrinterCanvas::pdfDeviceName());
    database.exec("Update tbl_Printers set DeviceName = 'PDF' where PrinterType = 'Letter'");
    // Eight more county distributions in March: ten in all, so the remittances go to the addendum.
    for (int n = 6; n <= 13; ++n) {
        // Numbers 6 to 13 keep clear of county distributions 1 to 5 from SetUp, and n + 10 gives
        // March 16 to 23. The rows have no discount, so each adds exactly 1.00 to the total.
        disbDate(n, day(3, n + 10), "C");
        distRow("LKDistribution", "CDisbNum", QStringLiteral("2014%1").arg(n, 2, 10, QLatin1Char('0')).toLatin1(),
                {{"County", 1.0}});
    }
    frmAct169Report& w = ShowWindow<frmAct169Report>();
    w.cboMonth->setCurrentText("March");
    w.cboReportType->setCurrentIndex(0);
    EXPECT_TRUE(w.cmdPrint_Click());
    qputenv("LEVYKEEP_HOME", oldHome);

    const QDir out(home.filePath("output"));
    const QStringList files = out.entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString pdf = out.filePath(files.first());
    int pages = 0;
    for (const QString& line : runTool("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith("Pages:"))
            pages = line.mid(6).trimmed().toInt();
    // Two sheets for the report and a third for the addendum.
    ASSERT_EQ(pages, 3);
    // First and last page are the same number, so the tool extracts one sheet; the closing dash
    // sends the text to standard output, where runTool reads it.
    const auto sheet = [&](int n) {
        return runTool("pdftotext", {"-layout", "-f", QString::number(n), "-l", QString::number(n), pdf, "-"});
    };
    const QString first = sheet(1), second = sheet(2), third = sheet(3);
    EXPECT_TRUE(first.contains("County RE Report"));
    EXPECT_TRUE(first.contains("Total Cash Collected per Column"));
    EXPECT_TRUE(second.contains("C. Payment of Taxes"));
    EXPECT_TRUE(second.contains("SEE ATTACHED ADDENDUM"));
    EXPECT_TRUE(second.contains("I acknowledge the receipt of this report."));
    EXPECT_TRUE(third.contains("C. Payment of Taxes (ADDENDUM)"));
    for (const char* row : {"RE - 02", "RE - 03", "RE - 06", "RE - 13"})
        EXPECT_TRUE(third.contains(QLatin1String(row))) << row;
    // 28.60 face less two discounts of 0.21 (2 % of 10.30 each, rounded per distribution).
    EXPECT_TRUE(third.contains("$28.18")) << third.toStdString();
}

} // namespace
