// A run of one of the collector's windows on the test's X server, the main window over the whole
// screen, on 05/15/2014, on the data source and home the environment names:
//   RunInputChild RUN FOLDER [gap]
// RUN is one of
//   notices  RE Second Notices: Tax Year 2014, Start Bill # 1, 10 mailers, OK
//   bills    RE Tax Bills: by bill #, early billing, 10 mailers, OK
//   late     Late Billing: its warning answered, Print These Real Estate Exonerations ticked, Run Routines
//   left     RE Left For Collection: Print
//   verify   Verify: Verify
//   backup   the Backup window, opened from the main window's menu (no run held)
//   notonfile RE Adjust Tax Bill: its first action, bill # 99999 typed, which is not on file (no run held)
// The printer holds the run where its document starts (Verify, before its compaction), letting the
// window system through as a run's progress does, until the file "go" is in FOLDER. With gap, the
// run's first box waits as it is shown, answering nothing, until the file "on" is in FOLDER: what
// the test does meanwhile comes after the run last answered and before its box.
// It says:
//   "main ID"               the main window's X window, once it is active
//   "running X Y W H"       the run is held; where the run's window is on the screen
//   "gap"                   (with gap) the run's box is being shown, the run answers nothing
//   "window X Y W H ID"     a modal window of the program's own (not a Qt box) is on the screen
//                           and active; ID its X window
//   "box X Y W H TEXT"      a Qt box is on the screen and active (its line breaks written \n), and
//                           whether the run's window is still open (loaded 1 or 0) before it
//   "after loaded L pages P documents D windows W input N"  the run's handler has returned: the
//                           run's window still open or not, the pages printed, the documents begun,
//                           the windows on the screen and the keys and clicks that reached a widget
//                           of the program's windows while a handler ran
// then serves its events until the program ends (a close of the main window, asked by the test).
#include "SaysShown.h"

#include "FixedClock.h"
#include "RecordingCanvas.h"

#include "app/HandOvers.h"
#include "app/frmLevykeep.h"
#include "bills/frmREAdjustTaxBill.h"
#include "bills/frmREPrintSecondNotices.h"
#include "bills/frmREPrintTaxBills.h"
#include "reports/frmREPrintLeftForCollectionReport.h"
#include "utilities/frmLateBillingRoutines.h"
#include "utilities/frmVerifyData.h"
#include "platform/KeepAnswering.h"
#include "platform/LevykeepApplication.h"
#include "platform/QtDialogs.h"
#include "platform/WindowRegistry.h"
#include "platform/frmMessage.h"
#include "printing/Printers.h"
#include "common/TextRules.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QInputEvent>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace {

bool waitForFile(const QDir& folder, const char* name)
{
    const QDeadlineTimer cap(60000);
    while (!QFile::exists(folder.filePath(QLatin1String(name)))) {
        if (cap.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

// Holds the showing of the first box that a running handler shows, answering nothing. Installed
// while the run runs, it sees the box before the program does.
class GapBeforeTheBox : public QObject
{
public:
    explicit GapBeforeTheBox(QDir folder) : QObject(QCoreApplication::instance()), m_folder(std::move(folder))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_done || event->type() != QEvent::Show || !qobject_cast<QMessageBox*>(watched) || !handlerRunning())
            return false;
        m_done = true;
        say(QStringLiteral("gap"));
        waitForFile(m_folder, "on");
        // What the server sent meanwhile is read by the program's own connection.
        QThread::msleep(200);
        return false;
    }

private:
    QDir m_folder;
    bool m_done = false;
};

// The run held where it stands, answering the window system as its progress does, until the test
// says go; said once, where the run's window is.
class RunHold
{
public:
    RunHold(QDir folder, QWidget** runWindow, bool gap) : m_folder(std::move(folder)), m_runWindow(runWindow), m_gap(gap) {}

    void hold()
    {
        if (m_held)
            return;
        m_held = true;
        say(QStringLiteral("running %1").arg(placeOnScreen(**m_runWindow)));
        const QDeadlineTimer cap(60000);
        while (!QFile::exists(m_folder.filePath(QStringLiteral("go"))) && !cap.hasExpired()) {
            keepAnswering();
            QThread::msleep(5);
        }
        if (m_gap)
            new GapBeforeTheBox(m_folder);
    }

private:
    QDir m_folder;
    QWidget** m_runWindow;
    bool m_gap;
    bool m_held = false;
};

// The printer, which holds the run at its first document's start.
class HoldingCanvas : public RecordingCanvas
{
public:
    HoldingCanvas(QString device, RunHold& hold) : RecordingCanvas(std::move(device)), m_hold(hold) {}
    int begun = 0;

protected:
    void startDocument() override
    {
        RecordingCanvas::startDocument();
        ++begun;
        m_hold.hold();
    }

private:
    RunHold& m_hold;
};

class HoldingPrinters : public Printers
{
public:
    explicit HoldingPrinters(RunHold& hold) : m_canvas(QStringLiteral("Office Laser"), hold)
    {
        setPrinters(this);
    }
    ~HoldingPrinters() override { setPrinters(nullptr); }
    QStringList deviceNames() const override { return {m_canvas.deviceName()}; }
    QString defaultDeviceName() const override { return m_canvas.deviceName(); }
    Canvas& canvas(const QString&) override { return m_canvas; }
    HoldingCanvas m_canvas;
};

// Says each Qt box once it is on the screen and active, and whether the run's window is open;
// the program's own modal windows too.
class BoxesSaid
{
public:
    explicit BoxesSaid(const QPointer<QWidget>& runWindow) : m_runWindow(runWindow)
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == m_said || !modal->isActiveWindow() || !modal->windowHandle()->isExposed())
                return;
            m_said = modal;
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                say(QStringLiteral("window %1 %2").arg(placeOnScreen(*modal)).arg(modal->winId()));
                return;
            }
            QString text = box->text();
            text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
            say(QStringLiteral("box %1 loaded %2 %3")
                    .arg(placeOnScreen(*box))
                    .arg(m_runWindow && windows().isLoaded(m_runWindow) ? 1 : 0)
                    .arg(text));
        });
        m_timer.start();
    }

private:
    QPointer<QWidget> m_runWindow;
    QPointer<QWidget> m_said;
    QTimer m_timer;
};

// Counts the collector's input that reaches the widgets it watches while a handler runs, past the
// program's own judgement (an application's filters come before a widget's).
class InputReached : public QObject
{
public:
    void watch(const QList<QWidget*>& widgets)
    {
        for (QWidget* w : widgets)
            w->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A key, a shortcut it triggers, a button of the mouse (its moves, as what it hovers
        // over, the widgets are handed as they show and hide).
        const bool input = dynamic_cast<QKeyEvent*>(event) || event->type() == QEvent::Shortcut
                           || (dynamic_cast<QMouseEvent*>(event) && event->type() != QEvent::MouseMove);
        if (input && handlerRunning())
            ++count;
        return false;
    }
};

// The windows on the screen, top-level and inside the main window, by class.
QString openWindows()
{
    QStringList open;
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())))
            open << QString::fromLatin1(w->metaObject()->className());
    open.sort();
    return open.join(QLatin1Char(','));
}

} // namespace

