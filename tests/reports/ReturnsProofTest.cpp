/*
 * Checks the real estate and per capita returns proof on three levels. The line, heading and
 * totals functions are called directly with hand-built bills, and their text is compared character
 * by character with lines laid out by column. The summary page is drawn on a recording canvas,
 * where boxes, fonts and text edges can be measured. The window tests insert rows into the
 * fixture's database, press Print or Preview, and read back what reached the dialogs, the recorded
 * printer, the preview surface or a real PDF. Amounts follow simple patterns, so each expected
 * total can be added up from the bills of its test.
 */
#include "LeftForCollectionFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PrinterCanvas.h"
#include "printing/Printers.h"
#include "printing/ReportFrame.h"
#include "printing/frmPrintPreview.h"
#include "reports/ReturnsProofPages.h"
#include "reports/frmPCPrintReturnsProof.h"
#include "reports/frmREPrintReturnsProof.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariantMap>

#include <utility>

namespace {

using Placed = std::initializer_list<std::pair<int, QString>>;

// A fixed-pitch line laid out from its columns (1-based): texts that start at a column, texts
// that end at one, blanks elsewhere, length characters in all.
QString columns(int length, Placed from, Placed endingAt = {})
{
    // Starting from length blanks keeps every untouched column a space. A text that runs past the
    // end makes the string longer instead of being cut, so a misplaced expectation fails on length
    // too.
    QString s(length, QLatin1Char(' '));
    for (const auto& [c, t] : from)
        s.replace(c - 1, t.size(), t);
    // A text ending at column c begins at offset c minus its size: "24.25" ending at 134 starts at
    // offset 129 and fills columns 130 to 134. These texts are placed last, so they win where both
    // lists overlap.
    for (const auto& [c, t] : endingAt)
        s.replace(c - t.size(), t.size(), t);
    return s;
}

// Values override base for a key found in both, and keys that base lacks are added. Base is taken
// by value, so a shared map such as municipal stays unchanged for the next case.
QVariantMap merged(QVariantMap base, const QVariantMap& values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// Turns plain maps into the bill structure the report functions take, without a database. Versions
// and addresses keep the order given, which matters because the expected lines show the last one
// of each.
CurrentBill billOf(const QVariantMap& master, const QVector<QVariantMap>& versions,
                   const QVector<QVariantMap>& addresses)
{
    CurrentBill b;
    b.status = BillLookup::Found;
    b.master = recordOf(master);
    for (const QVariantMap& v : versions)
        b.versions << recordOf(v);
    for (const QVariantMap& a : addresses)
        b.addresses << recordOf(a);
    // The bill is the plain master even when versions are passed. An expected suffix such as -02,
    // or an adjusted amount, therefore has to be worked out from the versions by the function
    // being tested.
    b.bill = b.master;
    return b;
}

// A real estate bill paid everywhere unless the values say otherwise.
CurrentBill reBill(const QVariantMap& values, const QVector<QVariantMap>& versions = {},
                   const QVector<QVariantMap>& addresses = {})
{
    // With all flags at P, a case names just the bodies it leaves open, and a face amount given
    // for a paid body must not show up. BillNo is five characters wide, padded with blanks on the
    // left.
    const QVariantMap paid{{"BillNo", "  101"},  {"Control", "000101"}, {"Map3", "12"},      {"Map4", "3"},
                           {"Map5", "45"},       {"Name", "OWNER 101"}, {"CPayFlag", "P"},   {"TPayFlag", "P"},
                           {"SPayFlag", "P"},    {"Pay1Flag", "P"},     {"Pay2Flag", "P"},   {"Pay3Flag", "P"},
                           {"StLtFlag", ""},     {"AdjFlag", ""},       {"CAddrFlag", ""}};
    return billOf(merged(paid, values), versions, addresses);
}

// The per capita counterpart of reBill: paid everywhere by default, with no map or installment
// fields.
CurrentBill pcBill(const QVariantMap& values, const QVector<QVariantMap>& versions = {},
                   const QVector<QVariantMap>& addresses = {})
{
    const QVariantMap paid{{"BillNo", "  201"}, {"Control", "000201"}, {"Name", "DOE JOHN"}, {"CPayFlag", "P"},
                           {"TPayFlag", "P"},   {"SPayFlag", "P"},     {"AdjFlag", ""},      {"CAddrFlag", ""}};
    return billOf(merged(paid, values), versions, addresses);
}

// Lets expected amounts be written as plain numbers. A sum inside the parentheses is added as
// doubles first and converted once.
Currency dollars(double d)
{
    return Currency::fromDouble(d);
}

} // namespace

// ---- Real estate: lines, accumulation, blocks

TEST(ReturnsProofLines, RealEstateLineColumns)
{
    // The four amounts add up to 37. In district 39 flag S leaves out S3Face, so the total is 30 +
    // 2 + 1 = 33, while T leaves S3Face alone, 4. In district 14 the flag has no effect and the
    // total is 37. S1Face has its own column ending at 110; S2Face and S3Face are seen in the
    // total alone.
    const QVariantMap municipal{{"TPayFlag", " "}, {"Twp", 30}, {"S1Face", 2}, {"S2Face", 1}, {"S3Face", 4}};
    // Open installments replace School: with the first paid, 300 + 300 = 600 is printed, Sch1Face
    // is left out and a star stands in column 10. With School 0 the star stays but no amount is
    // printed, even though Payment1 is open. In the adjusted case number, control and County come
    // from the last version, yet Map3 keeps the master's 01 and not the version's 99. Over-long
    // input is cut, the map to 14 characters and the name to 25.
    const struct
    {
        const char* name;
        // Passed separately because the bill does not carry it; it decides whether StLtFlag is
        // looked at.
        QString district;
        CurrentBill bill;
        QString expected;
    } cases[] = {
        {"only the municipality unpaid", "14",
         reBill({{"TPayFlag", " "}, {"County", 100}, {"Library", 5}, {"Twp", 20}, {"S1Face", 2.5}, {"S2Face", 1},
                 {"S3Face", 0.75}, {"School", 300}}),
         columns(134, {{1, "  101"}, {12, "000101"}, {21, "12-3-45"}, {37, "OWNER 101"}},
                 {{98, "20.00"}, {110, "2.50"}, {134, "24.25"}})},
        {"district 39, street light paid", "39", reBill(merged(municipal, {{"StLtFlag", "S"}})),
         columns(134, {{1, "  101"}, {12, "000101"}, {21, "12-3-45"}, {37, "OWNER 101"}},
                 {{98, "30.00"}, {110, "2.00"}, {134, "33.00"}})},
        {"district 39, township part paid", "39", reBill(merged(municipal, {{"StLtFlag", "T"}})),
         columns(134, {{1, "  101"}, {12, "000101"}, {21, "12-3-45"}, {37, "OWNER 101"}}, {{134, "4.00"}})},
        {"another district ignores the street-light flag", "14", reBill(merged(municipal, {{"StLtFlag", "T"}})),
         columns(134, {{1, "  101"}, {12, "000101"}, {21, "12-3-45"}, {37, "OWNER 101"}},
                 {{98, "30.00"}, {110, "2.00"}, {134, "37.00"}})},
        {"installments, the first paid", "14",
         reBill({{"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", " "}, {"Pay3Flag", " "}, {"School", 900},
                 {"Sch1Face", 9}, {"Payment1", 300}, {"Payment2", 300}, {"Payment3", 300}}),
         columns(134, {{1, "  101"}, {10, "*"}, {12, "000101"}, {21, "12-3-45"}, {37, "OWNER 101"}},
                 {{122, "600.00"}, {134, "600.00"}})},
        {"installments with School 0", "14",
         reBill({{"SPayFlag", "I"}, {"Pay1Flag", " "}, {"School", 0}, {"Payment1", 100}}),
         columns(134, {{1, "  101"}, {10, "*"}, {12, "000101"}, {21, "12-3-45"}, {37, "OWNER 101"}})},
        {"adjusted and address changed", "14",
         reBill({{"BillNo", "  108"}, {"AdjFlag", "A"}, {"CAddrFlag", "A"}, {"CPayFlag", " "}, {"County", 50},
                 {"Map3", "01"}},
                {{{"BillNo", "  108"}, {"AdjNo", 1}, {"Control", "000108"}, {"County", 40}},
                 {{"BillNo", "  108"}, {"AdjNo", 2}, {"Control", "000999"}, {"County", 45.25}, {"Map3", "99"}}},
                {{{"Name", "OLD NAME"}}, {{"Name", "NEW NAME"}}}),
         columns(134, {{1, "  108-02"}, {12, "000999"}, {21, "01-3-45"}, {37, "NEW NAME"}},
                 {{74, "45.25"}, {134, "45.25"}})},
        {"long name and map cut, cents and a minus sign", "14",
         reBill({{"CPayFlag", " "}, {"Name", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"}, {"Map3", "12345678"},
                 {"Map4", "123456"}, {"Map5", "123456789"}, {"County", 0.5}, {"Library", -3}}),
         columns(134, {{1, "  101"}, {12, "000101"}, {21, "12345678-12345"}, {37, "ABCDEFGHIJKLMNOPQRSTUVWXY"}},
                 {{74, ".50"}, {86, "-3.00"}, {134, "-2.50"}})},
    };
    for (const auto& c : cases) {
        // Adds the case name to a failure message, since all cases share one expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(REReturnLine(c.district, c.bill), c.expected);
    }
}

TEST(ReturnsProofLines, RealEstateAccumulation)
{
    // Every penalty amount is its face amount plus 10 percent, 30 and 33 or 2 and 2.2, so a face
    // added to a penalty total, or the reverse, changes the result.
    const QVariantMap municipal{{"TPayFlag", " "}, {"Twp", 30},   {"PTwp", 33},     {"S1Face", 2},
                                {"PS1Face", 2.2},  {"S2Face", 1}, {"PS2Face", 1.1}, {"S3Face", 4},
                                {"PS3Face", 4.4}};
    // Open at every body. Flag S in district 39 keeps its S3Face of 4 out, so its municipal share
    // is 30 + 2 + 1.
    const CurrentBill wholeBill = reBill(merged(
        municipal, {{"StLtFlag", "S"}, {"CPayFlag", " "}, {"County", 100}, {"PCounty", 110}, {"Library", 5},
                    {"PLibrary", 5.5}, {"C1Face", 2}, {"PC1Face", 2.2}, {"SPayFlag", " "}, {"School", 500},
                    {"PSchool", 550}, {"Sch1Face", 10}, {"PSch1Face", 11}}));
    // Flag T leaves just the S3Face of 4 from the municipal amounts. Installment 1 is paid, so
    // payments 2 and 3 count with 300 each, and Sch1Face 9 is not added because the school is paid
    // by installments.
    const CurrentBill installments = reBill(merged(
        municipal, {{"StLtFlag", "T"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", " "}, {"Pay3Flag", " "},
                    {"School", 900}, {"PSchool", 990}, {"Sch1Face", 9}, {"PSch1Face", 9.9}, {"Payment1", 300},
                    {"Payment2", 300}, {"Payment3", 300}, {"PenPayment1", 330}, {"PenPayment2", 330},
                    {"PenPayment3", 330}}));
    // Installment 1 unpaid without its own penalty amount takes PenPayment2; School 0 still totals.
    const CurrentBill firstInstallment = reBill(merged(
        municipal, {{"SPayFlag", "I"}, {"Pay1Flag", " "}, {"School", 0}, {"PSchool", 315}, {"Payment1", 100},
                    {"PenPayment1", 0}, {"PenPayment2", 105}, {"Payment2", 100}}));

    // One record collects all three bills, so the figures below are sums over them and not the
    // result of a single call.
    REReturnTotals t;
    for (const CurrentBill* b : {&wholeBill, &installments, &firstInstallment})
        AccumulateREReturnTotals(t, QStringLiteral("39"), *b);

    // The municipal count is 3 because the T bill counts as well, although it brings only its
    // street light amount. The two installment bills are counted apart from the one full school
    // bill.
    REReturnTotals e;
    e.ReturnCount = 3;
    e.CountyReturnCount = 1;
    e.TwpReturnCount = 3;
    e.SchoolFullReturnCount = 1;
    e.SchoolInstallmentReturnCount = 2;
    e.TotCounty = dollars(100), e.TotPCounty = dollars(110), e.TotLibrary = dollars(5), e.TotPLibrary = dollars(5.5);
    e.TotC1Face = dollars(2), e.TotPC1Face = dollars(2.2);
    // "S": the township part only; "T": the street light only; blank: everything.
    e.TotTwp = dollars(60), e.TotPTwp = dollars(66), e.TotS1Face = dollars(4), e.TotPS1Face = dollars(4.4);
    e.TotS2Face = dollars(2), e.TotPS2Face = dollars(2.2), e.TotS3Face = dollars(8), e.TotPS3Face = dollars(8.8);
    // The face side adds open installments: 600 from the second bill and 100 from the third. The
    // penalty side takes PSchool of each bill as it stands, 990 and 315, not the sum of the open
    // PenPayment amounts.
    e.TotSchool = dollars(500 + 600 + 100), e.TotPSchool = dollars(550 + 990 + 315);
    e.TotSch1Face = dollars(10), e.TotPSch1Face = dollars(11);
    e.TotSchoolFull = dollars(500), e.TotPSchoolFull = dollars(550);
    // Only the third bill has installment 1 open. Its PenPayment1 is 0, so the 105 of PenPayment2
    // stands in. Its own Payment2 of 100 is paid and stays out of TotPayment2.
    e.TotPayment1 = dollars(100), e.TotPenPayment1 = dollars(105);
    e.TotPayment2 = dollars(300), e.TotPenPayment2 = dollars(330);
    e.TotPayment3 = dollars(300), e.TotPenPayment3 = dollars(330);
    EXPECT_EQ(t, e);
    // The grand totals use TotSchool, which already holds full and installment amounts; adding
    // TotSchoolFull or the payment totals as well would count them twice. The face sum is 1391 and
    // the penalty sum 2065.10.
    EXPECT_EQ(t.TotalFaceAmount(), dollars(100 + 5 + 2 + 60 + 4 + 2 + 8 + 1200 + 10));
    EXPECT_EQ(t.TotalPenaltyAmount(), dollars(110 + 5.5 + 2.2 + 66 + 4.4 + 2.2 + 8.8 + 1855 + 11));

    // Outside district 39 the flag changes nothing.
    REReturnTotals other;
    // The same bill brought only its S3Face of 4 in district 39; here its Twp of 30 counts as
    // well.
    AccumulateREReturnTotals(other, QStringLiteral("14"), installments);
    EXPECT_EQ(other.TotTwp, dollars(30));
    EXPECT_EQ(other.TotS3Face, dollars(4));
}

TEST(ReturnsProofLines, RealEstateHeadingAndTotals)
{
    // The heading takes its texts already padded: the municipality name to 30 characters, its kind
    // to 8 and the special tax name to 10. The district is printed with three digits, so 39
    // becomes 039.
    ReturnsProofHeading h;
    h.district = "39";
    h.ward = "0";
    h.municipalityName = QStringLiteral("MAPLE TOWNSHIP").leftJustified(30);
    h.municipalityKind = "Township";
    // The blank at each end belongs to the ten-character field. That is why FIRE TAX is expected
    // to end at column 109 while the word Face under it ends at 110.
    h.specialTaxName = " FIRE TAX ";
    h.specialTaxFaceWord = "Face";
    const QStringList heading = REReturnsHeader(h, QDate(2015, 1, 5), 3);
    // Stops the test here when lines are missing, because the checks below index into the list.
    ASSERT_EQ(heading.size(), 6);
    EXPECT_EQ(heading[0], columns(134,
                                  {{1, "Date: 01/05/2015"}, {30, "Levykeep"}, {43, " Real Estate Returns Report for "},
                                   {75, "039"}, {79, "MAPLE TOWNSHIP"}, {125, "Page:"}},
                                  {{134, "3"}}));
    EXPECT_EQ(heading[1], QString(134, '-'));
    EXPECT_EQ(heading[4], QString(134, '-'));
    EXPECT_EQ(heading[5], QString());
    // Each column title ends over the right end of its amount column.
    const struct { int row; int end; const char* title; } titles[] = {
        {2, 74, "County"}, {2, 86, "Library"}, {2, 98, "Township"}, {2, 109, "FIRE TAX"}, {2, 122, "School"},
        {2, 134, "Total"}, {3, 74, "Face"}, {3, 86, "Face"}, {3, 98, "Face"}, {3, 110, "Face"}, {3, 122, "Face"},
        {3, 134, "Face"}, {2, 4, "Bill"}, {3, 6, "Number"}};
    // The end column is 1-based, so end minus length is the 0-based start: County ending at 74 is
    // read with mid(68, 6).
    for (const auto& t : titles) {
        SCOPED_TRACE(t.title);
        EXPECT_EQ(heading[t.row].mid(t.end - int(strlen(t.title)), int(strlen(t.title))), t.title);
    }
    EXPECT_EQ(heading[2].size(), 134);
    EXPECT_EQ(heading[3].size(), 134);

    // Without special taxes both places stay blank.
    h.specialTaxName = QString(10, ' ');
    h.specialTaxFaceWord = QString(4, ' ');
    const QStringList plain = REReturnsHeader(h, QDate(2015, 1, 5), 1);
    EXPECT_EQ(plain[2].mid(100, 10), QString(10, ' '));
    EXPECT_EQ(plain[3].mid(106, 4), QString(4, ' '));

    // The amounts are spread over two rows, so wide neighbours do not collide: County and School
    // stand on the row of the count, Library and the total on the next. The total is 1,234,567.50
    // + .50 + 5.00 = 1,234,573.00. Amounts under one dollar have no leading zero.
    REReturnTotals t;
    t.ReturnCount = 1234;
    t.TotCounty = dollars(1234567.5);
    t.TotSchool = dollars(0.5);
    t.TotLibrary = dollars(5);
    t.TotPSchool = dollars(-2);
    EXPECT_EQ(REReturnsTotals(t),
              QStringList({"", columns(122, {{20, "Number Of Returns:"}}, {{45, "1,234"}, {74, "1,234,567.50"}, {122, ".50"}}),
                           columns(134, {}, {{86, "5.00"}, {134, "1,234,573.00"}}), "", "", "",
                           "              Total Face Amount:   1,234,573.00",
                           "           Total Penalty Amount:          -2.00"}));
    // Zero amounts are left blank in the two column rows, and the second is then 134 spaces rather
    // than an empty string. The count prints 0 and the two closing lines print .00.
    EXPECT_EQ(REReturnsTotals(REReturnTotals()),
              QStringList({"", columns(122, {{20, "Number Of Returns:"}}, {{45, "0"}}), QString(134, ' '), "", "", "",
                           "              Total Face Amount:            .00",
                           "           Total Penalty Amount:            .00"}));
}

// ---- Per capita: lines, accumulation, blocks

TEST(ReturnsProofLines, PerCapitaLinesListingAndTotals)
{
    // Only the school is open, so its 5 + 10.50 = 15.50 is also the line total; the CPerCapita of
    // 99 belongs to a paid body and is ignored.
    const CurrentBill schoolOnly = pcBill({{"SPayFlag", " "}, {"SPerCapita", 5}, {"SOccupation", 10.5},
                                          {"CPerCapita", 99}});
    EXPECT_EQ(PCReturnLine(schoolOnly), columns(115, {{1, "  201"}, {10, "000201"}, {35, "DOE JOHN"}},
                                                {{101, "15.50"}, {115, "15.50"}}));
    // The version's TPerCapita of .50 replaces the master's 7, and its COccupation gives 1,234.50,
    // together 1,235.00. Adjustment 3 becomes the suffix -03, and the changed name is cut to 25
    // characters.
    const CurrentBill adjusted = pcBill(
        {{"BillNo", "01234"}, {"AdjFlag", "A"}, {"CAddrFlag", "A"}, {"TPayFlag", " "}, {"CPayFlag", " "},
         {"TPerCapita", 7}},
        {{{"BillNo", "01234"}, {"AdjNo", 3}, {"Control", "777777"}, {"TPerCapita", 0.5}, {"COccupation", 1234.5}}},
        {{{"Name", "A NAME LONGER THAN TWENTY FIVE"}}});
    EXPECT_EQ(PCReturnLine(adjusted), columns(115, {{1, "01234-03"}, {10, "777777"}, {35, "A NAME LONGER THAN TWENTY"}},
                                              {{73, "1,234.50"}, {87, ".50"}, {115, "1,235.00"}}));

    // A bill is listed when its open bodies owe more than 0. In the second case the 10 belongs to
    // a paid body, in the third 5 - 6 gives -1, and in the last 0 + 1 is enough.
    const struct { const char* name; CurrentBill bill; bool listed; } listing[] = {
        {"a blank body with a face", schoolOnly, true},
        {"the only blank body owes 0", pcBill({{"TPayFlag", " "}, {"CPerCapita", 10}}), false},
        {"the only blank body owes less than 0", pcBill({{"TPayFlag", " "}, {"TPerCapita", 5}, {"TOccupation", -6}}),
         false},
        {"an empty flag is blank", pcBill({{"CPayFlag", ""}, {"CPerCapita", 0}, {"COccupation", 1}}), true},
    };
    for (const auto& c : listing) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PCReturnListed(c.bill), c.listed);
    }

    // A blank body adds its penalty-period amounts even with no face; a paid body adds nothing.
    PCReturnTotals t;
    // The open municipal body has no face, yet its penalty amounts 1 and 2 count: 11 + 5.50 + 1 +
    // 2 = 19.50 against a face of 10 + 5 = 15. The school is paid, so its 50 and 55 stay out.
    AccumulatePCReturnTotals(t, pcBill({{"CPayFlag", " "}, {"CPerCapita", 10}, {"PCPerCapita", 11}, {"COccupation", 5},
                                        {"PCOccupation", 5.5}, {"TPayFlag", " "}, {"PTPerCapita", 1},
                                        {"PTOccupation", 2}, {"SPerCapita", 50}, {"PSPerCapita", 55}}));
    PCReturnTotals e;
    e.ReturnCount = 1;
    e.TotCPerCapita = dollars(10), e.TotPCPerCapita = dollars(11), e.TotCOccupation = dollars(5);
    e.TotPCOccupation = dollars(5.5), e.TotPTPerCapita = dollars(1), e.TotPTOccupation = dollars(2);
    EXPECT_EQ(t, e);
    EXPECT_EQ(PCReturnsTotals(t),
              QStringList({"", columns(115, {{18, "Number Of Returns:"}}, {{43, "1"}, {73, "15.00"}, {115, "15.00"}}),
                           "", "", "", "       Total Face Amount:          15.00",
                           "    Total Penalty Amount:          19.50"}));
    // Unlike the real estate totals, the two closing lines end in blanks here when the amounts are
    // zero, and the labels keep their trailing spaces.
    EXPECT_EQ(PCReturnsTotals(PCReturnTotals()),
              QStringList({"", columns(115, {{18, "Number Of Returns:"}}, {{43, "0"}}), "", "", "",
                           "       Total Face Amount:               ", "    Total Penalty Amount:               "}));

    ReturnsProofHeading h;
    h.district = "14";
    h.ward = "0";
    h.municipalityName = QStringLiteral("MAPLE BOROUGH").leftJustified(30);
    // The leading blank fills the kind to the eight characters of Township, so the title still
    // ends at the municipal amount column, 87.
    h.municipalityKind = " Borough";
    const QStringList heading = PCReturnsHeader(h, QDate(2015, 1, 5), 12);
    ASSERT_EQ(heading.size(), 6);
    // This line ends at column 110 with the page number, while the rules and title rows below are
    // 115 wide.
    EXPECT_EQ(heading[0], columns(110,
                                  {{1, "Date: 01/05/2015"}, {21, "Levykeep Per Capita Returns Report for "},
                                   {60, "014"}, {64, "MAPLE BOROUGH"}, {101, "Page:"}},
                                  {{110, "12"}}));
    EXPECT_EQ(heading[1], QString(115, '-'));
    // School is placed by its start because it covers columns 97 to 102, one past the amounts,
    // which end at 101.
    EXPECT_EQ(heading[2], columns(115, {{1, "Bill"}, {10, "Control"}, {97, "School"}},
                                  {{73, "County"}, {87, "Borough"}, {115, "Total"}}));
    EXPECT_EQ(heading[3], columns(115, {{1, "Number"}, {10, "Number"}, {46, "Name"}},
                                  {{73, "Face"}, {87, "Face"}, {101, "Face"}, {115, "Face"}}));
    EXPECT_EQ(heading[4], QString(115, '-'));
    EXPECT_EQ(heading[5], QString());
}

// ---- The summary page

TEST(ReturnsProofSummary, FourBoxesOfCountsAndTotals)
{
    // Drawing starts in bold Courier New and must finish in Arial without bold, which the last two
    // checks read. The right-hand boxes reach 7472 + 7000 = 14472, so the page has to be
    // landscape.
    RecordingCanvas c;
    c.setOrientation(Orientation::Landscape);
    c.setFontName("Courier New");
    c.setFontSize(9);
    c.setFontBold(true);
    ReportPages pages = ReportPages::onPrinter(c);
    pages.beginCopy();
    // Puts the current position partway down the page, so the first row of boxes can be shown to
    // begin below it.
    c.setCurrentY(3000);

    // The special tax S1Face of 7 has no column of its own when the tax name is blank, yet the
    // municipal total is 200 + 7 = 207.00 and its penalty 220 + 7.70 = 227.70. Installments add to
    // 200.00, with a penalty of 110.00 from the second one alone.
    REReturnTotals t;
    t.CountyReturnCount = 1234;
    t.TotCounty = dollars(1000), t.TotLibrary = dollars(50), t.TotPCounty = dollars(1100), t.TotPLibrary = dollars(55);
    t.TwpReturnCount = 2;
    t.TotTwp = dollars(200), t.TotS1Face = dollars(7), t.TotPTwp = dollars(220), t.TotPS1Face = dollars(7.7);
    t.TotSchoolFull = dollars(-5);
    t.TotPayment1 = dollars(100), t.TotPayment2 = dollars(100), t.TotPenPayment2 = dollars(110);
    // No special taxes, no school special tax: column 2 stays empty, column 3 still adds it.
    ReturnsProofHeading h;
    h.municipalityKind = " Borough";
    h.specialTaxName = QString(10, ' ');
    h.schoolSpecialTaxName = "  ";
    drawREReturnsSummaryPage(pages, t, h);

    // Boxes 7000 x 2500 at 0 and 7472, each with its heading tab 350 high.
    ASSERT_EQ(c.boxes().size(), 8);
    // Rectangles come in pairs, the box at an even index and its heading tab right after it. Boxes
    // 0 and 2 form the upper row, 4 and 6 the lower.
    const double top1 = c.boxes()[0].rect.top();
    const double top2 = c.boxes()[4].rect.top();
    EXPECT_GT(top1, 3000);
    EXPECT_GT(top2, top1 + 2000);
    const struct { int box; double left; double top; const char* heading; } boxes[] = {
        {0, 0, top1, "County"}, {2, 7472, top1, "Borough"}, {4, 0, top2, "School - Full Payments"},
        {6, 7472, top2, "School - Installments"}};
    // Must match the font in which the tab headings are drawn, because the expected tab width is
    // the measured text plus 100 on each side.
    CanvasFont tabFont;
    tabFont.size = 12;
    tabFont.bold = true;
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.heading);
        EXPECT_EQ(c.boxes()[b.box].rect, QRectF(b.left, b.top, 7000, 2500));
        EXPECT_EQ(c.boxes()[b.box].width, 3);
        const RecordingCanvas::Text* heading = nullptr;
        // Size 12 tells the tab heading from a column title with the same word, since County and
        // Borough also occur at size 9.
        for (const auto& text : c.texts())
            if (text.text == b.heading && text.font.size == 12)
                heading = &text;
        // Without a match the pointer stays null, so the test has to stop before the lines that
        // read through it.
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->x, b.left + 100);
        EXPECT_EQ(heading->y, b.top + 50);
        EXPECT_TRUE(heading->font.bold);
        RecordingCanvas measure;
        measure.setFont(tabFont);
        EXPECT_EQ(c.boxes()[b.box + 1].rect, QRectF(b.left, b.top, qRound(measure.textWidth(b.heading)) + 200, 350));
    }

    // Texts of each box in order, right-aligned on the label edge and the three column edges.
    QStringList nine;
    for (const auto& text : c.texts())
        if (text.font.size == 9)
            nine << text.text;
    EXPECT_EQ(nine, QStringList({
                        "Number Of Returns:", "1,234", "County", "Library", "Total", "Total Face Amount:", "1,000.00",
                        "50.00", "1,050.00", "Total Penalty Amount:", "1,100.00", "55.00", "1,155.00",
                        "Number Of Returns:", "2", "Borough", "Total", "Total Face Amount:", "200.00", "207.00",
                        "Total Penalty Amount:", "220.00", "227.70",
                        "Number Of Returns:", "0", "School", "Total", "Total Face Amount:", "-5.00", "-5.00",
                        "Total Penalty Amount:", ".00", ".00",
                        "Number Of Returns:", "0", "School", "Total", "Total Face Amount:", "200.00", "200.00",
                        "Total Penalty Amount:", "110.00", "110.00"}));
    RecordingCanvas measure;
    CanvasFont label;
    label.size = 9;
    measure.setFont(label);
    // Labels end at a shared edge set by the longest of them, 100 inside the box. The count ends
    // 1500 to the right of that edge and the box total 4500.
    const double edge = 7472 + 100 + qRound(measure.textWidth("Total Penalty Amount:"));
    // Returns the right edge of the first matching text at or beyond left, which skips the same
    // label in the left-hand box. A text that is not found gives -1, which cannot equal an
    // expected edge.
    const auto endOf = [&](const QString& text, double left) {
        for (const auto& t : c.texts())
            if (t.text == text && t.x >= left && t.font.size == 9)
                return t.x + qRound(measure.textWidth(text));
        return -1.0;
    };
    EXPECT_EQ(endOf("Number Of Returns:", 7472), edge);
    EXPECT_EQ(endOf("2", 7472), edge + 1500);
    EXPECT_EQ(endOf("227.70", 7472), edge + 4500);
    // A missing title would let this loop pass without a check, but the list comparison above
    // already requires it.
    for (const auto& t : c.texts())
        if (t.text == "Borough" && t.font.size == 9) {
            EXPECT_TRUE(t.font.bold && t.font.underline);
        }
    EXPECT_EQ(c.font().name, "Arial");
    EXPECT_FALSE(c.fontBold());
}

