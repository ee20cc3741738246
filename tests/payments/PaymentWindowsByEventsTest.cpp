#include "CollectorHands.h"
#include "DataFileRows.h"
#include "DataFileWaits.h"
#include "ShownMainWindow.h"
#include "WriterProcess.h"
#include "PCPaymentFixture.h"
#include "PaymentFixture.h"

#include "payments/frmPCRefund.h"
#include "payments/frmREReceivePayment.h"
#include "payments/frmRERefund.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"

#include <QTest>


using namespace hands;

namespace {

const QStringList PCAmountColumns = [] {
    QStringList c;
    for (const char* body : {"C", "T", "S"})
        for (const char* tax : {"PerCapita", "Occupation"})
            for (const char* prefix : {"", "D", "P"})
                c << QLatin1String(prefix) + QLatin1String(body) + QLatin1String(tax);
    return c;
}();

const QString ChangedText =
    QStringLiteral("Bill 101 was changed at another workstation after it was called up. Call it up again.");

// Another workstation's payment of bill 101 in full at face, with its receipt 0 of the day.
QStringList paidAtAnotherCopy(const char* master, const char* receipts, const char* counter, const char* masterFlags)
{
    return {QStringLiteral("Update %1 set %2 where BillNo = '  101'").arg(master, masterFlags),
            QStringLiteral("Insert into %1 (BillNo, Recnum, RDate, Payor, Checknum, CPayFlag, TPayFlag, SPayFlag) "
                           "Values ('  101', 'OTHER0000000', '2014-05-15', 'FIRST MORTGAGE CO', 'CHK1', 'F', 'F', 'F')")
                .arg(receipts),
            QStringLiteral("Update %1 set ReceiptNum = 1").arg(counter)};
}

const char* const REPaidFlags =
    "CPayFlag = 'F', TPayFlag = 'F', SPayFlag = 'F', TwpPaidFlag = ' ', StLtPaidFlag = ' ', StLtFlag = ' '";
const char* const PCPaidFlags = "CPayFlag = 'F', TPayFlag = 'F', SPayFlag = 'F'";

// Accept answered Yes after another workstation's change: the question, then the refusal under the
// window's caption, every row of every table as the other workstation left it, the window empty.
template <class Window>
void ExpectAcceptRefused(ScriptedDialogs& dialogs, const QString& dataFile, Window& w, const QString& message)
{
    const QStringList asTheOtherLeftIt = rowsOf(dataFile);
    dialogs.answer(DialogAnswer::Yes);
    click(w.cmdAccept);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?", message}));
    EXPECT_EQ(dialogs.shown().back().title, "Receive Payment");
    EXPECT_EQ(rowsOf(dataFile), asTheOtherLeftIt);
    // Emptied for the bill to be called up again.
    EXPECT_EQ(w.txtBillNo->text(), "");
    EXPECT_FALSE(w.cmdAccept->isEnabled());
}

// The look-up of bill 101 typed and left by Tab in w, shown, while another program keeps readers
// out of the data file (another copy's restore, a long run's commit): stopped, it says why and
// shows no bill; waited for, it shows the bill of owner once the other program lets go.
template <class Window>
void ExpectLookUpWaitsForAHold(ScriptedDialogs& dialogs, TestDatabase& database, Window& w, const char* owner)
{
    hands::settle();
    type(w.txtBillNo, "101");
    const UnderHold stopped = underExclusiveHold(
        database.dataFile(), database.folder(), [] { tab(); }, [](frmMessage& m) { click(m.cmdStopWaiting); });
    EXPECT_TRUE(stopped.shownWhileHeld);
    EXPECT_TRUE(stopped.endedWhileHeld);
    EXPECT_EQ(dialogs.texts(), QStringList{WaitStoppedText});
    EXPECT_EQ(w.txtName->text(), "");

    clickAndType(w.txtBillNo, "101");
    const UnderHold waited = underExclusiveHold(database.dataFile(), database.folder(), [] { tab(); });
    EXPECT_TRUE(waited.shownWhileHeld);
    EXPECT_EQ(w.txtName->text(), owner);
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_FALSE(windows().isLoaded<frmMessage>());
}

} // namespace

