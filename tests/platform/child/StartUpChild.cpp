// The program's start-up on whatever screen the environment names (the tests give it an X
// display), on the data source and home the environment names, with a disk slow to answer: the
// data file's first read blocks without serving the event loop. There it says where the start-up
// screen is (SaysShown.h) and waits for a line on standard input; then the start-up goes on. At
// the end it says "started" when the start-up succeeded, then each box shown as "box TEXT".
//   StartUpChild DATAFILE FOLDER
#include "SaysShown.h"

#include "FailingWrites.h"
#include "ScriptedDialogs.h"

#include "app/frmLevykeep.h"
#include "common/TextRules.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const QStringList args = app.arguments();
    ScriptedDialogs dialogs;
    FailingWrites slowDisk(args.value(1));
    frmLevykeep main;
    slowDisk.whenRead([&] {
        if (QWidget* splash = main.findChild<QWidget*>(QStringLiteral("frmVorlane")))
            sayShown(*splash, args.value(2) + QStringLiteral("/start-up.png"));
        else
            std::printf("no start-up screen\n");
        std::fflush(stdout);
        workBlocksUntilToldToGoOn();
    });
    const bool started = main.MDIForm_Load();
    if (started)
        std::printf("started\n");
    for (const ScriptedDialogs::Box& box : dialogs.shown())
        std::printf("box %s\n", qPrintable(QString(box.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::fflush(stdout);
    dialogs.verify();
    return started ? 0 : 1;
}
