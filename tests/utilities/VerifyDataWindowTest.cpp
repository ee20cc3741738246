/*
 * Drives the data verification window over a SQLite test file and checks three results: the boxes
 * shown, the log drawn on a recording canvas, and what is left in the file. A typical test inserts
 * rows, shows the window and calls cmdVerify_Click(), then compares dialogs, the canvas and
 * directRows() with what it expects. The window outlives its click until deferred deletes are
 * sent, so tests hold it in a QPointer and call processDeletes() before they look for it to be
 * gone. Failures come from writes that fail by number, locks held on the file, a dropped table and
 * a printer that throws. The last tests call compaction and the column rules without the window.
 */
#include "DataFileWaits.h"
#include "StandInWindow.h"

#include "app/frmLevykeep.h"
#include "common/Text.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "platform/PrintError.h"
#include "platform/frmMessage.h"
#include "printing/Printers.h"
#include "utilities/DataFile.h"
#include "utilities/FieldDefaults.h"
#include "utilities/FileJudgement.h"
#include "utilities/frmVerifyData.h"

#include "FakePrinters.h"
#include "EveryWriteFailing.h"
#include "FailingWrites.h"
#include "HeldWriteLock.h"
#include "PdfOutput.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "DataFileRows.h"
#include "VerifyDataFixture.h"

#include <QTest>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

