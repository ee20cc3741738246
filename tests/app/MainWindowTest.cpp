/*
 * Drives the main window from start-up to close against a real data file and checks what the user
 * would meet: caption, messages, task windows, the backup offer, and whether the shared connection
 * is left open or closed. The fixture fills the data file and closes the connection, so that
 * start() runs the window's own load and opens it. Messages are recorded by the scripted dialogs,
 * whose answers are queued before the call that asks. Windows are looked up in the shared
 * registry, which outlives a single main window. A test that starts twice must therefore drop the
 * first window and close the connection in between.
 */
#include "platform/Version.h"
#include "app/frmLevykeep.h"
#include "app/frmVorlane.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "printing/frmSelectPrinter.h"
#include "queries/frmREQueryReceipts.h"
#include "bills/frmPCPrint3UpLabels.h"
#include "bills/frmREPrint3UpLabels.h"
#include "payments/frmREReceivePayment.h"
#include "reports/frmREPrintAct1ZeroAmounts.h"
#include "reports/frmREPrintIneligibleAct1.h"
#include "utilities/frmBackupData.h"

#include "DataFileWaits.h"
#include "ReadOnlyFile.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString StartupTitle = QStringLiteral("Ostrey County Levykeep System");
const QString BackupQuestion = QStringLiteral(
    "It is recommended that you back up your data to avoid any accidentalal data loss. Would you like to "
    "backup your data now?");

QString version()
{
    return QStringLiteral("%1.%2.%3").arg(Edition::VersionMajor).arg(Edition::VersionMinor).arg(Edition::VersionRevision);
}

// Runs the deletions that deleteLater() has queued. Qt carries these out from an event loop, and a
// test body has none running, so without this call closed windows would linger and the checks on
// what is left would see them.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A data file with the two rows start-up reads; the program's own start-up opens it.
class MainWindowTest : public ::testing::Test
{
protected:
    // The program state is shared by the whole process, so it is reset before anything is stored.
    // The rows go in ahead of the window, and the connection is closed last so that start() has to
    // open the file itself.
    void SetUp() override
    {
        ResetProgramState();
        // The row of district 00 is the one whose TaxYear reaches the caption; the row of district
        // 12 has the same year here, so only a test that changes one of them can tell the two
        // apart.
        database.insert(QStringLiteral("Millfile"), {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}});
        database.insert(QStringLiteral("Millfile"), {{"District", "12"}, {"Ward", "1"}, {"TaxYear", "2014"}});
        database.insert(QStringLiteral("tbl_District"), {{"District", "12"}, {"Ward", "1"}});
        Connection().close();
    }

    // The runner goes first: tests install lambdas that hold references to their own locals, and
    // those are gone once the test body has returned. The window is destroyed next, and the
    // deletions it queued are run last, while the data file and the dialogs still exist.
    void TearDown() override
    {
        windows().setModalRunner(nullptr);
        main.reset();
        processDeletes();
    }

    // Returns what the window's load returns: false means the program would end. The new window is
    // built before the assignment destroys an older one, so a test that starts again calls
    // main.reset() first; otherwise two main windows would exist side by side for a moment.
    bool start()
    {
        main = std::make_unique<frmLevykeep>();
        return main->MDIForm_Load();
    }

    // Members are destroyed from the bottom up, so the window goes before the dialogs it reports
    // to and the data file it reads. Keep main last.
    TestDatabase database;
    ScriptedDialogs dialogs;
    std::unique_ptr<frmLevykeep> main;
};

} // namespace

TEST_F(MainWindowTest, StartsWithTheYearInTheCaptionAndNoMessage)
{
    ASSERT_TRUE(start());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(Connection().isOpen());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("2014 Ostrey County Levykeep     Version ") + version());
    EXPECT_EQ(QString(CurrentTaxYear), QStringLiteral("2014"));
    EXPECT_TRUE(main->DatabaseOpened);
    EXPECT_TRUE(windows().loadedWindows().isEmpty());  // no task window opens by itself
}

