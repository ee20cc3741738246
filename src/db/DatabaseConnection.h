#pragma once

#include "db/DbError.h"
#include "db/Recordset.h"

#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <vector>

struct sqlite3;
class DataFileUser;
class ReadJudgementState;
class QSqlError;

// A refused statement in the program's words (db/Refusal.h), as the windows show them after their
// own text.
QString dbErrorText(const QSqlError& e);
// SQLite's or the driver's own words for it, without the driver's tags and error number.
QString sqliteTextOf(const QSqlError& e);



// The one ODBC connection of the program, opened by data source name: Qt's ODBC driver makes the
// connection string "DSN=" + name of it, with the driver's own busy wait cut to a moment.
//
// Every statement it runs on the data file (a write, a read of a record set or a walk, a scalar, a
// prepared look-up, the reading of a table's columns, the first read of a new connection, BEGIN and
// COMMIT) that meets another program's hold on the file waits for it in one loop (untilLetGo):
// quietly for a moment, then through the installed DataFileWaiter for as long as the hold lasts,
// and then goes on as if there had been none. When the collector stops waiting it throws
// WaitStopped, having written nothing. Without a waiter it fails after a few seconds.
class DatabaseConnection
{
public:
    explicit DatabaseConnection(QString connectionName = QStringLiteral("levykeep"));
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    // False with the driver's text in *error (which may be null) when the data source cannot be
    // opened, and in *stopped (which may be null) whether the collector stopped its wait.
    bool open(const QString& dataSourceName, QString* error, bool* stopped = nullptr);
    void close();
    bool isOpen() const;
    // The connection, closed for work on the data file itself that could not open it again (its
    // wait stopped, or no need to wait: the file is as it was), is opened again on the same data
    // source by the next statement, before it runs, waiting as any statement does; then reopened
    // runs (what the program reads again of a changed file), once it has run through. Meanwhile
    // other programs still count this one among the file's users (otherUsers). open() and close()
    // forget it. Refused (DbError, nothing closed) inside a transaction.
    void reopenAtNextStatement(std::function<void()> reopened = {});
    // Before a statement that uses database() itself: opens the connection again where
    // reopenAtNextStatement asked for it. Throws WaitStopped when the collector stops that wait,
    // DbError when it is not open, or cannot be opened again.
    void requireOpen();
    const QString& dataSourceName() const { return m_dsn; }
    // Counts the openings of the connection: a new one sees the file afresh.
    quint64 openings() const { return m_openings; }

    // Runs one action statement; throws DbError when the database refuses it, or when it would
    // write a value the program never writes into its column (db/WriteGate.h), before it runs;
    // the transaction it runs in then commits nothing.
    void execute(const QString& sqlText);
    // Runs one action statement with bound values (positional '?').
    void execute(const QString& sqlText, const QVariantList& values);
    // Reads all rows of a query into a client-side record set; throws DbError.
    Recordset open(const QString& sqlText);
    // The same with bound values (positional '?').
    Recordset open(const QString& sqlText, const QVariantList& values);
    Recordset query(const QString& sqlText) { return open(sqlText); }
    // The same read forward once, for a walk over a whole duplicate (see Recordset::Reading).
    Recordset walk(const QString& sqlText);
    // The first column of the first row, or a null value when there is no row.
    QVariant scalar(const QString& sqlText);
    QVariant scalar(const QString& sqlText, const QVariantList& values);

    // Runs a read (execRead) on query, waiting while another program's hold keeps it out;
    // WaitStopped when the collector stops waiting. False, the error in the query, when refused.
    // Every read is judged in what it reads first (db/ReadJudgement.h).
    bool read(QSqlQuery& query, const QString& sqlText, const QVariantList& values);

    // The path of the data file the data source names (its Database= entry); also while the
    // connection waits to be opened again at the next statement.
    QString dataFilePath() const;

    // A read prepared once for the life of the connection and reused, with '?' for its values:
    // a look-up that runs once per bill (thousands of times in a report) pays the driver's
    // preparation once. Runs it with values bound in order and returns it at its rows (the caller
    // reads them and finishes it). Throws DbError when the driver refuses it.
    QSqlQuery& prepared(const QString& sqlText, const QVariantList& values);
    // The columns of a table and the value type the driver gives each, read once per connection.
    struct Column
    {
        QString name;
        QMetaType type;
    };
    const QVector<Column>& columnsOf(const QString& table);
    // Their names, one list per table: rows that share it share one index of it.
    const QStringList& columnNamesOf(const QString& table);

