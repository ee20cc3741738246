// A long run on a real X server: while it holds the program's one thread and calls keepAnswering
// from its progress, the window system is answered (a window manager's ping, an expose of the
// window) and nothing else acts: a key pressed during the run reaches nothing, then or later, a
// close asked reaches the window only after the run, and no other handler starts inside it. A backup's copy and check answer from inside.

#include "ScreenReadBack.h"
#include "WindowManagerSide.h"

#include <QFile>

#include <X11/keysym.h>

#include <optional>


class AnsweringOnScreen : public OnScreenTest
{
protected:
    // The child's lines until one that begins with first; every line read is kept in order.
    std::optional<QStringList> lineStartingWith(const QString& first)
    {
        return ::lineStartingWith(child, first, said);
    }
    void endRun(int number)
    {
        QFile end(pictures.filePath(QStringLiteral("end%1").arg(number)));
        ASSERT_TRUE(end.open(QIODevice::WriteOnly));
    }
    // The window as shown, from the child's first line.
    std::optional<std::pair<Window, QRect>> shownWindow()
    {
        const std::optional<QStringList> shown = lineStartingWith(QStringLiteral("window"));
        if (!shown)
            return std::nullopt;
        return std::pair{Window(shown->value(1).toULong()), QRect(shown->value(2).toInt(), shown->value(3).toInt(),
                                                                  shown->value(4).toInt(), shown->value(5).toInt())};
    }
    // Whether the window, covered and uncovered, is painted again before the run ends: each ping
    // answered is one more pass through the program's window-system events.
    bool paintedAgain(WindowManagerSide& wm, Window window, const QRect& area)
    {
        for (int pass = 0; pass < 20; ++pass) {
            const QImage onScreen = screenArea(server.display(), area);
            if (onScreen.pixelColor(0, 0) == QColor(0, 128, 255)
                && onScreen.pixelColor(area.width() - 1, area.height() - 1) == QColor(0, 128, 255))
                return true;
            if (!wm.pingAnswered(window))
                return false;
        }
        return false;
    }
    QStringList said;
};

TEST_F(AnsweringOnScreen, TheWindowSystemIsAnsweredThroughTheRunAndTheCollectorsInputWaitsForItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(startChild(QStringLiteral(LK_ANSWERING_CHILD), {pictures.path()}));
    WindowManagerSide wm(server.display());
    ASSERT_TRUE(wm.connected()) << wm.failure();
    const auto shown = shownWindow();
    ASSERT_TRUE(shown && shown->second.isValid()) << said.join(QLatin1Char('\n')).toStdString();
    const auto [window, area] = *shown;

    // Run 1: a key pressed and the window covered and uncovered, all inside the run.
    ASSERT_TRUE(lineStartingWith(QStringLiteral("running")));
    wm.pressKeys(area.center(), {XK_a});
    wm.coverAndUncover(area);
    EXPECT_TRUE(wm.pingAnswered(window)) << "no answer to the ping during the run";
    EXPECT_TRUE(paintedAgain(wm, window, area)) << "the uncovered window was not painted again during the run";
    endRun(1);
    const std::optional<QStringList> ran1 = lineStartingWith(QStringLiteral("ran"));
    ASSERT_TRUE(ran1);
    EXPECT_EQ(ran1->value(3), QStringLiteral("0")) << "the key reached the window during the run";
    EXPECT_EQ(ran1->value(7), QStringLiteral("0")) << "another handler started inside the run";

    // The key made during the run is dropped: the program answers again and again after it, and
    // only a key pressed now reaches the window and starts run 2: a close asked of the window.
    EXPECT_TRUE(wm.pingAnswered(window));
    EXPECT_TRUE(wm.pingAnswered(window));
    wm.pressKeys(area.center(), {XK_a});
    ASSERT_TRUE(lineStartingWith(QStringLiteral("running"))) << said.join(QLatin1Char('\n')).toStdString();
    wm.askToClose(window);
    EXPECT_TRUE(wm.pingAnswered(window));
    EXPECT_TRUE(wm.pingAnswered(window));
    endRun(2);
    const std::optional<QStringList> ran2 = lineStartingWith(QStringLiteral("ran"));
    ASSERT_TRUE(ran2);
    EXPECT_EQ(ran2->value(5), QStringLiteral("0")) << "the close reached the window during the run";
    EXPECT_EQ(ran2->value(7), QStringLiteral("0"));
    // Then the close, held until the run's end, reaches the window, and the program ends.
    EXPECT_TRUE(lineStartingWith(QStringLiteral("closed"))) << said.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0);
    said << QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Nothing acted inside a run: no key, timer or close line between its start and its end; the
    // key and both timers' handlers came after run 1.
    QStringList firstWords;
    for (const QString& line : said)
        firstWords << line.section(QLatin1Char(' '), 0, 0);
    SCOPED_TRACE(said.join(QLatin1Char('\n')).toStdString());
    const qsizetype start1 = firstWords.indexOf(QStringLiteral("running"));
    const qsizetype end1 = firstWords.indexOf(QStringLiteral("ran"));
    const qsizetype start2 = firstWords.lastIndexOf(QStringLiteral("running"));
    const qsizetype end2 = firstWords.lastIndexOf(QStringLiteral("ran"));
    EXPECT_EQ(end1, start1 + 1);
    EXPECT_EQ(end2, start2 + 1);
    EXPECT_GT(firstWords.indexOf(QStringLiteral("key")), end1);
    EXPECT_GT(firstWords.indexOf(QStringLiteral("timer")), end1);
    EXPECT_EQ(firstWords.count(QStringLiteral("timer")), 2);
    EXPECT_EQ(firstWords.count(QStringLiteral("key")), 1);
    EXPECT_EQ(firstWords.count(QStringLiteral("closed")), 1);
}

// Backups of a data file of some megabytes, one after the other, are the whole run: the window
// system is answered from inside their copy and check.
TEST_F(AnsweringOnScreen, ABackupsCopyAnswersTheWindowSystemWhileItRuns)
{
    ASSERT_NO_FATAL_FAILURE(startChild(QStringLiteral(LK_ANSWERING_CHILD), {pictures.path(), QStringLiteral("copy")}));
    WindowManagerSide wm(server.display());
    ASSERT_TRUE(wm.connected()) << wm.failure();
    const auto shown = shownWindow();
    ASSERT_TRUE(shown && shown->second.isValid()) << said.join(QLatin1Char('\n')).toStdString();
    const auto [window, area] = *shown;
    ASSERT_TRUE(lineStartingWith(QStringLiteral("running")));
    wm.coverAndUncover(area);
    EXPECT_TRUE(wm.pingAnswered(window)) << "no answer to the ping during the backups";
    EXPECT_TRUE(paintedAgain(wm, window, area)) << "the uncovered window was not painted again during the backups";
    endRun(1);
    const std::optional<QStringList> ran = lineStartingWith(QStringLiteral("ran"));
    ASSERT_TRUE(ran) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ran->value(7), QStringLiteral("0")) << "another handler started inside the backups";
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0);
}
