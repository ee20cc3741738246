/*
 * Puts values the program does not know into single table rows and checks that reports, file
 * creation and distribution runs refuse them in words, naming table, column, value and receipt or
 * row. The pattern repeats: spoil a value, take a snapshot of the table, press the button, then
 * compare boxes, output and table. The first fixture serves the reports and brings seeded
 * distributions with a recording printer; the second serves the runs that write stamps and files.
 * Reading only its own distribution's rows is part of what is tested, so some tests plant a bad
 * value that must be passed over.
 */
#include "DistributionFixture.h"
#include "platform/Handlers.h"
#include "ReportFixture.h"

#include "platform/WindowRegistry.h"
#include "printing/frmPrintPreview.h"
#include "distribution/Distribution.h"
#include "distribution/frmPCPrintDistributionCounty.h"
#include "distribution/frmPCPrintDistributionRefunds.h"
#include "distribution/frmRECreateDistributionFile.h"
#include "distribution/frmREDistributeReceipts.h"
#include "distribution/frmREDistributeRefunds.h"
#include "distribution/frmPCDistributeRefunds.h"
#include "distribution/frmREPrintDistributionCounty.h"
#include "distribution/frmREPrintDistributionRefunds.h"
#include "distribution/frmREPrintDistributionSchool.h"
#include "distribution/frmREPrintDistributionTwp.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

namespace {

// A distribution report as the collector starts it.
struct ReportRun
{
    const char* name;
    // A function and not a pointer, because calling it is what opens the window. Each run gets its
    // window when it needs it, and the opening itself can be put under a trap.
    std::function<QPushButton*()> button;
    // True for printing, which asks for a number of copies first; a preview goes straight to
    // reading.
    bool asksCopies;
};

// The window type is fixed by the template argument, so the lambda captures nothing and can be
// kept and called at any time.
template <class Window>
ReportRun printOf(const char* name)
{
    return {name, [] { return ShowWindow<Window>().cmdPrint; }, true};
}

template <class Window>
ReportRun previewOf(const char* name)
{
    return {name, [] { return ShowWindow<Window>().cmdPrintPreview; }, false};
}

// Has to match the box word for word: besides being compared, it picks the box during which a test
// changes the data.
const QString CopiesAsked = QStringLiteral("Enter the number of distribution reports to print:");

// The title of the first box shown, empty when none was.
QString firstTitle(const ScriptedDialogs& dialogs)
{
    // A missing box gives an empty title and a failed comparison instead of an index past the end.
    return dialogs.shown().empty() ? QString() : dialogs.shown()[0].title;
}

} // namespace

class DistributionReportsRefuseBeyondTheTable : public DistributionReportTest
{
protected:
    // The base seeds distributions for the county and the municipality only. The school and the
    // per capita county get a distribution 1 here, and the per capita row is stamped 201401 to
    // belong to it, so that these windows too have something to report.
    void SetUp() override
    {
        DistributionReportTest::SetUp();
        seedCountyDistribution();
        insertDisbDate(1, QDate(2014, 6, 30), QStringLiteral("S"));
        insertDisbDate(1, QDate(2014, 6, 30), QStringLiteral("C"), QStringLiteral("PC"));
        insertPCRow("PCDistribution", "C", "201401", "201406010007", "OWNER 7", "D", {{"PerCapita", 10.0}});
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        DistributionReportTest::TearDown();
    }
};

