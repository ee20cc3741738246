/*
 * Runs the per capita bill window against a recording printer and checks which bills come out,
 * what their pages say and where the texts stand. Tests fill the window's boxes, press OK and then
 * read the recorded pages, the bars and the dialogs. Dialogs and recorded pages pile up over
 * several runs in one test, so tests clear them before they look at the next result. The clock
 * decides between early and late billing, and the late billing hand-over is a separate path with
 * its own ending.
 */
#include "BarcodeDecoders.h"
#include "BillFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "bills/PCBillPages.h"
#include "bills/frmPCPrintTaxBills.h"
#include "queries/HandOverTargets.h"

namespace {

class PCBillRun : public BillFixture
{
protected:
    void SetUp() override
    {
        BillFixture::SetUp();
        insertPCBills();
    }
    frmPCPrintTaxBills& window() { return windows().show<frmPCPrintTaxBills>(); }
    // Blank startBill means from the first bill on, and mailers limits how many are printed; "99"
    // is more than the stock, so such a run goes through to the end. Dialogs raised by the run are
    // left for the caller to check or clear.
    void run(const QString& startBill, const QString& mailers, bool second = false, bool printAddr = false)
    {
        frmPCPrintTaxBills& w = window();
        w.txtBillNo->setText(startBill);
        w.txtNumberOfMailers->setText(mailers);
        w.chkSecondNotice->setChecked(second);
        w.chkPrintAddr->setChecked(printAddr);
        w.cmdOK_Click();
    }
    const RecordingCanvas::Text* textOn(const QString& text, int nth = 0)
    {
        for (const auto& t : laser().texts()) {
            // The count goes down just on a matching text, because && skips nth-- for the others;
            // nth 0 is the first match, and too few matches give nullptr.
            if (t.text == text && nth-- == 0)
                return &t;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(PCBillRun, EarlyAndLateRunsPrintTheBillsThatOweSomething)
{
    run("", "99");
    // Bill 8 owes only school tax, billed late.
    EXPECT_EQ(billsPrinted(), QStringList({"1", "2", "3", "4", "5", "6", "7", "9", "A0001"}));
    EXPECT_EQ(laser().documents()[0].pages, 9);
    EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
    EXPECT_EQ(dialogs.shown()[0].title, "Print Per Capita Tax Bills");
    // The window is closed before the date moves, so that the next one opens under the new date
    // and picks late billing by itself.
    window().close();
    dialogs.clear();
    clock.set(QDate(2014, 5, 1));
    EXPECT_TRUE(window().optBillLate->isChecked());
    EXPECT_TRUE(window().optName->isChecked());
    run("", "99");
    // Ten are the nine bills of the early run and bill 8, whose school tax now counts.
    EXPECT_EQ(billsPrinted().size(), 10);
    dialogs.clear();
}

TEST_F(PCBillRun, SecondNoticeLeavesOutPaidBodiesAndPaidBills)
{
    run("", "99", true);
    // Bill 3 is paid throughout; bill 2's county is paid and its copy shows the township alone.
    EXPECT_EQ(billsPrinted(), QStringList({"1", "2", "4", "5", "6", "7", "9", "A0001"}));
    dialogs.clear();
    // Without this, page 1 would still be that of the run over the whole stock and not bill 2's.
    laser().clearRecording();
    run("2", "1", true);
    dialogs.clear();
    const QStringList t = pageTexts(1);
    // On a string list, contains and count compare whole texts. "COUNTY" is therefore the row
    // label by itself and is not found inside a longer line, and a count of 2 is one per copy.
    EXPECT_FALSE(t.contains("COUNTY"));
    EXPECT_EQ(t.count("TOWNSHIP"), 2);
    EXPECT_EQ(t.count("   ***  SECOND NOTICE  ***"), 2);
    EXPECT_EQ(t.count("***  DISREGARD IF PAID  ***"), 2);
    EXPECT_EQ(t.count("10.00"), 4);  // the township row and the total, on both copies

    // A county flag as the table's default writes it is the same blank as a space: bill 3 owes it.
    database.exec("Update PCMaster set CPayFlag = '' where BillNo = '    3'");
    laser().clearRecording();
    run("", "99", true);
    dialogs.clear();
    EXPECT_EQ(billsPrinted(), QStringList({"1", "2", "3", "4", "5", "6", "7", "9", "A0001"}));
}

// The totals add up the two rows: 4.90 and 9.80 give 14.70, 5.00 and 10.00 give 15.00, 5.50 and
// 11.00 give 16.50.
TEST_F(PCBillRun, CopyTextsAndPlaces)
{
    run("1", "1");
    dialogs.clear();
    const QStringList t = pageTexts(1);
    for (const char* expected : {
             "PER CAPITA TAX NOTICE FOR TAX YEAR 2014 - OAKVALE TOWNSHIP", "Payable To:", "JANE COLLECTOR",
             "Oakvale Twp Levyk.", "Office Hours:", "OSTREY", "BILL #     1", "*211412600001*", "DISCOUNT AMOUNT",
             "Until 04/30/14", "And 06/30/14", "COUNTY", "4.90", "5.00", "5.50", "TOWNSHIP", "9.80", "11.00",
             "TOTAL TAX DUE", "14.70", "15.00", "16.50", "MAILING DATE: 03/01/2014", "Discount: County @ 2%, Twp @ 2%",
             "Penalty: County @ 10%, Twp @ 10%", "Control #: 012-600001", "OAKVALE TOWNSHIP",
             "hours of 8:30 A.M. to 4:30 P.M.", "Taxes are due and payable and payment is", "requested from:",
             "1 ELM ST", "OAKVALE PA  12345 ", "Pay Levykeep before 12/31/2014.",
             "Delinquent Per Capita Taxes will be turned over", "to a collection agency no later than 1/1/2015.",
             "TAXPAYER COPY", "LEVYKEEP COPY", "Return both copies with a self addressed stamped envelope for receipt",
             "Amount Paid", "Date", "Levykeep"}) {
        EXPECT_TRUE(t.contains(QString::fromLatin1(expected))) << expected;
    }
    // The name is printed padded with blanks to 50 characters, so the bare name would not match a
    // whole text.
    EXPECT_TRUE(t.contains(QStringLiteral("MR JOHN Q PUBLIC JR").leftJustified(50)));
    EXPECT_FALSE(t.contains("SCHOOL"));
    EXPECT_FALSE(t.contains("COUNTY OCC"));
    // The bars have to say the same as the text printed with them, including the asterisks that
    // start and stop a Code 39.
    EXPECT_EQ(decodeCode39(laser().barsOf(0)), "*211412600001*");
    // The lower copy starts at half the page less 500; the tear line 150 above the middle line.
    const auto* upper = textOn("Payable To:");
    const auto* lower = textOn("Payable To:", 1);
    ASSERT_TRUE(upper && lower);
    // The distance is 7920 - 500 - 50 = 7370: the lower copy begins at 7420 and the upper one at
    // 50.
    EXPECT_DOUBLE_EQ(lower->y - upper->y, 15840 / 2 - 500 - 50);
    const auto* tear = textOn(PCTearLine);
    ASSERT_TRUE(tear);
    EXPECT_TRUE(PCTearLine.endsWith(QString(15, '<')) && !PCTearLine.endsWith(QString(16, '<')));
}

// Bill 1 prints a county and a township row, bill 2 as a second notice just the township. Equal
// distances from "Payable To:" show that a missing row does not pull the total up.
TEST_F(PCBillRun, TotalLineStandsEightLinesDownWhateverTheRows)
{
    run("1", "1");
    const double withTwo = textOn("TOTAL TAX DUE")->y - textOn("Payable To:")->y;
    laser().clearRecording();
    run("2", "1", true);
    const double withOne = textOn("TOTAL TAX DUE")->y - textOn("Payable To:")->y;
    EXPECT_DOUBLE_EQ(withTwo, withOne);
    dialogs.clear();
}

TEST_F(PCBillRun, LateBillingPrintsAddedBillsAndChangedAddressesWithTheirMailingPages)
{
    // The flag is raised before the window is opened and stays in scope until the test ends.
    HandOverFlag late(LateBillingRun);
    frmPCPrintTaxBills& w = window();
    w.txtNumberOfMailers->setText("99999");
    w.chkPrintAddr->setChecked(true);
    w.cmdOK_Click();
    // Bill 5's address is back as first billed; bill 6 changed its name; bill 9 has no late row.
    EXPECT_EQ(billsPrinted(), QStringList({"4", "6", "9", "A0001"}));
    // Four bills at two pages: each has a mailing page ahead of its bill, and long-edge duplex
    // puts the pair on one sheet.
    EXPECT_EQ(laser().documents()[0].pages, 8);
    EXPECT_EQ(laser().documents()[0].duplex, Duplex::LongEdge);
    // Unlike a run started by hand, this one ends without "Printing Complete." and unloads the
    // window, so w is not used after the click.
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(windows().isLoaded<frmPCPrintTaxBills>());
    // The mailing page of bill 4 carries its new address; name order shows the sequence.
    const QStringList page = pageTexts(1);
    EXPECT_EQ(page.value(0), "012-600004 E PC     4  0");
    EXPECT_TRUE(page.contains("44 NEW ROAD"));
    EXPECT_TRUE(page.contains("*** OFFICIAL PER CAPITA TAX BILL  ***"));
    EXPECT_TRUE(page.contains("/123455/"));
    // POSTNET adds a check digit that brings the digit sum to a multiple of ten: 1+2+3+4+5 is 15,
    // so ZIP 12345 gets a final 5. The slashes stand for the frame bars.
    EXPECT_EQ(decodePostnet(laser().barsOf(0)), "/123455/");
}

TEST_F(PCBillRun, RefusalsAndTheIntegrityStop)
{
    database.exec("Delete from tbl_Printers");
    run("", "1");
    EXPECT_EQ(dialogs.texts(), QStringList{"There is currently no LETTER size printer assigned."});
    dialogs.clear();
    // The printer has to be back before the next runs, or they would stop at the same refusal and
    // never reach the check of the bill number.
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    run("77", "1");
    EXPECT_EQ(dialogs.texts(), QStringList{"Start Bill Number does not exist"});
    EXPECT_TRUE(window().txtBillNo->text().isEmpty());
    dialogs.clear();
    // Bill 8 exists but owes just school tax, which the early billing leaves out, so the refusal
    // differs from that for an unknown number.
    run("8", "1");
    EXPECT_EQ(dialogs.texts(), QStringList{"Bill # 8 owes nothing on this billing; no bill was printed."});
    dialogs.clear();
    insertPCBill("    95", {{"CAddrFlag", "A"}});
    // The five-character number sorts after "    9" and before "A0001". The run therefore prints
    // the bills up to 9, stops at 95 and never reaches A0001.
    database.exec("Update PCMaster set BillNo = '   95' where BillNo = '    95'");
    run("", "99");
    EXPECT_EQ(dialogs.texts(), QStringList{"The system has detected an incomplete address change transaction. Please got "
                                           "to the UTILITIES menu and run the VERIFY DATA INTEGRITY option to correct "
                                           "this issue."});
    EXPECT_EQ(billsPrinted(), QStringList({"1", "2", "3", "4", "5", "6", "7", "9"}));
    // Stopping halfway still finishes the document, so the pages already drawn are not left in an
    // open print job.
    EXPECT_TRUE(laser().documents().last().finished);
    EXPECT_FALSE(windows().isLoaded<frmPCPrintTaxBills>());
}

TEST_F(PCBillRun, HandOverFillsTheWindow)
{
    // The number is handed over as stored, right-aligned in five characters, and the window comes
    // up ready to print one bill.
    ASSERT_TRUE(HandOverTo::PCPrintTaxBills("    7"));
    frmPCPrintTaxBills& w = window();
    EXPECT_EQ(w.txtNumberOfMailers->text(), "1");
    w.cmdOK_Click();
    dialogs.clear();
    EXPECT_EQ(billsPrinted(), QStringList{"7"});
    // The version's amounts; the county row stays for its rate although it owes nothing.
    EXPECT_TRUE(pageTexts(1).contains("20.00"));
    EXPECT_TRUE(pageTexts(1).contains("COUNTY"));
    EXPECT_TRUE(pageTexts(1).contains(".00"));
}

// The name is put in capitals, its parts are trimmed and missing parts leave no double blank. The
// result is 50 characters long in each case: the last one keeps 26 letters, a blank and 23 letters
// of the last name.
TEST(PCBillTexts, FullName)
{
    const struct { const char *prefix, *first, *middle, *last, *suffix, *expected; } cases[] = {
        {"Mr", "First", "", "Last", "Jr", "MR FIRST LAST JR"},
        {"", "", "", " Last ", "", "LAST"},
        {"", "", "", "", "", ""},
        {"", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOPQRSTUVW"},
    };
    for (const auto& c : cases) {
        BillRecord r;
        r.set("Prefix", c.prefix);
        r.set("FName", c.first);
        r.set("MName", c.middle);
        r.set("LName", c.last);
        r.set("Suffix", c.suffix);
        EXPECT_EQ(BuildPCBillName(r), QString::fromLatin1(c.expected).leftJustified(50)) << c.expected;
    }
}
