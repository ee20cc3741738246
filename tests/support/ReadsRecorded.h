#pragma once

// What a run's or a look-up's statements read, as the connection's judgement of every read is told
// it (SQLite's own names), and a value to plant beyond the table in one of the columns read.

#include "common/Text.h"
#include "db/ColumnLimits.h"
#include "db/DatabaseConnection.h"
#include "db/ProgramSchema.h"
#include "db/ReadJudgement.h"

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
