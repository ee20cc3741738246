/*
 * Follows the real estate adjustment report from its database rows to its printed pages, checking
 * the section readers, the drawing routines and whole runs from the report's window. The readers
 * pair two sets of amounts for each entry: nothing and the master row for an added bill, the state
 * before and the version for an adjusted one, the state before and nothing for an exonerated one.
 * The drawing turns these pairs into blocks and totals on a canvas that records each text with its
 * place, and helpers here gather those texts back into lines and pages. Database, clock, dialogs
 * and printers belong to the fixture, while windows, preview surface and program state are shared
 * and reset after each test.
 */
#include "AdjustmentFixture.h"
#include "FakePrinters.h"
#include "FixedClock.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "reports/AdjustmentReport.h"
#include "reports/frmREPrintAdjustmentReport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// District 39 ward 0, Brookfield Township, one municipal special tax (FIRE TAX), no county or
// school special tax; the Letter printer "Office Laser". The period is July 2014:
//   "A0001" (bill 5) added 07/02: land 10,000, county 40.00, school 150.00
//   bill 2: master county 200.00; version 1 06/15 county 190.00; version 2 07/10 county 180.00
//   bill 1: master county 130.00; version 1 06/01 county 120.00; version 2 07/15 an exoneration
class AdjustmentReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Empties the tables first, so that rows already in them cannot stand beside the ones
        // inserted here and change the heading, the tax lines or the choice of printer.
        for (const char* t : {"tbl_District", "Millfile", "tbl_TwpBoro", "Spectax", "tbl_Printers"})
            database.exec(QStringLiteral("Delete from %1").arg(QLatin1String(t)));
        database.insert("tbl_District", {{"District", "39"}, {"Ward", "0"}, {"IntNo", 0}});
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"S1TaxName", " "}});
        database.insert("Millfile", {{"District", "39"}, {"Ward", "0"}, {"TaxYear", "2014"}});
        database.insert("tbl_TwpBoro", {{"District", "39"}, {"Ward", "0"}, {"TwpBoro", "BROOKFIELD"}, {"BTFlag", "T"}});
        database.insert("Spectax", {{"District", "39"}, {"Ward", "0"}, {"TaxKey", "1"}, {"Desc1", "FIRE TAX"},
                                    {"TaxYear", "2014"}});
        database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
        // Program-wide state that has to agree with the TaxYear of the rows just inserted;
        // TearDown resets it.
        CurrentTaxYear = QStringLiteral("2014");
    }
    // The windows go first, while the members they work with are still alive; the fixture is
    // destroyed only after this returns.
    void TearDown() override
    {
        windows().closeAllExcept();
        previewSurface().clear();
        ResetProgramState();
    }

    // Values in more replace the defaults, so an empty Map given there takes away the parcel
    // number that a bill otherwise has.
    void master(const QString& control, const QString& billNo, const QString& name, const QVariantMap& more = {})
    {
        QVariantMap v{{"District", "39"}, {"Ward", "0"}, {"Control", control}, {"BillNo", billNo}, {"Name", name},
                      {"Map", "12-3-45"}, {"Map3", "12"}, {"Map4", "3"}, {"Map5", "45"}};
        database.insert("LKMaster", overlaid(v, more));
    }
    // Without a name the version is called "V" and its bill number, such as "V 2". A block that
    // prints BAKER ANN must then have taken the name from the master row, not from the version.
    void version(const QString& control, const QString& billNo, int adjNo, const QString& date, const QString& flag,
                 const QVariantMap& amounts, const QString& reason = "CORRECTION", const QString& name = "")
    {
        insertVersion(database, "LKAdjust", control, billNo, adjNo, date, flag, amounts, reason, name);
    }
    // In each history the master, version 1 and version 2 have different county amounts, so an
    // expected figure tells which row it was read from. The first versions are dated in June: they
    // are not listed for July themselves, but they are still needed as the state before the July
    // versions.
    void seedPeriod()
    {
        master("A0001", "    5", "NEW OWNER", {{"AssLand", 10000}, {"County", 40.0}, {"School", 150.0}, {"Map", ""}});
        database.insert("LKAdds", {{"Control", "A0001"}, {"BillNo", "    5"}, {"AdjDate", "2014-07-02"},
                                   {"Reason", "NEW PARCEL"}});
        // The flag F is what puts the banner "*** County Paid at Face ***" on this bill's county
        // line.
        master("000002", "    2", "BAKER ANN", {{"County", 200.0}, {"CPayFlag", "F"}});
        version("000002", "    2", 1, "2014-06-15", "A", {{"County", 190.0}});
        version("000002", "    2", 2, "2014-07-10", "A", {{"County", 180.0}}, "ASSESSMENT APPEAL");
        master("000001", "    1", "CARTER BOB", {{"County", 130.0}});
        version("000001", "    1", 1, "2014-06-01", "A", {{"County", 120.0}});
        // An exoneration is a version with flag X and no amounts; its AFTER side is expected to be
        // all nothing.
        version("000001", "    1", 2, "2014-07-15", "X", {}, "EXONERATED");
    }
    AdjustmentCriteria july(AdjustmentOrder order = AdjustmentOrder::Bill)
    {
        return AdjustmentCriteria{QDate(2014, 7, 1), QDate(2014, 7, 31), order, false};
    }
    RecordingCanvas& letter() { return printers.recorder(QStringLiteral("Office Laser")); }
    frmREPrintAdjustmentReport& window(const QString& from = "07/01/2014", const QString& to = "07/31/2014")
    {
        auto& w = ShowWindow<frmREPrintAdjustmentReport>();
        w.txtStartDate->setText(from);
        w.txtEndDate->setText(to);
        return w;
    }

    TestDatabase database;
    FixedClock clock{QDate(2014, 8, 4)};
    ScriptedDialogs dialogs;
    FakePrinters printers;
};