// Each report asks its copies first, then judges what it reads: refused, nothing is printed. The
// distributions' dates are judged as the number typed is looked up among them, before the copies.
TEST_F(DistributionReportsRefuseBeyondTheTable, EachReportRefusesAfterItsCopiesAndBeforeItPrints)
{
    // The stamps follow the seeded dates: the municipality is at distribution 3, the school at 1.
    // With other stamps the reports would not read these rows and would have nothing to refuse.
    insertRow("LKDistribution", "T", "201403", "201406060006", "  106", 0, "TWP ROW", "F", {{"Twp", 10.0}});
    insertRow("LKDistribution", "S", "201401", "201406070007", "  107", 0, "SCHOOL ROW", "F", {{"School", 10.0}});
    // Named locals, because the table below stores their addresses; they must live as long as the
    // loop.
    const ReportRun county = printOf<frmREPrintDistributionCounty>("county");
    const ReportRun countyPreview = previewOf<frmREPrintDistributionCounty>("county preview");
    const ReportRun municipal = printOf<frmREPrintDistributionTwp>("municipal");
    const ReportRun school = printOf<frmREPrintDistributionSchool>("school");
    const ReportRun perCapita = printOf<frmPCPrintDistributionCounty>("per capita county");
    const struct
    {
        const char* table;
        // Holds the assignment and its where clause together, as the text after "set" in the
        // update. reset names the same row, so the two must be changed as a pair.
        const char* set;    // one row's value, as SQL
        const char* reset;  // the value it had
        const char* words;
        // A value can be listed for several reports, and each one must refuse it by itself.
        QList<const ReportRun*> runs;  // the reports that read the row
        // Set for the tbl_DisbDates case. Row 2 there is the municipality's distribution 1, the
        // second row the seed writes, which is why its reset is T. Reports of the other bodies
        // refuse it as well, since the look-up judges the dates before any body is chosen.
        bool atLookUp = false;         // refused as the window looks up the distributions, as it opens
    } values[] = {
        {"LKDistribution", "CPayFlag = 'Q' where Recnum = '201406030003'", "CPayFlag = 'P' where Recnum = '201406030003'",
         "The table LKDistribution holds a CPayFlag of 'Q' in receipt 2014-06-03-0003; the program's CPayFlag holds "
         "D, F, P or a blank.",
         {&county, &countyPreview}},
        {"LKDistribution", "CPayFlag = 'f' where Recnum = '201406030003'", "CPayFlag = 'P' where Recnum = '201406030003'",
         "The table LKDistribution holds a CPayFlag of 'f' in receipt 2014-06-03-0003; the program's CPayFlag holds "
         "D, F, P or a blank.",
         {&county}},
        {"LKVoidDistribution", "PCounty = 'abc' where Recnum = '201405150009'", "PCounty = 0 where Recnum = '201405150009'",
         "The table LKVoidDistribution holds a PCounty of 'abc' in receipt 2014-05-15-0009; the program's PCounty "
         "holds a number.",
         {&county, &countyPreview}},
        {"LKDistribution", "TPayFlag = 'Q' where Recnum = '201406060006'", "TPayFlag = 'F' where Recnum = '201406060006'",
         "The table LKDistribution holds a TPayFlag of 'Q' in receipt 2014-06-06-0006; the program's TPayFlag holds "
         "D, F, P or a blank.",
         {&municipal}},
        {"LKDistribution", "School = 'abc' where Recnum = '201406070007'", "School = 10 where Recnum = '201406070007'",
         "The table LKDistribution holds a School of 'abc' in receipt 2014-06-07-0007; the program's School holds a "
         "number.",
         {&school}},
        {"PCDistribution", "CPayFlag = 'x' where Recnum = '201406010007'", "CPayFlag = 'D' where Recnum = '201406010007'",
         "The table PCDistribution holds a CPayFlag of 'x' in receipt 2014-06-01-0007; the program's CPayFlag holds "
         "D, F, P or a blank.",
         {&perCapita}},
        {"tbl_DisbDates", "CTS = 'Q' where rowid = 2", "CTS = 'T' where rowid = 2",
         "The table tbl_DisbDates holds a CTS of 'Q' in row 2; the program's CTS holds C, T, S or a blank.",
         {&county, &countyPreview, &municipal, &school, &perCapita},
         true},
    };
    for (const auto& v : values) {
        const QString table = QLatin1String(v.table);
        database.execDirect(QStringLiteral("Update %1 set %2").arg(table, QLatin1String(v.set)));
        // Taken after the value is spoiled, so the comparison shows that the refused report
        // neither mended nor changed anything.
        const QStringList changed = database.rowsAsText(table, QStringLiteral("rowid"));
        for (const ReportRun* run : v.runs) {
            SCOPED_TRACE(std::string(run->name) + ": " + v.set);
            dialogs.clear();
            if (v.atLookUp) {
                // Opened from its menu: the window's look-up of the distributions refuses, and it
                // does not open.
                EXPECT_FALSE(RunTrapped([&] { (void)run->button(); }));
                EXPECT_EQ(dialogs.texts(), QStringList{QLatin1String(v.words)});
                // The refusal comes while the window is being opened, so no window may be left in
                // the registry.
                EXPECT_TRUE(windows().loadedWindows().isEmpty());
                EXPECT_TRUE(letterPrinter().documents().isEmpty());
                EXPECT_EQ(database.rowsAsText(table, QStringLiteral("rowid")), changed);
                // There is no window to click or to close in this case.
                continue;
            }
            const bool asksCopies = run->asksCopies;
            // An answer is queued only for a button that asks; the preview shows the refusal as
            // its first and only box.
            if (asksCopies)
                dialogs.type("1");
            // A real click on the button, so the refusal has to come out through the handler as a
            // box and not as an exception in the test.
            QTest::mouseClick(run->button(), Qt::LeftButton);
            EXPECT_EQ(dialogs.texts(), asksCopies ? QStringList({CopiesAsked, QLatin1String(v.words)})
                                                  : QStringList{QLatin1String(v.words)});
            // back() on an empty list is undefined, so the test stops here when no box came.
            ASSERT_FALSE(dialogs.shown().empty());
            EXPECT_EQ(dialogs.shown().back().title, "Print Distribution Report");
            // Judged before drawing starts: not even an empty document may have been begun, and no
            // preview opened.
            EXPECT_TRUE(letterPrinter().documents().isEmpty());
            EXPECT_FALSE(windows().isLoaded<frmPrintPreview>());
            EXPECT_EQ(database.rowsAsText(table, QStringLiteral("rowid")), changed);
            // Closed so that the next run opens its window anew and looks up the distributions
            // again.
            windows().closeAllExcept();
        }
        // Put back before the next value is set, otherwise a report reading both rows could refuse
        // the earlier one and show the wrong words.
        database.execDirect(QStringLiteral("Update %1 set %2").arg(table, QLatin1String(v.reset)));
    }
}

