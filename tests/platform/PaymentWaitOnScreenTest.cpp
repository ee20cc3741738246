// A payment on a real X server while another program keeps readers out of the data file: the
// collector's Yes brings up the wait window within a second, drawn on the screen over Receive
// Payment with its text and Stop Waiting; once the other program lets go the payment is stored as
// without it, and Stop Waiting clicked through the server ends the wait with nothing written.

#include "ScreenReadBack.h"

#include "DataFileRows.h"
#include "PaymentFixture.h"
#include "TempHome.h"
#include "WriterProcess.h"

#include "db/DataFileWait.h"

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

// Bill 101 of the payment fixture, paid on 05/15/2014 by its owner in cash (587.00), in a child
// on the test's server, on the test's data file and home.
class PaymentWaitOnScreen : public OnScreenTestOver<PaymentTest>
{
protected:
    void SetUp() override
    {
        OnScreenTestOver<PaymentTest>::SetUp();
        if (HasFatalFailure())
            return;
        seedBillToReceive();
        billBefore = row("Select * from LKMaster where BillNo = '  101'");
        rowsBefore = rowsOf(database.dataFile());
        startChild(QStringLiteral(LK_PAYMENT_WAIT_CHILD), {pictures.path()});
        const std::optional<QStringList> ready = nextWords(child);
        ASSERT_EQ(ready, QStringList{"ready"}) << child.readAllStandardError().toStdString();
    }

    // Accept and Yes while the other program holds the file: the wait window up within a second of
    // the answer, the question gone, the wait's text and Stop Waiting drawn on the screen, the wait
    // window over Receive Payment and both over the main window, each as drawn. Keeps where Stop
    // Waiting is.
    void acceptAndReadTheWaitFromTheScreen()
    {
        child.write("next\n");
        const std::optional<QStringList> up = nextWords(child);
        ASSERT_TRUE(up && up->size() == 2 && (*up)[0] == "up") << child.readAllStandardError().toStdString();
        const int ms = (*up)[1].toInt();
        EXPECT_GE(ms, 0) << "the wait window was up before the question was answered";
        EXPECT_LE(ms, 1000) << "the wait window came up " << ms << " ms after Yes";
        const std::optional<QRect> question = nextBox(child);
        ASSERT_TRUE(question);

        for (const char* part : {"wait text", "Stop Waiting"}) {
            SCOPED_TRACE(part);
            const std::optional<Shown> shown = waitForShown(child);
            ASSERT_TRUE(shown);
            ASSERT_EQ(shown->area & Xvfb::screen(), shown->area);
            EXPECT_GT(darkPixels(shown->drawn), 100);  // its words, not an empty control
            EXPECT_EQ(differingPixels(shown->drawn, screenArea(server.display(), shown->area)).size(), 0);
            stopWaiting = shown->area;
        }

        const QList<QRect> windows =
            expectWindowsAsDrawn(child, server.display(), {"wait window", "Receive Payment", "main window"});
        ASSERT_EQ(windows.size(), 3);
        EXPECT_TRUE(windows[0].intersects(windows[1])) << "the wait window lies beside Receive Payment, not over it";
        QRegion covered;
        for (const QRect& area : windows)
            covered += area;
        EXPECT_TRUE((QRegion(*question & Xvfb::screen()) - covered).isEmpty());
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

    TempHome home;
    QVariantMap billBefore;
    QStringList rowsBefore;
    QRect stopWaiting;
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
