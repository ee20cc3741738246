/*
 * Checks the school distribution report at two levels: the text and totals functions called
 * directly with hand-built rows, and the print window run against a test database. In the direct
 * tests a SchoolRow goes into schoolDetailLine or is accumulated into SchoolTotals, which
 * schoolSummary turns into left and right blocks of lines. In the window tests a fixture inserts
 * receipts and voids, queues the answer to the copies prompt, starts a print or preview and reads
 * the recorded pages back. Column positions are part of the expected results, so a change of one
 * space in a format breaks several tests together.
 */
#include "ReportFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "distribution/SchoolReport.h"
#include "distribution/frmREPrintDistributionSchool.h"
#include "printing/ReportWindows.h"

#include <QCoreApplication>

namespace {

// Builds a receipt whose text fields are longer than their columns where cutting matters, so one
// row exercises both layout and truncation. Only the two flags vary between cases; the amounts
// stay fixed so that the tail of the expected line can be shared.
SchoolRow row(const QString& hf, const QString& payFlag)
{
    SchoolRow r;
    r.BillNo = "  101";
    r.Control = "000101";
    // The three map parts are together far longer than the map column. The expected line keeps 14
    // characters, 12345678-12345, and drops the remainder.
    r.Map3 = "12345678";
    r.Map4 = "123456";
    r.Map5 = "123456789";
    r.RecNum = "201409150001";
    r.Name = "A NAME LONGER THAN THIRTY CHARACTERS";
    // The line total is the sum of the four amounts: 400.00 + 40.00 + 10.00 - 0.20 = 449.80. The
    // small negative value also shows that an amount below one prints without a leading zero, as
    // -.20.
    r.School = Currency::fromCents(40000);
    r.PSchool = Currency::fromCents(4000);
    r.Sch1Face = Currency::fromCents(1000);
    r.DSch1Face = Currency::fromCents(-20);
    r.HFFlag = hf;
    r.SPayFlag = payFlag;
    return r;
}

// Supplies what the headers and the summary read besides the rows. The LIBRARY heading and label
// are filled in even when special is false, so the tests that expect blanks prove that the flag
// decides, not an absent name.
SchoolReportState state(bool special)
{
    SchoolReportState s;
    s.inst.rows.district = "39";
    s.inst.rows.ward = "0";
    s.today = QDate(2014, 10, 1);
    s.disbNum = "05";
    s.period = {"08/31/2014", "09/30/2014"};
    s.municipalityName = "BROOKFIELD";
    s.special = special;
    s.SchoolSpecialHeading = schoolSpecialHeading("LIBRARY");
    s.SchoolSpecialLabel = schoolSpecialLabel("LIBRARY");
    return s;
}

} // namespace

// Runs the same receipt through the combinations of homestead flag, payment flag and preview. The
// marks share an 11-character bill column, so a missing mark must be replaced by spaces or the
// fields after it would shift.
TEST(SchoolReportLines, DetailLinesWithEachMark)
{
    // The part of the line after the bill column, identical in all the cases. The name is cut at
    // 30 characters, ending in CHAR.
    const QString rest = "  000101  12345678-12345  201409150001   A NAME LONGER THAN THIRTY CHAR         400.00        40.00"
                         "        10.00         -.20       449.80";
    const struct { const char* hf; const char* flag; bool preview; const char* bill; } cases[] = {
        {"A", "I", false, "  101 HF I "},
        {"A", "F", false, "  101 HF   "},
        {"", "I", false, "  101 I    "},
        {"", "F", false, "  101      "},
        {"a", "i", false, "  101      "},
        {"A", "I", true, "  101 HF   "},
        {"", "I", true, "  101      "},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.hf) + k.flag + (k.preview ? " preview" : ""));
        const QString line = schoolDetailLine(row(k.hf, k.flag), k.preview).text();
        EXPECT_EQ(line, QString(k.bill) + rest);
        EXPECT_EQ(line.size(), 149);
    }
    // A void: the receipt's amounts negated.
    SchoolRow v = row("", "F");
    // The four amounts are negated together because the total is computed from them: -400.00 -
    // 40.00 - 10.00 + 0.20 = -449.80. The amounts start at offset 85, with one column of 12
    // characters and four of 13 filling the line to 149.
    v.School = -v.School, v.PSchool = -v.PSchool, v.Sch1Face = -v.Sch1Face, v.DSch1Face = -v.DSch1Face;
    EXPECT_EQ(schoolDetailLine(v, false).text().mid(85),
              "     -400.00       -40.00       -10.00          .20      -449.80");
}

