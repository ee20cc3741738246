#include "utilities/RestoreData.h"

#include "platform/Files.h"
#include "db/DbError.h"
#include "db/SqliteFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <filesystem>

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