namespace {

// No event loop runs between the statements of a test, so an object given to deleteLater() lives
// on until its deferred delete is sent by hand. The null receiver covers every object with such an
// event waiting.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Name, declared type, NOT NULL and default of each column.
std::vector<QStringList> definitionOf(const QString& file, const QString& table)
{
    std::vector<QStringList> out;
    for (const QStringList& r : directRows(file, QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        out.push_back({r[1], r[2], r[3], r[4]});
    return out;
}

// Adds nothing to the fixture: it gives these tests a suite of their own, apart from
// VerifyRepairs, which puts more rows in its SetUp().
class VerifyDataWindow : public VerifyDataFixture
{
};

// The Letter printer of the fixture with an end that can fail, as a printer that goes away does.
class EndingPrinter : public RecordingCanvas
{
public:
    using RecordingCanvas::RecordingCanvas;
    // Called when the program ends the document, before the recording canvas takes note of it.
    // Left empty it does nothing, so a test sets it only to look at that moment or to throw in it.
    std::function<void()> ending;

protected:
    void finishDocument() override
    {
        // An exception from here skips the base call, so the recorded document keeps finished at
        // false.
        if (ending)
            ending();
        RecordingCanvas::finishDocument();
    }
};

// Makes itself the program's printers for as long as it lives. The member laser is built before
// the constructor's body runs, so the canvas exists once the object is registered. As a member of
// VerifyRepairs it is constructed after the fixture's own printers, and its registration is
// therefore the later one.
class EndingPrinters : public Printers
{
public:
    EndingPrinters() { setPrinters(this); }
    ~EndingPrinters() override { setPrinters(nullptr); }
    QStringList deviceNames() const override { return {"Office Laser"}; }
    QString defaultDeviceName() const override { return "Office Laser"; }
    // The device name is ignored, so whatever the window prints lands on laser.
    Canvas& canvas(const QString&) override { return laser; }
    EndingPrinter laser{"Office Laser"};
};

// A district with two repairs to make (bill 2's adjustment flag, per capita bill 3's) and a
// receipt that agrees with its bill and its distribution, so that the last check has a count.
class VerifyRepairs : public VerifyDataFixture
{
protected:
    void SetUp() override
    {
        // The base comes first: it resets the program state and adds the rate, municipality and
        // printer rows that the run reads before it gets to these bills.
        VerifyDataFixture::SetUp();
        database.insert("LKMaster", {{"BillNo", "    1"}, {"Control", "000001"}, {"CPayFlag", "F"}});
        database.insert("LKMaster", {{"BillNo", "    2"}, {"Control", "000002"}, {"Name", "BAKER ANN"}, {"AdjFlag", "A"}});
        database.insert("LKReceipt", {{"BillNo", "    1"}, {"Recnum", "000000000001"}, {"RDate", "2014-05-01"},
                                      {"CPayFlag", "F"}, {"County", 10.0}, {"CDisbNum", "000001"}});
        database.insert("LKDistribution", {{"Recnum", "000000000001"}, {"CTS", "C"}, {"CPayFlag", "F"}, {"County", 10.0}});
        database.insert("PCMaster", {{"BillNo", "    3"}, {"Name", "COOK DAN"}, {"AdjFlag", "A"}});
        // Whole rows are kept, not the flag alone, so a repair that touched another column would
        // show up in the comparison.
        unrepaired = {database.row("Select * from LKMaster where BillNo = '    2'"),
                      database.row("Select * from PCMaster where BillNo = '    3'")};
        // The repaired rows differ from the stored ones in a single value: AdjFlag goes from "A"
        // to one blank.
        repaired = unrepaired;
        for (QVariantMap& row : repaired)
            row["AdjFlag"] = " ";
    }
    // Reads the same two rows in the same order as SetUp() did, real estate before per capita, so
    // the result can be compared with repaired as it stands.
    std::vector<QVariantMap> billsNow()
    {
        return {database.row("Select * from LKMaster where BillNo = '    2'"),
                database.row("Select * from PCMaster where BillNo = '    3'")};
    }
    // Three lines for each repair: what was found, its status and what the user has to do. Two
    // repairs make six lines.
    const QStringList entries = {
        "Bill #     2 has an incomplete ADJUSTMENT.",             "Status: REPAIRED",
        "Action required by user: Re-enter the adjustment.",      "Bill #     3 has an incomplete ADJUSTMENT.",
        "Status: REPAIRED",                                       "Action required by user: Re-enter the adjustment.",
    };
    // The run's last box, once the repairs are stored.
    const QString repairsTold = "Data Integrity Check Completed Succesfully!\n\nRepaired, as the log shows:\n"
                                "Bill #     2 has an incomplete ADJUSTMENT.\nBill #     3 has an incomplete ADJUSTMENT.";
    std::vector<QVariantMap> unrepaired, repaired;
    EndingPrinters ending;
};

// The commit of the repairs fails at each of its writes, on a full disk and on one that gives an
// I/O error: the log is dropped unfinished, the file is as it was and the window says that nothing
// was repaired. The writes fail from the moment the last check counts, after every repair.
TEST_F(VerifyRepairs, FailedCommitDropsTheLogAndRepairsNothing)
{
    // The connection is closed here and opened again inside run, so the one that the window works
    // on is opened while the failing writes are already in place.
    Connection().close();
    FailingWrites writes(database.dataFile());
    const QString before = database.dataFile() + ".before";
    ASSERT_TRUE(QFile::copy(database.dataFile(), before));
    // What the file must still hold after a failed commit, taken from the copy that no run
    // touches.
    const QString absent = DataFileContents(before);
    // The run on the file as it was, its writes failing from the nth after the repairs (none: 0).
    auto run = [&](int nth, FailingWrites::Failure failure) {
        Connection().close();
        // A failed commit can leave its journal behind, and SQLite would play that journal back
        // into the fresh copy on the next open. It has to go before the copy is put in place.
        QFile::remove(database.dataFile() + "-journal");
        // QFile::copy() does not overwrite, so the file of the run before is removed first.
        QFile::remove(database.dataFile());
        ASSERT_TRUE(QFile::copy(before, database.dataFile()));
        QString error;
        ASSERT_TRUE(Connection().open(database.dataSourceName(), &error)) << error.toStdString();
        dialogs.clear();
        ending.laser.clearRecording();
        QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
        // The box goes from "0" to "1" when the last check counts its one distribution, which
        // fires the signal with the repairs made but not yet committed. An nth of 0 becomes
        // 1000000, a number the run does not reach, so that its writes are counted and none fails.
        QObject::connect(w->txtREDistributions, &QLineEdit::textChanged, w,
                         [&] { writes.failAt(nth > 0 ? nth : 1000000, failure); });
        w->cmdVerify_Click();
        // Disarmed before the window is deleted, so that the failures stay within the run itself.
        writes.disarm();
        processDeletes();
    };
    const struct {
        const char* name;
        FailingWrites::Failure failure;
    } kinds[] = {{"disk full", FailingWrites::Failure::DiskFull}, {"I/O error", FailingWrites::Failure::IoError}};
    for (const auto& k : kinds) {
        // The writes of the commit: those made before the log is finished.
        int commitWrites = 0;
        // The hook reads the counter at the moment the log is about to be finished. The repairs
        // have to be stored by then, so the writes seen so far are those of the commit.
        ending.laser.ending = [&] { commitWrites = writes.seen(); };
        run(0, k.failure);
        // The hook holds a reference to commitWrites, which bounds the loop below and goes out of
        // scope with this pass, so it is taken away before the failing runs.
        ending.laser.ending = nullptr;
        // The undisturbed run is asserted first: without a run that succeeds, its number of writes
        // would say nothing about where the commit can fail.
        ASSERT_EQ(dialogs.texts(), QStringList{repairsTold}) << k.name;
        ASSERT_EQ(billsNow(), repaired);
        EXPECT_GT(commitWrites, 0) << k.name << ": the log was finished before the repairs were stored";

        // With 3 writes in the commit, the runs fail at write 1, 2 and 3, each from a fresh copy
        // of the file. The max keeps one failing run even if no write was counted.
        for (int nth = 1; nth <= std::max(commitWrites, 1); ++nth) {
            SCOPED_TRACE(std::string(k.name) + " at write " + std::to_string(nth) + " of the commit");
            run(nth, k.failure);
            ASSERT_EQ(dialogs.shown().size(), 1u) << dialogs.texts().join('|').toStdString();
            EXPECT_EQ(dialogs.shown()[0].title, "Verify Data Integrity");
            EXPECT_TRUE(dialogs.shown()[0].text.startsWith(
                "Data Integrity Check DID NOT Complete Succesfully!\n\nNothing was repaired.\n\n"))
                << dialogs.shown()[0].text.toStdString();
            EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
            ASSERT_EQ(ending.laser.documents().size(), 1);
            // The document had been begun, since the entries are printed as the repairs are made.
            // It must end as killed and not as finished, or the user would hold a log of repairs
            // that the file does not have.
            EXPECT_FALSE(ending.laser.documents()[0].finished);
            EXPECT_TRUE(ending.laser.documents()[0].killed);
            // The entries reached the canvas before the commit was tried, so the recording still
            // lists them although the document was dropped.
            EXPECT_EQ(ending.laser.printedTexts().join('|').toStdString(), entries.join('|').toStdString());
            EXPECT_EQ(DataFileContents(database.dataFile()).toStdString(), absent.toStdString());
            EXPECT_FALSE(windows().isLoaded<frmVerifyData>());
        }
    }
    QFile::remove(before);
}

// The repairs are stored and then the log's printer fails: the window says so and the run goes
// on to its end with the repairs in the file.
TEST_F(VerifyRepairs, LogThatFailsAfterTheRepairsAreStoredIsTold)
{
    // The hook throws where the document is to be finished, which comes after the commit. That
    // makes it the opposite case to the failing writes: here the file is right and the paper is
    // missing.
    ending.laser.ending = [] { throw PrintError("The printer Office Laser could not finish printing."); };
    QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
    w->cmdVerify_Click();

    // Two boxes in a fixed order: the warning about the log, then the usual closing box, which
    // still lists the repairs because they are in the file.
    ASSERT_EQ(dialogs.shown().size(), 2u) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.shown()[0].title, "Verify Data Integrity");
    EXPECT_EQ(dialogs.shown()[0].text, "The repairs were made, but their log was not printed.\n\n"
                                       "The printer Office Laser could not finish printing.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    EXPECT_EQ(dialogs.shown()[1].text, repairsTold);
    EXPECT_EQ(billsNow(), repaired);
    ASSERT_EQ(ending.laser.documents().size(), 1);
    EXPECT_FALSE(ending.laser.documents()[0].finished);
    EXPECT_EQ(ending.laser.printedTexts().join('|').toStdString(), entries.join('|').toStdString());
}

// Showing the window must not start a run: the counts read "0" and the label that names the table
// being read is empty until the button is used.
TEST_F(VerifyDataWindow, LoadsWithEveryCountAtZero)
{
    frmVerifyData& w = ShowWindow<frmVerifyData>();
    EXPECT_EQ(w.windowTitle(), "Verify Data Integrity");
    for (QLineEdit* box : {w.txtREBills, w.txtPCAdjCorrected2, w.txtREDisbCorrected, w.txtNullCount, w.txtNullCount2}) {
        EXPECT_EQ(box->text(), "0");
        EXPECT_TRUE(box->isReadOnly());
    }
    EXPECT_TRUE(w.lblTableName->text().isEmpty());
    EXPECT_EQ(w.cmdVerify->text(), "&Verify Data");
}

// The printer is looked for before anything is read or changed. The window stays loaded here,
// whereas a run that got under way ends with the window gone.
TEST_F(VerifyDataWindow, WithoutALetterPrinterNothingRuns)
{
    database.exec("delete from tbl_Printers");
    // The bill carries an adjustment flag without an adjustment, which a run would repair. The "A"
    // that is still stored at the end shows that none took place.
    database.insert("LKMaster", {{"BillNo", "    1"}, {"AdjFlag", "A"}});
    frmVerifyData& w = ShowWindow<frmVerifyData>();
    w.cmdVerify_Click();

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Printer Error");
    EXPECT_EQ(dialogs.shown()[0].text, "There is currently no LETTER size printer assigned.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_EQ(w.txtREBills->text(), "0");
    EXPECT_EQ(database.scalar("select AdjFlag from LKMaster").toString(), "A");
    EXPECT_TRUE(windows().isLoaded<frmVerifyData>());
}

TEST_F(VerifyDataWindow, CleanFileCountsPrintsNothingAndEndsCompacted)
{
    database.insert("LKMaster", {{"BillNo", "    1"}, {"CPayFlag", "F"}});
    database.insert("LKMaster", {{"BillNo", "    2"}, {"Control", "2"}});
    database.insert("LKReceipt", {{"BillNo", "    1"}, {"Recnum", "000000000001"}, {"RDate", "2014-05-01"},
                                  {"CPayFlag", "F"}, {"County", 10.0}, {"CDisbNum", "000001"}});
    database.insert("LKDistribution", {{"Recnum", "000000000001"}, {"CTS", "C"}, {"CPayFlag", "F"}, {"County", 10.0}});
    database.insert("PCMaster", {{"BillNo", "    1"}});
    // A second window is open because the run closes the others before it compacts the file; the
    // unload counted below shows that this happened.
    windows().show<frmStandInPayment>();
    // The collector's own files beside the data file, named as the compaction once named its copy.
    const QStringList own = {tempFile(), tempFile() + "-journal"};
    for (const QString& f : own) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("notes for the auditor");
    }
    // A title that the program would not write itself, so the check at the end can tell that the
    // run set it anew.
    main.setWindowTitle("stale");

    QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
    w->cmdVerify_Click();

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Verify Data Integrity");
    EXPECT_EQ(dialogs.shown()[0].text, "Data Integrity Check Completed Succesfully!");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Information);
    ASSERT_TRUE(w);  // deleted only once the event loop runs
    // The counts follow from the rows above: two real estate bills, one receipt, one distribution
    // and one per capita bill.
    EXPECT_EQ(w->txtREBills->text(), "2");
    EXPECT_EQ(w->txtREReceipts->text(), "1");
    EXPECT_EQ(w->txtREReceipts2->text(), "1");
    EXPECT_EQ(w->txtREDistributions->text(), "1");
    EXPECT_EQ(w->txtPCBills->text(), "1");
    for (QLineEdit* box : {w->txtREAdjCorrected, w->txtRERecCorrected, w->txtRERecCorrected2, w->txtREAdjCorrected2,
                           w->txtREDisbCorrected, w->txtPCRecCorrected, w->txtPCDisbCorrected})
        EXPECT_EQ(box->text(), "0");
    // Every table and column of the schema was examined.
    const QString file = database.dataFile();
    // The expected counts are taken from the file's own schema, so the test holds when a table or
    // column is added.
    const auto tables = directRows(file, "select count(*) from sqlite_master where type = 'table'");
    const auto columns = directRows(file, "select count(*) from sqlite_master m, pragma_table_info(m.name) where m.type = 'table'");
    EXPECT_EQ(w->txtNullCount->text(), tables[0][0]);
    EXPECT_EQ(w->txtNullCount2->text(), columns[0][0]);
    // Without a repair no document is begun at all, so the printer does not put out an empty page.
    EXPECT_TRUE(log().documents().isEmpty());

    processDeletes();
    EXPECT_FALSE(windows().isLoaded<frmVerifyData>());
    EXPECT_EQ(frmStandInPayment::unloads(), 1);
    for (const QString& f : own) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
        EXPECT_EQ(file.readAll(), "notes for the auditor");
    }
    // The connection must be open again after the compaction, with the rows still there.
    ASSERT_TRUE(Connection().isOpen());
    EXPECT_EQ(database.count("LKMaster"), 2);
    EXPECT_EQ(database.count("LKDistribution"), 1);
    EXPECT_TRUE(main.windowTitle().startsWith("2014 Ostrey County Levykeep     Version "));
}

// The run's first seconds judge the whole file before any count moves: the table being read is
// shown as it is read, and the name goes once the judgement is done. Started with a click.
TEST_F(VerifyDataWindow, TheJudgementShowsTheTableItReads)
{
    database.insert("LKMaster", {{"BillNo", "    1"}});
    QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
    QStringList shown, read;
    // The callback runs while a table is being judged and notes two things at that moment: the
    // name it was given and the name on the label. Equal lists mean that the label was already set
    // each time.
    const JudgementProgress watch([&](const QString& table) {
        read << table;
        shown << w->lblTableName->text();
    });
    QTest::mouseClick(w->cmdVerify, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{"Data Integrity Check Completed Succesfully!"});
    // Two empty lists would be equal too, so the number of tables read is checked first.
    EXPECT_GT(read.size(), 10);
    EXPECT_EQ(shown, read);
    processDeletes();
}

TEST_F(VerifyDataWindow, RepairsArePrintedInTheOrderOfThePhases)
{
    // One bill with three paid flags and no receipt gives three repairs, in the order county,
    // township, school.
    database.insert("LKMaster", {{"BillNo", "    1"}, {"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}});
    database.insert("LKMaster", {{"BillNo", "    2"}, {"Control", "2"}});
    // Bill 2 has an adjustment but no flag for it, the reverse of per capita bill 3 below, which
    // has the flag but no adjustment. Both are reported as incomplete, and they are counted in
    // different boxes.
    database.insert("LKAdjust", {{"BillNo", "    2"}, {"AdjNo", 1}, {"AdjDate", "2014-05-01"}});
    database.insert("PCMaster", {{"BillNo", "    3"}, {"AdjFlag", "A"}});

    QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
    w->cmdVerify_Click();

    EXPECT_EQ(dialogs.texts(), QStringList{"Data Integrity Check Completed Succesfully!\n\nRepaired, as the log shows:\n"
                                           "Real Estate Bill #     1 has an incomplete COUNTY RECEIPT.\n"
                                           "Real Estate Bill #     1 has an incomplete TOWNSHIP RECEIPT.\n"
                                           "Real Estate Bill #     1 has an incomplete SCHOOL RECEIPT.\n"
                                           "Bill #     3 has an incomplete ADJUSTMENT.\n"
                                           "Real Estate Bill #     2 has an incomplete ADJUSTMENT."});
    ASSERT_TRUE(w);
    // The box counts repairs and not bills: the 3 comes from bill 1 alone.
    EXPECT_EQ(w->txtRERecCorrected->text(), "3");
    EXPECT_EQ(w->txtPCAdjCorrected->text(), "1");
    // The box with the 2 at its end counts the adjustment that had no flag; the flag without an
    // adjustment went to the box without it.
    EXPECT_EQ(w->txtREAdjCorrected2->text(), "1");
    ASSERT_EQ(log().documents().size(), 1);
    EXPECT_TRUE(log().documents()[0].finished);
    EXPECT_EQ(log().documents()[0].orientation, Orientation::Landscape);
    const QStringList expected = {
        "Real Estate Bill #     1 has an incomplete COUNTY RECEIPT.",
        "Status: REPAIRED",
        "Action required by user: Re-enter the county receipt.",
        "Real Estate Bill #     1 has an incomplete TOWNSHIP RECEIPT.",
        "Status: REPAIRED",
        "Action required by user: Re-enter the township receipt.",
        "Real Estate Bill #     1 has an incomplete SCHOOL RECEIPT.",
        "Status: REPAIRED",
        "Action required by user: Re-enter the school receipt.",
        "Bill #     3 has an incomplete ADJUSTMENT.",
        "Status: REPAIRED",
        "Action required by user: Re-enter the adjustment.",
        "Real Estate Bill #     2 has an incomplete ADJUSTMENT.",
        "Status: REPAIRED",
        "Action required by user: Re-enter the adjustment.",
    };
    // Five repairs of three lines each, in one document. Bill 2 comes after per capita bill 3
    // because the order is that of the phases and not of the bill numbers.
    EXPECT_EQ(log().printedTexts(), expected);
    const auto& first = log().texts().front();
    EXPECT_EQ(first.font, (CanvasFont{"Courier New", 8, true}));
    // The log starts at the top left corner of the page.
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 0);
}

TEST_F(VerifyDataWindow, FindingsAreShownAndTheRunGoesOn)
{
    database.insert("LKMaster", {{"BillNo", "    1"}});
    // The receipt has a paid flag that bill 1 lacks, and there is no distribution with its number.
    // These are two separate findings, neither of which the run can repair.
    database.insert("LKReceipt", {{"BillNo", "    1"}, {"Recnum", "000000000001"}, {"RDate", "2014-05-01"},
                                  {"CPayFlag", "F"}, {"CDisbNum", "000001"}});
    ShowWindow<frmVerifyData>().cmdVerify_Click();
    // A finding is shown in its own box and stops nothing. The closing box has no list of repairs,
    // since none was made.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Receipts for Bill #     1 do not match. Call Support.",
                           "Real Estate Distribution Record for Receipt # 000000000001 can not be found in the "
                           "Distribution File. Call Support.",
                           "Data Integrity Check Completed Succesfully!"}));
    EXPECT_EQ(dialogs.shown()[0].title, "Levykeep");
    EXPECT_EQ(dialogs.shown()[1].title, "Verify Data");
}

