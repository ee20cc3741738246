#include "utilities/RestoreData.h"

#include "common/Keys.h"
#include "common/Text.h"
#include "platform/Files.h"
#include "platform/KeepAnswering.h"
#include "db/ColumnLimits.h"
#include "db/DataFileGuard.h"
#include "db/DataFileWait.h"
#include "db/DbError.h"
#include "db/Refusal.h"
#include "db/ProgramSchema.h"
#include "db/SqliteStatement.h"
#include "db/SqliteFile.h"
#include "utilities/FileJudgement.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <limits>

namespace {

QString meridiem(const QTime& t)
{
    return t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}

int twelveHour(const QTime& t)
{
    const int h = t.hour() % 12;
    return h == 0 ? 12 : h;
}

// Not SQLite's own objects (sqlite_sequence, the planner's statistics).
const QLatin1String NotInternal(R"(name not like 'sqlite\_%' escape '\')");


const QString Damaged = QStringLiteral("The file is damaged or is not a database.");
const QString OtherEncoding = QStringLiteral("The file's text is not in UTF-8, the encoding of the program's data files.");
const QString TooMuchWork = QStringLiteral("Reading the file took far more work than a data file of its size takes, "
                                           "and was stopped.");

// The schema name the backup is attached under, to be judged and written into the data file.
const QLatin1String Backup("backup");

// SQLite's check of the file's pages and b-trees, its NOT NULL columns and its column types, in
// the schema named schemaName: nothing when it is whole. Unlike the whole check it leaves the
// indexes' contents alone, whose expressions would be the file's own: the restore builds its
// indexes anew. Throws DbError when the check cannot run for a reason other than damage.
std::optional<QString> damage(SqliteFile& file, const QString& schemaName)
{
    try {
        const QString check = QStringLiteral("PRAGMA %1.quick_check(1)").arg(schemaName);
        const QString finding = sqliteRows(file, check).value(0).value(0);
        return finding == QLatin1String("ok") ? std::nullopt : std::optional<QString>(finding);
    } catch (const DbError&) {
        const int rc = sqlite3_errcode(file.handle());
        if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB)
            return Damaged;
        throw;
    }
}

using Step = RestoreFailure::Step;

RestoreFailure refused(const QString& reason)
{
    return {Step::Backup, reason};
}

QString backupWaitStopped(const QString& path)
{
    return QStringLiteral("Another workstation was using the backup %1, and the wait for it was stopped. Nothing "
                          "was written; try again when the other workstation has finished.")
        .arg(path);
}

// The backup at path could not be read: its disk or the network failed.
RestoreFailure diskFailedUnder(const QString& path)
{
    return {Step::Unread, path + QStringLiteral(": ") + refusalInWords(QStringLiteral("I/O error"), RefusedFile::Backup)};
}

