#include "db/DatabaseConnection.h"

#include "db/JetSql.h"
#include "db/Recordset.h"
#include "db/RecordsetSource.h"
#include "db/SqliteFile.h"
#include "db/DataFileGuard.h"
#include "db/DataFileWait.h"
#include "db/ReadJudgement.h"
#include "db/Refusal.h"
#include "db/WriteGate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QThread>

#include <utility>

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

namespace {

// Why an action is refused whose transaction SQLite ended with a statement the connection was not
// told had failed: every write goes through it, so that was a read through a query of its own.
const QString LostAfterRead = QStringLiteral("A read of the data file failed and ended the action.");

// How long the driver itself waits inside one statement for another program's lock on the data
// file (milliseconds), whatever the data source's own Timeout says: the driver sleeps through its
// wait with the program's events held up, and after SQLite's busy wait it waits as long again on
// its own (a data source's 2 s became 4 s), so the waiting is the program's, between short tries.
const char* const DriverWaitPerTry = ";Timeout=1";
// A lock another program lets go within this long (a posting at another copy) is waited for
// without a word; past it the wait window comes up.
constexpr int QuietWaitMs = 250;
// Without a waiter (the tools, a benchmark) a statement waits this long, and then fails.
constexpr int UnwatchedWaitMs = 4000;

// The data file's path as the data source names it (its Database= entry), asked of the driver:
// SQLite's own name for the file has its links resolved. Empty when the driver does not say.
QString namedDataFile(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return {};
    const SQLHDBC connection = *static_cast<const SQLHDBC*>(handle.constData());
    char name[4096] = {};
    SQLSMALLINT length = 0;
    if (!connection || !SQL_SUCCEEDED(SQLGetInfo(connection, SQL_DATABASE_NAME, name, sizeof name, &length))
        || length <= 0 || length >= SQLSMALLINT(sizeof name))
        return {};
    return QFile::decodeName(name);
}

} // namespace

QString sqliteTextOf(const QSqlError& e)
{
    // Without the tags of the driver manager and the driver ("[unixODBC]", "[SQLite]") and the error
    // number ("database is locked (5)").
    static const QRegularExpression tag(QStringLiteral("^(\\[[^\\]]*\\])+\\s*|\\s*\\(\\d+\\)$"));
    QString text = e.databaseText().trimmed().remove(tag);
    if (text.isEmpty())
        text = e.driverText().trimmed().remove(tag);
    return text;
}

QString dbErrorText(const QSqlError& e)
{
    return refusalInWords(sqliteTextOf(e));
}

namespace {

// One try of a statement on q, as untilLetGo takes it: run, and where that fails, SQLite's text
// of q's failure.
std::function<bool(QString*)> triedOn(const QSqlQuery& q, std::function<bool()> run)
{
    return [&q, run = std::move(run)](QString* failed) {
        if (run())
            return true;
        *failed = sqliteTextOf(q.lastError());
        return false;
    };
}

// The same, the statement judged in what it reads first (db/ReadJudgement.h): a hold that keeps
// it from being learnt is waited for as the statement's own.
std::function<bool(QString*)> judgedThenTriedOn(DatabaseConnection& db, const QString& sqlText, const QSqlQuery& q,
                                               std::function<bool()> run)
{
    return [&db, &sqlText, tried = triedOn(q, std::move(run))](QString* failed) {
        return ReadJudgement::judgeBeforeRead(db, sqlText, failed) && tried(failed);
    };
}

} // namespace

DatabaseConnection::DatabaseConnection(QString connectionName)
    : m_name(std::move(connectionName))
{
}

DatabaseConnection::~DatabaseConnection()
{
    close();
}

ReadJudgementState& DatabaseConnection::readJudgement()
{
    if (!m_judgement)
        m_judgement = std::make_unique<ReadJudgementState>();
    return *m_judgement;
}