TEST_F(VerifyDataWindow, DatabaseFailureMidwayRepairsNothingAndPrintsNoLog)
{
    // The real estate pass comes before the per capita one, so this flag has already been cleared
    // when the failure occurs. Finding "A" again afterwards proves the rollback.
    database.insert("LKMaster", {{"BillNo", "    1"}, {"AdjFlag", "A"}});
    database.insert("PCMaster", {{"BillNo", "    2"}, {"AdjFlag", "A"}});
    database.execDirect("DROP TABLE PCAddress");  // the per capita pass cannot read it
    QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
    w->cmdVerify_Click();

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Verify Data Integrity");
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(
        "Data Integrity Check DID NOT Complete Succesfully!\n\nNothing was repaired.\n\n"));
    EXPECT_TRUE(dialogs.shown()[0].text.contains("PCAddress"));
    // The real estate repair made before the failure is undone with the rest, and no log comes out.
    EXPECT_EQ(database.scalar("select AdjFlag from LKMaster").toString(), "A");
    EXPECT_EQ(database.scalar("select AdjFlag from PCMaster").toString(), "A");
    // A document may have been begun by the first repair or not at all; either will do as long as
    // none was finished.
    for (const RecordingCanvas::Document& d : log().documents())
        EXPECT_FALSE(d.finished);
    processDeletes();
    EXPECT_FALSE(windows().isLoaded<frmVerifyData>());
    EXPECT_TRUE(Connection().isOpen());
}