// Pins the seven header lines by position, because the headings have to stand over the columns
// that schoolDetailLine produces. Page kind, page number and the preview flag are arguments, so
// the variants can be checked without printing.
TEST(SchoolReportLines, HeaderLines)
{
    const SchoolReportState s = state(true);
    const QStringList h = schoolHeaderLines(s, SchoolPage::Receipts, 1, false);
    ASSERT_EQ(h.size(), 7);
    // The date takes 16 characters and 31 spaces follow, so the receipts title starts at offset
    // 47. The longer titles of the other page kinds start further left, at 43 and 41.
    EXPECT_EQ(h[0], "Date: 10/01/2014" + QString(31, ' ') + "Levykeep      Real Estate Distribution Report - School"
                        + QString(38, ' ') + "Page:    1");
    EXPECT_EQ(h[0].size(), 149);
    // District 39 is padded to three digits and the municipality name fills 30 characters, here 10
    // of text and 20 of spaces. The period text of 46 characters then begins at offset 51, giving
    // 97 in all; this line is not padded to the full width.
    EXPECT_EQ(h[1], "039 BROOKFIELD" + QString(20, ' ') + QString(17, ' ')
                        + "Distribution #05 from 08/31/2014 To 09/30/2014");
    EXPECT_EQ(h[1].size(), 97);
    EXPECT_EQ(h[2], QString(149, '-'));
    EXPECT_EQ(h[3], "Bill         Control     Map           Receipt" + QString(45, ' ') + "School        Disc/       School"
                        + "        Disc/        Total");
    EXPECT_EQ(h[4], "Number       Number     Number          Number                  Name" + QString(24, ' ')
                        + "Face          Pen        LIBRARY        Pen          Due");
    EXPECT_EQ(h[4].size(), 148);
    EXPECT_EQ(h[6], "");
    EXPECT_EQ(schoolHeaderLines(s, SchoolPage::Voids, 2, false)[0].indexOf("Levykeep"), 43);
    EXPECT_EQ(schoolHeaderLines(s, SchoolPage::GrandTotals, 3, false)[0].indexOf("Levykeep"), 41);
    EXPECT_TRUE(schoolHeaderLines(s, SchoolPage::GrandTotals, 3, false)[0].contains("Grand Totals - School"));
    // The preview's voids header begins with the district, "-" and the ward.
    EXPECT_TRUE(schoolHeaderLines(s, SchoolPage::Voids, 2, true)[1].startsWith("39-0 BROOKFIELD"));
    // The district and ward form belongs to the voids page of the preview alone; the receipts page
    // keeps the padded district in the preview too.
    EXPECT_TRUE(schoolHeaderLines(s, SchoolPage::Receipts, 2, true)[1].startsWith("039 BROOKFIELD"));
    // Without a school special tax its headings are blank; line 1 still ends in Total at 145.
    const QStringList plain = schoolHeadingLines(state(false));
    // The blanks must be as wide as the headings they replace, otherwise Total would move left and
    // no longer stand over its column.
    EXPECT_EQ(plain[0].mid(110, 34), QString(34, ' '));
    EXPECT_EQ(plain[0].mid(144), "Total");
    EXPECT_EQ(plain[1].mid(109, 36), QString(36, ' '));
}