// ---- The windows

namespace {

// Zero padding to five digits, 1 becoming 00001, makes text order equal number order, on which the
// page tests rely.
QString billNo(int n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

// Documents count from 0 and pages from 1. The font filter keeps the report lines and drops the
// texts of the summary boxes; empty lines leave no text, so a six-line heading appears as five
// entries.
QStringList printedOnPage(const RecordingCanvas& c, int document, int page)
{
    QStringList out;
    for (const auto& t : c.texts())
        if (t.document == document && t.page == page && t.font.name == "Courier New")
            out << t.text;
    return out;
}

} // namespace

// Adds per capita rows and expected real estate lines to the base fixture, which supplies the
// database, dialogs, windows and recorded printers. Within its helpers billNo is the string
// parameter and hides the function of that name.
class ReturnsProofWindows : public LeftForCollectionTest
{
protected:
    // The row is paid everywhere unless values says otherwise, and its Control is the letter P
    // before the bill number.
    void insertPerCapitaBill(const QString& billNo, const QVariantMap& values)
    {
        database.insert("PCMaster", merged({{"District", district}, {"Ward", "0"}, {"BillNo", billNo},
                                            {"Control", "P" + billNo}, {"Name", "NAME " + billNo},
                                            {"CPayFlag", "P"}, {"TPayFlag", "P"}, {"SPayFlag", "P"}},
                                           values));
    }
    // Builds the line of a bill inserted with default values; amounts are placed by their right
    // end, and more overlays extras such as the star in column 10.
    QString reLine(const QString& billNo, Placed more, Placed amounts)
    {
        QString s = columns(134, {{1, billNo}, {12, "C" + billNo}, {21, "12-3-45"}, {37, "OWNER " + billNo}}, amounts);
        for (const auto& [c, t] : more)
            s.replace(c - 1, t.size(), t);
        return s;
    }
};

TEST_F(ReturnsProofWindows, RealEstatePrintedRun)
{
    // A bill with default values is open everywhere, with faces 100, 20 and 300 and penalty
    // amounts 110, 22 and 330, as the totals below show.
    insertBill(billNo(1));
    insertBill(billNo(2), {{"CPayFlag", "P"}, {"TPayFlag", "P"}, {"SPayFlag", "P"}});
    // Selected by its blank municipal flag, but nothing is owed: not listed.
    insertBill(billNo(3), {{"CPayFlag", "P"}, {"SPayFlag", "P"}, {"Twp", 0}});
    insertBill(billNo(4), {{"CPayFlag", "P"}, {"TPayFlag", "P"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"},
                           {"Pay2Flag", " "}, {"Payment1", 100}, {"Payment2", 100}, {"Payment3", 100},
                           {"PenPayment2", 110}, {"PenPayment3", 110}});

    auto& w = windows().show<frmREPrintReturnsProof>();
    EXPECT_EQ(w.windowTitle(), "Print Returns - Proof");
    // Before a run the window hides its bill fields and shows the map field.
    EXPECT_FALSE(w.txtControl->isVisibleTo(&w));
    EXPECT_TRUE(w.txtMap3->isVisibleTo(&w));
    EXPECT_TRUE(w.cmdPrint_Click());
    EXPECT_FALSE(windows().isLoaded<frmREPrintReturnsProof>());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Print Receipt Report");
    EXPECT_EQ(dialogs.shown()[0].text, "Printing Complete.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::None);
    EXPECT_EQ(dialogs.shown()[0].buttons, DialogButtons::Ok);

    RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_TRUE(c.documents()[0].finished);
    // Page 1 holds the listing; the totals and the summary boxes share page 2.
    EXPECT_EQ(c.documents()[0].pages, 2);
    EXPECT_EQ(c.documents()[0].orientation, Orientation::Landscape);
    EXPECT_EQ(c.documents()[0].paper, PaperSize::Letter);

    const QStringList page1 = printedOnPage(c, 0, 1);
    // Five heading texts and two bills; the paid bill 2 and the bill 3 that owes nothing leave no
    // line.
    ASSERT_EQ(page1.size(), 7);
    EXPECT_TRUE(page1[0].startsWith("Date: 01/05/2015"));
    EXPECT_TRUE(page1[0].endsWith("Real Estate Returns Report for 014 MAPLE TOWNSHIP                                Page:    1"));
    EXPECT_EQ(page1[5], reLine(billNo(1), {}, {{74, "100.00"}, {98, "20.00"}, {122, "300.00"}, {134, "420.00"}}));
    EXPECT_EQ(page1[6], reLine(billNo(4), {{10, "*"}}, {{122, "200.00"}, {134, "200.00"}}));

    const QStringList page2 = printedOnPage(c, 0, 2);
    ASSERT_GE(page2.size(), 6);
    EXPECT_TRUE(page2[0].endsWith("Page:    2"));
    // Index 5 skips the heading. The face is 420 + 200 = 620; the penalty is 110 + 22 + 330 for
    // bill 1 plus 330 for bill 4, together 792, because bill 4 brings its whole PSchool and not
    // its two open installments of 110.
    EXPECT_EQ(page2.mid(5), QStringList({
                                columns(122, {{20, "Number Of Returns:"}},
                                        {{45, "2"}, {74, "100.00"}, {98, "20.00"}, {122, "500.00"}}),
                                columns(134, {}, {{134, "620.00"}}),
                                "              Total Face Amount:         620.00",
                                "           Total Penalty Amount:         792.00"}));
    int boxesOnPage2 = 0;
    for (const auto& b : c.boxes())
        boxesOnPage2 += b.page == 2;
    // Four summary boxes, each with its heading tab.
    EXPECT_EQ(boxesOnPage2, 8);

    REReturnTotals e;
    e.ReturnCount = 2, e.CountyReturnCount = 1, e.TwpReturnCount = 1, e.SchoolFullReturnCount = 1;
    e.SchoolInstallmentReturnCount = 1;
    e.TotCounty = dollars(100), e.TotPCounty = dollars(110), e.TotTwp = dollars(20), e.TotPTwp = dollars(22);
    e.TotSchool = dollars(500), e.TotPSchool = dollars(660), e.TotSchoolFull = dollars(300);
    e.TotPSchoolFull = dollars(330), e.TotPayment2 = dollars(100), e.TotPenPayment2 = dollars(110);
    e.TotPayment3 = dollars(100), e.TotPenPayment3 = dollars(110);
    // The window was unloaded by the successful print, yet its totals are read through w, so
    // unloading must leave the object alive.
    EXPECT_EQ(w.returnTotals(), e);
}

TEST_F(ReturnsProofWindows, RealEstatePageBreaksBeyondHeightLess1000)
{
    // Sixty bills are more than one landscape page holds, so the listing has to break once.
    for (int n = 1; n <= 60; ++n)
        insertBill(billNo(n));
    ASSERT_TRUE(windows().show<frmREPrintReturnsProof>().cmdPrint_Click());
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.pageHeight(), 12240);
    QVector<const RecordingCanvas::Text*> page1, page2;
    for (const auto& t : c.texts()) {
        // Bill lines begin with the zero of their number, while headings begin with a letter or
        // dash and totals with blanks.
        if (t.font.name != "Courier New" || !t.text.startsWith("0"))
            continue;
        (t.page == 1 ? page1 : page2) << &t;
    }
    ASSERT_GE(page1.size(), 2);
    ASSERT_FALSE(page2.isEmpty());
    const double lineHeight = page1[1]->y - page1[0]->y;
    // A line may start at 12240 - 1000 = 11240 at the latest. The second check shows the page is
    // filled to that limit: one more line would have passed it.
    EXPECT_LE(page1.last()->y, 11240);
    EXPECT_GT(page1.last()->y + lineHeight, 11240);
    // The first bill on page 2 directly follows the last on page 1, so the break neither drops nor
    // repeats one.
    EXPECT_EQ(page2.first()->text.left(5), billNo(page1.size() + 1));
    EXPECT_EQ(page1.size() + page2.size(), 60);
}

TEST_F(ReturnsProofWindows, RealEstatePreviewStopsAtPageNineAndPrintsAllFromThePreview)
{
    // Enough bills to need more than nine pages, so the preview has to stop early.
    for (int n = 1; n <= 500; ++n)
        insertBill(billNo(n));
    auto& w = windows().show<frmREPrintReturnsProof>();
    w.cmdPrintPreview_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(windows().isLoaded<frmREPrintReturnsProof>());
    const PreviewCanvas& s = previewSurface();
    EXPECT_EQ(s.surfaceWidth(), 15840 * 1.4);
    EXPECT_EQ(s.pageCount(), 9);
    EXPECT_EQ(ReportPageNumber, 9);
    QStringList lastPage;
    // Preview pages are counted from 0, so this is page 9. Its five texts are the heading alone:
    // the run stops before placing a bill there.
    for (const auto& item : s.items(8))
        if (const auto* t = std::get_if<CanvasText>(&item))
            lastPage << t->text;
    ASSERT_EQ(lastPage.size(), 5);
    EXPECT_TRUE(lastPage[0].endsWith("Page:    9"));
    // The preview ended before the last bill, so its totals are partial.
    EXPECT_LT(w.returnTotals().ReturnCount, 500);
    EXPECT_EQ(letterPrinter().documents().size(), 0);

    // Printing from the preview runs the report again from the first bill. Exactly 500 returns and
    // 500 x 100 = 50,000.00 show that the partial totals of the preview were not carried over.
    PreviewCallerPrint();
    EXPECT_FALSE(windows().isLoaded<frmREPrintReturnsProof>());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Printing Complete.");
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_TRUE(c.documents()[0].finished);
    EXPECT_NE(c.find(columns(122, {{20, "Number Of Returns:"}},
                             {{45, "500"}, {74, "50,000.00"}, {98, "10,000.00"}, {122, "150,000.00"}})),
              nullptr);
}

TEST_F(ReturnsProofWindows, PreviewOfAShortProofEndsWithTheSummary)
{
    insertBill(billNo(1));
    windows().show<frmREPrintReturnsProof>().cmdPrintPreview_Click();
    const PreviewCanvas& s = previewSurface();
    EXPECT_EQ(s.pageCount(), 2);
    // The summary makes the surface one printer page taller.
    EXPECT_EQ(s.surfaceHeight(), 3 * 12240);
    // A preview, unlike a print, reports no completion and leaves the window open.
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(windows().isLoaded<frmREPrintReturnsProof>());
}

TEST_F(ReturnsProofWindows, IntegrityStopsCloseTheWindowAndCancelThePrintJob)
{
    const QString address = QLatin1String(IncompleteAddressChangeText);
    const QString adjustment = QLatin1String(IncompleteAdjustmentText);
    // Expected in one case only, the per capita adjustment in preview; printing the same bill
    // gives the ordinary adjustment text. The comparison is exact, so the wording here must match
    // the program's letter for letter.
    const QString adjustmentChange = QStringLiteral(
        "The system has detected an incomplete adjustment change transaction. Please got to the UTILITIES menu and "
        "run the VERIFY DATA INTEGRITY option to correct this issue.");
    const struct
    {
        const char* name;
        bool perCapita;
        bool preview;
        // Flags put on the second bill. They announce an adjustment or address change for which no
        // row is inserted, and that makes the transaction incomplete.
        QVariantMap flags;
        QString text;
    } cases[] = {
        {"real estate, address change of an unlisted bill, print", false, false, {{"CAddrFlag", "A"}}, address},
        {"real estate, adjustment, print", false, false, {{"AdjFlag", "A"}}, adjustment},
        {"real estate, adjustment, preview", false, true, {{"AdjFlag", "A"}}, adjustment},
        {"per capita, address change, preview", true, true, {{"CAddrFlag", "A"}}, address},
        {"per capita, adjustment, print", true, false, {{"AdjFlag", "A"}}, adjustment},
        {"per capita, adjustment, preview", true, true, {{"AdjFlag", "A"}}, adjustmentChange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case expects exactly one dialog and at most one document, so rows, dialogs and
        // recordings of the previous case must go first.
        database.exec("Delete from LKMaster");
        database.exec("Delete from PCMaster");
        dialogs.clear();
        letterPrinter().clearRecording();
        previewSurface().clear();
        if (c.perCapita) {
            // The first bill is complete and gets its line before the second stops the run, so the
            // stop is tested in the middle of a report.
            insertPerCapitaBill(billNo(1), {{"CPayFlag", " "}, {"CPerCapita", 10}});
            insertPerCapitaBill(billNo(2), merged({{"TPayFlag", " "}}, c.flags));
        } else {
            insertBill(billNo(1));
            // With Twp 0 and the other bodies paid this bill would not be listed, yet its flags
            // still have to stop the run.
            insertBill(billNo(2), merged({{"CPayFlag", "P"}, {"SPayFlag", "P"}, {"Twp", 0}}, c.flags));
        }
        if (c.perCapita) {
            auto& w = windows().show<frmPCPrintReturnsProof>();
            if (c.preview)
                w.cmdPrintPreview_Click();
            else
                EXPECT_FALSE(w.cmdPrint_Click());
            EXPECT_FALSE(windows().isLoaded<frmPCPrintReturnsProof>());
        } else {
            auto& w = windows().show<frmREPrintReturnsProof>();
            if (c.preview)
                w.cmdPrintPreview_Click();
            else
                EXPECT_FALSE(w.cmdPrint_Click());
            EXPECT_FALSE(windows().isLoaded<frmREPrintReturnsProof>());
        }
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "Database Integrity Error");
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
        // Six items are the five heading texts and one bill line. On paper the document has
        // already been started, so it is killed and never finished.
        if (c.preview) {
            // The preview keeps the heading and the first bill's line.
            EXPECT_EQ(previewSurface().items(0).size(), 6);
            EXPECT_EQ(letterPrinter().documents().size(), 0);
        } else {
            ASSERT_EQ(letterPrinter().documents().size(), 1);
            EXPECT_TRUE(letterPrinter().documents()[0].killed);
            EXPECT_FALSE(letterPrinter().documents()[0].finished);
        }
    }
}

TEST_F(ReturnsProofWindows, WithoutALetterPrinterOnlyThePreviewRuns)
{
    // Without this row no letter printer is assigned: printing fails with a message before any
    // document starts, and the window stays open.
    database.exec("Delete from tbl_Printers");
    insertBill(billNo(1));
    auto& w = windows().show<frmREPrintReturnsProof>();
    EXPECT_FALSE(w.cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Printer Error");
    EXPECT_EQ(dialogs.shown()[0].text, "There is currently no LETTER size printer assigned.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_TRUE(windows().isLoaded<frmREPrintReturnsProof>());
    EXPECT_FALSE(w.txtControl->isVisibleTo(&w));
    EXPECT_TRUE(letterPrinter().documents().empty());

    dialogs.clear();
    w.cmdPrintPreview_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(previewSurface().pageCount(), 2);
    // The failed print left the bill fields hidden; the preview shows them and fills them from the
    // bill it has read.
    EXPECT_TRUE(w.txtControl->isVisibleTo(&w));
    EXPECT_EQ(w.txtControl->text(), "C00001");
    EXPECT_EQ(w.txtName->text(), "OWNER 00001");
}

TEST_F(ReturnsProofWindows, MissingMunicipalityRowIsNamed)
{
    database.exec("Delete from tbl_TwpBoro");
    auto& w = windows().show<frmPCPrintReturnsProof>();
    EXPECT_FALSE(w.cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Print Receipt Report");
    EXPECT_EQ(dialogs.shown()[0].text, "The municipality row of district 14, ward 0 is missing from tbl_TwpBoro.");
    EXPECT_TRUE(windows().isLoaded<frmPCPrintReturnsProof>());
    // Accepts both ways of stopping: no document begun, or one begun and then killed.
    EXPECT_TRUE(letterPrinter().documents().empty() || letterPrinter().documents()[0].killed);
}

TEST_F(ReturnsProofWindows, PerCapitaPrintedRuns)
{
    auto& w = windows().show<frmPCPrintReturnsProof>();
    EXPECT_EQ(w.windowTitle(), "Print Returns - Proof");
    EXPECT_EQ(w.lblProofOnly->text(), "***  PROOF ONLY  ***");
    EXPECT_EQ(w.cmdPrint->text(), "Print");
    // An empty selection: the heading alone, then the heading and the totals on a page of their own.
    EXPECT_TRUE(w.cmdPrint_Click());
    EXPECT_FALSE(windows().isLoaded<frmPCPrintReturnsProof>());
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_EQ(c.documents()[0].pages, 2);
    // Five heading texts and nothing else; the page with the totals adds three more, which makes
    // eight.
    EXPECT_EQ(printedOnPage(c, 0, 1).size(), 5);
    const QStringList empty = printedOnPage(c, 0, 2);
    ASSERT_EQ(empty.size(), 8);
    EXPECT_TRUE(empty[0].endsWith("MAPLE TOWNSHIP                       Page:    2"));
    EXPECT_EQ(empty[5], columns(115, {{18, "Number Of Returns:"}}, {{43, "0"}}));

    // Listed in the order of the billed names; the name shown is the last address change's.
    insertPerCapitaBill(billNo(1), {{"Name", "ZED ZOE"}, {"CAddrFlag", "A"}, {"SPayFlag", " "}, {"SPerCapita", 5},
                                    {"PSPerCapita", 5.5}});
    database.insert("PCAddress", {{"BillNo", billNo(1)}, {"AddrID", 1}, {"Name", "AARON ABE"}, {"ADate", "2014-03-01"}});
    insertPerCapitaBill(billNo(2), {{"Name", "MOSS MAY"}, {"TPayFlag", " "}, {"TOccupation", 0.5},
                                    {"PTOccupation", 0.55}});
    // Open at the county but with no amount, so it is read first by name and not listed.
    insertPerCapitaBill(billNo(3), {{"Name", "ADAMS ANN"}, {"CPayFlag", " "}});
    dialogs.clear();
    // The recording is kept from the empty run, so this print is document 1.
    auto& again = windows().show<frmPCPrintReturnsProof>();
    EXPECT_TRUE(again.cmdPrint_Click());
    const QStringList page1 = printedOnPage(c, 1, 1);
    ASSERT_EQ(page1.size(), 7);
    EXPECT_EQ(page1[5], columns(115, {{1, billNo(2)}, {10, "P" + billNo(2)}, {35, "MOSS MAY"}},
                                {{87, ".50"}, {115, ".50"}}));
    EXPECT_EQ(page1[6], columns(115, {{1, billNo(1)}, {10, "P" + billNo(1)}, {35, "AARON ABE"}},
                                {{101, "5.00"}, {115, "5.00"}}));
    // Face .50 + 5.00 = 5.50 and penalty .55 + 5.50 = 6.05.
    EXPECT_EQ(printedOnPage(c, 1, 2).mid(5),
              QStringList({columns(115, {{18, "Number Of Returns:"}}, {{43, "2"}, {87, ".50"}, {101, "5.00"},
                                                                       {115, "5.50"}}),
                           "       Total Face Amount:           5.50", "    Total Penalty Amount:           6.05"}));
}

TEST_F(ReturnsProofWindows, RealEstateProofReadBackFromPdf)
{
    QTemporaryDir home;
    // The home folder is moved to a temporary one so that the PDF lands in its output folder, and
    // the old value is put back before the page checks.
    const QByteArray oldHome = qgetenv("LEVYKEEP_HOME");
    qputenv("LEVYKEEP_HOME", home.path().toUtf8());
    setPrinters(nullptr);
    // The PDF device has to be both the current printer and the letter printer named in
    // tbl_Printers, as the report looks its printer up there.
    setCurrentPrinterName(PrinterCanvas::pdfDeviceName());
    database.exec("Update tbl_Printers set DeviceName = 'PDF' where PrinterType = 'Letter'");
    insertBill(billNo(1));
    insertBill(billNo(2), {{"CPayFlag", "P"}, {"Name", "SECOND OWNER"}});

    EXPECT_TRUE(windows().show<frmREPrintReturnsProof>().cmdPrint_Click());
    const QDir out(home.filePath("output"));
    const QStringList files = out.entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QProcess p;
    // Needs the pdftotext program on the path. The layout option keeps the columns in place, and
    // the final dash sends the text to standard output.
    p.start("pdftotext", {"-layout", out.filePath(files.first()), "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed; skipping empty parts drops the piece after the
    // last one, so the size is the page count.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    qputenv("LEVYKEEP_HOME", oldHome);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Real Estate Returns Report for 014 MAPLE TOWNSHIP"));
    EXPECT_TRUE(pages[0].contains("OWNER 00001"));
    EXPECT_TRUE(pages[0].contains("SECOND OWNER"));
    EXPECT_TRUE(pages[0].contains("FIRE TAX"));
    EXPECT_FALSE(pages[0].contains("Number Of Returns"));
    EXPECT_TRUE(pages[1].contains("Number Of Returns:"));
    // simplified() folds runs of blanks, so alignment does not matter here. The face is 420 + 320
    // = 740, the second bill lacking the county's 100, and the penalty is 462 + 352 = 814.
    EXPECT_TRUE(pages[1].simplified().contains("Total Face Amount: 740.00"));
    EXPECT_TRUE(pages[1].simplified().contains("Total Penalty Amount: 814.00"));
    for (const char* box : {"County", "Township", "School - Full Payments", "School - Installments"})
        EXPECT_TRUE(pages[1].contains(box)) << box;
}

TEST_F(ReturnsProofWindows, PerCapitaTestsThePageBeforeEveryBillRead)
{
    // How many lines page 1 holds.
    for (int n = 1; n <= 70; ++n)
        insertPerCapitaBill(billNo(n), {{"CPayFlag", " "}, {"CPerCapita", 10}});
    ASSERT_TRUE(windows().show<frmPCPrintReturnsProof>().cmdPrint_Click());
    const int fit = int(printedOnPage(letterPrinter(), 0, 1).size()) - 5;
    ASSERT_GT(fit, 10);
    ASSERT_LT(fit, 70);

    // A full page and then a bill that is read but not listed: that bill's page test begins a
    // page of its own, and the totals follow on the next.
    database.exec("Delete from PCMaster");
    // Exactly fit bills fill page 1. Their names begin with NAME and sort before ZZ NOT LISTED, so
    // the unlisted bill is read last; fit is below 70, so number 99 is not taken.
    for (int n = 1; n <= fit; ++n)
        insertPerCapitaBill(billNo(n), {{"CPayFlag", " "}, {"CPerCapita", 10}});
    insertPerCapitaBill(billNo(99), {{"Name", "ZZ NOT LISTED"}, {"CPayFlag", " "}});
    dialogs.clear();
    ASSERT_TRUE(windows().show<frmPCPrintReturnsProof>().cmdPrint_Click());
    const RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 2);
    // Page 1 is full, page 2 has only the heading brought on by the unlisted bill, and page 3
    // holds the totals. Testing the page only for listed bills would give two pages.
    EXPECT_EQ(c.documents()[1].pages, 3);
    EXPECT_EQ(printedOnPage(c, 1, 1).size(), fit + 5);
    EXPECT_EQ(printedOnPage(c, 1, 2).size(), 5);
    EXPECT_TRUE(printedOnPage(c, 1, 3).join('\n').contains("Number Of Returns:"));
}
