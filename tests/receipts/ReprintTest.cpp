/*
 * Drives the real estate and per capita reprint windows by calling their event handlers, then
 * checks the boxes, the dialogs and what reached the printer. A receipt is posted first, called up
 * by its number, and printed as a duplicate. Dialog answers are scripted, so they must be queued
 * before the handler that asks for them runs. Pages are recorded under the device name assigned in
 * tbl_Printers. Two tests start from the receipt lists instead and follow the number from the list
 * into the reprint window.
 */
#include "FakePrinters.h"
#include "PCPaymentFixture.h"
#include "PaymentFixture.h"

#include "receipts/VoidReceipt.h"
#include "receipts/frmPCReprintReceipt.h"
#include "receipts/frmREReprintReceipt.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "queries/frmPCQueryReceipts.h"
#include "queries/frmREQueryReceipts.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

Money dollars(double d) { return Money::fromDouble(d); }

// Compares the whole text, so a longer line that merely contains the words is not counted.
int count(const RecordingCanvas& c, const QString& text)
{
    int n = 0;
    for (const auto& t : c.texts())
        n += t.text == text;
    return n;
}

} // namespace

// Every test starts with one posted county receipt. The members below are constructed before SetUp
// runs, so the clock, the dialogs and the printers are in place when the payment is posted, and
// they are destroyed only after TearDown has closed the windows.
class REReprint : public PaymentTest
{
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        ResetProgramState();
        CurrentTaxYear = "2014";
        database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
        database.insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", "Receipt Printer"}});
        insertBill("  101");
        REPaymentChoice county;
        county.bodies = {true, false, false};
        // The receipt comes to 115.00 and 115.50 is tendered. The fifty cents between them let the
        // look-up test tell the amounts applied from the money handed over.
        recnum = postREPayment("  101", QDate(2014, 5, 15), county, dollars(115.5)).posted.recnum;
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        ResetProgramState();
    }

    frmREReprintReceipt& shownReceipt()
    {
        // Leaving the box is what looks the number up, and setText does not move the focus, so the
        // handler is called by hand. Showing the window again reaches the same one, which lets a
        // test keep its reference across look-ups.
        frmREReprintReceipt& w = windows().show<frmREReprintReceipt>();
        w.txtRecnum->setText(recnum);
        w.txtRecnum_LostFocus();
        return w;
    }
    RecordingCanvas& receiptPrinter() { return printers.recorder("Receipt Printer"); }

    QString recnum;
    ScriptedDialogs dialogs;
    FixedClock clock{QDate(2014, 7, 20)};
    FakePrinters printers;
};

TEST_F(REReprint, LookUpShowsTheReceiptWithTheBillAsBilled)
{
    // An address change after billing does not show: the duplicate names the owner as billed.
    database.exec("Update LKMaster set CAddrFlag = 'A'");
    database.insert("LKAddress", {{"Control", "000101"}, {"BillNo", "  101"}, {"AddrID", 1}, {"Name", "NEW OWNER"},
                                  {"ADate", "2014-06-01"}});
    frmREReprintReceipt& w = shownReceipt();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w.windowTitle(), "Reprint A Receipt");
    EXPECT_EQ(w.txtCPayFlag->text(), "F");
    // The township was not part of this payment, and its flag is one blank, not an empty text.
    EXPECT_EQ(w.txtTPayFlag->text(), " ");
    EXPECT_EQ(w.txtControl->text(), "000101");
    EXPECT_EQ(w.lblTwpBoro->text(), "ALPHA");
    EXPECT_EQ(w.lblTwp->text(), "Twp:");
    EXPECT_EQ(w.txtName->text(), "DOE JOHN");
    EXPECT_EQ(w.txtAddr1->text(), "12 OAK LANE");
    EXPECT_EQ(w.cboState->currentText(), "PA");
    EXPECT_EQ(w.txtAssLand->text(), "12500");
    EXPECT_EQ(w.txtAssImpr->text(), "80000");
    EXPECT_EQ(w.txtPayor->text(), "DOE JOHN");
    EXPECT_EQ(w.txtChecknum->text(), "1001");
    EXPECT_EQ(w.txtCDisbnum->text(), "      ");
    EXPECT_EQ(w.txtCounty->text(), "$100.00");
    EXPECT_EQ(w.txtC1Face->text(), "$10.00");
    EXPECT_EQ(w.txtTwp->text(), "$.00");
    EXPECT_EQ(w.txtCTotal->text(), "$115.00");
    EXPECT_EQ(w.txtTotal->text(), "$115.00");
    // The amounts applied, not the 115.50 tendered.
    EXPECT_EQ(w.txtAmount->text(), "$115.00");
    // The county special by its millage, the school special by its name (none here).
    EXPECT_EQ(w.lblC1Face->text(), "DEBT:");
    EXPECT_FALSE(w.txtC1Face->isHidden());
    EXPECT_TRUE(w.txtSch1Face->isHidden());
    EXPECT_EQ(w.lblSpecFace[2]->text(), "PARK:");
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    // A receipt on display enables PRINT and disables the query button; the hand-over from the
    // list ends in the same state.
    EXPECT_FALSE(w.cmdQuery->isEnabled());
}