// The real estate payment window driven as the collector drives it, on the bill of the payment
// fixture, paid on 05/15/2014: county and township at face (115.00 and 80.00), the school at
// its discount (392.00), 587.00 in all.
class REPaymentByEvents : public PaymentTest
{
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        seedBillToReceive();
        database.insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", "Receipt Printer"}});
    }
    void TearDown() override { ResetProgramState(); }

    // The bill looked up, the owner taken as payor ("o") paying cash ("c"), each box left by Tab.
    frmREReceivePayment& billEntered()
    {
        frmREReceivePayment& w = windows().show<frmREReceivePayment>();
        hands::settle();
        type(w.txtBillNo, "101");
        tab();
        EXPECT_EQ(w.txtName->text(), "DOE JOHN");
        type(w.txtPayor, "o");
        tab();
        EXPECT_EQ(w.txtPayor->text(), "DOE JOHN");
        type(w.txtChecknum, "c");
        tab();
        EXPECT_EQ(w.txtChecknum->text(), "CASH");
        return w;
    }

    QVariantMap expectedReceipt(const QVariantMap& overrides) { return ownersCashReceiptOf101(overrides); }

    // After a wait for another program: the question and the payment's words, the payment stored
    // whole, the wait window gone.
    void expectStoredAfterTheWait(const QVariantMap& billBefore, const QString& recnum)
    {
        EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?", "Payment Received"}));
        expectOwnersCashPaymentOf101Stored(billBefore, recnum);
        EXPECT_FALSE(windows().isLoaded<frmMessage>());
    }

    FixedClock clock{QDate(2014, 5, 15)};
    ScriptedDialogs dialogs;
    FakePrinters printers;
    ShownMainWindow shown;
};

TEST_F(REPaymentByEvents, TypedTabbedAndAcceptedPostsThePaymentAndPrintsTheReceipt)
{
    const QVariantMap billBefore = row("Select * from LKMaster where BillNo = '  101'");
    frmREReceivePayment& w = billEntered();
    EXPECT_EQ(w.txtCTotal->text(), "$115.00");
    EXPECT_EQ(w.txtTTotal->text(), "$80.00");
    EXPECT_EQ(w.txtSTotal->text(), "$392.00");
    EXPECT_EQ(w.txtAmount->text(), "$587.00");
    click(w.chkPrintReceipt);
    ASSERT_TRUE(w.chkPrintReceipt->isChecked());

    dialogs.answer(DialogAnswer::Yes).type("1");
    click(w.cmdAccept);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?",
                                            "Enter the number of receipts to print:", "Payment Received"}));
    ExpectWholeRow(row("Select * from LKReceipt"), expectedReceipt({}));
    EXPECT_EQ(database.count("LKReceipt"), 1);
    // The bill's flags: county and township at face, the school at discount; no street-light split.
    ExpectWholeRow(row("Select * from LKMaster where BillNo = '  101'"),
                   WithColumns(billBefore, {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"TwpPaidFlag", " "},
                                       {"StLtPaidFlag", " "}, {"SPayFlag", "D"}, {"StLtFlag", " "}}));
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 1);

    const RecordingCanvas& printed = printers.recorder("Receipt Printer");
    EXPECT_EQ(printed.pageCount(), 1);
    EXPECT_TRUE(printed.find("Receipt #: 2014-05-15-0000"));
    EXPECT_TRUE(printed.find("Bill #:   101"));
    EXPECT_TRUE(printed.find("Check #/Cash: CASH"));

    // Cleared for the next bill, which is typed where the focus now is.
    EXPECT_TRUE(w.txtBillNo->hasFocus());
    EXPECT_EQ(w.txtName->text(), "");
    EXPECT_FALSE(w.cmdAccept->isEnabled());
}

// Another copy's run holds the data file's write lock longer than the driver waits (the posting
// failed after about 4 s with "database is locked"): Accept, Yes waits with the wait window and its
// button to stop, and once the other copy lets go the payment is stored as it would have been,
// under the receipt number after the one the other copy took.
TEST_F(REPaymentByEvents, APostingWaitsForAnotherCopysLongRunAndIsStoredOnceItLetsGo)
{
    const QVariantMap billBefore = row("Select * from LKMaster where BillNo = '  101'");
    frmREReceivePayment& w = billEntered();
    HoldingCopy other(database.folder());
    ASSERT_EQ(other.said(), "held");
    bool stopOffered = false;
    WhenWaitShown letGo(5000, [&](frmMessage& m) {
        stopOffered = m.cmdStopWaiting->isEnabled() && m.cmdStopWaiting->text() == "Stop Waiting";
        other.letGo();
    });
    dialogs.answer(DialogAnswer::Yes);
    click(w.cmdAccept);
    EXPECT_EQ(letGo.acted(), 1);
    EXPECT_TRUE(stopOffered);
    EXPECT_EQ(other.finish(), "committed");
    expectStoredAfterTheWait(billBefore, "201405150001");
}

// The collector clicks Stop Waiting while another copy holds the lock: nothing is written, the
// window says so in the program's words, and the bill stays on screen for another try.
TEST_F(REPaymentByEvents, TheCollectorStopsWaitingForAnotherCopyAndNothingIsWritten)
{
    frmREReceivePayment& w = billEntered();
    HoldingCopy other(database.folder());
    ASSERT_EQ(other.said(), "held");
    const QStringList before = rowsOf(database.dataFile());
    WhenWaitShown stop(0, [&](frmMessage& m) { click(m.cmdStopWaiting); });
    dialogs.answer(DialogAnswer::Yes);
    click(w.cmdAccept);
    EXPECT_EQ(stop.acted(), 1);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Are you sure you want to receive this payment?",
                           "The payment was not recorded: Another workstation was using the data file, and the wait "
                           "for it was stopped. Nothing was written; try again when the other workstation has "
                           "finished."}));
    EXPECT_EQ(dialogs.shown().back().title, "Receive Payment");
    EXPECT_EQ(rowsOf(database.dataFile()), before);
    EXPECT_FALSE(windows().isLoaded<frmMessage>());
    EXPECT_EQ(w.txtName->text(), "DOE JOHN");
    EXPECT_EQ(other.finish(), "committed");
}

