#include "db/ReadJudgement.h"

#include "db/ColumnCheck.h"
#include "db/ColumnLimits.h"
#include "db/DatabaseConnection.h"
#include "db/ProgramSchema.h"

#include <sqlite3.h>

#include <utility>

using ProgramSchema::programSchema;

namespace {

ReadJudgementState& stateOf(DatabaseConnection& db)
{
    ReadJudgementState& s = db.readJudgement();
    if (s.opening != db.openings()) {
        s.opening = db.openings();
        s.reads.clear();
        s.clean.clear();
        // The file opened anew may hold what another program wrote meanwhile: a run judges again.
        s.judgedInRun.clear();
    }
    return s;
}

// The judgement's own statements read the tables they judge: they pass the gate unjudged.
class Judging
{
public:
    explicit Judging(ReadJudgementState& s) : m_s(s), m_was(std::exchange(s.judging, true)) {}
    ~Judging() { m_s.judging = m_was; }
    Judging(const Judging&) = delete;
    Judging& operator=(const Judging&) = delete;

private:
    ReadJudgementState& m_s;
    bool m_was;
};

struct Learnt
{
    QList<ReadJudgement::TableRead> reads;
};

int noteRead(void* data, int action, const char* table, const char* column, const char*, const char*)
{
    if (action != SQLITE_READ || !table || !column || !*column)
        return SQLITE_OK;
    auto* learnt = static_cast<Learnt*>(data);
    const ProgramSchema::Schema& schema = programSchema();
    const auto spelled = schema.tableNames.constFind(QString::fromUtf8(table).toLower());
    if (spelled == schema.tableNames.cend())
        return SQLITE_OK;
    const QString c = QString::fromUtf8(column);
    for (ReadJudgement::TableRead& r : learnt->reads) {
        if (r.table == *spelled) {
            if (!r.columns.contains(c, Qt::CaseInsensitive))
                r.columns << c;
            return SQLITE_OK;
        }
    }
    learnt->reads << ReadJudgement::TableRead{*spelled, {c}};
    return SQLITE_OK;
}

// A table that sets the district up: none of its rows is a bill's or a receipt's.
bool setsUp(const QString& table)
{
    return ColumnCheck::RowNames(programSchema().columns.value(table)).key() < 0;
}

bool decides(const ReadJudgement::TableRead& read)
{
    const QStringList columns = programSchema().columnsOf(read.table);
    for (const QString& c : read.columns) {
        if (columns.contains(c, Qt::CaseInsensitive) && !ColumnLimits::mendable(read.table, c))
            return true;
    }
    return false;
}

// Outside a transaction the version is asked of the file, which another program may have written
// since this connection last read it; inside one the write lock keeps every other program out. No
// statement is kept prepared: the driver must be able to close its connection at any time.
ReadJudgement::Stamp stampOf(DatabaseConnection& db, sqlite3* handle)
{
    ReadJudgement::Stamp s;
    s.opening = db.openings();
    if (!handle)
        return s;
    s.changes = sqlite3_total_changes64(handle);
    if (db.inTransaction()) {
        unsigned int version = 0;
        if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_DATA_VERSION, &version) == SQLITE_OK)
            s.dataVersion = version;
        return s;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        s.dataVersion = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return s;
}

} // namespace

WholeFileRun::WholeFileRun(DatabaseConnection& db) : m_db(db)
{
    ReadJudgementState& s = stateOf(m_db);
    if (s.runs++ == 0)
        s.judgedInRun.clear();
}

WholeFileRun::~WholeFileRun()
{
    ReadJudgementState& s = m_db.readJudgement();
    if (--s.runs == 0)
        s.judgedInRun.clear();
}

void ReadJudgement::transactionBegun(DatabaseConnection& db)
{
    db.readJudgement().judgedInRun.clear();
}

ReadsUnjudged::ReadsUnjudged(DatabaseConnection& db) : m_db(db)
{
    ++m_db.readJudgement().unjudged;
}

ReadsUnjudged::~ReadsUnjudged()
{
    --m_db.readJudgement().unjudged;
}

QList<ReadJudgement::TableRead> ReadJudgement::readsOf(DatabaseConnection& db, const QString& sqlText)
{
    ReadJudgementState& s = stateOf(db);
    const auto known = s.reads.constFind(sqlText);
    if (known != s.reads.cend())
        return *known;
    sqlite3* handle = db.driverHandle();
    Learnt learnt;
    if (handle) {
        // Prepared, never run: SQLite tells each column it reads as it compiles the statement. A
        // statement it refuses is refused again when it runs, in its own words.
        const QByteArray text = sqlText.toUtf8();
        sqlite3_set_authorizer(handle, noteRead, &learnt);
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr);
        sqlite3_finalize(statement);
        sqlite3_set_authorizer(handle, nullptr, nullptr);
        // The schema could not be read for another program's hold: learnt at the next statement.
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            return learnt.reads;
    }
    s.reads.insert(sqlText, learnt.reads);
    return learnt.reads;
}

void ReadJudgement::judgeBeforeRead(DatabaseConnection& db, const QString& sqlText)
{
    ReadJudgementState& s = stateOf(db);
    if (s.judging || s.unjudged > 0)
        return;
    const Judging judging(s);
    const QList<TableRead> reads = readsOf(db, sqlText);
    for (const TableRead& read : reads) {
        if (!decides(read))
            continue;
        if (!setsUp(read.table)) {
            // A bill's or receipt's table: judged whole in a run over the whole file, once for the
            // run (and again under the lock of a transaction it begins); a look-up's reader judges
            // its own rows.
            if (s.runs == 0 || s.judgedInRun.contains(read.table))
                continue;
            ColumnCheck::checkBeforeRun(db, {ColumnCheck::ColumnsRead(read.table)});
            s.judgedInRun.insert(read.table);
            continue;
        }
        // Judged again once the file has moved: another program's commit, or a write of this one
        // (inside an action too: a value written while it waited for the lock counts).
        const Stamp now = stampOf(db, db.driverHandle());
        const auto clean = s.clean.constFind(read.table);
        if (clean != s.clean.cend() && *clean == now && now.dataVersion >= 0)
            continue;
        ColumnCheck::checkBeforeRun(db, {ColumnCheck::ColumnsRead(read.table)});
        s.clean.insert(read.table, now);
    }
}
