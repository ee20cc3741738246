/*
 * Tests the per capita adjustment report through its window, its section reader, its drawing
 * routine and its PDF output. The fixture fills a test database, fixes the clock and puts
 * recorders in place of dialogs and printers; the tests then click the window's buttons or call
 * the reader and the drawing directly. What was drawn comes back as positioned texts, which
 * pageLines turns into lines that are compared with expected lines built column by column.
 * Windows, the preview surface and the program state outlive a single test, so TearDown resets
 * them. Rows must be seeded before the run that is to find them.
 */
#include "AdjustmentFixture.h"
#include "FakePrinters.h"
#include "FixedClock.h"
#include "PdfOutput.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "db/CurrentBill.h"
#include "reports/PCAdjustmentReport.h"
#include "reports/frmPCPrintAdjustmentReport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

// leftJustified pads but does not cut, so a text longer than the width would push the rest of its
// line to the right. Expected texts that the report clips must be written already clipped.
QString padded(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '));
}

// An amount in its 13 columns, right-aligned, as the listing prints it.
QString amt(const char* text)
{
    return QString::fromLatin1(text).rightJustified(13, QLatin1Char(' '));
}

// Previous, 26 blanks, adjusted, a blank, net: columns 81-146.
QString amounts(const char* previous, const char* adjusted, const char* net)
{
    // The parts add up to 13 + 26 + 13 + 1 + 13 = 66 columns, so whatever stands before them must
    // fill exactly 80. In an entry's first line that is 12 to the name, 30 for the name, 4 blanks,
    // 5 for the bill, 4 for the adjustment and 25 for the tax label.
    return amt(previous) + sp(26) + amt(adjusted) + QLatin1Char(' ') + amt(net);
}

// Both rules are as wide as the longest line of the listing, 146 columns. A change of the line
// width has to be made here, in header() and in the spacing of the expected lines together.
const QString Equals = QString(146, QLatin1Char('='));
const QString Dashes = QString(146, QLatin1Char('-'));
const QString Heads = QStringLiteral("Control #               Name                 Bill # Adj                                   "
                                     "Tax                                    Tax        Change");

