// The collector's actions on a real X server while another program keeps readers out of the data
// file: each brings up the wait window within a second of its start, drawn on the screen over the
// window that waits with its text and Stop Waiting; once the other program lets go the action ends
// as without it, and Stop Waiting clicked through the server ends the wait with nothing written.

#include "PaymentOnScreen.h"
#include "ScreenReadBack.h"

#include "DataFileRows.h"
#include "FilesOnDisk.h"  // texts in failures as themselves
#include "TempHome.h"
#include "WriterProcess.h"

#include "db/DataFileWait.h"

#include <QDir>
#include <QImage>
#include <QRegion>

#include <optional>

namespace {

// The lines the child says at its end, each trimmed.
QStringList lastLines(QProcess& child)
{
    QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

} // namespace

// An action run by a child (child/DataFileWaitChild.cpp) beside the payment fixture's bill.
class DataFileWaitOnScreen : public PaymentOnScreenTest
{
protected:
    // The child started on action (with more after its folder), ready to run it.
    void startAction(const char* action, const QStringList& more = {})
    {
        ASSERT_NO_FATAL_FAILURE(startChild(QStringLiteral(LK_DATA_FILE_WAIT_CHILD), QStringList{QLatin1String(action), pictures.path()} + more));
        const std::optional<QStringList> ready = nextWords(child);
        ASSERT_EQ(ready, QStringList{"ready"}) << child.readAllStandardError().toStdString();
    }

    // The action run while the other program holds the file: the wait window up at the wait's
    // first pause, the wait's text and Stop Waiting drawn on the screen, the wait window over the
    // windows under it (waiting, topmost first, then the main window), each as drawn. For a
    // payment, the question answered first, which the windows cover. Keeps where Stop Waiting is.
    void runAndReadTheWaitFromTheScreen(const QList<const char*>& waiting, bool afterAQuestion = false)
    {
        child.write("next\n");
        const std::optional<QStringList> up = nextWords(child);
        ASSERT_TRUE(up && up->size() == 2 && (*up)[0] == "up") << child.readAllStandardError().toStdString();
        const int pause = (*up)[1].toInt();
        EXPECT_EQ(pause, 1) << "the wait window came up at pause " << pause
                            << " of the wait (0: it was up before the wait began)";
        std::optional<QRect> question;
        if (afterAQuestion) {
            question = nextBox(child);
            ASSERT_TRUE(question);
        }

        for (const char* part : {"wait text", "Stop Waiting"}) {
            SCOPED_TRACE(part);
            const std::optional<Shown> shown = waitForShown(child);
            ASSERT_TRUE(shown);
            ASSERT_EQ(shown->area & Xvfb::screen(), shown->area);
            EXPECT_GT(darkPixels(shown->drawn), 100);  // its words, not an empty control
            EXPECT_EQ(differingPixels(shown->drawn, screenArea(server.display(), shown->area)).size(), 0);
            stopWaiting = shown->area;
        }

        const QList<const char*> names = QList<const char*>{"wait window"} + waiting + QList<const char*>{"main window"};
        const QList<QRect> windows = expectWindowsAsDrawn(child, server.display(), names);
        ASSERT_EQ(windows.size(), names.size());
        EXPECT_TRUE(windows[0].intersects(windows[1])) << "the wait window lies beside the " << names[1] << ", not over it";
        if (question) {
            QRegion covered;
            for (const QRect& area : windows)
                covered += area;
            EXPECT_TRUE((QRegion(*question & Xvfb::screen()) - covered).isEmpty());
        }
    }

    // Lets the child go on and waits at most ms for its end; what it said at the end.
    QStringList goOnToTheEnd(int ms)
    {
        child.write("next\n");
        child.closeWriteChannel();
        EXPECT_TRUE(child.waitForFinished(ms)) << "still running " << ms << " ms after it was let go on";
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        return lastLines(child);
    }

public:
    // What the actions need besides bill 101 and its installation.
    void seedNothing() {}
    void seedPCBill() { insertPCBill(QStringLiteral("  101")); }
    void seedSecondOwner() { insertBill(QStringLiteral("  102"), {{"Name", "DOE MARY"}}); }
    // The report's county, and the PDF printer for its letters.
    void seedReport()
    {
        database.insert("tbl_County", {{"County", "Ostrey County"}});
        database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "PDF"}});
    }

protected:
    // The pages of the files the PDF printer wrote in the home's output folder, by pdftotext.
    int pdfPages()
    {
        int pages = 0;
        const QDir output(home.path() + QStringLiteral("/output"));
        for (const QString& file : output.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {output.filePath(file), QStringLiteral("-")});
            EXPECT_TRUE(text.waitForFinished(30000)) << file.toStdString();
            pages += int(text.readAllStandardOutput().count('\f'));
        }
        return pages;
    }

    TempHome home;
    QRect stopWaiting;
};

