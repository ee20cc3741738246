#include "CollectorHands.h"
#include "DataFileRows.h"
#include "FakePrinters.h"
#include "PCPaymentFixture.h"
#include "PaymentFixture.h"
#include "ShownMainWindow.h"
#include "WriterProcess.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "receipts/ReprintReceiptWindow.h"
#include "receipts/VoidReceiptWindow.h"
#include "receipts/frmPCReprintReceipt.h"
#include "receipts/frmPCVoidReceipt.h"
#include "receipts/frmREReprintReceipt.h"
#include "receipts/frmREVoidReceipt.h"

#include <QTest>

using namespace hands;

namespace {

QVariantMap zeros(const QStringList& columns)
{
    QVariantMap m;
    for (const QString& c : columns)
        m[c] = 0.0;
    return m;
}

QStringList itemColumns(std::initializer_list<const char*> items)
{
    QStringList c;
    for (const char* item : items)
        for (const char* prefix : {"", "D", "P"})
            c << QLatin1String(prefix) + QLatin1String(item);
    return c;
}

const QString Unstamped(6, QLatin1Char(' '));

// The void as the collector keys it: the receipt number typed (its twelfth character looks it up
// and puts the focus on the reason), the reason typed, Tab to the void date, a date typed over
// today's, Accept clicked.
void voidByKeys(VoidReceiptWindow& w, const QString& recnum, const QString& reason, const QString& voidDate)
{
    hands::settle();
    type(w.txtRecnum, recnum);
    ASSERT_TRUE(w.cmdAccept->isEnabled());
    type(w.txtReason, reason);
    tab();
    EXPECT_EQ(w.txtVDate->text(), "07/20/2014");
    typeOver(w.txtVDate, voidDate);
    click(w.cmdAccept);
    // Cleared for the next receipt.
    EXPECT_EQ(w.txtRecnum->text(), "");
    EXPECT_TRUE(w.txtRecnum->hasFocus());
    EXPECT_FALSE(w.cmdAccept->isEnabled());
}

// The receipt typed and the reason keyed here; then another workstation voids it (its void row,
// the receipt's VDate of 07/19, the bill's flag given back) before Accept is clicked. Nothing is
// written here: the collector is told which receipt changed, the window empties, and the other's
// void, receipt and bill stand as it left them.
void voidedThereBeforeAccept(VoidReceiptWindow& w, TestDatabase& database, ScriptedDialogs& dialogs,
                             const char* receipts, const char* voids, const char* master, const QString& recnum,
                             const QString& billFlagGivenBack)
{
    hands::settle();
    type(w.txtRecnum, recnum);
    ASSERT_TRUE(w.cmdAccept->isEnabled());
    type(w.txtReason, "KEYED ON THE WRONG BILL");
    const QVariantMap receiptBefore = database.row(QStringLiteral("Select * from %1").arg(receipts));
    const QVariantMap billBefore = database.row(QStringLiteral("Select * from %1").arg(master));
    ASSERT_EQ(changeAtAnotherCopy(
                  {QStringLiteral("Update %1 set %2 = ' ' where BillNo = '  101'").arg(master, billFlagGivenBack),
                   QStringLiteral("Insert into %1 (Control, BillNo, AdjNo, Recnum, Name, RDate, VDate, Reason, "
                                  "SysDate) values ('%2', '  101', 0, '%3', '%4', '%5', '2014-07-19', 'VOIDED THERE', "
                                  "'2014-07-19')")
                       .arg(voids, receiptBefore["Control"].toString(), recnum, receiptBefore["Name"].toString(),
                            receiptBefore["RDate"].toString()),
                   QStringLiteral("Update %1 set VDate = '2014-07-19' where Recnum = '%2'").arg(receipts, recnum)}),
              "committed");
    const QVariantMap voidThere = database.row(QStringLiteral("Select * from %1").arg(voids));
    ASSERT_EQ(voidThere["Reason"].toString(), "VOIDED THERE");
    dialogs.clear();
    click(w.cmdAccept);

    EXPECT_EQ(dialogs.texts(),
              QStringList{"Receipt " + recnum + " was changed at another workstation after it was called up. Call it "
                                                "up again."});
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown()[0].title, "Void Receipt");
    EXPECT_EQ(database.count(voids), 1);
    ExpectWholeRow(database.row(QStringLiteral("Select * from %1").arg(voids)), voidThere);
    ExpectWholeRow(database.row(QStringLiteral("Select * from %1").arg(receipts)),
                   WithColumns(receiptBefore, {{"VDate", "2014-07-19"}}));
    ExpectWholeRow(database.row(QStringLiteral("Select * from %1").arg(master)),
                   WithColumns(billBefore, {{billFlagGivenBack, " "}}));
    EXPECT_EQ(w.txtRecnum->text(), "");
    EXPECT_EQ(w.txtBillNo->text(), "");
    EXPECT_FALSE(w.cmdAccept->isEnabled());
}