// A pay flag another program (a connection of its own) writes while the copies box is up is judged as the run starts to read:
// refused in words, nothing printed.
TEST_F(DistributionReportsRefuseBeyondTheTable, AValueWrittenWhileTheCopiesBoxIsUpIsRefused)
{
    // Registered before the click, since the box is shown and answered inside it. The flag is
    // still P when the window opens and Q by the time the copies are entered, so a check made only
    // before the box would miss it.
    dialogs.whileShown(CopiesAsked, [&] {
        database.execDirect("Update LKDistribution set CPayFlag = 'Q' where Recnum = '201406030003'");
    });
    dialogs.type("1");
    QTest::mouseClick(ShowWindow<frmREPrintDistributionCounty>().cmdPrint, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{CopiesAsked, "The table LKDistribution holds a CPayFlag of 'Q' in receipt 2014-06-03-0003; the "
                                        "program's CPayFlag holds D, F, P or a blank."}));
    EXPECT_EQ(dialogs.shown().back().title, "Print Distribution Report");
    EXPECT_EQ(dialogs.shown().back().icon, DialogIcon::Critical);
    // The one copy asked for was accepted, and still nothing reached the printer.
    EXPECT_TRUE(letterPrinter().documents().isEmpty());
}

// A distribution whose dates' row holds a type beyond the table is not read as none: the report
// names the value, not a number out of range.
TEST_F(DistributionReportsRefuseBeyondTheTable, ADistributionTypeBeyondTheTableIsTheCauseTold)
{
    // Lower case is enough to be beyond the table: 're' is not taken for RE. If the row were
    // skipped instead, distribution 4 would seem not to exist.
    insertDisbDate(4, QDate(2014, 7, 1), QStringLiteral("C"), QStringLiteral("re"));
    // The message names the row, so its number is read from the database rather than counted from
    // the seed.
    const int row = database.scalar("Select rowid from tbl_DisbDates where DisbNum = 4").toInt();
    // Opened from its menu, the window's look-up of the distributions names the value, and the
    // window does not open.
    dialogs.clear();
    // RunTrapped gives false when the call inside was refused; the refusal has already been shown
    // as a box by then.
    EXPECT_FALSE(RunTrapped([] { ShowWindow<frmREPrintDistributionCounty>(); }));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("The table tbl_DisbDates holds a DisbType of 're' in row %1; "
                                                          "the program's DisbType holds RE, PC or a blank.")
                                               .arg(row)});
    EXPECT_FALSE(windows().isLoaded<frmREPrintDistributionCounty>());
    EXPECT_TRUE(letterPrinter().documents().isEmpty());
    EXPECT_FALSE(windows().isLoaded<frmPrintPreview>());
}

