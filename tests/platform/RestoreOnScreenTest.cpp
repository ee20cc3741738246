// The restore on a real X server: once the collector has answered its question, while the restore
// works with the program's event loop held up, the question box is gone from the screen and the
// wait window, the restore window and the main window are there as drawn.

#include "ScreenReadBack.h"

#include <QImage>
#include <QRegion>

#include <optional>
#include <vector>

namespace {

// The "box X Y W H" line of the child: where the question box was on the screen.
std::optional<QRect> questionBox(QProcess& child)
{
    const std::optional<QStringList> words = nextWords(child);
    if (!words || words->size() != 5 || (*words)[0] != QLatin1String("box"))
        return std::nullopt;
    const QStringList& w = *words;
    return QRect(w[1].toInt(), w[2].toInt(), w[3].toInt(), w[4].toInt());
}

int darkPixels(const QImage& picture)
{
    int dark = 0;
    for (int row = 0; row < picture.height(); ++row)
        for (int col = 0; col < picture.width(); ++col)
            dark += qGray(picture.pixel(col, row)) < 96;
    return dark;
}

} // namespace

using RestoreOnScreen = OnScreenTest;

TEST_F(RestoreOnScreen, TheQuestionIsGoneAndTheWaitWindowShowsWhileTheRestoreWorks)
{
    startChild(QStringLiteral(LK_RESTORE_CHILD), {pictures.path()});

    const std::optional<QRect> box = questionBox(child);
    ASSERT_TRUE(box) << child.readAllStandardError().toStdString();
    const std::optional<Shown> waitText = waitForShown(child);
    ASSERT_TRUE(waitText) << "no wait window while the restore works";
    EXPECT_GT(darkPixels(waitText->drawn), 200);  // its text, not an empty label

    // The windows topmost first: each on the screen as drawn where none above it lies.
    QRegion covered;
    for (const char* window : {"wait window", "restore window", "main window"}) {
        SCOPED_TRACE(window);
        const std::optional<Shown> shown = waitForShown(child);
        ASSERT_TRUE(shown);
        const QRect area = shown->area & Xvfb::screen();
        const QImage onScreen = screenArea(server.display(), area);
        int differing = 0, compared = 0;
        for (int row = area.top(); row <= area.bottom(); ++row)
            for (int col = area.left(); col <= area.right(); ++col) {
                if (covered.contains(QPoint(col, row)))
                    continue;
                const QPoint inDrawn = QPoint(col, row) - shown->area.topLeft();
                const QPoint inScreen = QPoint(col, row) - area.topLeft();
                ++compared;
                differing += (shown->drawn.pixel(inDrawn) | 0xff000000u) != (onScreen.pixel(inScreen) | 0xff000000u);
            }
        EXPECT_EQ(differing, 0) << "of " << compared << " pixels of the " << window << " on the screen";
        covered += area;
    }
    // Where the question was, the screen shows only these windows.
    EXPECT_TRUE((QRegion(*box & Xvfb::screen()) - covered).isEmpty());

    child.write("next\n");
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.readAllStandardOutput().trimmed(), "box Your data has been restored successfully!");
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}
