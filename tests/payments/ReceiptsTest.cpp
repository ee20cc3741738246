/*
 * These tests print real estate tax receipts onto a recording canvas and check the texts, fonts
 * and positions that were drawn. The fixture fills a set of form boxes and a receipt record, and
 * each test changes what it needs before data() gathers both into the printable receipt. Most
 * tests pass that to printREReceiptCopies with a canvas of their own. The last one goes through
 * PrintREReceipt instead, with fake printers and scripted dialogs, so that the printer lookup is
 * covered too. Changes to the boxes or the record must come before data() is called, because it
 * gathers them at that moment.
 */
#include "PaymentFixture.h"
#include "FakePrinters.h"
#include "RecordingCanvas.h"

#include "common/Format.h"
#include "platform/ProgramState.h"
#include "payments/Receipts.h"

class ReceiptPrinting : public PaymentTest
{
protected:
    // Runs before every test, so a test's edits don't reach the next one. The payor has a second
    // address line but no first, and a city with a trailing blank, while the owner has a first
    // line and a four-digit zip extension. The two parties therefore take different paths through
    // the address layout.
    void SetUp() override
    {
        PaymentTest::SetUp();
        boxes.txtPayor = "DOE JOHN";
        boxes.txtPAddr2 = "PO BOX 7";
        boxes.txtPCity = "Anytown ";
        boxes.cboPState = "PA";
        boxes.txtPZipCode = "12345";
        boxes.txtName = "DOE JOHN";
        boxes.txtAddr1 = "12 OAK LANE";
        boxes.txtCity = "ANYTOWN";
        boxes.cboState = "PA";
        boxes.txtZipCode = "12345";
        boxes.txtZipCode2 = "6789";
        boxes.txtChecknum = "CASH";
        boxes.txtControl = "123456";
        boxes.txtMap3 = "01";
        boxes.txtMap4 = "002";
        boxes.txtMap5 = "0003";
        boxes.txtDesc1 = "HOUSE AND LOT";
        boxes.txtAssLand = "12500";
        boxes.txtAssImpr = "80000";
        receipt.set("Recnum", "201403150042");
        receipt.set("BillNo", "  101");
        receipt.set("RDate", "2014-01-15");
        // A null void date means the receipt is not voided; the tests of the VOIDED mark put a
        // date here.
        receipt.set("VDate", QVariant());
        for (const char* f : {"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag"})
            receipt.set(f, " ");
    }
    // Gathers the receipt from the current boxes and record, with a fixed printing date so the
    // printed date can be tested. The window name matters: the reprint window's name brings the
    // DUPLICATE RECEIPT mark, the default does not. BTFlag "B" makes the township line read
    // BOROUGH.
    REReceiptData data(const QString& window = "frmREReceivePayment")
    {
        BillRecord twp;
        twp.set("District", district);
        twp.set("Ward", "0");
        twp.set("TwpBoro", "ALPHA");
        twp.set("BTFlag", "B");
        return gatherREReceipt(database.db(), window, boxes, receipt, twp, QDate(2014, 3, 20));
    }
    static QString trimmedAt(const RecordingCanvas& c, double y, double x)
    {
        for (const auto& t : c.texts())
            if (std::abs(t.y - y) < 0.5 && std::abs(t.x - x) < 0.5)
                return t.text.trimmed();
        return {};
    }
    REReceiptBoxes boxes;
    BillRecord receipt;
    RecordingCanvas canvas;
};

