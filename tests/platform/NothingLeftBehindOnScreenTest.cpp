// The program itself on an X display with no session bus (as under ssh -X): once it has ended,
// nothing of its session is left, neither a file in the home folder outside its own folder nor a
// process. Beside it, the on-screen tests' own harness, pointed at a display that is not there,
// says so in words and crashes nothing.
#include "PaymentOnScreen.h"
#include "ScreenReadBack.h"
#include "WindowManagerSide.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <X11/keysym.h>

#include <gtest/gtest-spi.h>

#include <csignal>

namespace {

// The processes whose environment names home, by their id.
QList<qint64> processesOf(const QString& home)
{
    QList<qint64> found;
    const QByteArray entry = "HOME=" + QFile::encodeName(home);
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 id = pid.toLongLong(&number);
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (number && environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(entry))
            found << id;
    }
    return found;
}

// What lies in home outside folder (the folders on the way to it aside).
QStringList outside(const QString& home, const QString& folder)
{
    QStringList found;
    QDirIterator it(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path == folder || path.startsWith(folder + QLatin1Char('/')))
            continue;
        if (it.fileInfo().isDir() && folder.startsWith(path + QLatin1Char('/')))
            continue;
        found << QDir(home).relativeFilePath(path);
    }
    found.sort();
    return found;
}

} // namespace

using NothingLeftBehind = PaymentOnScreenTest;

TEST_F(NothingLeftBehind, TheProgramWithNoSessionBusLeavesNoFileInTheHomeFolderAndNoProcess)
{
    QTemporaryDir home;
    QTemporaryDir runtime;  // the session's runtime folder, with no bus in it
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "LEVYKEEP_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                             "XDG_DATA_HOME", "XDG_STATE_HOME"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server.display()));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(LK_PROGRAM), {});
    ASSERT_TRUE(child.waitForStarted(30000)) << child.errorString().toStdString();

    WindowManagerSide wm(server.display());
    ASSERT_TRUE(wm.connected()) << wm.failure();
    const auto main = wm.windowTitled(QStringLiteral(" Levykeep     Version "));
    ASSERT_TRUE(main) << "the main window did not come: " << child.readAllStandardError().toStdString();
    wm.askToClose(main->first);
    const auto question = wm.windowTitled(QStringLiteral("Backup Data"));
    ASSERT_TRUE(question) << "no closing question";
    wm.pressKeys(question->second.center(), {XK_Escape});
    ASSERT_TRUE(child.waitForFinished(30000)) << "the program did not end once its question was answered No";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);

    const QString own = home.filePath(QStringLiteral(".local/share/levykeep"));
    EXPECT_EQ(outside(home.path(), own), QStringList()) << "in the home folder, outside the program's own";
    const QList<qint64> left = processesOf(home.path());
    EXPECT_EQ(left, QList<qint64>()) << "processes of the program's session live on";
    // Those the program started are ended, by their id.
    for (const qint64 id : left)
        ::kill(pid_t(id), SIGTERM);
}

TEST(OnScreenHarness, ADisplayThatIsNotThereIsToldInWordsAndCrashesNothing)
{
    // A test asserts the window manager's connection first, and stops there, in words.
    EXPECT_FATAL_FAILURE(
        {
            WindowManagerSide wm(":59999");
            ASSERT_TRUE(wm.connected()) << wm.failure();
            wm.pressKeys(QPoint(1, 1), {XK_Return});
        },
        "no connection to the X server of display \":59999\"");
    // Used without one all the same, it does nothing and hears nothing.
    WindowManagerSide wm(":59999");
    EXPECT_FALSE(wm.connected());
    EXPECT_FALSE(wm.pingAnswered(1));
    EXPECT_FALSE(wm.windowTitled(QStringLiteral("any")));
    wm.askToClose(1);
    wm.coverAndUncover(QRect(0, 0, 10, 10));
    wm.pressKeys(QPoint(1, 1), {XK_Return}, {XK_Alt_L});
    wm.handled();
    // The screen read back and a click say what they could not reach.
    EXPECT_NONFATAL_FAILURE(clickOnScreen(":59999", QPoint(1, 1)), "no connection to the X server of display \":59999\" to click");
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(screenArea(":59999", QRect(0, 0, 2, 2)).isNull()),
                            "no connection to the X server of display \":59999\" to read the screen");
    // A child that cannot be started stops the test that starts it.
    EXPECT_FATAL_FAILURE(
        {
            Xvfb server;
            QProcess child;
            startOnScreen(child, server, QStringLiteral("/nonexistent/child"), {});
        },
        "/nonexistent/child did not start");
}