// District 39 ward 0, Brookfield Township; the Letter printer "Office Laser"; today 08/04/2014.
// The period is July 2014:
//   "A00001" (bill 5) added 07/02: county per capita 10.00, school occupation 40.00
//   bill 2 (county paid at discount, one address change): master 10.00 + 20.00 occupation;
//     version 1 06/15 occupation 15.00; version 2 07/10 per capita 5.00 "LOWER PER CAPITA"
//   bill 1: master county and township per capita 10.00 each; version 1 06/01 township 8.00;
//     version 2 07/15 an exoneration (all zero)
class PCAdjustmentReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        seedReportInstallation(database);
        // Another municipality first: the heading must take the installation's own row.
        database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "0"}, {"TwpBoro", "ELSEWHERE"}, {"BTFlag", "B"}});
        seedBrookfield(database);
    }
    // The windows, the preview surface and the program state are reached through free functions,
    // not fixture members, so without this they would carry over into the next test. It runs
    // before the members are destroyed, so windows close while the database is still there.
    void TearDown() override
    {
        windows().closeAllExcept();
        previewSurface().clear();
        ResetProgramState();
    }

    // Bill numbers are text of five characters, right-aligned, so bill 5 is "    5" in the master
    // and in the rows that belong to it. City, state and ZIP code are the same for the seeded
    // bills, which is why entries without an address change print the Brookfield city line.
    void master(const QString& control, const QString& billNo, const QString& name, const QVariantMap& more = {})
    {
        QVariantMap v{{"District", "39"}, {"Ward", "0"},       {"Control", control}, {"BillNo", billNo},
                      {"Name", name},     {"City", "BROOKFIELD"}, {"State", "PA"},      {"ZipCode", "16001"}};
        database.insert("PCMaster", overlaid(v, more));
    }
    // The flag separates the kinds of version: "A" is used for an adjustment and "X" for an
    // exoneration. The amounts are the bill's full figures after the change, not differences, and
    // a tax left out counts as zero.
    void version(const QString& control, const QString& billNo, int adjNo, const QString& date, const QString& flag,
                 const QVariantMap& amounts, const QString& reason = "CORRECTION", const QString& name = "")
    {
        insertVersion(database, "PCAdjust", control, billNo, adjNo, date, flag, amounts, reason, name);
    }
    // Several changes may exist for one bill, told apart by addrId. They share one date here, so
    // the date cannot decide which of them is the latest.
    void addressChange(const QString& control, const QString& billNo, int addrId, const QString& name,
                       const QVariantMap& more = {})
    {
        QVariantMap v{{"Control", control}, {"BillNo", billNo}, {"AddrID", addrId}, {"Name", name},
                      {"ADate", "2014-05-01"}};
        database.insert("PCAddress", overlaid(v, more));
    }
    // Gives each section exactly one entry for July. The June versions lie outside the period, yet
    // they are needed as the previous figures of the July ones.
    void seedPeriod()
    {
        master("A00001", "    5", "NEW TAXPAYER", {{"Addr1", "12 OAK ST"}, {"CPerCapita", 10.0}, {"SOccupation", 40.0}});
        database.insert("PCAdds", {{"Control", "A00001"}, {"BillNo", "    5"}, {"AdjDate", "2014-07-02"},
                                   {"Reason", "NEW RESIDENT"}});
        master("000002", "    2", "BAKER ANN",
               {{"CPerCapita", 10.0}, {"COccupation", 20.0}, {"CPayFlag", "D"}, {"CAddrFlag", "A"}});
        addressChange("000002", "    2", 1, "BAKER ANN M",
                      {{"Addr1", "9 ELM ST"}, {"City", "NEWTOWN"}, {"State", "PA"}, {"ZipCode", "16002"},
                       {"ZipCode2", "1234"}});
        version("000002", "    2", 1, "2014-06-15", "A", {{"CPerCapita", 10.0}, {"COccupation", 15.0}});
        // The occupation tax stays at 15.00 while the per capita tax halves, so the bill goes from
        // 25.00 to 20.00. The master's 30.00 must not appear, because version 1 stands between it
        // and this version.
        version("000002", "    2", 2, "2014-07-10", "A", {{"CPerCapita", 5.0}, {"COccupation", 15.0}},
                "LOWER PER CAPITA");
        master("000001", "    1", "CARTER BOB", {{"CPerCapita", 10.0}, {"TPerCapita", 10.0}});
        version("000001", "    1", 1, "2014-06-01", "A", {{"CPerCapita", 10.0}, {"TPerCapita", 8.0}});
        version("000001", "    1", 2, "2014-07-15", "X", {}, "EXONERATED");
    }
    // The name has to match the DeviceName of the Letter row in tbl_Printers, since the report
    // finds its printer through that table.
    RecordingCanvas& letter() { return printers.recorder(QStringLiteral("Office Laser")); }
    // The dates are set after the window is shown and overwrite whatever it holds, so a second
    // call in one test starts from known texts. After a run that closes the window, tests ask the
    // registry instead of using the returned reference again.
    frmPCPrintAdjustmentReport& window(const QString& from = "07/01/2014", const QString& to = "07/31/2014")
    {
        auto& w = ShowWindow<frmPCPrintAdjustmentReport>();
        w.txtStartDate->setText(from);
        w.txtEndDate->setText(to);
        return w;
    }
    // The two header lines and the blank after them, then the column heads.
    QStringList header(int page, const QString& title, const QString& order = "    Bill Number Order")
    {
        // The first line is 16 + 36 + 8 + 6 + 28 + 42 + 10 = 146 columns. The second is 4 + 30 +
        // 19 + 42 + 30 + 21 = 146, so an order text must be 21 characters with its leading blanks.
        // The period is fixed to July here; a test with other dates replaces element 1.
        return {QStringLiteral("Date: 08/04/2014") + sp(36) + "Levykeep" + sp(6) + "Per Capita Adjustment Report" +
                    sp(42) + "Page: " + QString::number(page).rightJustified(4, QLatin1Char(' ')),
                QStringLiteral("039 ") + padded("BROOKFIELD", 30) + sp(19) + "Transactions From 07/01/2014 To 07/31/2014" +
                    sp(30) + order,
                QString(),
                Equals,
                padded(title, 16) + sp(70) + "Previous" + sp(31) + "Adjusted" + sp(9) + "Net",
                Heads,
                Equals};
    }

    // Members are constructed from top to bottom and destroyed in reverse, so the database exists
    // before the clock, dialogs and printers and outlives them.
    TestDatabase database;
    FixedClock clock{QDate(2014, 8, 4)};
    ScriptedDialogs dialogs;
    FakePrinters printers;
};