TEST_F(ReceiptPrinting, PartiesBlockTextsAndPositions)
{
    printREReceiptCopies(canvas, data(), 1);
    // The record number is split 4-2-2-4 by dashes here, while the bar code below carries the same
    // twelve digits unbroken.
    const auto* number = canvas.find("Receipt #: 2014-03-15-0042");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->x, 6150);
    EXPECT_EQ(number->font.size, 12);
    ASSERT_TRUE(canvas.find("Payment For Tax Year 2014"));
    ASSERT_TRUE(canvas.find("03/20/2014"));  // the day of printing, not the day received
    const auto* bar = canvas.find("*(40201403150042*");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->barcode);
    EXPECT_EQ(bar->font.name, "IDAutomationHC39M");
    EXPECT_EQ(bar->x, 6150);
    // District, ward and control number joined by dashes; the ward "0" is printed, not dropped as
    // empty.
    ASSERT_TRUE(canvas.find("Control #: 12-0-123456"));
    const auto* billNo = canvas.find("Bill #:   101");
    ASSERT_TRUE(billNo);
    // The bill number is set flush right, so its right edge is tested instead of its x, which
    // shifts with the text's width. The two leading blanks of "  101" are kept after the label.
    EXPECT_NEAR(billNo->x + canvas.textWidth(billNo->text), 10550, 1);
    ASSERT_TRUE(canvas.find("Map #: 01-002-0003"));

    // Payor with only the second address line: an empty line, name, line 2, city line.
    const auto* payorLabel = canvas.find("Payor:");
    const auto* payor = canvas.find("DOE JOHN");
    ASSERT_TRUE(payorLabel && payor);
    EXPECT_EQ(payorLabel->x, 600);
    EXPECT_EQ(payor->x, 1200);
    // The blank stored after the city is gone before the comma, and without a zip extension no
    // dash follows the zip.
    const auto* city = canvas.find("Anytown, PA.  12345");
    ASSERT_TRUE(city);
    ASSERT_TRUE(canvas.find("ANYTOWN, PA.  12345-6789"));
    ASSERT_TRUE(canvas.find("Check #/Cash: CASH"));
    // The number is padded on the left to the mask's 15 characters: "12,500" takes 6, so 9 blanks
    // precede it. The expected text is spelled out below as well, so a change in the formatter
    // itself would also show.
    const auto* land = canvas.find(FormatRightAligned(qint64(12500), "###,###,###,###"));
    ASSERT_TRUE(land);
    EXPECT_EQ(land->x, 8250);
    EXPECT_EQ(land->text, "         12,500");
    // The total of land and improvements, 12,500 + 80,000, padded to the same width.
    ASSERT_TRUE(canvas.find("         92,500"));
    ASSERT_TRUE(canvas.find("JANE COLLECTOR"));
    const auto* muni = canvas.find("ALPHA Levykeep");
    ASSERT_TRUE(muni);
    EXPECT_TRUE(muni->font.bold);
    EXPECT_EQ(muni->font.size, 14);
}

