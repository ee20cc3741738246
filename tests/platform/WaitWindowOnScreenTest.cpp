// The wait window on a real X server: started on a display of the test's own, the program's wait
// window must be on the screen, text and all, while the work it announces blocks the program.

#include "ScreenReadBack.h"

#include <QImage>

#include <algorithm>
#include <optional>

namespace {

// A dark pixel inside the label's box frame: its text.
bool textAt(const QImage& label, int col, int row)
{
    const bool inside = col >= 2 && row >= 2 && col < label.width() - 2 && row < label.height() - 2;
    return inside && qGray(label.pixel(col, row)) < 96;
}

int textPixels(const QImage& label)
{
    int text = 0;
    for (int row = 0; row < label.height(); ++row)
        for (int col = 0; col < label.width(); ++col)
            text += textAt(label, col, row);
    return text;
}

} // namespace

using WaitWindowOnScreen = OnScreenTest;

TEST_F(WaitWindowOnScreen, ItsTextIsOnTheScreenWhileTheWorkBlocks)
{
    ASSERT_NO_FATAL_FAILURE(startChild(QStringLiteral(LK_WAIT_WINDOW_CHILD), {pictures.path()}));

    // The data file held by another program, then the next step's text on the same window.
    for (const char* step : {"Data File In Use", "Emailing File"}) {
        SCOPED_TRACE(step);
        const std::optional<Shown> shown = waitForShown(child);
        ASSERT_TRUE(shown) << child.readAllStandardError().toStdString();
        ASSERT_FALSE(shown->drawn.isNull());
        ASSERT_GT(textPixels(shown->drawn), 200);
        const QImage onScreen = screenArea(server.display(), shown->area);
        ASSERT_EQ(onScreen.size(), shown->drawn.size());
        const QList<QPoint> differing = differingPixels(shown->drawn, onScreen);
        const auto text = std::count_if(differing.begin(), differing.end(),
                                        [&](const QPoint& p) { return textAt(shown->drawn, p.x(), p.y()); });
        EXPECT_EQ(differing.size(), 0) << text << " of the " << textPixels(shown->drawn)
                                       << " text pixels of the label are not on the screen, of "
                                       << shown->drawn.width() * shown->drawn.height() << " pixels in all";
        child.write("next\n");
    }
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}
