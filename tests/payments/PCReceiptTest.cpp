/*
 * Prints a per capita receipt onto a RecordingCanvas and checks the recorded texts, boxes and
 * pages. Most tests take a fresh job from sampleJob, change a few columns and hand it to
 * printPCReceiptCopies; as the job is returned by value, a change in one test does not reach
 * another. Expected positions are built from text heights measured on a second canvas, so they
 * follow the font and not fixed line heights. The two PCPaymentTest cases start from the payment
 * window instead: look up a bill, enter a payor, accept, then read what reached the named printer.
 */
#include "PCPaymentFixture.h"

#include "payments/PCReceipt.h"
#include "payments/ReceiptFrame.h"

#include "platform/ProgramState.h"

namespace {

// Sets the given columns by name and leaves the rest unset. sampleJob relies on this: its receipt
// has no VDate and no TOccupation until a test adds them.
BillRecord record(const QVariantMap& values)
{
    BillRecord r;
    for (auto it = values.begin(); it != values.end(); ++it)
        r.set(it.key(), it.value());
    return r;
}

// A receipt that paid the county at discount and the school at face.
PCReceiptJob sampleJob()
{
    PCReceiptJob job;
    // The trailing spaces in the payor's city and in the owner's ZIP code are part of the data.
    // The header test expects them gone: "ANYTOWN, PA.  12345" and "ANYTOWN, PA.  12345-6789".
    job.parties.payor = {"DOE JANE", "12 OAK LANE", "", "ANYTOWN ", "PA", "12345", ""};
    job.parties.owner = {"DOE JANE", "12 OAK LANE", "APT 2", "ANYTOWN", "PA", "12345 ", "6789"};
    job.parties.checknum = "CASH";
    job.parties.control = "C101";
    // The amounts add up to the total the table test expects: county 10.00 - 0.20 = 9.80, school
    // 0.75 + 15.00 = 15.75, together 25.55. Changing one of them means changing that total too.
    job.receipt = record({{"Recnum", "201407200037"}, {"BillNo", "  101"}, {"RDate", "2014-03-15"},
                          {"CPayFlag", "D"}, {"TPayFlag", " "}, {"SPayFlag", "F"},
                          {"CPerCapita", 10.0}, {"DCPerCapita", -0.2}, {"PCPerCapita", 0.0},
                          {"COccupation", 0.0}, {"DCOccupation", 0.0}, {"PCOccupation", 0.0},
                          {"TPerCapita", 0.0}, {"SPerCapita", 0.75}, {"SOccupation", 15.0}});
    job.twpBoro = record({{"District", "12"}, {"Ward", "0"}, {"TwpBoro", "ALPHA"}, {"BTFlag", "T"}});
    job.rates = record({{"TaxYear", "2014"}, {"Line1", " JANE COLLECTOR "}, {"Line2", ""}, {"Line3", "ANYTOWN PA"},
                        {"TPC", 10.0}, {"TMO", 20.0}, {"SPC", 0.5}, {"SMO", 15.0}});
    job.countyPerCapitaRate = 5;
    job.countyOccupationRate = 0;
    job.printed = QDate(2014, 7, 21);
    return job;
}

// Leaves its font set on the canvas. After several calls, a later textWidth on the same canvas
// measures in the size of the last call.
double lineHeight(RecordingCanvas& c, double points)
{
    c.setFontName("Arial");
    c.setFontSize(points);
    c.setFontBold(false);
    return c.textHeight();
}

// Collects the texts within half a unit of the height y, in the order they were recorded, which is
// how a table row is read back. Texts flagged readable are left out.
QStringList textsOnLine(const RecordingCanvas& c, double y)
{
    QStringList out;
    for (const auto& t : c.texts())
        if (qAbs(t.y - y) < 0.5 && !t.readable)
            out << t.text;
    return out;
}

} // namespace