// A refund of 5.00 waiting with the receipt (not yet in a refund distribution), as the payment
// wrote it.
void insertWaitingRefund(TestDatabase& database, const char* refunds, const QString& recnum, const QVariantMap& receipt)
{
    QVariantMap r{{"Control", receipt["Control"]}, {"BillNo", receipt["BillNo"]}, {"AdjNo", 0}, {"RecNum", recnum},
                  {"RecNumID", 1}, {"Name", receipt["Name"]}, {"Desc1", "OVERPAID"}, {"Refund", 5.0},
                  {"DisbNum", "201400"}, {"RDate", receipt["RDate"]}};
    database.insert(QLatin1String(refunds), r);
}

// The receipt with its waiting refund typed and the reason keyed here; the look-up says the refund
// will be removed. Then another workstation changes what the void rests on before Accept is
// clicked: nothing is written here, the collector reads what changed, and every row stands as the
// other left it.
struct ChangedBeforeVoid
{
    const char* name;
    QStringList statements;
    QString said;
};

void changedThereBeforeVoid(VoidReceiptWindow& w, TestDatabase& database, ScriptedDialogs& dialogs,
                            const QString& recnum, const ChangedBeforeVoid& c)
{
    hands::settle();
    dialogs.clear();
    type(w.txtRecnum, recnum);
    ASSERT_TRUE(w.cmdAccept->isEnabled());
    EXPECT_TRUE(dialogs.texts().contains("There are refunds with this receipt. Refunds will be removed."));
    type(w.txtReason, "KEYED ON THE WRONG BILL");
    ASSERT_EQ(changeAtAnotherCopy(c.statements), "committed");
    const QStringList asTheOtherLeftIt = rowsOf(database.dataFile());
    dialogs.clear();
    click(w.cmdAccept);

    EXPECT_EQ(dialogs.texts(), QStringList{c.said});
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown()[0].title, "Void Receipt");
    EXPECT_EQ(rowsOf(database.dataFile()), asTheOtherLeftIt);
    EXPECT_EQ(w.txtRecnum->text(), "");
    EXPECT_EQ(w.txtBillNo->text(), "");
    EXPECT_FALSE(w.cmdAccept->isEnabled());
}

QString refundChangedText(const QString& recnum)
{
    return "A refund of Receipt " + recnum
           + " was distributed or removed at another workstation after it was called up. Call it up again.";
}

QString receiptChangedText(const QString& recnum)
{
    return "Receipt " + recnum + " was changed at another workstation after it was called up. Call it up again.";
}

// The reprint as the collector keys it: the receipt number typed (the look-up moves the focus to
// PRINT), PRINT clicked, one copy asked for.
void reprintByKeys(ReprintReceiptWindow& w, const QString& recnum)
{
    hands::settle();
    type(w.txtRecnum, recnum);
    ASSERT_TRUE(w.cmdPrint->isEnabled());
    EXPECT_TRUE(w.cmdPrint->hasFocus());
    click(w.cmdPrint);
    EXPECT_EQ(w.txtRecnum->text(), "");
}

} // namespace

// A county payment of the payment fixture's bill, received 05/15/2014 at face (100 + 5 + 10) by
// check 1001 and entered 07/20/2014, voided on that day with a void date of 07/18.
class REReceiptByEvents : public PaymentTest
{
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        ResetProgramState();
        CurrentTaxYear = "2014";
        database.insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", "Receipt Printer"}});
        insertBill("  101");
        billAsBilled = row("Select * from LKMaster where BillNo = '  101'");
        REPaymentChoice county;
        county.bodies = {true, false, false};
        recnum = postREPayment("  101", QDate(2014, 5, 15), county).posted.recnum;
        ASSERT_EQ(recnum, "201407200000");
    }
    void TearDown() override { ResetProgramState(); }

    QVariantMap billAsBilled;
    QString recnum;
    FixedClock clock{QDate(2014, 7, 20)};
    ScriptedDialogs dialogs;
    FakePrinters printers;
    ShownMainWindow shown;
};