// The lines of a page top to bottom, an empty string for each line left blank (every line of the
// listing is one line of the report's font).
QStringList pageLines(Canvas& c, const QVector<RecordingCanvas::Text>& texts, int document, int page,
                      double top = 0)
{
    // Sets the report's own font on the canvas before measuring, because the line number is worked
    // out from this font's height. With another size the lines would land at wrong indexes.
    c.setFont(CanvasFont{QStringLiteral("Courier New"), 8, true});
    const double h = c.textHeight();
    QStringList out;
    for (const RecordingCanvas::Text& t : texts) {
        if (t.document != document || t.page != page)
            continue;
        const int line = qRound((t.y - top) / h);
        while (out.size() <= line)
            out << QString();
        // A second text on the same line would replace the first, so this reading suits a listing
        // that draws each line as one text.
        out[line] = t.text;
    }
    return out;
}

// Reads the page straight from a recorder. Mind the order of the arguments: page comes first here
// and the document second, the reverse of the overload above.
QStringList pageLines(RecordingCanvas& c, int page, int document = 0)
{
    return pageLines(c, c.texts(), document, page);
}

} // namespace

// Runs the whole path from the button to the recorded pages, with one entry in each section. The
// expected lines are complete, so a shift of a single column fails the test.
TEST_F(PCAdjustmentReport, PrintRunListsTheThreeSectionsInTheirColumns)
{
    seedPeriod();
    auto& w = window();
    w.optBill->setChecked(true);
    ASSERT_TRUE(w.cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Print Adjustment Report");
    EXPECT_EQ(dialogs.shown()[0].text, "Printing complete.");
    // The window is looked up after pending events have run, so that a close still waiting in the
    // event loop has taken effect.
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmPCPrintAdjustmentReport>());

    ASSERT_EQ(letter().documents().size(), 1);
    EXPECT_TRUE(letter().documents()[0].finished);
    EXPECT_EQ(letter().documents()[0].pages, 3);  // each section from a new page, no blank last sheet
    EXPECT_EQ(letter().documents()[0].orientation, Orientation::Landscape);
    // pageLines counts lines by the height of this one font, so a text in another font would make
    // the comparisons below meaningless; hence the assertion that ends the test.
    for (const RecordingCanvas::Text& t : letter().texts())
        ASSERT_EQ(t.font, (CanvasFont{"Courier New", 8, true}));

    QStringList added = header(1, "ADDED BILLS");
    // An added bill has no earlier figures: previous is 0.00 and the net equals the full tax,
    // 10.00 + 40.00 = 50.00. The adjustment field after the bill number stays blank.
    added << QStringLiteral(" A00001") + sp(5) + padded("NEW TAXPAYER", 30) + sp(4) + "    5" + sp(4) +
                 "         Total Tax:      " + amounts("$0.00", "$50.00", "$50.00")
          << sp(12) + "12 OAK ST" << sp(12) + "BROOKFIELD, PA.  16001"
          << QStringLiteral(" Reason:    ") + padded("NEW RESIDENT", 30) + sp(3) + "07/02/2014"
          << sp(36) + "COUNTY PER CAPITA:" + sp(26) + amounts("$0.00", "$10.00", "$10.00")
          << sp(36) + "SCHOOL OCCUPATION:" + sp(26) + amounts("$0.00", "$40.00", "$40.00") << Dashes << QString()
          << QStringLiteral("            Total Transactions:       1") + sp(25) + "Total Tax:      " +
                 amounts("$0.00", "$50.00", "$50.00")
          << QString() << sp(36) + "COUNTY PER CAPITA:" + sp(26) + amounts("$0.00", "$10.00", "$10.00")
          << sp(36) + "SCHOOL OCCUPATION:" + sp(26) + amounts("$0.00", "$40.00", "$40.00") << Dashes;
    EXPECT_EQ(pageLines(letter(), 1), added);

    // Version 2 against version 1, under the name and address of the bill's address change (no
    // ZIP+4); the county's discount banner cut to 26 characters.
    QStringList adjusted = header(2, "ADJUSTED BILLS");
    // The total of 25.00 to 20.00 contains the unchanged occupation tax of 15.00, but that tax
    // gets no line of its own; lines appear for the per capita tax, which went from 10.00 to 5.00.
    adjusted << QStringLiteral(" 000002") + sp(5) + padded("BAKER ANN M", 30) + sp(4) + "    2" + sp(2) + " 2" +
                    "         Total Tax:      " + amounts("$25.00", "$20.00", "-$5.00")
             << sp(12) + "9 ELM ST" << sp(12) + "NEWTOWN, PA.  16002"
             << QStringLiteral(" Reason:    ") + padded("LOWER PER CAPITA", 30) + sp(3) + "07/10/2014"
             << QStringLiteral(" ***  County Paid at Discou") + sp(9) + "COUNTY PER CAPITA:" + sp(26) +
                    amounts("$10.00", "$5.00", "-$5.00")
             << Dashes << QString()
             << QStringLiteral("            Total Transactions:       1") + sp(25) + "Total Tax:      " +
                    amounts("$25.00", "$20.00", "-$5.00")
             << QString() << sp(36) + "COUNTY PER CAPITA:" + sp(26) + amounts("$10.00", "$5.00", "-$5.00") << Dashes;
    EXPECT_EQ(pageLines(letter(), 2), adjusted);

    // The exoneration against the version before it, not against its own zeros.
    QStringList exonerated = header(3, "EXONERATED BILLS");
    // Bill 1 has no street address, so the city line moves up directly under the name instead of
    // leaving a blank line. The previous total is 10.00 + 8.00 = 18.00 from version 1, not the
    // master's 20.00.
    exonerated << QStringLiteral(" 000001") + sp(5) + padded("CARTER BOB", 30) + sp(4) + "    1" + sp(2) + " 2" +
                      "         Total Tax:      " + amounts("$18.00", "$0.00", "-$18.00")
               << sp(12) + "BROOKFIELD, PA.  16001"
               << QStringLiteral(" Reason:    ") + padded("EXONERATED", 30) + sp(3) + "07/15/2014"
               << sp(36) + "COUNTY PER CAPITA:" + sp(26) + amounts("$10.00", "$0.00", "-$10.00")
               << sp(34) + "TOWNSHIP PER CAPITA:" + sp(26) + amounts("$8.00", "$0.00", "-$8.00") << Dashes
               << QString()
               << QStringLiteral("            Total Transactions:       1") + sp(25) + "Total Tax:      " +
                      amounts("$18.00", "$0.00", "-$18.00")
               << QString() << sp(36) + "COUNTY PER CAPITA:" + sp(26) + amounts("$10.00", "$0.00", "-$10.00")
               << sp(34) + "TOWNSHIP PER CAPITA:" + sp(26) + amounts("$8.00", "$0.00", "-$8.00") << Dashes;
    EXPECT_EQ(pageLines(letter(), 3), exonerated);
    for (const QString& line : added + adjusted + exonerated)
        EXPECT_LE(line.size(), 146) << line.toStdString();
}

