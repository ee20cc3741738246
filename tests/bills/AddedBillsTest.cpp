#include "bills/AddedBills.h"

#include "TestDatabase.h"

#include "db/Transaction.h"

#include <gtest/gtest.h>

TEST(AddedBillNumbers, ShownFromTheCounterRead)
{
    const struct { qint64 counter; const char* billNo; const char* control; } cases[] = {
        {1, "A0001", "A00001"}, {7, "A0007", "A00007"}, {1234, "A1234", "A01234"}, {9999, "A9999", "A09999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        const AddedBillCounter read{c.counter};
        EXPECT_FALSE(read.usedUp());
        EXPECT_EQ(read.billNo(), c.billNo);
        EXPECT_EQ(read.controlNo(), c.control);
    }
    const AddedBillCounter past{10000};
    EXPECT_TRUE(past.usedUp());
    EXPECT_EQ(past.billNo(), "");
    EXPECT_EQ(past.controlNo(), "");
}

class AddedBillCounterTest : public DatabaseTest
{
protected:
    void setCounters(qint64 re, qint64 pc)
    {
        database.exec(QStringLiteral("Update LKBillNum set BillNum = %1").arg(re));
        database.exec(QStringLiteral("Update PCBillNum set BillNum = %1").arg(pc));
    }
};

TEST_F(AddedBillCounterTest, TakingANumberAdvancesOnlyItsKind)
{
    setCounters(42, 12);
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        const bool re = kind == TaxKind::RealEstate;
        SCOPED_TRACE(re ? "real estate" : "per capita");
        const AddedBillCounter read = readAddedBillCounter(database.db(), kind);
        EXPECT_EQ(read.counter, re ? 42 : 12);
        Transaction t(database.db());
        EXPECT_EQ(takeAddedBillNumber(database.db(), kind, read), re ? "A0042" : "A0012");
        t.commit();
    }
    EXPECT_EQ(database.scalar("Select BillNum from LKBillNum").toInt(), 43);
    EXPECT_EQ(database.scalar("Select BillNum from PCBillNum").toInt(), 13);
    EXPECT_EQ(database.count("LKBillNum"), 1);
    EXPECT_EQ(database.count("PCBillNum"), 1);
}

TEST_F(AddedBillCounterTest, TheNumberReadIsTheOneTakenEvenIfTheRowMovedOn)
{
    setCounters(0, 7);
    const AddedBillCounter read = readAddedBillCounter(database.db(), TaxKind::PerCapita);
    database.exec("Update PCBillNum set BillNum = 20");
    EXPECT_EQ(takeAddedBillNumber(database.db(), TaxKind::PerCapita, read), "A0007");
    EXPECT_EQ(database.scalar("Select BillNum from PCBillNum").toInt(), 8);
}

TEST_F(AddedBillCounterTest, ARolledBackRecordingLeavesTheCounter)
{
    setCounters(5, 5);
    const AddedBillCounter read = readAddedBillCounter(database.db(), TaxKind::PerCapita);
    {
        Transaction t(database.db());
        takeAddedBillNumber(database.db(), TaxKind::PerCapita, read);
        // the bill's insert fails here: no commit
    }
    EXPECT_EQ(database.scalar("Select BillNum from PCBillNum").toInt(), 5);
}

TEST_F(AddedBillCounterTest, PastA9999NothingIsTaken)
{
    setCounters(10000, 10000);
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        const AddedBillCounter read = readAddedBillCounter(database.db(), kind);
        EXPECT_TRUE(read.usedUp());
        EXPECT_THROW(takeAddedBillNumber(database.db(), kind, read), DbError);
    }
    EXPECT_EQ(database.scalar("Select BillNum from LKBillNum").toInt(), 10000);
    EXPECT_EQ(database.scalar("Select BillNum from PCBillNum").toInt(), 10000);
}

TEST_F(AddedBillCounterTest, AMissingCounterRowIsNamed)
{
    database.exec("Delete from PCBillNum");
    try {
        readAddedBillCounter(database.db(), TaxKind::PerCapita);
        FAIL() << "no refusal";
    } catch (const MissingRowError& e) {
        EXPECT_EQ(e.text(), "The added bill counter row is missing from PCBillNum.");
    }
}