// A value beyond the table that Verify mends is one of the run's repairs: the disk failing at the
// commit, after every check, leaves it as stored, byte for byte, and no log comes out.
TEST_F(VerifyDataWindow, AMendOfAValueBeyondTheTableIsUndoneWithTheRunThatFailed)
{
    // Forty letters are the value beyond the table. They are kept as bytes so that the stored
    // value can be compared with them exactly.
    const QByteArray city40(40, 'C');
    database.insert("LKMaster", {{"BillNo", "    1"}, {"Control", "000001"}, {"CPayFlag", "F"},
                                 {"City", QString::fromLatin1(city40)}});
    // A receipt and its distribution, so that the last check has a count.
    database.insert("LKReceipt", {{"BillNo", "    1"}, {"Recnum", "000000000001"}, {"RDate", "2014-05-01"},
                                  {"CPayFlag", "F"}, {"County", 10.0}, {"CDisbNum", "000001"}});
    database.insert("LKDistribution", {{"Recnum", "000000000001"}, {"CTS", "C"}, {"CPayFlag", "F"}, {"County", 10.0}});
    // Same order as for the failed commit of the repairs: close, set up the failing writes, open
    // again, so the run's connection is opened with them in place.
    Connection().close();
    FailingWrites writes(database.dataFile());
    QString error;
    ASSERT_TRUE(Connection().open(database.dataSourceName(), &error)) << error.toStdString();
    QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
    // The last check counts: from then on every write of the file fails.
    QObject::connect(w->txtREDistributions, &QLineEdit::textChanged, w,
                     [&] { writes.failAt(1, FailingWrites::Failure::DiskFull); });
    w->cmdVerify_Click();
    writes.disarm();

    ASSERT_EQ(dialogs.shown().size(), 1u) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(
        "Data Integrity Check DID NOT Complete Succesfully!\n\nNothing was repaired.\n\n"))
        << dialogs.shown()[0].text.toStdString();
    // Makes sure that a write did fail, so the box above cannot stem from some other error.
    EXPECT_TRUE(writes.failed());
    // Compared in hex so that a cut or padded value cannot pass: 40 times the letter C is "43"
    // repeated 40 times, 80 digits. SQLite's hex() writes capitals and toHex() small letters,
    // hence toUpper().
    EXPECT_EQ(directRows(database.dataFile(), "select hex(City) from LKMaster"),
              (std::vector<QStringList>{{QString::fromLatin1(city40.toHex().toUpper())}}));
    for (const RecordingCanvas::Document& d : log().documents())
        EXPECT_FALSE(d.finished);
    processDeletes();
    EXPECT_FALSE(windows().isLoaded<frmVerifyData>());
}

