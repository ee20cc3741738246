#include "TestDatabase.h"

#include "platform/Version.h"
#include "db/JetSql.h"
#include "db/ReadJudgement.h"
#include "db/Recordset.h"
#include "makedb/DataFile.h"
#include "makedb/OdbcIni.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <stdexcept>

namespace {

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
    makedb::makeEmptyDataFile(file);
}

void TestDatabase::writeDataSource(const QString& dir, const QString& dsn, const QString& file)
{
    makedb::writeDataSource(dir, dsn, file, QStringLiteral(LK_SQLEXT_PATH));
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

// A fixture's rows are what a data file brings with it, which may be anything the tests read: they
// are written on the program's connection (inside its transaction, when one is open) but not
// through its execute(), which refuses what the program itself never writes.
void TestDatabase::exec(const QString& sql)
{
    execFixture(sql, {});
}

void TestDatabase::execFixture(const QString& sql, const QVariantList& values)
{
    if (!db().isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    QSqlQuery q(db().database());
    bool ok;
    if (values.isEmpty()) {
        ok = q.exec(translateJetSql(sql));
    } else {
        ok = q.prepare(translateJetSql(sql));
        for (const QVariant& v : values)
            q.addBindValue(v);
        ok = ok && q.exec();
    }
    if (!ok)
        throw db().refused(q.lastError());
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
    execFixture(QStringLiteral("insert into %1 (%2) values (%3)")
                    .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                bound);
}

// What a test reads of the file to check it is the test's look, not the program's: unjudged.
QVariant TestDatabase::scalar(const QString& sql)
{
    const ReadsUnjudged testsLook(db());
    return db().scalar(sql);
}

QVariantMap TestDatabase::row(const QString& sql)
{
    const ReadsUnjudged testsLook(db());
    Recordset rs = db().open(sql);
    QVariantMap out;
    if (rs.eof())
        return out;
    for (const QString& f : rs.fieldNames())
        out[f] = rs.value(f);
    return out;
}

QStringList TestDatabase::rowsAsText(const QString& table, const QString& order)
{
    const ReadsUnjudged testsLook(db());
    Recordset rs = db().open(QStringLiteral("Select * from %1 order by %2").arg(table, order));
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (const QString& f : rs.fieldNames())
            values << rs.value(f).toString();
        out << values.join(QLatin1Char(','));
    }
    return out;
}

int TestDatabase::count(const QString& table, const QString& where)
{
    QString sql = QStringLiteral("select count(*) from ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    const ReadsUnjudged testsLook(db());
    return db().scalar(sql).toInt();
}