// The texts of the line that holds the text (on its page), left to right, blanks simplified.
QStringList lineOf(const RecordingCanvas& c, const QString& text, int from = 0)
{
    // Begins at from, so that a label found in many blocks, such as COUNTY:, can be looked up
    // behind a given place. The text sought is compared without its outer blanks only, while the
    // result also has inner runs of blanks reduced to one.
    const auto& texts = c.texts();
    for (int i = from; i < texts.size(); ++i) {
        if (texts[i].text.trimmed() != text)
            continue;
        // The texts are collected in the order they were drawn, not sorted by position, so an
        // expected list also fixes the order of drawing. A banner drawn ahead of its tax label
        // comes first.
        QStringList out;
        for (const RecordingCanvas::Text& t : texts)
            // By the foot: a figure set smaller stands on the line of the others.
            if (t.document == texts[i].document && t.page == texts[i].page &&
                qAbs(c.extentOf(t).bottom() - c.extentOf(texts[i]).bottom()) < 1)
                out << t.text.simplified();
        return out;
    }
    return {};
}

// Compares the text exactly, with its blanks, and counts in drawing order, so a position found
// here can serve as the start for lineOf; -1 means the text was not drawn.
int indexOfText(const RecordingCanvas& c, const QString& text)
{
    for (int i = 0; i < c.texts().size(); ++i)
        if (c.texts()[i].text == text)
            return i;
    return -1;
}

// Goes by page number alone and does not separate documents. After two print jobs on one recorder
// the texts of both would mix, so a test clears the recording between runs.
QStringList pageTexts(const RecordingCanvas& c, int page)
{
    QStringList out;
    for (const RecordingCanvas::Text& t : c.texts())
        if (t.page == page)
            out << t.text.simplified();
    return out;
}

} // namespace