// The special tax name is trimmed, then centred in 10 characters. An odd amount of spare room
// gives a half, which rounds to the even number: 7 letters leave 3 spaces, 1.5 becomes a lead of
// 2, while 5 letters leave 5 spaces, 2.5 also becomes 2. Ordinary rounding up would give 3 for the
// second case.
TEST(SchoolReportLines, SpecialHeadingCentredHalvesToEven)
{
    const struct { const char* name; int lead; } cases[] = {
        {"ABCDEFGHIJ", 0}, {"ABCDEFGHI", 0}, {"ABCDEFGH", 1}, {"ABCDEFG", 2}, {"ABCDEF", 2}, {"ABCDE", 2},
        {"ABCD", 3}, {"ABC", 4}, {"AB", 4}, {"A", 4}, {"", 5},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The added spaces on both sides show that trimming happens before the length is measured.
        // Without it, a ten-letter name would be pushed out of place.
        const QString h = schoolSpecialHeading(QString("  ") + k.name + " ");
        EXPECT_EQ(h.size(), 10);
        EXPECT_EQ(h, (QString(k.lead, ' ') + k.name).leftJustified(10));
    }
    // The label for the summary is right-aligned in the same 10 characters, unlike the centred
    // column heading, so that it ends next to its colon.
    EXPECT_EQ(schoolSpecialLabel("LIBRARY"), "   LIBRARY");
}

TEST(SchoolReportTotals, PartsExamples)
{
    // Rows made here have no discount, no penalty and a blank homestead flag, so whatever else a
    // total shows must come from fields a case sets afterwards.
    const auto make = [](double school, double special, const char* flag) {
        SchoolRow r;
        r.School = Currency::fromDouble(school);
        r.Sch1Face = Currency::fromDouble(special);
        r.SPayFlag = flag;
        return r;
    };
    SchoolTotals lone;
    // A negative row counts as one receipt like a positive one; only the money is signed.
    lone.AccumulateDistributionTotals(make(-120, -5, "F"));
    EXPECT_EQ(lone.GrandReceiptCount, 1);
    EXPECT_EQ(lone.FaceOnlyCount, 1);
    EXPECT_EQ(lone.GrandSchoolFace, Currency::fromDouble(-120));
    EXPECT_EQ(lone.FaceOnlySchool, Currency::fromDouble(-120));
    EXPECT_EQ(lone.FaceOnlySchoolSpecial, Currency::fromDouble(-5));
    EXPECT_EQ(lone.NonHFReceiptCount, 1);  // a blank HFFlag is not homestead

    SchoolTotals pair;
    pair.AccumulateDistributionTotals(make(100, 0, "F"));
    // The two amounts cancel to zero, yet both counts reach 2. The counts are of rows and are not
    // reduced by a reversal.
    pair.AccumulateDistributionTotals(make(-100, 0, "F"));
    EXPECT_EQ(pair.GrandReceiptCount, 2);
    EXPECT_EQ(pair.FaceOnlyCount, 2);
    EXPECT_EQ(pair.GrandSchoolFace, Currency());
    EXPECT_EQ(pair.FaceOnlySchool, Currency());

    SchoolTotals inst;
    SchoolRow r = make(800, 0, "I");
    // One receipt paid in two installments, the first at face and the second at penalty. It adds
    // one payment to each of those installment groups and leaves the three whole-receipt groups at
    // zero, so the same 800.00 is not reported in both places.
    r.PayFlag = {"F", "P", ""};
    r.Payment = {Currency::fromDouble(400), Currency::fromDouble(400), {}};
    r.PenPayment = {Currency(), Currency::fromDouble(40), Currency()};
    r.HFFlag = "A";
    inst.AccumulateDistributionTotals(r);
    EXPECT_EQ(inst.FaceOnlyCount + inst.DiscountOnlyCount + inst.PenaltyOnlyCount, 0);
    EXPECT_EQ(inst.InstallmentFaceOnlyCount, 1);
    EXPECT_EQ(inst.InstallmentPenaltyOnlyCount, 1);
    EXPECT_EQ(inst.InstallmentCount[0], 1);
    EXPECT_EQ(inst.InstallmentCount[1], 1);
    EXPECT_EQ(inst.InstallmentPayment[0], Currency::fromDouble(400));
    EXPECT_EQ(inst.InstallmentPayment[1], Currency::fromDouble(400));
    EXPECT_EQ(inst.InstallmentPenalty[1], Currency::fromDouble(40));
    // Only the second installment carries a penalty, so the 40.00 shows up both under installment
    // 2 and under the penalty-only group, which are two views of the same payment.
    EXPECT_EQ(inst.InstallmentPenaltyOnlyPenalty, Currency::fromDouble(40));
    EXPECT_EQ(inst.HFReceiptCount, 1);

    SchoolTotals lower;
    // Flags are compared with case: a lower-case f matches neither the whole-receipt group nor the
    // installment group.
    SchoolRow l = make(50, 0, "f");
    l.PayFlag = {"f", "", ""};
    l.Payment = {Currency::fromDouble(50), {}, {}};
    lower.AccumulateDistributionTotals(l);
    EXPECT_EQ(lower.FaceOnlyCount, 0);
    EXPECT_EQ(lower.InstallmentFaceOnlyCount, 0);

    // The section reset leaves the grand totals.
    inst.ResetSectionTotals();
    EXPECT_EQ(inst.SectionReceiptCount, 0);
    EXPECT_EQ(inst.GrandReceiptCount, 1);
    inst.ResetGrandTotals();
    EXPECT_EQ(inst.GrandReceiptCount, 0);
    EXPECT_EQ(inst.InstallmentPenaltyOnlyPenalty, Currency());
}

