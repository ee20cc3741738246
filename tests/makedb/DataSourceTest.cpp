/*
 * Writes ODBC configuration files for a demo database and then opens that database through them.
 * Each test gets a temporary folder with its own data file, calls writeDataSource on the odbc
 * folder inside it, and points unixODBC there with OdbcFolder before connecting. The checks cover
 * keeping foreign sections, typed dates, rollback and the refusal of a missing data file.
 */
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "makedb/DataFile.h"
#include "makedb/DemoDistrict.h"
#include "makedb/OdbcIni.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Text mode turns line ends into "\n", so callers can compare whole lines on any platform.
QString readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly | QIODevice::Text);
    return QString::fromUtf8(f.readAll());
}

// Returns void because a gtest ASSERT needs that. A failure leaves this helper alone, and the
// calling test goes on.
void writeText(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
    f.write(text.toUtf8());
}

// Points unixODBC at one folder for the life of a test, as ODBCSYSINI does for the program.
class OdbcFolder
{
public:
    // The old values are saved in the initializers, before the body replaces them. Both variables
    // are set, so that the user's own data sources cannot answer for the one under test.
    explicit OdbcFolder(const QString& dir)
        : m_oldSys(qgetenv("ODBCSYSINI")), m_oldUser(qgetenv("ODBCINI"))
    {
        qputenv("ODBCSYSINI", QFile::encodeName(dir));
        qputenv("ODBCINI", QFile::encodeName(dir + QStringLiteral("/user-odbc.ini")));
    }
    ~OdbcFolder()
    {
        restore("ODBCSYSINI", m_oldSys);
        restore("ODBCINI", m_oldUser);
    }

private:
    static void restore(const char* name, const QByteArray& old)
    {
        // qgetenv gives a null array for a variable that was not set. Such a variable is removed
        // again instead of being left behind empty.
        if (old.isNull())
            qunsetenv(name);
        else
            qputenv(name, old);
    }
    QByteArray m_oldSys, m_oldUser;
};

class DataSource : public ::testing::Test
{
protected:
    // Runs before each test, so one test can delete the data file without harming another. odbcDir
    // is just a path here; the first test creates the folder itself because it puts files there
    // first.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        odbcDir = dir.filePath(QStringLiteral("odbc"));
        dataFile = dir.filePath(QStringLiteral("district.db"));
        makedb::DemoOptions options;
        options.parcels = 120;
        options.taxpayers = 30;
        makedb::makeDemoDataFile(dataFile, options);
    }
    QTemporaryDir dir;
    QString odbcDir, dataFile;
    const QString dsn = QStringLiteral("LkMakeDbTest");
    const QString loadExt = QStringLiteral(LK_SQLEXT_PATH);
};

} // namespace

TEST_F(DataSource, WritesItsSectionAndKeepsTheOthers)
{
    ASSERT_TRUE(QDir().mkpath(odbcDir));
    // The test's own section already exists with an old Database and a key of its own: the first
    // must be replaced and the second kept.
    writeText(odbcDir + "/odbc.ini", "; kept comment\n[Other]\nDriver=Foo\nDatabase=/elsewhere.db\n\n"
                                     "[LkMakeDbTest]\nDatabase=/old.db\nCustom=mine\n\n[Last]\nA=1\n");
    writeText(odbcDir + "/odbcinst.ini", "[Other Driver]\nDriver=/opt/other.so\n");

    makedb::writeDataSource(odbcDir, dsn, dataFile, loadExt);
    makedb::writeDataSource(odbcDir, dsn, dataFile, loadExt); // again: nothing doubles

    const makedb::IniFile ini = makedb::IniFile::read(odbcDir + "/odbc.ini");
    EXPECT_EQ(ini.value("Other", "Database"), "/elsewhere.db");
    EXPECT_EQ(ini.value("Last", "A"), "1");
    EXPECT_EQ(ini.value(dsn, "Custom"), "mine");
    EXPECT_EQ(ini.value(dsn, "Driver"), "SQLite3");
    EXPECT_EQ(ini.value(dsn, "Database"), QFileInfo(dataFile).absoluteFilePath());
    EXPECT_EQ(ini.value(dsn, "LoadExt"), QFileInfo(loadExt).absoluteFilePath());
    EXPECT_EQ(ini.value(dsn, "NoTXN"), "0");
    const QString text = readAll(odbcDir + "/odbc.ini");
    EXPECT_TRUE(text.startsWith("; kept comment\n"));
    // One Database line in [Other] and one in the test's section. A third would mean that a line
    // was added instead of replaced.
    EXPECT_EQ(text.count("Database="), 2);
    EXPECT_EQ(text.count("[LkMakeDbTest]"), 1);

    const makedb::IniFile inst = makedb::IniFile::read(odbcDir + "/odbcinst.ini");
    EXPECT_EQ(inst.value("Other Driver", "Driver"), "/opt/other.so");
    const QString driver = inst.value("SQLite3", "Driver");
    EXPECT_TRUE(QFileInfo(driver).isAbsolute()) << driver.toStdString();
    EXPECT_TRUE(QFileInfo(driver).isFile()) << driver.toStdString();
}

TEST_F(DataSource, OpensTheFileThroughOdbcWithDatesAndTransactions)
{
    makedb::writeDataSource(odbcDir, dsn, dataFile, loadExt);
    // Declared before the connection, so the connection is destroyed first and the environment is
    // put back after it.
    OdbcFolder folder(odbcDir);
    DatabaseConnection db(QStringLiteral("makedb-test"));
    QString error;
    ASSERT_TRUE(db.open(dsn, &error)) << error.toStdString();
    EXPECT_EQ(db.scalar("select count(*) from LKMaster where BillNo not like 'A%'").toInt(), 120);

    // The district's row of the tax year (the demo adds one of the calendar year).
    Recordset rates = db.open("select MailDate, LatePayment3Date, TaxYear from Millfile where District <> '00' and "
                              "TaxYear = (select TaxYear from Millfile where District = '00')");
    ASSERT_EQ(rates.recordCount(), 1);
    const QVariant mail = rates["MailDate"];
    EXPECT_EQ(mail.typeId(), QMetaType::QDate);
    EXPECT_EQ(mail.toDate(), QDate(rates.text("TaxYear").toInt(), 3, 1));

    db.beginTransaction();
    db.execute("insert into tbl_County (County) values ('SECOND')");
    db.rollbackTransaction();
    // Still the one county of the demo; the count would be 2 if the insert had been committed at
    // once.
    EXPECT_EQ(db.scalar("select count(*) from tbl_County").toInt(), 1);
    db.close();
}

TEST_F(DataSource, NeedsTheDataFileAndNeverMakesAnEmptyOne)
{
    EXPECT_THROW(makedb::writeDataSource(odbcDir, dsn, dir.filePath("missing.db"), loadExt), makedb::MakeDbError);
    // A "]" in the name would close the section header of the ini file too early.
    EXPECT_THROW(makedb::writeDataSource(odbcDir, "bad]name", dataFile, loadExt), makedb::MakeDbError);

    // Written while the data file still exists, then the file is removed, so the source names a
    // file that is gone. SQLite by default creates an empty database on opening, hence the last
    // check.
    makedb::writeDataSource(odbcDir, dsn, dataFile, loadExt);
    ASSERT_TRUE(QFile::remove(dataFile));
    OdbcFolder folder(odbcDir);
    DatabaseConnection db(QStringLiteral("makedb-test-missing"));
    QString error;
    EXPECT_FALSE(db.open(dsn, &error));
    EXPECT_FALSE(QFile::exists(dataFile));
}
