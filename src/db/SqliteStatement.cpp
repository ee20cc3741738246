/*
 * Wraps one prepared SQLite statement and gives helpers that run a query to its end. sqliteRows
 * prepares, binds, steps and copies each row out as strings, so its result outlives the statement.
 * Errors from preparing and stepping go through fail, which turns them into exceptions.
 */
#include "db/SqliteStatement.h"

#include "db/DataFileWait.h"
#include "db/Refusal.h"

SqliteStatement::SqliteStatement(SqliteFile& file, const QString& sql) : m_file(file), m_db(file.handle())
{
    // When this throws, the destructor does not run; SQLite leaves m_stmt null on a failed
    // prepare, so nothing is left to finalize.
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
        fail();
}

void SqliteStatement::bind(int i, const QString& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which belong to a temporary gone after this
    // line.
    sqlite3_bind_text(m_stmt, i, text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail();
    return false;
}

QString SqliteStatement::text(int c) const
{
    // The text call comes first because it may convert the value, and the byte count must be that
    // of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, c));
}

void SqliteStatement::fail() const
{
    // Asked first, since SQLite's own message would speak only of the lock.
    if (m_file.waitStopped())
        throw WaitStopped();
    throw sqliteRefusal(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

QList<QStringList> sqliteRows(SqliteFile& file, const QString& sql, const QStringList& bound)
{
    SqliteStatement stmt(file, sql);
    // SQLite numbers parameters from 1, but result columns from 0.
    for (int i = 0; i < bound.size(); ++i)
        stmt.bind(i + 1, bound[i]);
    QList<QStringList> out;
    while (stmt.step()) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(stmt.get()); ++c)
            row << stmt.text(c);
        out << row;
    }
    return out;
}

QStringList sqliteFirstColumn(SqliteFile& file, const QString& sql, const QStringList& bound)
{
    QStringList values;
    for (const QStringList& r : sqliteRows(file, sql, bound))
        values << r.value(0);
    return values;
}

QString sqliteQuotedName(const QString& name)
{
    // An inner quote is doubled: a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

void sqliteExec(SqliteFile& file, const QString& sql)
{
    file.exec(sql.toUtf8().toStdString());
}