// Bill 101 paid on 05/15/2014 by its owner in cash (587.00).
class PaymentWaitOnScreen : public DataFileWaitOnScreen
{
protected:
    void SetUp() override
    {
        DataFileWaitOnScreen::SetUp();
        if (HasFatalFailure())
            return;
        billBefore = row("Select * from LKMaster where BillNo = '  101'");
        rowsBefore = rowsOf(database.dataFile());
        ASSERT_NO_FATAL_FAILURE(startTheAction());
    }
    // The payment's child started.
    virtual void startTheAction() { startAction("payment"); }

    // Accept and Yes while the other program holds the file, the wait over Receive Payment.
    void acceptAndReadTheWaitFromTheScreen() { runAndReadTheWaitFromTheScreen({"Receive Payment"}, true); }

    QVariantMap billBefore;
    QStringList rowsBefore;
};

TEST_F(PaymentWaitOnScreen, TheWaitIsDrawnOverThePaymentWhichIsStoredOnceTheHoldEnds)
{
    ExclusiveHold hold(database.dataFile(), database.folder(), 60000);
    ASSERT_EQ(hold.said(), "held");
    ASSERT_NO_FATAL_FAILURE(acceptAndReadTheWaitFromTheScreen());
    EXPECT_TRUE(hold.holding());
    hold.finish();

    EXPECT_EQ(goOnToTheEnd(30000),
              (QStringList{"asked Are you sure you want to receive this payment?", "box Payment Received", "name"}));
    expectOwnersCashPaymentOf101Stored(billBefore, "201405150000");
}

TEST_F(PaymentWaitOnScreen, StopWaitingClickedOnTheScreenEndsTheWaitAndWritesNothing)
{
    ExclusiveHold hold(database.dataFile(), database.folder(), 60000);
    ASSERT_EQ(hold.said(), "held");
    ASSERT_NO_FATAL_FAILURE(acceptAndReadTheWaitFromTheScreen());

    clickOnScreen(server.display(), stopWaiting.center());
    // Within a moment, and while the other program still holds the file.
    EXPECT_EQ(goOnToTheEnd(10000),
              (QStringList{"asked Are you sure you want to receive this payment?",
                           QStringLiteral("box The payment was not recorded: ") + WaitStoppedText, "name DOE JOHN"}));
    EXPECT_TRUE(hold.holding());
    hold.finish();
    EXPECT_EQ(rowsOf(database.dataFile()), rowsBefore);
}

// Stopped at start-up, the program says that it waited and was stopped, and ends.
TEST_F(DataFileWaitOnScreen, StopWaitingClickedOnTheScreenAtStartUpSaysSoAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(startAction("start-up"));
    ExclusiveHold hold(database.dataFile(), database.folder(), 60000);
    ASSERT_EQ(hold.said(), "held");
    ASSERT_NO_FATAL_FAILURE(runAndReadTheWaitFromTheScreen({}));

    clickOnScreen(server.display(), stopWaiting.center());
    EXPECT_EQ(goOnToTheEnd(10000),
              (QStringList{QStringLiteral("box Levykeep Database Not Available\\n\\n") + WaitStoppedText, "not started"}));
    EXPECT_TRUE(hold.holding());
}

// An action of the child's, what it needs, the windows the wait window lies over (the main window
// not among them), the window that shows how it ended and what the child says of it at the end.
struct WaitedAction
{
    const char* name;
    const char* action;
    void (DataFileWaitOnScreen::*seed)();
    QList<const char*> waiting;
    const char* outcomeWindow;
    QStringList outcome;
    // The pages of the PDF printer's files (none printed: 0).
    int printedPages = 0;
};

void PrintTo(const WaitedAction& c, std::ostream* out)
{
    *out << c.name;
}

class DataFileWaitOfAction : public DataFileWaitOnScreen, public ::testing::WithParamInterface<WaitedAction>
{
};

TEST_P(DataFileWaitOfAction, TheWaitIsDrawnOverTheActionWhichEndsAsWithoutTheHold)
{
    const WaitedAction& c = GetParam();
    (this->*c.seed)();
    ASSERT_NO_FATAL_FAILURE(startAction(c.action));
    ExclusiveHold hold(database.dataFile(), database.folder(), 60000);
    ASSERT_EQ(hold.said(), "held");
    ASSERT_NO_FATAL_FAILURE(runAndReadTheWaitFromTheScreen(c.waiting));
    EXPECT_TRUE(hold.holding());
    hold.finish();

    child.write("next\n");
    expectWindowsAsDrawn(child, server.display(), {c.outcomeWindow});
    EXPECT_EQ(goOnToTheEnd(30000), c.outcome) << child.readAllStandardError().toStdString();
    EXPECT_EQ(pdfPages(), c.printedPages);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, DataFileWaitOfAction,
    ::testing::Values(
        WaitedAction{"RealEstateLookUp", "re-look-up", &DataFileWaitOnScreen::seedNothing, {"Receive Payment"},
                     "Receive Payment", {"name DOE JOHN"}},
        WaitedAction{"PerCapitaLookUp", "pc-look-up", &DataFileWaitOnScreen::seedPCBill, {"Receive Payment"},
                     "Receive Payment", {"name DOE JANE"}},
        WaitedAction{"TaxpayerList", "list", &DataFileWaitOnScreen::seedSecondOwner, {}, "taxpayer list",
                     {"row 101 DOE JOHN", "row 102 DOE MARY"}},
        // Bill 101 on a page of its own, then the certification.
        WaitedAction{"LeftForCollection", "report", &DataFileWaitOnScreen::seedReport,
                     {"Left For Collection"}, "main window", {"box Printing Complete."}, 2},
        WaitedAction{"StartUp", "start-up", &DataFileWaitOnScreen::seedNothing, {}, "main window", {"started"}}),
    [](const ::testing::TestParamInfo<WaitedAction>& info) { return std::string(info.param.name); });

