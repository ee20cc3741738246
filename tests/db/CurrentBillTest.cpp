/*
 * Checks how the current state of a bill is put together from its master row, its adjustment
 * versions and its address changes, for real estate and per capita bills. Flags on the master
 * decide whether the other tables are read: the highest AdjNo then supplies the amounts, and the
 * highest AddrID the name and address laid over them. The result also keeps the master and the
 * lists of versions and address changes as they were stored. A bill that is missing or lacks its
 * flagged rows is reported as a status. The last tests compare the rows read with what the driver
 * gives for the same select.
 */
#include "TestDatabase.h"

#include "db/CurrentBill.h"
#include "db/Recordset.h"

#include <QDate>

namespace {

class CurrentBillTest : public DatabaseTest
{
protected:
    // Stores a master row with the flags a test asks for. Control comes from the trimmed number,
    // so "  123" gives "C123". CPayFlag is D, so that tests can see it survive the merge, and
    // County is left unset, so any amount found in the bill came from a version.
    void addMaster(const QString& table, const QString& billNo, const QString& adjFlag, const QString& addrFlag)
    {
        database.insert(table, {{"Control", "C" + billNo.trimmed()}, {"BillNo", billNo}, {"Name", "MASTER NAME"},
                                {"Addr1", "1 MASTER RD"}, {"AdjFlag", adjFlag}, {"CAddrFlag", addrFlag},
                                {"CPayFlag", "D"}, {"TaxYear", "2014"}});
    }
};

TEST_F(CurrentBillTest, NotOnFile)
{
    const CurrentBill b = readCurrentBill(Connection(), TaxKind::RealEstate, "  123");
    EXPECT_EQ(b.status, BillLookup::NotOnFile);
}

TEST_F(CurrentBillTest, LastVersionWinsWhateverTheStoredOrder)
{
    addMaster("LKMaster", "  123", "A", " ");
    // A second bill with a similar number; its County of 1.0 would show up if rows were matched
    // loosely.
    database.insert("LKMaster", {{"BillNo", "   12"}, {"Control", "X"}, {"County", 1.0}});
    // Stored as 2, 3, 1, so that the wanted version is neither the first nor the last row. County
    // is 100 times AdjNo, which makes 300.0 the mark of version 3.
    for (int adj : {2, 3, 1})
        database.insert("LKAdjust", {{"BillNo", "  123"}, {"AdjNo", adj}, {"AdjDate", QDate(2014, 5, adj)}, {"County", 100.0 * adj},
                                     {"Name", QString("VERSION %1").arg(adj)}});
    const CurrentBill b = readCurrentBill(Connection(), TaxKind::RealEstate, "  123");
    ASSERT_TRUE(b.found());
    EXPECT_EQ(b.adjNo, 3);
    EXPECT_DOUBLE_EQ(b.bill.number("County"), 300.0);
    EXPECT_EQ(b.bill.text("Name"), "VERSION 3");
    // Pay flags stay the master's.
    EXPECT_EQ(b.bill.text("CPayFlag"), "D");
    // The merge must work on a copy: the master has no County of its own and still reads as 0
    // after version 3 was applied.
    EXPECT_DOUBLE_EQ(b.master.number("County"), 0.0);
    // Every version is kept, in AdjNo order; no address change was read.
    ASSERT_EQ(b.versions.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b.versions[i].value("AdjNo").toInt(), i + 1);
        EXPECT_DOUBLE_EQ(b.versions[i].number("County"), 100.0 * (i + 1));
    }
    EXPECT_TRUE(b.addresses.isEmpty());
}

TEST_F(CurrentBillTest, VersionAmountsWithAddressChangeName)
{
    addMaster("LKMaster", "    7", "A", "A");
    // The version brings a name and address of its own, which the address change must override
    // while County stays 55.5.
    database.insert("LKAdjust", {{"BillNo", "    7"}, {"AdjNo", 1}, {"AdjDate", QDate(2014, 5, 1)}, {"County", 55.5}, {"Name", "VERSION"},
                                 {"Addr1", "VERSION ADDR"}});
    // AddrID 2 is stored before 1, so taking the last row stored would give NEW OWNER 1.
    database.insert("LKAddress", {{"BillNo", "    7"}, {"AddrID", 2}, {"ADate", QDate(2014, 6, 2)}, {"Name", "NEW OWNER 2"}, {"Addr1", "2 NEW ST"}});
    database.insert("LKAddress", {{"BillNo", "    7"}, {"AddrID", 1}, {"ADate", QDate(2014, 6, 1)}, {"Name", "NEW OWNER 1"}, {"Addr1", "1 NEW ST"}});
    const CurrentBill b = readCurrentBill(Connection(), TaxKind::RealEstate, "    7");
    ASSERT_TRUE(b.found());
    EXPECT_DOUBLE_EQ(b.bill.number("County"), 55.5);
    EXPECT_EQ(b.bill.text("Name"), "NEW OWNER 2");
    EXPECT_EQ(b.bill.text("Addr1"), "2 NEW ST");
    EXPECT_EQ(b.addrId, 2);
    ASSERT_EQ(b.versions.size(), 1);
    // The new owner's name is laid over b.bill only; the version in the list keeps the name it was
    // stored with.
    EXPECT_EQ(b.versions[0].text("Name"), "VERSION");
    ASSERT_EQ(b.addresses.size(), 2);
    EXPECT_EQ(b.addresses[0].text("Name"), "NEW OWNER 1");
    EXPECT_EQ(b.addresses[1].text("Name"), "NEW OWNER 2");
}

