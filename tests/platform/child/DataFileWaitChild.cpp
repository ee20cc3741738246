// One action of the collector's on whatever screen the environment names (the tests give it an X
// display), on the data source and home the environment names, on 05/15/2014, run while the test
// has another program hold the data file:
//   payment     Receive Payment's Accept on bill 101, called up by keys, its owner paying cash,
//               the question answered Yes
//   re-look-up  bill 101 typed into Receive Payment and left by Tab
//   pc-look-up  the same in the per capita Receive Payment
//   list        the taxpayer list chosen from the menu, then searched for "doe"
//   report      Print clicked in the Left For Collection report window
//   start-up    the main window's start-up
//   backup      Backup clicked in Backup Database; restore: Restore clicked in Restore Database and
//               its question answered Yes, the backup being a copy of the data file made before
//               (see the end of this comment for what follows them)
// Before the action the main window is loaded over the whole screen (but for the start-up) and
// the action's window opened; it says "ready" and waits for a line on standard input. Once the
// wait window for the data file has been up for half a second, it says at which pause of the wait
// it was first seen up ("up N", 0 when it was up before the wait's first pause; for the payment
// the place of the question answered first follows as "box X Y W H"), where the wait
// window's text and Stop Waiting are, then where the wait window, the action's window and the
// main window are, topmost first (SaysShown.h), and waits for a line again; then the wait goes on
// with its events served (a click on Stop Waiting taken). Once the action has ended, where the
// window that shows its outcome is, and it waits for a line again (not after the payment, nor
// after a start-up that ended). At the end it says "asked TEXT" of each question answered, "box
// TEXT" of each box after it (its line breaks written \n), then the action's outcome: "name TEXT"
// of the owner's box, "row BILL NAME" of each row of the list, "started" or "not started".
// The backup and the restore are stopped by the test: once the action has ended they say "box
// TEXT" of its box at once and wait for a line. With twice, the collector then closes the window
// that is left and opens Receive Payment from the menu, which waits again (said as the first wait
// is) and is stopped too: "box TEXT" of its box, and a line waited for. Then Receive Payment takes
// bill 101's payment as in payment, and it says what payment says at its end. It ends 0 when the
// wait window came up once for each action.
//   DataFileWaitChild ACTION FOLDER [twice]
#include "SaysShown.h"

#include "DataFileWaits.h"
#include "FixedClock.h"

#include "app/HandOvers.h"
#include "app/frmLevykeep.h"
#include "payments/frmPCReceivePayment.h"
#include "payments/frmREReceivePayment.h"
#include "platform/LevykeepApplication.h"
#include "platform/QtDialogs.h"
#include "platform/WindowRegistry.h"
#include "platform/frmMessage.h"
#include "printing/SystemPrinters.h"
#include "queries/frmREQueryLK.h"
#include "reports/frmREPrintLeftForCollectionReport.h"
#include "db/DatabaseConnection.h"
#include "db/SqliteFile.h"
#include "utilities/frmBackupData.h"
#include "utilities/frmRestoreData.h"
#include "common/TextRules.h"

#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace {

// Keys typed into the box that holds the focus, then Tab to leave it.
void typeAndTab(const QString& keys)
{
    QTest::keyClicks(QApplication::focusWidget(), keys);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

// A task window shown and made active, as its menu entry leaves it; null when it does not become
// active.
template <class W>
W* opened()
{
    W& w = windows().show<W>();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        return nullptr;
    QApplication::processEvents();
    return &w;
}

// Once the window that w lies in is active again (the wait window gone, the X server's word of it
// taken), the events that came of it served: the focus shown where it moved.
void settledActive(QWidget& w)
{
    if (!QTest::qWaitForWindowActive(&w))
        say(QStringLiteral("not active again: ") + w.metaObject()->className());
    QApplication::processEvents();
}

struct Action
{
    // Before "ready": its window opened and its boxes typed. False when that fails.
    std::function<bool()> prepare;
    // The action itself.
    std::function<void()> run;
    // The windows under the wait window, topmost first, the main window not among them.
    std::function<QList<QWidget*>()> waiting;
    // The window that shows how the action ended (null: none to show), and the words of it.
    std::function<QWidget*()> outcomeWindow;
    std::function<QStringList()> outcome;
    // What the collector does next once the action has ended, before its outcome is shown.
    std::function<void()> next = [] {};
};

// The look-up of bill 101 typed into Receive Payment of either kind, the Tab that leaves the box
// being the action.
template <class W>
Action lookUp()
{
    return {[] {
                W* w = opened<W>();
                if (!w)
                    return false;
                w->txtBillNo->setFocus();
                QTest::keyClicks(w->txtBillNo, QStringLiteral("101"));
                return true;
            },
            [] {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            },
            [] { return QList<QWidget*>{&windows().window<W>()}; },
            [] { return static_cast<QWidget*>(&windows().window<W>()); },
            [] { return QStringList{QStringLiteral("name ") + windows().window<W>().txtName->text()}; },
            // The window active again, the focus on in it, for the payor to be typed.
            [] { settledActive(windows().window<W>()); }};
}

// Says where the wait window's text and Stop Waiting are, then where the wait window, the windows
// under it and the main window are (SaysShown.h), and waits for a line: once the wait has been up
// for a while, having said first at which pause of the wait it came up and, when the action began
// with the answer to a question, where that was.
void sayTheWait(frmMessage& wait, const QList<QWidget*>& waiting, QWidget& main, int upAt,
                const QString& question, const QString& pictures)
{
    // What the wait's own loop is about to paint, painted before the pictures are taken.
    QApplication::processEvents();
    say(QStringLiteral("up %1").arg(upAt));
    if (!question.isEmpty())
        say(QStringLiteral("box ") + question);
    sayShown(*wait.lblMessage, pictures + QStringLiteral("/wait-text.png"));
    sayShown(*wait.cmdStopWaiting, pictures + QStringLiteral("/stop-waiting.png"));
    sayWindowShown(wait, pictures + QStringLiteral("/wait.png"));
    int n = 0;
    for (QWidget* w : waiting)
        sayWindowShown(*w, pictures + QStringLiteral("/waiting-%1.png").arg(++n));
    sayWindowShown(main, pictures + QStringLiteral("/main.png"));
    workBlocksUntilToldToGoOn();
}

QString withBreaksWritten(const QString& text)
{
    return QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// Bill 101 called up in Receive Payment by keys, its owner paying cash, and Accept clicked: false
// when it is not called up.
bool receiveCashFor101()
{
    frmREReceivePayment* w = opened<frmREReceivePayment>();
    if (!w)
        return false;
    w->txtBillNo->setFocus();
    w->txtBillNo->clear();
    for (const char* keys : {"101", "o", "c"})
        typeAndTab(QString::fromLatin1(keys));
    if (w->txtName->text() != QLatin1String("DOE JOHN") || w->txtChecknum->text() != QLatin1String("CASH")) {
        say(QStringLiteral("not called up: ") + w->txtName->text());
        return false;
    }
    QTest::mouseClick(w->cmdAccept, Qt::LeftButton);
    return true;
}

// The backup or the restore, stopped by the test while its other program holds the data file
// (and with twice the next window's first read too), then the payment of bill 101.
int stoppedUtility(frmLevykeep& main, BoxesAnswered& answering, const PausesCounted& pauses, const QString& action,
                   const QString& pictures, bool twice)
{
    const bool restore = action == QLatin1String("restore");
    DataFileWindow* utility = nullptr;
    QPushButton* button = nullptr;
    if (restore) {
        // What the restore puts back: the data file as it stands, under the name it proposes.
        frmRestoreData& w = windows().show<frmRestoreData>();
        snapshotDatabase(Connection().dataFilePath(), w.txtFileLocation->text() + w.txtFileName->text(), 1000);
        utility = &w;
        button = w.cmdRestore;
    } else {
        frmBackupData& w = windows().show<frmBackupData>();
        utility = &w;
        button = w.cmdBackup;
    }
    if (!QTest::qWaitForWindowActive(utility))
        return 4;
    say(QStringLiteral("ready"));
    if (!workBlocksUntilToldToGoOn())
        return 5;

    int waits = 0;
    // Each wait said once it has been up for half a second.
    const auto waitSaid = [&](const QList<QWidget*>& waiting, bool afterAQuestion) {
        return std::make_unique<WhenWaitShown>(500, [&, waiting, afterAQuestion](frmMessage& wait) {
            ++waits;
            sayTheWait(wait, waiting, main, pauses.upAt(), afterAQuestion ? answering.question : QString(), pictures);
        });
    };
    // The boxes told since the last said.
    qsizetype toldSaid = 0;
    const auto sayBoxes = [&] {
        for (; toldSaid < answering.told.size(); ++toldSaid)
            say(QStringLiteral("box ") + withBreaksWritten(answering.told[toldSaid]));
    };

    {
        const auto waiting = waitSaid({utility}, restore);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    sayBoxes();
    if (!workBlocksUntilToldToGoOn())
        return 5;
    if (twice) {
        if (windows().isLoaded(utility))
            QTest::mouseClick(utility->cmdCancel, Qt::LeftButton);
        QApplication::processEvents();
        const auto waiting = waitSaid({}, false);
        main.menuEntry(QStringLiteral("mnuREPaymentsReceivePayments"))->trigger();
        QApplication::processEvents();
        sayBoxes();
        if (!workBlocksUntilToldToGoOn())
            return 5;
    }
    if (windows().isLoaded(utility))
        QTest::mouseClick(utility->cmdCancel, Qt::LeftButton);
    if (!receiveCashFor101())
        return 7;
    for (const QString& text : answering.asked)
        say(QStringLiteral("asked ") + text);
    sayBoxes();
    say(QStringLiteral("name ") + windows().window<frmREReceivePayment>().txtName->text());
    return waits == (twice ? 2 : 1) ? 0 : 6;
}

} // namespace

int main(int argc, char** argv)
{
    LevykeepApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const QString action = app.arguments().value(1);
    const QString pictures = app.arguments().value(2);
    // A text cursor that does not blink: what a window draws stays on the screen as drawn while
    // the test reads it back.
    QApplication::setCursorFlashTime(0);
    useQtDialogs();
    useWaitWindowForDataFile();
    const PausesCounted pauses;
    useSystemPrinters();
    InstallHandOvers();
    FixedClock clock{QDate(2014, 5, 15)};

    frmLevykeep main;
    BoxesAnswered answering;
    bool started = false;
    const std::map<QString, Action> actions{
        {QStringLiteral("payment"),
         {[] {
              frmREReceivePayment* w = opened<frmREReceivePayment>();
              if (!w)
                  return false;
              for (const char* keys : {"101", "o", "c"})
                  typeAndTab(QString::fromLatin1(keys));
              if (w->txtName->text() == QLatin1String("DOE JOHN") && w->txtChecknum->text() == QLatin1String("CASH"))
                  return true;
              say(QStringLiteral("not called up: ") + w->txtName->text());
              return false;
          },
          [] { QTest::mouseClick(windows().window<frmREReceivePayment>().cmdAccept, Qt::LeftButton); },
          [] { return QList<QWidget*>{&windows().window<frmREReceivePayment>()}; }, [] { return nullptr; },
          [] { return QStringList{QStringLiteral("name ") + windows().window<frmREReceivePayment>().txtName->text()}; }}},
        {QStringLiteral("re-look-up"), lookUp<frmREReceivePayment>()},
        {QStringLiteral("pc-look-up"), lookUp<frmPCReceivePayment>()},
        {QStringLiteral("list"),
         {[&] {
              // The main window active, as the collector's desktop leaves it.
              main.activateWindow();
              return QTest::qWaitForWindowActive(&main);
          },
          [&] {
              main.menuEntry(QStringLiteral("mnuREQueryLK"))->trigger();
              QApplication::processEvents();
          },
          [] { return QList<QWidget*>{}; }, [] { return static_cast<QWidget*>(&windows().window<frmREQueryLK>()); },
          [] {
              const QueryGridModel& grid = windows().window<frmREQueryLK>().gridModel();
              QStringList rows;
              for (int row = 0; row < grid.rowCount(); ++row)
                  rows << QStringLiteral("row %1 %2").arg(grid.cellText(row, QStringLiteral("Bill #")).trimmed(),
                                                          grid.cellText(row, QStringLiteral("Name")));
              return rows;
          },
          [] {
              frmREQueryLK& list = windows().window<frmREQueryLK>();
              // Its first activation marks the name search.
              settledActive(list);
              QTest::keyClicks(list.txtName, QStringLiteral("doe"));
              QTest::mouseClick(list.cmdSearch, Qt::LeftButton);
          }}},
        {QStringLiteral("report"),
         {[] { return opened<frmREPrintLeftForCollectionReport>() != nullptr; },
          [] {
              QTest::mouseClick(windows().window<frmREPrintLeftForCollectionReport>().cmdPrint, Qt::LeftButton);
          },
          [] { return QList<QWidget*>{&windows().window<frmREPrintLeftForCollectionReport>()}; },
          [&] { return static_cast<QWidget*>(&main); }, [] { return QStringList{}; }}},
        {QStringLiteral("start-up"),
         {[] { return true; },
          [&] {
              started = main.MDIForm_Load();
          },
          [] { return QList<QWidget*>{}; }, [&] { return started ? static_cast<QWidget*>(&main) : nullptr; },
          [&] { return QStringList{started ? QStringLiteral("started") : QStringLiteral("not started")}; }}},
    };
    if (action == QLatin1String("backup") || action == QLatin1String("restore")) {
        if (!main.MDIForm_Load())
            return 3;
        main.setGeometry(0, 0, 1024, 768);
        return stoppedUtility(main, answering, pauses, action, pictures,
                              app.arguments().value(3) == QLatin1String("twice"));
    }
    const auto named = actions.find(action);
    if (named == actions.end()) {
        say(QStringLiteral("no action ") + action);
        return 2;
    }
    const Action& a = named->second;
    const bool payment = action == QLatin1String("payment");

    if (action != QLatin1String("start-up")) {
        if (!main.MDIForm_Load())
            return 3;
        // The whole screen: the task windows fit inside the main window, all of it on the screen.
        main.setGeometry(0, 0, 1024, 768);
    }
    if (!a.prepare())
        return 4;
    say(QStringLiteral("ready"));
    if (!workBlocksUntilToldToGoOn())
        return 5;

    WhenWaitShown seen(500, [&](frmMessage& wait) {
        sayTheWait(wait, a.waiting(), main, pauses.upAt(), payment ? answering.question : QString(), pictures);
    });
    a.run();

    a.next();
    if (QWidget* outcome = a.outcomeWindow()) {
        QApplication::processEvents();
        sayWindowShown(*outcome, pictures + QStringLiteral("/outcome.png"));
        workBlocksUntilToldToGoOn();
    }
    for (const QString& text : answering.asked)
        say(QStringLiteral("asked ") + text);
    for (const QString& text : answering.told)
        say(QStringLiteral("box ") + withBreaksWritten(text));
    for (const QString& line : a.outcome())
        say(line);
    return seen.acted() == 1 ? 0 : 6;
}