// The run as a program of its own, on a data source whose file is named as a restore names its
// safety copy: the compaction takes nothing away beside it, and the file keeps every row.
TEST_F(VerifyDataWindow, DataFileNamedLikeASafetyCopyKeepsEveryRow)
{
    PdfOutput pdf{database};
    database.insert("LKMaster", {{"BillNo", "    1"}, {"Control", "000001"}, {"Name", "ADAMS JOHN"}, {"County", 80.0}});
    database.insert("PCMaster", {{"BillNo", "    2"}, {"Name", "BAKER ANN"}});
    QTemporaryDir folder;
    const QString file = folder.filePath("Levyk 2014-03-15 10-00-00 AM.tmp");
    // VACUUM INTO writes a complete copy of the data file under the new name, in a folder that
    // holds nothing else.
    directRows(database.dataFile(), "VACUUM INTO " + SqlLiteral(file));
    const QStringList rows = rowsOf(file);
    // Checks that the copy has both names before the run, since two empty files would also compare
    // as equal afterwards.
    ASSERT_EQ(directRows(file, "select Name from LKMaster union all select Name from PCMaster"),
              (std::vector<QStringList>{{"ADAMS JOHN"}, {"BAKER ANN"}}));
    const QString odbc = folder.filePath("odbc");
    ASSERT_TRUE(QDir().mkpath(odbc));
    // The data source keeps its name but points to the copy, so the child program finds that file
    // without being told its path.
    TestDatabase::writeDataSource(odbc, database.dataSourceName(), file);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // ODBCSYSINI tells unixODBC which folder holds its system files. It is set in the child's
    // environment only, so this process keeps its own data source.
    env.insert("ODBCSYSINI", odbc);
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(LK_DATA_FILE_CHILD), {QStringLiteral("verify")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());

    // The child's whole output is this one line, so the run showed a single box and reported no
    // repair.
    EXPECT_EQ(output.toStdString(), "box Data Integrity Check Completed Succesfully!\n");
    EXPECT_EQ(rowsOf(file).join('\n').toStdString(), rows.join('\n').toStdString());
    // The folder listing includes hidden files, so a journal or a working copy left by the
    // compaction would show up here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString(),
              "Levyk 2014-03-15 10-00-00 AM.tmp, Levyk 2014-03-15 10-00-00 AM.tmp-users");
}