TEST_F(REReprint, CopiesAnswers)
{
    // In typed, nullopt stands for Cancel at the prompt, and answers holds the replies to the
    // question that follows it. The cleared member separates the two endings: a printed receipt
    // empties the box and disables PRINT, while one not printed stays up for another try.
    struct Case
    {
        const char* name;
        std::vector<std::optional<QString>> typed;
        std::vector<DialogAnswer> answers;
        QStringList texts;  // after the prompts
        int pages;
        bool cleared;
    };
    const QString prompt = "Enter the number of receipts to print:";
    const QString invalid = "Invalid Number Of Receipts. Number must be between 0 and 9.";
    const QString cancel = "Are you sure you want to cancel the printing of this receipt?";
    // A half goes to the even neighbour, so 2.5 prints 2 pages and 3.5 prints 4. A number out of
    // range or a text that is no number brings the prompt back. 0 is within the range but prints
    // nothing and keeps the receipt.
    const Case cases[] = {
        {"2", {"2"}, {}, {prompt, "Receipt Printed"}, 2, true},
        {"2.5 to the even 2", {"2.5"}, {}, {prompt, "Receipt Printed"}, 2, true},
        {"3.5 to the even 4", {"3.5"}, {}, {prompt, "Receipt Printed"}, 4, true},
        {"10 asked again", {"10", "1"}, {}, {prompt, invalid, prompt, "Receipt Printed"}, 1, true},
        {"abc asked again", {"abc", "1"}, {}, {prompt, "Number Of Receipts Must Be Numeric.", prompt, "Receipt Printed"}, 1, true},
        {"Cancel, then No", {std::nullopt, "1"}, {DialogAnswer::No}, {prompt, cancel, prompt, "Receipt Printed"}, 1, true},
        {"Cancel, then Yes", {std::nullopt}, {DialogAnswer::Yes}, {prompt, cancel, "Receipt NOT printed."}, 0, false},
        {"0 copies", {"0"}, {}, {prompt, "Receipt NOT printed."}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one recorder, so the pages of the case before must go or the counts
        // below would add up.
        receiptPrinter().clearRecording();
        frmREReprintReceipt& w = shownReceipt();
        // Emptied after the look-up, so that the texts compared below are those of the printing
        // alone.
        dialogs.clear();
        for (const auto& t : c.typed)
            dialogs.type(t);
        for (DialogAnswer a : c.answers)
            dialogs.answer(a);
        w.cmdButton_MouseDown();
        w.cmdPrint_Click();
        EXPECT_EQ(dialogs.texts(), c.texts);
        EXPECT_EQ(receiptPrinter().pageCount(), c.pages);
        // The heading stands once on each copy, so its count equals the page count, and both are 0
        // when nothing was printed.
        EXPECT_EQ(count(receiptPrinter(), "DUPLICATE RECEIPT"), c.pages);
        EXPECT_EQ(w.txtRecnum->text().isEmpty(), c.cleared);
        EXPECT_EQ(w.cmdPrint->isEnabled(), !c.cleared);
        EXPECT_FALSE(w.ButtonPressed);
        dialogs.verify();
    }
}

TEST_F(REReprint, AVoidedReceiptsDuplicateCarriesTheDayOfEntry)
{
    // Voided on 07/20, dated back to 07/18: the duplicate prints the day of entry.
    auto found = lookUpReceiptToVoid<RealEstate>(database.db(), recnum, "2014", "12");
    // Checked before std::get, which throws when the variant holds the refusal instead.
    ASSERT_TRUE(std::holds_alternative<ReceiptToVoid>(found));
    voidReceipt<RealEstate>(database.db(), std::get<ReceiptToVoid>(found), {QDate(2014, 7, 18), "ERROR", QDate(2014, 7, 20)});
    frmREReprintReceipt& w = shownReceipt();
    dialogs.type("1");
    w.cmdPrint_Click();
    const RecordingCanvas& c = receiptPrinter();
    EXPECT_EQ(c.pageCount(), 1);
    EXPECT_TRUE(c.find("DUPLICATE RECEIPT"));
    EXPECT_TRUE(c.find("VOIDED 07/20/2014"));
    EXPECT_TRUE(c.find("DOE JOHN"));
    // The duplicate goes to the receipt printer only; the letter printer gets no document.
    EXPECT_TRUE(printers.recorder("Office Laser").documents().isEmpty());
}

TEST_F(REReprint, RefusalsAndMissingRows)
{
    frmREReprintReceipt& w = windows().show<frmREReprintReceipt>();
    // Eleven digits, one short of a full receipt number, so no row can match.
    w.txtRecnum->setText("20140720999");
    w.txtRecnum_LostFocus();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Reprint Receipt");
    EXPECT_EQ(dialogs.shown()[0].text, "Receipt Number Not On File");
    EXPECT_EQ(w.txtRecnum->text(), "");
    EXPECT_FALSE(w.cmdPrint->isEnabled());

    // A receipt whose bill row is gone shows and prints with empty owner boxes.
    dialogs.clear();
    // The amounts come from the receipt's own row, so the county's 100.00 still shows when the
    // owner boxes have nothing to show.
    database.exec("Delete from LKMaster");
    shownReceipt();
    EXPECT_EQ(w.txtName->text(), "");
    EXPECT_EQ(w.txtCounty->text(), "$100.00");
    dialogs.type("1");
    w.cmdPrint_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Enter the number of receipts to print:", "Receipt Printed"}));
    EXPECT_EQ(receiptPrinter().pageCount(), 1);

    // No receipt printer: only the printing's message, the receipt stays shown.
    dialogs.clear();
    database.exec("Delete from tbl_Printers");
    // The print before this emptied the box, so the receipt has to be called up again.
    shownReceipt();
    dialogs.type("1");
    w.cmdPrint_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Enter the number of receipts to print:", "There is currently no receipt printer assigned."}));
    EXPECT_EQ(w.txtRecnum->text(), recnum);
    EXPECT_TRUE(w.cmdPrint->isEnabled());

    // Print Screen asks for the letter printer first.
    dialogs.clear();
    w.cmdPrintScreen_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"There is currently no LETTER size printer assigned."});
    EXPECT_EQ(dialogs.shown()[0].title, "Printer Error");
    EXPECT_FALSE(w.ButtonPressed);
}