TEST_F(CurrentBillTest, FlagWithoutRowsIsAnIntegrityError)
{
    // Each case sets one flag to "A" and stores no row in the table it points to. The status must
    // say which kind is missing, for both kinds of tax.
    const struct { const char* name; TaxKind kind; const char* master; const char* adj; const char* addr;
                   BillLookup expected; const char* text; } cases[] = {
        {"real estate version", TaxKind::RealEstate, "LKMaster", "A", " ", BillLookup::IncompleteAdjustment,
         IncompleteAdjustmentText},
        {"real estate address", TaxKind::RealEstate, "LKMaster", " ", "A", BillLookup::IncompleteAddressChange,
         IncompleteAddressChangeText},
        {"per capita version", TaxKind::PerCapita, "PCMaster", "A", " ", BillLookup::IncompleteAdjustment,
         IncompleteAdjustmentText},
        {"per capita address", TaxKind::PerCapita, "PCMaster", " ", "A", BillLookup::IncompleteAddressChange,
         IncompleteAddressChangeText},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own number, "    1" to "    4", so no case can meet the master row
        // of an earlier one.
        const QString billNo = QString::number(++n).rightJustified(5, ' ');
        addMaster(c.master, billNo, c.adj, c.addr);
        const CurrentBill b = readCurrentBill(Connection(), c.kind, billNo);
        EXPECT_EQ(b.status, c.expected);
        EXPECT_EQ(b.integrityText(), QString::fromLatin1(c.text));
    }
}

TEST_F(CurrentBillTest, PerCapitaAddressChangeTakesNameAndPerson)
{
    addMaster("PCMaster", "   40", " ", "A");
    // The address row leaves CPayFlag out. The bill must still show the master's D, so fields the
    // change does not carry are not blanked.
    database.insert("PCAddress", {{"BillNo", "   40"}, {"AddrID", 1}, {"ADate", QDate(2014, 6, 1)}, {"Name", "DOE JANE"}, {"LName", "DOE"},
                                  {"StreetName", "ELM ST"}});
    const CurrentBill b = readCurrentBill(Connection(), TaxKind::PerCapita, "   40");
    ASSERT_TRUE(b.found());
    EXPECT_EQ(b.bill.text("Name"), "DOE JANE");
    EXPECT_EQ(b.bill.text("StreetName"), "ELM ST");
    EXPECT_EQ(b.bill.text("CPayFlag"), "D");
}

// A master row's flags say versions or address changes only when they hold exactly "A".
TEST(CurrentBillFlags, OnlyAnExactASaysVersionsOrAddressChanges)
{
    // The comparison neither trims nor folds case: "A " and "a" both say no.
    const struct { const char* stored; bool says; } cases[] = {
        {"A", true}, {"a", false}, {"A ", false}, {" A", false}, {" ", false}, {"", false}, {"X", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const QVariant stored = QString::fromLatin1(c.stored);
        // The other flag holds an "A", so that only the one asked decides.
        EXPECT_EQ(hasAddressChange(BillRecord::fromValues({"CAddrFlag", "AdjFlag"}, {stored, "A"})), c.says);
        // The names are swapped together with the flag being asked, so the stored value under test
        // comes first in both calls.
        EXPECT_EQ(hasVersions(BillRecord::fromValues({"AdjFlag", "CAddrFlag"}, {stored, "A"})), c.says);
    }
    // A null flag says no, just as an empty text does.
    EXPECT_FALSE(hasAddressChange(BillRecord::fromValues({"CAddrFlag"}, {QVariant()})));
}

TEST_F(CurrentBillTest, BillNumberWithApostropheIsQuoted)
{
    // Pasted in as it stands, this text would turn the condition into BillNo = '1' or '1'='1',
    // which is true for every row. Taken as a value, it is just a number that no bill has.
    EXPECT_EQ(readCurrentBill(Connection(), TaxKind::RealEstate, "1' or '1'='1").status, BillLookup::NotOnFile);
}

} // namespace

