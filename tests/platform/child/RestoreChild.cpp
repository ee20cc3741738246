// The restore as a collector meets it, on whatever screen the environment names (the tests give it
// an X display): the main window on a data file of its own, the restore window over it, Restore
// clicked, the Qt question box answered Yes with a click once it is on the screen. While the
// restore works (the program's event loop held up) it says where the question box was ("box X Y W
// H"), then where the wait window, the restore window and the main window are, topmost first
// (SaysShown.h), and waits for a line on standard input; then the restore goes on. At the end it
// says "box TEXT" of each box after the question.
//   RestoreChild FOLDER
#include "SaysShown.h"

#include "TempHome.h"
#include "TestDatabase.h"

#include "app/frmLevykeep.h"
#include "db/SqliteFile.h"
#include "makedb/DataFile.h"
#include "platform/QtDialogs.h"
#include "platform/WindowRegistry.h"
#include "platform/frmMessage.h"
#include "utilities/frmRestoreData.h"
#include "common/TextRules.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const QString pictures = app.arguments().value(1);
    useQtDialogs();
    TempHome home;
    TestDatabase database;
    database.insert(QStringLiteral("Millfile"), {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}});
    database.insert(QStringLiteral("Millfile"), {{"District", "12"}, {"Ward", "1"}, {"TaxYear", "2014"}});
    database.insert(QStringLiteral("tbl_District"), {{"District", "12"}, {"Ward", "1"}});
    const QString backup = QFileInfo(database.dataFile()).absolutePath() + QStringLiteral("/levykeep.bkp");
    makedb::makeEmptyDataFile(backup);
    SqliteFile(backup, SqliteFile::Mode::ReadWrite)
        .exec("INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('00', '0', '2013')");

    frmLevykeep main;
    main.resize(900, 700);
    if (!main.MDIForm_Load())
        return 2;
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return 3;
    frmRestoreData& restore = Window<frmRestoreData>();
    restore.show();
    if (!QTest::qWaitForWindowExposed(&restore))
        return 4;

    BoxesAnswered answering;
    restore.judged = [&] {
        say(QStringLiteral("box ") + answering.question);
        frmMessage* wait = windows().find<frmMessage>();
        if (!wait) {
            say(QStringLiteral("no window"));
        } else {
            sayShown(*wait->lblMessage, pictures + QStringLiteral("/wait-text.png"));
            sayWindowShown(*wait, pictures + QStringLiteral("/wait.png"));
        }
        sayWindowShown(restore, pictures + QStringLiteral("/restore.png"));
        sayWindowShown(main, pictures + QStringLiteral("/main.png"));
        workBlocksUntilToldToGoOn();
    };
    QTest::mouseClick(restore.cmdRestore, Qt::LeftButton);
    for (const QString& text : answering.told)
        say(QStringLiteral("box ") + text);
    return 0;
}
