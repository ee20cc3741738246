/*
 * Checks how a bill's flags and amounts turn into tax, penalty and totals, and then how those
 * totals print. The rule tests run tables of cases through recordOf() and compare the results with
 * figures worked out by hand, without the fixture class or its database. The last test draws a
 * page header, the totals rows and the certification on a recording canvas and reads the lines
 * back by position. Most cases start from one full set of amounts, so a change there moves many
 * expected figures.
 */
#include "LeftForCollectionFixture.h"

#include "common/Format.h"
#include "db/CurrentBill.h"
#include "printing/ReportFrame.h"
#include "reports/LeftForCollectionPages.h"

namespace {

// Expected figures are compared as Currency because doubles would not match: 7.7 - 7.0 is not
// exactly .7 in binary.
Currency usd(double dollars)
{
    return Currency::fromDouble(dollars);
}

// Every amount of a bill set, every flag blank.
QVariantMap fullAmounts()
{
    // A column with P in front holds the tax plus its penalty, so Library 5.0 and PLibrary 5.5
    // mean a penalty of .5. The nine taxes all differ, which makes a swapped column visible. The
    // three payments add up to School.
    return {{"County", 100.0}, {"PCounty", 110.0}, {"Library", 5.0},    {"PLibrary", 5.5},   {"C1Face", 10.0},
            {"PC1Face", 11.0}, {"Twp", 20.0},      {"PTwp", 22.0},      {"S1Face", 3.0},     {"PS1Face", 3.3},
            {"S2Face", 4.0},   {"PS2Face", 4.4},   {"S3Face", 6.0},     {"PS3Face", 6.6},    {"School", 300.0},
            {"PSchool", 330.0}, {"Sch1Face", 7.0}, {"PSch1Face", 7.7},  {"Payment1", 100.0}, {"Payment2", 100.0},
            {"Payment3", 100.0}};
}

// The order is county, township, school, the three installments, street light. The last is a
// QVariant so that a case can pass a null flag as well as a blank one.
QVariantMap flags(const char* c, const char* t, const char* s, const char* p1 = "", const char* p2 = "",
                  const char* p3 = "", QVariant stLt = QString())
{
    return {{"CPayFlag", c},  {"TPayFlag", t},  {"SPayFlag", s}, {"Pay1Flag", p1},
            {"Pay2Flag", p2}, {"Pay3Flag", p3}, {"StLtFlag", stLt}};
}

// The base is taken by value, so the caller's map stays as it was; where both maps have a key, the
// value in over wins.
QVariantMap with(QVariantMap base, const QVariantMap& over)
{
    for (auto it = over.begin(); it != over.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

using Row = std::array<double, ComponentCount>;

} // namespace

TEST(LeftForCollectionRules, BillAmountsByFlags)
{
    const struct
    {
        const char* name;
        QVariantMap master;
        QVariantMap amounts;
        bool streetLight;
        Row tax;
        Row penalty;
        const char* mark;
    } cases[] = {
        {"every body unpaid", flags("", "", ""), fullAmounts(), false,
         {100, 5, 10, 20, 3, 4, 6, 300, 7}, {10, .5, 1, 2, .3, .4, .6, 30, .7}, ""},
        {"street light district, township part paid", flags("", "", "", "", "", "", "T"), fullAmounts(), true,
         {100, 5, 10, 0, 0, 0, 0, 300, 7}, {10, .5, 1, 0, 0, 0, 0, 30, .7}, ""},
        {"street light district, street light paid", flags("D", "", "D", "", "", "", "S"), fullAmounts(), true,
         {0, 0, 0, 20, 3, 4, 0, 0, 0}, {0, 0, 0, 2, .3, .4, 0, 0, 0}, ""},
        {"street light district, null flag", flags("D", "", "D", "", "", "", QVariant()), fullAmounts(), true,
         {0, 0, 0, 20, 3, 4, 0, 0, 0}, {0, 0, 0, 2, .3, .4, 0, 0, 0}, ""},
        {"two of three installments paid", flags("D", "F", "I", "P", "P", ""), fullAmounts(), false,
         {0, 0, 0, 0, 0, 0, 0, 100, 0}, {0, 0, 0, 0, 0, 0, 0, 30, 0}, "HS/FS"},
        {"all installments paid", flags("D", "F", "I", "P", "P", "P"), fullAmounts(), false, {}, {}, ""},
        {"installments with School 0", flags("D", "F", "I", "P", "", "P"),
         with(fullAmounts(), {{"School", 0.0}, {"PSchool", 0.0}}), false, {}, {}, "HS/FS"},
        {"paid and exonerated", flags("D", "X", "P"), fullAmounts(), false, {}, {}, ""},
        {"only the school special tax", flags("D", "D", ""),
         with(fullAmounts(), {{"School", 0.0}, {"PSchool", 0.0}}), false,
         {0, 0, 0, 0, 0, 0, 0, 0, 7}, {0, 0, 0, 0, 0, 0, 0, 0, .7}, ""},
    };
    for (const auto& c : cases) {
        // The EXPECT checks do not stop the loop, so the trace is what tells which case a failure
        // belongs to.
        SCOPED_TRACE(c.name);
        const BillAmounts b = billAmountsOf(recordOf(c.master), recordOf(c.amounts), c.streetLight);
        for (int i = 0; i < ComponentCount; ++i) {
            EXPECT_EQ(b.tax[i], usd(c.tax[i])) << "tax " << i;
            EXPECT_EQ(b.penalty[i], usd(c.penalty[i])) << "penalty " << i;
        }
        EXPECT_EQ(b.mark, QLatin1String(c.mark));
    }
}

// A blank flag is not enough to pass: the body must also have tax to collect. Null is not treated
// as blank or 0. A null county flag fails where a blank one passes, and a null Library fails the
// bill although County is 100.
TEST(LeftForCollectionRules, UnpaidPortion)
{
    // PCounty, PLibrary and PC1Face keep their values here, so the case also shows that amounts
    // with penalty do not count when the taxes are 0.
    const QVariantMap zeroCounty = with(fullAmounts(), {{"County", 0.0}, {"Library", 0.0}, {"C1Face", 0.0}});
    const struct
    {
        const char* name;
        QVariantMap master;
        QVariantMap amounts;
        bool passes;
    } cases[] = {
        {"blank county flag, county amounts 0", flags("", "D", "D"), zeroCounty, false},
        {"blank county flag", flags("", "D", "D"), fullAmounts(), true},
        {"installment 2 unpaid", flags("D", "D", "I", "P", "", "P"), fullAmounts(), true},
        {"installments paid", flags("D", "D", "I", "P", "P", "P"), fullAmounts(), false},
        {"null county flag", with(flags("", "D", "D"), {{"CPayFlag", QVariant()}}), fullAmounts(), false},
        {"null county amount", flags("", "D", "D"), with(fullAmounts(), {{"Library", QVariant()}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasUnpaidPortion(recordOf(c.master), recordOf(c.amounts)), c.passes);
    }
}

TEST(LeftForCollectionRules, TotalsOfBills)
{
    struct Case
    {
        const char* name;
        QVariantMap master;
        QVariantMap amounts;
        bool streetLight;
        ReturnTotals expected;
    };
    // Two open installments of 100 give 200, while the penalty is counted once: 330 - 300 = 30.
    ReturnTotals installments;
    installments.SchoolTax = usd(200);
    installments.SchoolPenalty = usd(30);
    // With School 0 the open installment still adds its 100 to the totals, although
    // billAmountsOf() gives no tax for such a bill. The penalty is PSchool 12 - School 0 = 12.
    ReturnTotals schoolZero;
    schoolZero.SchoolTax = usd(100);
    schoolZero.SchoolPenalty = usd(12);
    ReturnTotals streetLightS;
    streetLightS.TwpTax = usd(20);
    streetLightS.TwpPenalty = usd(2);
    streetLightS.S1Tax = usd(3);
    streetLightS.S1Penalty = usd(.3);
    streetLightS.S2Tax = usd(4);
    streetLightS.S2Penalty = usd(.4);
    // The two districts differ only in S3: flag S leaves it out in a street light district, and a
    // blank flag elsewhere keeps it.
    ReturnTotals district14 = streetLightS;
    district14.S3Tax = usd(6);
    district14.S3Penalty = usd(.6);
    ReturnTotals county;
    county.CountyTax = usd(100);
    county.CountyPenalty = usd(10);
    county.LibraryTax = usd(5);
    county.LibraryPenalty = usd(.5);
    county.C1Tax = usd(10);
    county.C1Penalty = usd(1);
    // In the last case 5 + 0 - 5 makes the county group 0, and then its penalties are left out
    // too, although PCounty is still 110.
    const Case cases[] = {
        {"installments 2 and 3 unpaid", flags("D", "D", "I", "P", "", ""), fullAmounts(), false, installments},
        {"installment unpaid, School 0", flags("D", "D", "I", "", "P", "P"),
         with(fullAmounts(), {{"School", 0.0}, {"PSchool", 12.0}}), false, schoolZero},
        {"all installments paid", flags("D", "D", "I", "P", "P", "P"), fullAmounts(), false, {}},
        {"street light district, township part paid", flags("D", "", "D", "", "", "", "T"), fullAmounts(), true, {}},
        {"street light district, street light paid", flags("D", "", "D", "", "", "", "S"), fullAmounts(), true,
         streetLightS},
        {"other district, municipal part", flags("D", "", "D"), fullAmounts(), false, district14},
        {"county group, penalties are surcharges", flags("", "D", "D"), fullAmounts(), false, county},
        {"county group summing to 0", flags("", "D", "D"),
         with(fullAmounts(), {{"County", 5.0}, {"Library", 0.0}, {"C1Face", -5.0}}), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReturnTotals t;
        AddBillToTotals(t, recordOf(c.master), recordOf(c.amounts), c.streetLight);
        EXPECT_TRUE(t == c.expected);
        // The check above only says that the totals differ; comparing the rows shows where, and
        // covers taxRow() and penaltyRow() themselves.
        EXPECT_EQ(t.taxRow(), c.expected.taxRow());
        EXPECT_EQ(t.penaltyRow(), c.expected.penaltyRow());
    }
}

TEST(LeftForCollectionRules, CertificationTextsAndMasks)
{
    EXPECT_EQ(countyFirstWord("Ostrey County"), "Ostrey");
    // The text before the last blank, no letter lost.
    EXPECT_EQ(countyCutShort("Ostrey County"), "Ostrey");
    // Three words tell the cut at the last blank from a cut at the first, which would give "Big".
    EXPECT_EQ(countyCutShort("Big Ostrey County"), "Big Ostrey");
    EXPECT_EQ(municipalityShortName("Maple Township"), "MAPLE");
    EXPECT_EQ(nextYear("2014"), "2015");
    // Digits are trimmed and filled with zeros to the length of the mask. Text with a letter comes
    // back unchanged, even when it is shorter than the mask, as A0001 is.
    EXPECT_EQ(numberByMask("39", "000"), "039");
    EXPECT_EQ(numberByMask("  123", "000000"), "000123");
    EXPECT_EQ(numberByMask("A0001", "000000"), "A0001");
    EXPECT_EQ(numberByMask("X1234", "000000"), "X1234");
    // A # prints nothing where there is no digit to show, so .5 has no leading 0 and stops at two
    // decimals, while 1.2345 uses the third and rounds up.
    EXPECT_EQ(FormatByMask(0.5, "###.00#"), ".50");
    EXPECT_EQ(FormatByMask(1.2345, "###.00#"), "1.235");
    EXPECT_EQ(FormatByMask(Currency(), "#,###,###.00"), ".00");
    EXPECT_EQ(FormatByMask(usd(-3), "#,###,###.00"), "-3.00");
    EXPECT_EQ(FormatByMask(Currency(), "$###,###,###.00"), "$.00");
}

// A year's return at a district's size, worked out by hand. Tax: county 16,156,491.42, the county
// special tax -1,234,567.89, library 868,666.75, school 66,887,877.54, township 17,233,650.00 and
// its special taxes 86,882.16, 1,000.00 and .01: 99,999,999.99. Penalty: 1,615,649.14, none,
// 86,866.68, 6,688,787.75, 1,723,365.00, 8,688.22, 100.00, none: 10,123,456.79. The county's
// three make 15,790,590.28 and 1,702,515.82, the township's four 17,321,532.17 and 1,732,153.22.
// Every figure of the totals rows and of the certification's table prints whole, on its line,
// clear of its neighbours and of the grid's lines.
TEST(LeftForCollectionFigures, AYearsTotalsPrintWholeAndApart)
{
    ReturnContext ctx;
    ctx.district = ctx.municipalityDistrict = ctx.rateDistrict = "14";
    ctx.ward = "0";
    ctx.twpBoro = "MAPLE TOWNSHIP";
    setMunicipalityKind(ctx, "T");
    ctx.btFlag = "T";
    ctx.county = "OSTREY COUNTY";
    ctx.countyMill = ctx.countySpecialMill = ctx.libraryMill = ctx.schoolMill = ctx.municipalMill = 12.5;
    ctx.countySpecialTaxName = "ACT 1";
    ctx.taxYear = "2014";
    ctx.line1 = "PAT COLLECTOR";
    ctx.specialTaxNames = {"LIBRARY", "FIRE", "HYDRANT", "STREET LT", QString()};
    ctx.specialTaxMills = {12.5, 0.5, 0.25, 0.125, 0};
    // C1Penalty and S3Penalty are left unset on purpose for the penalty row checked below.
    ReturnTotals t;
    const auto set = [](Currency& a, double v) { a = Currency::fromDouble(v); };
    set(t.CountyTax, 16156491.42);
    set(t.C1Tax, -1234567.89);
    set(t.LibraryTax, 868666.75);
    set(t.SchoolTax, 66887877.54);
    set(t.TwpTax, 17233650.00);
    set(t.S1Tax, 86882.16);
    set(t.S2Tax, 1000.00);
    set(t.S3Tax, 0.01);
    set(t.CountyPenalty, 1615649.14);
    set(t.LibraryPenalty, 86866.68);
    set(t.SchoolPenalty, 6688787.75);
    set(t.TwpPenalty, 1723365.00);
    set(t.S1Penalty, 8688.22);
    set(t.S2Penalty, 100.00);

    // The paper and orientation set the room the figures must fit into, so they are chosen before
    // the pages are made and anything is drawn.
    RecordingCanvas c;
    c.setOrientation(Orientation::Landscape);
    c.setPaperSize(PaperSize::Legal);
    c.setFontName("Arial");
    c.setFontSize(8);
    c.setFontBold(true);
    ReportPages pages = ReportPages::onPrinter(c);
    pages.beginCopy();
    const ReturnStyle s = realEstateReturnStyle(false);
    // The same layout object goes through all three drawing calls, starting with the page header.
    ReturnLayout l;
    drawReturnPageHeader(pages, s, ctx, QDate(2015, 1, 5), l);
    drawReturnTotals(pages, s, t, l);
    c.newPage();
    drawCertification(pages, s, ctx, t, l);
    c.endDoc();

    // Rebuilds a printed line from positions: the texts on the same page, at or to the right of
    // the first one, whose bottoms lie less than 1 unit apart. Bottoms are compared so that texts
    // of different heights still count as one line. They are joined in the order in which they
    // were recorded.
    const auto line = [&](const QString& first) {
        const RecordingCanvas::Text* at = c.find(first);
        EXPECT_NE(at, nullptr) << first.toStdString();
        // EXPECT_NE does not stop the test, and ASSERT_NE cannot be used in a lambda that returns
        // a value. The empty string makes the caller's comparison fail instead of reading through
        // a null pointer.
        if (!at)
            return std::string();
        QStringList texts;
        for (const RecordingCanvas::Text& text : c.texts())
            if (text.page == at->page && text.x >= at->x &&
                qAbs(c.extentOf(text).bottom() - c.extentOf(*at).bottom()) < 1)
                texts << text.text;
        return texts.join(" | ").toStdString();
    };
    EXPECT_EQ(line("Total Tax"), "Total Tax | 16,156,491.42 | -1,234,567.89 | 868,666.75 | 66,887,877.54 | "
                                 "17,233,650.00 | 86,882.16 | 1,000.00 | .01 | 99,999,999.99");
    // Two figures fewer than in the tax row: a penalty of 0 prints nothing, whereas a tax of .01
    // does print.
    EXPECT_EQ(line("Total Penalty"), "Total Penalty | 1,615,649.14 | 86,866.68 | 6,688,787.75 | 1,723,365.00 | "
                                     "8,688.22 | 100.00 | 10,123,456.79");
    EXPECT_EQ(line("COUNTY TOTAL"), "COUNTY TOTAL | $15,790,590.28 | $1,702,515.82");
    EXPECT_EQ(line("SCHOOL"), "SCHOOL | $66,887,877.54 | $6,688,787.75");
    EXPECT_EQ(line("TOWNSHIP TOTAL"), "TOWNSHIP TOTAL | $17,321,532.17 | $1,732,153.22");
    EXPECT_EQ(line("GRAND TOTAL"), "GRAND TOTAL | $99,999,999.99 | $10,123,456.79");
    // Joining the list makes a failure print the texts concerned; an empty list joins to an empty
    // string.
    EXPECT_EQ(c.runTogether().join('\n').toStdString(), "");
    EXPECT_EQ(c.pastPrintableEdge().join('\n').toStdString(), "");
}