TEST_F(AdjustmentReport, SectionsPairEachChangeWithTheVersionItReplaced)
{
    seedPeriod();
    DatabaseConnection& db = database.db();

    const AdjustmentSection added = readAddedBills(db, july());
    ASSERT_EQ(added.entries.size(), 1);
    // Both texts carry blanks at the end: the title fills 16 characters, the length of EXONERATED
    // BILLS, and the order text fills 21.
    EXPECT_EQ(added.title, "ADDED BILLS     ");
    EXPECT_EQ(added.orderText, "Bill Number Order    ");
    const AdjustmentEntry& a = added.entries[0];
    EXPECT_EQ(a.previous, AdjustmentAmounts());
    EXPECT_EQ(a.adjusted.AssLand, 10000);
    // The tax is the sum of the parts: county 40.00 and school 150.00 give 190.00, or 19000 cents.
    EXPECT_EQ(a.adjusted.Tax, Currency::fromCents(19000));
    // An added bill comes from LKAdds and has no version, which the number 0 expresses; it is
    // later printed with its bare bill number.
    EXPECT_EQ(a.adjNo, 0);
    EXPECT_EQ(a.reason, QString("NEW PARCEL").leftJustified(30));
    EXPECT_EQ(a.dateText, "07/02/2014");
    EXPECT_EQ(added.previousTotals, AdjustmentAmounts());
    EXPECT_EQ(added.adjustedTotals, a.adjusted);

    const AdjustmentSection adjusted = readAdjustedBills(db, july());
    // Of the five July and June rows only version 2 of bill 2 belongs here: the June versions are
    // outside the period and the exoneration has a section of its own.
    ASSERT_EQ(adjusted.entries.size(), 1);
    const AdjustmentEntry& v = adjusted.entries[0];
    EXPECT_EQ(v.adjNo, 2);
    EXPECT_EQ(v.master.text("Name"), "BAKER ANN");
    // 190.00 is the county amount of version 1. The 200.00 of the master row would be the wrong
    // partner, because an earlier version exists.
    EXPECT_EQ(v.previous.County, Currency::fromCents(19000));
    EXPECT_EQ(v.adjusted.County, Currency::fromCents(18000));
    EXPECT_EQ(adjusted.previousTotals.Tax, Currency::fromCents(19000));
    EXPECT_EQ(adjusted.adjustedTotals.Tax, Currency::fromCents(18000));

    const AdjustmentSection exonerated = readExoneratedBills(db, july());
    ASSERT_EQ(exonerated.entries.size(), 1);
    const AdjustmentEntry& x = exonerated.entries[0];
    EXPECT_EQ(x.adjNo, 2);
    // Again the amount of version 1, 120.00, and not the 130.00 of the master row.
    EXPECT_EQ(x.previous.Tax, Currency::fromCents(12000));
    EXPECT_EQ(x.adjusted, AdjustmentAmounts());
    EXPECT_EQ(exonerated.previousTotals.Tax, Currency::fromCents(12000));
    EXPECT_EQ(exonerated.adjustedTotals, AdjustmentAmounts());
}

TEST_F(AdjustmentReport, FirstVersionAndExonerationFallBackToTheMasterOfTheirOwnBill)
{
    // Versions of two bills under one control number (bill 9's carry bill 8's control): each is
    // paired with its own bill's rows.
    master("C100", "    8", "EIGHT", {{"County", 80.0}});
    // The master of bill 9 has control C101 while its versions below have C100. Matching by
    // control number alone would pair them with bill 8, so the bill number has to decide.
    master("C101", "    9", "NINE", {{"County", 90.0}});
    version("C100", "    8", 1, "2014-06-01", "A", {{"County", 81.0}});
    version("C100", "    9", 1, "2014-07-03", "A", {{"County", 91.0}});
    version("C100", "    8", 2, "2014-07-04", "X", {});
    version("C100", "    9", 2, "2014-07-05", "X", {});
    DatabaseConnection& db = database.db();
    const AdjustmentSection adjusted = readAdjustedBills(db, july());
    // Bill 9's version 1 is the only adjustment of July. It has no earlier version, so the BEFORE
    // side falls back to its own master with 90.00, not to the 80.00 or 81.00 of bill 8.
    ASSERT_EQ(adjusted.entries.size(), 1);
    EXPECT_EQ(adjusted.entries[0].master.text("Name"), "NINE");
    EXPECT_EQ(adjusted.entries[0].previous.County, Currency::fromCents(9000));
    const AdjustmentSection exonerated = readExoneratedBills(db, july());
    // Each exoneration takes version 1 of its own bill, and the total is 81.00 + 91.00 = 172.00.
    ASSERT_EQ(exonerated.entries.size(), 2);
    EXPECT_EQ(exonerated.entries[0].previous.County, Currency::fromCents(8100));
    EXPECT_EQ(exonerated.entries[1].previous.County, Currency::fromCents(9100));
    EXPECT_EQ(exonerated.previousTotals.Tax, Currency::fromCents(17200));
}

