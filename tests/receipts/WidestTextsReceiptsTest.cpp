// Receipts and their duplicates print an owner's texts at the widest the data file takes, a payor's
// at the widest the payment windows take and the installation's heading lines and municipality at
// theirs, each inside its own space: over no other text, rule, box or bar code, and on the page.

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

// A payor as wide as the payment windows take one: 50 characters a line and a city of 25.
struct WidePayor
{
    QString name, addr1, addr2, city;
};

WidePayor widePayor(const WidestTexts& t)
{
    return {t.coOwner, t.addr2, t.addr1,
            t.city == widestTexts()[0].city ? QStringLiteral("MECHANICSBURG-WOMELSDORFS") : t.city.left(25)};
}

// The payor's boxes filled as the collector types them over the owner's lines.
template <class Window>
void typePayor(Window& w, const WidePayor& p)
{
    const std::pair<QLineEdit*, QString> boxes[] = {{w.txtPayor, p.name},       {w.txtPAddr1, p.addr1},
                                                    {w.txtPAddr2, p.addr2},     {w.txtPCity, p.city},
                                                    {w.txtPZipCode, "17055"},   {w.txtPZipCode2, "6789"}};
    for (const auto& [box, text] : boxes) {
        box->clear();
        // Each letter typed as its key sends it, a letter beyond ASCII too.
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        ASSERT_EQ(box->text(), text);
    }
}

// The one receipt just printed: the texts given were printed (whole, smaller or cut short), and
// nothing runs over another thing or off the page. A party's or the property's line cut short was
// first set two points smaller; each city line ends in its state and ZIP code whole, its city giving way.
void expectClearReceipt(const RecordingCanvas& c, const WidestTexts& t, const WidePayor& p, const QStringList& given)
{
    ASSERT_EQ(c.pageCount(), 1);
    EXPECT_TRUE(c.documents().last().finished);
    const InstallationTexts& office = t.installation;
    expectPrintedClear(c, given + QStringList{p.name, p.addr1, p.addr2, office.lines[0], office.lines[1], office.lines[2],
                                              office.municipality});
    const struct
    {
        QString city, ending;
    } cityLines[] = {{p.city, ", PA.  17055-6789"}, {t.city, ", PA.  12345-6789"}};
    for (const auto& line : cityLines) {
        int found = 0;
        for (const auto& r : c.texts()) {
            if (r.text.endsWith(line.ending)) {
                ++found;
                EXPECT_TRUE(line.city.startsWith(r.text.chopped(line.ending.size()))) << r.text.toStdString();
            }
        }
        EXPECT_EQ(found, 1) << line.ending.toStdString();
    }
    // The parties' lines and the property's, in 12 points at x = 1200 and 6250.
    for (const auto& r : c.texts()) {
        if (r.x != 1200 && r.x != 6250)
            continue;
        for (const QString& whole : given + QStringList{p.name, p.addr1, p.addr2}) {
            if (r.text.size() >= 10 && r.text != whole && whole.startsWith(r.text)) {
                EXPECT_EQ(r.font.size, 10) << "cut at " << r.font.size << " points: " << r.text.toStdString();
            }
        }
    }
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
    for (const WidestTexts& t : widestTextSets()) {
        SCOPED_TRACE(t.style);
        giveInstallationTexts(database, t.installation);
        const WidePayor payor = widePayor(t);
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
        typePayor(w, payor);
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
        expectClearReceipt(printed, t, payor, given);
        w.close();
        // Only the page gives way: the receipt row keeps the texts whole.
        const QVariantMap receipt = row("Select * from LKReceipt where BillNo = '" + billNo + "'");
        EXPECT_EQ(receipt["Name"], t.name);
        EXPECT_EQ(receipt["Map5"], t.map5);
        EXPECT_EQ(receipt["Payor"], payor.name);
        EXPECT_EQ(receipt["PAddr2"], payor.addr2);
        EXPECT_EQ(receipt["PCity"], payor.city);

        printed.clearRecording();
        reprint<frmREReprintReceipt>(dialogs, receipt["Recnum"].toString());
        expectClearReceipt(printed, t, payor, given);
    }
}

TEST_F(PCReceiptsAtWidest, TheReceiptAndItsDuplicatePrintEveryTextClear)
{
    RecordingCanvas& printed = printers.recorder("Receipt Printer");
    int n = 0;
    for (const WidestTexts& t : widestTextSets()) {
        SCOPED_TRACE(t.style);
        giveInstallationTexts(database, t.installation);
        const WidePayor payor = widePayor(t);
        const QString billNo = QStringLiteral("  %1").arg(201 + n++);
        QVariantMap bill = t.person();
        bill.insert("ZipCode2", "6789");
        insertBill(billNo, bill);

        window().txtBillNo->clear();
        QTest::keyClicks(w->txtBillNo, billNo.trimmed());
        w->txtBillNo_LostFocus();
        enter("o", "c");
        typePayor(*w, payor);
        w->chkPrintReceipt->setChecked(true);
        printed.clearRecording();
        dialogs.clear();
        dialogs.answer(DialogAnswer::Yes).type("1");
        QTest::mouseClick(w->cmdAccept, Qt::LeftButton);
        ASSERT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?",
                                                "Enter the number of receipts to print:", "Payment Received"}));
        const QStringList given{t.addr1, t.addr2, t.city};
        expectClearReceipt(printed, t, payor, given);

        printed.clearRecording();
        reprint<frmPCReprintReceipt>(dialogs, row("Select Recnum from PCReceipt where BillNo = '" + billNo + "'")["Recnum"].toString());
        expectClearReceipt(printed, t, payor, given);
    }
}