TEST_F(REReprint, ADuplicateReadBackFromItsPdf)
{
    // The output folder is looked for under this variable, so a temporary directory keeps the
    // test's file apart and makes it the only PDF found there.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("LEVYKEEP_HOME");
    qputenv("LEVYKEEP_HOME", home.path().toUtf8());
    database.exec("Update tbl_Printers set DeviceName = 'PDF' where PrinterType = 'Receipt'");
    {
        FakePrinters pdfInstalled({"Office Laser", "PDF"});
        setPrinters(nullptr);  // the system's printers, with the PDF printer
        frmREReprintReceipt& w = shownReceipt();
        dialogs.type("1");
        w.cmdPrint_Click();
    }
    const QStringList files = QDir(home.filePath("output")).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QProcess text;
    // The trailing dash makes pdftotext write to standard output instead of a file. The program
    // has to be installed where the test runs, or the wait below returns false.
    text.start("pdftotext", {home.filePath("output/" + files[0]), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("DUPLICATE RECEIPT"));
    // The number carries the day of posting from the fixed clock, 07/20, and not the 05/15 on
    // which the payment was received.
    EXPECT_TRUE(printed.contains("2014-07-20-0000"));
    qputenv("LEVYKEEP_HOME", oldHome);
}

TEST_F(REReprint, PrintPrintsTheNumberInTheBoxNotAnEarlierOne)
{
    insertBill("  102", {{"Name", "ROE JANE"}});
    REPaymentChoice county;
    county.bodies = {true, false, false};
    const QString other = postREPayment("  102", QDate(2014, 5, 15), county).posted.recnum;
    frmREReprintReceipt& w = shownReceipt();
    // Twelve characters typed and PRINT pressed straight away: the press skips the box's look-up.
    w.cmdButton_MouseDown();
    w.txtRecnum->setText(other);
    // PRINT is still enabled from the first receipt although the new number has not been looked
    // up, so the click itself must read the row for the number in the box. ROE JANE on the page
    // shows that the owner was read anew too.
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    dialogs.type("1");
    w.cmdPrint_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Enter the number of receipts to print:", "Receipt Printed"}));
    EXPECT_TRUE(receiptPrinter().find("Receipt #: " + ReceiptNumberPrintForm(other)));
    EXPECT_TRUE(receiptPrinter().find("ROE JANE"));
}

TEST_F(REReprint, TheReceiptListHandsOverReadyToPrint)
{
    frmREReprintReceipt& w = shownReceipt();
    w.txtRecnum->setText("20140101");  // something half typed is cleared first
    frmREQueryReceipts& list = windows().show<frmREQueryReceipts>();
    list.Form_Activate();
    list.txtRecNum->setText(recnum);
    list.cmdSearch_Click();
    // The handler is called directly and would run even behind a disabled button, so the button's
    // state is asserted first.
    ASSERT_TRUE(list.cmdReprintReceipt->isEnabled());
    list.cmdReprintReceipt_Click();
    // The flag that marks the hand-over must be down again afterwards, or a later opening of the
    // window would pass for one from the list.
    EXPECT_FALSE(CalledFromREQuery);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w.txtRecnum->text(), recnum);
    EXPECT_EQ(w.txtName->text(), "DOE JOHN");
    EXPECT_EQ(w.txtTotal->text(), "$115.00");
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    EXPECT_FALSE(w.cmdQuery->isEnabled());
}