// Calls the section reader without a window or a canvas, so the choice of rows, their order and
// the totals are checked apart from the layout.
TEST_F(PCAdjustmentReport, SectionsFindRowsByBillNumberPlaceAVersionOnceAndTakeTheLateBilling)
{
    seedPeriod();
    // Bill 7's version row carries bill 2's control number; its own master must be used.
    master("000007", "    7", "DOYLE DAN", {{"CPerCapita", 30.0}});
    // This is the first version of bill 7, so its previous figures come from the master: 30.00
    // before and 25.00 after. Matching by control number would bring in bill 2's master instead.
    version("000002", "    7", 1, "2014-07-05", "A", {{"CPerCapita", 25.0}});
    // Two more changes of bill 2: the latest name places its version.
    addressChange("000002", "    2", 2, "ADAMS ANN");
    // The names are chosen so that the order shows which address change was used: either earlier
    // name would put bill 2 ahead of bill 7, the latest puts it behind. Three address changes must
    // still give one entry for the version.
    addressChange("000002", "    2", 3, "ZIMMER ANN");
    DatabaseConnection& db = database.db();
    AdjustmentCriteria c{QDate(2014, 7, 1), QDate(2014, 7, 31), AdjustmentOrder::Name, false};

    const PCAdjustmentSection s = readPCAdjustedBills(db, c);
    ASSERT_EQ(s.entries.size(), 2);
    EXPECT_EQ(s.entries[0].master.text("Name"), "DOYLE DAN");
    EXPECT_EQ(s.entries[0].previous.Tax, Currency::fromCents(3000));
    EXPECT_EQ(s.entries[1].address.text("Name"), "ZIMMER ANN");
    EXPECT_EQ(s.entries[1].adjNo, 2);
    // The previous total is 30.00 + 25.00 = 55.00 and the adjusted total 25.00 + 20.00 = 45.00,
    // which also shows that bill 2 was added in once.
    EXPECT_EQ(s.previousTotals.Tax, Currency::fromCents(5500));
    EXPECT_EQ(s.adjustedTotals.Tax, Currency::fromCents(4500));
    EXPECT_EQ(s.orderText, "Name Order           ");

    // Late billing: the versions whose county shares are zero, in any order.
    version("000002", "    2", 3, "2014-07-20", "A", {{"TPerCapita", 5.0}}, "UPDATED FROM LATE BILLING ROUTINE");
    // The order may change the sequence but not the selection, so the same two versions are
    // expected under all three orders. Sorting the collected names removes the sequence from the
    // comparison.
    for (AdjustmentOrder order : {AdjustmentOrder::Control, AdjustmentOrder::Name, AdjustmentOrder::Bill}) {
        SCOPED_TRACE(int(order));
        const PCAdjustmentSection late = readPCAdjustedBills(db, {c.start, c.end, order, true});
        QStringList versions;
        for (const PCAdjustmentEntry& e : late.entries)
            versions << e.master.text("BillNo").trimmed() + "-" + QString::number(e.adjNo);
        versions.sort();
        // Bill 1's exoneration qualifies because its county shares are zero too, although its flag
        // is "X" and the ordinary reading above left it out. Bill 2's version 2 still has county
        // amounts and drops out.
        EXPECT_EQ(versions, (QStringList{"1-2", "2-3"}));
    }
}

