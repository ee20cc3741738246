// A second copy of the program on a test's data file, started by the tests of the data utilities
// as a process of its own (the data source, LEVYKEEP_HOME and the rest come from their
// environment):
//   verify [BOX]     runs Verify Data Integrity on the PDF printer, each box it shows as a line
//                    "box TEXT"; with BOX (bills, defaults, compaction) it says "at BOX" when the run
//                    gets there (the per capita bills counted, the field defaults begun: then it
//                    waits to be killed; the other windows closed for the compaction: it goes on);
//   backup           runs Backup Database with the proposed name and stops in the middle of the copy
//                    (SQLite has just begun the journal of the backup's new file): it says "at copy"
//                    and waits to be killed.
#include "platform/Version.h"
#include "app/frmLevykeep.h"
#include "platform/Dialogs.h"
#include "platform/ProgramState.h"
#include "platform/QtDialogs.h"
#include "platform/WindowRegistry.h"
#include "printing/SystemPrinters.h"
#include "db/DatabaseConnection.h"
#include "utilities/frmBackupData.h"
#include "utilities/frmVerifyData.h"

#include <QApplication>
#include <QFile>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

[[noreturn]] void waitToBeKilled(const QString& where)
{
    say(QStringLiteral("at ") + where);
    for (;;)
        QThread::sleep(1);
}

class SayingDialogs : public Dialogs
{
public:
    DialogAnswer message(const QString&, const QString& text, DialogIcon, DialogButtons) override
    {
        say(QStringLiteral("box ") + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return DialogAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

// A task window that the compaction closes.
class frmChildTask : public QWidget
{
    Q_OBJECT
public:
    void Form_Load() {}
    void Form_Unload()
    {
        if (sayHere)
            say(QStringLiteral("at compaction"));
    }
    static inline bool sayHere = false;
};

// Runs work as the program would: its main window, its connection on the data source, the boxes
// said on standard output.
int asTheProgram(const std::function<void()>& work)
{
    SayingDialogs dialogs;
    setDialogs(&dialogs);
    frmLevykeep main;
    QString error;
    if (!Connection().open(QString::fromLatin1(Edition::DataSourceName), &error)) {
        say(QStringLiteral("box ") + error);
        setDialogs(nullptr);
        return 1;
    }
    work();
    setDialogs(nullptr);
    return 0;
}

int verify(const QString& stopAt)
{
    return asTheProgram([&] {
        frmChildTask::sayHere = stopAt == QLatin1String("compaction");
        windows().show<frmChildTask>();
        frmVerifyData& w = windows().show<frmVerifyData>();
        if (stopAt == QLatin1String("bills"))
            QObject::connect(w.txtPCBills, &QLineEdit::textChanged, [] { waitToBeKilled(QStringLiteral("bills")); });
        if (stopAt == QLatin1String("defaults"))
            QObject::connect(w.txtNullCount, &QLineEdit::textChanged, [](const QString& count) {
                if (count != QLatin1String("0"))
                    waitToBeKilled(QStringLiteral("defaults"));
            });
        w.cmdVerify_Click();
    });
}

// The system's SQLite file layer, with one difference: opening the journal of a backup's new file
// stops the program there, inside the copy.
sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs stoppingVfs;

int openStoppingAtTheBackupsJournal(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    const int rc = systemVfs->xOpen(systemVfs, name, file, flags, outFlags);
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_JOURNAL) && name && std::strstr(name, ".bkp."))
        waitToBeKilled(QStringLiteral("copy"));
    return rc;
}

int backup()
{
    systemVfs = sqlite3_vfs_find(nullptr);
    stoppingVfs = *systemVfs;
    stoppingVfs.zName = "stopping-at-the-backups-journal";
    stoppingVfs.xOpen = openStoppingAtTheBackupsJournal;
    sqlite3_vfs_register(&stoppingVfs, 1);
    return asTheProgram([] { ShowWindow<frmBackupData>().cmdBackup_Click(); });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program starts: the system's boxes and printers.
    useQtDialogs();
    useSystemPrinters();
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("verify"))
        return verify(args.value(2));
    if (args.value(1) == QLatin1String("backup"))
        return backup();
    say(QStringLiteral("usage: verify [bills|defaults|compaction] | backup"));
    return 2;
}

#include "DataFileChild.moc"
