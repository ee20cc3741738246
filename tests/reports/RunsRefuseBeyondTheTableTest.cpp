/*
 * Checks that print and preview runs refuse to start when the data file holds a value the
 * program's tables don't allow. A table of runs pairs each window's button with the table it
 * reads, and the fixture's expectRefused stores a bad value there, clicks the button and expects
 * one critical dialog, no printing, no preview and an unchanged table. The tests feed it codes,
 * amounts, dates and numbers, putting good values back between cases because the runs share one
 * database. Two further tests widen this: one holds the wording against the judgement of the whole
 * file, the other records which tables a run's statements read and plants a bad value in each.
 */
#include "LeftForCollectionFixture.h"
#include "DataFileRows.h"
#include "ReadsRecorded.h"

#include "platform/Handlers.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "bills/frmPCPrint3UpLabels.h"
#include "bills/frmPCPrintTaxBills.h"
#include "bills/frmPCPrintSecondNotices.h"
#include "bills/frmREPrint3UpLabels.h"
#include "bills/frmREPrintSecondNotices.h"
#include "bills/frmREPrintTaxBills.h"
#include "bills/frmSchoolRETaxBillVennick.h"
#include "platform/ProgramState.h"
#include "reports/frmAct169Report.h"
#include "reports/frmPCPrintAddressReport.h"
#include "reports/frmPCPrintAdjustmentReport.h"
#include "reports/frmREPrintAddressReport.h"
#include "reports/frmREPrintAdjustmentReport.h"
#include "reports/frmPCPrintLeftForCollectionReport.h"
#include "reports/frmREPrintReceiptReport.h"
#include "reports/frmPCPrintReturnsProof.h"
#include "reports/frmPCPrintSummaryReport.h"
#include "reports/frmREPrintAct1ZeroAmounts.h"
#include "reports/frmREPrintLeftForCollectionReport.h"
#include "reports/frmREPrintLeftForCollectionReportStLt.h"
#include "reports/frmREPrintReturnsProof.h"
#include "reports/frmREPrintSummaryReport.h"
#include "utilities/FileJudgement.h"
#include "db/ReadJudgement.h"
#include "db/ColumnLimits.h"
#include "db/ProgramSchema.h"
#include "common/Text.h"
#include "db/ColumnCheck.h"

#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// A run over the whole file as the collector starts it: its Print clicked, or its Preview.
struct ReportRun
{
    const char* name;
    // Also the table expectRefused updates, compares before and after, and puts into the expected
    // words; the address runs further down name their table of changes here instead.
    const char* master;  // the bills it reads
    // Opens the window only when called. The table of runs is built before main starts, when no
    // window can exist yet, and each test needs the window opened after its bad value is stored.
    std::function<QPushButton*()> button;
};

template <class Window>
std::function<QPushButton*()> print()
{
    // Each call shows the window again and hands back its own button, so the pointer is good only
    // until the windows are closed.
    return [] { return windows().show<Window>().cmdPrint; };
}

template <class Window>
std::function<QPushButton*()> preview()
{
    return [] { return windows().show<Window>().cmdPrintPreview; };
}

// A period report over the year.
template <class Window>
std::function<QPushButton*()> overTheYear(bool preview = false)
{
    // The flag is captured by value because the lambda outlives this call. The dates typed in
    // enclose the 2014-06-01 that the address changes below carry.
    return [preview] {
        auto& w = windows().show<Window>();
        w.txtStartDate->setText(QStringLiteral("01/01/2014"));
        w.txtEndDate->setText(QStringLiteral("12/31/2014"));
        return preview ? w.cmdPrintPreview : w.cmdPrint;
    };
}

template <class Window>
std::function<QPushButton*()> secondNotices()
{
    return [] {
        auto& w = windows().show<Window>();
        // The number of the one bill SetUp inserts in each master, typed here without the padding
        // it is stored with.
        w.txtSBillNo->setText(QStringLiteral("1"));
        // The year of the district's rates: the run reads the bills once it has found them.
        w.txtYear->setText(QStringLiteral("2014"));
        w.optBillBoth->setChecked(true);
        return w.cmdOK;
    };
}

