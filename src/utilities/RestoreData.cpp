#include "utilities/RestoreData.h"

#include "platform/Files.h"
#include "db/DbError.h"
#include "db/SqliteFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <filesystem>

#include <sys/stat.h>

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

// The texts one statement gives, its first column, row by row.
QStringList column(SqliteFile& file, const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(file.handle(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        file.fail("cannot read the file");
    QStringList values;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        file.fail("cannot read the file");
    return values;
}

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QSet<QString> lowerSet(const QStringList& names)
{
    QSet<QString> set;
    for (const QString& n : names)
        set.insert(n.toLower());
    return set;
}

const char* TablesSql = "select name from sqlite_master where type = 'table' and name not like 'sqlite_%' order by name";
const char* ObjectsSql = "select name from sqlite_master where type in ('trigger', 'view') order by name";

QString columnsSql(const QString& table)
{
    return QStringLiteral("select name from pragma_table_info(%1)")
        .arg(QLatin1Char('\'') + QString(table).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''));
}

// What a data file must hold: the program's own schema, built in memory.
struct Schema
{
    QStringList tables;
    QHash<QString, QStringList> columns;
    QSet<QString> objects;  // triggers and views of the schema itself
};

const Schema& programSchema()
{
    static const Schema schema = [] {
        Schema s;
        SqliteFile memory(QStringLiteral(":memory:"), SqliteFile::Mode::Create);
        memory.exec(schemaText());
        s.tables = column(memory, QString::fromLatin1(TablesSql));
        for (const QString& t : s.tables)
            s.columns.insert(t, column(memory, columnsSql(t)));
        s.objects = lowerSet(column(memory, QString::fromLatin1(ObjectsSql)));
        return s;
    }();
    return schema;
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

std::optional<QString> judgeBackup(const QString& folder, const QString& name)
{
    if (!isPlainFileName(name))
        return QStringLiteral("\"%1\" is not a file name of this folder.").arg(name);
    const QString path = folder + name;
    if (!QFileInfo(path).isFile())
        return QStringLiteral("There is no file %1.").arg(path);
    try {
        SqliteFile file(path, SqliteFile::Mode::ReadOnly);
        // Nothing the file's schema names (a function in a view or trigger) may run while it is judged.
        file.exec("PRAGMA trusted_schema = OFF");
        if (file.damage())
            return QStringLiteral("The file is damaged or is not a database.");
        const Schema& schema = programSchema();
        const QSet<QString> tables = lowerSet(column(file, QString::fromLatin1(TablesSql)));
        for (const QString& t : schema.tables) {
            if (!tables.contains(t.toLower()))
                return QStringLiteral("The file has no table %1.").arg(t);
            const QSet<QString> columns = lowerSet(column(file, columnsSql(t)));
            for (const QString& c : schema.columns.value(t))
                if (!columns.contains(c.toLower()))
                    return QStringLiteral("The table %1 has no column %2.").arg(t, c);
        }
        for (const QString& o : column(file, QString::fromLatin1(ObjectsSql)))
            if (!schema.objects.contains(o.toLower()))
                return QStringLiteral("The file holds %1, which is not the program's.").arg(quotedName(o));
        if (column(file, QStringLiteral("select count(*) from Millfile where District || Ward = '000'")).value(0).toInt()
            == 0)
            return QStringLiteral("The file has no county rate row.");
    } catch (const DbError&) {
        return QStringLiteral("The file is damaged or is not a database.");
    }
    return std::nullopt;
}

bool isSameFile(const QString& a, const QString& b)
{
    std::error_code error;
    return std::filesystem::equivalent(QFile::encodeName(a).toStdString(), QFile::encodeName(b).toStdString(), error)
        && !error;
}

std::optional<QString> copyDatabase(const QString& from, const QString& to, int busyMs)
{
    try {
        // Read-write where the file allows it, so that a journal left by a killed writer is rolled back.
        SqliteFile source(from, SqliteFile::Mode::ReadWrite);
        source.setBusyTimeout(busyMs);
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

// Every row of one statement on file, each column as text, its parameters bound as texts.
QList<QStringList> rows(SqliteFile& file, const QString& sql, const QStringList& bound = {})
{
    sqlite3_stmt* stmt = nullptr;
    const auto failed = [&] {
        const QString message = QString::fromUtf8(sqlite3_errmsg(file.handle()));
        sqlite3_finalize(stmt);
        return DbError(message);
    };
    if (sqlite3_prepare_v2(file.handle(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw failed();
    for (int i = 0; i < bound.size(); ++i)
        sqlite3_bind_text(stmt, i + 1, bound[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
    QList<QStringList> out;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
        out << row;
    }
    if (rc != SQLITE_DONE)
        throw failed();
    sqlite3_finalize(stmt);
    return out;
}

void exec(SqliteFile& file, const QString& sql)
{
    file.exec(sql.toUtf8().toStdString());
}

// The schema name the backup is attached under while it is written into the data file.
const QLatin1String Backup("backup");

// The backup beside the data file on file's connection, read-only: nothing of it can change, not
// even a journal that a killed program left beside it. Before any transaction, which refuses it.
void attachReadOnly(SqliteFile& file, const QString& path)
{
    const QByteArray uri = "file:" + QFile::encodeName(QFileInfo(path).absoluteFilePath()).toPercentEncoding("/")
                           + "?mode=ro";
    rows(file, QStringLiteral("ATTACH DATABASE ? AS ") + Backup, {QString::fromUtf8(uri)});
}

bool hasTable(SqliteFile& file, const QString& schema, const QString& table)
{
    const QString sql = QStringLiteral("select 1 from %1.sqlite_master where type = 'table' and name = ?").arg(schema);
    return !rows(file, sql, {table}).isEmpty();
}

// Not SQLite's own objects (sqlite_sequence, the planner's statistics).
const QLatin1String NotInternal(R"(name not like 'sqlite\_%' escape '\')");

// The rows of the backup's table in the data file's table of that name, each with its rowid: the
// order of the rows is the order that queries without one read them in.
void copyRows(SqliteFile& data, const QString& table)
{
    QStringList columns;
    const QString columnsSql = QStringLiteral("select name from pragma_table_xinfo(?, '%1') where hidden = 0").arg(Backup);
    for (const QStringList& r : rows(data, columnsSql, {table}))
        columns << quotedName(r[0]);
    const bool withoutRowid =
        rows(data, QStringLiteral("select wr from pragma_table_list(?) where schema = '%1'").arg(Backup), {table})
            .value(0)
            .value(0)
        == QLatin1String("1");
    const QString list = (withoutRowid ? QString() : QStringLiteral("rowid, ")) + columns.join(QStringLiteral(", "));
    exec(data, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1").arg(quotedName(table), list, Backup));
}

// The attached backup written into the data file's database, inside the transaction that holds
// it: what SQLite's backup interface cannot do, since it writes only into a connection that has
// no transaction.
void writeBackupInto(SqliteFile& data)
{
    // The data file's own objects go, triggers and views before the tables they name (each
    // table's indexes go with it), and the planner's statistics of those tables.
    for (const char* type : {"trigger", "view", "table"})
        for (const QStringList& r : rows(data, QStringLiteral("select name from main.sqlite_master where type = ? and ")
                                                   + NotInternal,
                                         {QString::fromLatin1(type)}))
            exec(data, QStringLiteral("DROP %1 main.%2").arg(QString::fromLatin1(type).toUpper(), quotedName(r[0])));
    const QString statistics = QStringLiteral(
        R"(select name from main.sqlite_master where type = 'table' and name like 'sqlite\_stat%' escape '\')");
    for (const QStringList& r : rows(data, statistics))
        exec(data, QStringLiteral("DROP TABLE main.") + quotedName(r[0]));

    // The backup's tables with their rows, then its indexes, and its triggers and views last, so
    // that no trigger fires on the rows brought back. Its statistics stay behind: they only guide
    // the planner.
    const QList<QStringList> objects =
        rows(data, QStringLiteral("select type, name, sql from %1.sqlite_master where sql is not null and %2 "
                                  "order by type <> 'table', rowid")
                       .arg(Backup, NotInternal));
    for (const QStringList& o : objects) {
        exec(data, o[2]);
        if (o[0] == QLatin1String("table"))
            copyRows(data, o[1]);
    }
    // The counters of AUTOINCREMENT tables as the backup has them, not as its rows imply.
    if (hasTable(data, QStringLiteral("main"), QStringLiteral("sqlite_sequence"))
        && hasTable(data, Backup, QStringLiteral("sqlite_sequence")))
        exec(data, QStringLiteral("DELETE FROM main.sqlite_sequence; INSERT INTO main.sqlite_sequence (name, seq) "
                                  "SELECT name, seq FROM %1.sqlite_sequence")
                       .arg(Backup));
    for (const char* pragma : {"user_version", "application_id"}) {
        const QString read = QStringLiteral("PRAGMA %1.%2").arg(Backup, QLatin1String(pragma));
        const qint64 value = rows(data, read).value(0).value(0).toLongLong();
        exec(data, QStringLiteral("PRAGMA main.%1 = %2").arg(QLatin1String(pragma)).arg(value));
    }
}

// Whether path still names the file open on fd.
bool namesOpenFile(const QString& path, int fd)
{
    struct stat named = {}, open = {};
    return ::stat(QFile::encodeName(path).constData(), &named) == 0 && ::fstat(fd, &open) == 0
        && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

} // namespace

std::optional<RestoreFailure> restoreDatabase(const QString& backup, const QString& dataFile, const QString& safetyCopy,
                                              int busyMs)
{
    using Step = RestoreFailure::Step;
    // A new file of its own: a file that has its name already (an earlier restore's of the same
    // second, the data file itself) is never written over or deleted. Kept open, so that it is
    // known again by what it is.
    QFile made(safetyCopy);
    if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QFileInfo taken(safetyCopy);
        return RestoreFailure{Step::SafetyCopy, taken.exists() || taken.isSymLink()
                                                    ? safetyCopy + QStringLiteral(" exists already.")
                                                    : safetyCopy + QStringLiteral(": ") + made.errorString()};
    }
    // Until the copy into it has committed it holds nothing, and a failure removes it again.
    bool saved = false;
    Step step = Step::Restore;
    try {
        // Named by its whole path: a name of its own that begins "file:" is no URI.
        SqliteFile data(QFileInfo(dataFile).absoluteFilePath(), SqliteFile::Mode::ReadWriteAttachingUris);
        data.setBusyTimeout(busyMs);
        // Nothing the backup's schema names may run while it is read.
        data.exec("PRAGMA trusted_schema = OFF");
        attachReadOnly(data, backup);
        // The write lock, waited for as any write waits, held until the restore has committed.
        data.exec("BEGIN IMMEDIATE");
        try {
            step = Step::SafetyCopy;
            {
                // Read through a connection of its own: SQLite's backup interface refuses a source
                // that holds a write transaction. It reads what the lock keeps: no other program
                // can commit while it is held.
                SqliteFile source(dataFile, SqliteFile::Mode::ReadOnly);
                source.setBusyTimeout(busyMs);
                SqliteFile copy(safetyCopy, SqliteFile::Mode::ReadWrite);
                copy.setBusyTimeout(busyMs);
                source.copyInto(copy);
            }
            saved = true;
            step = Step::Restore;
            writeBackupInto(data);
            data.exec("COMMIT");
        } catch (const DbError&) {
            // A failed commit may keep its transaction: nothing of it is stored.
            sqlite3_exec(data.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const DbError& e) {
        if (!saved && namesOpenFile(safetyCopy, made.handle()))
            QFile::remove(safetyCopy);
        return RestoreFailure{step, e.text()};
    }
    return std::nullopt;
}