TEST_F(ReceiptPrinting, TaxLinesOfPaidBodies)
{
    receipt.set("CPayFlag", "D");
    receipt.set("County", 100.0);
    receipt.set("DCounty", -2.0);
    receipt.set("Library", 0.0);
    receipt.set("TPayFlag", "F");
    receipt.set("Twp", 60.0);
    receipt.set("S2Face", 5.0);  // special 2 only: special 1 has no line
    receipt.set("SPayFlag", "I");
    receipt.set("Pay2Flag", "P");
    receipt.set("School", 133.33);
    receipt.set("PSchool", 13.34);
    receipt.set("Payment2", 133.33);
    printREReceiptCopies(canvas, data(), 1);
    const QStringList printed = canvas.printedTexts();
    for (const char* t : {"REAL ESTATE TAX PAYMENT - TAX YEAR 2014", "YEAR", "DESCRIPTION", "MILLS", "FACE", "DISCOUNT",
                          "PENALTY", "TOTAL", "COUNTY", "LIBRARY", "DEBT", "BOROUGH", "PARK", "SCHOOL", "PAYMENT:"})
        EXPECT_TRUE(printed.contains(t)) << t;
    EXPECT_FALSE(printed.contains("HYDRANT"));
    const auto* county = canvas.find("COUNTY");
    ASSERT_TRUE(county);
    EXPECT_EQ(county->x, 1550);
    // The cells of the county line (blank cells print nothing), right-aligned at their column edges.
    QStringList countyLine;
    for (const auto& t : canvas.texts())
        if (std::abs(t.y - county->y) < 0.5)
            countyLine << t.text.trimmed();
    // Paid at discount, the county has no penalty cell, so six texts remain of the seven columns:
    // 100.00 face less 2.00 gives 98.00.
    EXPECT_EQ(countyLine, (QStringList{"2014", "COUNTY", "5.000", "$100.00", "-$2.00", "$98.00"}));
    QStringList libraryLine;
    for (const auto& t : canvas.texts())
        if (std::abs(t.y - canvas.find("LIBRARY")->y) < 0.5)
            libraryLine << t.text.trimmed();
    // A zero amount still prints its line, with zeros as "$.00" and the discount cell filled
    // because the library follows the county's flag.
    EXPECT_EQ(libraryLine, (QStringList{"2014", "LIBRARY", ".250", "$.00", "$.00", "$.00"}));
    QStringList schoolLine;
    for (const auto& t : canvas.texts())
        if (std::abs(t.y - canvas.find("SCHOOL")->y) < 0.5)
            schoolLine << t.text.trimmed();
    // The second installment was paid at penalty, so here the discount cell is the blank one:
    // 133.33 + 13.34 = 146.67.
    EXPECT_EQ(schoolLine, (QStringList{"2014", "SCHOOL", "20.000", "$133.33", "$13.34", "$146.67"}));
    // The total block sums all 27 columns of the receipt.
    const auto* payment = canvas.find("PAYMENT:");
    // Without this flag a missing total would pass unnoticed, as the loop would simply match
    // nothing. The sum is 98.00 county + 60.00 borough + 5.00 special 2 + 146.67 school = 309.67;
    // Payment2 repeats the school's face and must not be added again.
    bool found = false;
    for (const auto& t : canvas.texts())
        if (std::abs(t.y - payment->y) < 0.5 && t.text.trimmed() == "$309.67") {
            found = true;
            // The width is measured in the text's own font, since the canvas may still hold the
            // font of whatever was drawn last.
            canvas.setFont(t.font);
            EXPECT_NEAR(t.x + canvas.textWidth(t.text), 10900, 1);
        }
    EXPECT_TRUE(found);
    // The school is left out of this sentence because it is paid by installments, which the next
    // line reports.
    ASSERT_TRUE(canvas.find("Your payment was credited on 01/15/14. (County paid at Discount. Borough paid at Face.)"));
    ASSERT_TRUE(canvas.find("Installment payments received. (Payment #2 paid at Penalty.)"));
}

TEST_F(ReceiptPrinting, FooterMarksOfReprintsAndVoids)
{
    receipt.set("SPayFlag", "I");
    receipt.set("Pay1Flag", "F");
    receipt.set("VDate", "2014-04-02");
    printREReceiptCopies(canvas, data("frmREReprintReceipt"), 1);
    const auto* dup = canvas.find("DUPLICATE RECEIPT");
    ASSERT_TRUE(dup);
    EXPECT_EQ(dup->font.size, 16);
    EXPECT_TRUE(dup->font.bold);
    // With the county and township flags blank there is no bracketed list of bodies, and the text
    // ends in the space after the date.
    ASSERT_TRUE(canvas.find("Your payment was credited on 01/15/14. "));
    const auto* voided = canvas.find("VOIDED 04/02/2014");
    ASSERT_TRUE(voided);
    EXPECT_EQ(voided->font.size, 48);
    ASSERT_TRUE(canvas.find("Received Payment: ______________________________________________"));
    const auto* thanks = canvas.find("Thank you for your payment!");
    ASSERT_TRUE(thanks);
    EXPECT_TRUE(thanks->font.italic && thanks->font.underline);

    // The payment window's receipt has neither mark and the same height.
    RecordingCanvas plain;
    // The second receipt goes to its own canvas: the marks already recorded on the first would
    // otherwise be found again, and thanks still points into that first recording for the
    // comparison of heights.
    receipt.set("VDate", QVariant());
    printREReceiptCopies(plain, data(), 1);
    EXPECT_FALSE(plain.find("DUPLICATE RECEIPT"));
    EXPECT_EQ(plain.find("Thank you for your payment!")->y, thanks->y);
}