bool DatabaseConnection::open(const QString& dataSourceName, QString* error, bool* stopped)
{
    close();
    if (stopped)
        *stopped = false;
    m_dsn = dataSourceName;
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    // The name alone: the driver turns it into "DSN=" + name, with no user and no password.
    // The driver's own busy wait cut to a moment (DriverWaitPerTry): the attribute after the name
    // takes the place of the data source's.
    m_db.setDatabaseName(dataSourceName + QLatin1String(DriverWaitPerTry));
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        return false;
    };
    // The driver sets a new connection up with reads of the file that another program's hold cuts
    // short without a word: a connection that met a hold is opened again once it has ended.
    bool metHold = true;
    while (metHold) {
        if (!m_db.open())
            return fail(dbErrorText(m_db.lastError()));
        ++m_openings;
        metHold = false;
        QString lastFailed;
        try {
            const bool read = untilLetGo([&](QString* failed) {
                QSqlQuery q(m_db);
                q.setForwardOnly(true);
                if (q.exec(QStringLiteral("select file from pragma_database_list where name = 'main'")) && q.next()) {
                    m_path = q.value(0).toString();
                    return true;
                }
                *failed = sqliteTextOf(q.lastError());
                lastFailed = *failed;
                metHold = metHold || isBusyText(*failed);
                return false;
            });
            // Without a waiter the wait gave up: opening again would only wait again.
            if (!read && isBusyText(lastFailed)) {
                m_db.close();
                return fail(refusalInWords(lastFailed));
            }
        } catch (const DbError& e) {
            if (stopped)
                *stopped = dynamic_cast<const WaitStopped*>(&e) != nullptr;
            m_db.close();
            return fail(e.text());
        }
        if (metHold)
            m_db.close();
    }
    const QString file = m_path;
    // Every later write of a file spares it, also once the connection is closed again.
    rememberDataFile({namedDataFile(m_db), file});
    if (!file.isEmpty())
        m_user = std::make_unique<DataFileUser>(file);
    ReadJudgement::connectionOpened(*this);
    return true;
}

void DatabaseConnection::close()
{
    m_reopenDue = false;
    m_reopened = nullptr;
    m_user.reset();
    if (!m_db.isValid())
        return;
    m_depth = 0;
    m_rollbackOnly = false;
    m_lost.clear();
    for (const auto& weak : m_sources) {
        if (auto source = weak.lock())
            source->detach();
    }
    m_sources.clear();
    m_prepared.clear();
    m_columns.clear();
    m_columnNames.clear();
    m_lockProbe.reset();
    if (m_judgement)
        ReadJudgement::connectionClosed(*this);
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool DatabaseConnection::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

void DatabaseConnection::reopenAtNextStatement(std::function<void()> reopened)
{
    // Closed now, an open action would lose its transaction and its later writes commit one by one.
    if (m_depth > 0)
        throw DbError(QStringLiteral("The data file cannot be closed in the middle of an action."));
    close();
    m_reopenDue = !m_dsn.isEmpty();
    m_reopened = std::move(reopened);
    // Its windows still work on the file: another copy goes on seeing this one, and this one it.
    if (m_reopenDue && !m_path.isEmpty())
        m_user = std::make_unique<DataFileUser>(m_path);
}

void DatabaseConnection::requireOpen()
{
    if (!isOpen()) {
        if (!m_reopenDue)
            throw DbError(QStringLiteral("The database connection is not open."));
        std::function<void()> reopened = m_reopened;
        QString error;
        bool stopped = false;
        if (!open(m_dsn, &error, &stopped)) {
            // Asked for again at the statement after.
            reopenAtNextStatement(std::move(reopened));
            if (stopped)
                throw WaitStopped();
            throw DbError(error);
        }
        m_reopened = std::move(reopened);
    }
    // Cleared first: what it reads goes through here.
    if (std::function<void()> reopened = std::exchange(m_reopened, nullptr)) {
        try {
            reopened();
        } catch (...) {
            m_reopened = std::move(reopened);
            throw;
        }
    }
}

void DatabaseConnection::track(const std::shared_ptr<RecordsetSource>& source)
{
    std::erase_if(m_sources, [](const std::weak_ptr<RecordsetSource>& w) { return w.expired(); });
    m_sources.push_back(source);
}

void DatabaseConnection::execute(const QString& sqlText)
{
    execute(sqlText, {});
}

void DatabaseConnection::execute(const QString& sqlText, const QVariantList& values)
{
    requireOpen();
    refuseWriteIfLost();
    // A value the program never writes never reaches the file, and the action it belongs to
    // writes nothing: its later writes and its commit are refused with it.
    if (std::optional<QString> beyond = refusalOfWrite(sqlText, values)) {
        if (m_depth > 0)
            m_lost = *beyond;
        throw DbError(*beyond);
    }
    QSqlQuery q(m_db);
    const QString translated = translateJetSql(sqlText);
    // What a write reads (its conditions, a value it takes from another row) is judged as a read's.
    const bool ok = untilLetGo(judgedThenTriedOn(*this, translated, q, [&] {
        if (values.isEmpty())
            return q.exec(translated);
        if (!q.prepare(translated))
            return false;
        for (const QVariant& v : values)
            q.addBindValue(v);
        return q.exec();
    }));
    if (!ok)
        throw refused(q.lastError());
}

Recordset DatabaseConnection::open(const QString& sqlText)
{
    return Recordset(this, sqlText);
}

Recordset DatabaseConnection::open(const QString& sqlText, const QVariantList& values)
{
    return Recordset(this, sqlText, values);
}

Recordset DatabaseConnection::walk(const QString& sqlText)
{
    return Recordset(this, sqlText, Recordset::Reading::Walk);
}

QVariant DatabaseConnection::scalar(const QString& sqlText)
{
    return scalar(sqlText, {});
}

QVariant DatabaseConnection::scalar(const QString& sqlText, const QVariantList& values)
{
    requireOpen();
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!read(q, translateJetSql(sqlText), values))
        throw refused(q.lastError());
    if (!q.next()) {
        if (q.lastError().isValid())
            throw refused(q.lastError());
        return {};
    }
    return q.value(0);
}