// The broken bill belongs to the last section, so the failure comes when two sections are already
// drawn. That lets the test tell what a stopped print run and a stopped preview leave behind.
TEST_F(PCAdjustmentReport, IncompleteAddressChangeEndsTheRunAndClosesTheWindow)
{
    seedPeriod();
    // Bill 1 says it has an address change, but none is on file.
    database.exec("Update PCMaster set CAddrFlag = 'A' where BillNo = '    1'");
    const ScriptedDialogs::Box stop{"Database Integrity Error", IncompleteAddressChangeText, DialogIcon::Critical,
                                    DialogButtons::Ok};

    EXPECT_FALSE(window().cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, stop.title);
    EXPECT_EQ(dialogs.shown()[0].text, stop.text);
    EXPECT_EQ(dialogs.shown()[0].icon, stop.icon);
    ASSERT_EQ(letter().documents().size(), 1);
    // On the printer the document is killed instead of finished, so the pages drawn so far do not
    // count as a completed report.
    EXPECT_TRUE(letter().documents()[0].killed);
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmPCPrintAdjustmentReport>());

    // The preview keeps what was drawn before the bill: the two sections, then the exonerated
    // section's header and nothing more (no block, no totals).
    dialogs.clear();
    // The first window is closed by now, so window() opens another one, and the same error must
    // close that one as well.
    window().cmdPrintPreview_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, stop.text);
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmPCPrintAdjustmentReport>());
    const PreviewCanvas& surface = previewSurface();
    ASSERT_EQ(surface.pageCount(), 3);
    QStringList last;
    // Preview pages count from 0, so items(2) is the third page. A page can hold other items than
    // texts, and get_if skips those.
    for (const PreviewCanvas::Item& item : surface.items(2))
        if (const auto* t = std::get_if<CanvasText>(&item))
            last << t->text;
    ASSERT_FALSE(last.isEmpty());
    EXPECT_TRUE(last.contains(padded("EXONERATED BILLS", 16) + sp(70) + "Previous" + sp(31) + "Adjusted" + sp(9) + "Net"));
    EXPECT_EQ(last.last(), Equals);
}