// The early bills in bill number order.
template <class Window>
std::function<QPushButton*()> taxBills()
{
    return [] {
        auto& w = windows().show<Window>();
        w.optBillEarly->setChecked(true);
        w.optBillNo->setChecked(true);
        w.txtNumberOfMailers->setText(QStringLiteral("10"));
        return w.cmdOK;
    };
}

// A run belongs here once for each way it can be started. The state's monthly report is one window
// listed under both masters, its print with LKMaster and its preview with PCMaster, so a bad value
// in either table has to stop it.
const ReportRun Runs[] = {
    {"RE Left For Collection", "LKMaster", print<frmREPrintLeftForCollectionReport>()},
    {"RE Left For Collection preview", "LKMaster", preview<frmREPrintLeftForCollectionReport>()},
    {"RE Left For Collection street light", "LKMaster", print<frmREPrintLeftForCollectionReportStLt>()},
    {"PC Left For Collection", "PCMaster", print<frmPCPrintLeftForCollectionReport>()},
    {"PC Left For Collection preview", "PCMaster", preview<frmPCPrintLeftForCollectionReport>()},
    {"RE returns proof", "LKMaster", print<frmREPrintReturnsProof>()},
    {"RE returns proof preview", "LKMaster", preview<frmREPrintReturnsProof>()},
    {"PC returns proof", "PCMaster", print<frmPCPrintReturnsProof>()},
    {"RE tax summary", "LKMaster", print<frmREPrintSummaryReport>()},
    {"RE tax summary preview", "LKMaster", preview<frmREPrintSummaryReport>()},
    {"PC tax summary", "PCMaster", print<frmPCPrintSummaryReport>()},
    {"homestead Act 1 zero amounts", "LKMaster", print<frmREPrintAct1ZeroAmounts>()},
    {"RE mailing labels", "LKMaster", print<frmREPrint3UpLabels>()},
    {"PC mailing labels", "PCMaster", print<frmPCPrint3UpLabels>()},
    {"RE second notices", "LKMaster", secondNotices<frmREPrintSecondNotices>()},
    {"PC second notices", "PCMaster", secondNotices<frmPCPrintSecondNotices>()},
    {"RE tax bills", "LKMaster", taxBills<frmREPrintTaxBills>()},
    {"PC tax bills", "PCMaster", taxBills<frmPCPrintTaxBills>()},
    {"RE school tax bills", "LKMaster",
     [] {
         auto& w = windows().show<frmSchoolRETaxBillVennick>();
         w.txtNumberOfMailers->setText(QStringLiteral("10"));
         return w.cmdOK;
     }},
    {"RE adjustment report", "LKMaster", overTheYear<frmREPrintAdjustmentReport>()},
    {"RE adjustment report preview", "LKMaster", overTheYear<frmREPrintAdjustmentReport>(true)},
    {"PC adjustment report", "PCMaster", overTheYear<frmPCPrintAdjustmentReport>()},
    {"state's monthly report", "LKMaster",
     [] {
         auto& w = windows().show<frmAct169Report>();
         // Combo indexes count from nought, so this picks the third entry of the list and the next
         // line the first of its own.
         w.cboMonth->setCurrentIndex(2);
         w.cboReportType->setCurrentIndex(0);
         return w.cmdPrint;
     }},
    {"state's monthly report preview", "PCMaster",
     [] {
         auto& w = windows().show<frmAct169Report>();
         w.cboMonth->setCurrentIndex(2);
         w.cboReportType->setCurrentIndex(0);
         return w.cmdPrintPreview;
     }},
};

// A value the bill's row holds beyond the table, and the judgement's words for it.
struct Beyond
{
    // Must exist in both LKMaster and PCMaster, since each value is tried on each run whichever
    // master it reads.
    const char* column;
    // Pasted into the update as it stands, so text needs its own single quotes.
    const char* stored;  // as an SQL literal
    const char* words;   // %1 the table
};