// Another program keeps readers out of the data file as well as writers (another copy's restore,
// a long run's commit): Accept, Yes waits in the wait window while it holds the file, and the
// payment is stored as it would have been without it.
TEST_F(REPaymentByEvents, APostingWaitsWhileAnotherProgramKeepsReadersOutAndIsStored)
{
    const QVariantMap billBefore = row("Select * from LKMaster where BillNo = '  101'");
    frmREReceivePayment& w = billEntered();
    dialogs.answer(DialogAnswer::Yes);
    const UnderHold seen = underExclusiveHold(database.dataFile(), database.folder(), [&] { click(w.cmdAccept); });
    EXPECT_TRUE(seen.shownWhileHeld);
    expectStoredAfterTheWait(billBefore, "201405150000");
}

TEST_F(REPaymentByEvents, StopWaitingWhileAnotherProgramKeepsReadersOutWritesNothing)
{
    frmREReceivePayment& w = billEntered();
    const QStringList before = rowsOf(database.dataFile());
    dialogs.answer(DialogAnswer::Yes);
    const UnderHold seen = underExclusiveHold(
        database.dataFile(), database.folder(), [&] { click(w.cmdAccept); }, [](frmMessage& m) { click(m.cmdStopWaiting); });
    EXPECT_TRUE(seen.shownWhileHeld);
    EXPECT_TRUE(seen.endedWhileHeld);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?",
                                            QStringLiteral("The payment was not recorded: ") + WaitStoppedText}));
    EXPECT_EQ(rowsOf(database.dataFile()), before);
    EXPECT_EQ(w.txtName->text(), "DOE JOHN");
    EXPECT_FALSE(windows().isLoaded<frmMessage>());
}

TEST_F(REPaymentByEvents, ALookUpWaitsWhileAnotherProgramKeepsReadersOut)
{
    frmREReceivePayment& w = windows().show<frmREReceivePayment>();
    ExpectLookUpWaitsForAHold(dialogs, database, w, "DOE JOHN");
    EXPECT_EQ(w.txtAmount->text(), "$587.00");
}

// 617.00 received against 587.00 due: the 30.00 over is refunded, 10.00 to the payor and the
// rest to the owner, each payee and reason typed into the refund window.
TEST_F(REPaymentByEvents, AnOverpaymentIsRefundedThroughTheRefundWindowByKeysAndClicks)
{
    frmREReceivePayment& w = billEntered();
    ASSERT_TRUE(w.txtAmount->hasFocus());
    typeOver(w.txtAmount, "617");
    tab();
    EXPECT_EQ(w.txtAmount->text(), "$617.00");

    shown.onModal([&](QWidget& window) {
        auto& r = static_cast<frmRERefund&>(window);
        EXPECT_EQ(r.txtRefundLeft->text(), "$30.00");
        EXPECT_EQ(r.txtName->text(), "DOE JOHN");
        clickAndType(r.txtRefund, "10");
        tab();
        EXPECT_EQ(r.txtRefund->text(), "$10.00");
        clickAndType(r.txtName, "ROE RICHARD");
        clickAndType(r.txtDesc1, "OVERPAID");
        click(r.cmdApplyRefund);
        EXPECT_EQ(r.txtRefundLeft->text(), "$20.00");
        EXPECT_EQ(r.txtName->text(), "");
        // The rest to the owner.
        type(r.txtRefund, "20");
        tab();
        click(r.cmdDisplayOwnersAddress);
        EXPECT_EQ(r.txtName->text(), "DOE JOHN");
        clickAndType(r.txtDesc1, "PAID TWICE");
        click(r.cmdApplyRefund);
    });
    dialogs.answer(DialogAnswer::Yes).answer(DialogAnswer::Yes);
    click(w.cmdAccept);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Are you sure you want to receive this payment?", "Do you want to apply a refund of $30.00 ?",
                           "The total amount of the refund has been applied.", "Payment Received"}));
    EXPECT_FALSE(windows().isLoaded<frmRERefund>());

    ExpectWholeRow(row("Select * from LKReceipt"), expectedReceipt({{"Refund", 30.0}}));
    const QVariantMap refund{{"Control", "000101"}, {"BillNo", "  101"}, {"AdjNo", 0}, {"RecNum", "201405150000"},
                             {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"}, {"Addr1", "12 OAK LANE"},
                             {"Addr2", ""}, {"City", "ANYTOWN"}, {"State", "PA"}, {"ZipCode", "12345"},
                             {"ZipCode2", ""}, {"DisbNum", "201400"}, {"RDate", "2014-05-15"}};
    ASSERT_EQ(database.count("LKRefund"), 2);
    ExpectWholeRow(row("Select * from LKRefund where RecNumID = 1"),
                   WithColumns(refund, {{"RecNumID", 1}, {"Name", "ROE RICHARD"}, {"Desc1", "OVERPAID"}, {"Refund", 10.0}}));
    ExpectWholeRow(row("Select * from LKRefund where RecNumID = 2"),
                   WithColumns(refund, {{"RecNumID", 2}, {"Name", "DOE JOHN"}, {"Desc1", "PAID TWICE"}, {"Refund", 20.0}}));
}