TEST_F(VerifyDataWindow, FieldDefaultsFillNullsAndRebuildATableToItsRules)
{
    // Each column stands for one case. Name, Amount and Tally have a null that can be filled;
    // Stamp is a date with nulls; Seen is a date without any; Small has a type without a rule;
    // Status_Code is a skipped column. The index, the UNIQUE and the collation are there to be
    // lost if the rebuild is careless, and MSysObjects is a table that the pass skips.
    database.execDirect(
        "CREATE TABLE Extra (Name TEXT, Amount DOUBLE, Tally INTEGER, Stamp DATE, Seen DATE, Small SMALLINT, "
        "Status_Code TEXT COLLATE NOCASE, UNIQUE (Seen));"
        "CREATE INDEX Extra_Name ON Extra (Name);"
        "INSERT INTO Extra VALUES (NULL, NULL, NULL, NULL, '2014-01-02', NULL, NULL);"
        "INSERT INTO Extra VALUES ('kept', 2.5, 7, NULL, '2014-01-03', 3, 'x');"
        "CREATE TABLE MSysObjects (Name TEXT);"
        "INSERT INTO MSysObjects VALUES (NULL);");
    QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
    w->cmdVerify_Click();
    // The judgement reads the program's tables only: the fills of another table's nulls are told
    // by the field defaults, on a log of their own.
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Data Integrity Check Completed. The data file held values beyond what the program writes in "
                          "their columns.\n\nMended, as the log shows:\n"
                          "The Name of 1 row in Extra was changed from NULL to a blank.\n"
                          "The Amount of 1 row in Extra was changed from NULL to 0.\n"
                          "The Tally of 1 row in Extra was changed from NULL to 0."});
    EXPECT_EQ(log().printedTexts(),
              (QStringList{"The table Extra held no Name in 1 row.", "Status: REPAIRED",
                           "Action required by user: Check the Name of 1 row in Extra, changed from NULL to a blank.",
                           "The table Extra held no Amount in 1 row.", "Status: REPAIRED",
                           "Action required by user: Check the Amount of 1 row in Extra, changed from NULL to 0.",
                           "The table Extra held no Tally in 1 row.", "Status: REPAIRED",
                           "Action required by user: Check the Tally of 1 row in Extra, changed from NULL to 0."}));

    const QString file = database.dataFile();
    // Ordered by rowid, so the rows must also come out of the rebuild in the order in which they
    // went in.
    const auto rows = directRows(file, "select * from Extra order by rowid");
    // In the first row the three nulls become an empty text, 0.0 and 0. A date has no default that
    // could stand in for a missing one, so Stamp keeps its null.
    const std::vector<QStringList> expectedRows = {
        {"", "0.0", "0", "<null>", "2014-01-02", "<null>", "<null>"},
        {"kept", "2.5", "7", "<null>", "2014-01-03", "3", "x"},
    };
    EXPECT_EQ(rows, expectedRows);
    // Filled columns are now NOT NULL with a default. Seen is required as well, having no nulls,
    // but gets no default.
    const std::vector<QStringList> expectedColumns = {
        {"Name", "TEXT", "1", "''"},
        {"Amount", "DOUBLE", "1", "0"},
        {"Tally", "INTEGER", "1", "0"},
        {"Stamp", "DATE", "0", "<null>"},  // holds nulls: stays optional
        {"Seen", "DATE", "1", "<null>"},
        {"Small", "SMALLINT", "0", "<null>"},
        {"Status_Code", "TEXT", "0", "<null>"},
    };
    EXPECT_EQ(definitionOf(file, "Extra"), expectedColumns);
    // SQLite drops a table's indexes together with the table, so a rebuild has to create them
    // again.
    EXPECT_EQ(directRows(file, "select count(*) from sqlite_master where name = 'Extra_Name'")[0][0], "1");
    // The origin 'u' marks an index that SQLite made for a UNIQUE constraint, so this shows that
    // the constraint is still part of the definition.
    EXPECT_EQ(directRows(file, "select count(*) from pragma_index_list('Extra') where origin = 'u'")[0][0], "1");
    // The stored value is 'x'. Only a column that still compares with NOCASE finds it under 'X'.
    EXPECT_EQ(directRows(file, "select count(*) from Extra where Status_Code = 'X'")[0][0], "1");  // collation kept
    EXPECT_EQ(directRows(file, "select * from MSysObjects"), (std::vector<QStringList>{{"<null>"}}));
    EXPECT_EQ(definitionOf(file, "MSysObjects"), (std::vector<QStringList>{{"Name", "TEXT", "0", "<null>"}}));
}

// A version number an earlier version of the program declared optional: the field defaults make
// it required as the program's is, and never fill it with a 0 that no version holds.
TEST_F(VerifyDataWindow, FieldDefaultsOfAVersionNumberDeclaredOptional)
{
    // Edits the stored text of the CREATE TABLE statement, which makes the column optional without
    // a rebuild or any change to the rows.
    for (const char* table : {"LKAdjust", "PCAdjust"})
        database.execDirect(QStringLiteral("PRAGMA writable_schema = ON; Update sqlite_master set sql = "
                                           "replace(sql, 'AdjNo INTEGER NOT NULL DEFAULT 0', 'AdjNo INTEGER DEFAULT 0') "
                                           "where name = '%1'; PRAGMA writable_schema = OFF;")
                                .arg(QLatin1String(table)));
    // replace() leaves the text alone when it does not find the words, so the edit is verified
    // before the run. Index 2 is AdjNo, the third column.
    ASSERT_EQ(definitionOf(database.dataFile(), "LKAdjust")[2], (QStringList{"AdjNo", "INTEGER", "0", "0"}));
    QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
    w->cmdVerify_Click();
    // The plain closing box: making a column required is not told as a repair when no value had to
    // change.
    EXPECT_EQ(dialogs.texts(), QStringList{"Data Integrity Check Completed Succesfully!"});
    for (const char* table : {"LKAdjust", "PCAdjust"})
        EXPECT_EQ(definitionOf(database.dataFile(), table)[2], (QStringList{"AdjNo", "INTEGER", "1", "0"})) << table;
}