// Two hand-over flags start the report on behalf of another routine. Either way the run must not
// show a message, since the caller could not go on until somebody answered it.
TEST_F(PCAdjustmentReport, DrivenRunsPrintWithoutMessagesAndCloseTheWindow)
{
    seedPeriod();
    version("000002", "    2", 3, "2014-07-20", "A", {{"TPerCapita", 5.0}}, "UPDATED FROM LATE BILLING ROUTINE");
    {
        // The inner block limits the flag's lifetime to this run, so it is gone before the second
        // flag is set.
        HandOverFlag late(LateBillingRun);
        auto& w = window();
        w.optBill->setChecked(true);
        ASSERT_TRUE(w.cmdPrint_Click());
    }
    EXPECT_TRUE(dialogs.shown().empty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmPCPrintAdjustmentReport>());
    ASSERT_EQ(letter().documents().size(), 1);
    EXPECT_EQ(letter().documents()[0].pages, 1);
    const QStringList late = pageLines(letter(), 1);
    // Late billing prints the adjusted section alone: one page, with the usual seven header lines.
    EXPECT_EQ(late.mid(0, 7), header(1, "ADJUSTED BILLS"));
    QStringList bills;
    for (const QString& line : late)
        if (line.startsWith(" 0") || line.startsWith(" A"))
            bills << line.mid(46, 9);
    // The nine characters from offset 46 are the bill number in five and the adjustment in four,
    // so "    1   2" is version 2 of bill 1.
    EXPECT_EQ(bills, (QStringList{"    1   2", "    2   3"}));  // the exoneration zeroes the county share too

    // Clears the first run's record, so that the document looked at below belongs to the second
    // run, which prints all three sections.
    letter().clearRecording();
    {
        HandOverFlag act169(PrintingForAct169);
        ASSERT_TRUE(window().cmdPrint_Click());
    }
    EXPECT_TRUE(dialogs.shown().empty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmPCPrintAdjustmentReport>());
    EXPECT_EQ(letter().documents().last().pages, 3);
}

