#include "bills/AddedBills.h"

#include "CollectorHands.h"
#include "PCAdjustFixture.h"
#include "REAdjustFixture.h"
#include "ShownMainWindow.h"
#include "TestDatabase.h"
#include "WriterProcess.h"

#include "bills/frmPCAdjustTaxBill.h"
#include "bills/frmREAdjustTaxBill.h"

#include <QComboBox>
#include <QTest>

#include "db/ChangedElsewhere.h"
#include "db/Transaction.h"

#include <gtest/gtest.h>

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}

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

// A counter moved on since it was read means another workstation took the number: it is not
// taken twice, and nothing is written.
TEST_F(AddedBillCounterTest, ACounterMovedOnSinceItWasReadIsRefusedInWords)
{
    setCounters(0, 7);
    const AddedBillCounter read = readAddedBillCounter(database.db(), TaxKind::PerCapita);
    database.exec("Update PCBillNum set BillNum = 20");
    try {
        Transaction t(database.db());
        takeAddedBillNumber(database.db(), TaxKind::PerCapita, read);
        FAIL() << "taken";
    } catch (const ChangedElsewhere& e) {
        EXPECT_EQ(e.text(), "Bill number A0007 was given to a bill added at another workstation after this bill was "
                            "begun. Nothing was recorded: clear the screen and add the bill again, under the next "
                            "number.");
    }
    EXPECT_EQ(database.scalar("Select BillNum from PCBillNum").toInt(), 20);
}

