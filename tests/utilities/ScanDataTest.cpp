#include "PaymentFixture.h"

#include "DataFileRows.h"
#include "FakePrinters.h"
#include "RecordingCanvas.h"
#include "ShownMainWindow.h"

#include "app/frmLevykeep.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/Barcode.h"
#include "bills/TaxBillParts.h"
#include "bills/frmREAdjustTaxBill.h"
#include "bills/frmREPrintTaxBills.h"
#include "payments/ReceiptFrame.h"
#include "payments/frmPCReceivePayment.h"
#include "payments/frmREReceivePayment.h"
#include "receipts/frmPCReprintReceipt.h"
#include "receipts/frmREVoidReceipt.h"
#include "utilities/ScanData.h"
#include "utilities/frmScanData.h"

#include "platform/KeepAnswering.h"
#include "platform/frmMessage.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using Verdict = ScanCode::Verdict;

TEST(ScanCode, KindLengthAndNumber)
{
    const struct {
        const char* name;
        const char* text;
        Verdict verdict;
        ScanCodeKind kind;
        const char* number;
        bool complete;  // the next key starts the processing
    } cases[] = {
        {"empty", "", Verdict::Invalid, ScanCodeKind::None, "", false},
        {"one character", "2", Verdict::Invalid, ScanCodeKind::None, "", false},
        {"real estate county bill", "201412000101", Verdict::Code, ScanCodeKind::RealEstateBill, "000101", true},
        {"real estate school bill", "309907000101", Verdict::Code, ScanCodeKind::RealEstateBill, "000101", true},
        {"per capita early bill", "211412000201", Verdict::Code, ScanCodeKind::PerCapitaBill, "000201", true},
        {"per capita late bill", "311412000201", Verdict::Code, ScanCodeKind::PerCapitaBill, "000201", true},
        {"real estate receipt", "40201403150001", Verdict::Code, ScanCodeKind::RealEstateReceipt, "201403150001", true},
        {"per capita receipt", "41201405010003", Verdict::Code, ScanCodeKind::PerCapitaReceipt, "201405010003", true},
        {"trailing blanks are not counted", "201412000101  ", Verdict::Code, ScanCodeKind::RealEstateBill, "000101",
         true},
        {"control number short by one", "20141200010", Verdict::Invalid, ScanCodeKind::RealEstateBill, "", false},
        {"bill kind with 13 characters", "2014120001011", Verdict::Invalid, ScanCodeKind::RealEstateBill, "", false},
        {"receipt kind with 12 characters", "402014031500", Verdict::Invalid, ScanCodeKind::RealEstateReceipt, "", false},
        {"receipt kind with 15 characters", "402014031500011", Verdict::Invalid, ScanCodeKind::RealEstateReceipt, "",
         false},
        {"unknown kind", "551412000101", Verdict::NoKind, ScanCodeKind::None, "", false},
        {"leading blank: no kind", " 201412000101", Verdict::NoKind, ScanCodeKind::None, "", false},
        {"kind only", "20", Verdict::Invalid, ScanCodeKind::RealEstateBill, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScanCode code = classifyScanCode(QString::fromLatin1(c.text));
        EXPECT_EQ(code.verdict, c.verdict);
        EXPECT_EQ(code.kind, c.kind);
        EXPECT_EQ(code.number, QString::fromLatin1(c.number));
        EXPECT_EQ(isCompleteScanCode(QString::fromLatin1(c.text)), c.complete);
    }
}

TEST(ScanCode, DefaultActionFollowsTheOpeningWindowByItsExactName)
{
    EXPECT_EQ(defaultScanAction("frmPCReceivePayment"), ScanAction::Payment);
    EXPECT_EQ(defaultScanAction("frmREAdjustTaxBill"), ScanAction::Adjust);
    EXPECT_EQ(defaultScanAction("frmPCAddressChange"), ScanAction::Address);
    EXPECT_EQ(defaultScanAction("frmREVoidReceipt"), ScanAction::VoidReceipt);
    EXPECT_EQ(defaultScanAction("frmPCReprintReceipt"), ScanAction::ReprintReceipt);
    EXPECT_EQ(defaultScanAction("frmREPrintTaxBills"), ScanAction::TaxBill);
    EXPECT_EQ(defaultScanAction("frmREQueryLK"), std::nullopt);
    EXPECT_EQ(defaultScanAction("frmrereceivepayment"), std::nullopt);
    EXPECT_EQ(defaultScanAction(""), std::nullopt);
}

// The codes the documents print come back whole through the bars a scanner reads.
TEST(ScanCode, PrintedCodesRoundTripThroughTheBars)
{
    const auto scanned = [](const QString& printed) {
        const QString bars = code39Data(printed);
        return bars.mid(1, bars.size() - 2);  // the scanner sends what is between the start and stop
    };
    const ScanCode bill = classifyScanCode(scanned(BillBarcodeText("20", QDate(2014, 2, 1), "12", "000101")));
    EXPECT_EQ(bill.verdict, Verdict::Code);
    EXPECT_EQ(bill.kind, ScanCodeKind::RealEstateBill);
    EXPECT_EQ(bill.number, "000101");

    RecordingCanvas canvas;
    ReceiptFrame::printReceiptStamp(canvas, 0, "201403150001", "2014", QDate(2014, 3, 15), 25, "41");
    const RecordingCanvas::Text* stamp = canvas.find("*(41201403150001*");
    ASSERT_NE(stamp, nullptr);
    const ScanCode receipt = classifyScanCode(scanned(stamp->text));
    EXPECT_EQ(receipt.verdict, Verdict::Code);
    EXPECT_EQ(receipt.kind, ScanCodeKind::PerCapitaReceipt);
    EXPECT_EQ(receipt.number, "201403150001");
}

// Real estate bills "  101" (two receipts, the later one voided) and "  102" (homestead, no
// receipt); per capita bills "  201" (one receipt) and "  202" (none); a receipt whose bill row is gone.
class ScanLookUp : public PaymentTest
{
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        insertBill("  101");
        insertBill("  102", {{"HFFlag", "A"}});
        database.insert("PCMaster", {{"District", "12"}, {"Ward", "0"}, {"Control", "000201"}, {"BillNo", "  201"},
                                     {"Name", "ROE JANE"}, {"TaxYear", "2014"}, {"CPerCapita", 5.0}});
        database.insert("PCMaster", {{"District", "12"}, {"Ward", "0"}, {"Control", "000202"}, {"BillNo", "  202"},
                                     {"Name", "ROE JIM"}, {"TaxYear", "2014"}, {"CPerCapita", 5.0}});
        receipt("LKReceipt", "201404010002", "000101", "  101");
        receipt("LKReceipt", "201403150001", "000101", "  101");
        database.insert("LKVoidReceipt", {{"BillNo", "  101"}, {"RecNum", "201404010002"}, {"RDate", "2014-04-01"}, {"VDate", "2014-04-02"},
                                          {"SysDate", "2014-04-02"}});
        receipt("PCReceipt", "201405010003", "000201", "  201");
        receipt("LKReceipt", "201405050009", "000999", "  999");
    }
    void receipt(const char* table, const char* recnum, const char* control, const char* billNo)
    {
        database.insert(table, {{"Recnum", recnum}, {"Control", control}, {"BillNo", billNo}, {"RDate", "2014-03-15"}});
    }
    // What the payment window that a scan hands over to needs: the program's state afresh, a state
    // for its lists and a receipt printer.
    void readyForThePaymentWindow()
    {
        ResetProgramState();
        database.insert("tbl_States", {{"State", "PA"}});
        database.insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", "Receipt Printer"}});
    }
};