namespace {

// The row as a record set reads it through the driver, value by value.
BillRecord driverRow(const QString& sql)
{
    Recordset rs = Connection().open(sql);
    // EXPECT does not leave the function, so the return below handles the empty set itself;
    // reading a field with no current row would throw and hide this message.
    EXPECT_FALSE(rs.eof()) << sql.toStdString();
    return rs.eof() ? BillRecord() : BillRecord::fromCurrentRow(rs);
}

// Compares two rows field by field, more strictly than QVariant's own equality does.
void expectSameRow(const BillRecord& read, const BillRecord& driver)
{
    // Names and their order must agree before values are compared. ASSERT leaves only this helper,
    // and the calling test goes on.
    ASSERT_EQ(read.fieldNames(), driver.fieldNames());
    for (const QString& f : driver.fieldNames()) {
        SCOPED_TRACE(f.toStdString());
        const QVariant a = read.value(f), b = driver.value(f);
        // QVariant can find an integer equal to a double of the same value, so the types are
        // compared separately.
        EXPECT_EQ(a.typeId(), b.typeId());
        EXPECT_EQ(a.isNull(), b.isNull());
        // Qt treats a null string and an empty one as equal, so the difference needs a check of
        // its own.
        EXPECT_EQ(a.toString().isNull(), b.toString().isNull());
        EXPECT_EQ(a, b) << a.toString().toStdString() << " / " << b.toString().toStdString();
    }
}

} // namespace

// The bill walk reads each row as one text and types its values itself: every value comes back as
// the driver gives it (texts with apostrophes, commas and letters beyond ASCII, empty texts,
// amounts, whole numbers, dates), on every table it reads.
TEST_F(CurrentBillTest, RowsReadWholeMatchTheDriversValues)
{
    // Values chosen to upset a reader that splits one text into fields: apostrophes, commas, a
    // text that is only two apostrophes, the word NULL as a text, a control character, and 0.1,
    // which binary cannot hold exactly. The literal "A\x1f" "B" is split because B is a hex digit
    // and would otherwise be read as part of the escape.
    database.insert("LKMaster", {{"BillNo", "   88"}, {"Control", "C,88"}, {"Name", "O'BRIEN, JOSÉ 'JR'"},
                                 {"Addr1", "''"}, {"Addr2", "NULL"}, {"City", "A\x1f" "B"}, {"County", 1234.56},
                                 {"Library", 0.1}, {"AssLand", 12500.0}, {"AdjFlag", "A"}, {"CAddrFlag", "A"}});
    database.insert("LKAdjust", {{"BillNo", "   88"}, {"AdjNo", 2}, {"AdjDate", QDate(2014, 5, 2)}, {"County", 99.99},
                                 {"Reason", "A, B; 'C'"}});
    // Stored after version 2 but expected first in the list; it also brings a negative amount and
    // a date in another year.
    database.insert("LKAdjust", {{"BillNo", "   88"}, {"AdjNo", 1}, {"AdjDate", QDate(2013, 12, 31)}, {"County", -5.25}});
    database.insert("LKAddress", {{"BillNo", "   88"}, {"AddrID", 1}, {"ADate", QDate(2014, 6, 1)}, {"Name", "NEW, OWNER"}});
    database.insert("PCMaster", {{"BillNo", "   88"}, {"Control", "P88"}, {"Name", "ÅSA ÖBERG"}, {"CPerCapita", 10.0}});

    const CurrentBill b = readCurrentBill(Connection(), TaxKind::RealEstate, "   88");
    ASSERT_TRUE(b.found());
    expectSameRow(b.master, driverRow("Select * from LKMaster where BillNo = '   88'"));
    ASSERT_EQ(b.versions.size(), 2);
    expectSameRow(b.versions[0], driverRow("Select * from LKAdjust where BillNo = '   88' and AdjNo = 1"));
    expectSameRow(b.versions[1], driverRow("Select * from LKAdjust where BillNo = '   88' and AdjNo = 2"));
    ASSERT_EQ(b.addresses.size(), 1);
    expectSameRow(b.addresses[0], driverRow("Select * from LKAddress where BillNo = '   88'"));
    // The merged bill draws on both sources at once: Name from the address change and Reason from
    // version 2.
    EXPECT_EQ(b.bill.text("Name"), "NEW, OWNER");
    EXPECT_EQ(b.bill.text("Reason"), "A, B; 'C'");

    const CurrentBill pc = readCurrentBill(Connection(), TaxKind::PerCapita, "   88");
    ASSERT_TRUE(pc.found());
    expectSameRow(pc.master, driverRow("Select * from PCMaster where BillNo = '   88'"));

    // The statement stays prepared across a closed and reopened connection.
    Connection().close();
    QString error;
    ASSERT_TRUE(Connection().open(database.dataSourceName(), &error)) << error.toStdString();
    // Repeats the first read, so the same statement is needed again on the reopened connection;
    // the name must come back with its apostrophes and its É intact.
    EXPECT_EQ(readCurrentBill(Connection(), TaxKind::RealEstate, "   88").master.text("Name"), "O'BRIEN, JOSÉ 'JR'");
}