// Bills under the counter's numbers that came to the file without it moving are passed over: the
// first free number is offered and taken, and the counter goes past it.
TEST_F(AddedBillCounterTest, NumbersWhoseBillsAreOnFileArePassedOver)
{
    setCounters(7, 7);
    for (const char* taken : {"A0007", "A0008"}) {
        database.exec(QStringLiteral("Insert into LKMaster (District, Ward, Control, BillNo) values ('12', '1', '%1', '%1')")
                          .arg(QLatin1String(taken)));
    }
    const AddedBillCounter read = readAddedBillCounter(database.db(), TaxKind::RealEstate);
    EXPECT_EQ(read.counter, 7);
    EXPECT_EQ(read.billNo(), "A0009");
    {
        Transaction t(database.db());
        EXPECT_EQ(takeAddedBillNumber(database.db(), TaxKind::RealEstate, read), "A0009");
        t.commit();
    }
    EXPECT_EQ(database.scalar("Select BillNum from LKBillNum").toInt(), 10);
    EXPECT_EQ(database.scalar("Select BillNum from PCBillNum").toInt(), 7);

    database.exec("Insert into PCMaster (District, Ward, Control, BillNo) values ('12', '0', 'Z00001', 'A9999')");
    setCounters(10, 9999);
    EXPECT_TRUE(readAddedBillCounter(database.db(), TaxKind::PerCapita).usedUp());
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

// ---- two workstations adding a bill at once, keyed as the collector keys it

namespace {

using namespace hands;

// The last entry of an action list, "Add A New Tax Bill To The Duplicate", picked with the End key.
void pickAdd(QComboBox* action)
{
    pickLast(action);
    ASSERT_EQ(action->currentText(), "Add A New Tax Bill To The Duplicate");
}

// The tables of a kind's added bills.
struct AddedTables
{
    const char* master;
    const char* adds;
    const char* counter;
    const char* district;
    const char* ward;
};

// What the other workstation left of the added bills: the bill A0007 and the log line whole, the
// counts and the counter.
struct AddedRows
{
    QVariantMap bill, log;
    int bills = 0, logs = 0, counter = 0;
};

AddedRows addedRows(TestDatabase& database, const AddedTables& t)
{
    return {database.row(QStringLiteral("Select * from %1 where BillNo = 'A0007'").arg(QLatin1String(t.master))),
            database.row(QStringLiteral("Select * from %1").arg(QLatin1String(t.adds))),
            database.count(QLatin1String(t.master), "BillNo like 'A%'"), database.count(QLatin1String(t.adds)),
            database.scalar(QStringLiteral("Select BillNum from %1").arg(QLatin1String(t.counter))).toInt()};
}

// With the bill keyed here, another workstation adds its bill A0007 under a control number typed
// there (its bill, log line and counter moved on); Accept is clicked. The collector reads why in
// the program's words, and the other's rows stand as it left them.
void acceptAfterAnAddThere(TestDatabase& database, ScriptedDialogs& dialogs, const AddedTables& t,
                           QPushButton* accept)
{
    ASSERT_EQ(changeAtAnotherCopy(
                  {QStringLiteral("Insert into %1 (District, Ward, Control, BillNo, Name, TaxYear) values ('%2', "
                                  "'%3', '777777', 'A0007', 'ADDED THERE', '2014')")
                       .arg(QLatin1String(t.master), QLatin1String(t.district), QLatin1String(t.ward)),
                   QStringLiteral("Insert into %1 (Control, BillNo, AdjDate, Reason) values ('777777', 'A0007', "
                                  "'2014-07-01', 'ADDED THERE')")
                       .arg(QLatin1String(t.adds)),
                   QStringLiteral("Update %1 set BillNum = 8").arg(QLatin1String(t.counter))}),
              "committed");
    const AddedRows there = addedRows(database, t);
    dialogs.clear();
    click(accept);

    EXPECT_EQ(dialogs.texts(),
              QStringList{"Bill number A0007 was given to a bill added at another workstation after this bill was "
                          "begun. Nothing was recorded: clear the screen and add the bill again, under the next "
                          "number."});
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown()[0].title, "Adjust Tax Bill");
    const AddedRows now = addedRows(database, t);
    EXPECT_EQ(now.bill, there.bill);
    EXPECT_EQ(now.log, there.log);
    EXPECT_EQ(now.bills, 1);
    EXPECT_EQ(now.logs, 1);
    EXPECT_EQ(now.counter, 8);
}

class REAddedTwice : public REAdjustTest
{
protected:
    // The window shown and bill A0007 keyed under control number 123456; with no land typed, its
    // total is zero.
    frmREAdjustTaxBill& keyedBill(const QString& land)
    {
        frmREAdjustTaxBill& w = windows().show<frmREAdjustTaxBill>();
        settle();
        pickAdd(w.cboAction);
        EXPECT_EQ(w.txtBillNo->text(), "A0007");
        clickAndType(w.txtControl, "123456");
        clickAndType(w.txtName, "NEW OWNER");
        if (!land.isEmpty()) {
            clickAndType(w.txtAssLand, land);
            tab();
        }
        clickAndType(w.txtReason, "NEW HOUSE");
        return w;
    }

    ShownMainWindow shown;
};

class PCAddedTwice : public PCAdjustTest
{
protected:
    // The window shown and bill A0007 keyed under the control number proposed, A00007; with
    // zeroTotal, the three bodies are unticked and the occupation is one without a value.
    frmPCAdjustTaxBill& keyedBill(bool zeroTotal)
    {
        database.exec("Update PCBillNum set BillNum = 7");
        frmPCAdjustTaxBill& w = window();
        settle();
        pickAdd(w.cboAction);
        EXPECT_EQ(w.txtBillNo->text(), "A0007");
        EXPECT_EQ(w.txtControl->text(), "A00007");
        clickAndType(w.txtFName, "MARY");
        clickAndType(w.txtLName, "O'NEIL");
        clickAndType(w.txtZipCode, "17013");
        EXPECT_EQ(w.cboCity->currentText(), "CARLISLE");
        type(w.cboOccuCode, zeroTotal ? "NON" : "TAX");
        clickAndType(w.txtReason, "NEW RESIDENT");
        if (zeroTotal) {
            for (QCheckBox* tick : {w.chkCounty, w.chkTwp, w.chkSchool})
                click(tick);
            EXPECT_EQ(w.txtTotal->text(), "$.00");
        }
        return w;
    }

    ShownMainWindow shown;
};

} // namespace

// A0007 proposed here and the bill keyed; another workstation adds a bill under that number
// before Accept.
TEST_F(REAddedTwice, TheNumberTakenElsewhereIsToldAndNothingIsWritten)
{
    frmREAdjustTaxBill& w = keyedBill("10000");
    acceptAfterAnAddThere(database, dialogs, {"LKMaster", "LKAdds", "LKBillNum", "12", "1"}, w.cmdAccept);
    EXPECT_EQ(database.count("LKMaster", "Control = '123456'"), 0);
}

TEST_F(PCAddedTwice, TheNumberTakenElsewhereIsToldAndNothingIsWritten)
{
    frmPCAdjustTaxBill& w = keyedBill(false);
    acceptAfterAnAddThere(database, dialogs, {"PCMaster", "PCAdds", "PCBillNum", "12", "0"}, w.cmdAccept);
}

