// A second copy of the program on a test's data file, started by the tests of the data utilities
// as a process of its own (the data source, LEVYKEEP_HOME and the rest come from their
// environment):
//   verify [BOX]     runs Verify Data Integrity on the PDF printer, each box it shows as a line
//                    "box TEXT"; with BOX (bills, defaults, compaction) it says "at BOX" when the run
//                    gets there (the per capita bills counted, the field defaults begun: then it
//                    waits to be killed; the other windows closed for the compaction: it goes on);
//   backup [STOP]    runs Backup Database with the proposed name and stops in the middle of the copy:
//                    it says "at copy" and waits to be killed. Without STOP, when SQLite has just
//                    begun the journal of the backup's new file; with "first", just after the copy's
//                    first write to the new file (of a large file: a page past the first, which SQLite
//                    writes at the commit); with "past BYTES", just after its first write at or past
//                    that offset; with "commit", just after it has written the new file's first page.
//   restore [MS]     runs Restore Database with the proposed backup, answering Yes, and stops as its
//                    safety copy is written: it says "at copy" and waits to be killed. With MS it
//                    runs to its end instead, but at its first write into the data file (which it
//                    then holds, readers kept out) it says "at restore" and holds it MS milliseconds
//                    longer; then each box it shows as "box TEXT".
#include "platform/Version.h"
#include "app/frmLevykeep.h"
#include "platform/Dialogs.h"
#include "platform/ProgramState.h"
#include "platform/QtDialogs.h"
#include "platform/WindowRegistry.h"
#include "printing/SystemPrinters.h"
#include "common/TextRules.h"
#include "db/DatabaseConnection.h"
#include "utilities/DataFile.h"
#include "utilities/frmBackupData.h"
#include "utilities/frmRestoreData.h"
#include "utilities/frmVerifyData.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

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
    DialogAnswer message(const QString&, const QString& text, DialogIcon, DialogButtons buttons) override
    {
        say(QStringLiteral("box ") + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return answerYes && buttons == DialogButtons::YesNo ? DialogAnswer::Yes : DialogAnswer::Ok;
    }
    static inline bool answerYes = false;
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

// The system's SQLite file layer, with one difference: the backup's new file (any file but the data
// file and its journal) stops the program at the point asked for, inside the copy.
sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs stoppingVfs;
const sqlite3_io_methods* systemFileMethods = nullptr;
sqlite3_io_methods stoppingFileMethods;
// Where the copy stops: at its journal (no write asked for), or after a write at or past the offset.
std::optional<sqlite3_int64> stopAfterWriteAt;
bool stopAtFirstPage = false;
// How long the restore holds the data file at its first write into it (none: it stops in the copy).
std::optional<int> holdRestoreMs;
bool restoresWhole = false;

QString dataFileName;

bool isBackupsNewFile(const char* name)
{
    if (!name || dataFileName.isEmpty())
        return false;
    const QString opened = QFileInfo(QString::fromUtf8(name)).fileName();
    return opened != dataFileName && opened != dataFileName + QStringLiteral("-journal");
}

int writeStopping(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset)
{
    const int rc = systemFileMethods->xWrite(file, data, size, offset);
    if (stopAtFirstPage ? offset == 0 : offset >= *stopAfterWriteAt)
        waitToBeKilled(QStringLiteral("copy"));
    return rc;
}

int writeHolding(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset)
{
    if (const std::optional<int> ms = std::exchange(holdRestoreMs, std::nullopt)) {
        say(QStringLiteral("at restore"));
        QThread::msleep(*ms);
    }
    return systemFileMethods->xWrite(file, data, size, offset);
}

int openStopping(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    const int rc = systemVfs->xOpen(systemVfs, name, file, flags, outFlags);
    if (rc == SQLITE_OK && restoresWhole && name && !dataFileName.isEmpty() && (flags & SQLITE_OPEN_MAIN_DB)
        && file->pMethods && QFileInfo(QString::fromUtf8(name)).fileName() == dataFileName) {
        systemFileMethods = file->pMethods;
        stoppingFileMethods = *file->pMethods;
        stoppingFileMethods.xWrite = writeHolding;
        file->pMethods = &stoppingFileMethods;
        return rc;
    }
    if (rc != SQLITE_OK || restoresWhole || !isBackupsNewFile(name))
        return rc;
    const bool writes = stopAfterWriteAt || stopAtFirstPage;
    if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && !writes)
        waitToBeKilled(QStringLiteral("copy"));
    if ((flags & SQLITE_OPEN_MAIN_DB) && writes && file->pMethods) {
        systemFileMethods = file->pMethods;
        stoppingFileMethods = *file->pMethods;
        stoppingFileMethods.xWrite = writeStopping;
        file->pMethods = &stoppingFileMethods;
    }
    return rc;
}

void stopInTheNewFile()
{
    systemVfs = sqlite3_vfs_find(nullptr);
    stoppingVfs = *systemVfs;
    stoppingVfs.zName = "stopping-in-the-backup";
    stoppingVfs.xOpen = openStopping;
    sqlite3_vfs_register(&stoppingVfs, 1);
}

// Its safety copy is the first file but the data file that gets a journal.
int restore(const QString& holdMs)
{
    if (!holdMs.isEmpty()) {
        holdRestoreMs = holdMs.toInt();
        restoresWhole = true;
    }
    SayingDialogs::answerYes = true;
    stopInTheNewFile();
    return asTheProgram([] {
        dataFileName = LocateDataFile().name;
        ShowWindow<frmRestoreData>().cmdRestore_Click();
    });
}

int backup(const QStringList& stop)
{
    if (stop.value(0) == QLatin1String("first"))
        stopAfterWriteAt = 0;
    else if (stop.value(0) == QLatin1String("past"))
        stopAfterWriteAt = stop.value(1).toLongLong();
    else if (stop.value(0) == QLatin1String("commit"))
        stopAtFirstPage = true;
    stopInTheNewFile();
    return asTheProgram([] {
        dataFileName = LocateDataFile().name;
        ShowWindow<frmBackupData>().cmdBackup_Click();
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    // As the program starts: the system's boxes and printers.
    useQtDialogs();
    useSystemPrinters();
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("verify"))
        return verify(args.value(2));
    if (args.value(1) == QLatin1String("backup"))
        return backup(args.mid(2));
    if (args.value(1) == QLatin1String("restore"))
        return restore(args.value(2));
    say(QStringLiteral("usage: verify [bills|defaults|compaction] | backup [first|past BYTES|commit] | restore [MS]"));
    return 2;
}

#include "DataFileChild.moc"
