// The collector's keys and clicks during a run of a real window, on a real X server: made while the
// run holds the program, they act on nothing, then or later: the run's window stays open, its
// final box is up until it is answered, the program lives on and prints what a quiet run prints.
// A close of the main window asked during the run comes once the run has ended, with its question.
#include "PaymentOnScreen.h"
#include "ScreenReadBack.h"
#include "WindowManagerSide.h"


#include "printing/PrinterSettings.h"

#include <QDir>
#include <QFile>

#include <X11/keysym.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

const QString backupQuestion = QStringLiteral(
    "It is recommended that you back up your data to avoid any accidentalal data loss. Would you like to backup your "
    "data now?");

// The child's runs: the text of each one's final box, whether its window is open after it, and
// the access key of the button that starts it (0: none).
const struct TheRun
{
    const char* name;
    const char* finalBox;
    int openAfter;
    unsigned long accessKey;
} runs[] = {
    {"notices", "Printing Complete.", 1, 0},
    {"bills", "Printing Complete.", 1, 0},
    {"late", "Late Billing Routines have been completed SUCCESSFULLY!", 0, XK_r},
    {"left", "Printing Complete.", 0, 0},
    {"verify", "Data Integrity Check Completed Succesfully!", 0, XK_v},
};

} // namespace

class RunInputOnScreen : public PaymentOnScreenTest
{
protected:
    void SetUp() override
    {
        PaymentOnScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // Left For Collection's return names its county.
        database.insert("tbl_County", {{"County", "Ostrey County"}});
        saveStoredPrinters(database.db(), {QStringLiteral("Office Laser"), QStringLiteral("Office Laser")});
        QFile file(database.dataFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        seeded = file.readAll();
    }

    // The child's next line that begins with first, every line read kept.
    std::optional<QStringList> lineStartingWith(const QString& first)
    {
        return ::lineStartingWith(child, first, said);
    }
    std::string saidSoFar() const { return said.join(QLatin1Char('\n')).toStdString(); }
    static QPoint centreOf(const QStringList& words, int from)
    {
        return QRect(words.value(from).toInt(), words.value(from + 1).toInt(), words.value(from + 2).toInt(),
                     words.value(from + 3).toInt())
            .center();
    }

    struct Outcome
    {
        QString box;    // the final box: whether the run's window was open, and its text
        QString after;  // the run's window, pages and documents once the handler returned
        QString question;  // the box that came after, once the main window was asked to close
        int exitCode = -1;
    };

    using Doing = std::function<void(WindowManagerSide&, Window, QPoint)>;

    // The child started on run (with more after its folder), from the file as seeded (a run writes
    // to it), and a connection of the window manager's own: neither can be missed.
    void startRun(const char* run, const QStringList& more, std::optional<WindowManagerSide>& wm)
    {
        said.clear();
        QFile file(database.dataFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(seeded) == seeded.size());
        file.close();
        ASSERT_NO_FATAL_FAILURE(startChild(QStringLiteral(LK_RUN_INPUT_CHILD), QStringList{QLatin1String(run), pictures.path()} + more));
        wm.emplace(server.display());
        ASSERT_TRUE(wm->connected()) << wm->failure();
    }
    // The child's next line that begins with first, which must come.
    void expectLine(const QString& first, std::optional<QStringList>& line)
    {
        line = lineStartingWith(first);
        ASSERT_TRUE(line) << "no \"" << first.toStdString() << "\" line: " << saidSoFar() << " exit "
                          << child.exitCode() << " " << child.readAllStandardError().toStdString();
    }
    // The program's end, once its closing question is answered No.
    void endsOnNo(WindowManagerSide& wm, const std::optional<QStringList>& question, Outcome& o)
    {
        o.question = question->mid(5).join(QLatin1Char(' '));
        wm.pressKeys(centreOf(*question, 1), {XK_Escape});
        if (child.waitForFinished(30000))
            o.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
    }
    void TearDown() override
    {
        // A program that lives on is ended, so that the next test starts.
        child.kill();
        child.waitForFinished(5000);
        PaymentOnScreenTest::TearDown();
    }

    // run held at its document's start while during does what the collector does (and inTheGap,
    // when given, once the run has last answered and before its final box is shown); the final
    // box answered with Return, the main window then asked to close (unless the test asked it
    // already) and its question answered No. Each step's line is waited for; what came is the
    // outcome.
    void runWith(Outcome& o, const char* run, const Doing& during, bool closeAskedDuring = false,
                 const Doing& inTheGap = {})
    {
        o = {};
        // Each run is held until this run's go.
        for (const char* name : {"go", "on"})
            QFile::remove(QDir(pictures.path()).filePath(QLatin1String(name)));
        std::optional<WindowManagerSide> wm;
        ASSERT_NO_FATAL_FAILURE(startRun(run, inTheGap ? QStringList{QStringLiteral("gap")} : QStringList{}, wm));
        std::optional<QStringList> main;
        std::optional<QStringList> running;
        ASSERT_NO_FATAL_FAILURE(expectLine(QStringLiteral("main"), main));
        ASSERT_NO_FATAL_FAILURE(expectLine(QStringLiteral("running"), running));
        const Window mainWindow = Window(main->value(1).toULong());
        during(*wm, mainWindow, centreOf(*running, 1));
        // The program answers the window system with the input in its queue.
        EXPECT_TRUE(wm->pingAnswered(mainWindow));
        QFile go(QDir(pictures.path()).filePath(QStringLiteral("go")));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        if (inTheGap) {
            std::optional<QStringList> gap;
            ASSERT_NO_FATAL_FAILURE(expectLine(QStringLiteral("gap"), gap));
            inTheGap(*wm, mainWindow, centreOf(*running, 1));
            wm->handled();
            QFile on(QDir(pictures.path()).filePath(QStringLiteral("on")));
            ASSERT_TRUE(on.open(QIODevice::WriteOnly));
        }
        std::optional<QStringList> box;
        ASSERT_NO_FATAL_FAILURE(expectLine(QStringLiteral("box"), box));
        o.box = box->mid(5).join(QLatin1Char(' '));
        wm->pressKeys(centreOf(*box, 1), {XK_Return});
        std::optional<QStringList> after;
        ASSERT_NO_FATAL_FAILURE(expectLine(QStringLiteral("after"), after));
        o.after = after->join(QLatin1Char(' '));
        if (!closeAskedDuring)
            wm->askToClose(mainWindow);
        if (const std::optional<QStringList> question = lineStartingWith(QStringLiteral("box")))
            endsOnNo(*wm, question, o);
        // A program that lives on is ended, so that the next run starts.
        child.kill();
        child.waitForFinished(5000);
    }

    QStringList said;
    QByteArray seeded;
};

TEST_F(RunInputOnScreen, KeysAndClicksDuringARunActOnNothing)
{
    const Doing nothing = [](WindowManagerSide&, Window, QPoint) {};
    struct Input
    {
        const char* name;
        Doing during;
    };
    const std::vector<Input> inputs = {
        {"Escape", [](WindowManagerSide& wm, Window, QPoint at) { wm.pressKeys(at, {XK_Escape}); }},
        {"Return", [](WindowManagerSide& wm, Window, QPoint at) { wm.pressKeys(at, {XK_Return}); }},
        {"alt+f", [](WindowManagerSide& wm, Window, QPoint at) { wm.pressKeys(at, {XK_f}, {XK_Alt_L}); }},
        {"letters and space", [](WindowManagerSide& wm, Window, QPoint at) { wm.pressKeys(at, {XK_a, XK_q, XK_space}); }},
        {"all of them, and a click on the window",
         [this](WindowManagerSide& wm, Window, QPoint at) {
             wm.pressKeys(at, {XK_Escape, XK_Return, XK_a, XK_space});
             wm.pressKeys(at, {XK_f}, {XK_Alt_L});
             clickOnScreen(server.display(), at);
         }},
    };
    for (const TheRun& run : runs) {
        SCOPED_TRACE(run.name);
        Outcome quiet;
        ASSERT_NO_FATAL_FAILURE(runWith(quiet, run.name, nothing));
        EXPECT_EQ(quiet.box.toStdString(), std::string("loaded 1 ") + run.finalBox) << saidSoFar();
        EXPECT_TRUE(quiet.after.startsWith(QStringLiteral("after loaded %1 pages ").arg(run.openAfter)))
            << quiet.after.toStdString();
        EXPECT_TRUE(quiet.after.endsWith(QLatin1String(" input 0"))) << quiet.after.toStdString();
        EXPECT_EQ(quiet.question.toStdString(), ("loaded 0 " + backupQuestion).toStdString());
        EXPECT_EQ(quiet.exitCode, 0);
        // Input made during a run is judged only against a run that went as it should.
        if (quiet.exitCode != 0 || quiet.question.isEmpty())
            continue;
        std::vector<Input> tried = inputs;
        if (run.accessKey != 0)
            tried.push_back({"its own button's access key", [key = run.accessKey](WindowManagerSide& wm, Window, QPoint at) {
                                 wm.pressKeys(at, {key}, {XK_Alt_L});
                             }});
        for (const Input& input : tried) {
            SCOPED_TRACE(input.name);
            Outcome o;
            ASSERT_NO_FATAL_FAILURE(runWith(o, run.name, input.during));
            EXPECT_EQ(o.box.toStdString(), quiet.box.toStdString()) << saidSoFar();
            EXPECT_EQ(o.after.toStdString(), quiet.after.toStdString());
            EXPECT_EQ(o.question.toStdString(), quiet.question.toStdString());
            EXPECT_EQ(o.exitCode, 0);
        }
    }
}

// A close of the main window asked while the run runs, or once it has last answered and before
// its final box is shown (the box would block it): the box comes as after a quiet run, then the
// closing question, and the program ends as the question is answered. Keys pressed in that gap
// act on nothing either.
TEST_F(RunInputOnScreen, TheMainWindowsCloseAskedDuringARunIsAskedOnceItHasEnded)
{
    const Doing nothing = [](WindowManagerSide&, Window, QPoint) {};
    const Doing close = [](WindowManagerSide& wm, Window main, QPoint) { wm.askToClose(main); };
    const Doing keys = [](WindowManagerSide& wm, Window, QPoint at) { wm.pressKeys(at, {XK_Escape, XK_a, XK_space}); };
    const struct
    {
        const char* name;
        const Doing& during;
        const Doing& inTheGap;
        bool closeAsked;
    } cases[] = {
        {"a close during the run", close, {}, true},
        {"a close before the final box", nothing, close, true},
        {"keys before the final box", nothing, keys, false},
    };
    for (const char* run : {"notices", "bills"}) {
        SCOPED_TRACE(run);
        Outcome quiet;
        ASSERT_NO_FATAL_FAILURE(runWith(quiet, run, nothing));
        ASSERT_EQ(quiet.box.toStdString(), "loaded 1 Printing Complete.") << saidSoFar();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Outcome o;
            ASSERT_NO_FATAL_FAILURE(runWith(o, run, c.during, c.closeAsked, c.inTheGap));
            EXPECT_EQ(o.box.toStdString(), quiet.box.toStdString()) << saidSoFar();
            EXPECT_EQ(o.after.toStdString(), quiet.after.toStdString()) << saidSoFar();
            EXPECT_EQ(o.question.toStdString(), ("loaded 0 " + backupQuestion).toStdString()) << saidSoFar();
            EXPECT_EQ(o.exitCode, 0);
        }
    }
}

