#include "TestDatabase.h"

#include "db/CurrentBill.h"

#include <QDate>

namespace {

class CurrentBillTest : public DatabaseTest
{
protected:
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
    database.insert("LKMaster", {{"BillNo", "   12"}, {"Control", "X"}, {"County", 1.0}});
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
    database.insert("LKAdjust", {{"BillNo", "    7"}, {"AdjNo", 1}, {"AdjDate", QDate(2014, 5, 1)}, {"County", 55.5}, {"Name", "VERSION"},
                                 {"Addr1", "VERSION ADDR"}});
    database.insert("LKAddress", {{"BillNo", "    7"}, {"AddrID", 2}, {"ADate", QDate(2014, 6, 2)}, {"Name", "NEW OWNER 2"}, {"Addr1", "2 NEW ST"}});
    database.insert("LKAddress", {{"BillNo", "    7"}, {"AddrID", 1}, {"ADate", QDate(2014, 6, 1)}, {"Name", "NEW OWNER 1"}, {"Addr1", "1 NEW ST"}});
    const CurrentBill b = readCurrentBill(Connection(), TaxKind::RealEstate, "    7");
    ASSERT_TRUE(b.found());
    EXPECT_DOUBLE_EQ(b.bill.number("County"), 55.5);
    EXPECT_EQ(b.bill.text("Name"), "NEW OWNER 2");
    EXPECT_EQ(b.bill.text("Addr1"), "2 NEW ST");
    EXPECT_EQ(b.addrId, 2);
    ASSERT_EQ(b.versions.size(), 1);
    EXPECT_EQ(b.versions[0].text("Name"), "VERSION");
    ASSERT_EQ(b.addresses.size(), 2);
    EXPECT_EQ(b.addresses[0].text("Name"), "NEW OWNER 1");
    EXPECT_EQ(b.addresses[1].text("Name"), "NEW OWNER 2");
}

TEST_F(CurrentBillTest, FlagWithoutRowsIsAnIntegrityError)
{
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
    database.insert("PCAddress", {{"BillNo", "   40"}, {"AddrID", 1}, {"ADate", QDate(2014, 6, 1)}, {"Name", "DOE JANE"}, {"LName", "DOE"},
                                  {"StreetName", "ELM ST"}});
    const CurrentBill b = readCurrentBill(Connection(), TaxKind::PerCapita, "   40");
    ASSERT_TRUE(b.found());
    EXPECT_EQ(b.bill.text("Name"), "DOE JANE");
    EXPECT_EQ(b.bill.text("StreetName"), "ELM ST");
    EXPECT_EQ(b.bill.text("CPayFlag"), "D");
}

TEST_F(CurrentBillTest, BillNumberWithApostropheIsQuoted)
{
    EXPECT_EQ(readCurrentBill(Connection(), TaxKind::RealEstate, "1' or '1'='1").status, BillLookup::NotOnFile);
}

} // namespace