TEST_F(MainWindowTest, SplashCoversTheWorkAreaBehindTheTaskWindows)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(main->splash);
    EXPECT_FALSE(main->splash->isEnabled());
    EXPECT_EQ(main->splash->pos(), QPoint(0, 0));
    EXPECT_FALSE(main->splash->imgVorlaneLarge->pixmap().isNull());
    const QSize area = main->mdiArea->viewport()->size();
    EXPECT_NEAR(main->splash->width(), area.width(), 1);
    EXPECT_NEAR(main->splash->height(), area.height(), 1);
    EXPECT_TRUE(main->mdiArea->subWindowList().isEmpty());  // it is no task window
}

// The year is held in a field of fixed width: "14" becomes "14" and two blanks. The caption
// carries the year without that padding, with a single blank before the county's name.
TEST_F(MainWindowTest, ShortTaxYearIsPaddedToFourCharacters)
{
    // Only the row of district 00 is changed. The other row still says 2014, so a caption with 14
    // also shows which row the year is read from.
    database.execDirect(QStringLiteral("update Millfile set TaxYear = '14' where District = '00'"));
    ASSERT_TRUE(start());
    EXPECT_EQ(QString(CurrentTaxYear), QStringLiteral("14  "));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("14 Ostrey County Levykeep     Version ") + version());
}

TEST_F(MainWindowTest, StreetLightEntryShowsOnlyInDistrict39)
{
    // The neighbours of 39 are chosen to catch a loose comparison: 38 shares the first digit, 3 is
    // a mere beginning of 39, and the empty string stands for a district that was never filled in.
    const struct {
        const char* district;
        bool visible;
    } cases[] = {{"39", true}, {"38", false}, {"3", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.district);
        database.execDirect(QStringLiteral("update tbl_District set District = '%1'").arg(QLatin1String(c.district)));
        ASSERT_TRUE(start());
        EXPECT_EQ(main->mnuREReportsPrintLeftForCollectionReportStLt->isVisible(), c.visible);
        // Window first, then the connection, so that the next round opens the file afresh and
        // reads the district just written instead of carrying on with the last start.
        main.reset();
        Connection().close();
    }
}

// One copy lies below the face amount (1.00) and one above it (1.10), so a repair that only raised
// or only lowered would fail. Both must end at 1.05, and C1Face must stay 1.05, which shows that
// the face is the source and not a target.
TEST_F(MainWindowTest, RepairMakesCountySpecialTaxCopiesEqualToFace)
{
    database.execDirect(QStringLiteral(
        "insert into LKAdjust (BillNo, AdjNo, AdjDate, C1Face, DC1Face, PC1Face) "
        "values ('    1', 1, '2014-07-01', 1.05, 1.00, 1.10)"));
    ASSERT_TRUE(start());
    EXPECT_DOUBLE_EQ(database.scalar(QStringLiteral("select DC1Face from LKAdjust")).toDouble(), 1.05);
    EXPECT_DOUBLE_EQ(database.scalar(QStringLiteral("select PC1Face from LKAdjust")).toDouble(), 1.05);
    EXPECT_DOUBLE_EQ(database.scalar(QStringLiteral("select C1Face from LKAdjust")).toDouble(), 1.05);
    // A second start finds nothing to change.
    main.reset();
    Connection().close();
    ASSERT_TRUE(start());
    // Counts the rows where either copy still differs from the face, so zero means that both
    // columns agree in the whole table after the second start.
    EXPECT_EQ(database.count(QStringLiteral("LKAdjust"), QStringLiteral("DC1Face <> C1Face or PC1Face <> C1Face")), 0);
}