// The steps build on each other: bad dates first, then a missing printer, then a valid run that
// finds nothing. The recorder must still be empty before the last step, because that step reads
// document 0.
TEST_F(PCAdjustmentReport, RefusalsAndTheEmptyPeriod)
{
    const struct
    {
        const char* name;
        const char* start;
        const char* end;
        const char* title;
        const char* text;
        const char* startAfter;
    } cases[] = {
        {"bad start", "13/45/2014", "07/31/2014", "Enter Start Date", "Start Date Must Be A Valid Date", "13/45/2014"},
        {"bad end", "7/1/2014", "07/32/2014", "Enter End Date", "End Date Must Be A Valid Date", "07/01/2014"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        auto& w = window(c.start, c.end);
        EXPECT_FALSE(w.cmdPrint_Click());
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, c.title);
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        // In the second case the start is rewritten with two-digit month and day although the end
        // is refused, so the start is checked and formatted before the end is looked at. A refused
        // start keeps the text as typed.
        EXPECT_EQ(w.txtStartDate->text(), c.startAfter);
        EXPECT_TRUE(windows().isLoaded<frmPCPrintAdjustmentReport>());
    }
    EXPECT_TRUE(letter().documents().isEmpty());

    // No Letter printer: the message, the window stays, the progress display stays hidden.
    database.exec("Delete from tbl_Printers");
    dialogs.clear();
    EXPECT_FALSE(window().cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Printer Error");
    EXPECT_EQ(dialogs.shown()[0].text, "There is currently no LETTER size printer assigned.");
    EXPECT_TRUE(windows().isLoaded<frmPCPrintAdjustmentReport>());
    EXPECT_TRUE(window().txtControl->isHidden());

    // An end before the start is accepted and finds nothing: one page under the last title.
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    // The period's rows are put in before the reversed dates are tried, so the empty result comes
    // from the dates and not from an empty database.
    seedPeriod();
    dialogs.clear();
    ASSERT_TRUE(window("07/31/2014", "07/01/2014").cmdPrint_Click());
    QStringList expected = header(1, "EXONERATED BILLS", "           Name Order");
    // header() writes the July period in its normal direction, so the line is built again with the
    // dates exchanged. No order was chosen in the window, which gives name order.
    expected[1] = QStringLiteral("039 ") + padded("BROOKFIELD", 30) + sp(19) +
                  "Transactions From 07/31/2014 To 07/01/2014" + sp(30) + "           Name Order";
    expected << QString() << sp(67) + "***  NO ADJUSTMENTS FOUND  ***";
    EXPECT_EQ(pageLines(letter(), 1), expected);
    EXPECT_EQ(letter().documents()[0].pages, 1);
}

// Draws a section straight onto a canvas with two equal entries, so that the position at which the
// second one starts can be set exactly.
TEST_F(PCAdjustmentReport, ABlockPastThePageFullLineStartsANewPageAtItStays)
{
    PCAdjustmentEntry e;
    e.master = BillRecord::fromValues({"Control", "BillNo"}, {"000002", "    2"});
    e.address = BillRecord::fromValues({"Name", "City", "State", "ZipCode"}, {"BAKER ANN", "NEWTOWN", "PA", "16002"});
    PCAdjustmentSection s;
    s.title = "ADJUSTED BILLS";
    s.entries = {e, e};
    PCAdjustmentHeading h;
    // An offset of 0 puts the second block right at the limit and 1 puts it just past. The pair
    // pins down that the comparison is strict.
    for (double offset : {0.0, 1.0}) {
        RecordingCanvas c;
        c.setOrientation(Orientation::Landscape);
        c.setFont(CanvasFont{"Courier New", 8, true});
        ReportPages pages = ReportPages::onPrinter(c, PageCounter::Device);
        pages.beginCopy();
        int n = 0;
        const double limit = c.pageHeight() - PCAdjustmentPageMargin;
        // The callback runs before an entry's position is tested, so moving the drawing position
        // on the second call decides where the second block goes.
        drawPCAdjustmentSection(pages, h, s, [&](const PCAdjustmentEntry&) {
            if (++n == 2)
                c.setCurrentY(limit + offset);
        });
        c.endDoc();
        int blocksOnPage1 = 0;
        for (const RecordingCanvas::Text& t : c.texts())
            blocksOnPage1 += t.page == 1 && t.text.startsWith(" 000002");
        // At the limit both blocks are on page 1; one unit further the second block opens page 2.
        EXPECT_EQ(blocksOnPage1, offset == 0 ? 2 : 1) << offset;
        // Either way the totals come on page 2 (after a block at the limit they would pass the bottom).
        EXPECT_EQ(c.documents()[0].pages, 2);
    }
}

// Prints through the same button, but reads the result from the PDF file, so it covers text that
// has to survive the real output path.
TEST_F(PCAdjustmentReport, TheListingReadsBackFromThePdf)
{
    seedPeriod();
    PdfOutput pdfs(database);
    ASSERT_TRUE(window().cmdPrint_Click());
    const QStringList files = pdfs.files();
    ASSERT_EQ(files.size(), 1);
    const QString text = PdfOutput::text(files[0]);
    // The texts are samples from the heading, the section titles, the clipped discount banner and
    // the exoneration's net amount, so a lost section or a lost minus sign would show.
    for (const char* t : {"Per Capita Adjustment Report", "ADDED BILLS", "ADJUSTED BILLS", "EXONERATED BILLS",
                          "County Paid at Discou", "TOWNSHIP PER CAPITA:", "Total Transactions:", "-$18.00"})
        EXPECT_TRUE(text.contains(QLatin1String(t))) << t;
    EXPECT_EQ(PdfOutput::pages(files[0]), 3);
}