bool DatabaseConnection::read(QSqlQuery& query, const QString& sqlText, const QVariantList& values)
{
    return untilLetGo(judgedThenTriedOn(*this, sqlText, query, [&] { return execRead(query, sqlText, values); }));
}

bool DatabaseConnection::untilLetGo(const std::function<bool(QString* sqliteText)>& once)
{
    QString failed;
    if (once(&failed))
        return true;
    if (!isBusyText(failed))
        return false;
    // Another program holds the file (its write, its commit, a restore's copy). Each try waits
    // only the moment the driver is left; the waiting is done here, with the waiter between tries.
    DataFileWaiter* waiter = dataFileWaiter();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < (waiter ? QuietWaitMs : UnwatchedWaitMs)) {
        QThread::msleep(10);
        if (once(&failed))
            return true;
        if (!isBusyText(failed))
            return false;
    }
    if (!waiter)
        return false;
    bool refused = false;
    const bool ended = waitForDataFile([&] {
        if (once(&failed))
            return true;
        refused = !isBusyText(failed);
        return refused;
    });
    if (!ended)
        throw WaitStopped();
    return !refused;
}

QString DatabaseConnection::dataFilePath() const
{
    return isOpen() || m_reopenDue ? m_path : QString();
}

QSqlQuery& DatabaseConnection::prepared(const QString& sqlText, const QVariantList& values)
{
    requireOpen();
    std::unique_ptr<QSqlQuery>& q = m_prepared[sqlText];
    if (!q) {
        auto made = std::make_unique<QSqlQuery>(m_db);
        made->setForwardOnly(true);
        if (!untilLetGo(triedOn(*made, [&] { return made->prepare(translateJetSql(sqlText)); })))
            throw refused(made->lastError());
        q = std::move(made);
    }
    for (int i = 0; i < values.size(); ++i)
        q->bindValue(i, values[i]);
    if (!untilLetGo(judgedThenTriedOn(*this, translateJetSql(sqlText), *q, [&] { return q->exec(); })))
        throw refused(q->lastError());
    return *q;
}