TEST_F(MainWindowTest, MissingDataSourceEndsWithoutTheBackupQuestion)
{
    // A data source folder that names no data source at all.
    QTemporaryDir empty;
    // Opening for writing is enough to create the empty file; the temporary QFile closes it at the
    // end of the statement.
    QFile(empty.filePath(QStringLiteral("odbc.ini"))).open(QIODevice::WriteOnly);
    const QByteArray kept = qgetenv("ODBCSYSINI");
    // ODBCSYSINI tells unixODBC in which folder to look for its system files. It belongs to the
    // whole process, so the earlier value is put back straight after start() and before the first
    // check: a failing ASSERT leaves the test at once and would otherwise hand the empty folder on
    // to later tests.
    qputenv("ODBCSYSINI", QFile::encodeName(empty.path()));
    const bool started = start();
    qputenv("ODBCSYSINI", kept);

    EXPECT_FALSE(started);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, StartupTitle);
    // The driver's reason underneath (the driver manager keeps what it read of the data source
    // within a process, so which reason depends on the tests run before).
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Levykeep Database Not Available\n\n")));
    // The fixed heading is 31 characters and two line breaks, 33 in all. A longer text means that
    // some reason follows, whatever its wording.
    EXPECT_GT(dialogs.shown()[0].text.size(), 33);
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::None);
    EXPECT_EQ(dialogs.shown()[0].buttons, DialogButtons::Ok);
    EXPECT_FALSE(main->DatabaseOpened);
    EXPECT_FALSE(main->isVisible());
    // Either outcome is accepted: no splash was made, or one was made and is not on screen.
    EXPECT_FALSE(main->splash && main->splash->isVisible());
    EXPECT_FALSE(Connection().isOpen());
    // The caption has no year in front, since the load ended before one could be read.
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Ostrey County Levykeep     Version ") + version());
}

// Start-up brings the copies in LKAdjust into line, so without that table the load cannot finish.
// The failure has to come out as the one start-up message, with the table named, and the
// connection must not stay open behind it.
TEST_F(MainWindowTest, FailingRepairIsTheDatabaseNotAvailable)
{
    database.execDirect(QStringLiteral("drop table LKAdjust"));
    EXPECT_FALSE(start());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Levykeep Database Not Available\n\nThe data file has no table LKAdjust, which this "
                             "program needs: it is not a data file of this program's tax year. Open the data file "
                             "of this tax year."));
    EXPECT_FALSE(Connection().isOpen());
}

TEST_F(MainWindowTest, ReadOnlyDataFileSaysWhyTheDatabaseIsNotAvailable)
{
    // Stays in scope to the end of the test, so the file is still read-only while start() runs.
    // Where that cannot be arranged the test is skipped with the reason, because a writable file
    // would only prove the ordinary start.
    ReadOnlyFile readOnly(database.dataFile());
    if (!readOnly.ok())
        GTEST_SKIP() << "cannot make the data file read-only here: " << readOnly.why().toStdString();
    EXPECT_FALSE(start());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, StartupTitle);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Levykeep Database Not Available\n\nThe data file cannot be written from this "
                             "workstation: it, or its folder, is read-only here. Ask for write access to it, then "
                             "try again."));
    EXPECT_FALSE(main->DatabaseOpened);
    EXPECT_FALSE(Connection().isOpen());
}