TEST(PCReceiptPage, HeaderPartiesAndTheirPositions)
{
    RecordingCanvas c;
    const PCReceiptJob job = sampleJob();
    printPCReceiptCopies(c, job, 1);
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_EQ(c.pageCount(), 1);
    EXPECT_TRUE(c.documents()[0].finished);

    RecordingCanvas m;
    const double h14 = lineHeight(m, 14), h12 = lineHeight(m, 12), h10 = lineHeight(m, 10);
    const auto* line1 = c.find("JANE COLLECTOR");
    ASSERT_TRUE(line1);
    EXPECT_NEAR(line1->y, 250 + h14, 1);
    const auto* title = c.find("ALPHA Levykeep");
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->font.bold);
    // The title is centred in the frame from 500 to 11050, which is 10550 wide. The page centres
    // it by its bold width, while m still holds the plain 10 point font of the last lineHeight
    // call, hence the wide tolerance of 400.
    EXPECT_NEAR(title->x, 500 + (10550 - m.textWidth("ALPHA Levykeep")) / 2, 400);  // measured bold
    ASSERT_TRUE(c.find("ANYTOWN PA"));
    EXPECT_NEAR(c.find("ANYTOWN PA")->y, 250 + 4 * h14, 1);  // the empty Line2 keeps its line

    // The positions form a chain: five 14 point lines and a gap give the band, the payor block
    // starts 250 below it, and the owner block (o, further down) starts after two 10 point and
    // four 12 point lines plus 650. A change in height near the top moves the expectations that
    // follow.
    const double band = 250 + 5 * h14 + 100;
    const double p = band + 250;
    ASSERT_TRUE(c.find("Payor:"));
    EXPECT_NEAR(c.find("Payor:")->y, p + 100 + h10, 1);
    EXPECT_EQ(c.find("Payor:")->x, 600);
    // One address line: an empty line above the name.
    EXPECT_NEAR(c.find("DOE JANE")->y, p + 100 + 2 * h10 + h12, 1);
    EXPECT_TRUE(c.find("ANYTOWN, PA.  12345"));
    EXPECT_TRUE(c.find("ANYTOWN, PA.  12345-6789"));
    const double o = p + 100 + 2 * h10 + 4 * h12 + 650;
    EXPECT_NEAR(c.find("Owner:")->y, o + 100 + h10, 1);
    ASSERT_TRUE(c.find("Check #/Cash: CASH"));
    EXPECT_NEAR(c.find("Check #/Cash: CASH")->y, o + 100 + 2 * h10 + 7 * h12, 1);

    // The twelve characters of Recnum are shown as date and counter: 201407200037 becomes
    // 2014-07-20-0037.
    const auto* number = c.find("Receipt #: 2014-07-20-0037");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->x, 6150);
    EXPECT_NEAR(number->y, p + 125, 1);
    EXPECT_TRUE(c.find("Payment For Tax Year 2014"));
    ASSERT_TRUE(c.find("07/21/2014"));
    EXPECT_NEAR(c.find("07/21/2014")->y, p + 400 + 2 * h12, 1);
    const auto* barcode = c.find("*(41201407200037*");
    ASSERT_TRUE(barcode);
    EXPECT_TRUE(barcode->barcode);
    EXPECT_FALSE(c.barsOf(0).isEmpty());
    // District, Ward and the control number joined by hyphens: "12", "0" and "C101".
    ASSERT_TRUE(c.find("Control #: 12-0-C101"));
    EXPECT_NEAR(c.find("Control #: 12-0-C101")->y, o + 200, 1);
    EXPECT_TRUE(c.find("Bill #:   101"));
}