// A version an earlier version of the program left without its number: named, and left as it is,
// its column optional.
TEST_F(VerifyDataWindow, FieldDefaultsLeaveAMissingVersionNumberAsItIs)
{
    database.execDirect("PRAGMA writable_schema = ON; Update sqlite_master set sql = replace(sql, 'AdjNo INTEGER NOT "
                        "NULL DEFAULT 0', 'AdjNo INTEGER DEFAULT 0') where name = 'PCAdjust'; PRAGMA writable_schema = OFF;");
    // The bill is flagged and has its adjustment, so the only thing wrong with the pair is the
    // number that is missing.
    database.execDirect("Insert into PCMaster (BillNo, Control, Name, AdjFlag) values ('   12', '000012', 'ROE', 'A');"
                        "Insert into PCAdjust (BillNo, Control, AdjNo, Name, AdjDate) values ('   12', '000012', NULL, "
                        "'ROE', '2014-04-01')");
    QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
    w->cmdVerify_Click();
    // quote() turns a null into the word NULL, which cannot be mistaken for a 0 or an empty text.
    EXPECT_EQ(directRows(database.dataFile(), "select quote(AdjNo) from PCAdjust"),
              (std::vector<QStringList>{{"NULL"}}));
    // A required column could not hold the null that is left in it, so this one table keeps its
    // optional AdjNo.
    EXPECT_EQ(definitionOf(database.dataFile(), "PCAdjust")[2], (QStringList{"AdjNo", "INTEGER", "0", "0"}));
    // The value is named twice: once as a finding while the run goes on, and again in the closing
    // box, which lists what was left and what that means for a backup.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"The table PCAdjust holds no AdjNo in bill 12; the program's rows always have one. It was "
                           "not changed. Call Support.",
                           "Data Integrity Check Completed. The data file held values beyond what the program writes "
                           "in their columns.\n\nLeft as they are:\nThe AdjNo of bill 12 in PCAdjust, NULL, was not "
                           "changed.\n\nA backup of this file will not restore until they are corrected. Call "
                           "Support."}));
}

// The test file as it is created must already satisfy the column rules. A table listed here would
// mean that the schema and the rules disagree, and that the pass would rebuild it without need.
TEST_F(VerifyDataWindow, FreshDataFileHasItsRulesAlready)
{
    const FieldDefaultResult result = runFieldDefaultPass(Connection(), database.dataFile(), {}, 0);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.tablesToRebuild, QStringList());
}

// The compaction waits for another program's open write, as any write does, until the collector
// stops waiting: the file stays as it was and the connection is opened again.
TEST_F(VerifyDataWindow, CompactionIsRefusedByAnotherProgramsOpenWrite)
{
    database.insert("LKMaster", {{"BillNo", "    1"}, {"Name", "ADAMS JOHN"}});
    frmVerifyData& w = ShowWindow<frmVerifyData>();
    w.busyRetryMs = 200;
    // The pass is run before the lock is taken, so that the compaction alone meets the other
    // program's write.
    ASSERT_TRUE(w.RunFieldDefaultPass());
    // The number of pages stands for the size of the file: a compaction that went through in spite
    // of the lock could change it.
    const QString pages = directRows(database.dataFile(), "PRAGMA page_count")[0][0];
    {
        // The lock lasts for this block only, so the checks after it read a file that nobody
        // holds.
        HeldWriteLock other(database.dataFile());
        // Has to be set up before the call below, which does not return while it waits. It presses
        // the stop button once the wait box is shown.
        WhenWaitShown stop(0, [](frmMessage& m) { QTest::mouseClick(m.cmdStopWaiting, Qt::LeftButton); });
        w.CompactDataFile();
        EXPECT_EQ(stop.acted(), 1);
    }
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "Data Integrity Check DID NOT Complete Succesfully!\n\nThe check and its repairs are stored; only the "
              "compaction of the data file was not made. Another workstation was using the data file, and the wait "
              "for it was stopped. Try again when the other workstation has finished.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    ASSERT_TRUE(Connection().isOpen());
    EXPECT_EQ(database.scalar("select Name from LKMaster").toString(), "ADAMS JOHN");
    EXPECT_EQ(directRows(database.dataFile(), "PRAGMA page_count")[0][0], pages);
}

// A second copy's commit under way keeps every reader out of the file: the field default pass
// waits for it as the compaction does (busyRetryMs), not only for the data source's own busy
// wait of 2 seconds.
TEST_F(VerifyDataWindow, FieldDefaultPassWaitsForAnotherProgramsCommit)
{
    // Atomic because one thread sets it and the other polls it.
    std::atomic<bool> held = false;
    std::thread other([&] {
        // The second argument asks for the lock of a commit, which keeps readers out as well; an
        // open write alone would still let them in.
        HeldWriteLock commit(database.dataFile(), true);
        held = true;
        // Three seconds is longer than the data source's own wait of 2, so a pass that relied on
        // that wait alone would fail here.
        QThread::sleep(3);
    });
    // Without this wait the pass could be over before the other thread has its lock, and the test
    // would prove nothing.
    while (!held)
        QThread::msleep(1);
    // The 120000 ms are an upper limit: the pass goes on once the lock is released, after about
    // three seconds.
    const FieldDefaultResult result = runFieldDefaultPass(Connection(), database.dataFile(), {}, 120000);
    // Joined before anything is checked, since destroying a std::thread that is still joinable
    // ends the whole program.
    other.join();
    EXPECT_TRUE(result.completed) << result.failure.toStdString();
}