// Started while another program keeps readers out of the data file (another copy's restore, a
// long run's commit): the start-up waits in the wait window and, once the other program lets go,
// the main window is up as ever; stopped, the program says it waited and was stopped, and ends as
// when the data file is not available.
TEST_F(MainWindowTest, StartedWhileAnotherProgramKeepsReadersOutWaitsForIt)
{
    // Set to true so that the check for false below can only pass if the start really ran and gave
    // up.
    bool started = true;
    const UnderHold stopped = underExclusiveHold(
        database.dataFile(), database.folder(), [&] { started = start(); },
        [](frmMessage& m) { QTest::mouseClick(m.cmdStopWaiting, Qt::LeftButton); });
    // The wait window came up during the hold, and the start also returned during it. The second
    // part matters: it shows that the click on the stop button ended the wait, not the other
    // program letting go.
    EXPECT_TRUE(stopped.shownWhileHeld);
    EXPECT_TRUE(stopped.endedWhileHeld);
    EXPECT_FALSE(started);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, StartupTitle);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Levykeep Database Not Available\n\n") + WaitStoppedText);
    EXPECT_FALSE(main->DatabaseOpened);
    EXPECT_FALSE(Connection().isOpen());
    // Clears away the stopped attempt, both its window and its recorded message, so that the empty
    // dialog list checked below speaks for the second start alone.
    main.reset();
    processDeletes();
    dialogs.clear();

    // No click is passed this time, so the wait can end only when the hold does. started is still
    // false from the first part and must be turned to true by this start.
    const UnderHold waited = underExclusiveHold(database.dataFile(), database.folder(), [&] { started = start(); });
    EXPECT_TRUE(waited.shownWhileHeld);
    EXPECT_TRUE(started);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(main->DatabaseOpened);
    EXPECT_EQ(Connection().dataFilePath(), database.dataFile());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("2014 Ostrey County Levykeep     Version ") + version());
    EXPECT_FALSE(windows().isLoaded<frmMessage>());
}

TEST_F(MainWindowTest, MissingRateOrDistrictRowIsNamedAndEndsTheStart)
{
    const struct {
        const char* name;
        const char* statement;
        const char* names;
    } cases[] = {
        {"county rate row", "delete from Millfile where District = '00'", "Millfile"},
        {"district row", "delete from tbl_District", "tbl_District"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        database.execDirect(QString::fromLatin1(c.statement));
        // The dialogs keep adding to their list, and the check for exactly one message needs it
        // empty at the start of each round.
        dialogs.clear();
        EXPECT_FALSE(start());
        ASSERT_EQ(dialogs.shown().size(), 1u);  // and no backup question after it
        EXPECT_EQ(dialogs.shown()[0].title, StartupTitle);
        EXPECT_TRUE(dialogs.shown()[0].text.contains(QLatin1String(c.names))) << dialogs.shown()[0].text.toStdString();
        EXPECT_TRUE(dialogs.shown()[0].text.contains(QLatin1String("missing")));
        EXPECT_FALSE(main->isVisible());
        EXPECT_FALSE(Connection().isOpen());
        main.reset();
        // Each case empties only part of the data, so both tables are cleared before the rows are
        // written again; otherwise the table left untouched would gain a second row. The second
        // case needs the county rate row back, or the message might name Millfile instead of
        // tbl_District.
        database.execDirect(QStringLiteral("delete from Millfile; delete from tbl_District; "
                                           "insert into Millfile (District, Ward, TaxYear) values ('00', '0', '2014');"
                                           "insert into tbl_District (District, Ward) values ('12', '1')"));
    }
}

TEST_F(MainWindowTest, ClosingAsksAboutBackupOnceAndNoClosesTheConnection)
{
    ASSERT_TRUE(start());
    // Queued before close(), because the question is put and answered inside that call.
    dialogs.answer(DialogAnswer::No);
    main->close();
    processDeletes();

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Backup Data"));
    EXPECT_EQ(dialogs.shown()[0].text, BackupQuestion);
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Question);
    EXPECT_EQ(dialogs.shown()[0].buttons, DialogButtons::YesNo);
    EXPECT_FALSE(Connection().isOpen());
    // The fixture still owns the window after it has closed, so its members can be read here.
    // Closing must not delete the object itself.
    EXPECT_FALSE(main->splash);
    EXPECT_FALSE(QFile::exists(database.folder() + QStringLiteral("/levykeep.bkp")));
    EXPECT_TRUE(windows().loadedWindows().isEmpty());
}