// The per capita twin, paid on 07/20/2014: the county at penalty (16.50), township and school at
// discount (29.40 and 19.60), 65.50 in all.
class PCPaymentByEvents : public PCPaymentTest
{
protected:
    PCPaymentByEvents() { insertBill("  101"); }

    frmPCReceivePayment& billEntered()
    {
        frmPCReceivePayment& f = windows().show<frmPCReceivePayment>();
        hands::settle();
        // The window opens with the cursor in the bill box (it opened in the date box, and the
        // bill number typed went there instead).
        EXPECT_TRUE(f.txtBillNo->hasFocus());
        type(f.txtBillNo, "101");
        tab();
        EXPECT_EQ(f.txtName->text(), "DOE JANE");
        type(f.txtPayor, "o");
        tab();
        EXPECT_EQ(f.txtPayor->text(), "DOE JANE");
        type(f.txtChecknum, "c");
        tab();
        EXPECT_EQ(f.txtChecknum->text(), "CASH");
        return f;
    }

    // Each body's face, with its discount or penalty less the face beside it.
    QVariantMap expectedReceipt(const QVariantMap& overrides)
    {
        QVariantMap r{{"Control", "C101"}, {"BillNo", "  101"}, {"AdjNo", 0}, {"Recnum", "201407200000"},
                      {"Name", "DOE JANE"}, {"RDate", "2014-07-20"}, {"Overage", 0.0}, {"Refund", 0.0},
                      {"Payor", "DOE JANE"}, {"PAddr1", "12 OAK LANE"}, {"PAddr2", ""}, {"PCity", "ANYTOWN"},
                      {"PState", "PA"}, {"PZipCode", "12345"}, {"PZipCode2", ""}, {"Checknum", "CASH"},
                      {"CPayFlag", "P"}, {"TPayFlag", "D"}, {"SPayFlag", "D"}, {"CDisbNum", "      "},
                      {"TDisbNum", "      "}, {"SDisbNum", "      "}, {"VDate", QVariant()}};
        r = WithColumns(r, amounts(PCAmountColumns,
                              {{"CPerCapita", 5.0}, {"PCPerCapita", 0.5}, {"COccupation", 10.0}, {"PCOccupation", 1.0},
                               {"TPerCapita", 10.0}, {"DTPerCapita", -0.2}, {"TOccupation", 20.0},
                               {"DTOccupation", -0.4}, {"SPerCapita", 5.0}, {"DSPerCapita", -0.1},
                               {"SOccupation", 15.0}, {"DSOccupation", -0.3}}));
        return WithColumns(r, overrides);
    }

    ShownMainWindow shown;
};

TEST_F(PCPaymentByEvents, TypedTabbedAndAcceptedPostsThePaymentAndPrintsTheReceipt)
{
    const QVariantMap billBefore = row("Select * from PCMaster where BillNo = '  101'");
    frmPCReceivePayment& f = billEntered();
    EXPECT_EQ(f.txtCTotal->text(), "$16.50");
    EXPECT_EQ(f.txtTTotal->text(), "$29.40");
    EXPECT_EQ(f.txtSTotal->text(), "$19.60");
    EXPECT_EQ(f.txtAmount->text(), "$65.50");
    click(f.chkPrintReceipt);
    ASSERT_TRUE(f.chkPrintReceipt->isChecked());

    dialogs.answer(DialogAnswer::Yes).type("1");
    click(f.cmdAccept);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?",
                                            "Enter the number of receipts to print:", "Payment Received"}));
    ExpectWholeRow(row("Select * from PCReceipt"), expectedReceipt({}));
    ExpectWholeRow(row("Select * from PCMaster where BillNo = '  101'"),
                   WithColumns(billBefore, {{"CPayFlag", "P"}, {"TPayFlag", "D"}, {"SPayFlag", "D"}}));
    EXPECT_EQ(database.scalar("Select ReceiptNum from PCReceiptNum").toInt(), 1);

    const RecordingCanvas& printed = printers.recorder("Receipt Printer");
    EXPECT_EQ(printed.pageCount(), 1);
    EXPECT_TRUE(printed.find("Check #/Cash: CASH"));
    EXPECT_TRUE(f.txtBillNo->hasFocus());
    EXPECT_FALSE(f.cmdAccept->isEnabled());
}

