// A long run on a real X server: a window shown, then a run started from a handler that calls
// keepAnswering as a run's progress repaints do, until the parent says it may end (a file in the
// folder it was given). It says what reached the window during the run and after it:
//   "window ID X Y W H"                  the window is shown and active, in the colour shown
//   "running N"                          run N (1, then 2) has begun
//   "ran N keys K closes C second S"     what reached the window and handlers during it
//   "key", "timer", "closed"             a key press, a timer's handler, a close, as they come
// Run 1 starts at once; a key after it starts run 2; the close ends the program.
// With "copy" after the folder, run 1 is backups of a data file of some megabytes, one after the
// other, which alone call keepAnswering (from inside their copy and check), and the program ends
// after it.
#include "SaysShown.h"

#include "platform/Handlers.h"
#include "platform/KeepAnswering.h"
#include "platform/LevykeepApplication.h"
#include "db/SqliteFile.h"
#include "common/TextRules.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

const QColor shownColour(0, 128, 255);

class RunWindow : public QWidget
{
public:
    int keys = 0;
    int closes = 0;
    int runs = 0;
    bool copying = false;
    QDir folder;

    void run()
    {
        const int number = ++runs;
        int second = 0;
        // A handler posted and one on a timer, as another action would be: neither starts inside
        // the run.
        QMetaObject::invokeMethod(this, Trapped([&second] { ++second; }), Qt::QueuedConnection);
        QTimer::singleShot(1, this, Trapped([] { say(QStringLiteral("timer")); }));
        const int keysBefore = keys, closesBefore = closes;
        say(QStringLiteral("running %1").arg(number));
        const QString end = folder.filePath(QStringLiteral("end%1").arg(number));
        const QDeadlineTimer cap(120000);
        while (!QFile::exists(end) && !cap.hasExpired()) {
            if (copying) {
                snapshotDatabase(folder.filePath(QStringLiteral("levykeep.db")),
                                 folder.filePath(QStringLiteral("levykeep.bkp")), 1000, keepAnswering);
                continue;
            }
            keepAnswering();
            QThread::msleep(5);
        }
        say(QStringLiteral("ran %1 keys %2 closes %3 second %4")
                .arg(number)
                .arg(keys - keysBefore)
                .arg(closes - closesBefore)
                .arg(second));
        if (copying)
            QCoreApplication::quit();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), shownColour);
    }
    void keyPressEvent(QKeyEvent*) override
    {
        ++keys;
        say(QStringLiteral("key"));
        if (runs == 1)
            QTimer::singleShot(0, this, Trapped([this] { run(); }));
    }
    void closeEvent(QCloseEvent* e) override
    {
        ++closes;
        say(QStringLiteral("closed"));
        e->accept();
    }
};

} // namespace

int main(int argc, char** argv)
{
    LevykeepApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    RunWindow w;
    w.folder = QDir(app.arguments().value(1));
    w.copying = app.arguments().value(2) == QLatin1String("copy");
    if (w.copying) {
        SqliteFile file(w.folder.filePath(QStringLiteral("levykeep.db")), SqliteFile::Mode::Create);
        file.exec("CREATE TABLE LKMaster (BillNo TEXT, Name TEXT);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                  "INSERT INTO LKMaster SELECT printf('%6d', i), printf('%0200d', i) FROM n;");
    }
    w.setFocusPolicy(Qt::StrongFocus);
    w.setGeometry(100, 100, 300, 200);
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) {
        say(QStringLiteral("not active"));
        return 1;
    }
    w.setFocus();
    say(QStringLiteral("window %1 %2").arg(w.winId()).arg(placeOnScreen(w)));
    QTimer::singleShot(0, &w, Trapped([&w] { w.run(); }));
    return app.exec();
}
