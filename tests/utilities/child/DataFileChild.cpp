// A second copy of the program on a test's data file, started by the tests of the data utilities
// as a process of its own (the data source, LEVYKEEP_HOME and the rest come from their
// environment):
//   writer STOPFILE  posts a receipt every few milliseconds through the data source until STOPFILE
//                    exists, one line per posting on standard output ("ok N" or "fail TEXT");
//   verify [BOX]     runs Verify Data Integrity on the PDF printer, each box it shows as a line
//                    "box TEXT"; with BOX (bills, defaults, compaction) it says "at BOX" when the run
//                    gets there (the per capita bills counted, the field defaults begun: then it
//                    waits to be killed; the other windows closed for the compaction: it goes on).
#include "SecondWriter.h"

#include "app/Version.h"
#include "app/frmLevykeep.h"
#include "platform/Dialogs.h"
#include "platform/ProgramState.h"
#include "platform/QtDialogs.h"
#include "platform/WindowRegistry.h"
#include "printing/SystemPrinters.h"
#include "db/DatabaseConnection.h"
#include "db/Transaction.h"
#include "utilities/frmVerifyData.h"

#include <QApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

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

int writer(const QString& stopFile)
{
    DatabaseConnection db(QStringLiteral("writer"));
    QString error;
    if (!db.open(QString::fromLatin1(Edition::DataSourceName), &error)) {
        say(second_writer::Log::failureLine(error));
        return 1;
    }
    second_writer::Pace pace;
    while (!QFile::exists(stopFile)) {
        pace.postingStarts();
        try {
            Transaction posting(db);
            db.execute(QString::fromLatin1(second_writer::NextNumber));
            const qint64 number = db.scalar(QString::fromLatin1(second_writer::ReadNumber)).toLongLong();
            db.execute(QString::fromLatin1(second_writer::InsertReceipt), {second_writer::recnum(number)});
            posting.commit();
            say(second_writer::Log::line(number));
        } catch (const DbError& e) {
            say(second_writer::Log::failureLine(e.text()));
        }
        pace.rest();
    }
    return 0;
}

int verify(const QString& stopAt)
{
    SayingDialogs dialogs;
    setDialogs(&dialogs);
    frmLevykeep main;
    QString error;
    if (!Connection().open(QString::fromLatin1(Edition::DataSourceName), &error)) {
        say(QStringLiteral("box ") + error);
        return 1;
    }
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
    setDialogs(nullptr);
    return 0;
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
    if (args.value(1) == QLatin1String("writer"))
        return writer(args.value(2));
    if (args.value(1) == QLatin1String("verify"))
        return verify(args.value(2));
    say(QStringLiteral("usage: writer STOPFILE | verify [bills|defaults|compaction]"));
    return 2;
}

#include "DataFileChild.moc"
