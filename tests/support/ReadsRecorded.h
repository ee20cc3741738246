#pragma once

// What a run's or a look-up's statements read, as the connection's judgement of every read is told
// it (SQLite's own names), and a value to plant beyond the table in one of the columns read.

#include "common/Text.h"
#include "db/ColumnLimits.h"
#include "db/DatabaseConnection.h"
#include "db/ProgramSchema.h"
#include "db/ReadJudgement.h"
#include "TestDatabase.h"

#include <algorithm>
#include <optional>

// For its scope: each table of the program's read in a deciding column, with the columns read, in
// the order the statements first read them.
class ReadsRecorded
{
public:
    explicit ReadsRecorded(DatabaseConnection& db) : m_db(db)
    {
        ReadJudgement::observeReads(m_db, [this](const QList<ReadJudgement::TableRead>& statement) {
            for (const ReadJudgement::TableRead& t : statement) {
                if (!t.decides)
                    continue;
                const auto known =
                    std::find_if(m_read.begin(), m_read.end(), [&](const auto& r) { return r.table == t.table; });
                if (known == m_read.end())
                    m_read << t;
                else
                    for (const QString& c : t.columns)
                        if (!known->columns.contains(c, Qt::CaseInsensitive))
                            known->columns << c;
            }
        });
    }
    ~ReadsRecorded() { ReadJudgement::observeReads(m_db, {}); }
    ReadsRecorded(const ReadsRecorded&) = delete;
    ReadsRecorded& operator=(const ReadsRecorded&) = delete;

    const QList<ReadJudgement::TableRead>& tables() const { return m_read; }

private:
    DatabaseConnection& m_db;
    QList<ReadJudgement::TableRead> m_read;
};

// The first column the statements read of the table that is deciding and not among skipped.
inline std::optional<ProgramSchema::Column> firstDecidingColumnRead(const ReadJudgement::TableRead& t,
                                                                    const QStringList& skipped = {})
{
    for (const ProgramSchema::Column& c : ProgramSchema::programSchema().columnKinds.value(t.table))
        if (t.columns.contains(c.name, Qt::CaseInsensitive) && !ColumnLimits::mendable(t.table, c.name)
            && !skipped.contains(c.name, Qt::CaseInsensitive))
            return c;
    return std::nullopt;
}

// A value no reader could take for one of the column's own, as an SQL literal: for a text past its
// width or outside its codes, for a number or a day a text.
inline QString beyondValueOf(const QString& table, const ProgramSchema::Column& column)
{
    if (column.kind == ProgramSchema::Kind::Text)
        return ColumnLimits::codes(table, column.name).isEmpty()
                   ? SqlLiteral(QString(ColumnLimits::textWidth(table, column.name) + 1, QLatin1Char('W')))
                   : QStringLiteral("'~'");
    return QStringLiteral("'abc'");
}

// For its scope, one row's value of the column stored beyond the table, as another tool might
// leave it; put back as it was at the end.
class PlantedBeyond
{
public:
    PlantedBeyond(TestDatabase& database, const QString& table, const ProgramSchema::Column& column, const QString& rowid)
        : m_database(database), m_table(table), m_column(column.name), m_rowid(rowid),
          m_was(database.scalar(QStringLiteral("Select quote(%1) from %2 where rowid = %3").arg(m_column, table, rowid))
                    .toString())
    {
        set(beyondValueOf(table, column));
    }
    ~PlantedBeyond() { set(m_was); }
    PlantedBeyond(const PlantedBeyond&) = delete;
    PlantedBeyond& operator=(const PlantedBeyond&) = delete;

    // How the judgement's words for it begin.
    QString named() const
    {
        return QStringLiteral("The table %1 holds %2 of ").arg(m_table, ColumnLimits::withArticle(m_column));
    }

private:
    void set(const QString& literal)
    {
        m_database.execDirect(
            QStringLiteral("Update %1 set %2 = %3 where rowid = %4").arg(m_table, m_column, literal, m_rowid));
    }

    TestDatabase& m_database;
    QString m_table, m_column, m_rowid, m_was;
};