// One installment receipt is summarised with and without the special tax. The tax adds a line to
// each group of amounts, so the rows below it move down, by more the further down the block they
// stand.
TEST(SchoolReportSummary, InstallmentTwoAtPenaltyWithAndWithoutTheSpecialTax)
{
    SchoolTotals t;
    SchoolRow r;
    r.School = Currency::fromDouble(400);
    r.PSchool = Currency::fromDouble(40);
    r.SPayFlag = "I";
    // Only the second installment has been paid, and at penalty. The expected 440.00 is its 400.00
    // of face plus 40.00 of penalty.
    r.PayFlag = {"", "P", ""};
    r.Payment = {Currency(), Currency::fromDouble(400), Currency()};
    r.PenPayment = {Currency(), Currency::fromDouble(40), Currency()};
    t.AccumulateDistributionTotals(r);
    for (const bool special : {false, true}) {
        SCOPED_TRACE(special);
        const SchoolSummary m = schoolSummary(t, state(special));
        // Acts as the number of extra lines per group, so an index such as 36 + 3 * s reads as row
        // 36 moved down by three LIBRARY lines above it, giving row 39 with the tax.
        const int s = special ? 1 : 0;
        EXPECT_EQ(m.ruleRow, special ? 50 : 46);
        EXPECT_EQ(m.separator.size(), m.ruleRow);
        // The separator has one entry for each row down to the rule, true where a dash is drawn.
        // This row is a gap, and it moves down with the added line.
        EXPECT_FALSE(m.separator[special ? 12 : 11]);
        EXPECT_EQ(m.left[2].text(), "  Summary Totals:            0 H/F Receipts        1 Non H/F Receipts");
        EXPECT_EQ(m.left[9].text(), "    Total School:          .00       400.00        40.00       440.00");
        // The left block counts whole receipts by payment flag. An installment receipt therefore
        // shows zero here, and its penalty appears in the right block at the rows checked below.
        EXPECT_EQ(m.left[36 + 2 * s].text(), "    Penalty Only:            0 Payments");
        EXPECT_EQ(m.left[40 + 2 * s].text(), "          School:          .00          .00          .00");
        EXPECT_EQ(m.right[6 + s].text(), "Payment #2 Distributed       440.00           1 Payments");
        EXPECT_EQ(m.right[36 + 3 * s].text(), " Inst. Pen. Only:            1 Payments");
        EXPECT_EQ(m.right[40 + 3 * s].text(), "          School:       400.00        40.00       440.00");
        // This total stands below the fourth special tax line of the right block, which is why its
        // offset grows by 4 while the two rows before it grow by 3.
        EXPECT_EQ(m.right[42 + 4 * s].text(), "   Total Penalty:       400.00        40.00       440.00");
        if (special) {
            EXPECT_EQ(m.left[19].text(), "         LIBRARY:          .00");
            EXPECT_EQ(m.left[43].text(), "         LIBRARY:          .00          .00          .00");
        } else {
            EXPECT_EQ(m.left[19].text(), "                  ------------");
        }
    }
}

