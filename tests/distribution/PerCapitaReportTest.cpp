/*
 * Checks the municipal version of the per capita distribution report, whose headings change with
 * the kind of municipality. The first test compares lines built from a hand-made state, row and
 * totals with their exact text. The PerCapitaTwpReport test seeds a distribution in SetUp(),
 * prints two copies through the form and examines the recorded document. Both rely on voids being
 * counted as transactions while their negated amounts cancel the receipts, except where receipt
 * and void fall in the same distribution and are left out together.
 */
#include "FixedLines.h"
#include "ReportFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "distribution/PerCapitaReport.h"
#include "distribution/frmPCPrintDistributionTwp.h"

#include <QCoreApplication>

namespace {

PerCapitaReportState twpState(const QString& flag)
{
    PerCapitaReportState s;
    s.inst.rows.district = "39";
    s.inst.rows.ward = "0";
    s.today = QDate(2014, 10, 1);
    s.disbNum = "03";
    s.period = {"08/31/2014", "09/30/2014"};
    s.municipalityName = "BROOKFIELD";
    // Fills the kind texts from the flag, padded to 8 characters: " Borough" for the column
    // headings and "Borough " for the title. A letter without a known kind, such as "Q", gives 8
    // blanks, so the columns still line up.
    setMunicipalityKind(s, flag);
    return s;
}

} // namespace

TEST(PerCapitaReportLines, MunicipalHeaderLineAndTotals)
{
    const PerCapitaReportState s = twpState("B");
    EXPECT_EQ(s.MunicipalityKindHeading, " Borough");
    EXPECT_EQ(s.MunicipalityKindTitle, "Borough ");
    EXPECT_EQ(twpState("C").MunicipalityKindHeading, "    City");
    EXPECT_EQ(twpState("Q").MunicipalityKindHeading, "        ");
    const QStringList h = pcTwpHeaderLines(s, PerCapitaPage::Receipts, 1);
    ASSERT_EQ(h.size(), 7);
    EXPECT_EQ(h[0], "Date: 10/01/2014" + QString(32, ' ') + "Levykeep      Per Capita Distribution Report - Borough "
                        + QString(36, ' ') + "Page:    1");
    EXPECT_EQ(h[0].size(), 149);
    EXPECT_EQ(h[1], "039 BROOKFIELD" + QString(20 + 18, ' ') + "Distribution #03 from 08/31/2014 To 09/30/2014");
    EXPECT_EQ(h[1].size(), 98);
    EXPECT_EQ(h[3], "Bill" + QString(9, ' ') + "Control" + QString(19, ' ') + "Receipt" + QString(43, ' ') + " Borough"
                        + QString(5, ' ') + " Borough" + QString(8, ' ') + "Disc/" + QString(21, ' ') + "Total");
    EXPECT_EQ(h[4], "Number" + QString(7, ' ') + "Number" + QString(21, ' ') + "Number" + QString(19, ' ') + "Name"
                        + QString(18, ' ') + "Occupation" + QString(3, ' ') + "Per Capita" + QString(10, ' ') + "Pen"
                        + QString(22, ' ') + "Due");
    EXPECT_EQ(pcTwpHeaderLines(s, PerCapitaPage::Voids, 2)[0].indexOf("Levykeep"), 45);
    EXPECT_EQ(pcTwpHeaderLines(s, PerCapitaPage::GrandTotals, 3)[0].indexOf("Levykeep"), 42);

    PerCapitaRow r;
    r.BillNo = "  207";
    r.AdjNo = 3;
    r.Control = "000207";
    r.RecNum = "201409150002";
    r.Name = "A PER CAPITA TAXPAYER WITH A VERY LONG NAME";
    r.PerCapita = Currency::fromDouble(10);
    r.DPerCapita = Currency::fromDouble(-0.2);
    r.Occupation = Currency::fromDouble(5);
    r.DOccupation = Currency::fromDouble(-0.1);
    r.PayFlag = "D";
    // Occupation stands before per capita here, and both discounts share one column: -.20 - .10 =
    // -.30. The 14 blanks stand for one unused 12-character column and its separators, which keeps
    // the total due at column 137.
    EXPECT_EQ(pcTwpDetailLine(r).text(), "  207-03" + QString(5, ' ') + "000207" + QString(18, ' ') + "201409150002"
                                      + QString(3, ' ') + "A PER CAPITA TAXPAYER WITH A V" + QString(3, ' ')
                                      + "        5.00" + " " + "       10.00" + " " + "        -.30" + QString(14, ' ')
                                      + "       14.70");

    PerCapitaTotals t;
    t.AccumulateDistributionTotals(r);
    // It offsets the receipt's money but adds to the counts, so the discount block ends with two
    // transactions and .00.
    PerCapitaRow v = r;  // the void of an earlier receipt paid at discount
    v.PerCapita = -v.PerCapita, v.DPerCapita = -v.DPerCapita, v.Occupation = -v.Occupation;
    v.DOccupation = -v.DOccupation;
    t.AccumulateDistributionTotals(v);
    EXPECT_EQ(t.GrandTransactionCount, 2);
    EXPECT_EQ(t.DiscountOnlyCount, 2);
    EXPECT_EQ(t.DiscountOnlyPerCapita, Currency());
    EXPECT_EQ(t.SectionTransactionCount, 2);
    // Only the section figures return to zero. The grand figures must survive this call, because
    // the closing summary is built from them.
    t.ResetSectionTotals();
    EXPECT_EQ(t.SectionTransactionCount, 0);
    EXPECT_EQ(t.GrandTransactionCount, 2);

    const QStringList g = textsOf(pcTwpGrandTotalsAndSummaryLines(t, s));
    ASSERT_EQ(g.size(), 56);
    EXPECT_EQ(g[3], QString(8, ' ') + "***  Grand  Totals  ***" + QString(6, ' ') + "Number Of Transactions"
                        + QString(5, ' ') + "      2" + QString(14, ' ') + "         .00" + " " + "         .00" + " "
                        + "         .00" + QString(14, ' ') + "         .00");
    EXPECT_EQ(g[9], "  Summary Totals:            2 Transactions");
    EXPECT_EQ(g[11], "                      Discount         Face      Penalty        Total");
    EXPECT_EQ(g[13], "       PerCapita:          .00          .00          .00          .00");
    EXPECT_EQ(g[14], "      Occupation:          .00          .00          .00          .00");
    EXPECT_EQ(g[16], "   Total Borough:          .00          .00          .00          .00");
    EXPECT_EQ(g[22], "       Face Only:            0 Transactions");
    EXPECT_EQ(g[35], "   Discount Only:            2 Transactions");
    EXPECT_EQ(g[55], "   Total Penalty:          .00          .00          .00");
}