// The main window's close asked through the window manager while a box or a modal window of the
// program is up (it blocks the main window): the run's final box, the Backup window, a message
// box. Once it is answered (and the run has ended), the closing question comes, and No ends the
// program.
TEST_F(RunInputOnScreen, TheMainWindowsCloseAskedWhileABoxIsUpIsAskedOnceTheBoxIsAnswered)
{
    const struct
    {
        const char* run;
        const char* up;  // the line that says the box or window is up
        const char* text;  // the box's text
    } cases[] = {
        {"left", "box", "loaded 1 Printing Complete."},
        {"backup", "window", ""},
        {"notonfile", "box", "loaded 0 Bill Number Not On File"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        // A run goes at once.
        QFile go(QDir(pictures.path()).filePath(QStringLiteral("go")));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        go.close();
        std::optional<WindowManagerSide> wm;
        ASSERT_NO_FATAL_FAILURE(startRun(c.run, {}, wm));
        std::optional<QStringList> main;
        ASSERT_NO_FATAL_FAILURE(expectLine(QStringLiteral("main"), main));
        const Window mainWindow = Window(main->value(1).toULong());
        std::optional<QStringList> up;
        ASSERT_NO_FATAL_FAILURE(expectLine(QLatin1String(c.up), up));
        if (*c.text) {
            EXPECT_EQ(up->mid(5).join(QLatin1Char(' ')).toStdString(), c.text);
        }
        wm->askToClose(mainWindow);
        // Read by the program, which answers the ping after it, while the box is still up.
        EXPECT_TRUE(wm->pingAnswered(mainWindow));
        if (up->value(0) == QLatin1String("box"))
            wm->pressKeys(centreOf(*up, 1), {XK_Return});
        else
            wm->askToClose(Window(up->value(5).toULong()));
        std::optional<QStringList> after;
        ASSERT_NO_FATAL_FAILURE(expectLine(QStringLiteral("after"), after));
        const std::optional<QStringList> question = lineStartingWith(QStringLiteral("box"));
        Outcome o;
        if (question)
            endsOnNo(*wm, question, o);
        EXPECT_EQ(o.question.toStdString(), ("loaded 0 " + backupQuestion).toStdString()) << saidSoFar();
        EXPECT_EQ(o.exitCode, 0) << saidSoFar();
        child.kill();
        child.waitForFinished(5000);
    }
}