namespace {

// A bill that comes to the data file at another workstation without a bill being added there (as
// a restore there brings one back), so the counter stays: under the control number keyed here, or
// under the bill number proposed here.
struct BroughtThere
{
    const char* name;
    bool sameControl;  // else under a control number of its own, and the bill number A0007
    const char* told;  // %1: the control number keyed here
};

const BroughtThere BroughtCases[] = {
    {"UnderTheControlNumber", true,
     "Control number %1 was put on a bill at another workstation after this bill was begun. Nothing was recorded: "
     "enter a different control number."},
    {"UnderTheBillNumber", false,
     "Bill number A0007 was put on a bill that came to the data file at another workstation after this bill was "
     "begun. Nothing was recorded: clear the screen and add the bill again, under the next free number."},
};

void PrintTo(const BroughtThere& c, std::ostream* os)
{
    *os << c.name;
}

// The bill keyed here with a zero total; while its question is up, the bill comes to the data
// file at another workstation. Yes is answered: the recording reads the numbers again under its
// lock and tells why, and the other's bill stands as it left it.
void acceptAfterABillComesThere(TestDatabase& database, ScriptedDialogs& dialogs, const AddedTables& t,
                                const QString& control, const BroughtThere& c, QPushButton* accept)
{
    const QString otherControl = c.sameControl ? control : QStringLiteral("888888");
    const QString otherBillNo = c.sameControl ? QStringLiteral(" 9001") : QStringLiteral("A0007");
    const QString otherBill =
        QStringLiteral("Select * from %1 where BillNo = '%2'").arg(QLatin1String(t.master), otherBillNo);
    QVariantMap there;
    dialogs.clear();
    dialogs.answer(DialogAnswer::Yes, [&] {
        ASSERT_EQ(changeAtAnotherCopy({QStringLiteral("Insert into %1 (District, Ward, Control, BillNo, Name, TaxYear) "
                                                      "values ('%2', '%3', '%4', '%5', 'RESTORED THERE', '2014')")
                                           .arg(QLatin1String(t.master), QLatin1String(t.district),
                                                QLatin1String(t.ward), otherControl, otherBillNo)}),
                  "committed");
        there = database.row(otherBill);
    });
    click(accept);

    EXPECT_EQ(dialogs.texts(), (QStringList{"Total Value is ZERO. Do you still want to add this bill with a ZERO value?.",
                                            QString::fromLatin1(c.told).arg(control)}));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].title, "Adjust Tax Bill");
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Exclamation);
    EXPECT_FALSE(there.isEmpty());
    EXPECT_EQ(database.row(otherBill), there);
    EXPECT_EQ(database.count(QLatin1String(t.master), QStringLiteral("Control = '%1'").arg(control)),
              c.sameControl ? 1 : 0);
    EXPECT_EQ(database.count(QLatin1String(t.master), "BillNo like 'A%'"), c.sameControl ? 0 : 1);
    EXPECT_EQ(database.count(QLatin1String(t.adds)), 0);
    EXPECT_EQ(database.scalar(QStringLiteral("Select BillNum from %1").arg(QLatin1String(t.counter))).toInt(), 7);
}

} // namespace

class REBroughtThere : public REAddedTwice, public ::testing::WithParamInterface<BroughtThere>
{
};

class PCBroughtThere : public PCAddedTwice, public ::testing::WithParamInterface<BroughtThere>
{
};

// Added again after the refusal, the bill is offered the next number whose bill is not on file:
// the counter, which still gives the number taken, offers it no more.
template <class Window>
void addedAgain(Window& w, const BroughtThere& c)
{
    if (c.sameControl)
        return;
    click(w.cmdClearScreen);
    pickAdd(w.cboAction);
    EXPECT_EQ(w.txtBillNo->text(), "A0008");
}

TEST_P(REBroughtThere, MeanwhileIsToldAndNothingIsWritten)
{
    frmREAdjustTaxBill& w = keyedBill({});
    acceptAfterABillComesThere(database, dialogs, {"LKMaster", "LKAdds", "LKBillNum", "12", "1"}, "123456", GetParam(),
                               w.cmdAccept);
    addedAgain(w, GetParam());
}

TEST_P(PCBroughtThere, MeanwhileIsToldAndNothingIsWritten)
{
    frmPCAdjustTaxBill& w = keyedBill(true);
    acceptAfterABillComesThere(database, dialogs, {"PCMaster", "PCAdds", "PCBillNum", "12", "0"}, "A00007", GetParam(),
                               w.cmdAccept);
    addedAgain(w, GetParam());
    if (!GetParam().sameControl) {
        EXPECT_EQ(w.txtControl->text(), "A00008");
    }
}

INSTANTIATE_TEST_SUITE_P(Both, REBroughtThere, ::testing::ValuesIn(BroughtCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Both, PCBroughtThere, ::testing::ValuesIn(BroughtCases),
                         [](const auto& info) { return std::string(info.param.name); });