TEST_F(REReceiptByEvents, VoidTypedAndAcceptedWritesTheVoidRowAndFreesTheBill)
{
    voidByKeys(windows().show<frmREVoidReceipt>(), recnum, "KEYED ON THE WRONG BILL", "07/18/2014");
    EXPECT_EQ(dialogs.texts(), QStringList{"Receipt Voided"});

    QVariantMap voided = zeros(itemColumns({"County", "Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face",
                                            "School", "Sch1Face"})
                               + QStringList{"Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2",
                                             "PenPayment3", "Overage", "Refund"});
    voided = WithColumns(voided, {{"Control", "000101"}, {"BillNo", "  101"}, {"AdjNo", 0}, {"Recnum", recnum},
                             {"Name", "DOE JOHN"}, {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"},
                             {"RDate", "2014-05-15"}, {"County", -100.0}, {"Library", -5.0}, {"C1Face", -10.0},
                             {"Payor", "DOE JOHN"}, {"PAddr1", "12 OAK LANE"}, {"PAddr2", ""}, {"PCity", "ANYTOWN"},
                             {"PState", "PA"}, {"PZipCode", "12345"}, {"PZipCode2", ""}, {"Checknum", "1001"},
                             {"CPayFlag", "F"}, {"TPayFlag", " "}, {"SPayFlag", " "}, {"Pay1Flag", " "},
                             {"Pay2Flag", " "}, {"Pay3Flag", " "}, {"RCDisbNum", Unstamped}, {"RTDisbNum", Unstamped},
                             {"RSDisbNum", Unstamped}, {"VDate", "2014-07-18"}, {"Reason", "KEYED ON THE WRONG BILL"},
                             {"CDisbNum", Unstamped}, {"TDisbNum", Unstamped}, {"SDisbNum", Unstamped},
                             {"SysDate", "2014-07-20"}});
    ExpectWholeRow(row("Select * from LKVoidReceipt"), voided);
    EXPECT_EQ(database.count("LKVoidReceipt"), 1);
    EXPECT_EQ(row("Select VDate from LKReceipt")["VDate"].toString(), "2014-07-20");
    // The county flag the payment set is blank again: the bill is as billed.
    ExpectWholeRow(row("Select * from LKMaster where BillNo = '  101'"), billAsBilled);
}

TEST_F(REReceiptByEvents, AReceiptVoidedAtAnotherWorkstationMeanwhileIsNotVoidedAgain)
{
    voidedThereBeforeAccept(windows().show<frmREVoidReceipt>(), database, dialogs, "LKReceipt", "LKVoidReceipt",
                            "LKMaster", recnum, "CPayFlag");
    ExpectWholeRow(row("Select * from LKMaster where BillNo = '  101'"), billAsBilled);
}

TEST_F(REReceiptByEvents, ARefundDistributedAtAnotherWorkstationMeanwhileIsNotRemoved)
{
    insertWaitingRefund(database, "LKRefund", recnum, row("Select * from LKReceipt"));
    changedThereBeforeVoid(
        windows().show<frmREVoidReceipt>(), database, dialogs, recnum,
        {"its refund distributed",
         {QStringLiteral("Update LKRefund set DisbNum = '201403' where RecNum = '%1' and RecNumID = 1").arg(recnum)},
         refundChangedText(recnum)});
    EXPECT_EQ(database.count("LKRefund", "DisbNum = '201403'"), 1);
    EXPECT_EQ(database.count("LKVoidReceipt"), 0);
}

// An AdjFlag stored with a blank after its "A" is no flag of the list: the void does not read it as
// "A" (its version in force) nor as a blank (the bill as billed), but says so, and writes nothing.
TEST_F(REReceiptByEvents, AnAdjFlagPastItsWidthIsToldAndNothingIsVoided)
{
    database.exec("Update LKMaster set AdjFlag = 'A '");
    database.exec("Insert into LKAdjust (Control, BillNo, AdjNo, AdjDate, County) values ('000101', '  101', 1, "
                  "'2014-06-01', 100)");
    const QStringList before = rowsOf(database.dataFile());
    VoidReceiptWindow& w = windows().show<frmREVoidReceipt>();
    hands::settle();
    type(w.txtRecnum, recnum);
    ASSERT_TRUE(w.cmdAccept->isEnabled());
    type(w.txtReason, "KEYED ON THE WRONG BILL");
    dialogs.clear();
    click(w.cmdAccept);

    EXPECT_EQ(dialogs.texts(),
              QStringList{"The receipt was not voided: The table LKMaster holds an AdjFlag of 'A ' in bill 101; the "
                          "program's AdjFlag holds A or a blank. The program does not change such a value: Verify Data "
                          "Integrity names it, to be corrected before this is done again."});
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown()[0].title, "Void Receipt");
    EXPECT_EQ(rowsOf(database.dataFile()), before);
}

