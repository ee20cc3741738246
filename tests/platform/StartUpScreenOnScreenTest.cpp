// The start-up on a real X server: while the data source opens (a data file slow to answer, the
// program's event loop held up), the main window and its start-up screen must be on the screen.

#include "ScreenReadBack.h"

#include "TempHome.h"
#include "TestDatabase.h"

#include <QImage>

#include <optional>

using StartUpScreenOnScreen = OnScreenTest;

TEST_F(StartUpScreenOnScreen, IsOnTheScreenWhileTheDataSourceOpens)
{
    TempHome home;
    TestDatabase database;
    // The two rows start-up reads.
    database.insert(QStringLiteral("Millfile"), {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}});
    database.insert(QStringLiteral("Millfile"), {{"District", "12"}, {"Ward", "1"}, {"TaxYear", "2014"}});
    database.insert(QStringLiteral("tbl_District"), {{"District", "12"}, {"Ward", "1"}});
    Connection().close();
    ASSERT_NO_FATAL_FAILURE(startChild(QStringLiteral(LK_START_UP_CHILD), {database.dataFile(), pictures.path()}));

    const std::optional<Shown> shown = waitForShown(child);
    ASSERT_TRUE(shown) << child.readAllStandardError().toStdString();
    ASSERT_FALSE(shown->drawn.isNull());
    // Only what lies on the screen can be read back.
    const QRect onScreenArea = shown->area & Xvfb::screen();
    ASSERT_FALSE(onScreenArea.isEmpty());
    const QImage drawn = shown->drawn.copy(onScreenArea.translated(-shown->area.topLeft()));
    const auto white = [&](const QPoint& p) { return (drawn.pixel(p) | 0xff000000u) == qRgb(255, 255, 255); };
    int picture = 0;
    for (int row = 0; row < drawn.height(); ++row)
        for (int col = 0; col < drawn.width(); ++col)
            picture += !white(QPoint(col, row));
    // The picture, not the white of an empty screen.
    ASSERT_GT(picture, drawn.width() * drawn.height() / 2);
    const QImage onScreen = screenArea(server.display(), onScreenArea);
    ASSERT_EQ(onScreen.size(), drawn.size());
    EXPECT_EQ(differingPixels(drawn, onScreen).size(), 0)
        << "of the start-up screen's " << drawn.width() * drawn.height() << " pixels on the screen";

    child.write("next\n");
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.readAllStandardOutput().trimmed(), "started");
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}