int main(int argc, char** argv)
{
    LevykeepApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const QString run = app.arguments().value(1);
    const QDir folder(app.arguments().value(2));
    QApplication::setCursorFlashTime(0);
    useQtDialogs();
    useWaitWindowForDataFile();
    InstallHandOvers();
    FixedClock clock{QDate(2014, 5, 15)};
    QWidget* runWindow = nullptr;
    RunHold hold(folder, &runWindow, app.arguments().value(3) == QLatin1String("gap"));
    HoldingPrinters printers(hold);

    frmLevykeep main;
    if (!main.MDIForm_Load())
        return 3;
    main.setGeometry(0, 0, 1024, 768);
    main.activateWindow();
    if (!QTest::qWaitForWindowActive(&main))
        return 4;
    QPushButton* start = nullptr;
    if (run == QLatin1String("notices")) {
        auto& w = windows().show<frmREPrintSecondNotices>();
        w.txtYear->setText(QStringLiteral("2014"));
        w.txtSBillNo->setText(QStringLiteral("1"));
        w.txtNumberOfMailers->setText(QStringLiteral("10"));
        runWindow = &w;
        start = w.cmdOK;
    } else if (run == QLatin1String("bills")) {
        auto& w = windows().show<frmREPrintTaxBills>();
        w.optBillNo->setChecked(true);
        w.optBillEarly->setChecked(true);
        w.txtNumberOfMailers->setText(QStringLiteral("10"));
        runWindow = &w;
        start = w.cmdOK;
    } else if (run == QLatin1String("late")) {
        // Its warning comes as the window is first active: answered before the run, as the
        // collector reads it.
        QTimer warning;
        bool answered = false;
        QObject::connect(&warning, &QTimer::timeout, [&answered] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->accept();
                answered = true;
            }
        });
        warning.start(20);
        auto& w = windows().show<frmLateBillingRoutines>();
        if (!QTest::qWaitFor([&] { return answered && !QApplication::activeModalWidget(); }, 10000))
            return 6;
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main))
            return 4;
        warning.stop();
        for (QCheckBox* b : w.stepBoxes())
            b->setChecked(b == w.chkREPrintExonerations);
        runWindow = &w;
        start = w.cmdRunRoutines;
    } else if (run == QLatin1String("left")) {
        auto& w = windows().show<frmREPrintLeftForCollectionReport>();
        runWindow = &w;
        start = w.cmdPrint;
    } else if (run == QLatin1String("verify")) {
        auto& w = windows().show<frmVerifyData>();
        w.beforeCompaction = [&hold] { hold.hold(); };
        runWindow = &w;
        start = w.cmdVerify;
    } else if (run == QLatin1String("backup")) {
        // Opened by its menu entry, as the collector opens it: its own window waits inside the
        // entry's handler until it is closed.
        QAction* entry = main.menuEntry(QStringLiteral("mnuUtilitiesBackup"));
        const BoxesSaid boxes(nullptr);
        QTimer::singleShot(0, &main, [&] {
            entry->trigger();
            say(QStringLiteral("after windows %1").arg(openWindows()));
        });
        say(QStringLiteral("main %1").arg(main.winId()));
        return app.exec();
    } else if (run == QLatin1String("notonfile")) {
        auto& w = windows().show<frmREAdjustTaxBill>();
        if (!QTest::qWaitForWindowExposed(&w))
            return 5;
        const BoxesSaid boxes(nullptr);
        QTimer::singleShot(0, &w, [&] {
            // The action chosen first, as the collector does: the bill # takes typing then.
            w.cboAction->setCurrentIndex(0);
            w.txtBillNo->setFocus();
            QTest::keyClicks(w.txtBillNo, QStringLiteral("99999"));
            say(QStringLiteral("after windows %1").arg(openWindows()));
        });
        say(QStringLiteral("main %1").arg(main.winId()));
        return app.exec();
    } else {
        say(QStringLiteral("no run ") + run);
        return 2;
    }
    const QPointer<QWidget> ran(runWindow);
    if (!QTest::qWaitForWindowExposed(runWindow))
        return 5;
    QApplication::processEvents();
    const BoxesSaid boxes(ran);
    say(QStringLiteral("main %1").arg(main.winId()));
    // Every widget there is before the run: the run's boxes take input, these do not.
    InputReached reached;
    reached.watch(QApplication::allWidgets());
    QTimer::singleShot(0, start, [&] {
        QTest::mouseClick(start, Qt::LeftButton);
        say(QStringLiteral("after loaded %1 pages %2 documents %3 windows %4 input %5")
                .arg(ran && windows().isLoaded(ran) ? 1 : 0)
                .arg(printers.m_canvas.pageCount())
                .arg(printers.m_canvas.begun)
                .arg(openWindows())
                .arg(reached.count));
    });
    return app.exec();
}