TEST_F(ScanLookUp, FindsTheBillOrReceiptOfEachKind)
{
    const QString noReceipts = "There Are No Receipts For This Bill Number";
    const QString notOnFile = "Bill Number Not On File";
    const struct {
        const char* name;
        const char* code;
        ScanAction action;
        const char* refusal;  // nullptr: found
        TaxKind kind;
        const char* billNo;
        const char* recnum;
        const char* hfFlag;  // as stored: the fixture's blank flags are one blank
    } cases[] = {
        {"bill for a payment", "201412000101", ScanAction::Payment, nullptr, TaxKind::RealEstate, "  101", "", " "},
        {"other year and district digits", "309907000101", ScanAction::Adjust, nullptr, TaxKind::RealEstate, "  101",
         "", " "},
        {"bill to void: its latest receipt, voided or not", "201412000101", ScanAction::VoidReceipt, nullptr,
         TaxKind::RealEstate, "  101", "201404010002", " "},
        {"bill to reprint without receipts", "201412000102", ScanAction::ReprintReceipt, "no receipts",
         TaxKind::RealEstate, "", "", ""},
        {"homestead bill for its tax bill", "201412000102", ScanAction::TaxBill, nullptr, TaxKind::RealEstate,
         "  102", "", "A"},
        {"per capita bill", "211412000201", ScanAction::Address, nullptr, TaxKind::PerCapita, "  201", "", ""},
        {"per capita bill to void without receipts", "311412000202", ScanAction::VoidReceipt, "no receipts",
         TaxKind::PerCapita, "", "", ""},
        {"per capita receipt for its tax bill", "41201405010003", ScanAction::TaxBill, nullptr, TaxKind::PerCapita,
         "  201", "201405010003", ""},
        {"receipt for a payment: the bill of the receipt", "40201403150001", ScanAction::Payment, nullptr,
         TaxKind::RealEstate, "  101", "201403150001", " "},
        {"control number not on file", "201412999999", ScanAction::Payment, "not on file", TaxKind::RealEstate, "",
         "", ""},
        {"receipt whose bill row is gone", "40201405050009", ScanAction::VoidReceipt, "not on file",
         TaxKind::RealEstate, "", "", ""},
        {"receipt number not on file", "41201405010099", ScanAction::ReprintReceipt, "not on file", TaxKind::PerCapita,
         "", "", ""},
        {"an apostrophe is only a character", "20141200'101", ScanAction::Payment, "not on file", TaxKind::RealEstate,
         "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScanCode code = classifyScanCode(QString::fromLatin1(c.code));
        ASSERT_EQ(code.verdict, Verdict::Code);
        const auto found = lookUpScannedCode(database.db(), code, c.action);
        if (c.refusal) {
            ASSERT_TRUE(std::holds_alternative<ScanRefusal>(found));
            EXPECT_EQ(std::get<ScanRefusal>(found).text,
                      QLatin1String(c.refusal) == QLatin1String("no receipts") ? noReceipts : notOnFile);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<ScannedItem>(found));
        const ScannedItem& item = std::get<ScannedItem>(found);
        EXPECT_EQ(item.taxKind, c.kind);
        EXPECT_EQ(item.billNo, QString::fromLatin1(c.billNo));
        EXPECT_EQ(item.recnum, QString::fromLatin1(c.recnum));
        EXPECT_EQ(item.hfFlag, QString::fromLatin1(c.hfFlag));
    }
}

// The scan window opened by a "*" typed into a task window, as the scanner does it. The modal
// loop is replaced by a plain show, so the keys that follow arrive while it is open.
class ScanWindow : public ScanLookUp
{
protected:
    void SetUp() override
    {
        ScanLookUp::SetUp();
        readyForThePaymentWindow();
        database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
        windows().setModalRunner([](QWidget& w) { w.show(); });
    }
    void TearDown() override
    {
        windows().setModalRunner(nullptr);
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetProgramState();
    }

    FixedClock clock{QDate(2014, 5, 15)};
    ScriptedDialogs dialogs;
    FakePrinters printers;
    frmLevykeep main;
};

TEST_F(ScanWindow, CodeTypedIntoEitherPaymentWindowOpensTheBillOfItsKindWithNoStarLeft)
{
    const struct {
        const char* name;
        bool fromPerCapitaWindow;
        const char* keys;
        Qt::Key end;  // the key with which the scanner ends the code, when it sends no "*"
        bool realEstate;
        const char* billNo;
        const char* ownerName;
    } cases[] = {
        {"closing star, real estate window", false, "*201412000101*", Qt::Key_unknown, true, "  101", "DOE JOHN"},
        {"Enter, per capita window", true, "*211412000201", Qt::Key_Return, false, "  201", "ROE JANE"},
        {"Escape, real estate window", false, "*201412000101", Qt::Key_Escape, true, "  101", "DOE JOHN"},
        {"real estate code from the per capita window", true, "*201412000102*", Qt::Key_unknown, true, "  102",
         "DOE JOHN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* opener = c.fromPerCapitaWindow ? windows().show<frmPCReceivePayment>().txtBillNo
                                                  : windows().show<frmREReceivePayment>().txtBillNo;
        QTest::keyClicks(opener, QString::fromLatin1(c.keys));
        if (c.end != Qt::Key_unknown)
            QTest::keyClick(opener, c.end);
        EXPECT_FALSE(windows().isLoaded<frmScanData>());
        if (c.realEstate) {
            frmREReceivePayment* w = windows().find<frmREReceivePayment>();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->txtBillNo->text(), QString::fromLatin1(c.billNo));
            EXPECT_EQ(w->txtName->text(), QString::fromLatin1(c.ownerName));
        } else {
            frmPCReceivePayment* w = windows().find<frmPCReceivePayment>();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->txtBillNo->text(), QString::fromLatin1(c.billNo));
            EXPECT_EQ(w->txtName->text(), QString::fromLatin1(c.ownerName));
        }
        EXPECT_FALSE(opener->text().contains('*'));
        EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join(" | ").toStdString();
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ScanWindow, TaxBillWindowGetsOneMailerAndTheCouponsOfTheHomesteadFlag)
{
    frmREPrintTaxBills& bills = windows().show<frmREPrintTaxBills>();
    QTest::keyClicks(bills.txtBillNo, "*201412000102*");
    EXPECT_EQ(ScanCallerFormName, "frmREPrintTaxBills");
    EXPECT_EQ(bills.txtBillNo->text(), "  102");
    EXPECT_EQ(bills.txtNumberOfMailers->text(), "1");
    EXPECT_TRUE(bills.chkPrintHomestead->isChecked());

    bills.txtBillNo->clear();
    QTest::keyClicks(bills.txtBillNo, "*201412000101*");
    EXPECT_EQ(bills.txtBillNo->text(), "  101");
    EXPECT_FALSE(bills.chkPrintHomestead->isChecked());

    // "A " is no homestead flag of the list: no coupons, as the query hands it over.
    database.exec("Update LKMaster set HFFlag = 'A ' where BillNo = '  101'");
    bills.txtBillNo->clear();
    QTest::keyClicks(bills.txtBillNo, "*201412000101*");
    EXPECT_EQ(bills.txtBillNo->text(), "  101");
    EXPECT_FALSE(bills.chkPrintHomestead->isChecked());
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(printers.recorder("Office Laser").pageCount(), 0);  // nothing printed until OK is pressed
}

// The action follows the opening window; the target's own look-up reports in its own words.
TEST_F(ScanWindow, ReceiptAndAdjustmentActionsReachTheirWindows)
{
    // A bill code in the void window: the bill's latest receipt, voided already.
    frmREVoidReceipt& voids = windows().show<frmREVoidReceipt>();
    QTest::keyClicks(voids.txtRecnum, "*201412000101*");
    EXPECT_EQ(dialogs.texts(), QStringList{"Receipt Has Already Been Voided on 04/02/2014"});
    EXPECT_FALSE(voids.txtRecnum->text().contains('*'));
    dialogs.clear();

    // A per capita receipt code in the per capita reprint window.
    frmPCReprintReceipt& reprint = windows().show<frmPCReprintReceipt>();
    QTest::keyClicks(reprint.txtRecnum, "*41201405010003*");
    EXPECT_EQ(reprint.txtRecnum->text(), "201405010003");
    EXPECT_EQ(reprint.txtName->text(), "ROE JANE");
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join(" | ").toStdString();

    // A "*" in the adjustment window's action list while its bill box is empty.
    frmREAdjustTaxBill& adjust = windows().show<frmREAdjustTaxBill>();
    QTest::keyClicks(adjust.cboAction, "*40201403150001*");
    EXPECT_EQ(adjust.cboAction->currentIndex(), 0);
    EXPECT_EQ(adjust.txtBillNo->text(), "  101");
    EXPECT_EQ(adjust.txtName->text(), "DOE JOHN");
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(ScanWindow, RefusalsTellWhyEmptyTheBoxAndKeepTheWindowOpen)
{
    ScanCallerFormName = "frmREQueryLK";
    frmScanData& w = windows().show<frmScanData>();
    EXPECT_TRUE(w.optPayment->isChecked());  // an opener the table does not list changes nothing
    const struct {
        const char* name;
        const char* text;
        bool voidAction;
        const char* message;  // nullptr: nothing said and the text stays
    } cases[] = {
        {"empty box", "", false, "Invalid Scan - Please Retry"},
        {"short control number", "20141200010", false, "Invalid Scan - Please Retry"},
        {"no bill of that control", "201412999999", false, "Bill Number Not On File"},
        {"bill without receipts", "201412000102", true, "There Are No Receipts For This Bill Number"},
        {"no known kind", "551412000101", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        (c.voidAction ? w.optVoidReceipt : w.optPayment)->setChecked(true);
        w.txtScanData->setText(QString::fromLatin1(c.text));
        w.cmdAccept_Click();
        ASSERT_TRUE(windows().isLoaded<frmScanData>());
        if (!c.message) {
            EXPECT_TRUE(dialogs.shown().empty());
            EXPECT_EQ(w.txtScanData->text(), QString::fromLatin1(c.text));
            continue;
        }
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "Scan Data");
        EXPECT_EQ(dialogs.shown()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
        EXPECT_EQ(w.txtScanData->text(), "");
    }
    EXPECT_FALSE(windows().isLoaded<frmREReceivePayment>());
}

// The scan window as the collector meets it at the counter: the main window shown and active, a
// "*" typed into the payment window's bill box, and every further key typed into whatever holds
// the focus, one at a time, as a scanner or the collector types them.
class ScanAtTheCounter : public ScanLookUp
{
protected:
    void SetUp() override
    {
        ScanLookUp::SetUp();
        readyForThePaymentWindow();
        // Shown and active, as the modal loop would leave it; the keys then arrive while it is open.
        shown.onModal([this](QWidget&) { ++scanWindowsOpened; });
    }
    void TearDown() override
    {
        windows().setModalRunner(nullptr);
        windows().closeAllExcept();
        hands::settle();
        ResetProgramState();
    }

    // The desktop gives the main window its activation back when the scan window closes; the
    // offscreen platform does not.
    void mainWindowActive()
    {
        if (QApplication::activeWindow())
            return;
        shown.main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.main));
    }

    // Each key to the widget that holds the focus when it arrives.
    void typeKeys(const QString& keys)
    {
        for (const QChar c : keys) {
            mainWindowActive();
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            hands::settle();
        }
    }

    frmScanData* openFrom(frmREReceivePayment& pay)
    {
        mainWindowActive();
        hands::type(pay.txtBillNo, "*");
        frmScanData* scan = windows().find<frmScanData>();
        EXPECT_NE(scan, nullptr);
        return scan;
    }

    FixedClock clock{QDate(2014, 5, 15)};
    ScriptedDialogs dialogs;
    FakePrinters printers;
    ShownMainWindow shown;
    int scanWindowsOpened = 0;
};

TEST_F(ScanAtTheCounter, EscapeClosesTheWindowAsExitDoesAndChangesNothing)
{
    const struct {
        const char* name;
        const char* typed;
        bool onExitButton;  // the focus moved onto Exit before the key
    } cases[] = {
        {"empty box", "", false},
        {"part of a code typed", "20", false},
        {"part of a code, Escape on the Exit button", "20", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmREReceivePayment& pay = windows().show<frmREReceivePayment>();
        const QStringList before = rowsOf(database.dataFile());
        frmScanData* scan = openFrom(pay);
        ASSERT_NE(scan, nullptr);
        hands::type(scan->txtScanData, QString::fromLatin1(c.typed));
        EXPECT_EQ(scan->txtScanData->text(), QString::fromLatin1(c.typed));
        if (c.onExitButton)
            scan->cmdExit->setFocus();
        hands::key(Qt::Key_Escape);
        EXPECT_FALSE(windows().isLoaded<frmScanData>());
        ASSERT_TRUE(windows().isLoaded<frmREReceivePayment>());
        EXPECT_EQ(pay.txtBillNo->text(), "");
        EXPECT_EQ(pay.txtName->text(), "");
        EXPECT_FALSE(pay.cmdAccept->isEnabled());
        EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(rowsOf(database.dataFile()), before);
        windows().closeAllExcept();
        hands::settle();
    }

    // An Escape that follows a whole code ends it as any key does; spent on a code the window
    // refuses, it leaves the window open, and the next one closes it.
    frmREReceivePayment& pay = windows().show<frmREReceivePayment>();
    frmScanData* scan = openFrom(pay);
    ASSERT_NE(scan, nullptr);
    hands::type(scan->txtScanData, "201412999999");
    hands::key(Qt::Key_Escape);
    EXPECT_EQ(dialogs.texts(), QStringList{"Bill Number Not On File"});
    ASSERT_TRUE(windows().isLoaded<frmScanData>());
    EXPECT_EQ(scan->txtScanData->text(), "");
    hands::key(Qt::Key_Escape);
    EXPECT_FALSE(windows().isLoaded<frmScanData>());
    EXPECT_EQ(pay.txtBillNo->text(), "");
}

// Keys that put nothing into the box: the window stays open with what the box held.
TEST_F(ScanAtTheCounter, KeysTheBoxDoesNotTakeLeaveTheWindowOpen)
{
    frmREReceivePayment& pay = windows().show<frmREReceivePayment>();
    const QStringList before = rowsOf(database.dataFile());
    frmScanData* scan = openFrom(pay);
    ASSERT_NE(scan, nullptr);
    hands::type(scan->txtScanData, "20");
    const struct {
        const char* name;
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers modifiers;
        bool onExitButton;
    } cases[] = {
        {"F1", Qt::Key_F1, "", Qt::NoModifier, false},
        {"F12", Qt::Key_F12, "", Qt::NoModifier, false},
        {"Page Up", Qt::Key_PageUp, "", Qt::NoModifier, false},
        {"Page Down on the Exit button", Qt::Key_PageDown, "", Qt::NoModifier, true},
        {"Up arrow", Qt::Key_Up, "", Qt::NoModifier, false},
        {"Insert", Qt::Key_Insert, "", Qt::NoModifier, false},
        {"a scanner's start-of-text character", Qt::Key_unknown, QString(QChar(0x02)), Qt::NoModifier, false},
        {"a group separator", Qt::Key_unknown, QString(QChar(0x1d)), Qt::NoModifier, false},
        {"a group separator on the Exit button", Qt::Key_unknown, QString(QChar(0x1d)), Qt::NoModifier, true},
        {"Ctrl+]", Qt::Key_BracketRight, QString(QChar(0x1d)), Qt::ControlModifier, false},
        {"Ctrl+Q", Qt::Key_Q, QString(QChar(0x11)), Qt::ControlModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (c.onExitButton ? static_cast<QWidget*>(scan->cmdExit) : scan->txtScanData)->setFocus();
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), c.key, c.text, c.modifiers);
        hands::settle();
        ASSERT_TRUE(windows().isLoaded<frmScanData>());
        EXPECT_EQ(scan->txtScanData->text(), "20");
    }
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(pay.txtBillNo->text(), "");
    EXPECT_EQ(rowsOf(database.dataFile()), before);
}

// A scanner that reads the code twice in one burst: the first code is handed over, and the keys
// after it go where the focus then is, the payor box, as typed. Nothing is written until Accept.
TEST_F(ScanAtTheCounter, CodeScannedTwiceInABurstIsHandedOverOnce)
{
    frmREReceivePayment& pay = windows().show<frmREReceivePayment>();
    const QStringList before = rowsOf(database.dataFile());
    mainWindowActive();
    typeKeys("*201412000101**201412000101*");
    EXPECT_EQ(scanWindowsOpened, 1);
    EXPECT_FALSE(windows().isLoaded<frmScanData>());
    EXPECT_EQ(pay.txtBillNo->text(), "  101");
    EXPECT_EQ(pay.txtName->text(), "DOE JOHN");
    EXPECT_EQ(pay.txtPayor->text(), "*201412000101*");
    EXPECT_TRUE(pay.txtPayor->hasFocus());
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(rowsOf(database.dataFile()), before);
}

// A code ended by its last key starts the look-up and the hand-over as a button's click does: when
// it waits for another program's hold on the data file, the events that wait lets through start
// no other handler.
TEST_F(ScanAtTheCounter, CodeEndedByAKeyRunsAsAHandler)
{
    frmREReceivePayment& pay = windows().show<frmREReceivePayment>();
    const QStringList before = rowsOf(database.dataFile());
    // Another program keeps readers out of the data file until the wait is stopped.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(database.dataFile()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    bool waited = false, othersRefused = false;
    QTimer duringTheWait;
    duringTheWait.setInterval(20);
    QObject::connect(&duringTheWait, &QTimer::timeout, [&] {
        frmMessage* wait = windows().find<frmMessage>();
        if (!wait || !wait->cmdStopWaiting->isVisible())
            return;
        waited = true;
        othersRefused = handlersRefused();
        duringTheWait.stop();
        QTest::mouseClick(wait->cmdStopWaiting, Qt::LeftButton);
    });
    duringTheWait.start();
    mainWindowActive();
    typeKeys("*201412000101*");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(waited);
    EXPECT_TRUE(othersRefused);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("The code could not be looked up: ")) << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(pay.txtBillNo->text(), "");
    EXPECT_EQ(rowsOf(database.dataFile()), before);
}

} // namespace