// 80.50 received against 65.50 due: the 15.00 over goes to one payee, the owner's address shown
// by its button, in one apply.
TEST_F(PCPaymentByEvents, ALookUpWaitsWhileAnotherProgramKeepsReadersOut)
{
    ExpectLookUpWaitsForAHold(dialogs, database, windows().show<frmPCReceivePayment>(), "DOE JANE");
}

TEST_F(PCPaymentByEvents, AnOverpaymentIsRefundedThroughTheRefundWindowByKeysAndClicks)
{
    frmPCReceivePayment& f = billEntered();
    ASSERT_TRUE(f.txtAmount->hasFocus());
    typeOver(f.txtAmount, "80.50");
    tab();
    EXPECT_EQ(f.txtAmount->text(), "$80.50");

    shown.onModal([&](QWidget& window) {
        auto& r = static_cast<frmPCRefund&>(window);
        EXPECT_EQ(r.txtRefundLeft->text(), "$15.00");
        EXPECT_EQ(r.txtRefund->text(), "$15.00");
        clickAndType(r.txtName, "ROE RICHARD");
        click(r.cmdDisplayOwnersAddress);
        EXPECT_EQ(r.txtName->text(), "DOE JANE");
        clickAndType(r.txtDesc1, "OVERPAID");
        click(r.cmdApplyRefund);
    });
    dialogs.answer(DialogAnswer::Yes).answer(DialogAnswer::Yes);
    click(f.cmdAccept);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Are you sure you want to receive this payment?", "Do you want to apply a refund of $15.00 ?",
                           "The total amount of the refund has been applied.", "Payment Received"}));
    EXPECT_FALSE(windows().isLoaded<frmPCRefund>());
    ExpectWholeRow(row("Select * from PCReceipt"), expectedReceipt({{"Refund", 15.0}}));
    ASSERT_EQ(database.count("PCRefund"), 1);
    ExpectWholeRow(row("Select * from PCRefund"),
                   {{"Control", "C101"}, {"BillNo", "  101"}, {"AdjNo", 0}, {"RecNum", "201407200000"},
                    {"RecNumID", 1}, {"Name", "DOE JANE"}, {"Addr1", "12 OAK LANE"}, {"Addr2", ""},
                    {"City", "ANYTOWN"}, {"State", "PA"}, {"ZipCode", "12345"}, {"ZipCode2", ""},
                    {"Desc1", "OVERPAID"}, {"Refund", 15.0}, {"DisbNum", "201400"}, {"RDate", "2014-07-20"}});
}

// ---- a bill changed at another workstation between its look-up and Accept

// Another workstation paid the bill in full while this one's collector typed: Accept writes
// nothing, prints nothing and says which bill to call up again; the window is emptied.
TEST_F(REPaymentByEvents, ABillPaidAtAnotherWorkstationAfterItWasCalledUpIsNotPaidAgain)
{
    const QVariantMap billBefore = row("Select * from LKMaster where BillNo = '  101'");
    frmREReceivePayment& w = billEntered();
    ASSERT_EQ(changeAtAnotherCopy(paidAtAnotherCopy("LKMaster", "LKReceipt", "LKReceiptNum", REPaidFlags)), "committed");
    ExpectAcceptRefused(dialogs, database.dataFile(), w, ChangedText);
    EXPECT_EQ(dialogs.shown().back().icon, DialogIcon::Exclamation);

    // As the other workstation left them: its flags, its receipt, the counter.
    ExpectWholeRow(row("Select * from LKMaster where BillNo = '  101'"),
                   WithColumns(billBefore, {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}}));
    EXPECT_EQ(database.count("LKReceipt"), 1);
    EXPECT_EQ(database.scalar("Select Recnum from LKReceipt").toString(), "OTHER0000000");
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 1);
    EXPECT_EQ(database.count("LKRefund"), 0);

    // Emptied as after Clear Screen, for the bill to be called up again.
    EXPECT_TRUE(w.txtBillNo->hasFocus());
    EXPECT_EQ(w.txtName->text(), "");
    // Called up again, it is paid.
    type(w.txtBillNo, "101");
    tab();
    EXPECT_EQ(dialogs.texts().back(),
              "This Account has already been paid in full. You cannot receive a payment on this account.");
}

// An overpayment typed for a bill paid meanwhile: the refund question is answered, but no refund
// window asks for payees of a payment that cannot be posted.
TEST_F(REPaymentByEvents, NoRefundWindowOpensForABillPaidAtAnotherWorkstation)
{
    frmREReceivePayment& w = billEntered();
    typeOver(w.txtAmount, "617");
    tab();
    ASSERT_EQ(changeAtAnotherCopy(paidAtAnotherCopy("LKMaster", "LKReceipt", "LKReceiptNum", REPaidFlags)), "committed");
    const QStringList asTheOtherLeftIt = rowsOf(database.dataFile());

    shown.onModal([](QWidget&) { ADD_FAILURE() << "a refund window opened"; });
    dialogs.answer(DialogAnswer::Yes).answer(DialogAnswer::Yes);
    click(w.cmdAccept);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?",
                                            "Do you want to apply a refund of $30.00 ?", ChangedText}));
    EXPECT_EQ(rowsOf(database.dataFile()), asTheOtherLeftIt);
    EXPECT_FALSE(windows().isLoaded<frmRERefund>());
    EXPECT_EQ(w.txtBillNo->text(), "");
}