class PerCapitaTwpReport : public DistributionReportTest
{
protected:
    // Writes a row in which only the township columns hold money. County and school amounts are
    // zero and their distribution numbers are six blanks, so the row is tied to the township's
    // 201401 alone. Control and bill number come from the last three digits of the receipt:
    // 201404010002 gives P002 and "  002".
    void insertPCRow(const QString& table, const QString& recnum, const QString& name, const QString& flag,
                     double pc, double occ)
    {
        QVariantMap v{{"CTS", "T"}, {"Control", "P" + recnum.right(3)}, {"BillNo", "  " + recnum.right(3)},
                      {"AdjNo", 0}, {"Recnum", recnum}, {"Name", name}, {"CPayFlag", ""}, {"TPayFlag", flag},
                      {"SPayFlag", ""}, {"CDisbNum", "      "}, {"TDisbNum", "201401"}, {"SDisbNum", "      "}};
        for (const char* c : {"CPerCapita", "DCPerCapita", "PCPerCapita", "COccupation", "DCOccupation",
                              "PCOccupation", "DTPerCapita", "PTPerCapita", "DTOccupation", "PTOccupation",
                              "SPerCapita", "DSPerCapita", "PSPerCapita", "SOccupation", "DSOccupation", "PSOccupation"})
            v.insert(c, 0.0);
        v.insert("TPerCapita", pc);
        v.insert("TOccupation", occ);
        database.insert(table, v);
    }
    void SetUp() override
    {
        // The base set-up runs first, before rows go into the fixture's database.
        DistributionReportTest::SetUp();
        insertDisbDate(1, QDate(2014, 4, 30), "T", "PC");
        insertPCRow("PCDistribution", "201404010002", "ZED ZOE", "F", 10, 5);
        insertPCRow("PCDistribution", "201404010001", "ADAMS AL", "F", 10, 0);
        // This receipt and its void below belong to the same distribution, so neither may print.
        // It is also the only void, which leaves the voids part without a line to show.
        insertPCRow("PCDistribution", "201404010003", "SAME DAY", "F", 10, 0);
        insertPCRow("PCVoidDistribution", "201404010003", "SAME DAY", "F", -10, 0);
    }
};

TEST_F(PerCapitaTwpReport, CopiesInOneDocumentInNameOrder)
{
    auto& w = ShowWindow<frmPCPrintDistributionTwp>();
    EXPECT_EQ(w.txtMap3, nullptr);
    EXPECT_EQ(w.cmdPrintPreview->toolTip(), "Print Report");
    dialogs.type("2");
    EXPECT_TRUE(w.cmdPrint_Click()) << dialogs.texts().join(" | ").toStdString();
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 1);
    // Two equal copies give an even page count, however long one copy is.
    EXPECT_EQ(c.documents()[0].pages % 2, 0);
    const QStringList all = c.printedTexts();
    int adams = -1, zed = -1;
    // Stops once the first position of both names is known, so lines of the second copy don't
    // enter the comparison.
    for (int i = 0; i < all.size() && (adams < 0 || zed < 0); ++i) {
        if (all[i].contains("ADAMS AL") && adams < 0)
            adams = i;
        if (all[i].contains("ZED ZOE") && zed < 0)
            zed = i;
    }
    EXPECT_LT(adams, zed);
    EXPECT_FALSE(all.join("|").contains("SAME DAY"));
    EXPECT_FALSE(all.contains(QString(58, ' ') + "***  NO VOIDED RECEIPTS FOUND  ***"));
    // The voids part had rows, all skipped: its totals line shows zeros.
    int zeroTotals = 0;
    // Columns 64 to 70 hold the transaction count. The receipts part shows 2 there and the grand
    // totals line has a shorter indent, so neither is picked up.
    for (const QString& t : all)
        if (t.startsWith("               ***  Totals  ***") && t.mid(64, 7) == "      0")
            ++zeroTotals;
    EXPECT_EQ(zeroTotals, 2);  // one per copy
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmPCPrintDistributionTwp>());
}