// The codes fail in different ways: a letter not on the list, the right letter in the wrong case,
// two characters where one belongs, and a right letter with a space before or after it. A check
// that trimmed or folded case before comparing would let some of these through.
const Beyond Values[] = {
    {"TPayFlag", "'Q'", "The table %1 holds a TPayFlag of 'Q' in bill 1; the program's TPayFlag holds D, F, P, X or a blank."},
    {"CPayFlag", "'p'", "The table %1 holds a CPayFlag of 'p' in bill 1; the program's CPayFlag holds D, F, P, X or a blank."},
    {"TPayFlag", "'ab'", "The table %1 holds a TPayFlag of 'ab' in bill 1; the program's TPayFlag holds D, F, P, X or a blank."},
    // The labels leave out "E" and "N" comparing without regard to case; the returns file writes it.
    {"Exempt", "'e'", "The table %1 holds an Exempt of 'e' in bill 1; the program's Exempt holds E, N or a blank."},
    // On no list of what the runs decide from, yet the current address is read from it: the bill
    // would go to its billed owner instead of its address change.
    {"CAddrFlag", "'a'", "The table %1 holds a CAddrFlag of 'a' in bill 1; the program's CAddrFlag holds A or a blank."},
    {"CAddrFlag", "'A '", "The table %1 holds a CAddrFlag of 'A ' in bill 1; the program's CAddrFlag holds A or a blank."},
    {"CAddrFlag", "' A'", "The table %1 holds a CAddrFlag of ' A' in bill 1; the program's CAddrFlag holds A or a blank."},
};

} // namespace

// Gives each test one bill numbered 1 in each master, so the same expected words, ending in "bill
// 1", fit real estate and per capita runs alike.
class RunsRefuseBeyondTheTable : public LeftForCollectionTest
{
protected:
    void SetUp() override
    {
        // Comes first because the lines below already write to the database it prepares.
        LeftForCollectionTest::SetUp();
        // Bill numbers are stored as text padded on the left to five characters; the refusals
        // quote this one as plain "bill 1".
        insertBill(QStringLiteral("    1"));
        // The district bills its county tax early: the notices' run reaches the bills.
        database.execDirect("Update Millfile set BillCounty = 'E' where District = '14'");
        database.insert("PCMaster", {{"District", "14"}, {"Ward", "0"}, {"BillNo", "    1"}, {"Name", "OWNER 1"},
                                     {"CPerCapita", 10.0}, {"PCPerCapita", 11.0}});
    }

    // Clicked with the value stored in the run's bills: refused in the words, nothing printed, no
    // preview, the file as it was.
    void expectRefused(const ReportRun& run, const QString& column, const QString& stored, const QString& words)
    {
        // The loops call this for many pairs of run and value, so a failure has to say which pair
        // it belongs to.
        SCOPED_TRACE(std::string(run.name) + " " + column.toStdString() + " " + stored.toStdString());
        // The three-argument form of arg fills all places in one pass, so a percent sign inside
        // the stored value would not be taken for a place marker.
        database.execDirect(QStringLiteral("Update %1 set %2 = %3").arg(QLatin1String(run.master), column, stored));
        // Taken after the bad value is stored: the comparison below shows that the run itself
        // wrote nothing to this table, not that the table is good.
        const QStringList before = database.rowsAsText(QLatin1String(run.master), QStringLiteral("BillNo"));
        dialogs.clear();
        // The button is fetched inside the click, so the window opens on the bad value, and a
        // dialog raised while opening counts towards the one allowed.
        QTest::mouseClick(run.button(), Qt::LeftButton);
        // An assertion rather than an expectation, because the next lines index the first dialog.
        // It leaves only this helper; the calling loop goes on to its next case.
        ASSERT_EQ(dialogs.shown().size(), 1u) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(dialogs.shown()[0].text, words.arg(QLatin1String(run.master)));
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
        // The printer's recording is not cleared in this helper, so a page printed by an earlier
        // run of the same test fails here too.
        EXPECT_TRUE(letterPrinter().nothingPrinted());
        EXPECT_FALSE(windows().isLoaded<frmPrintPreview>());
        EXPECT_EQ(database.rowsAsText(QLatin1String(run.master), QStringLiteral("BillNo")), before);
        windows().closeAllExcept();
    }
};