// Seeds distribution 2 with receipts and voids chosen so that each rule for listing, pairing and
// homestead marking has a row of its own. The base SetUp has to run first, since the statements
// here work on the database it prepares.
class SchoolReport : public DistributionReportTest
{
protected:
    void SetUp() override
    {
        DistributionReportTest::SetUp();
        // Gives the district a school special tax named LIBRARY. This is what puts the special tax
        // lines into the printed summary and shifts its rows by one.
        database.exec("Update Millfile set S1MR = 0.5, S1TaxName = 'LIBRARY' where District = '39'");
        insertDisbDate(1, QDate(2014, 8, 31), "S");
        insertDisbDate(2, QDate(2014, 9, 30), "S");
        database.insert("LKMaster", {{"BillNo", "  101"}, {"Control", "C101"}, {"HFFlag", "A"}});
        database.insert("LKMaster", {{"BillNo", "  102"}, {"Control", "C102"}, {"HFFlag", ""}});
        const QString key = "201402";
        insertRow("LKDistribution", "S", key, "201409010001", "  101", 0, "HOMESTEAD OWNER", "I",
                  {{"School", 800.0}, {"PSchool", 40.0}, {"Payment1", 400.0}, {"Payment2", 400.0},
                   {"PenPayment2", 40.0}});
        database.exec("Update LKDistribution set Pay1Flag = 'F', Pay2Flag = 'P' where Recnum = '201409010001'");
        insertRow("LKDistribution", "S", key, "201409020002", "  102", 0, "PLAIN OWNER", "D",
                  {{"School", 100.0}, {"DSchool", -2.0}, {"Sch1Face", 5.0}});
        // A bill missing from the duplicate: still listed, as not homestead.
        insertRow("LKDistribution", "S", key, "201409030003", "  999", 0, "NO BILL", "F", {{"School", 60.0}});
        insertRow("LKDistribution", "S", key, "201409040004", "  104", 0, "SAME DAY VOID", "F", {{"School", 70.0}});
        // Carries the same receipt number and the same distribution as the receipt above, so the
        // two are dropped as a pair. The void below refers to a receipt that is not in this
        // distribution and therefore remains.
        insertRow("LKVoidDistribution", "S", key, "201409040004", "  104", 0, "SAME DAY VOID", "F", {{"School", -70.0}});
        insertRow("LKVoidDistribution", "S", key, "201408200009", "  102", 0, "PLAIN OWNER", "F", {{"School", -120.0}});
    }
    frmREPrintDistributionSchool& window() { return ShowWindow<frmREPrintDistributionSchool>(); }
};

// Prints two copies from the window and then checks the content against the seeded rows. Each copy
// must be a finished document of its own with the same number of pages, rather than a continued
// page count.
TEST_F(SchoolReport, TwoCopiesAreTwoDocumentsNumberedFromOne)
{
    frmREPrintDistributionSchool& w = window();
    EXPECT_EQ(w.windowTitle(), "Print School Distribution Report");
    EXPECT_EQ(w.chkCalculated, nullptr);
    EXPECT_EQ(w.txtPrintDisbNum->text(), "2");
    // Queued before the print starts because the click handler asks for the number of copies while
    // it runs.
    dialogs.type("2");
    EXPECT_TRUE(w.cmdPrint_Click());
    EXPECT_EQ(dialogs.texts().last(), "Printing Complete.");
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 2);
    EXPECT_TRUE(c.documents()[0].finished);
    EXPECT_TRUE(c.documents()[1].finished);
    EXPECT_EQ(c.documents()[1].pages, c.documents()[0].pages);
    // Documents are indexed from 0 and pages from 1, so this is the first page of the second copy.
    // Its page number shows that numbering restarted.
    const QStringList first = textsOnPage(c, 1, 1);
    EXPECT_TRUE(first[0].endsWith("Page:    1"));
    EXPECT_EQ(c.texts()[0].font.name, "Courier New");
    EXPECT_EQ(c.texts()[0].font.size, 8);
    EXPECT_EQ(c.texts()[0].x, 0);

    const QStringList all = c.printedTexts();
    // Returns the first printed text with this beginning, or an empty string when there is none.
    // Bill numbers keep their leading spaces, which therefore belong to the search text.
    const auto lineStarting = [&](const QString& start) {
        for (const QString& t : all)
            if (t.startsWith(start))
                return t;
        return QString();
    };
    EXPECT_TRUE(lineStarting("  101 HF I ").contains("201409010001"));
    EXPECT_TRUE(lineStarting("  999      ").contains("NO BILL"));
    EXPECT_TRUE(lineStarting("  104").isEmpty());  // the receipt and its void of the same distribution
    EXPECT_EQ(lineStarting("               ***  Totals  ***").mid(64, 7), "      3");
    const auto lineWith = [&](const QString& part) {
        for (const QString& t : all)
            if (t.contains(part))
                return t;
        return QString();
    };
    EXPECT_TRUE(lineWith("201408200009").startsWith("  102      "));
    EXPECT_EQ(lineWith("201408200009").mid(85, 12), "     -120.00");
    // Three receipts and the void of an earlier receipt.
    const QString grand = lineStarting("        ***  Grand  Totals  ***");
    EXPECT_EQ(grand.mid(64, 7), "      4");
    // School face is 800.00 + 100.00 + 60.00 from the receipts less 120.00 from the void, 840.00.
    // Adding the penalty of 40.00 and the special tax of 5.00 and taking off the discount of 2.00
    // gives the 883.00 checked next.
    EXPECT_EQ(grand.mid(85, 12), "      840.00");
    EXPECT_EQ(grand.mid(137, 12), "      883.00");
    EXPECT_NE(lineStarting("  Summary Totals:            1 H/F Receipts        3 Non H/F Receipts"), QString());
}

