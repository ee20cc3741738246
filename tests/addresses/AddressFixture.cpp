/*
 * Puts rows into the test data file, runs the main window around each case and reads rows back for
 * comparison. SetUp adds the states and brings the window to the front, then a case adds its bills
 * and address changes through the helpers, whose default columns it can replace. TearDown closes
 * the windows first and resets the program state last.
 */
#include "AddressFixture.h"

#include "common/Dates.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "db/Recordset.h"

#include <QCoreApplication>
#include <QTest>

void AddressTest::SetUp()
{
    for (const char* s : {"PA", "NJ", "NY"})
        database.insert("tbl_States", {{"State", s}});
    main.resize(1400, 1000);
    main.show();
    main.activateWindow();
    // Keyed tests depend on focus, so the case goes on only once the window is active; a fatal
    // failure here keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
}

void AddressTest::TearDown()
{
    windows().closeAllExcept();
    // Deletions put off with deleteLater are carried out now, for all objects, so that no closed
    // window is left over when the program state is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetProgramState();
}

void AddressTest::reBill(const QString& billNo, const QString& control, const QVariantMap& extra)
{
    // The blanks around some values matter: "DOE JOHN  " and " 01 " must reach a history row or
    // receipt as "DOE JOHN" and "01".
    QVariantMap c{{"District", "12"}, {"Ward", "1"}, {"Control", control}, {"BillNo", billNo},
                  {"Name", "DOE JOHN  "}, {"CoOwner", " DOE JANE"}, {"Addr1", "12 OAK LANE"}, {"Addr2", ""},
                  {"City", "ANYTOWN"}, {"State", "PA"}, {"ZipCode", "12345"}, {"ZipCode2", "6789"},
                  {"Map3", " 01 "}, {"Map4", "002"}, {"Map5", "0003"}, {"AdjFlag", " "}, {"CAddrFlag", " "},
                  {"HFFlag", " "}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        c[it.key()] = it.value();
    database.insert("LKMaster", c);
}

void AddressTest::reAddress(const QString& billNo, int addrId, const QString& name, const QString& reason,
                            const QString& date)
{
    // Control is built from the bill number, "   12" giving "C12", so the bill itself should be
    // added with the same one. Addr1 carries the AddrID ("2 NEW ST" for 2), which tells several
    // changes of a bill apart.
    database.insert("LKAddress", {{"Control", "C" + billNo.trimmed()}, {"BillNo", billNo}, {"AddrID", addrId},
                                  {"Name", name}, {"CoOwner", ""}, {"Addr1", QString("%1 NEW ST").arg(addrId)},
                                  {"Addr2", "APT 2 "}, {"City", "NEWTOWN"}, {"State", "NJ"}, {"ZipCode", "08001"},
                                  {"ZipCode2", ""}, {"ADate", date}, {"Reason", reason}, {"Reportable", "0"},
                                  {"USPS", "0"}});
}

void AddressTest::pcBill(const QString& billNo, const QString& control, const QVariantMap& extra)
{
    QVariantMap c{{"District", "12"}, {"Ward", "1"}, {"Control", control}, {"BillNo", billNo},
                  {"Name", "SMITH JOHN"}, {"Prefix", ""}, {"FName", "JOHN "}, {"MName", "Q"}, {"LName", "SMITH"},
                  {"Suffix", ""}, {"Relationship", "HEAD"}, {"Addr1", ""}, {"Addr2", "7 ELM ST"},
                  {"StreetNumber", "7"}, {"StreetName", "ELM ST"}, {"City", "ANYTOWN"}, {"State", "PA"},
                  {"ZipCode", "12345"}, {"ZipCode2", ""}, {"AdjFlag", " "}, {"CAddrFlag", " "}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        c[it.key()] = it.value();
    database.insert("PCMaster", c);
}

void AddressTest::pcAddress(const QString& billNo, int addrId, const QVariantMap& columns)
{
    // Only the keys, the date and the two ticks have defaults; names and address must come from
    // the case.
    QVariantMap c{{"Control", "P" + billNo.trimmed()}, {"BillNo", billNo}, {"AddrID", addrId}, {"ADate", "2014-03-01"},
                  {"Reportable", "0"}, {"USPS", "0"}};
    for (auto it = columns.begin(); it != columns.end(); ++it)
        c[it.key()] = it.value();
    database.insert("PCAddress", c);
}

QVariantMap AddressTest::row(const QString& sql)
{
    return database.row(sql);
}

void AddressTest::seedRates()
{
    CurrentTaxYear = "2014";
    database.insert("tbl_District", {{"District", "12"}, {"Ward", "1"}});
    // The county's rates stand under district 00, ward 0, the bill's own under 12 and 1. PenDate
    // is the very day of the fixture's clock, on which the mortgage window shows penalty amounts.
    database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 5.0}});
    database.insert("Millfile", {{"District", "12"}, {"Ward", "1"}, {"TaxYear", "2014"}, {"TMR", 3.0},
                                 {"DiscDate", "2014-04-30"}, {"PenDate", "2014-07-01"}});
    database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "1"}, {"BTFlag", "T"}});
}

void AddressTest::expectHistoryRow(const char* table, const QString& billNo, int addrId, const QVariantMap& expected)
{
    const QVariantMap actual =
        row(QString("Select * from %1 where BillNo = '%2' and AddrID = %3").arg(table, billNo).arg(addrId));
    // Without this a missing row would pass the loop below unchecked.
    ASSERT_FALSE(actual.isEmpty()) << "no such row";
    // Equal counts, together with the lookup of each column below, mean that expected has to name
    // exactly the columns of the table.
    EXPECT_EQ(actual.size(), expected.size());
    for (auto it = actual.begin(); it != actual.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        ASSERT_TRUE(expected.contains(it.key()));
        // Dates are compared as days, so the form in which the column stores them does not matter.
        if (it.key() == "ADate")
            EXPECT_EQ(StoredDate(it.value()), expected[it.key()].toDate());
        else
            EXPECT_EQ(it.value().toString(), expected[it.key()].toString());
    }
}

QString AddressTest::addressFlag(const char* master, const QString& billNo)
{
    return database.scalar(QString("Select CAddrFlag from %1 where BillNo = '%2'").arg(master, billNo)).toString();
}
