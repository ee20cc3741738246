#include "TestDatabase.h"

#include "app/Version.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <sqlite3.h>

#include <stdexcept>

namespace {

QString findOdbcDriver()
{
    const QStringList candidates = {
        QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"),
        QStringLiteral("/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so"),
        QStringLiteral("/usr/lib/odbc/libsqlite3odbc.so"),
        QStringLiteral("/usr/local/lib/libsqlite3odbc.so"),
    };
    for (const QString& c : candidates) {
        if (QFile::exists(c))
            return c;
    }
    return QStringLiteral("libsqlite3odbc.so");
}

void runSql(sqlite3* db, const QByteArray& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string text = err ? err : "unknown error";
        sqlite3_free(err);
        throw std::runtime_error("SQL failed: " + text);
    }
}

} // namespace

namespace {

QTemporaryDir& processFolder()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    return dir;
}

} // namespace

TestDatabase::TestDatabase(bool openConnection)
{
    QTemporaryDir& process = processFolder();
    m_folderPath = process.filePath(QStringLiteral("data"));
    m_dataFile = m_folderPath + QStringLiteral("/levykeep.db");
    m_odbcDir = process.filePath(QStringLiteral("odbc"));
    Connection().close();
    // What an earlier test of this process left beside the data file goes.
    QDir(m_folderPath).removeRecursively();
    QDir().mkpath(m_folderPath);
    QDir().mkpath(m_odbcDir);
    createDataFile(m_dataFile);
    writeDataSource(m_odbcDir, dataSourceName(), m_dataFile);
    m_oldOdbcSysIni = qgetenv("ODBCSYSINI");
    qputenv("ODBCSYSINI", m_odbcDir.toLocal8Bit());
    // A user data source of the same name would win over ours.
    qputenv("ODBCINI", QFile::encodeName(process.filePath(QStringLiteral("user-odbc.ini"))));
    if (openConnection) {
        QString error;
        if (!Connection().open(dataSourceName(), &error))
            throw std::runtime_error("cannot open the test data source: " + error.toStdString());
    }
}

TestDatabase::~TestDatabase()
{
    Connection().close();
    if (m_oldOdbcSysIni.isNull())
        qunsetenv("ODBCSYSINI");
    else
        qputenv("ODBCSYSINI", m_oldOdbcSysIni);
}

QString TestDatabase::dataSourceName() const
{
    return QString::fromLatin1(Edition::DataSourceName);
}

DatabaseConnection& TestDatabase::db()
{
    return Connection();
}

void TestDatabase::createDataFile(const QString& file)
{
    QFile schema(QStringLiteral(LK_SCHEMA_SQL));
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read schema.sql");
    const QByteArray sql = schema.readAll();
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create the test data file");
    try {
        runSql(db, sql);
        for (const char* counter : {"LKReceiptNum", "PCReceiptNum"}) {
            runSql(db, QByteArray("insert into ") + counter + " (ReceiptNum) select 0 where not exists "
                       "(select 1 from " + counter + ")");
        }
        for (const char* counter : {"LKBillNum", "PCBillNum"}) {
            runSql(db, QByteArray("insert into ") + counter + " (BillNum) select 0 where not exists "
                       "(select 1 from " + counter + ")");
        }
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

void TestDatabase::writeDataSource(const QString& dir, const QString& dsn, const QString& file)
{
    QFile odbc(dir + QStringLiteral("/odbc.ini"));
    if (!odbc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write odbc.ini");
    QTextStream o(&odbc);
    o << '[' << dsn << "]\n"
      << "Driver=SQLite3\n"
      << "Database=" << file << "\n"
      << "LoadExt=" << LK_SQLEXT_PATH << "\n"
      << "NoCreat=1\n"
      << "Timeout=10000\n";
    QFile inst(dir + QStringLiteral("/odbcinst.ini"));
    if (!inst.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write odbcinst.ini");
    QTextStream i(&inst);
    i << "[SQLite3]\n"
      << "Description=SQLite3 ODBC Driver\n"
      << "Driver=" << findOdbcDriver() << "\n";
}

void TestDatabase::execDirect(const QString& sql) const
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(m_dataFile).constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open the test data file");
    try {
        runSql(db, sql.toUtf8());
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

void TestDatabase::exec(const QString& sql)
{
    db().execute(sql);
}

void TestDatabase::insert(const QString& table, const QVariantMap& values)
{
    QStringList columns;
    QStringList marks;
    QVariantList bound;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        marks << QStringLiteral("?");
        bound << it.value();
    }
    db().execute(QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 bound);
}

QVariant TestDatabase::scalar(const QString& sql)
{
    return db().scalar(sql);
}

int TestDatabase::count(const QString& table, const QString& where)
{
    QString sql = QStringLiteral("select count(*) from ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    return db().scalar(sql).toInt();
}
