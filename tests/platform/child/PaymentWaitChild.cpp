// Receive Payment as the collector uses it, on whatever screen the environment names (the tests
// give it an X display), on the data source and home the environment names, on 05/15/2014: bill
// 101 called up by keys, its owner paying cash. It says "ready" and waits for a line on standard
// input (the test has another program take the data file meanwhile); then Accept is clicked and
// the question answered Yes with a click once it is on the screen. Once the wait window for the
// data file has been up for half a second, it says how long after the answer it came up ("up MS",
// -1 when it was up before the question was answered), where the question was ("box X Y W H"), where
// the wait window's text and Stop Waiting are, then where the wait window, Receive Payment and the
// main window are, topmost first (SaysShown.h), and waits for a line again; then the wait goes on
// with its events served (a click on Stop Waiting taken). At the end it says "asked TEXT" of the
// question, "box TEXT" of each box after it and "name TEXT" of the owner's box.
//   PaymentWaitChild FOLDER
#include "SaysShown.h"

#include "DataFileWaits.h"
#include "FixedClock.h"

#include "app/HandOvers.h"
#include "app/frmLevykeep.h"
#include "payments/frmREReceivePayment.h"
#include "platform/LevykeepApplication.h"
#include "platform/QtDialogs.h"
#include "platform/WindowRegistry.h"
#include "platform/frmMessage.h"

#include <QTest>

namespace {

// Keys typed into the box that holds the focus, then Tab to leave it.
void typeAndTab(const QString& keys)
{
    QTest::keyClicks(QApplication::focusWidget(), keys);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    LevykeepApplication app(argc, argv);
    const QString pictures = app.arguments().value(1);
    useQtDialogs();
    useWaitWindowForDataFile();
    InstallHandOvers();
    FixedClock clock{QDate(2014, 5, 15)};

    frmLevykeep main;
    if (!main.MDIForm_Load())
        return 2;
    // The whole screen: Receive Payment fits inside the main window, all of it on the screen.
    main.setGeometry(0, 0, 1024, 768);
    frmREReceivePayment& w = windows().show<frmREReceivePayment>();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        return 3;
    QApplication::processEvents();
    for (const char* keys : {"101", "o", "c"})
        typeAndTab(QString::fromLatin1(keys));
    if (w.txtName->text() != QLatin1String("DOE JOHN") || w.txtChecknum->text() != QLatin1String("CASH")) {
        say(QStringLiteral("not called up: ") + w.txtName->text());
        return 4;
    }
    say(QStringLiteral("ready"));
    if (!workBlocksUntilToldToGoOn())
        return 5;

    BoxesAnswered answering;
    qint64 upAfter = -1;
    WhenWaitShown up(0, [&](frmMessage&) {
        upAfter = answering.sinceAnswered.isValid() ? answering.sinceAnswered.elapsed() : -1;
    });
    WhenWaitShown seen(500, [&](frmMessage& wait) {
        // What the wait's own loop is about to paint, painted before the pictures are taken.
        QApplication::processEvents();
        say(QStringLiteral("up %1").arg(upAfter));
        say(QStringLiteral("box ") + answering.question);
        sayShown(*wait.lblMessage, pictures + QStringLiteral("/wait-text.png"));
        sayShown(*wait.cmdStopWaiting, pictures + QStringLiteral("/stop-waiting.png"));
        sayWindowShown(wait, pictures + QStringLiteral("/wait.png"));
        sayWindowShown(w, pictures + QStringLiteral("/receive-payment.png"));
        sayWindowShown(main, pictures + QStringLiteral("/main.png"));
        workBlocksUntilToldToGoOn();
    });
    QTest::mouseClick(w.cmdAccept, Qt::LeftButton);
    for (const QString& text : answering.asked)
        say(QStringLiteral("asked ") + text);
    for (const QString& text : answering.told)
        say(QStringLiteral("box ") + text);
    say(QStringLiteral("name ") + w.txtName->text());
    return seen.acted() == 1 ? 0 : 6;
}