// The two bills are set up to swap places: control A1 and map 11 put bill 4 first, while the name
// ADAMS and the lower number put bill 3 first. An order that sorted by the wrong column of the
// other pair would show at once.
TEST_F(AdjustmentReport, EachOrderSortsTheVersionsByItsColumns)
{
    master("Z9", "    3", "ADAMS");
    master("A1", "    4", "YOUNG");
    // Map3 is overridden in the versions only. Both masters keep 12, so map order can tell the
    // bills apart only by the version rows.
    version("Z9", "    3", 1, "2014-07-03", "A", {{"County", 1.0}, {"Map3", "99"}}, "R", "ADAMS");
    version("A1", "    4", 1, "2014-07-04", "A", {{"County", 1.0}, {"Map3", "11"}}, "R", "YOUNG");
    struct Case
    {
        AdjustmentOrder order;
        QString first;
        QString text;
    };
    for (const Case& k : {Case{AdjustmentOrder::Control, "    4", "Control Number Order"},
                          Case{AdjustmentOrder::Map, "    4", "Map Number Order"},
                          Case{AdjustmentOrder::Name, "    3", "Name Order"},
                          Case{AdjustmentOrder::Bill, "    3", "Bill Number Order"}}) {
        const AdjustmentSection s = readAdjustedBills(database.db(), july(k.order));
        ASSERT_EQ(s.entries.size(), 2);
        EXPECT_EQ(s.entries[0].row.text("BillNo"), k.first) << k.text.toStdString();
        EXPECT_EQ(s.orderText.trimmed(), k.text);
    }
}

TEST_F(AdjustmentReport, NameOrderListsAVersionOnceUnderTheLatestAddressName)
{
    master("000007", "    7", "ZULU ZED", {{"County", 70.0}});
    // Versions 11 and 12 show that the predecessor is found for numbers of two digits and for a
    // history that does not start at 1.
    version("000007", "    7", 11, "2014-06-01", "A", {{"County", 71.0}}, "R", "ZULU ZED");
    version("000007", "    7", 12, "2014-07-20", "A", {{"County", 72.0}}, "R", "ZULU ZED");
    for (int id = 1; id <= 3; ++id)
        database.insert("LKAddress", {{"Control", "000007"}, {"BillNo", "    7"}, {"AddrID", id},
                                      {"ADate", "2014-05-0" + QString::number(id)}, {"Name", id == 3 ? "ADAMS AL" : (id == 1 ? "AAAA" : "ZZZZ")}});
    master("000002", "    2", "BAKER ANN", {{"County", 200.0}});
    version("000002", "    2", 1, "2014-07-10", "A", {{"County", 180.0}}, "R", "BAKER ANN");

    const AdjustmentSection s = readAdjustedBills(database.db(), july(AdjustmentOrder::Name));
    // Bill 7 has three address changes, and a plain join would list its version three times. Only
    // the latest, ADAMS AL, may count; it sorts before BAKER ANN although the bill itself is named
    // ZULU ZED.
    ASSERT_EQ(s.entries.size(), 2);
    EXPECT_EQ(s.entries[0].row.text("BillNo"), "    7");
    EXPECT_EQ(s.entries[0].adjNo, 12);
    EXPECT_EQ(s.entries[0].previous.County, Currency::fromCents(7100));
    EXPECT_EQ(s.entries[1].row.text("BillNo"), "    2");
    // 72.00 for bill 7 and 180.00 for bill 2. A version listed twice would show up in this sum as
    // well.
    EXPECT_EQ(s.adjustedTotals.County, Currency::fromCents(25200));

    // The block prints the master's name and the version number behind the bill number.
    auto& w = window();
    w.setPrintOrder(AdjustmentOrder::Name);
    ASSERT_TRUE(w.cmdPrint_Click());
    const QStringList first = lineOf(letter(), "000007");
    // An empty list means that the control number was not printed, so this has to hold before the
    // second entry is read.
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first[1], "ZULU ZED");
    EXPECT_FALSE(lineOf(letter(), "7-12").isEmpty());
    EXPECT_EQ(pageTexts(letter(), 1).filter("7-12").size(), 1);
}