TEST_F(REReceiptByEvents, ReprintTypedAndPrintedPrintsTheDuplicate)
{
    dialogs.type("1");
    reprintByKeys(windows().show<frmREReprintReceipt>(), recnum);
    EXPECT_EQ(dialogs.texts(), QStringList({"Enter the number of receipts to print:", "Receipt Printed"}));
    const RecordingCanvas& c = printers.recorder("Receipt Printer");
    EXPECT_EQ(c.pageCount(), 1);
    EXPECT_TRUE(c.find("DUPLICATE RECEIPT"));
    EXPECT_TRUE(c.find("Receipt #: 2014-07-20-0000"));
    EXPECT_TRUE(c.find("Bill #:   101"));
    EXPECT_TRUE(c.find("Check #/Cash: 1001"));
}

// A county payment of the per capita fixture's bill at penalty on 07/20/2014 (5.50 + 11.00) in
// cash, voided with a void date of 07/18.
class PCReceiptByEvents : public PCPaymentTest
{
protected:
    PCReceiptByEvents()
    {
        insertBill("  101");
        billAsBilled = row("Select * from PCMaster where BillNo = '  101'");
        PostingRows rows;
        rows.billNo = "  101";
        rows.control = "C101";
        rows.billFlags = {{"CPayFlag", "P"}};
        rows.receiptColumns = {{"Control", "C101"}, {"BillNo", "  101"}, {"AdjNo", 0}, {"Recnum", {}},
                               {"Name", "DOE JANE"}, {"RDate", "2014-07-20"}, {"CPerCapita", 5.0},
                               {"PCPerCapita", 0.5}, {"COccupation", 10.0}, {"PCOccupation", 1.0}};
        appendPaymentColumns(rows.receiptColumns, {"DOE JANE", "12 OAK LANE", "", "ANYTOWN", "PA", "12345", ""}, "CASH");
        rows.receiptColumns << qMakePair(QStringLiteral("CPayFlag"), QVariant("P"))
                            << qMakePair(QStringLiteral("TPayFlag"), QVariant(" "))
                            << qMakePair(QStringLiteral("SPayFlag"), QVariant(" "));
        for (const char* s : {"CDisbNum", "TDisbNum", "SDisbNum"})
            rows.receiptColumns << qMakePair(QLatin1String(s), QVariant(Unstamped));
        recnum = postPayment<PerCapita>(database.db(), rows, {}, QDate(2014, 7, 20), "2014").recnum;
    }

    QVariantMap billAsBilled;
    QString recnum;
    ShownMainWindow shown;
};

TEST_F(PCReceiptByEvents, VoidTypedAndAcceptedWritesTheVoidRowAndFreesTheBill)
{
    ASSERT_EQ(recnum, "201407200000");
    voidByKeys(windows().show<frmPCVoidReceipt>(), recnum, "WRONG TAXPAYER", "07/18/2014");
    EXPECT_EQ(dialogs.texts(), QStringList{"Receipt Voided"});

    QVariantMap voided = zeros(itemColumns({"CPerCapita", "COccupation", "TPerCapita", "TOccupation", "SPerCapita",
                                            "SOccupation"})
                               + QStringList{"Overage", "Refund"});
    voided = WithColumns(voided, {{"Control", "C101"}, {"BillNo", "  101"}, {"AdjNo", 0}, {"Recnum", recnum},
                             {"Name", "DOE JANE"}, {"RDate", "2014-07-20"}, {"CPerCapita", -5.0},
                             {"PCPerCapita", -0.5}, {"COccupation", -10.0}, {"PCOccupation", -1.0},
                             {"Payor", "DOE JANE"}, {"PAddr1", "12 OAK LANE"}, {"PAddr2", ""}, {"PCity", "ANYTOWN"},
                             {"PState", "PA"}, {"PZipCode", "12345"}, {"PZipCode2", ""}, {"Checknum", "CASH"},
                             {"CPayFlag", "P"}, {"TPayFlag", " "}, {"SPayFlag", " "}, {"RCDisbNum", Unstamped},
                             {"RTDisbNum", Unstamped}, {"RSDisbNum", Unstamped}, {"VDate", "2014-07-18"},
                             {"Reason", "WRONG TAXPAYER"}, {"CDisbNum", Unstamped}, {"TDisbNum", Unstamped},
                             {"SDisbNum", Unstamped}, {"SysDate", "2014-07-20"}});
    ExpectWholeRow(row("Select * from PCVoidReceipt"), voided);
    EXPECT_EQ(row("Select VDate from PCReceipt")["VDate"].toString(), "2014-07-20");
    ExpectWholeRow(row("Select * from PCMaster where BillNo = '  101'"), billAsBilled);
}

