// The restore on a real X server: once the collector has answered its question, while the restore
// works with the program's event loop held up, the question box is gone from the screen and the
// wait window, the restore window and the main window are there as drawn.

#include "ScreenReadBack.h"

#include <QImage>
#include <QRegion>

#include <optional>

using RestoreOnScreen = OnScreenTest;

TEST_F(RestoreOnScreen, TheQuestionIsGoneAndTheWaitWindowShowsWhileTheRestoreWorks)
{
    ASSERT_NO_FATAL_FAILURE(startChild(QStringLiteral(LK_RESTORE_CHILD), {pictures.path()}));

    const std::optional<QRect> box = nextBox(child);
    ASSERT_TRUE(box) << child.readAllStandardError().toStdString();
    const std::optional<Shown> waitText = waitForShown(child);
    ASSERT_TRUE(waitText) << "no wait window while the restore works";
    EXPECT_GT(darkPixels(waitText->drawn), 200);  // its text, not an empty label

    // The windows topmost first, each as drawn.
    const QList<QRect> areas =
        expectWindowsAsDrawn(child, server.display(), {"wait window", "restore window", "main window"});
    QRegion covered;
    for (const QRect& area : areas)
        covered += area;
    // Where the question was, the screen shows only these windows.
    EXPECT_TRUE((QRegion(*box & Xvfb::screen()) - covered).isEmpty());

    child.write("next\n");
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.readAllStandardOutput().trimmed(), "box Your data has been restored successfully!");
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}