TEST_F(AdjustmentReport, PrintRunDrawsTheThreeSectionsWithTheirBlocksAndTotals)
{
    seedPeriod();
    // The start date is typed short, with a two-figure year; the heading is expected to show it as
    // 07/01/2014.
    auto& w = window("7/1/14", "07/31/2014");
    w.setPrintOrder(AdjustmentOrder::Bill);
    ASSERT_TRUE(w.cmdPrint_Click());
    EXPECT_EQ(dialogs.texts(), QStringList({"Printing complete."}));
    EXPECT_EQ(dialogs.shown()[0].title, "Print Adjustment Report");
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmREPrintAdjustmentReport>());

    const RecordingCanvas& c = letter();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_TRUE(c.documents()[0].finished);
    EXPECT_EQ(c.documents()[0].orientation, Orientation::Landscape);
    // Each section on a page of its own, no blank last sheet.
    EXPECT_EQ(c.documents()[0].pages, 3);
    // The first eight texts are the page heading, the section title and the first column label,
    // compared in the order they are drawn.
    EXPECT_EQ(pageTexts(c, 1).mid(0, 8),
              QStringList({"Date: 08/04/2014", "039 BROOKFIELD", "Page: 1", "Bill Number Order",
                           "Levykeep Adjustment Report - County / Township", "Transactions From 07/01/2014 To 07/31/2014",
                           "ADDED BILLS", "Control #"}));

    // ADDED: nothing before, both amount groups.
    EXPECT_EQ(lineOf(c, "A0001"), QStringList({"A0001", "NEW OWNER", "0", "0", "$0.00", "10,000", "0", "$190.00",
                                               "$190.00", "NEW PARCEL", "07/02/2014"}));
    EXPECT_EQ(lineOf(c, "5").value(0), "5");
    // Joining the texts with a bar turns a run of neighbours into one string, so a single search
    // checks that each label is followed by its amounts before, after and the difference, with
    // nothing in between.
    QStringList added = pageTexts(c, 1);
    EXPECT_TRUE(added.join('|').contains("COUNTY:|$0.00|$40.00|$40.00|LIBRARY:|$0.00|$0.00|$0.00|TOWNSHIP:|$0.00|"
                                         "$0.00|$0.00|FIRE TAX:|$0.00|$0.00|$0.00|SCHOOL:|$0.00|$150.00|$150.00"));
    EXPECT_TRUE(added.join('|').contains("Total Transactions: 1|0|0|$0.00|10,000|0|$190.00|$190.00"));

    // ADJUSTED: version 2 beside version 1, the county group only, the county banner of the master.
    const QStringList p2 = pageTexts(c, 2);
    EXPECT_EQ(p2[6], "ADJUSTED BILLS");
    // The last amount is after minus before: 180.00 - 190.00 = -10.00.
    EXPECT_EQ(lineOf(c, "000002"), QStringList({"000002", "BAKER ANN", "0", "0", "$190.00", "0", "0", "$180.00",
                                                "-$10.00", "ASSESSMENT APPEAL", "07/10/2014"}));
    EXPECT_EQ(lineOf(c, "2-2"), QStringList({"2-2", "12-3-45"}));
    // The search starts at bill 2's control number, because page 1 already has a COUNTY: line for
    // the added bill.
    EXPECT_EQ(lineOf(c, "COUNTY:", indexOfText(c, "000002")),
              QStringList({"*** County Paid at Face ***", "COUNTY:", "$190.00", "$180.00", "-$10.00"}));
    // Cuts out what lies between this bill's number and the totals, so that the labels of the
    // totals are not counted as part of the block.
    const QStringList block = p2.mid(p2.indexOf("2-2"), p2.indexOf("Total Transactions: 1") - p2.indexOf("2-2"));
    EXPECT_EQ(block.filter(":").size(), 4);  // COUNTY, LIBRARY, TOWNSHIP, FIRE TAX
    EXPECT_FALSE(block.contains("SCHOOL:"));
    EXPECT_TRUE(p2.join('|').contains("Total Transactions: 1|0|0|$190.00|0|0|$180.00|-$10.00"));

    // EXONERATED: the version before, nothing after.
    EXPECT_EQ(lineOf(c, "000001"), QStringList({"000001", "CARTER BOB", "0", "0", "$120.00", "0", "0", "$0.00",
                                                "-$120.00", "EXONERATED", "07/15/2014"}));
    const QStringList p3 = pageTexts(c, 3);
    // Two forms are accepted, since an empty text may or may not be drawn between the totals line
    // and the county line; the figures are the same in both.
    EXPECT_TRUE(p3.join('|').contains("Total Transactions: 1|0|0|$120.00|0|0|$0.00|-$120.00||COUNTY:|$120.00|$0.00|"
                                      "-$120.00") ||
                p3.join('|').contains("Total Transactions: 1|0|0|$120.00|0|0|$0.00|-$120.00|COUNTY:|$120.00|$0.00|"
                                      "-$120.00"));
}

