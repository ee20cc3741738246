#include "db/DatabaseConnection.h"

#include "db/JetSql.h"
#include "db/Recordset.h"
#include "db/RecordsetSource.h"
#include "db/SqliteFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

#include <sqlite3.h>

QString dbErrorText(const QSqlError& e)
{
    // The driver's own words, without the tags of the driver manager and the driver ("[unixODBC]",
    // "[SQLite]") and the error number ("database is locked (5)"): they are what the collector reads
    // after a window's own text ("The payment was not recorded: ").
    static const QRegularExpression tag(QStringLiteral("^(\\[[^\\]]*\\])+\\s*|\\s*\\(\\d+\\)$"));
    QString text = e.databaseText().trimmed().remove(tag);
    if (text.isEmpty())
        text = e.driverText().trimmed();
    return text.isEmpty() ? QStringLiteral("Unknown database error") : text;
}

DatabaseConnection::DatabaseConnection(QString connectionName)
    : m_name(std::move(connectionName))
{
}

DatabaseConnection::~DatabaseConnection()
{
    close();
}

bool DatabaseConnection::open(const QString& dataSourceName, QString* error)
{
    close();
    m_dsn = dataSourceName;
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    // The name alone: the driver turns it into "DSN=" + name, with no user and no password.
    m_db.setDatabaseName(dataSourceName);
    if (!m_db.open()) {
        if (error)
            *error = dbErrorText(m_db.lastError());
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        return false;
    }
    if (const QString file = dataFilePath(); !file.isEmpty())
        m_user = std::make_unique<DataFileUser>(file);
    return true;
}

void DatabaseConnection::close()
{
    if (!m_db.isValid())
        return;
    m_depth = 0;
    m_rollbackOnly = false;
    for (const auto& weak : m_sources) {
        if (auto source = weak.lock())
            source->detach();
    }
    m_sources.clear();
    m_prepared.clear();
    m_columns.clear();
    m_columnNames.clear();
    m_lockProbe.reset();
    m_user.reset();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool DatabaseConnection::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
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
    if (!isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    QSqlQuery q(m_db);
    bool ok;
    if (values.isEmpty()) {
        ok = q.exec(translateJetSql(sqlText));
    } else {
        ok = q.prepare(translateJetSql(sqlText));
        if (ok) {
            for (const QVariant& v : values)
                q.addBindValue(v);
            ok = q.exec();
        }
    }
    if (!ok)
        throw DbError(dbErrorText(q.lastError()));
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
    if (!isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!execRead(q, translateJetSql(sqlText), values))
        throw DbError(dbErrorText(q.lastError()));
    if (!q.next())
        return {};
    return q.value(0);
}

QString DatabaseConnection::dataFilePath() const
{
    if (!isOpen())
        return {};
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("select file from pragma_database_list where name = 'main'")) && q.next())
        return q.value(0).toString();
    return {};
}

QSqlQuery& DatabaseConnection::prepared(const QString& sqlText)
{
    if (!isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    std::unique_ptr<QSqlQuery>& q = m_prepared[sqlText];
    if (!q) {
        auto made = std::make_unique<QSqlQuery>(m_db);
        made->setForwardOnly(true);
        if (!made->prepare(translateJetSql(sqlText)))
            throw DbError(dbErrorText(made->lastError()));
        q = std::move(made);
    }
    return *q;
}

const QVector<DatabaseConnection::Column>& DatabaseConnection::columnsOf(const QString& table)
{
    const auto known = m_columns.find(table);
    if (known != m_columns.end())
        return known->second;
    if (!isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("Select * from %1 where 0").arg(table)))
        throw DbError(dbErrorText(q.lastError()));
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

void DatabaseConnection::beginTransaction()
{
    if (!isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    if (m_depth == 0) {
        if (!m_db.transaction())
            throw DbError(dbErrorText(m_db.lastError()));
        m_rollbackOnly = false;
    }
    ++m_depth;
}

void DatabaseConnection::commitTransaction()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0)
        return;
    if (m_rollbackOnly) {
        m_rollbackOnly = false;
        m_db.rollback();
        throw DbError(QStringLiteral("The action was rolled back."));
    }
    if (!m_db.commit()) {
        const QString text = dbErrorText(m_db.lastError());
        m_db.rollback();
        throw DbError(text);
    }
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
    m_rollbackOnly = false;
    if (isOpen() && !m_db.rollback())
        throw DbError(dbErrorText(m_db.lastError()));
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