// The bill called up in its first version and adjusted again meanwhile: its amounts are no longer
// those shown, though no flag of the master row moved.
TEST_F(REPaymentByEvents, ABillAdjustedAtAnotherWorkstationAfterItWasCalledUpIsNotPosted)
{
    QStringList shared;
    const QStringList master = database.db().columnNamesOf("LKMaster");
    for (const QString& c : database.db().columnNamesOf("LKAdjust"))
        if (master.contains(c, Qt::CaseInsensitive) && c.compare("AdjNo", Qt::CaseInsensitive) != 0)
            shared << c;
    const QString columns = shared.join(", ");
    database.exec(QString("Insert into LKAdjust (%1, AdjNo, AdjDate) Select %1, 1, '2014-05-01' from LKMaster "
                          "where BillNo = '  101'")
                      .arg(columns));
    database.exec("Update LKMaster set AdjFlag = 'A' where BillNo = '  101'");

    frmREReceivePayment& w = billEntered();
    EXPECT_EQ(w.txtAdjNo->text(), "1");
    EXPECT_EQ(w.txtCTotal->text(), "$115.00");
    ASSERT_EQ(changeAtAnotherCopy({QString("Insert into LKAdjust (%1, AdjNo, AdjDate) Select %1, 2, '2014-05-15' "
                                           "from LKAdjust where BillNo = '  101' and AdjNo = 1")
                                       .arg(columns),
                                   "Update LKAdjust set County = 90, DCounty = 88.2, PCounty = 99 where AdjNo = 2"}),
              "committed");
    ExpectAcceptRefused(dialogs, database.dataFile(), w, ChangedText);
    EXPECT_EQ(database.count("LKReceipt"), 0);
}

TEST_F(PCPaymentByEvents, ABillPaidAtAnotherWorkstationAfterItWasCalledUpIsNotPaidAgain)
{
    const QVariantMap billBefore = row("Select * from PCMaster where BillNo = '  101'");
    frmPCReceivePayment& f = billEntered();
    ASSERT_EQ(changeAtAnotherCopy(paidAtAnotherCopy("PCMaster", "PCReceipt", "PCReceiptNum", PCPaidFlags)), "committed");
    ExpectAcceptRefused(dialogs, database.dataFile(), f, ChangedText);
    EXPECT_EQ(dialogs.shown().back().icon, DialogIcon::Exclamation);

    ExpectWholeRow(row("Select * from PCMaster where BillNo = '  101'"),
                   WithColumns(billBefore, {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}}));
    EXPECT_EQ(database.count("PCReceipt"), 1);
    EXPECT_EQ(database.scalar("Select Recnum from PCReceipt").toString(), "OTHER0000000");
    EXPECT_EQ(database.scalar("Select ReceiptNum from PCReceiptNum").toInt(), 1);
    EXPECT_EQ(database.count("PCRefund"), 0);

    EXPECT_TRUE(f.txtBillNo->hasFocus());
}

// A change to what the payment does not work from (the bank's code on the bill) posts as ever.
TEST_F(PCPaymentByEvents, AChangeThePaymentDoesNotWorkFromPostsAsEver)
{
    const QVariantMap billBefore = row("Select * from PCMaster where BillNo = '  101'");
    frmPCReceivePayment& f = billEntered();
    ASSERT_EQ(changeAtAnotherCopy({"Update PCMaster set BankFlag = 'B' where BillNo = '  101'"}), "committed");

    dialogs.answer(DialogAnswer::Yes);
    click(f.cmdAccept);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?", "Payment Received"}));
    ExpectWholeRow(row("Select * from PCReceipt"), expectedReceipt({}));
    ExpectWholeRow(row("Select * from PCMaster where BillNo = '  101'"),
                   WithColumns(billBefore, {{"BankFlag", "B"}, {"CPayFlag", "P"}, {"TPayFlag", "D"}, {"SPayFlag", "D"}}));
    EXPECT_EQ(database.scalar("Select ReceiptNum from PCReceiptNum").toInt(), 1);
}

// ---- a bill rebilled in place at another workstation between its look-up and Accept

namespace {

const QString RebilledText =
    QStringLiteral("The amounts of Bill 101 were changed at another workstation after it was called up. Call it up again.");

// What Edit Special Taxpayers and late billing write: amounts of the bill in force, no flag, no version.
struct Rebilled
{
    const char* name;
    QStringList statements;
    QLineEdit* (*total)(frmREReceivePayment&);  // the body's total box (real estate)
    const char* totalCalledUpAgain;
};

} // namespace

