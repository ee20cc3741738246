// A run of one of the collector's windows on the test's X server, the main window over the whole
// screen, on 05/15/2014, on the data source and home the environment names:
//   RunInputChild RUN FOLDER
// RUN is notices (RE Second Notices: Tax Year 2014, Start Bill # 1, 10 mailers, OK). The letter printer holds the run where its document starts,
// letting the window system through as a run's progress does, until the file "go" is in FOLDER.
// It says:
//   "main ID"               the main window's X window, once it is active
//   "running X Y W H"       the run is held; where the run's window is on the screen
//   "box X Y W H TEXT"      a Qt box is on the screen and active (its line breaks written \n), and
//                           whether the run's window is still open (loaded 1 or 0) before it
//   "after loaded L pages P documents D"  the run's handler has returned: the run's window still
//                           open or not, the pages printed and the documents begun
// then serves its events until the program ends (a close of the main window, asked by the test).
#include "SaysShown.h"

#include "FixedClock.h"
#include "RecordingCanvas.h"

#include "app/HandOvers.h"
#include "app/frmLevykeep.h"
#include "bills/frmREPrintSecondNotices.h"
#include "platform/KeepAnswering.h"
#include "platform/LevykeepApplication.h"
#include "platform/QtDialogs.h"
#include "platform/WindowRegistry.h"
#include "platform/frmMessage.h"
#include "printing/Printers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace {

// The letter printer, which holds the run at its document's start.
class HoldingCanvas : public RecordingCanvas
{
public:
    HoldingCanvas(QString device, QDir folder, QWidget** runWindow)
        : RecordingCanvas(std::move(device)), m_folder(std::move(folder)), m_runWindow(runWindow)
    {
    }
    int begun = 0;

protected:
    void startDocument() override
    {
        RecordingCanvas::startDocument();
        ++begun;
        say(QStringLiteral("running %1").arg(placeOnScreen(**m_runWindow)));
        const QDeadlineTimer cap(60000);
        while (!QFile::exists(m_folder.filePath(QStringLiteral("go"))) && !cap.hasExpired()) {
            keepAnswering();
            QThread::msleep(5);
        }
    }

private:
    QDir m_folder;
    QWidget** m_runWindow;
};

class HoldingPrinters : public Printers
{
public:
    HoldingPrinters(QDir folder, QWidget** runWindow) : m_canvas(QStringLiteral("Office Laser"), std::move(folder), runWindow)
    {
        setPrinters(this);
    }
    ~HoldingPrinters() override { setPrinters(nullptr); }
    QStringList deviceNames() const override { return {m_canvas.deviceName()}; }
    QString defaultDeviceName() const override { return m_canvas.deviceName(); }
    Canvas& canvas(const QString&) override { return m_canvas; }
    HoldingCanvas m_canvas;
};

// Says each Qt box once it is on the screen and active, and whether the run's window is open.
class BoxesSaid
{
public:
    explicit BoxesSaid(const QPointer<QWidget>& runWindow) : m_runWindow(runWindow)
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == m_said || !box->isActiveWindow() || !box->windowHandle()->isExposed())
                return;
            m_said = box;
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
    QPointer<QMessageBox> m_said;
    QTimer m_timer;
};

} // namespace

int main(int argc, char** argv)
{
    LevykeepApplication app(argc, argv);
    const QString run = app.arguments().value(1);
    const QDir folder(app.arguments().value(2));
    QApplication::setCursorFlashTime(0);
    useQtDialogs();
    useWaitWindowForDataFile();
    InstallHandOvers();
    FixedClock clock{QDate(2014, 5, 15)};
    QWidget* runWindow = nullptr;
    HoldingPrinters printers(folder, &runWindow);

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
    QTimer::singleShot(0, start, [&] {
        QTest::mouseClick(start, Qt::LeftButton);
        say(QStringLiteral("after loaded %1 pages %2 documents %3")
                .arg(ran && windows().isLoaded(ran) ? 1 : 0)
                .arg(printers.m_canvas.pageCount())
                .arg(printers.m_canvas.begun));
    });
    return app.exec();
}