// The list of a refund distribution asks about the refunds it lists, and only those.
TEST_F(DistributionReportsRefuseBeyondTheTable, TheRefundListsRefuseBeforeTheyPrint)
{
    // Types the number and hands back the window's address so that the button can be picked in the
    // same expression. The window belongs to the registry, so the address stays good after the
    // lambda returns.
    const auto typed = [](auto& w) {
        w.txtDisbNum->setText(QStringLiteral("5"));
        return &w;
    };
    const struct
    {
        const char* name;
        const char* table;
        std::function<QPushButton*()> button;
    } runs[] = {
        {"RE refunds", "LKRefund", [&] { return typed(ShowWindow<frmREPrintDistributionRefunds>())->cmdPrint; }},
        {"RE refunds preview", "LKRefund",
         [&] { return typed(ShowWindow<frmREPrintDistributionRefunds>())->cmdPrintPreview; }},
        {"PC refunds", "PCRefund", [&] { return typed(ShowWindow<frmPCPrintDistributionRefunds>())->cmdPrint; }},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        const QString table = QLatin1String(run.table);
        // The common part of two refunds. One is stamped 201405, the list asked for by the 5 typed
        // above; the other 201400, still waiting.
        const QVariantMap refund{{"Control", "C101"}, {"BillNo", "  101"},    {"RecNum", "201406020007"},
                                 {"RecNumID", 1},      {"Name", "PAYEE"},      {"Refund", 12.25},
                                 {"RDate", "2014-06-02"}};
        QVariantMap listed = refund, other = refund;
        listed.insert("DisbNum", "201405");
        other.insert("DisbNum", "201400");
        other.insert("RecNum", "201406020008");
        database.insert(table, listed);
        database.insert(table, other);
        // Another distribution's refund is not this list's to refuse.
        database.execDirect("Update " + table + " set Refund = 'abc' where DisbNum = '201400'");
        // One column at a time, a number and a date, each with its own words for what the column
        // holds.
        for (const char* set : {"Refund = 'abc'", "RDate = 'abc'"}) {
            SCOPED_TRACE(set);
            database.execDirect("Update " + table + " set " + set + " where DisbNum = '201405'");
            const QStringList before = database.rowsAsText(table, QStringLiteral("rowid"));
            dialogs.clear();
            QTest::mouseClick(run.button(), Qt::LeftButton);
            // The first word of the assignment: "Refund = 'abc'" gives Refund, "RDate = 'abc'"
            // gives RDate. The message reads "a Refund" but "an RDate", hence the added n.
            const QString column = QString::fromLatin1(set).section(QLatin1Char(' '), 0, 0);
            EXPECT_EQ(dialogs.texts(),
                      QStringList{"The table " + table + " holds a" + (column == "Refund" ? "" : "n") + " " + column
                                  + " of 'abc' in receipt 2014-06-02-0007; the program's " + column
                                  + (column == "Refund" ? " holds a number." : " holds a calendar day, as yyyy-mm-dd.")});
            EXPECT_EQ(firstTitle(dialogs), "Print Distributed Refunds");
            EXPECT_TRUE(letterPrinter().documents().isEmpty());
            EXPECT_FALSE(windows().isLoaded<frmPrintPreview>());
            // The waiting refund still holds 'abc' in this snapshot; it is never named in the box,
            // because the list does not read it.
            EXPECT_EQ(database.rowsAsText(table, QStringLiteral("rowid")), before);
            windows().closeAllExcept();
            // Resets both columns whichever was spoiled, so the date case starts from a good
            // amount.
            database.execDirect("Update " + table + " set Refund = 12.25, RDate = '2014-06-02' where DisbNum = '201405'");
        }
        // LKRefund is used by two of the runs, and each inserts the same two refunds, so the table
        // is emptied in between.
        database.execDirect("Delete from " + table);
    }
}