// Whether the disk of the backup at path, attached (or not, where its first pages could not be
// read) to file's connection, failed as it was read.
bool backupDiskFailed(SqliteFile& file, const QString& path)
{
    if (sqlite3_db_filename(file.handle(), Backup.data()))
        return file.diskFailed(Backup.data());
    // Not attached: opened alone, read-only and taking no lock, its own file says why.
    const QByteArray uri = "file:" + QFile::encodeName(QFileInfo(path).absoluteFilePath()).toPercentEncoding("/")
                           + "?mode=ro&immutable=1";
    sqlite3* alone = nullptr;
    bool failed = false;
    if (sqlite3_open_v2(uri.constData(), &alone, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        failed = (sqlite3_extended_errcode(alone) & 0xff) == SQLITE_IOERR;
    } else {
        // Its schema trusted for nothing, as the judgement's connection trusts it.
        sqlite3_db_config(alone, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        if (sqlite3_exec(alone, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
            failed = diskFailedOn(alone) || (sqlite3_extended_errcode(alone) & 0xff) == SQLITE_IOERR;
    }
    sqlite3_close(alone);
    return failed;
}

// Why SQLite could not read the backup at path on file, on a connection whose waits are all for
// the backup. Not the file's fault: a file it may not read or open, a failed disk, another
// program's hold on it, and the collector's stop of the wait for that hold. The file's own: damage,
// another program's unfinished write (a journal it left, which the file may not be read without),
// another text encoding, a file that asks more work than the guard allows.
RestoreFailure unreadable(SqliteFile& file, const QString& path, const DbError& e)
{
    if (file.waitStopped())
        return {Step::Stopped, backupWaitStopped(path)};
    // SQLite tells a read its disk refused as a damaged file: the system's reason says otherwise.
    if (backupDiskFailed(file, path))
        return diskFailedUnder(path);
    const int code = sqlite3_extended_errcode(file.handle());
    switch (code & 0xff) {
    case SQLITE_CANTOPEN:
        return {Step::Unread, refusalToRead(path, RefusedFile::Backup)
                                  .value_or(path + QStringLiteral(": ")
                                            + refusalInWords(e.sqliteText(), RefusedFile::Backup))};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Step::Unread, QStringLiteral("Another workstation is using the backup %1 and did not let go of it "
                                             "in time. Try again when it has finished.")
                                  .arg(path)};
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
        return {Step::Unread, path + QStringLiteral(": ")
                                  + refusalInWords(QString::fromUtf8(sqlite3_errstr(code)), RefusedFile::Backup)};
    default:
        break;
    }
    if (code == SQLITE_READONLY_ROLLBACK)
        return refused(QStringLiteral("The file is not whole: a program was stopped while it was writing it, and "
                                      "its journal %1 is still beside it.")
                           .arg(path + QStringLiteral("-journal")));
    if (code == SQLITE_INTERRUPT)
        return refused(TooMuchWork);
    if (e.sqliteText().contains(QLatin1String("text encoding")))
        return refused(OtherEncoding);
    return refused(Damaged);
}

QString walBeside(const QString& path)
{
    return QStringLiteral("The file is not whole: a program was writing it, and its log %1, which holds what it "
                          "wrote, is still beside it.")
        .arg(path + QStringLiteral("-wal"));
}

// ---- the connection that reads a file from outside

// The work the judgement of a file, and then its copy, may take: in steps of SQLite's virtual
// machine, per page of the file. The demo district takes about 2,900 a page for the judgement and
// 2,600 for the copy, a file of bills that hold nothing but their numbers 9,900 and 8,800; only a
// file made to cost more than its size is stopped.
constexpr qint64 StepsPerPage = 100000;
constexpr qint64 StepsAtLeast = 100000000;
// How often the guard counts, and answers the window system as guardReading's handler did.
constexpr int StepsPerCount = AnswerSteps;

// SQLite's own guards for a file from outside on the connection that reads it, for as long as the
// object lives (guardReading), and the work bounded by the file's size once allow() has
// been told it.
class ReadingGuard
{
public:
    explicit ReadingGuard(SqliteFile& file) : m_db(file.handle())
    {
        guardReading(file);
        resume();
    }
    ~ReadingGuard() { sqlite3_progress_handler(m_db, 0, nullptr, nullptr); }
    ReadingGuard(const ReadingGuard&) = delete;
    ReadingGuard& operator=(const ReadingGuard&) = delete;

    // The work allowed from here on: that of a file of the pages of the file in schemaName.
    void allow(SqliteFile& file, const QString& schemaName)
    {
        const QString count = QStringLiteral("PRAGMA %1.page_count").arg(schemaName);
        const qint64 pages = sqliteRows(file, count).value(0).value(0).toLongLong();
        m_left = std::max(StepsAtLeast, pages * StepsPerPage) / StepsPerCount;
    }

    // Counting again after a statement that ran without it (SqliteFile::execAnswering).
    void resume() { sqlite3_progress_handler(m_db, StepsPerCount, &ReadingGuard::count, this); }

private:
    // Stops the statement that uses the last of the work allowed, and counts no more after it, so
    // that the rollback that follows runs.
    static int count(void* self)
    {
        keepAnswering();
        qint64& left = static_cast<ReadingGuard*>(self)->m_left;
        return left >= 0 && --left < 0;
    }
    sqlite3* m_db;
    qint64 m_left = -1;  // not counted yet
};


// Whether the first page of the database file at path says it is kept in write-ahead mode.
bool writeAheadHeader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = f.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && (header[18] == 2 || header[19] == 2);
}

// The file at path attached as Backup on file's connection, read-only: nothing of it can change,
// not even a journal that a killed program left beside it. Before any transaction, which refuses
// it. A file with its write-ahead log beside it is refused (the reason): its rows are not its own.
// One in write-ahead mode with no log, whole as it stands, is read as it is, alone: else SQLite
// would leave a log and its shared memory beside it. Throws DbError when SQLite cannot read it.
std::optional<QString> attachBackup(SqliteFile& file, const QString& path)
{
    const QFileInfo wal(path + QStringLiteral("-wal"));
    if (wal.size() > 0)
        return walBeside(path);
    const bool alone = wal.exists() || wal.isSymLink() || writeAheadHeader(path);
    const QByteArray uri = "file:" + QFile::encodeName(QFileInfo(path).absoluteFilePath()).toPercentEncoding("/")
                           + "?mode=ro" + (alone ? "&immutable=1" : "");
    sqliteRows(file, QStringLiteral("ATTACH DATABASE ? AS ") + Backup, {QString::fromUtf8(uri)});
    return std::nullopt;
}

// Whether the file attached as Backup is the database of file's connection itself: the name it was
// opened by leads to the data file, and still to the file opened.
bool backupIsTheDataFile(SqliteFile& file)
{
    int moved = 0;
    sqlite3_file_control(file.handle(), Backup.data(), SQLITE_FCNTL_HAS_MOVED, &moved);
    const char* opened = sqlite3_db_filename(file.handle(), Backup.data());
    const char* data = sqlite3_db_filename(file.handle(), "main");
    return !moved && opened && data && FileIdentity::same(QFile::decodeName(opened), QFile::decodeName(data));
}

// The attached backup judged as a whole, in the transaction the caller holds: its catalogue first,
// before anything of it is read that its schema's expressions would touch, then its pages, then
// its values. Nothing when it can replace the data file; otherwise why not, as unreadable tells a
// failure to read it. The work allowed is counted afresh for it.
std::optional<RestoreFailure> judgeAttached(SqliteFile& file, const QString& path, ReadingGuard& guard)
{
    try {
        guard.allow(file, Backup);
        // A log that came beside it after it was looked for, and that SQLite reads with it.
        if (sqliteRows(file, QStringLiteral("PRAGMA %1.journal_mode").arg(Backup)).value(0).value(0) == QLatin1String("wal"))
            return refused(walBeside(path));
        if (std::optional<QString> reason = judgeSchema(file, Backup))
            return refused(*reason);
        if (damage(file, Backup))
            return backupDiskFailed(file, path) ? diskFailedUnder(path) : refused(Damaged);
        const std::vector<FileFinding> found = judgeValues(file, Backup, JudgementScope::FirstRefusal);
        if (!found.empty())
            return RestoreFailure{Step::Backup, found.front().text, found.front()};
        return std::nullopt;
    } catch (const DbError& e) {
        return unreadable(file, path, e);
    }
}

qint64 dataVersion(SqliteFile& file)
{
    return sqliteRows(file, QStringLiteral("PRAGMA %1.data_version").arg(Backup)).value(0).value(0).toLongLong();
}

} // namespace

QString SafetyCopyName(const QDateTime& now)
{
    const QTime t = now.time();
    return QStringLiteral("Levyk %1 %2-%3-%4 %5.tmp")
        .arg(now.date().toString(QStringLiteral("yyyy-MM-dd")))
        .arg(twelveHour(t), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(meridiem(t));
}

QString GeneralDateText(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return QStringLiteral("%1/%2/%3 %4:%5:%6 %7")
        .arg(d.month())
        .arg(d.day())
        .arg(d.year())
        .arg(twelveHour(t))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(meridiem(t));
}

std::optional<RestoreFailure> judgeBackupToRestore(const QString& folder, const QString& name, int busyMs)
{
    if (!isPlainFileName(name))
        return refused(QStringLiteral("\"%1\" is not a file name of this folder.").arg(name));
    const QString path = folder + name;
    if (!QFileInfo(path).isFile())
        return refused(QStringLiteral("There is no file %1.").arg(path));
    try {
        // Attached to a connection of its own, as the restore attaches it to the data file's: every
        // wait on it is a wait for the backup.
        SqliteFile file(QStringLiteral(":memory:"), SqliteFile::Mode::ReadWriteAttachingUris);
        file.setBusyTimeout(busyMs);
        ReadingGuard guard(file);
        try {
            if (std::optional<QString> reason = attachBackup(file, path))
                return refused(*reason);
            // One read of the file from the first look to the last.
            file.exec("BEGIN");
            const std::optional<RestoreFailure> failure = judgeAttached(file, path, guard);
            sqlite3_exec(file.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            return failure;
        } catch (const DbError& e) {
            return unreadable(file, path, e);
        }
    } catch (const DbError& e) {
        // The connection that reads it could not be made: nothing of the file was read.
        return RestoreFailure{Step::Unread,
                              path + QStringLiteral(": ") + refusalInWords(e.sqliteText(), RefusedFile::Backup)};
    }
}

std::optional<QString> judgeBackup(const QString& folder, const QString& name)
{
    if (const std::optional<RestoreFailure> failure = judgeBackupToRestore(folder, name, 0))
        return failure->reason;
    return std::nullopt;
}

std::optional<QString> copyDatabase(const QString& from, const QString& to, int busyMs)
{
    try {
        // Read-write where the file allows it, so that a journal left by a killed writer is rolled back.
        SqliteFile source(from, SqliteFile::Mode::ReadWrite, RefusedFile::SafetyCopy);
        source.setBusyTimeout(busyMs);
        source.answerWhileWorking(keepAnswering);
        SqliteFile target(to, QFileInfo::exists(to) ? SqliteFile::Mode::ReadWrite : SqliteFile::Mode::Create);
        target.setBusyTimeout(busyMs);
        source.copyInto(target);
    } catch (const DbError& e) {
        return e.text();
    }
    return std::nullopt;
}

QDateTime lastModified(const QString& path)
{
    return QFileInfo(path).lastModified();
}

namespace {

// The backup's rows of the program's table in the data file's table, by column name and each with
// its rowid (a backup's table without rowid gives its rows new ones, in its order).
void copyRows(SqliteFile& data, const QString& table, const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << sqliteQuotedName(c);
    const QString list =
        (hasRowid(data, Backup, table) ? QStringLiteral("rowid, ") : QString()) + quoted.join(QStringLiteral(", "));
    // NOT INDEXED: the table's own rows, never an index of the backup's that claims to hold them.
    sqliteExec(data, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1 NOT INDEXED")
                   .arg(sqliteQuotedName(table), list, Backup));
}

// The attached backup's rows written into the data file's database, inside the transaction that
// holds it: its objects made anew from the program's schema. Nothing of the backup's schema runs;
// its tables that are not the program's stay behind, with their indexes, triggers and statistics.
void writeBackupInto(SqliteFile& data, ReadingGuard& guard)
{
    // Dropping a table frees every page of it within one step of SQLite's machine: answered from
    // beside it, and the guard counting again after.
    const auto drop = [&](const QString& sql) {
        data.execAnswering(sql.toUtf8().constData(), keepAnswering);
        guard.resume();
    };
    // The data file's own objects go, whatever they are: triggers and views before the tables they
    // name, virtual tables before the rest, since each takes its shadow tables with it (which the
    // defensive connection may not drop alone), then every table left, with its indexes; then the
    // planner's statistics of those tables.
    const QString objects = QStringLiteral("select name from main.sqlite_master where type = ? and ") + NotInternal;
    for (const char* type : {"trigger", "view"})
        for (const QStringList& r : sqliteRows(data, objects, {QString::fromLatin1(type)}))
            sqliteExec(data, QStringLiteral("DROP %1 main.%2").arg(QString::fromLatin1(type).toUpper(), sqliteQuotedName(r[0])));
    for (const QString& condition : {QStringLiteral(" and sql like 'create virtual %'"), QString()})
        for (const QStringList& r : sqliteRows(data, objects + condition, {QStringLiteral("table")}))
            drop(QStringLiteral("DROP TABLE IF EXISTS main.") + sqliteQuotedName(r[0]));
    const QString statistics = QStringLiteral(
        R"(select name from main.sqlite_master where type = 'table' and name like 'sqlite\_stat%' escape '\')");
    for (const QStringList& r : sqliteRows(data, statistics))
        sqliteExec(data, QStringLiteral("DROP TABLE main.") + sqliteQuotedName(r[0]));
    // SQLite keeps this one once made; the program's tables have no counters in it.
    if (!sqliteRows(data, QStringLiteral("select 1 from main.sqlite_master where name = 'sqlite_sequence'")).isEmpty())
        data.exec("DELETE FROM main.sqlite_sequence");

    // The program's schema, its tables before the rows and its indexes after them, which is faster
    // than an index kept up to date row by row. Unqualified, its statements make their objects in
    // the data file's own database.
    const ProgramSchema::Schema& schema = ProgramSchema::programSchema();
    for (const QString& sql : schema.tableTexts)
        sqliteExec(data, sql);
    for (const QString& t : schema.tables)
        copyRows(data, t, schema.columns.value(t));
    for (const QString& sql : schema.indexTexts)
        sqliteExec(data, sql);
}

// The data file's schema as the restore leaves it: the program's objects alone, and nothing the
// judgement of a backup refuses. Throws DbError.
void checkRestoredSchema(SqliteFile& data)
{
    const ProgramSchema::Schema& schema = ProgramSchema::programSchema();
    for (const QStringList& o : sqliteRows(data, QStringLiteral("select name, type from main.sqlite_master where ") + NotInternal))
        if (schema.objects.value(o[0].toLower()) != o[1])
            throw DbError(QStringLiteral("The restored file holds %1, which is not the program's.").arg(sqliteQuotedName(o[0])));
    if (const std::optional<QString> reason = judgeSchema(data, QStringLiteral("main")))
        throw DbError(*reason);
}

// The made file takes the name to, by a rename that replaces nothing: a file that has the name by
// then stays. Throws DbError.
void renameOntoFreeName(QTemporaryFile& made, const QString& to)
{
    QString error;
    if (!renameToNewName(made.fileName(), to, &error)) {
        const QFileInfo taken(to);
        throw DbError(taken.exists() || taken.isSymLink() ? to + QStringLiteral(" exists already.") : error);
    }
    made.setAutoRemove(false);
}

} // namespace

std::optional<RestoreFailure> restoreDatabase(const QString& backup, const QString& dataFile, const QString& safetyCopy,
                                              int busyMs, const RestoreWatch& watch)
{
    // A file that has the safety copy's name already (an earlier restore's of the same second, the
    // data file itself) is never written over or deleted.
    if (const QFileInfo taken(safetyCopy); taken.exists() || taken.isSymLink())
        return RestoreFailure{Step::SafetyCopy, safetyCopy + QStringLiteral(" exists already.")};
    Step step = Step::Restore;
    bool safetyCopyMade = false;
    try {
        // Named by its whole path: a name of its own that begins "file:" is no URI.
        SqliteFile data(QFileInfo(dataFile).absoluteFilePath(), SqliteFile::Mode::ReadWriteAttachingUris);
        data.setBusyTimeout(busyMs);
        ReadingGuard guard(data);
        // The data file's schema read first, waiting for another program's hold on it as any read
        // does: from here until the write lock the connection reads the backup alone, and each of
        // its waits is a wait for the backup.
        data.exec("SELECT count(*) FROM main.sqlite_master");
        // The file judged is the file attached, and what is restored: it is read through this
        // connection alone, whatever takes its name meanwhile. It is judged before the write lock,
        // so that no other program's posting waits for that, and judged again under the lock only
        // when another program has written it meanwhile.
        qint64 judgedVersion = 0;
        try {
            if (std::optional<QString> reason = attachBackup(data, backup))
                return refused(*reason);
            // Its write lock would wait for the restore's own read of it.
            if (backupIsTheDataFile(data))
                return refused(QStringLiteral("The file to restore is the data file itself."));
            data.exec("BEGIN");
            judgedVersion = dataVersion(data);
            const std::optional<RestoreFailure> failure = judgeAttached(data, backup, guard);
            sqlite3_exec(data.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            if (failure)
                return failure;
        } catch (const DbError& e) {
            const RestoreFailure failure = unreadable(data, backup, e);
            if (failure.step != Step::Stopped && !QFileInfo(backup).isFile())
                return refused(QStringLiteral("There is no file %1.").arg(backup));
            return failure;
        }
        if (watch.judged)
            watch.judged();

        // The safety copy is written under a working name, locked while it is written, and takes
        // its own name only once whole: a kill leaves a file that the next restore or backup into
        // this folder removes, never a safety copy that holds nothing.
        step = Step::SafetyCopy;
        removeLeftSnapshots(dataFile, safetyCopy);
        const std::unique_ptr<QTemporaryFile> made = makeLockedFile(dataFile, safetyCopy, RefusedFile::SafetyCopy);
        const QString madeJournal = made->fileName() + QStringLiteral("-journal");
        bool saved = false;
        // Told once the lock is let go, however the restore ends.
        struct Released
        {
            const RestoreWatch& watch;
            bool held = false;
            ~Released()
            {
                if (held && watch.released)
                    watch.released();
            }
        } released{watch};
        try {
            // The write lock, waited for as any write waits, held until the restore has committed.
            step = Step::Restore;
            try {
                data.exec("BEGIN IMMEDIATE");
            } catch (const WaitStopped&) {
                // The lock begins the read of the backup too: the wait stopped was the backup's when
                // another program keeps readers out of it, asked now without waiting.
                data.setBusyTimeout(0);
                if (sqlite3_exec(data.handle(), "SELECT count(*) FROM backup.sqlite_master", nullptr, nullptr, nullptr)
                    == SQLITE_BUSY)
                    throw WaitStopped(backupWaitStopped(backup));
                throw;
            }
            released.held = true;
            if (watch.locked)
                watch.locked();
            try {
                step = Step::Backup;
                // Read under the lock from here on: its shared lock on the backup is held to the
                // commit too.
                if (dataVersion(data) != judgedVersion)
                    if (const std::optional<RestoreFailure> failure = judgeAttached(data, backup, guard)) {
                        step = failure->step;
                        throw DbError(failure->reason);
                    }
                step = Step::SafetyCopy;
                {
                    // Read through a connection of its own: SQLite's backup interface refuses a
                    // source that holds a write transaction. It reads what the lock keeps: no other
                    // program can commit while it is held.
                    SqliteFile source(dataFile, SqliteFile::Mode::ReadOnly);
                    source.setBusyTimeout(busyMs);
                    source.answerWhileWorking(keepAnswering);
                    SqliteFile copy(made->fileName(), SqliteFile::Mode::ReadWrite, RefusedFile::SafetyCopy);
                    copy.setBusyTimeout(busyMs);
                    source.copyInto(copy);
                }
                renameOntoFreeName(*made, safetyCopy);
                saved = true;
                safetyCopyMade = true;
                step = Step::Restore;
                guard.allow(data, Backup);
                // The whole file is rewritten, more than SQLite's cache holds: the lock that keeps
                // other programs' readers out is waited for before the first row is written, and a
                // stop there ends the restore.
                data.lockWholeFile();
                writeBackupInto(data, guard);
                checkRestoredSchema(data);
                if (watch.committing)
                    watch.committing();
                // The commit writes and syncs the whole file within one step of SQLite's machine,
                // answered from beside it; it waits for nothing, the whole file's lock held already.
                data.execAnswering("COMMIT", keepAnswering);
            } catch (const DbError& e) {
                // A stopped wait ends its statement by interrupting it: told as the stop.
                const bool interrupted =
                    !data.waitStopped() && sqlite3_errcode(data.handle()) == SQLITE_INTERRUPT;
                // A failed commit may keep its transaction: nothing of it is stored.
                sqlite3_exec(data.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
                if (interrupted)
                    throw DbError(TooMuchWork);
                throw;
            }
        } catch (const DbError&) {
            // The working file goes with its journal (the made file removes itself when it has not
            // taken its name).
            if (!saved)
                QFile::remove(madeJournal);
            throw;
        }
    } catch (const WaitStopped& e) {
        // Stopped at its commit, as it waited for another program's readers: the data file is as
        // it was, and its safety copy stays, as every safety copy does.
        if (safetyCopyMade)
            return RestoreFailure{Step::Stopped,
                                  DataFileWaitStoppedText
                                      + QStringLiteral(" The data file was not changed; try again when the other "
                                                       "workstation has finished. The copy of it made first is kept "
                                                       "as %1.")
                                            .arg(safetyCopy)};
        return RestoreFailure{Step::Stopped, e.text()};
    } catch (const DbError& e) {
        return RestoreFailure{step, e.text()};
    }
    return std::nullopt;
}
