// A read inside an action that SQLite fails and ends the action's transaction with: on a full
// disk, a read that needs room in the cache first writes out what the action changed, and that
// write fails.
#include "EveryWriteFailing.h"
#include "FailingDataFile.h"

#include "db/CurrentBill.h"
#include "db/Recordset.h"
#include "db/Transaction.h"

#include <QSqlQuery>

#include <functional>

namespace {

// Many bills of both kinds, each row long, so that an action that changes every per capita bill
// holds more changed pages than a small cache keeps.
void fillBills(TestDatabase& d)
{
    for (const char* table : {"LKMaster", "PCMaster"})
        d.execDirect(QStringLiteral("Insert into %1 (BillNo, Control, Name, Addr1) with recursive n(i) as (select 1"
                                    " union all select i + 1 from n where i < 1500) select printf('%5d', i),"
                                    " printf('%06d', i), printf('TAXPAYER %d', i) || substr(hex(zeroblob(100)), 1, 150),"
                                    " printf('%d MAIN STREET', i) || substr(hex(zeroblob(100)), 1, 150) from n")
                         .arg(QLatin1String(table)));
}

} // namespace

// Whichever way the action reads, the failed read ends it as a failed write does: the read says
// so, a later write of the action is refused with its text (it would have been stored on its own),
// nothing of the action is in the file, and the next action is one transaction again. A read
// through a query of its own whose failure nobody looks at ends the action at its next write.
TEST(FailedReads, AReadThatEndsTheTransactionEndsTheAction)
{
    const QString diskFull =
        QStringLiteral("The disk that holds the data file is full. Make room on it, then try again.");
    const struct { const char* name; std::function<void(DatabaseConnection&)> read; bool throws; QString failure; } reads[] = {
        {"a record set", [](DatabaseConnection& db) { db.open("select Name from LKMaster order by Addr1"); }, true, diskFull},
        {"a walk", [](DatabaseConnection& db) {
             for (Recordset rs = db.walk("select * from LKMaster"); !rs.eof(); rs.moveNext()) {
             }
         }, true, diskFull},
        {"the current bill", [](DatabaseConnection& db) { readCurrentBill(db, TaxKind::RealEstate, " 1500"); }, true, diskFull},
        {"a single value", [](DatabaseConnection& db) { db.scalar("select max(Addr1) from LKMaster"); }, true, diskFull},
        {"a query of its own, its failure not looked at", [](DatabaseConnection& db) {
             QSqlQuery q(db.database());
             q.exec("select Name from LKMaster order by Addr1");
             while (q.next()) {
             }
         }, false, "A read of the data file failed and ended the action."},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.name);
        FailingDataFile file;
        TestDatabase& d = file.database;
        fillBills(d);
        const QString before = DataFileContents(d.dataFile());
        Connection().execute("PRAGMA cache_size = 10");

        bool readFailed = false;
        QString failure;
        try {
            inTransaction(Connection(), [&](DatabaseConnection& db) {
                db.execute("Update PCMaster set Name = Name || ' JR'");
                file.writes.failAt(1, FailingWrites::Failure::DiskFull);
                try {
                    r.read(db);
                } catch (const DbError&) {
                    readFailed = true;
                }
                file.writes.disarm();
                db.execute("Update LKBillNum set BillNum = 44");
            });
        } catch (const DbError& e) {
            failure = e.text();
        }
        EXPECT_TRUE(file.writes.failed());
        EXPECT_EQ(readFailed, r.throws);
        EXPECT_EQ(failure.toStdString(), r.failure.toStdString());
        EXPECT_EQ(DataFileContents(d.dataFile()).toStdString(), before.toStdString());

        inTransaction(Connection(), [](DatabaseConnection& db) {
            db.execute("Update LKBillNum set BillNum = 45");
            db.execute("Update LKReceiptNum set ReceiptNum = 46");
        });
        EXPECT_EQ(d.scalar("select BillNum from LKBillNum").toInt(), 45);
        EXPECT_EQ(d.scalar("select ReceiptNum from LKReceiptNum").toInt(), 46);
    }
}