// A report reads the rows of its own distribution: a value beyond the table in another's is not its
// to refuse.
TEST_F(DistributionReportsRefuseBeyondTheTable, AValueInAnotherDistributionIsLeftToItsOwnReport)
{
    // Stamped 201402, while the window offers distribution 3 by itself, the latest one seeded. The
    // flag Q is thus in the table the report reads from but outside the rows it asks for.
    insertRow("LKDistribution", "C", "201402", "201405010001", "  201", 0, "EARLIER ONE", "Q", {{"County", 10.0}});
    dialogs.type("1");
    // True tells that the report was printed; the second box confirms it, with no refusal in
    // between.
    EXPECT_TRUE(ShowWindow<frmREPrintDistributionCounty>().cmdPrint_Click());
    EXPECT_EQ(dialogs.texts(), QStringList({"Enter the number of distribution reports to print:", "Printing Complete."}));
}

// Works on receipts and refunds not yet distributed and on the distributions folder, so it stands
// on the other fixture and needs no printer.
class DistributionRunsRefuseBeyondTheTable : public DistributionTest
{
protected:
    // The windows close before the base takes down what they were opened on.
    void TearDown() override
    {
        windows().closeAllExcept();
        DistributionTest::TearDown();
    }
    ScriptedDialogs dialogs;
};

TEST_F(DistributionRunsRefuseBeyondTheTable, DistributeReceiptsRefusesAndWritesNothing)
{
    insertReceipt("LKReceipt", "201403150002", {{"BillNo", "  300"}, {"County", 1.0}, {"CPayFlag", "F"}});
    // Only the county is ticked below, yet the bad flag sits in the municipal column of a second
    // receipt. It still stops the run, and the sound first receipt is not distributed either.
    insertReceipt("LKReceipt", "201403150003", {{"BillNo", "  301"}, {"Twp", 2.0}, {"TPayFlag", "p"}});
    auto& w = windows().show<frmREDistributeReceipts>();
    w.chkCounty->setChecked(true);
    w.txtCDisbDate->setText(QStringLiteral("03/31/2014"));
    // Drops any box that came up while the window opened, so what is compared belongs to the
    // click.
    dialogs.clear();
    QTest::mouseClick(w.cmdDistribute, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{"The table LKReceipt holds a TPayFlag of 'p' in receipt 2014-03-15-0003; "
                                           "the program's TPayFlag holds D, F, P or a blank."});
    EXPECT_EQ(firstTitle(dialogs), "Distribute Receipts");
    // No rows, no date and no file: a refused run leaves no number used up, so it can be repeated
    // once the value is put right.
    EXPECT_EQ(database.count("LKDistribution"), 0);
    EXPECT_EQ(database.count("tbl_DisbDates"), 0);
    // The folder may be missing or may be there and empty; a file in it is what would fail.
    EXPECT_FALSE(QDir(home.distributions()).exists() && !QDir(home.distributions()).isEmpty());
}

