#include "utilities/RestoreData.h"

#include "platform/Files.h"
#include "db/DbError.h"
#include "db/SqliteFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>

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

// The first column of rows().
QStringList firstColumn(SqliteFile& file, const QString& sql, const QStringList& bound = {})
{
    QStringList values;
    for (const QStringList& r : rows(file, sql, bound))
        values << r.value(0);
    return values;
}

// Names as SQLite compares them, without regard to case.
QSet<QString> lowerSet(const QStringList& names)
{
    QSet<QString> set;
    for (const QString& n : names)
        set.insert(n.toLower());
    return set;
}

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

void exec(SqliteFile& file, const QString& sql)
{
    file.exec(sql.toUtf8().toStdString());
}

// Not SQLite's own objects (sqlite_sequence, the planner's statistics).
const QLatin1String NotInternal(R"(name not like 'sqlite\_%' escape '\')");

// Each query reads the schema named by %1 ("main" or the attached backup's); ? is a table's name.
const char* TablesSql = R"(select name from %1.sqlite_master where type = 'table' and name not like 'sqlite\_%' escape '\')";
const char* ObjectsSql = "select name, type from %1.sqlite_master where type in ('trigger', 'view') order by name";
const char* ColumnsSql = "select name from pragma_table_xinfo(?, '%1')";
const char* VirtualSql = "select name from pragma_table_list where schema = '%1' and type in ('virtual', 'shadow')";
const char* VirtualTextSql = "select name from %1.sqlite_master where type = 'table' and sql like 'create virtual %'";

// What a data file holds: the program's own schema, built in memory from its text.
struct Schema
{
    QStringList tables;
    QHash<QString, QStringList> columns;
    QHash<QString, QString> objects;  // every table, index, trigger and view, by its lower-case name: its type
    QStringList tableTexts, indexTexts;  // the statements of schemaText() that make them, in its order
};

const Schema& programSchema()
{
    static const Schema schema = [] {
        Schema s;
        SqliteFile memory(QStringLiteral(":memory:"), SqliteFile::Mode::Create);
        memory.exec(schemaText());
        const QString main = QStringLiteral("main");
        s.tables = firstColumn(memory, QString::fromLatin1(TablesSql).arg(main) + QStringLiteral(" order by name"));
        for (const QString& t : s.tables)
            s.columns.insert(t, firstColumn(memory, QString::fromLatin1(ColumnsSql).arg(main), {t}));
        const QString objects = QStringLiteral("select name, type, sql from sqlite_master where %1 order by rowid");
        for (const QStringList& o : rows(memory, objects.arg(NotInternal))) {
            s.objects.insert(o[0].toLower(), o[1]);
            if (o[1] == QLatin1String("table"))
                s.tableTexts << o[2];
            else if (o[1] == QLatin1String("index"))
                s.indexTexts << o[2];
        }
        // What schemaText() makes besides tables and indexes would not be made again here.
        if (s.tableTexts.size() + s.indexTexts.size() != s.objects.size())
            throw DbError(QStringLiteral("the program's schema holds more than tables and indexes"));
        return s;
    }();
    return schema;
}