TEST_F(AdjustmentReport, DrivenRunsPrintWithoutMessagesAndCloseTheWindow)
{
    seedPeriod();
    // Late billing: a late-billing version zeroing the county share, in Bill order.
    version("000002", "    2", 3, "2014-07-20", "A", {{"Twp", 5.0}}, "UPDATED FROM LATE BILLING ROUTINE");
    {
        // The braces bound the life of this flag object to the late billing run, so it is gone
        // before the second run starts with its own.
        HandOverFlag late(LateBillingRun);
        auto& w = window();
        w.setPrintOrder(AdjustmentOrder::Bill);
        ASSERT_TRUE(w.cmdPrint_Click());
    }
    EXPECT_TRUE(dialogs.shown().empty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmREPrintAdjustmentReport>());
    const QStringList late = pageTexts(letter(), 1);
    // A late billing run prints only versions that take the county amount to nothing. Version 3 of
    // bill 2 has a township amount alone after a county 180.00, while version 2 only went from
    // 190.00 to 180.00 and stays out. No added bills are printed, and one page is enough.
    EXPECT_EQ(letter().documents()[0].pages, 1);
    EXPECT_TRUE(late.contains("ADJUSTED BILLS"));
    EXPECT_TRUE(late.contains("2-3"));
    EXPECT_TRUE(late.contains("1-2"));   // the exoneration zeroes the county share too
    EXPECT_FALSE(late.contains("2-2"));  // an ordinary adjustment
    EXPECT_FALSE(late.contains("A0001"));

    // Clears the first run's pages, so the document looked at below is the one of the second run,
    // which has all three sections again.
    letter().clearRecording();
    {
        HandOverFlag act169(PrintingForAct169);
        ASSERT_TRUE(window().cmdPrint_Click());
    }
    EXPECT_TRUE(dialogs.shown().empty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmREPrintAdjustmentReport>());
    EXPECT_EQ(letter().documents().last().pages, 3);
}

// One window is used for every attempt, which works only because a refused or failed run leaves it
// open. Each step corrects the previous mistake and makes the next one, so the order also shows
// that the dates are checked before the printer.
TEST_F(AdjustmentReport, RefusalsAndFailuresKeepTheWindowOpen)
{
    seedPeriod();
    auto& w = window("13/01/2014", "07/31/2014");
    EXPECT_FALSE(w.cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Enter Start Date");
    EXPECT_EQ(dialogs.shown()[0].text, "Start Date Must Be A Valid Date");

    dialogs.clear();
    w.txtStartDate->setText("7/1/2014");
    w.txtEndDate->setText("07/32/2014");
    EXPECT_FALSE(w.cmdPrint_Click());
    // The start date has been rewritten in full form although the run was refused, so it is
    // checked and formatted before the end date is looked at.
    EXPECT_EQ(w.txtStartDate->text(), "07/01/2014");
    EXPECT_EQ(dialogs.texts(), QStringList({"End Date Must Be A Valid Date"}));

    dialogs.clear();
    database.exec("Delete from tbl_Printers");
    w.txtEndDate->setText("07/31/2014");
    EXPECT_FALSE(w.cmdPrint_Click());
    EXPECT_EQ(dialogs.texts(), QStringList({"There is currently no LETTER size printer assigned."}));
    EXPECT_EQ(dialogs.shown()[0].title, "Printer Error");
    EXPECT_TRUE(windows().isLoaded<frmREPrintAdjustmentReport>());

    // A version whose bill has no master row: named, the job abandoned.
    dialogs.clear();
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    // No master is added for bill 44, so the reader has no bill to put beside this version. The
    // message gives the number without its leading blanks.
    version("000044", "   44", 1, "2014-07-09", "A", {{"County", 1.0}});
    EXPECT_FALSE(w.cmdPrint_Click());
    EXPECT_EQ(dialogs.texts(), QStringList({"Bill 44 has adjustment rows but no row in LKMaster."}));
    EXPECT_TRUE(windows().isLoaded<frmREPrintAdjustmentReport>());
    // The job may have been begun before the row was read, so a document may exist; what matters
    // is that none was completed.
    for (const RecordingCanvas::Document& d : letter().documents())
        EXPECT_FALSE(d.finished);
}

TEST_F(AdjustmentReport, NothingFoundPrintsOnePageWithTheLine)
{
    auto& w = window("07/31/2014", "07/01/2014");  // an end before the start is accepted
    ASSERT_TRUE(w.cmdPrint_Click());
    const RecordingCanvas& c = letter();
    EXPECT_EQ(c.documents()[0].pages, 1);
    // The line is centred by 67 blanks within the text and not by its position, hence the exact
    // text and an x of 0.
    const RecordingCanvas::Text* line = c.find(QString(67, ' ') + "***  NO ADJUSTMENTS FOUND  ***");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x, 0);
    // Sections without entries do not take pages of their own; the last section's title is on the
    // same single page.
    EXPECT_TRUE(pageTexts(c, 1).contains("EXONERATED BILLS"));
    EXPECT_TRUE(pageTexts(c, 1).contains("Transactions From 07/31/2014 To 07/01/2014"));
}