// The backup or the restore stopped while another program holds the data file: once, or twice
// (the second time as Receive Payment, opened next, reads the file), each read from the screen and
// stopped by a click on it, each box there within a moment, while the other program still holds
// the file; nothing is written, and once the hold ends the next payment is stored.
struct StoppedUtility
{
    const char* name;
    const char* action;
    const char* window;
    bool twice;
    QString box;
};

void PrintTo(const StoppedUtility& c, std::ostream* out)
{
    *out << c.name;
}

class UtilityStoppedOnScreen : public PaymentWaitOnScreen, public ::testing::WithParamInterface<StoppedUtility>
{
protected:
    void startTheAction() override
    {
        const StoppedUtility& c = GetParam();
        startAction(c.action, {c.twice ? QStringLiteral("twice") : QStringLiteral("once")});
        filesBefore = QDir(database.folder()).entryList(QDir::Files | QDir::Hidden);
    }

    // Stop Waiting clicked on the screen, and the child, which waits meanwhile, let go on: its next
    // line, a box's words (its line breaks written \n).
    QString stopAndReadTheBox()
    {
        clickOnScreen(server.display(), stopWaiting.center());
        child.write("next\n");
        const std::optional<QStringList> words = nextWords(child);
        return words ? words->join(QLatin1Char(' ')) : QStringLiteral("(nothing said)");
    }

    QStringList filesBefore;
};

TEST_P(UtilityStoppedOnScreen, EachStopIsToldAtOnceNothingIsWrittenAndTheNextPaymentIsStored)
{
    const StoppedUtility& c = GetParam();
    ExclusiveHold hold(database.dataFile(), database.folder(), 60000);
    ASSERT_EQ(hold.said(), "held");
    ASSERT_NO_FATAL_FAILURE(runAndReadTheWaitFromTheScreen({c.window}, c.action == std::string("restore")));
    EXPECT_EQ(stopAndReadTheBox(), QStringLiteral("box ") + c.box);
    EXPECT_TRUE(hold.holding()) << "the box came only once the other program had let go";
    if (c.twice) {
        ASSERT_NO_FATAL_FAILURE(runAndReadTheWaitFromTheScreen({}));
        // Receive Payment's first read opens the connection again, and its wait is stopped as any is.
        EXPECT_EQ(stopAndReadTheBox(), QStringLiteral("box ") + WaitStoppedText);
        EXPECT_TRUE(hold.holding());
    }
    hold.finish();
    // Nothing written: neither the data file nor a file beside it (a backup, a safety copy).
    EXPECT_EQ(rowsOf(database.dataFile()), rowsBefore);
    QStringList files = QDir(database.folder()).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QStringLiteral("let-go-exclusive"));
    EXPECT_EQ(files, filesBefore);

    QStringList end = goOnToTheEnd(30000);
    // The restore's questions come first (the test's own connection is another copy's).
    if (c.action == std::string("restore")) {
        ASSERT_FALSE(end.isEmpty());
        EXPECT_TRUE(end.takeFirst().startsWith(QStringLiteral("asked Do you want to restore the file named '")
                                               + database.dataFile() + QStringLiteral("' with a date of '")));
        if (!end.isEmpty() && end.first().startsWith(QStringLiteral("asked Another copy of Levykeep has this data file open.")))
            end.removeFirst();
    }
    EXPECT_EQ(end, (QStringList{"asked Are you sure you want to receive this payment?", "box Payment Received", "name"}));
    expectOwnersCashPaymentOf101Stored(billBefore, "201405150000");
}

INSTANTIATE_TEST_SUITE_P(
    Utilities, UtilityStoppedOnScreen,
    ::testing::Values(
        StoppedUtility{"BackupOnce", "backup", "Backup Database", false,
                       QStringLiteral("Your data could not be backed up.\\n\\n") + WaitStoppedText},
        StoppedUtility{"BackupTwice", "backup", "Backup Database", true,
                       QStringLiteral("Your data could not be backed up.\\n\\n") + WaitStoppedText},
        StoppedUtility{"RestoreOnce", "restore", "Restore Database", false,
                       QStringLiteral("Your data could not be restored.\\n\\n") + WaitStoppedText},
        StoppedUtility{"RestoreTwice", "restore", "Restore Database", true,
                       QStringLiteral("Your data could not be restored.\\n\\n") + WaitStoppedText}),
    [](const ::testing::TestParamInfo<StoppedUtility>& info) { return std::string(info.param.name); });