TEST_F(DistributionRunsRefuseBeyondTheTable, RecreateRefusesAndLeavesTheFileAsItWas)
{
    // The distribution is made for real with a good amount, so that its row exists under number 3
    // before the amount is spoiled.
    insertReceipt("LKReceipt", "201403150002", {{"BillNo", "  300"}, {"County", 1.0}, {"CPayFlag", "F"}});
    DistributionRun run{"14", "1", "2014", {}};
    run.bodies = {BodyRun{CountyBody, 3, {2014, 3, 31}, false, {}}};
    DistributeReceipts(database.db(), TaxKind::RealEstate, run);
    const QString file = distFile("RE14County201403.txt");
    QFile written(file);
    // Marked with other content, because a file recreated from the same receipt could look just
    // like the old one.
    ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
    written.write("untouched\r\n");
    written.close();
    // No where clause is needed: the run above wrote a single row.
    database.execDirect(QStringLiteral("Update LKDistribution set County = 'abc'"));
    auto& w = windows().show<frmRECreateDistributionFile>();
    w.txtDisbNum->setText(QStringLiteral("3"));
    dialogs.clear();
    QTest::mouseClick(w.cmdCreate, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{"The table LKDistribution holds a County of 'abc' in receipt "
                                           "2014-03-15-0002; the program's County holds a number."});
    EXPECT_EQ(firstTitle(dialogs), "Create Distribution File");
    // The old content is intact, so the rows are judged before the file is opened for writing or
    // replaced.
    EXPECT_EQ(fileBytes(file), QByteArray("untouched\r\n"));
}

// The bad value is in the id that tells refunds of one receipt apart. No answer is queued, and the
// refusal must be the only box: the question about distributing the refund may not come first.
TEST_F(DistributionRunsRefuseBeyondTheTable, DistributeRefundsRefusesBeforeItShowsAWaitingRefund)
{
    const struct
    {
        const char* table;
        std::function<QPushButton*()> button;
    } runs[] = {
        {"LKRefund", [] { return windows().show<frmREDistributeRefunds>().cmDistributeRefunds; }},
        {"PCRefund", [] { return windows().show<frmPCDistributeRefunds>().cmDistributeRefunds; }},
    };
    for (const auto& run : runs) {
        const QString table = QLatin1String(run.table);
        SCOPED_TRACE(table.toStdString());
        database.insert(table, {{"Control", "C101"}, {"BillNo", "  101"}, {"RecNum", "201403010001"}, {"RecNumID", 1},
                                {"Name", "PAYEE"}, {"Refund", 12.25}, {"DisbNum", "201400"}, {"RDate", "2014-03-01"}});
        database.execDirect("Update " + table + " set RecNumID = 'abc'");
        const QStringList before = database.rowsAsText(table, QStringLiteral("rowid"));
        dialogs.clear();
        QTest::mouseClick(run.button(), Qt::LeftButton);
        EXPECT_EQ(dialogs.texts(), QStringList{"The table " + table + " holds a RecNumID of 'abc' in receipt "
                                               "2014-03-01-0001; the program's RecNumID holds a number."});
        EXPECT_EQ(firstTitle(dialogs), "Distribute Refunds");
        // The stamp is part of the snapshot, so the refund is still waiting under 201400.
        EXPECT_EQ(database.rowsAsText(table, QStringLiteral("rowid")), before);
        windows().closeAllExcept();
    }
}