    // Whether another program holds the data file's write lock at this moment, asked without
    // waiting; a write would then wait for it. False when the file cannot be asked (closed,
    // read-only).
    bool isWriteLockedElsewhere();
    // How many other programs have the data file open (through their own connection) now.
    int otherUsers() const;

    QSqlDatabase& database() { return m_db; }
    // What the judgement of every read keeps for the connection (db/ReadJudgement.h).
    ReadJudgementState& readJudgement();
    // Record sets still reading from the driver; closing lets go of their statements first.
    void track(const std::shared_ptr<RecordsetSource>& source);

    // Transactions nest: only the outermost one commits or rolls back on the connection. The
    // outermost takes the data file's write lock as it begins. Another program's run that holds it
    // is waited for through the installed DataFileWaiter for as long as the run lasts; when the
    // collector stops waiting it throws WaitStopped, before the action has read or written
    // anything (without a waiter, a lock not let go within a few seconds throws). A
    // commit that meets another program's read is tried again in the same way. After a failed statement, read
    // or write, commit or rollback the connection holds no transaction that SQLite has given up,
    // and none that SQLite still holds once the action has ended: the next action runs in a
    // transaction of its own. A commit that throws has written nothing.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    bool inTransaction() const { return m_depth > 0; }

    // A statement of this connection failed, a read as well as a write: the error to throw, with
    // the driver's text. Inside a transaction that SQLite gave up with the statement, the rest of
    // the action's writes are refused with the same text.
    DbError refused(const QSqlError& error);

private:
    // Runs once (one try of a statement: false with SQLite's text in *sqliteText when refused)
    // again and again while another program's hold on the data file refuses it: true once a try
    // succeeds, false when one is refused for another reason. Throws WaitStopped when the
    // collector stops waiting, and whatever once throws.
    bool untilLetGo(const std::function<bool(QString* sqliteText)>& once);
    // Runs BEGIN, COMMIT or ROLLBACK: false with SQLite's text in *error, and in *busy whether
    // another program's lock refused it.
    bool runControl(const QString& sqlText, QString* error, bool* busy = nullptr);
    // BEGIN IMMEDIATE once; false with SQLite's text when refused, and in *busy whether a hold refused it.
    bool beginImmediate(QString* error, bool* busy);
    // Whether SQLite has a transaction open on this connection; nothing when it cannot be asked.
    std::optional<bool> sqliteHoldsTransaction();
    // Before a write inside a transaction: throws when SQLite no longer holds the transaction.
    void refuseWriteIfLost();
    // The action has ended: roll back what SQLite still holds, or open the connection anew; false,
    // with the driver's text, when it could not be opened again (and in *stopped whether the
    // collector stopped that opening's wait): the next statement opens it.
    bool settle(QString* error, bool* stopped = nullptr);

    QString m_name;
    QString m_dsn;
    QSqlDatabase m_db;
    // The data file's path, read once as the connection opens.
    QString m_path;
    std::vector<std::weak_ptr<RecordsetSource>> m_sources;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_prepared;
    std::map<QString, QVector<Column>> m_columns;
    std::map<QString, QStringList> m_columnNames;
    // A second handle on the data file, straight through SQLite, that only asks for the lock.
    std::unique_ptr<sqlite3, void (*)(sqlite3*)> m_lockProbe{nullptr, nullptr};
    // The sign to other programs that this one has the file open, for as long as it is.
    std::unique_ptr<DataFileUser> m_user;
    std::unique_ptr<ReadJudgementState> m_judgement;
    // Set by reopenAtNextStatement, until the connection is open again.
    bool m_reopenDue = false;
    std::function<void()> m_reopened;
    int m_depth = 0;
    quint64 m_openings = 0;
    bool m_rollbackOnly = false;
    // Set when SQLite gave up the open transaction: the failure the action's later writes repeat.
    QString m_lost;
};

// The program's connection, created at start-up and owned for the whole run.
DatabaseConnection& Connection();