TEST_F(PCReceiptByEvents, AReceiptVoidedAtAnotherWorkstationMeanwhileIsNotVoidedAgain)
{
    voidedThereBeforeAccept(windows().show<frmPCVoidReceipt>(), database, dialogs, "PCReceipt", "PCVoidReceipt",
                            "PCMaster", recnum, "CPayFlag");
    ExpectWholeRow(row("Select * from PCMaster where BillNo = '  101'"), billAsBilled);
}

// Distribute Refunds puts the receipt's refund into distribution 03, or a distribution stamps the
// receipt itself, while the void is keyed: voided as called up, the refund paid out in 03 would be
// deleted, or the void row would say the receipt was never distributed.
TEST_F(PCReceiptByEvents, WhatTheVoidRestsOnChangedAtAnotherWorkstationMeanwhileIsNotWrittenOver)
{
    const ChangedBeforeVoid cases[] = {
        {"its refund distributed",
         {QStringLiteral("Update PCRefund set DisbNum = '201403' where RecNum = '%1' and RecNumID = 1").arg(recnum)},
         refundChangedText(recnum)},
        {"the receipt distributed to the county",
         {QStringLiteral("Update PCReceipt set CDisbNum = '201403' where Recnum = '%1'").arg(recnum)},
         receiptChangedText(recnum)},
    };
    const QVariantMap receipt = row("Select * from PCReceipt");
    for (const ChangedBeforeVoid& c : cases) {
        SCOPED_TRACE(c.name);
        database.exec("Delete from PCRefund");
        database.exec("Update PCReceipt set CDisbNum = '      '");
        insertWaitingRefund(database, "PCRefund", recnum, receipt);
        changedThereBeforeVoid(windows().show<frmPCVoidReceipt>(), database, dialogs, recnum, c);
        EXPECT_EQ(database.count("PCRefund"), 1);
        EXPECT_EQ(database.count("PCVoidReceipt"), 0);
    }
}

TEST_F(PCReceiptByEvents, ReprintTypedAndPrintedPrintsTheDuplicate)
{
    dialogs.type("1");
    reprintByKeys(windows().show<frmPCReprintReceipt>(), recnum);
    EXPECT_EQ(dialogs.texts(), QStringList({"Enter the number of receipts to print:", "Receipt Printed"}));
    const RecordingCanvas& c = printers.recorder("Receipt Printer");
    EXPECT_EQ(c.pageCount(), 1);
    EXPECT_TRUE(c.find("DUPLICATE RECEIPT"));
    EXPECT_TRUE(c.find("Control #: 12-0-C101"));
    EXPECT_TRUE(c.find("Check #/Cash: CASH"));
}

// ---- another workstation posts while the void's message is up

namespace {

// The void keyed and accepted; while "Receipt Voided" is up another workstation posts a receipt,
// waiting only a moment for the data file. Both are stored.
void voidWhileAnotherPosts(VoidReceiptWindow& w, TestDatabase& database, ScriptedDialogs& dialogs,
                           const QString& recnum, const char* voids)
{
    QString posted;
    dialogs.whileShown(QStringLiteral("Receipt Voided"), [&] { posted = postAtAnotherCopy(database.dataFile()); });
    voidByKeys(w, recnum, "KEYED ON THE WRONG BILL", "07/18/2014");
    EXPECT_EQ(dialogs.texts(), QStringList{"Receipt Voided"});
    ASSERT_TRUE(posted.startsWith("ok ")) << posted.toStdString();
    EXPECT_EQ(database.count("LKReceipt", QStringLiteral("Recnum = '%1' and BillNo = '    1'")
                                              .arg(second_writer::recnum(posted.mid(3).toLongLong()))),
              1);
    EXPECT_EQ(database.count(QLatin1String(voids), QStringLiteral("Recnum = '%1'").arg(recnum)), 1);
}

} // namespace

TEST_F(REReceiptByEvents, AnotherWorkstationPostsWhileTheVoidIsTold)
{
    voidWhileAnotherPosts(windows().show<frmREVoidReceipt>(), database, dialogs, recnum, "LKVoidReceipt");
}

TEST_F(PCReceiptByEvents, AnotherWorkstationPostsWhileTheVoidIsTold)
{
    voidWhileAnotherPosts(windows().show<frmPCVoidReceipt>(), database, dialogs, recnum, "PCVoidReceipt");
}
