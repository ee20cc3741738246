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

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString placeOnScreen(QWidget& w)
{
    const QPoint at = w.mapToGlobal(QPoint(0, 0));
    const qreal scale = w.devicePixelRatioF();
    return QStringLiteral("%1 %2 %3 %4")
        .arg(qRound(at.x() * scale))
        .arg(qRound(at.y() * scale))
        .arg(qRound(w.width() * scale))
        .arg(qRound(w.height() * scale));
}

// A whole window as sayShown says a widget in one.
void sayWindowShown(QWidget& window, const QString& pictureFile)
{
    window.grab().toImage().save(pictureFile, "PNG");
    say(QStringLiteral("shown ") + placeOnScreen(window) + QLatin1Char(' ') + pictureFile);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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

    // The boxes as the collector answers them, each once it is on the screen: Yes to the question,
    // OK to the rest.
    QString question;
    QStringList boxes;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        QApplication::processEvents();
        if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
            question = placeOnScreen(*box);
            QTest::mouseClick(yes, Qt::LeftButton);
        } else {
            boxes << box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
    });
    answering.start(50);

    restore.judged = [&] {
        say(QStringLiteral("box ") + question);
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
    answering.stop();
    for (const QString& text : boxes)
        say(QStringLiteral("box ") + text);
    return 0;
}