TEST_F(RunsRefuseBeyondTheTable, EachRunRefusesACodeOutsideItsListBeforeItPrints)
{
    for (const ReportRun& run : Runs)
        for (const Beyond& v : Values) {
            expectRefused(run, QLatin1String(v.column), QLatin1String(v.stored), QLatin1String(v.words));
            // Back to a blank, which each of these lists allows. Otherwise the next value, often
            // in another column, would meet this one still in the row and the words could name the
            // wrong column.
            database.execDirect(QStringLiteral("Update %1 set %2 = ' '").arg(QLatin1String(run.master),
                                                                             QLatin1String(v.column)));
        }
}

TEST_F(RunsRefuseBeyondTheTable, EachRunRefusesATextInAnAmountNeverReadingItAsNought)
{
    for (const ReportRun& run : Runs) {
        // Each master needs an amount column of its own, as the two tables don't share these.
        const QString column = QLatin1String(run.master) == QLatin1String("LKMaster") ? QStringLiteral("Twp")
                                                                                     : QStringLiteral("CPerCapita");
        // SQLite keeps text it can't convert even in a numeric column, and reading that text as a
        // number would quietly give 0. The run must stop instead of printing a bill with nothing
        // due.
        expectRefused(run, column, QStringLiteral("'abc'"),
                      QStringLiteral("The table %1 holds a ") + column
                          + QStringLiteral(" of 'abc' in bill 1; the program's ") + column
                          + QStringLiteral(" holds a number."));
        // A true number this time, but far outside the range of an amount. The literal 1e300 comes
        // back in the words as 1.0e+300, the way SQLite writes it as text.
        expectRefused(run, column, QStringLiteral("1e300"),
                      QStringLiteral("The table %1 holds a ") + column
                          + QStringLiteral(" of 1.0e+300 in bill 1; the program's ") + column
                          + QStringLiteral(" runs from -922,337,203,685,477.50 to 922,337,203,685,477.50."));
        // The next run may read the same master, so its amount must be a number again before
        // another column or value is judged.
        database.execDirect(QStringLiteral("Update %1 set %2 = 0").arg(QLatin1String(run.master), column));
    }
}

TEST_F(RunsRefuseBeyondTheTable, AVersionBeyondTheTableIsRefusedToo)
{
    // 'A' is on the master's own list, so the bill passes and the 'x' in the LKAdjust row is the
    // only value left to refuse.
    database.execDirect(QStringLiteral("Update LKMaster set AdjFlag = 'A'"));
    database.insert("LKAdjust", {{"BillNo", "    1"}, {"AdjNo", 1}, {"AdjDate", "2014-06-01"}, {"AdjFlag", "x"}});
    dialogs.clear();
    QTest::mouseClick(windows().show<frmREPrintLeftForCollectionReport>().cmdPrint, Qt::LeftButton);
    // Comparing the whole list also fails if a second dialog follows the first.
    EXPECT_EQ(dialogs.texts(), QStringList{"The table LKAdjust holds an AdjFlag of 'x' in bill 1; the program's "
                                           "AdjFlag holds A, X or a blank."});
    EXPECT_TRUE(letterPrinter().nothingPrinted());
}

// The address reports decide from the changes' own numbers, days and reportable marks.
TEST_F(RunsRefuseBeyondTheTable, TheAddressReportsRefuseAChangeBeyondTheTable)
{
    const ReportRun runs[] = {
        {"RE address report", "LKAddress", overTheYear<frmREPrintAddressReport>()},
        {"RE address report preview", "LKAddress", overTheYear<frmREPrintAddressReport>(true)},
        {"PC address report", "PCAddress", overTheYear<frmPCPrintAddressReport>()},
    };
    // The change is inserted and deleted for each run because two of the runs share LKAddress; a
    // row left over would put two changes in the table.
    for (const ReportRun& run : runs) {
        const QString table = QLatin1String(run.master);
        database.insert(table, {{"BillNo", "    1"}, {"AddrID", 1}, {"Name", "NEW OWNER"}, {"ADate", "2014-06-01"}});
        expectRefused(run, QStringLiteral("ADate"), QStringLiteral("'abc'"),
                      QStringLiteral("The table %1 holds an ADate of 'abc' in bill 1; the program's ADate holds a "
                                     "calendar day, as yyyy-mm-dd."));
        // ADate still holds 'abc' from the call above, yet the words expected are those for
        // AddrID. The case therefore also depends on AddrID being judged ahead of ADate.
        expectRefused(run, QStringLiteral("AddrID"), QStringLiteral("'x'"),
                      QStringLiteral("The table %1 holds an AddrID of 'x' in bill 1; the program's AddrID holds a number."));
        database.execDirect("Delete from " + table);
    }
}