// Checks the placement of the two summary blocks and the dashed separator on the page. Positions
// are compared with each other, so the test does not depend on where the summary starts.
TEST_F(SchoolReport, SummaryBlocksStandSideBySide)
{
    dialogs.type("1");
    window().cmdPrint_Click();
    const RecordingCanvas& c = letterPrinter();
    const RecordingCanvas::Text* summary = nullptr;
    for (const auto& t : c.texts())
        if (t.text.startsWith("  Summary Totals:"))
            summary = &t;
    ASSERT_NE(summary, nullptr);
    // Row 2 of the left block; SummaryTopY is two rows above it.
    const RecordingCanvas::Text* payment2 = nullptr;
    const RecordingCanvas::Text* dash = nullptr;
    for (const auto& t : c.texts()) {
        if (t.text.startsWith("Payment #2 Distributed"))
            payment2 = &t;
        // Takes the first dash on the summary's page, which is row 0 of the separator. It relies
        // on the summary having been located by the earlier loop, because a dash on another page
        // would give a false row height.
        if (t.text == "-" && t.page == summary->page && !dash)
            dash = &t;
    }
    ASSERT_NE(payment2, nullptr);
    ASSERT_NE(dash, nullptr);
    EXPECT_EQ(payment2->x, 8900);
    EXPECT_EQ(dash->x, 7800);
    EXPECT_EQ(payment2->page, summary->page);
    const double rowHeight = (payment2->y - dash->y) / 7;  // S = 1: Payment #2 on row 7, the first dash on row 0
    EXPECT_NEAR(summary->y, dash->y + 2 * rowHeight, 1);
    EXPECT_EQ(payment2->text, "Payment #2 Distributed       440.00           1 Payments");
    // Every summary line stays above the printable bottom.
    for (const auto& t : c.texts())
        EXPECT_LE(t.y + rowHeight, c.scaleHeight() + 1) << t.text.toStdString();
}

// Covers the path without dialogs. The typed letter is changed in place through the reference, the
// preview pads the distribution number to two digits and leaves the window open, and the
// unattended print asks nothing.
TEST_F(SchoolReport, UnattendedPreviewAndKeys)
{
    frmREPrintDistributionSchool& w = window();
    QChar k('a');
    w.txtPrintDisbNum_KeyPress(k);
    EXPECT_EQ(k, QChar('A'));
    w.txtPrintDisbNum->setText("1");
    w.cmdPrintPreview_Click();
    EXPECT_EQ(w.txtPrintDisbNum->text(), "01");
    EXPECT_GE(previewSurface().pageCount(), 3);
    EXPECT_TRUE(windows().isLoaded<frmREPrintDistributionSchool>());
    EXPECT_TRUE(PrintReportForDistribution<frmREPrintDistributionSchool>(2));
    EXPECT_TRUE(dialogs.shown().empty());
    // The one document comes from the unattended print, so the preview sent nothing to the
    // printer.
    EXPECT_EQ(letterPrinter().documents().size(), 1);
    // The window is unloaded through the event queue, so it is gone only after pending events have
    // run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmREPrintDistributionSchool>());
}