const QVector<DatabaseConnection::Column>& DatabaseConnection::columnsOf(const QString& table)
{
    const auto known = m_columns.find(table);
    if (known != m_columns.end())
        return known->second;
    requireOpen();
    QSqlQuery q(m_db);
    if (!untilLetGo(triedOn(q, [&] { return q.exec(QStringLiteral("Select * from %1 where 0").arg(table)); })))
        throw refused(q.lastError());
    const QSqlRecord rec = q.record();
    QVector<Column> columns;
    for (int i = 0; i < rec.count(); ++i)
        columns.push_back({rec.fieldName(i), rec.field(i).metaType()});
    return m_columns.emplace(table, std::move(columns)).first->second;
}

const QStringList& DatabaseConnection::columnNamesOf(const QString& table)
{
    const auto known = m_columnNames.find(table);
    if (known != m_columnNames.end())
        return known->second;
    QStringList names;
    for (const Column& c : columnsOf(table))
        names << c.name;
    return m_columnNames.emplace(table, std::move(names)).first->second;
}

bool DatabaseConnection::isWriteLockedElsewhere()
{
    // Inside our own transaction the lock may be our own: the question belongs before an action.
    if (!isOpen() || inTransaction())
        return false;
    if (!m_lockProbe) {
        const QString path = dataFilePath();
        if (path.isEmpty())
            return false;
        sqlite3* handle = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        m_lockProbe = {handle, [](sqlite3* h) { sqlite3_close_v2(h); }};
        if (rc != SQLITE_OK) {
            m_lockProbe.reset();
            return false;
        }
        sqlite3_busy_timeout(handle, 0);
    }
    return writeLockHeldElsewhere(m_lockProbe.get());
}

int DatabaseConnection::otherUsers() const
{
    return m_user ? m_user->others() : 0;
}

// The transactions are SQLite's own, begun and ended by statements with the driver left in its
// autocommit mode. Left to the driver (autocommit off), a transaction that SQLite gives up by
// itself (a full disk, an I/O error) stayed open in the driver's mind: its rollback then failed,
// and every later statement committed on its own. Here SQLite's state is the only one, and after
// any failure the connection asks it and ends what it still holds.
bool DatabaseConnection::runControl(const QString& sqlText, QString* error, bool* busy)
{
    QSqlQuery q(m_db);
    if (q.exec(sqlText))
        return true;
    if (error)
        *error = sqliteTextOf(q.lastError());
    if (busy)
        *busy = isBusyText(sqliteTextOf(q.lastError()));
    return false;
}

std::optional<bool> DatabaseConnection::sqliteHoldsTransaction()
{
    if (!isOpen())
        return std::nullopt;
    // Asked before every write of an action: the statement is prepared once.
    std::unique_ptr<QSqlQuery>& q = m_prepared[QStringLiteral("select lk_in_transaction()")];
    if (!q) {
        q = std::make_unique<QSqlQuery>(m_db);
        q->setForwardOnly(true);
        if (!q->prepare(QStringLiteral("select lk_in_transaction()"))) {
            q.reset();
            return std::nullopt;
        }
    }
    std::optional<bool> held;
    if (q->exec() && q->next())
        held = q->value(0).toInt() != 0;
    q->finish();
    return held;
}

DbError DatabaseConnection::refused(const QSqlError& error)
{
    const DbError refusal = sqliteRefusal(sqliteTextOf(error), m_path);
    // Given up by SQLite with the statement, the action's later statements would each commit on
    // their own: a failed read ends the action as a failed write does.
    if (m_depth > 0 && m_lost.isEmpty() && sqliteHoldsTransaction() != true)
        m_lost = refusal.text();
    return refusal;
}

void DatabaseConnection::refuseWriteIfLost()
{
    if (m_depth == 0)
        return;
    // A statement whose failure went by unseen (a read through a query of its own that ended at
    // the failure as at its last row) may have ended the transaction with it: asked before each
    // write, so that none is stored on its own.
    if (m_lost.isEmpty() && sqliteHoldsTransaction() == false)
        m_lost = LostAfterRead;
    if (!m_lost.isEmpty())
        throw DbError(m_lost);
}