TEST(PCReceiptPage, TaxTableLinesAndTotal)
{
    RecordingCanvas c;
    printPCReceiptCopies(c, sampleJob(), 1);
    EXPECT_TRUE(c.find("PER CAPITA TAX PAYMENT - TAX YEAR 2014"));
    for (const char* h : {"YEAR", "DESCRIPTION", "RATE", "FACE", "DISCOUNT", "PENALTY", "TOTAL"})
        EXPECT_TRUE(c.find(h)) << h;

    const auto* county = c.find("COUNTY");
    ASSERT_TRUE(county);
    EXPECT_EQ(county->x, 1550);
    // At discount: the discount column shows the difference, the penalty column stays empty.
    QStringList countyLine = textsOnLine(c, county->y);
    // Amounts are padded on the left to line up, so the cells are trimmed before comparing. Blank
    // cells are then dropped, which lets the row pass whether an empty penalty column is printed
    // as spaces or not at all.
    for (QString& t : countyLine)
        t = t.trimmed();
    countyLine.removeAll(QString());
    EXPECT_EQ(countyLine, QStringList({"2014", "COUNTY", "5.00", "$10.00", "-$.20", "$9.80"}));
    // The county occupation face is 0: no line. The school per capita under a dollar, at face.
    int schoolLines = 0;
    for (const auto& t : c.texts())
        schoolLines += t.text == "SCHOOL";
    EXPECT_EQ(schoolLines, 2);
    EXPECT_TRUE(c.find(FormatRightAligned(Money::fromDouble(0.75), "$#,###,###.##")));
    EXPECT_TRUE(c.find(FormatRightAligned(0.5, "####.00")));
    EXPECT_FALSE(c.find("TOWNSHIP"));

    const auto* payment = c.find("PAYMENT:");
    ASSERT_TRUE(payment);
    QStringList totalLine = textsOnLine(c, payment->y);
    EXPECT_EQ(totalLine.last().trimmed(), "$25.55");
    // Looks the amount up by its untrimmed text: the padding is part of the printed width, and x
    // plus that width in bold 10 point has to end at the right edge, 10900.
    const auto* right = c.find(totalLine.last());
    RecordingCanvas m;
    m.setFontName("Arial");
    m.setFontSize(10);
    m.setFontBold(true);
    EXPECT_NEAR(right->x + m.textWidth(totalLine.last()), 10900, 1);
}

TEST(PCReceiptPage, ClosingBlockMarks)
{
    PCReceiptJob job = sampleJob();
    RecordingCanvas plain;
    printPCReceiptCopies(plain, job, 1);
    EXPECT_TRUE(plain.find(
        "Your payment was credited on 03/15/14. (County paid at Discount. School paid at Face.)"));
    EXPECT_FALSE(plain.find("DUPLICATE RECEIPT"));
    EXPECT_TRUE(plain.find("Thank you for your payment!"));
    EXPECT_TRUE(plain.find("Received Payment: " + QString(46, '_')));
    EXPECT_TRUE(plain.find("Levykeep"));

    job.parties.duplicate = true;
    // VDate alone brings the void mark and the duplicate flag brings the other, so this one
    // reprint covers both.
    job.receipt.set("VDate", "2014-08-02");
    RecordingCanvas reprint;
    printPCReceiptCopies(reprint, job, 1);
    ASSERT_TRUE(reprint.find("DUPLICATE RECEIPT"));
    ASSERT_TRUE(reprint.find("VOIDED 08/02/2014"));
    EXPECT_EQ(reprint.find("VOIDED 08/02/2014")->font.size, 48);
    // The marks take the height their empty lines keep.
    EXPECT_EQ(reprint.find("Thank you for your payment!")->y, plain.find("Thank you for your payment!")->y);

    // A body with a blank flag is left out of the sentence. With all three blank the brackets
    // stay, but empty.
    job.receipt.set("CPayFlag", " ");
    job.receipt.set("SPayFlag", " ");
    EXPECT_EQ(pcReceiptCreditLine(job.receipt, "T"), "Your payment was credited on 03/15/14. ()");
    job.receipt.set("TPayFlag", "P");
    EXPECT_EQ(pcReceiptCreditLine(job.receipt, "B"), "Your payment was credited on 03/15/14. (Borough paid at Penalty.)");
    // The municipality is paid at penalty here, yet an unknown kind has no name to print, so it is
    // left out as if unpaid.
    EXPECT_EQ(pcReceiptCreditLine(job.receipt, "X"), "Your payment was credited on 03/15/14. ()");
}