// A year's school distribution at a district's size, worked out by hand: a homestead receipt at
// discount (11,975,852.75 and -239,517.06), one at face (80,000,000.00) and one at penalty
// (7,066,079.02 and 1,197,585.28): 99,041,931.77 of face, 99,999,999.99 due; not homestead
// 87,066,079.02 of face, 88,263,664.30 due. A figure wider than
// its column of the fixed-width lines prints whole on its own, a point smaller, ending where its
// column ends; nothing runs together or past its column.
class SchoolReportFigures : public DistributionReportTest
{
protected:
    void SetUp() override
    {
        DistributionReportTest::SetUp();
        insertDisbDate(1, QDate(2014, 12, 31), "S");
        database.insert("LKMaster", {{"BillNo", "  101"}, {"Control", "C101"}, {"HFFlag", "A"}});
        const QString key = "201401";
        insertRow("LKDistribution", "S", key, "201403010001", "  101", 0, "HOMESTEAD OWNER", "D",
                  {{"School", 11975852.75}, {"DSchool", -239517.06}});
        // Bills 102 and 103 have no master record here, which makes them count as not homestead:
        // 80,000,000.00 + 7,066,079.02 = 87,066,079.02.
        insertRow("LKDistribution", "S", key, "201404010002", "  102", 0, "FACE OWNER", "F", {{"School", 80000000.0}});
        insertRow("LKDistribution", "S", key, "201407010003", "  103", 0, "PENALTY OWNER", "P",
                  {{"School", 7066079.02}, {"PSchool", 1197585.28}});
    }
};

// The amount columns hold 12 characters. 1,197,585.28 just fits, while 99,999,999.99 needs 13 and
// must be printed as a separate text, which splits its line into pieces.
TEST_F(SchoolReportFigures, AYearsFiguresPrintWholeInTheirColumns)
{
    dialogs.type("1");
    ShowWindow<frmREPrintDistributionSchool>().cmdPrint_Click();
    const RecordingCanvas& c = letterPrinter();
    // Joins the pieces of one printed line from left to right, with extra spaces removed. The
    // search text ends at the gap before the oversized figure because that is where the line is
    // split.
    const auto line = [&](const QString& text) {
        QStringList out;
        for (const QString& t : lineOf(c, text))
            out << t.simplified();
        return out.join(" | ").toStdString();
    };
    EXPECT_EQ(line("    Total School:  -239,517.06 "), "Total School: -239,517.06 | 99,041,931.77 | 1,197,585.28 | 99,999,999.99 | -");
    EXPECT_EQ(line("  Non H/F School:          .00 "),
              "Non H/F School: .00 | 87,066,079.02 | 1,197,585.28 | 88,263,664.30 | -");
    // The face-only row, the separator and the right block's installments at face.
    EXPECT_EQ(line("          School: "), "School: | 80,000,000.00 | - | School: .00");
    // The figure ends where its column's dashes end, one point smaller than the line.
    const RecordingCanvas::Text* due = nullptr;
    // The last group of dashes spans the amount due column, so the right end of this line marks
    // where the figure must end.
    const RecordingCanvas::Text* dashes = c.find("                  ------------ ------------ ------------ ------------");
    for (const RecordingCanvas::Text& t : c.texts())
        if (t.text == "99,999,999.99" && dashes && t.page == dashes->page)
            due = &t;
    ASSERT_NE(due, nullptr);
    ASSERT_NE(dashes, nullptr);
    EXPECT_EQ(due->font.size, 7);
    EXPECT_NEAR(endOf(c, *due), endOf(c, *dashes), 1);
    EXPECT_EQ(c.runTogether().join('\n').toStdString(), "");
    EXPECT_EQ(c.pastPrintableEdge().join('\n').toStdString(), "");
}