// Whether the database under schemaName on file is one the restore can write into the data file: a
// reason when it is not. Its integrity is checked apart.
std::optional<QString> judgeSchema(SqliteFile& file, const QString& schemaName)
{
    const Schema& schema = programSchema();
    // A virtual table needs its module and its shadow tables as the module made them: the restore
    // writes neither. Known by its text as well as by SQLite's list, which knows a shadow table
    // only where it has the module.
    for (const char* sql : {VirtualTextSql, VirtualSql})
        if (const QList<QStringList> found = rows(file, QString::fromLatin1(sql).arg(schemaName)); !found.isEmpty())
            return QStringLiteral("The file holds %1, a virtual table, which is not the program's.")
                .arg(quotedName(found[0][0]));
    const QSet<QString> tables = lowerSet(firstColumn(file, QString::fromLatin1(TablesSql).arg(schemaName)));
    for (const QString& t : schema.tables) {
        if (!tables.contains(t.toLower()))
            return QStringLiteral("The file has no table %1.").arg(t);
        const QStringList columns = firstColumn(file, QString::fromLatin1(ColumnsSql).arg(schemaName), {t});
        const QSet<QString> has = lowerSet(columns);
        for (const QString& c : schema.columns.value(t))
            if (!has.contains(c.toLower()))
                return QStringLiteral("The table %1 has no column %2.").arg(t, c);
        // Its values would have nowhere to go.
        const QSet<QString> own = lowerSet(schema.columns.value(t));
        for (const QString& c : columns)
            if (!own.contains(c.toLower()))
                return QStringLiteral("The table %1 has a column %2, which is not the program's.").arg(t, c);
    }
    for (const QStringList& o : rows(file, QString::fromLatin1(ObjectsSql).arg(schemaName)))
        if (schema.objects.value(o[0].toLower()) != o[1])
            return QStringLiteral("The file holds %1, which is not the program's.").arg(quotedName(o[0]));
    const QString countyRow = QStringLiteral("select count(*) from %1.Millfile where District || Ward = '000'").arg(schemaName);
    if (rows(file, countyRow).value(0).value(0).toInt() == 0)
        return QStringLiteral("The file has no county rate row.");
    return std::nullopt;
}

const QString Damaged = QStringLiteral("The file is damaged or is not a database.");
const QString OtherEncoding = QStringLiteral("The file's text is not in UTF-8, the encoding of the program's data files.");

// Why SQLite could not read the backup at path on file: damage, another program's unfinished write
// (a journal it left, which the file may not be read without), another text encoding.
QString unreadable(SqliteFile& file, const QString& path, const DbError& e)
{
    const int code = sqlite3_extended_errcode(file.handle());
    if (code == SQLITE_READONLY_ROLLBACK)
        return QStringLiteral("The file is not whole: a program was stopped while it was writing it, and its "
                              "journal %1 is still beside it.")
            .arg(path + QStringLiteral("-journal"));
    if (e.text().contains(QLatin1String("text encoding")))
        return OtherEncoding;
    return Damaged;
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
        try {
            // Nothing the file's schema names (a function in a view or trigger) may run while it is judged.
            file.exec("PRAGMA trusted_schema = OFF");
            if (rows(file, QStringLiteral("PRAGMA encoding")).value(0).value(0) != QLatin1String("UTF-8"))
                return OtherEncoding;
            if (file.damage())
                return Damaged;
            return judgeSchema(file, QStringLiteral("main"));
        } catch (const DbError& e) {
            return unreadable(file, path, e);
        }
    } catch (const DbError&) {
        return Damaged;
    }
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

// The backup's rows of the program's table in the data file's table, by column name and each with
// its rowid (a backup's table without rowid gives its rows new ones, in its order).
void copyRows(SqliteFile& data, const QString& table, const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << quotedName(c);
    const bool withoutRowid =
        rows(data, QStringLiteral("select wr from pragma_table_list(?) where schema = '%1'").arg(Backup), {table})
            .value(0)
            .value(0)
        == QLatin1String("1");
    const QString list = (withoutRowid ? QString() : QStringLiteral("rowid, ")) + quoted.join(QStringLiteral(", "));
    exec(data, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1").arg(quotedName(table), list, Backup));
}

// The attached backup's rows written into the data file's database, inside the transaction that
// holds it: its objects made anew from the program's schema. Nothing of the backup's schema runs;
// its tables that are not the program's stay behind, with their indexes, triggers and statistics.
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
    // SQLite keeps this one once made; the program's tables have no counters in it.
    if (!rows(data, QStringLiteral("select 1 from main.sqlite_master where name = 'sqlite_sequence'")).isEmpty())
        data.exec("DELETE FROM main.sqlite_sequence");

    // The program's schema, its tables before the rows and its indexes after them, which is faster
    // than an index kept up to date row by row. Unqualified, its statements make their objects in
    // the data file's own database.
    const Schema& schema = programSchema();
    for (const QString& sql : schema.tableTexts)
        exec(data, sql);
    for (const QString& t : schema.tables)
        copyRows(data, t, schema.columns.value(t));
    for (const QString& sql : schema.indexTexts)
        exec(data, sql);
}