TEST_F(PCPaymentTest, AcceptPrintsTheCopiesAskedForOnTheReceiptPrinter)
{
    insertBill("  101");
    window().chkPrintReceipt->setChecked(true);
    lookUp("101");
    enter("DOE JANE", "1001");
    // Answers the copies prompt. Two copies are two pages of one document, and both carry the same
    // receipt number.
    dialogs.type("2");
    accept();
    EXPECT_EQ(dialogs.texts(), QStringList({"Are you sure you want to receive this payment?",
                                            "Enter the number of receipts to print:", "Payment Received"}));
    EXPECT_EQ(ReceiptCopies, 2);
    RecordingCanvas& receipt = printers.recorder("Receipt Printer");
    ASSERT_EQ(receipt.documents().size(), 1);
    EXPECT_EQ(receipt.pageCount(), 2);
    int numbers = 0;
    for (const auto& t : receipt.texts())
        numbers += t.text == "Receipt #: 2014-07-20-0000";
    EXPECT_EQ(numbers, 2);
    EXPECT_TRUE(receipt.find("*(41201407200000*"));
    EXPECT_TRUE(receipt.find("Control #: 12-0-C101"));
    EXPECT_TRUE(receipt.find("TOWNSHIP"));
    EXPECT_TRUE(receipt.find("Your payment was credited on 07/20/14. (County paid at Penalty. Township paid at "
                             "Discount. School paid at Discount.)"));
    EXPECT_TRUE(printers.recorder("Office Laser").documents().isEmpty());
}

TEST_F(PCPaymentTest, NoReceiptPrinterPostsWithoutPrinting)
{
    // Removes the assignment of the receipt printer before the payment is taken. The error comes
    // third, after the confirmation and the copies prompt, and the payment is still posted.
    database.exec("Delete from tbl_Printers where PrinterType = 'Receipt'");
    insertBill("  101");
    window().chkPrintReceipt->setChecked(true);
    lookUp("101");
    enter("DOE JANE", "1001");
    dialogs.type("1");
    accept();
    ASSERT_EQ(dialogs.shown().size(), 4u);
    EXPECT_EQ(dialogs.shown()[2].title, "Printer Error");
    EXPECT_EQ(dialogs.shown()[2].text, "There is currently no receipt printer assigned.");
    EXPECT_EQ(dialogs.shown()[2].icon, DialogIcon::Critical);
    EXPECT_EQ(dialogs.shown()[3].text, "Payment Received");
    EXPECT_EQ(database.count("PCReceipt"), 1);
    EXPECT_TRUE(printers.recorder("Receipt Printer").documents().isEmpty());
}

TEST(PCReceiptFrame, CityLineAndPartyLines)
{
    EXPECT_EQ(ReceiptFrame::cityLine({"", "", "", "ANYTOWN  ", "PA", "12345", ""}), "ANYTOWN, PA.  12345");
    // The hyphen belongs to the second ZIP part: it appears here and is absent above, where that
    // part is empty.
    EXPECT_EQ(ReceiptFrame::cityLine({"", "", "", "ANYTOWN", "PA", "12345 ", " 6789"}), "ANYTOWN, PA.  12345-6789");

    // Both, one or no address line: four lines every time.
    const Payor cases[] = {{"A", "1", "2", "C", "PA", "1", ""}, {"A", "", "2", "C", "PA", "1", ""},
                           {"A", "  ", "", "C", "PA", "1", ""}};
    for (const Payor& p : cases) {
        RecordingCanvas c;
        c.setFontSize(12);
        c.setCurrentY(1000);
        ReceiptFrame::printPartyLines(c, p, 1200);
        // Name, two address lines and city make four. An address line that is blank or only spaces
        // draws nothing but still takes its height, so what is printed below does not move.
        EXPECT_NEAR(c.currentY(), 1000 + 4 * c.textHeight(), 0.5);
        EXPECT_FALSE(c.find("  "));
    }
}