// The receipt would carry the amounts shown here and mark the body paid, short of what the other
// workstation billed. Accept writes nothing, says the amounts changed, and the window empties;
// called up again, the bill shows the new amounts.
TEST_F(REPaymentByEvents, ABillRebilledAtAnotherWorkstationAfterItWasCalledUpIsNotPaidAtTheOldAmounts)
{
    const Rebilled cases[] = {
        {"its street-light tax raised",
         {"Insert into Specpay (District, Ward, Control, TaxKey, Name, Amount) Values ('12', '0', '000101', 'STLT', "
          "'DOE JOHN', 25)",
          "Update LKMaster set S3Face = 25, DS3Face = 24.5, PS3Face = 27.5 where District = '12' and Ward = '0' and "
          "Control = '000101'"},
         [](frmREReceivePayment& w) { return w.txtTTotal; },
         "$85.00"},
        {"its school billed late",
         {"Update LKMaster set School = 420, DSchool = 411.6, PSchool = 462, Payment1 = 140, Payment2 = 140, "
          "Payment3 = 140, PenPayment1 = 154, PenPayment2 = 154, PenPayment3 = 154 where BillNo = '  101'"},
         [](frmREReceivePayment& w) { return w.txtSTotal; },
         "$411.60"},
    };
    for (const Rebilled& c : cases) {
        SCOPED_TRACE(c.name);
        database.exec("Delete from LKMaster");
        database.exec("Delete from Specpay");
        insertBill("  101");
        dialogs.clear();
        frmREReceivePayment& w = billEntered();
        EXPECT_EQ(w.txtAmount->text(), "$587.00");
        ASSERT_EQ(changeAtAnotherCopy(c.statements), "committed");
        ExpectAcceptRefused(dialogs, database.dataFile(), w, RebilledText);
        EXPECT_EQ(database.count("LKReceipt"), 0);
        EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 0);

        type(w.txtBillNo, "101");
        tab();
        EXPECT_EQ(c.total(w)->text(), c.totalCalledUpAgain);
        w.cmdClearScreen_Click();
    }
}

// The per capita twin: late billing refigured the township's per capita (12.00, 11.76 at its
// discount) while the collector typed.
TEST_F(PCPaymentByEvents, ABillRebilledAtAnotherWorkstationAfterItWasCalledUpIsNotPaidAtTheOldAmounts)
{
    frmPCReceivePayment& f = billEntered();
    ASSERT_EQ(changeAtAnotherCopy({"Update PCMaster set TPerCapita = 12, DTPerCapita = 11.76, PTPerCapita = 13.2 "
                                   "where BillNo = '  101'"}),
              "committed");
    ExpectAcceptRefused(dialogs, database.dataFile(), f, RebilledText);
    EXPECT_EQ(database.count("PCReceipt"), 0);

    type(f.txtBillNo, "101");
    tab();
    EXPECT_EQ(f.txtTTotal->text(), "$31.36");
}

// ---- rates saved at another workstation while the window is open

namespace {

const QString RatesChangedText = QStringLiteral(
    "The tax rates were changed at another workstation after this window read them. Call Bill 101 up again.");

// What a rate window of another workstation saved, and a body's total once the bill is called up
// again, worked out from the rates as saved there.
template <class Window>
struct RatesSavedThere
{
    const char* name;
    QString statement;
    QLineEdit* (*total)(Window&);
    const char* totalCalledUpAgain;
};

} // namespace

// The window read the billing dates when it opened; another workstation's rate window then saved
// others while the collector typed. The receipt would carry the periods and amounts of the old
// dates: Accept writes nothing, says the rates changed, and the window reads them again, so the
// bill called up again is due at the new periods.
TEST_F(REPaymentByEvents, ABillIsNotPaidAtThePeriodsOfRatesSavedOverAtAnotherWorkstation)
{
    const RatesSavedThere<frmREReceivePayment> cases[] = {
        // County and township, face on 05/15 till now, come into their discount (112.70 and 78.40).
        {"the discount date moved to 05/31",
         "Update Millfile set DiscDate = '2014-05-31' where District = '12' and Ward = '0'",
         [](frmREReceivePayment& w) { return w.txtCTotal; }, "$112.70"},
        // The school, at its late discount till now, is billed with the early run: at face on 05/15.
        {"the school billed in the early run",
         "Update Millfile set BillSchool = 'E' where District = '12' and Ward = '0'",
         [](frmREReceivePayment& w) { return w.txtSTotal; }, "$400.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seedInstallation(district);
        dialogs.clear();
        frmREReceivePayment& w = billEntered();
        EXPECT_EQ(w.txtAmount->text(), "$587.00");
        ASSERT_EQ(changeAtAnotherCopy({c.statement}), "committed");
        ExpectAcceptRefused(dialogs, database.dataFile(), w, RatesChangedText);
        EXPECT_EQ(dialogs.shown().back().icon, DialogIcon::Exclamation);
        // The bill unpaid, no receipt, the counter at 0.
        EXPECT_EQ(database.count("LKReceipt"), 0);
        EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 0);

        type(w.txtBillNo, "101");
        tab();
        EXPECT_EQ(c.total(w)->text(), c.totalCalledUpAgain);
        windows().closeAllExcept();
        hands::settle();
    }
}