TEST_F(MainWindowTest, YesBacksUpBeforeTheProgramEnds)
{
    ASSERT_TRUE(start());
    QString shownModally;
    // Stands in for the modal loop: the runner is handed the window that would be shown modally
    // and does the user's part by calling its handlers. Without it the test would have nobody to
    // press the button. The cast is unchecked, so this holds only as long as the backup window is
    // the one shown during the close.
    windows().setModalRunner([&](QWidget& w) {
        shownModally = w.objectName();
        static_cast<frmBackupData&>(w).cmdBackup_Click();
    });
    dialogs.answer(DialogAnswer::Yes);
    main->close();
    processDeletes();

    EXPECT_EQ(shownModally, QStringLiteral("frmBackupData"));
    // Two messages in order: the question at index 0, then the result of the backup at index 1.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("Your data has been backed up successfully!"));
    EXPECT_TRUE(QFile::exists(database.folder() + QStringLiteral("/levykeep.bkp")));
    EXPECT_FALSE(Connection().isOpen());  // the shutdown closes it after the backup reopened it
}

// The backup offered at the close checks its copy as the menu's does: a damaged data file leaves
// the earlier backup in place, the collector is told, and the program still ends.
TEST_F(MainWindowTest, YesOnADamagedDataFileKeepsTheEarlierBackupAndTheProgramEnds)
{
    // An index that no longer matches its table: the program starts on it without a word.
    database.execDirect(QStringLiteral(
        "Insert into LKMaster (BillNo, Name, Addr1) values ('    1', 'ADAMS JOHN', '1 MAIN STREET');"
        "PRAGMA writable_schema = ON;"
        "Update sqlite_master set sql = 'CREATE INDEX LKMaster_Name ON LKMaster (Addr1)' where name = 'LKMaster_Name'"));
    // The contents are no real backup and need not be. The test only compares bytes, so any text
    // that a fresh copy could not produce will do.
    const QString backup = database.folder() + QStringLiteral("/levykeep.bkp");
    const QByteArray earlier("an earlier backup");
    {
        // The inner block closes the file, and so flushes it, before the program gets to work
        // beside it.
        QFile f(backup);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    ASSERT_TRUE(start());
    ASSERT_TRUE(dialogs.shown().empty());
    // After the refused backup the runner also presses Cancel, so that the backup window is gone
    // and the close can go on to its end.
    windows().setModalRunner([&](QWidget& w) {
        auto& backupWindow = static_cast<frmBackupData&>(w);
        backupWindow.cmdBackup_Click();
        backupWindow.cmdCancel_Click();
    });
    dialogs.answer(DialogAnswer::Yes);
    main->close();
    processDeletes();

    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("Backup Levykeep Database"));
    EXPECT_TRUE(dialogs.shown()[1].text.startsWith(
        QStringLiteral("Your data could not be backed up: the data file itself is damaged.")))
        << dialogs.shown()[1].text.toStdString();
    QFile kept(backup);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll() == earlier);
    // Nothing of the refused copy is left beside the data file.
    EXPECT_EQ(QDir(database.folder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("levykeep.bkp"), QStringLiteral("levykeep.db"), QStringLiteral("levykeep.db-users")}));
    EXPECT_FALSE(Connection().isOpen());
    EXPECT_TRUE(windows().loadedWindows().isEmpty());
}

// Cancelling must leave the program as it was: the backup window is unloaded and the connection is
// still open, unlike after a backup at the close.
TEST_F(MainWindowTest, BackupEntryOpensTheBackupWindowModally)
{
    ASSERT_TRUE(start());
    QString shownModally;
    windows().setModalRunner([&](QWidget& w) {
        shownModally = w.objectName();
        static_cast<frmBackupData&>(w).cmdCancel_Click();
    });
    main->menuEntry(QStringLiteral("mnuUtilitiesBackup"))->trigger();
    EXPECT_EQ(shownModally, QStringLiteral("frmBackupData"));
    EXPECT_FALSE(windows().isLoaded<frmBackupData>());
    EXPECT_TRUE(Connection().isOpen());
}