// The data file's schema as the restore leaves it: the program's objects alone, and nothing the
// judgement of a backup refuses. Throws DbError.
void checkRestoredSchema(SqliteFile& data)
{
    const Schema& schema = programSchema();
    for (const QStringList& o : rows(data, QStringLiteral("select name, type from main.sqlite_master where ") + NotInternal))
        if (schema.objects.value(o[0].toLower()) != o[1])
            throw DbError(QStringLiteral("The restored file holds %1, which is not the program's.").arg(quotedName(o[0])));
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
    using Step = RestoreFailure::Step;
    // A file that has the safety copy's name already (an earlier restore's of the same second, the
    // data file itself) is never written over or deleted.
    if (const QFileInfo taken(safetyCopy); taken.exists() || taken.isSymLink())
        return RestoreFailure{Step::SafetyCopy, safetyCopy + QStringLiteral(" exists already.")};
    Step step = Step::Restore;
    try {
        // Named by its whole path: a name of its own that begins "file:" is no URI.
        SqliteFile data(QFileInfo(dataFile).absoluteFilePath(), SqliteFile::Mode::ReadWriteAttachingUris);
        data.setBusyTimeout(busyMs);
        // Nothing the backup's schema names may run while it is read.
        data.exec("PRAGMA trusted_schema = OFF");
        // The file judged is the file attached, and what is restored: it is read through this
        // connection alone, whatever takes its name meanwhile.
        try {
            attachReadOnly(data, backup);
            // Before the write lock, so that no other program's posting waits for it.
            if (data.damage("backup"))
                return RestoreFailure{Step::Backup, Damaged};
        } catch (const DbError& e) {
            if (!QFileInfo(backup).isFile())
                return RestoreFailure{Step::Backup, QStringLiteral("There is no file %1.").arg(backup)};
            return RestoreFailure{Step::Backup, unreadable(data, backup, e)};
        }

        // The safety copy is written under a working name, locked while it is written, and takes
        // its own name only once whole: a kill leaves a file that the next restore or backup into
        // this folder removes, never a safety copy that holds nothing.
        step = Step::SafetyCopy;
        removeLeftSnapshots(dataFile, safetyCopy);
        const std::unique_ptr<QTemporaryFile> made = makeLockedFile(dataFile, safetyCopy);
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
            data.exec("BEGIN IMMEDIATE");
            released.held = true;
            if (watch.locked)
                watch.locked();
            try {
                step = Step::Backup;
                // Read under the lock: its shared lock on the backup is held to the commit too.
                if (const std::optional<QString> reason = judgeSchema(data, Backup))
                    throw DbError(*reason);
                step = Step::SafetyCopy;
                {
                    // Read through a connection of its own: SQLite's backup interface refuses a
                    // source that holds a write transaction. It reads what the lock keeps: no other
                    // program can commit while it is held.
                    SqliteFile source(dataFile, SqliteFile::Mode::ReadOnly);
                    source.setBusyTimeout(busyMs);
                    SqliteFile copy(made->fileName(), SqliteFile::Mode::ReadWrite);
                    copy.setBusyTimeout(busyMs);
                    source.copyInto(copy);
                }
                renameOntoFreeName(*made, safetyCopy);
                saved = true;
                step = Step::Restore;
                writeBackupInto(data);
                checkRestoredSchema(data);
                data.exec("COMMIT");
            } catch (const DbError&) {
                // A failed commit may keep its transaction: nothing of it is stored.
                sqlite3_exec(data.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        } catch (const DbError&) {
            // The working file goes with its journal (the made file removes itself when it has not
            // taken its name).
            if (!saved)
                QFile::remove(madeJournal);
            throw;
        }
    } catch (const DbError& e) {
        return RestoreFailure{step, e.text()};
    }
    return std::nullopt;
}
