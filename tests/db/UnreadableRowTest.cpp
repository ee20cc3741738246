// A row that SQLite cannot read after rows that it could: a page of a large table damaged on the
// disk, as a bad sector leaves it. Every way the program reads rows says so, rather than ending at
// the rows before it as if they were all there were.
#include "TestDatabase.h"

#include "db/CurrentBill.h"
#include "db/Recordset.h"
#include "makedb/OdbcIni.h"

#include <QFile>

#include <functional>

namespace {

// The b-tree page that holds marker (a text no other page holds) gets a page type that no page
// has: SQLite refuses the page, and only it, when a read comes to it.
void damagePageHolding(const QString& path, const QByteArray& marker)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype at = bytes.indexOf(marker);
    ASSERT_GE(at, 0);
    ASSERT_EQ(bytes.indexOf(marker, at + 1), -1);
    const int pageSize = (quint8(bytes[16]) << 8) | quint8(bytes[17]);
    const qsizetype page = at / pageSize;
    ASSERT_GT(page, 0);
    ASSERT_TRUE(f.seek(page * pageSize));
    ASSERT_EQ(f.write(QByteArray(1, '\xff')), 1);
}

// The data file through the driver with the options of its data source, but StepAPI as given:
// off (as the data source has it), the driver reads every row of a query when it runs it; on, it
// reads each row as it is fetched.
QString connectionString(const QString& dataFile, bool rowByRow)
{
    QString text = QStringLiteral("DRIVER=SQLite3;Database=%1;LoadExt=%2").arg(dataFile, QStringLiteral(LK_SQLEXT_PATH));
    for (const auto& [key, value] : makedb::dataSourceOptions())
        text += QStringLiteral(";%1=%2").arg(key, key == QLatin1String("StepAPI") ? QString::number(rowByRow) : value);
    return text;
}

} // namespace

TEST(UnreadableRow, IsAFailureNotTheLastRow)
{
    TestDatabase database;
    // 1,500 bills, row 1,200 on a damaged page; bill 1 has 600 versions, version 500 on a damaged
    // page. The rows are read in the order stored, so each read gets many rows before the damage.
    database.execDirect(
        "Insert into LKMaster (BillNo, Control, Name, Addr1, AdjFlag) with recursive n(i) as (select 1 union all"
        " select i + 1 from n where i < 1500) select printf('%5d', i), printf('%06d', i), printf('TAXPAYER %d', i),"
        " printf('MASTER %05d ADDRESS', i) || substr(hex(zeroblob(60)), 1, 100), case when i = 1 then 'A' else '' end"
        " from n");
    database.execDirect(
        "Insert into LKAdjust (BillNo, AdjNo, AdjDate, Control, Name, Addr1) with recursive n(i) as (select 1 union all"
        " select i + 1 from n where i < 600) select '    1', i, '2014-05-01 00:00:00', '000001', printf('VERSION %d', i),"
        " printf('VERSION %04d ADDRESS', i) || substr(hex(zeroblob(60)), 1, 100) from n");
    Connection().close();
    ASSERT_NO_FATAL_FAILURE(damagePageHolding(database.dataFile(), "MASTER 01200 ADDRESS"));
    ASSERT_NO_FATAL_FAILURE(damagePageHolding(database.dataFile(), "VERSION 0500 ADDRESS"));
    const auto readAll = [](Recordset rs) {
        int read = 0;
        try {
            for (; !rs.eof(); rs.moveNext())
                ++read;
        } catch (const DbError&) {
            EXPECT_GT(read, 100);  // the rows before the damaged page came first
            throw;
        }
        return read;
    };
    const struct {
        const char* name;
        std::function<void(DatabaseConnection&)> read;
    } reads[] = {
        {"a record set", [&](DatabaseConnection& db) { readAll(db.open("select BillNo, Addr1 from LKMaster")); }},
        {"a walk", [&](DatabaseConnection& db) { readAll(db.walk("select * from LKMaster")); }},
        // Read with the bill number bound: the driver reads every row when the query runs.
        {"the current bill's versions", [](DatabaseConnection& db) {
             const CurrentBill bill = readCurrentBill(db, TaxKind::RealEstate, "    1");
             ADD_FAILURE() << "read " << bill.versions.size() << " versions, the last " << bill.adjNo;
         }},
        {"a single value", [](DatabaseConnection& db) {
             db.scalar("select Addr1 from LKMaster where BillNo = ' 1200'");
         }},
    };
    for (const bool rowByRow : {false, true}) {
        SCOPED_TRACE(rowByRow ? "rows read as they are fetched" : "rows read when the query runs");
        QString error;
        ASSERT_TRUE(Connection().open(connectionString(database.dataFile(), rowByRow), &error)) << error.toStdString();
        for (const auto& r : reads) {
            SCOPED_TRACE(r.name);
            QString failure;
            try {
                r.read(Connection());
            } catch (const DbError& e) {
                failure = e.text();
            }
            EXPECT_EQ(failure.toStdString(), "The data file is damaged, or is not a database this program can "
                                             "read. Run Verify Data Integrity, or restore the last backup.");
        }
        Connection().close();
    }
}