// The check before a run and the judgement of the file (Verify Data Integrity, Backup, Restore)
// tell the same value in the same words.
TEST_F(RunsRefuseBeyondTheTable, TheWordsAreTheJudgementsOfTheFile)
{
    // Beyond codes and amounts, the cases take in a blob, x'00', which is neither text nor number,
    // and a bill number of six characters where the stored ones have five.
    const struct
    {
        const char* table;
        const char* column;
        const char* stored;
    } cases[] = {
        {"LKMaster", "TPayFlag", "'Q'"},   {"LKMaster", "HFFlag", "'a'"},      {"LKMaster", "SPayFlag", "'ii'"},
        {"LKMaster", "Twp", "'abc'"},      {"LKMaster", "PSchool", "1e300"},   {"PCMaster", "SPayFlag", "'I'"},
        {"PCMaster", "TPerCapita", "x'00'"}, {"LKMaster", "BillNo", "'123456'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const QString table = QLatin1String(c.table), column = QLatin1String(c.column);
        // SQLite's quote() returns the value as an SQL literal, so text keeps its quotes and a
        // null stays NULL, and it can be pasted straight into the update that restores it. One
        // value goes back to all rows, which suits a table with a single bill.
        const QString kept = database.scalar(QStringLiteral("Select quote(%1) from %2").arg(column, table)).toString();
        database.execDirect(QStringLiteral("Update %1 set %2 = %3").arg(table, column, QLatin1String(c.stored)));
        // Returns only the first bad value, so each case has to be restored before the next or the
        // words compared would belong to an earlier one.
        const std::optional<QString> words = ColumnCheck::firstBeyondTheTable(database.db(), {ColumnCheck::ColumnsRead(table)});
        const std::vector<FileFinding> findings = judgeDataFile(database.dataFile(), 1000);
        ASSERT_TRUE(words);
        // The judgement covers the whole file and returns a list, so the finding is looked up by
        // table and column instead of by position.
        const auto found = std::find_if(findings.begin(), findings.end(), [&](const FileFinding& f) {
            return f.table == table && f.column == column;
        });
        ASSERT_NE(found, findings.end());
        EXPECT_EQ(*words, found->text);
        database.execDirect(QStringLiteral("Update %1 set %2 = %3").arg(table, column, kept));
    }
}

TEST_F(RunsRefuseBeyondTheTable, ReceiptsForDepositRefusesBeforeItPrints)
{
    // The words quote a receipt by its number split up: 201407200001 becomes 2014-07-20-0001, the
    // day followed by a four-digit count.
    database.insert("LKReceipt", {{"BillNo", "    1"}, {"Recnum", "201407200001"}, {"RDate", "2014-07-20"},
                                  {"County", 10.0}, {"CPayFlag", "F"}});
    const struct
    {
        // A whole assignment list, applied on top of the case before. The third case sets CPayFlag
        // back to 'F' and the fourth sets County back to 10, so each leaves just one bad value;
        // keep that up when adding or reordering cases. 'X' is refused here though the bills'
        // CPayFlag allows it.
        const char* set;
        const char* words;
    } cases[] = {
        {"CPayFlag = 'X'", "The table LKReceipt holds a CPayFlag of 'X' in receipt 2014-07-20-0001; the program's "
                           "CPayFlag holds D, F, P or a blank."},
        {"CPayFlag = 'f'", "The table LKReceipt holds a CPayFlag of 'f' in receipt 2014-07-20-0001; the program's "
                           "CPayFlag holds D, F, P or a blank."},
        {"CPayFlag = 'F', County = 'abc'", "The table LKReceipt holds a County of 'abc' in receipt 2014-07-20-0001; "
                                           "the program's County holds a number."},
        {"County = 10, VDate = 'abc'", "The table LKReceipt holds a VDate of 'abc' in receipt 2014-07-20-0001; the "
                                       "program's VDate holds a calendar day, as yyyy-mm-dd."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        database.execDirect(QStringLiteral("Update LKReceipt set %1").arg(QLatin1String(c.set)));
        ReceiptReportOrder = "RECN";
        auto& w = windows().show<frmREPrintReceiptReport>();
        // The range has to take in the receipt's day, 2014-07-20.
        w.txtStartDateEntered->setText(QStringLiteral("07/01/2014"));
        w.txtEndDateEntered->setText(QStringLiteral("07/31/2014"));
        dialogs.clear();
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        EXPECT_EQ(dialogs.texts(), QStringList{QLatin1String(c.words)});
        EXPECT_TRUE(letterPrinter().nothingPrinted());
        windows().closeAllExcept();
    }
}

// Built from what the runs' own statements read, as SQLite names it, not from a list of tables: for
// each run and each table of the program's its statements read in a deciding column, a value beyond
// the table in the first such column of one row of it is refused in words naming the table and the
// column, with nothing printed and no preview. A run that starts reading a table or column nothing
// judges fails here.
TEST_F(RunsRefuseBeyondTheTable, EachRunIsJudgedInEveryTableItsStatementsRead)
{
    for (const ReportRun& run : Runs) {
        SCOPED_TRACE(run.name);
        QList<ReadJudgement::TableRead> read;
        {
            // Records only while it is in scope. The run goes through here on the good file, so
            // its statements are all reached and not cut short by a refusal, and the list is
            // copied out before the recorder goes.
            const ReadsRecorded recorded(database.db());
            QTest::mouseClick(run.button(), Qt::LeftButton);
            read = recorded.tables();
        }
        // The good run may have left its preview open, which would fail the check for no preview
        // below.
        windows().closeAllExcept();
        dialogs.clear();
        EXPECT_FALSE(read.isEmpty());
        for (const ReadJudgement::TableRead& t : read) {
            // min() over an empty table gives null, which turns into an empty string, and such a
            // table is skipped.
            const QString rowid = database.scalar(QStringLiteral("Select min(rowid) from %1").arg(t.table)).toString();
            if (rowid.isEmpty())
                continue;  // no row to hold a value
            // Asserted because the next lines dereference it: a table in the list without a
            // deciding column read from it stops the test.
            const std::optional<ProgramSchema::Column> column = firstDecidingColumnRead(t);
            ASSERT_TRUE(column) << t.table.toStdString();
            SCOPED_TRACE((t.table + QLatin1Char('.') + column->name).toStdString());
            // Held in a named variable so that it lives until the end of this pass; a bare
            // temporary would be gone before the click.
            const PlantedBeyond planted(database, t.table, *column, rowid);
            // Taken once the value is planted, and over the whole file rather than one table, so a
            // write by the run to any table shows up.
            const QStringList before = rowsOf(database.dataFile());
            // Needed here, unlike in expectRefused, because the good run above may have printed.
            letterPrinter().clearRecording();
            dialogs.clear();
            // Opened from its menu: a window whose own look-up refuses does not open.
            QPushButton* button = nullptr;
            // The button stays null when opening the window is refused, so the click is made only
            // if the opening went through. The refusal's dialog is then already recorded.
            if (RunTrapped([&] { button = run.button(); }))
                QTest::mouseClick(button, Qt::LeftButton);
            const QString named = planted.named();
            const auto& boxes = dialogs.shown();
            // One dialog naming the planted table and column is enough. The count is not held to
            // one as in expectRefused, since the refusal may come from opening the window or from
            // the run.
            EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const auto& b) { return b.text.contains(named); }))
                << dialogs.texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(letterPrinter().nothingPrinted());
            EXPECT_FALSE(windows().isLoaded<frmPrintPreview>());
            EXPECT_EQ(rowsOf(database.dataFile()), before);
            windows().closeAllExcept();
        }
    }
}