TEST_F(AdjustmentReport, ABlockPastThePageFullLineStartsTheNextPageAtItStays)
{
    master("000002", "    2", "BAKER ANN");
    AdjustmentEntry e;
    // Builds the record from column names and values alone, so the drawing can be run without
    // reading the database.
    e.master = BillRecord::fromValues({"Control", "Name", "BillNo", "Map"}, {"000002", "BAKER ANN", "    2", ""});
    e.reason = QString(30, ' ');
    e.dateText = "07/10/2014";
    AdjustmentSection s;
    s.title = "ADJUSTED BILLS";
    s.entries = {e, e};
    AdjustmentHeading h;
    h.kind = "Township";
    // Two runs straddle the limit: with 0 the second block starts exactly at the page-full line,
    // with 1 just past it.
    for (double offset : {0.0, 1.0}) {
        RecordingCanvas c;
        c.setOrientation(Orientation::Landscape);
        ReportPages pages = ReportPages::onPrinter(c, PageCounter::Device);
        pages.beginCopy();
        c.setFontName("ARIAL");
        int n = 0;
        const double limit = c.pageHeight() - AdjustmentPageMargin;
        // The callback is used to move the pen before the second block is drawn, which saves
        // filling a page with real blocks. It has to run ahead of the check for a full page for
        // the position to have an effect.
        drawAdjustmentSection(pages, h, s, [&](const AdjustmentEntry&) {
            if (++n == 2)
                c.setCurrentY(limit + offset);
        });
        c.endDoc();
        int blocksOnPage1 = 0;
        for (const RecordingCanvas::Text& t : c.texts())
            blocksOnPage1 += t.page == 1 && t.text == "000002";
        // At the limit itself both blocks stay on page 1; one unit further the second starts the
        // next page. The comparison in the drawing code is thus "past", not "reached".
        EXPECT_EQ(blocksOnPage1, offset == 0 ? 2 : 1) << offset;
    }
}

TEST_F(AdjustmentReport, PreviewDrawsCapitalKindOnALargerSurfaceAndPrintsAfterTheWindowClosed)
{
    seedPeriod();
    auto& w = window();
    w.setPrintOrder(AdjustmentOrder::Control);
    w.cmdPrintPreview_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    PreviewCanvas& surface = previewSurface();
    const Canvas& printer = letter();
    // The surface is a tenth wider than the printable width of the printer, compared with a
    // tolerance because of the fraction.
    EXPECT_NEAR(surface.surfaceWidth(), printer.scaleWidth() * 1.1, 1);
    EXPECT_EQ(surface.pageCount(), 3);
    QStringList drawn;
    // Pages of the preview count from 0, those of the recorder from 1. Items that are not texts
    // are passed over.
    for (int page = 0; page < surface.pageCount(); ++page)
        for (const PreviewCanvas::Item& item : surface.items(page))
            if (const auto* t = std::get_if<CanvasText>(&item))
                drawn << t->text.simplified();
    // Only the preview has the kind in capitals; the same report printed below shows Township.
    EXPECT_TRUE(drawn.contains("Levykeep Adjustment Report - County / TOWNSHIP"));
    EXPECT_EQ(drawn.filter("Total Transactions: 1").size(), 3);

    w.cmdExit_Click();
    QCoreApplication::processEvents();
    // The print action is held outside the window and has to survive its closing. It must also
    // bring back the order chosen there, which the Control Number Order on the printed page shows.
    ASSERT_TRUE(PreviewCallerPrint);
    PreviewCallerPrint();
    EXPECT_EQ(dialogs.texts(), QStringList({"Printing complete."}));
    EXPECT_TRUE(pageTexts(letter(), 1).contains("Control Number Order"));
    EXPECT_TRUE(pageTexts(letter(), 1).contains("Levykeep Adjustment Report - County / Township"));
}

