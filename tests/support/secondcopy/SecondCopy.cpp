// Another copy of the program on a test's data file, started by the tests as a process of its own
// (the data source and the rest come from their environment):
//   writer STOPFILE  posts a receipt every few milliseconds through the data source until STOPFILE
//                    exists, one line per posting on standard output ("ok N" or "fail TEXT");
//   hold GOFILE      begins an action, writes (the receipt counter goes up by one) and says "held";
//                    it commits once GOFILE exists and says "committed" (or "fail TEXT"); a
//                    minute without GOFILE, it commits anyway and says "not let go", so that a
//                    test whose letting go never comes fails instead of hanging;
//   change SQL...    runs each statement in one transaction through the data source, as another
//                    workstation's posting, void or adjustment does, and says "committed" (or
//                    "fail TEXT").
//   exclusive FILE GOFILE MS
//                    keeps readers out of the data file FILE as well as writers (BEGIN EXCLUSIVE
//                    straight on it, as a restore's copy or a long run's commit does) and says
//                    "held"; after MS milliseconds, or once GOFILE exists, it lets go and says
//                    "let go";
//   post FILE MS     posts one receipt straight on the data file FILE, waiting at most MS
//                    milliseconds for its write lock, and says "ok N" (or "fail TEXT").
#include "SecondWriter.h"

#include "db/ReadJudgement.h"
#include "db/DatabaseConnection.h"
#include "db/Transaction.h"
#include "platform/Version.h"
#include "common/TextRules.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdio>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

bool openDataSource(DatabaseConnection& db)
{
    QString error;
    if (db.open(QString::fromLatin1(Edition::DataSourceName), &error))
        return true;
    say(second_writer::Log::failureLine(error));
    return false;
}

int writer(const QString& stopFile)
{
    DatabaseConnection db(QStringLiteral("writer"));
    if (!openDataSource(db))
        return 1;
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

int hold(const QString& goFile)
{
    DatabaseConnection db(QStringLiteral("holder"));
    if (!openDataSource(db))
        return 1;
    try {
        Transaction action(db);
        db.execute(QString::fromLatin1(second_writer::NextNumber));
        say(QStringLiteral("held"));
        QElapsedTimer held;
        held.start();
        while (!QFile::exists(goFile) && held.elapsed() < 60000)
            QThread::msleep(1);
        const bool letGo = QFile::exists(goFile);
        action.commit();
        say(letGo ? QStringLiteral("committed") : QStringLiteral("not let go"));
    } catch (const DbError& e) {
        say(second_writer::Log::failureLine(e.text()));
    }
    return 0;
}

int change(const QStringList& statements)
{
    DatabaseConnection db(QStringLiteral("changer"));
    if (!openDataSource(db))
        return 1;
    // What the test has another workstation write, as it says, whatever the file holds.
    const ReadsUnjudged asTheTestSays(db);
    try {
        Transaction action(db);
        for (const QString& sql : statements)
            db.execute(sql);
        action.commit();
        say(QStringLiteral("committed"));
    } catch (const DbError& e) {
        say(second_writer::Log::failureLine(e.text()));
        return 1;
    }
    return 0;
}

int postOnce(const QString& file, int busyMs)
{
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        say(second_writer::Log::failureLine(QString::fromUtf8(sqlite3_errmsg(handle))));
        sqlite3_close(handle);
        return 1;
    }
    sqlite3_busy_timeout(handle, busyMs);
    qint64 number = 0;
    QString error;
    const bool ok = second_writer::post(handle, &number, &error);
    say(ok ? second_writer::Log::line(number) : second_writer::Log::failureLine(error));
    sqlite3_close(handle);
    return ok ? 0 : 1;
}

// Holds file with begin (BEGIN EXCLUSIVE, or an ordinary read: BEGIN and a first read).
int holdFile(const QString& file, const char* begin, const QString& goFile, int ms)
{
    sqlite3* handle = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(handle, 5000);
    if (sqlite3_exec(handle, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
        say(second_writer::Log::failureLine(QString::fromUtf8(sqlite3_errmsg(handle))));
        sqlite3_close(handle);
        return 1;
    }
    say(QStringLiteral("held"));
    QElapsedTimer held;
    held.start();
    while (!QFile::exists(goFile) && held.elapsed() < ms)
        QThread::msleep(1);
    sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    say(QStringLiteral("let go"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("writer"))
        return writer(args.value(2));
    if (args.value(1) == QLatin1String("hold"))
        return hold(args.value(2));
    if (args.value(1) == QLatin1String("change"))
        return change(args.mid(2));
    if (args.value(1) == QLatin1String("exclusive"))
        return holdFile(args.value(2), "BEGIN EXCLUSIVE", args.value(3), args.value(4).toInt());
    if (args.value(1) == QLatin1String("read"))
        return holdFile(args.value(2), "BEGIN; SELECT count(*) FROM sqlite_master", args.value(3), args.value(4).toInt());
    if (args.value(1) == QLatin1String("post"))
        return postOnce(args.value(2), args.value(3).toInt());
    say(QStringLiteral("usage: writer STOPFILE | hold GOFILE | change SQL... | exclusive FILE GOFILE MS | read FILE GOFILE MS | post FILE MS"));
    return 2;
}