TEST_F(MainWindowTest, PrintersEntryOpensOneChildWindowAndBringsItForward)
{
    ASSERT_TRUE(start());
    QAction* printers = main->menuEntry(QStringLiteral("mnuPrinters"));
    ASSERT_TRUE(printers->isEnabled());
    printers->trigger();
    frmSelectPrinter* first = windows().find<frmSelectPrinter>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(main->mdiArea->subWindowList().size(), 1);
    // The second choice must find the window already loaded. The same pointer shows that it was
    // not replaced, and the count of one shows that no second window was put beside it.
    printers->trigger();
    EXPECT_EQ(windows().find<frmSelectPrinter>(), first);
    EXPECT_EQ(main->mdiArea->subWindowList().size(), 1);
    EXPECT_EQ(windows().activeChildName(), QStringLiteral("frmSelectPrinter"));
}

TEST_F(MainWindowTest, IneligibleAct1EntryLeavesTheFocusWhereItWas)
{
    ASSERT_TRUE(start());
    // The main window active, so that the focus can be told.
    main->activateWindow();
    // activateWindow() only asks the window system, which may answer later or not at all. This
    // call makes Qt treat the window as active at once, and without an active window focusWidget()
    // would have nothing to report.
    QApplication::setActiveWindow(main.get());
    main->menuEntry(QStringLiteral("mnuPrinters"))->trigger();
    frmSelectPrinter* printers = windows().find<frmSelectPrinter>();
    ASSERT_TRUE(printers && printers->isAncestorOf(QApplication::focusWidget()));
    main->menuEntry(QStringLiteral("mnuREReportsPrintIneligibleAct1"))->trigger();
    frmREPrintIneligibleAct1* report = windows().find<frmREPrintIneligibleAct1>();
    ASSERT_TRUE(report && report->isVisible());
    // The report is on screen, yet the focus is still inside the printers window. The entries
    // below are the contrast: each of them does bring its own window forward.
    EXPECT_TRUE(printers->isAncestorOf(QApplication::focusWidget()));
    const struct { const char* entry; const char* window; } others[] = {
        {"mnuREReportsPrintAct1ZeroAmounts", "frmREPrintAct1ZeroAmounts"},
        {"mnuREReportsPrintMailingLabels", "frmREPrint3UpLabels"},
        {"mnuPCReportsPrintMailingLabels", "frmPCPrint3UpLabels"},
    };
    for (const auto& o : others) {
        main->menuEntry(QString::fromLatin1(o.entry))->trigger();
        EXPECT_EQ(windows().activeChildName(), QString::fromLatin1(o.window)) << o.entry;
    }
}

TEST_F(MainWindowTest, ClosingWithTaskWindowsOpenUnloadsThemBeforeTheQuestion)
{
    ASSERT_TRUE(start());
    main->menuEntry(QStringLiteral("mnuPrinters"))->trigger();
    ASSERT_TRUE(windows().isLoaded<frmSelectPrinter>());

    // The question comes after every task window has gone.
    struct CountingDialogs : ScriptedDialogs {
        // Starts at -1, which no count can be, so a question that was never asked is not mistaken
        // for one asked with no windows open.
        int openAtQuestion = -1;
        DialogAnswer message(const QString& title, const QString& text, DialogIcon icon, DialogButtons buttons) override
        {
            // Counted before handing on, at the very moment of asking. The base class still
            // records the message and gives the queued answer. A later message would overwrite the
            // figure, which is why the test also requires exactly one.
            openAtQuestion = int(windows().loadedWindows().size());
            return ScriptedDialogs::message(title, text, icon, buttons);
        }
    } counting;
    counting.answer(DialogAnswer::No);
    main->close();
    EXPECT_EQ(counting.openAtQuestion, 0);
    EXPECT_EQ(counting.shown().size(), 1u);
}