// A year's exonerations at a district's size, worked out by hand. One block: land 17,522,020 and
// improvements 81,258,310 exonerated, county 181,258.31 and school 1,000,000.00 (tax $1,181,258.31)
// to nothing. The section's totals over 23,233 transactions: land 204,181,170, improvements
// 917,522,020, county 9,999,999.99 and school 90,000,000.00 ($99,999,999.99) to nothing. Every
// figure prints whole, on its line and clear of its neighbours.
TEST(AdjustmentFigures, AYearsExonerationsPrintWholeAndApart)
{
    AdjustmentHeading h;
    h.kind = "Township";
    h.specialTaxNames = {"FIRE TAX", QString(), QString()};
    AdjustmentEntry e;
    e.master = BillRecord::fromValues({"Control", "Name", "BillNo", "Map"}, {"000002", "BAKER ANN", "    2", "12-3-45"});
    e.previous.AssLand = 17522020;
    e.previous.AssImpr = 81258310;
    e.previous.County = Currency::fromDouble(181258.31);
    e.previous.School = Currency::fromDouble(1000000);
    // 181,258.31 + 1,000,000.00 = 1,181,258.31. The tax is set by hand because no reader runs here
    // to add it up.
    e.previous.Tax = e.previous.County + e.previous.School;
    e.adjNo = 1;
    e.reason = QString("EXONERATED").leftJustified(30);
    e.dateText = "07/15/2014";
    AdjustmentSection s;
    s.title = ExoneratedBillsTitle;
    // Only the number of entries matters for the totals. They are left at their defaults, so the
    // sums printed can come only from the totals set below.
    s.entries = QVector<AdjustmentEntry>(23233);
    s.previousTotals.AssLand = 204181170;
    s.previousTotals.AssImpr = 917522020;
    s.previousTotals.County = Currency::fromDouble(9999999.99);
    s.previousTotals.School = Currency::fromDouble(90000000);
    s.previousTotals.Tax = s.previousTotals.County + s.previousTotals.School;

    RecordingCanvas c;
    c.setOrientation(Orientation::Landscape);
    c.setFontName("ARIAL");
    c.setFontSize(8);
    ReportPages pages = ReportPages::onPrinter(c, PageCounter::Device);
    pages.beginCopy();
    // The block and the totals are drawn directly, without page headings, so the checks for
    // overlap see these figures alone.
    printAdjustmentDetail(pages, h, e);
    printAdjustmentTotals(pages, h, s);
    c.endDoc();

    // Finds the first line with the label and joins it into one string, which makes a failed
    // comparison readable. For COUNTY: that is the line of the block, because the block is drawn
    // before the totals.
    const auto line = [&](const QString& first) { return lineOf(c, first).join(" | ").toStdString(); };
    EXPECT_EQ(line("000002"), "000002 | BAKER ANN | 17,522,020 | 81,258,310 | $1,181,258.31 | 0 | 0 | $0.00 | "
                              "-$1,181,258.31 | EXONERATED | 07/15/2014");
    EXPECT_EQ(line("COUNTY:"), "COUNTY: | $181,258.31 | $0.00 | -$181,258.31");
    EXPECT_EQ(line("Total Transactions:  23,233"), "Total Transactions: 23,233 | 204,181,170 | 917,522,020 | "
                                                  "$99,999,999.99 | 0 | 0 | $0.00 | -$99,999,999.99");
    // Starts behind the totals line to reach the second SCHOOL: line. The label is sought with the
    // two blanks it is drawn with, since only outer blanks are ignored.
    EXPECT_EQ(lineOf(c, "SCHOOL:", indexOfText(c, "Total Transactions:  23,233")).join(" | ").toStdString(),
              "SCHOOL: | $90,000,000.00 | $0.00 | -$90,000,000.00");
    // Comparing the joined texts with nothing, instead of only testing for emptiness, makes a
    // failure list the figures that touch or leave the page.
    EXPECT_EQ(c.runTogether().join('\n').toStdString(), "");
    EXPECT_EQ(c.pastPrintableEdge().join('\n').toStdString(), "");
}

TEST(AdjustmentBanners, FlagsGiveTheirBodysBanner)
{
    struct Case
    {
        const char* body;
        const char* flag;
        const char* banner;
    };
    for (const Case& k : {Case{"County", "D", "***  County Paid at Discount  ***"},
                          Case{"County", "X", ""},
                          Case{"County", "I", ""},
                          Case{"Township", "F", "***  Township Paid at Face  ***"},
                          Case{"School", "P", "***  School Paid at Penalty  ***"},
                          Case{"School", "I", "***  School Installments Paid  ***"},
                          Case{"School", "", ""}})
        EXPECT_EQ(paidBanner(k.body, k.flag), QString(k.banner)) << k.body << k.flag;
}
