#pragma once

#include "db/DatabaseConnection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

// A fresh data file made from schema.sql, with its own data source (ODBCSYSINI points at a
// temporary folder), and the program's Connection() opened on it through the real ODBC path.
// Every fixture of one test process uses the same paths, so the data source entry never changes
// within a process: the ODBC driver manager caches what it read of odbc.ini.
class TestDatabase
{
public:
    // The data source takes the edition's name, so the program's own start-up finds it.
    explicit TestDatabase(bool openConnection = true);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& dataFile() const { return m_dataFile; }
    const QString& odbcDir() const { return m_odbcDir; }
    const QString& folder() const { return m_folderPath; }
    QString dataSourceName() const;
    DatabaseConnection& db();

    // Runs statements on the file directly (SQLite C API), outside the program's connection.
    void execDirect(const QString& sql) const;
    // Runs one statement on the program's connection, as rows the data file brings: not judged
    // as the program's own writes are.
    void exec(const QString& sql);
    // Inserts one row with bound values, the same way; columns not named take their defaults.
    void insert(const QString& table, const QVariantMap& values);
    // One value read on the program's connection.
    QVariant scalar(const QString& sql);
    // Every column of the first row of a query, by name; empty when there is no row.
    QVariantMap row(const QString& sql);
    // Every row of a table in the order given, each as its columns' texts joined by commas.
    QStringList rowsAsText(const QString& table, const QString& order);
    int count(const QString& table, const QString& where = QString());

    // Writes odbc.ini and odbcinst.ini in dir so that ODBCSYSINI=dir finds dsn on file.
    static void writeDataSource(const QString& dir, const QString& dsn, const QString& file);
    // Creates a data file from schema.sql with the one-row counters.
    static void createDataFile(const QString& file);

private:
    void execFixture(const QString& sql, const QVariantList& values);

    QString m_folderPath;
    QString m_dataFile;
    QString m_odbcDir;
    QByteArray m_oldOdbcSysIni;
};

// A test with a fresh data file and the connection open.
class DatabaseTest : public ::testing::Test
{
protected:
    TestDatabase database;
};