// On a small screen a task window wider than the work area (Query Real Estate Tax Receipts is
// 16000 twips wide) opens at the area's top-left corner, and the area scrolls to the rest of it:
// its title bar's buttons and its own can be reached.
TEST_F(MainWindowTest, AWindowWiderThanTheWorkAreaScrollsToItsTitleBarButtons)
{
    ASSERT_TRUE(start());
    main->menuEntry(QStringLiteral("mnuREQueryReceipts"))->trigger();
    // Lets the pending show and layout events run; positions and sizes read before that may not be
    // the final ones.
    QCoreApplication::processEvents();
    const frmREQueryReceipts* w = windows().find<frmREQueryReceipts>();
    ASSERT_TRUE(w);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_TRUE(sub);
    QWidget* view = main->mdiArea->viewport();
    // A precondition, not the result: were the area wide enough, the checks below would pass
    // without any scrolling. A twip is 1/1440 inch, so 16000 of them are about 11.1 inches, or
    // some 1067 pixels at 96 dpi.
    ASSERT_GT(sub->width(), view->width()) << "the work area holds the whole window: nothing to show";
    EXPECT_EQ(sub->pos(), QPoint(0, 0));

    QScrollBar* across = main->mdiArea->horizontalScrollBar();
    // isVisibleTo() asks whether the bar would show if the main window did, so the answer does not
    // depend on the main window being on screen.
    EXPECT_TRUE(across->isVisibleTo(main.get()));
    across->setValue(across->maximum());
    QCoreApplication::processEvents();
    // The title bar's right end, where its buttons are, inside the area; its top too.
    EXPECT_LE(sub->geometry().right(), view->width() - 1);
    // With a view 800 pixels wide and a title bar 20 high, the right edge must lie from 760 to
    // 799: not beyond the view, and not scrolled so far that an empty strip wider than two title
    // bars is left.
    EXPECT_GE(sub->geometry().right(), view->width() - 2 * sub->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    EXPECT_GE(sub->y(), 0);
}

TEST_F(MainWindowTest, FailingWindowLoadIsShownAndLeavesNoWindow)
{
    ASSERT_TRUE(start());
    // Dropped only after a good start, so that the failure falls on the printers window and not on
    // the main window's own load.
    database.exec(QStringLiteral("drop table tbl_Printers"));
    main->menuEntry(QStringLiteral("mnuPrinters"))->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_FALSE(windows().isLoaded<frmSelectPrinter>());
    // The registry forgets the failed window at once, but its frame in the work area may still be
    // waiting for its queued deletion, so that is run before the area is looked at.
    processDeletes();
    EXPECT_TRUE(main->mdiArea->subWindowList().isEmpty());
}

TEST_F(MainWindowTest, ReceivePaymentChosenTwiceIsOneWindowWithWhatWasTyped)
{
    database.execDirect(QStringLiteral("insert into tbl_TwpBoro (District, Ward, TwpBoro, BTFlag) values ('12', '1', 'ALPHA', 'T')"));
    ASSERT_TRUE(start());
    QAction* entry = main->menuEntry(QStringLiteral("mnuREPaymentsReceivePayments"));
    entry->trigger();
    frmREReceivePayment* first = windows().find<frmREReceivePayment>();
    // If the window did not open, the failure prints the messages shown so far, which are likely
    // to hold the reason.
    ASSERT_NE(first, nullptr) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    // The typed number is the marker: a window that had been loaded anew or cleared would no
    // longer hold it. Another window is opened in between, so that the second choice really has to
    // bring this one forward.
    first->txtBillNo->setText(QStringLiteral("123"));
    main->menuEntry(QStringLiteral("mnuREQueryLK"))->trigger();
    entry->trigger();
    EXPECT_EQ(windows().find<frmREReceivePayment>(), first);
    EXPECT_EQ(first->txtBillNo->text(), QStringLiteral("123"));
    EXPECT_EQ(windows().activeChildName(), QStringLiteral("frmREReceivePayment"));
}