// A reprinted void of every tax line, an installment line and both parties of four lines: its closing
// box stays above the printable bottom and the VOIDED mark keeps its size.
TEST_F(ReceiptPrinting, VoidedReprintOfEveryTaxLineStaysOnThePrintableArea)
{
    // SetUp gives each party one address line; the second one makes four lines with the name and
    // the city.
    boxes.txtPAddr1 = "12 OAK LANE";
    boxes.txtAddr2 = "APT 2";
    receipt.set("CPayFlag", "P");
    receipt.set("TPayFlag", "P");
    receipt.set("SPayFlag", "I");
    receipt.set("Pay1Flag", "P");
    // Every item gets an amount because a special tax without one has no line, which would make
    // the receipt shorter than the case meant here.
    for (const char* item : {"County", "Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face", "School", "Sch1Face"})
        receipt.set(item, 10.0);
    receipt.set("VDate", "2014-04-02");
    printREReceiptCopies(canvas, data("frmREReprintReceipt"), 1);
    EXPECT_EQ(canvas.pageCount(), 1);
    const auto* voided = canvas.find("VOIDED 04/02/2014");
    ASSERT_TRUE(voided);
    EXPECT_EQ(voided->font.size, 48);
    ASSERT_TRUE(canvas.find("Thank you for your payment!"));
    // The page count alone would not show a box running past the bottom edge, so the lowest point
    // drawn is compared as well, with half a unit for rounding.
    EXPECT_LE(canvas.lowestDrawn(), canvas.printableArea(0).bottom() + 0.5);
    // Closed up, the signature line still stands clear of the mark.
    const auto* signature = canvas.find("Received Payment: ______________________________________________");
    ASSERT_TRUE(signature);
    EXPECT_GE(signature->y, canvas.extentOf(*voided).bottom() - 0.5);
}

TEST_F(ReceiptPrinting, CopiesAreOneJobOfPages)
{
    // Zero copies must give no page at all. Several copies must share one document with a page for
    // each, so the document count is tested just when something was printed.
    const struct { int copies; int pages; } cases[] = {{0, 0}, {1, 1}, {3, 3}, {9, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copies);
        RecordingCanvas rc;
        printREReceiptCopies(rc, data(), c.copies);
        EXPECT_EQ(rc.pageCount(), c.pages);
        if (c.copies) {
            EXPECT_EQ(rc.documents().size(), 1);
        }
    }
}

TEST_F(ReceiptPrinting, NoReceiptPrinterAssigned)
{
    FakePrinters fake;
    ScriptedDialogs dialogs;
    ReceiptCopies = 1;
    BillRecord twp;
    twp.set("District", district);
    twp.set("Ward", "0");
    PrintREReceipt("frmREReceivePayment", boxes, receipt, twp);
    // This has to stop the test on failure, as the next lines index the first dialog. The missing
    // printer must give exactly one message and no page.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "There is currently no receipt printer assigned.");
    EXPECT_EQ(dialogs.shown()[0].title, "Printer Error");
    EXPECT_EQ(fake.recorder("Receipt Printer").pageCount(), 0);

    // The row assigns the device under the name the fake recorder is asked for, so the same call
    // now prints, one page for each of the two ReceiptCopies.
    database.insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", "Receipt Printer"}});
    ReceiptCopies = 2;
    PrintREReceipt("frmREReceivePayment", boxes, receipt, twp);
    EXPECT_EQ(fake.recorder("Receipt Printer").pageCount(), 2);
}