// A reprinted void paying all six lines stays above the printable bottom with its mark in full size.
TEST(PCReceiptPage, VoidedReprintOfEveryLineStaysOnThePrintableArea)
{
    // Builds the tallest detail table: three bodies times two taxes, with both marks on. The void
    // mark must not be shrunk to make the page fit, hence the check of its size 48.
    PCReceiptJob job = sampleJob();
    job.parties.duplicate = true;
    job.parties.payor.addr2 = "APT 2";
    for (const char* flag : {"CPayFlag", "TPayFlag", "SPayFlag"})
        job.receipt.set(flag, "P");
    for (const char* item : {"CPerCapita", "COccupation", "TPerCapita", "TOccupation", "SPerCapita", "SOccupation"})
        job.receipt.set(item, 10.0);
    job.receipt.set("VDate", "2014-08-02");
    RecordingCanvas c;
    printPCReceiptCopies(c, job, 1);
    EXPECT_EQ(c.pageCount(), 1);
    ASSERT_TRUE(c.find("VOIDED 08/02/2014"));
    EXPECT_EQ(c.find("VOIDED 08/02/2014")->font.size, 48);
    EXPECT_LE(c.lowestDrawn(), c.printableArea(0).bottom() + 0.5);
}

TEST(PCReceiptPage, ReceiptPayingNoBodyHasAnEmptyFrame)
{
    PCReceiptJob job = sampleJob();
    // Blank flags alone are not the whole case: the amounts are zeroed too, so that no line has
    // anything to show and the total is zero.
    for (const char* flag : {"CPayFlag", "TPayFlag", "SPayFlag"})
        job.receipt.set(flag, " ");
    for (const char* column : {"CPerCapita", "DCPerCapita", "SPerCapita", "SOccupation"})
        job.receipt.set(column, 0.0);
    RecordingCanvas c;
    printPCReceiptCopies(c, job, 1);
    EXPECT_FALSE(c.find("COUNTY"));
    EXPECT_FALSE(c.find("SCHOOL"));
    // The detail frame: the full-width box right under the heading row.
    const auto* heading = c.find("DESCRIPTION");
    ASSERT_TRUE(heading);
    // Keeps the first box that spans 500 to 11050 and starts below the heading. The test on frame
    // stops a later full-width box from replacing it.
    const RecordingCanvas::Box* frame = nullptr;
    for (const auto& b : c.boxes())
        if (b.rect.left() == 500 && b.rect.right() == 11050 && b.rect.top() > heading->y && !frame)
            frame = &b;
    ASSERT_TRUE(frame);
    EXPECT_NEAR(frame->rect.height(), 200, 1);
    EXPECT_EQ(frame->width, 10);
    const auto* payment = c.find("PAYMENT:");
    ASSERT_TRUE(payment);
    EXPECT_EQ(textsOnLine(c, payment->y).last(), FormatRightAligned(Money(), "$#,###,###.##"));
}

TEST(PCReceiptPage, MunicipalLinesNamedByTheMunicipalityKind)
{
    PCReceiptJob job = sampleJob();
    job.receipt.set("TPayFlag", "P");
    job.receipt.set("TPerCapita", 10.0);
    job.receipt.set("PTPerCapita", 1.0);
    const struct { const char* flag; const char* description; } cases[] = {
        {"T", "TOWNSHIP"}, {"B", "BOROUGH"}, {"C", "CITY"}, {"X", ""}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.flag);
        job.twpBoro.set("BTFlag", k.flag);
        RecordingCanvas c;
        printPCReceiptCopies(c, job, 1);
        // Finds the municipal row by its rate, because its description is what varies. 10.00 is
        // unique on this page: the county's rate is 5.00 and the school's is 0.50.
        const auto* rate = c.find(FormatRightAligned(10.0, "####.00"));
        ASSERT_TRUE(rate);
        QStringList line = textsOnLine(c, rate->y);
        for (QString& t : line)
            t = t.trimmed();
        line.removeAll(QString());
        // Face 10.00 plus penalty 1.00 gives 11.00. For kind "X" the description is empty and is
        // removed from the expected list, as blank cells are from the printed one.
        QStringList expected{"2014", k.description, "10.00", "$10.00", "$1.00", "$11.00"};
        expected.removeAll(QString());
        EXPECT_EQ(line, expected);
    }
}
