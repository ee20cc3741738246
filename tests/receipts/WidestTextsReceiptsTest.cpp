// Receipts and their duplicates print an owner's texts at the widest the data file takes (the
// owner paying, so the payor's lines are the owner's too), each inside its own space: over no
// other text, rule, box or bar code, and on the page.

#include "FakePrinters.h"
#include "PCPaymentFixture.h"
#include "PaymentFixture.h"
#include "WidestTexts.h"

#include "payments/frmREReceivePayment.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "receipts/frmPCReprintReceipt.h"
#include "receipts/frmREReprintReceipt.h"

#include <QTest>

namespace {

// The one receipt just printed: the owner's lines given were printed (whole or cut short), and
// nothing runs over another thing or off the page.
void expectClearReceipt(const RecordingCanvas& c, const QStringList& given)
{
    ASSERT_EQ(c.pageCount(), 1);
    EXPECT_TRUE(c.documents().last().finished);
    expectPrintedClear(c, given);
}

// A duplicate of the receipt printed through its window, the number typed and Print clicked.
template <class Window>
void reprint(ScriptedDialogs& dialogs, const QString& recnum)
{
    Window& r = windows().show<Window>();
    r.txtRecnum->clear();
    QTest::keyClicks(r.txtRecnum, recnum);
    r.txtRecnum_LostFocus();
    ASSERT_TRUE(r.cmdPrint->isEnabled());
    dialogs.clear();
    dialogs.type("1");
    QTest::mouseClick(r.cmdPrint, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList({"Enter the number of receipts to print:", "Receipt Printed"}));
    r.close();
}

class REReceiptsAtWidest : public PaymentTest
{
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        ResetProgramState();
        CurrentTaxYear = "2014";
        database.insert("tbl_States", {{"State", "PA"}});
        database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
        database.insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", "Receipt Printer"}});
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        ResetProgramState();
    }

    FixedClock clock{QDate(2014, 5, 15)};
    ScriptedDialogs dialogs;
    FakePrinters printers;
};

class PCReceiptsAtWidest : public PCPaymentTest
{
protected:
    PCReceiptsAtWidest()
    {
        database.insert("tbl_States", {{"State", "PA"}});
        database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    }
    ~PCReceiptsAtWidest() override { windows().closeAllExcept(); }
};

} // namespace

TEST_F(REReceiptsAtWidest, TheReceiptAndItsDuplicatePrintEveryTextClear)
{
    RecordingCanvas& printed = printers.recorder("Receipt Printer");
    int n = 0;
    for (const WidestTexts& t : widestTexts()) {
        SCOPED_TRACE(t.style);
        const QString billNo = QStringLiteral("  %1").arg(201 + n++);
        QVariantMap bill = t.owner();
        bill.insert(t.property());
        bill.insert("ZipCode2", "6789");
        insertBill(billNo, bill);

        frmREReceivePayment& w = windows().show<frmREReceivePayment>();
        QTest::keyClicks(w.txtBillNo, billNo.trimmed());
        w.txtBillNo_LostFocus();
        ASSERT_EQ(w.txtName->text(), t.name);
        w.txtPayor->setText("o");
        w.txtPayor_LostFocus();
        w.txtChecknum->setText("c");
        w.txtChecknum_LostFocus();
        w.chkPrintReceipt->setChecked(true);
        printed.clearRecording();
        dialogs.clear();
        dialogs.answer(DialogAnswer::Yes).type("1");
        QTest::mouseClick(w.cmdAccept, Qt::LeftButton);
        ASSERT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?",
                                                "Enter the number of receipts to print:", "Payment Received"}));
        const QStringList given{t.name, t.coOwner, t.addr1, t.addr2, t.city, t.desc1, t.desc2, t.desc3};
        expectClearReceipt(printed, given);
        w.close();
        // Only the page gives way: the receipt row keeps the texts whole.
        const QVariantMap receipt = row("Select * from LKReceipt where BillNo = '" + billNo + "'");
        EXPECT_EQ(receipt["Name"], t.name);
        EXPECT_EQ(receipt["Map5"], t.map5);
        EXPECT_EQ(receipt["Payor"], t.name);
        EXPECT_EQ(receipt["PAddr2"], t.addr2);

        printed.clearRecording();
        reprint<frmREReprintReceipt>(dialogs, receipt["Recnum"].toString());
        expectClearReceipt(printed, given);
    }
}

TEST_F(PCReceiptsAtWidest, TheReceiptAndItsDuplicatePrintEveryTextClear)
{
    RecordingCanvas& printed = printers.recorder("Receipt Printer");
    int n = 0;
    for (const WidestTexts& t : widestTexts()) {
        SCOPED_TRACE(t.style);
        const QString billNo = QStringLiteral("  %1").arg(201 + n++);
        QVariantMap bill = t.person();
        bill.insert("ZipCode2", "6789");
        insertBill(billNo, bill);

        window().txtBillNo->clear();
        QTest::keyClicks(w->txtBillNo, billNo.trimmed());
        w->txtBillNo_LostFocus();
        enter("o", "c");
        w->chkPrintReceipt->setChecked(true);
        printed.clearRecording();
        dialogs.clear();
        dialogs.answer(DialogAnswer::Yes).type("1");
        QTest::mouseClick(w->cmdAccept, Qt::LeftButton);
        ASSERT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?",
                                                "Enter the number of receipts to print:", "Payment Received"}));
        const QStringList given{t.addr1, t.addr2, t.city};
        expectClearReceipt(printed, given);

        printed.clearRecording();
        reprint<frmPCReprintReceipt>(dialogs, row("Select Recnum from PCReceipt where BillNo = '" + billNo + "'")["Recnum"].toString());
        expectClearReceipt(printed, given);
    }
}