// ---- per capita

class PCReprint : public PCPaymentTest
{
protected:
    PCReprint() { insertBill("  101"); }
    // Runs before the base class is torn down, so the windows close while the fixture's database
    // still exists.
    ~PCReprint() override { windows().closeAllExcept(); }
};

TEST_F(PCReprint, TheListHandsOverAndTheDuplicatePrintsWithTheInstallationsMunicipality)
{
    // A municipality row of another district stands first in the table.
    database.exec("Delete from tbl_TwpBoro");
    database.insert("tbl_TwpBoro", {{"District", "07"}, {"Ward", "0"}, {"TwpBoro", "OTHER"}, {"BTFlag", "B"}});
    // ALPHA, in the district of this installation, comes second. Code that took the first row
    // would show OTHER, whose flag is B and not T, and the township label below would fail as
    // well.
    database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "0"}, {"TwpBoro", "ALPHA"}, {"BTFlag", "T"}});
    // With printing off at payment, the single page counted further down can only be the
    // duplicate.
    window().chkPrintReceipt->setChecked(false);
    lookUp("101");
    enter("DOE JANE", "1001");
    accept();
    const QString recnum = row("Select Recnum from PCReceipt")["Recnum"].toString();
    dialogs.clear();

    frmPCQueryReceipts& list = windows().show<frmPCQueryReceipts>();
    list.Form_Activate();
    list.txtRecNum->setText(recnum);
    list.cmdSearch_Click();
    ASSERT_TRUE(list.cmdReprintReceipt->isEnabled());
    list.cmdReprintReceipt_Click();
    EXPECT_FALSE(CalledFromPCQuery);
    // The test never opens this window itself; the list's button has done so.
    frmPCReprintReceipt& w = windows().window<frmPCReprintReceipt>();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w.lblTwpBoro->text(), "ALPHA");
    EXPECT_EQ(w.lblTDisbNum->text(), "Township Distribution #:");
    EXPECT_EQ(w.txtOccuDesc->text(), "CLERK");
    EXPECT_EQ(w.txtCPerCapita->text(), "$5.50");
    EXPECT_EQ(w.txtTOccupation->text(), "$19.60");
    EXPECT_EQ(w.txtTotal->text(), "$65.50");
    EXPECT_EQ(w.txtAmount->text(), "$65.50");
    ASSERT_TRUE(w.cmdPrint->isEnabled());

    dialogs.type("1");
    w.cmdPrint_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Enter the number of receipts to print:", "Receipt Printed"}));
    const RecordingCanvas& c = printers.recorder("Receipt Printer");
    EXPECT_EQ(c.pageCount(), 1);
    EXPECT_TRUE(c.find("DUPLICATE RECEIPT"));
    EXPECT_TRUE(c.find("TOWNSHIP"));
    // 12 and 0 are the district and ward of the ALPHA row.
    EXPECT_TRUE(c.find("Control #: 12-0-C101"));
    EXPECT_EQ(w.txtRecnum->text(), "");

    dialogs.clear();
    // Only the letter printer is removed. The message writes "letter" in small letters where the
    // real estate window has capitals, and both tests compare the exact text.
    database.exec("Delete from tbl_Printers where PrinterType = 'Letter'");
    w.cmdPrintScreen_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"There is currently no letter size printer assigned."});
}