// The per capita twin: the county's penalty date moved to 08/01, so the county, at penalty on
// 07/20 till now (16.50), is at face (15.00).
TEST_F(PCPaymentByEvents, ABillIsNotPaidAtThePeriodsOfRatesSavedOverAtAnotherWorkstation)
{
    frmPCReceivePayment& f = billEntered();
    EXPECT_EQ(f.txtAmount->text(), "$65.50");
    ASSERT_EQ(changeAtAnotherCopy({"Update Millfile set PenDate = '2014-08-01' where District = '12' and Ward = '0'"}),
              "committed");
    ExpectAcceptRefused(dialogs, database.dataFile(), f, RatesChangedText);
    EXPECT_EQ(database.count("PCReceipt"), 0);
    EXPECT_EQ(database.scalar("Select ReceiptNum from PCReceiptNum").toInt(), 0);

    type(f.txtBillNo, "101");
    tab();
    EXPECT_EQ(f.txtCTotal->text(), "$15.00");
}

// A rate the payment does not work from (a line the bills print) saved there: the payment posts as ever.
TEST_F(REPaymentByEvents, ARateRowChangeThePaymentDoesNotWorkFromPostsAsEver)
{
    frmREReceivePayment& w = billEntered();
    ASSERT_EQ(changeAtAnotherCopy({"Update Millfile set Line1 = 'JOHN COLLECTOR' where District = '12' and Ward = '0'"}),
              "committed");
    dialogs.answer(DialogAnswer::Yes);
    click(w.cmdAccept);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?", "Payment Received"}));
    ExpectWholeRow(row("Select * from LKReceipt"), expectedReceipt({}));
}

// ---- another workstation posts while a box of the payment is up

namespace {

// A box of a payment whose receipt is printed; the question comes before the posting takes the
// data file, the others after it let go.
struct PaymentBox
{
    const char* name;
    const char* text;
    bool beforeThePosting;
};

void PrintTo(const PaymentBox& b, std::ostream* os)
{
    *os << b.name;
}

const PaymentBox PaymentBoxes[] = {
    {"Question", "Are you sure you want to receive this payment?", true},
    {"Copies", "Enter the number of receipts to print:", false},
    {"Received", "Payment Received", false},
};

// Accept clicked, Yes and one copy answered; while the box is up another workstation posts a
// receipt, waiting only a moment for the data file. Its receipt is stored.
template <class Window>
void acceptWhileAnotherPosts(ScriptedDialogs& dialogs, TestDatabase& database, Window& w, const PaymentBox& box)
{
    click(w.chkPrintReceipt);
    ASSERT_TRUE(w.chkPrintReceipt->isChecked());
    QString posted;
    dialogs.whileShown(QLatin1String(box.text), [&] { posted = postAtAnotherCopy(database.dataFile()); });
    dialogs.answer(DialogAnswer::Yes).type("1");
    click(w.cmdAccept);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?",
                                            "Enter the number of receipts to print:", "Payment Received"}));
    ASSERT_TRUE(posted.startsWith("ok ")) << posted.toStdString();
    EXPECT_EQ(database.count("LKReceipt", QStringLiteral("Recnum = '%1' and BillNo = '    1'")
                                              .arg(second_writer::recnum(posted.mid(3).toLongLong()))),
              1);
}

} // namespace

class REPaymentBoxUp : public REPaymentByEvents, public ::testing::WithParamInterface<PaymentBox>
{
};

class PCPaymentBoxUp : public PCPaymentByEvents, public ::testing::WithParamInterface<PaymentBox>
{
};

// The two postings share the receipt counter: the one that takes the data file first has the
// lower number.
TEST_P(REPaymentBoxUp, AnotherWorkstationsPostingIsStored)
{
    acceptWhileAnotherPosts(dialogs, database, billEntered(), GetParam());
    ExpectWholeRow(row("Select * from LKReceipt where BillNo = '  101'"),
                   expectedReceipt({{"Recnum", GetParam().beforeThePosting ? "201405150001" : "201405150000"}}));
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 2);
}

TEST_P(PCPaymentBoxUp, AnotherWorkstationsPostingIsStored)
{
    acceptWhileAnotherPosts(dialogs, database, billEntered(), GetParam());
    ExpectWholeRow(row("Select * from PCReceipt"), expectedReceipt({}));
}

INSTANTIATE_TEST_SUITE_P(EachBox, REPaymentBoxUp, ::testing::ValuesIn(PaymentBoxes),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(EachBox, PCPaymentBoxUp, ::testing::ValuesIn(PaymentBoxes),
                         [](const auto& info) { return std::string(info.param.name); });
