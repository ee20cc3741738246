#include "db/ReadJudgement.h"

#include "db/ColumnCheck.h"
#include "db/ColumnLimits.h"
#include "db/DatabaseConnection.h"
#include "db/ProgramSchema.h"

#include <QFile>

#include <sqlite3.h>

#include <dlfcn.h>

using ProgramSchema::programSchema;

namespace {

ReadJudgementState& stateOf(DatabaseConnection& db)
{
    ReadJudgementState& s = db.readJudgement();
    if (s.opening != db.openings()) {
        s.opening = db.openings();
        s.reads.clear();
        s.clean.clear();
        s.preparing.reset();
        // The file opened anew may hold what another program wrote meanwhile: a run judges again.
        s.judgedInRun.clear();
    }
    return s;
}

// The program's SQL functions, from the extension the driver has loaded into this process, so that
// a statement prepares here as it does there. Empty where the driver loaded none.
QByteArray extensionFile()
{
    void* init = dlsym(RTLD_DEFAULT, "sqlite3_levykeepsqlext_init");
    Dl_info info{};
    if (!init || !dladdr(init, &info) || !info.dli_fname)
        return {};
    return QByteArray(info.dli_fname);
}

// The gate's own connection: read-only, never waiting, with the program's functions. A connection
// of its own, so that nothing set on the driver's (its authorizer above all) is touched.
sqlite3* preparingConnection(DatabaseConnection& db, ReadJudgementState& s)
{
    if (s.preparing)
        return s.preparing.get();
    const QString path = db.dataFilePath();
    const QByteArray extension = extensionFile();
    if (path.isEmpty() || extension.isEmpty())
        return nullptr;
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    std::shared_ptr<sqlite3> opened(handle, [](sqlite3* h) { sqlite3_close_v2(h); });
    if (rc != SQLITE_OK)
        return nullptr;
    sqlite3_busy_timeout(handle, 0);
    char* error = nullptr;
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
    const int loaded = sqlite3_load_extension(handle, extension.constData(), "sqlite3_levykeepsqlext_init", &error);
    sqlite3_free(error);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    if (loaded != SQLITE_OK)
        return nullptr;
    s.preparing = std::move(opened);
    return handle;
}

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

// The file's data version, asked through the gate's own connection, which sees every commit to it
// (the program's own too): another program's write since the last judgement moves it. Inside the
// program's own transaction no other program writes, and its own writes are within the table. -1
// where it cannot be asked (another program's hold).
qint64 dataVersionOf(sqlite3* handle)
{
    qint64 version = -1;
    sqlite3_stmt* statement = nullptr;
    if (handle && sqlite3_prepare_v2(handle, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return version;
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

std::optional<QList<ReadJudgement::TableRead>> ReadJudgement::readsOf(DatabaseConnection& db, const QString& sqlText,
                                                                     QString* held)
{
    ReadJudgementState& s = stateOf(db);
    const auto known = s.reads.constFind(sqlText);
    if (known != s.reads.cend())
        return *known;
    sqlite3* handle = preparingConnection(db, s);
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
        for (TableRead& read : learnt.reads) {
            read.setsUp = setsUp(read.table);
            read.decides = decides(read);
        }
        // The schema could not be read for another program's hold: learnt once it is let go.
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (held)
                *held = QString::fromUtf8(sqlite3_errstr(rc));
            return std::nullopt;
        }
    }
    s.reads.insert(sqlText, learnt.reads);
    return learnt.reads;
}

void ReadJudgement::observeReads(DatabaseConnection& db, std::function<void(const QList<TableRead>&)> observer)
{
    db.readJudgement().observer = std::move(observer);
}

void ReadJudgement::connectionOpened(DatabaseConnection& db)
{
    (void)preparingConnection(db, stateOf(db));
}

void ReadJudgement::connectionClosed(DatabaseConnection& db)
{
    db.readJudgement().preparing.reset();
}

bool ReadJudgement::judgeBeforeRead(DatabaseConnection& db, const QString& sqlText, QString* held)
{
    ReadJudgementState& s = stateOf(db);
    // The judgement's own statements, among others, read unjudged (ColumnCheck::firstBeyondTheTable).
    if (s.unjudged > 0)
        return true;
    const std::optional<QList<TableRead>> reads = readsOf(db, sqlText, held);
    if (!reads)
        return false;
    if (s.observer)
        s.observer(*reads);
    for (const TableRead& read : *reads) {
        if (!read.decides)
            continue;
        if (s.runs > 0) {
            // A run over the whole file: every table it reads is judged whole, once for the run
            // (and again under the lock of a transaction it begins).
            if (s.judgedInRun.contains(read.table))
                continue;
            ColumnCheck::checkBeforeRun(db, {ColumnCheck::ColumnsRead(read.table)});
            s.judgedInRun.insert(read.table);
            continue;
        }
        // A look-up: a bill's or receipt's table is judged by its reader, in the rows it reads.
        if (!read.setsUp)
            continue;
        // Judged again once the file has moved: a commit to it since (inside an action too: a value
        // another program wrote while this one waited for the lock counts).
        const qint64 now = dataVersionOf(s.preparing.get());
        const auto clean = s.clean.constFind(read.table);
        if (clean != s.clean.cend() && *clean == now && now >= 0)
            continue;
        ColumnCheck::checkBeforeRun(db, {ColumnCheck::ColumnsRead(read.table)});
        s.clean.insert(read.table, now);
    }
    return true;
}