TEST_F(VerifyDataWindow, WorkOnTheFileItselfShowsTheBusyWaitWhileAnotherProgramWrites)
{
    // Serves as the work that is run: it reports whether the wait box is on screen with the busy
    // text at the moment it is called, and that answer is passed back as the result.
    auto waitShown = [] {
        const frmMessage* m = windows().find<frmMessage>();
        return m && m->isVisible() && m->lblMessage->text() == WaitText::DataFileBusy;
    };
    // Both directions are needed: no box while the file is free, and the box while another program
    // has a write open.
    EXPECT_FALSE(RunWaitingForDataFileItself(database.dataFile(), waitShown));
    {
        HeldWriteLock other(database.dataFile());
        EXPECT_TRUE(RunWaitingForDataFileItself(database.dataFile(), waitShown));
    }
    // The box belongs to the wait and must be gone once the work has returned.
    EXPECT_FALSE(windows().isLoaded<frmMessage>());
}

TEST_F(VerifyDataWindow, BusyFileGivesTheRunUpWithTheConnectionOpen)
{
    // The null would be filled by the field default pass. Finding it again at the end shows that
    // the pass changed nothing.
    database.execDirect("CREATE TABLE Extra (Name TEXT); INSERT INTO Extra VALUES (NULL);");
    frmVerifyData& w = ShowWindow<frmVerifyData>();
    // No time of its own for retries, so the run soon depends on the wait box and its stop button.
    w.busyRetryMs = 0;
    windows().show<frmStandInPayment>();
    {
        HeldWriteLock other(database.dataFile());
        WhenWaitShown stop(0, [](frmMessage& m) { QTest::mouseClick(m.cmdStopWaiting, Qt::LeftButton); });
        w.cmdVerify_Click();
        EXPECT_EQ(stop.acted(), 1);
    }
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("Data Integrity Check DID NOT Complete Succesfully!\n\n"));
    // Only the beginning and the end are compared: the text between them is left open, while the
    // reason at the end must be that the wait was stopped.
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith("\n\n" + WaitStoppedText)) << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(dialogs.shown()[0].title, "Verify Data Integrity");
    EXPECT_TRUE(Connection().isOpen());
    EXPECT_TRUE(windows().isLoaded<frmStandInPayment>());  // no compaction: nothing was closed
    EXPECT_FALSE(QFile::exists(tempFile()));
    EXPECT_EQ(directRows(database.dataFile(), "select * from Extra"), (std::vector<QStringList>{{"<null>"}}));
}

// Needs neither the fixture nor the program's schema, as the compaction is given nothing but a
// path.
TEST(Compaction, DamagedFileIsLeftAlone)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("damaged.db");
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    // The page size has to be set before the first table is created, as it is fixed from then on.
    // The 2000 rows spread the table over many pages, so there is something to damage beyond the
    // header and the schema.
    sqlite3_exec(db, "PRAGMA page_size = 1024; CREATE TABLE t (a TEXT); CREATE INDEX t_a ON t (a);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                     "INSERT INTO t SELECT printf('row %d', i) FROM n;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    {
        QFile f(file);
        // ReadWrite keeps the contents; WriteOnly would empty the file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // 5 * 1024 is byte 5120, the start of the sixth page. The 600 bytes end at 5719, within
        // that page, so the damage is confined to it.
        f.seek(5 * 1024);
        f.write(QByteArray(600, '\x5a'));  // scribbles over a page of the table
    }
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    const QByteArray before = f.readAll();
    f.close();

    QString error;
    // The failure must be reported by both the return value and the error text, and the bytes
    // compared below must be the damaged ones unchanged: a compaction that went ahead could lose
    // rows for good.
    EXPECT_FALSE(compactDataFile(file, {}, &error, 0));
    EXPECT_FALSE(error.isEmpty());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("damaged.tmp")));
}

TEST(FieldRules, ByTypeTableAndColumn)
{
    // A rule holds whether the column is required and which SQL default it gets. The text "''" is
    // the literal for an empty string, while "" means no default, as for the dates. nullopt means
    // that the type has no rule, so such a column is left as declared.
    const struct {
        const char* table;
        const char* column;
        const char* type;
        std::optional<ColumnRule> rule;
    } cases[] = {
        {"LKMaster", "Name", "VARCHAR(255)", ColumnRule{true, "''"}},
        {"LKMaster", "Name", "text", ColumnRule{true, "''"}},
        {"LKAdjust", "AdjNo", "INTEGER", ColumnRule{true, "0"}},
        {"LKMaster", "County", "DOUBLE", ColumnRule{true, "0"}},
        {"LKAdjust", "AdjDate", "DATE", ColumnRule{true, ""}},
        {"Millfile", "DiscDate", "DATE", ColumnRule{false, ""}},
        {"PCAdjust", "BirthDate", "DATE", ColumnRule{false, ""}},
        {"lkreceipt", "vdate", "DATE", ColumnRule{false, ""}},
        {"LKVoidReceipt", "VDate", "DATE", ColumnRule{true, ""}},
        {"LKMaster", "Small", "SMALLINT", std::nullopt},
        {"LKMaster", "Money", "CURRENCY", std::nullopt},
        {"LKMaster", "Rate", "REAL", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        // The type is first reduced to its kind, so VARCHAR(255) and text give the same rule.
        // Exceptions go by table and column together and ignore case: vdate is optional in
        // lkreceipt, but VDate is required in LKVoidReceipt.
        EXPECT_EQ(columnRuleOf(c.table, c.column, columnKindOf(c.type)), c.rule);
    }
    // The names are matched without regard to case, and "xgen_y" shows that the part may stand in
    // the middle of a name.
    for (const char* skipped : {"Status_Code", "STATUS_CODE", "Gen_Id", "xgen_y"})
        EXPECT_TRUE(isSkippedColumn(skipped)) << skipped;
    EXPECT_FALSE(isSkippedColumn("Sch1Face"));
    // "xmsysy" is skipped because the part counts anywhere in the name. sqlite_sequence is a table
    // that SQLite keeps for itself.
    for (const char* skipped : {"MSysObjects", "xmsysy", "sqlite_sequence"})
        EXPECT_TRUE(isSkippedTable(skipped)) << skipped;
    EXPECT_FALSE(isSkippedTable("LKMaster"));
}

} // namespace