bool DatabaseConnection::settle(QString* error, bool* stopped)
{
    if (stopped)
        *stopped = false;
    m_rollbackOnly = false;
    m_lost.clear();
    if (!isOpen())
        return true;
    std::optional<bool> held = sqliteHoldsTransaction();
    if (held == true) {
        runControl(QStringLiteral("ROLLBACK"), nullptr);
        held = sqliteHoldsTransaction();
    }
    if (held == false)
        return true;
    // SQLite cannot be asked, or keeps a transaction it will not end: a new connection starts
    // clean (closing the old one rolls back whatever it held). Not opened (its wait stopped), the
    // next statement opens it.
    const QString dsn = m_dsn;
    if (open(dsn, error, stopped))
        return true;
    reopenAtNextStatement();
    return false;
}

void DatabaseConnection::beginTransaction()
{
    requireOpen();
    if (m_depth == 0) {
        // The write lock from the start. Begun with a read lock, an action that reads before it
        // writes held it while another copy took the write lock: each then waited for the other
        // (the other's commit for our read lock, our first write for its write lock) until ours
        // failed with "database is locked". Asked for first, the lock is waited for before the
        // action has read or written anything, and another copy's action only delays ours.
        // Held by another run: waited for as long as that run lasts, with the wait window, since
        // the longest run is longer than any wait inside one statement.
        QString error;
        const bool begun = untilLetGo([&](QString* failed) {
            bool busy = false;
            const bool done = beginImmediate(failed, &busy);
            error = *failed;
            return done;
        });
        if (!begun)
            throw sqliteRefusal(error, m_path);
        m_rollbackOnly = false;
        m_lost.clear();
        // Under the lock, a run judges again what it reads: a value written while it waited counts.
        ReadJudgement::transactionBegun(*this);
    }
    ++m_depth;
}

bool DatabaseConnection::beginImmediate(QString* error, bool* busy)
{
    const QString begin = QStringLiteral("BEGIN IMMEDIATE");
    *busy = false;
    if (runControl(begin, error, busy))
        return true;
    if (*busy)
        return false;
    // A transaction left open by a failure that went unseen is ended and the action begun again.
    if (sqliteHoldsTransaction() == false)
        return false;
    QString reopenError;
    bool stopped = false;
    if (!settle(&reopenError, &stopped)) {
        // Before the action has read or written anything: a stop there ends it as any stopped wait.
        if (stopped)
            throw WaitStopped();
        throw DbError(reopenError);
    }
    return runControl(begin, error, busy);
}

void DatabaseConnection::commitTransaction()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0)
        return;
    if (m_lost.isEmpty() && sqliteHoldsTransaction() == false)
        m_lost = LostAfterRead;
    if (m_rollbackOnly || !m_lost.isEmpty()) {
        const QString text = m_lost.isEmpty() ? QStringLiteral("The action was rolled back.") : m_lost;
        settle(nullptr);
        throw DbError(text);
    }
    // Another program still reads the file (a report's walk over the duplicate): SQLite still
    // holds the transaction, and the commit is tried again until that read ends, or the collector
    // stops waiting.
    QString error;
    try {
        if (untilLetGo([&](QString* failed) {
                bool busy = false;
                if (runControl(QStringLiteral("COMMIT"), failed, &busy))
                    return true;
                error = *failed;
                if (busy && sqliteHoldsTransaction() != true)
                    throw sqliteRefusal(error, m_path);
                return false;
            }))
            return;
    } catch (...) {
        settle(nullptr);
        throw;
    }
    // A failed commit wrote nothing: SQLite either still holds the transaction (a busy commit),
    // which is rolled back now, or has rolled it back itself.
    settle(nullptr);
    throw sqliteRefusal(error, m_path);
}

void DatabaseConnection::rollbackTransaction()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0) {
        // An inner action failed: the whole action must not commit.
        m_rollbackOnly = true;
        return;
    }
    QString error;
    bool stopped = false;
    if (!settle(&error, &stopped)) {
        if (stopped)
            throw WaitStopped();
        throw DbError(error);
    }
}

DatabaseConnection& Connection()
{
    // Never destroyed: Qt's database registry is gone by the time statics are torn down, so the
    // connection is closed when the application object goes instead.
    static DatabaseConnection* connection = [] {
        qAddPostRoutine([] { Connection().close(); });
        return new DatabaseConnection;
    }();
    return *connection;
}
