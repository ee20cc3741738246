// Every report's texts keep out of each other when each field holds its widest value: texts of
// capitals to the field's full width, and figures as large as such a field holds in practice.

#include "RecordingCanvas.h"
#include "TestDatabase.h"

#include "common/Text.h"

#include "distribution/DistributionReport.h"
#include "distribution/RefundLists.h"
#include "reports/AddressReport.h"
#include "reports/Act169Pages.h"
#include "reports/AdjustmentReport.h"
#include "reports/HomesteadReports.h"
#include "reports/LeftForCollectionPages.h"
#include "reports/LeftForCollectionPerCapita.h"
#include "reports/REReceiptReport.h"
#include "reports/ReturnsProofPages.h"

#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A field of n capitals, as names, addresses and reasons are typed.
QString capitals(int n)
{
    // 55 characters with the closing blank, so one round is enough for any field in these tests;
    // the loop covers longer ones.
    const QString words = QStringLiteral("NEW GARAGE ADDED TO THE PROPERTY OF WASHINGTON MEADOWS ");
    QString text;
    while (text.size() < n)
        text += words;
    // The closing M fills the last place with a wide letter where the cut might leave a blank:
    // capitals(11) is "NEW GARAGEM", not "NEW GARAGE ". n has to be at least 1. capitals(10) gives
    // "NEW GARAGM", which is why the test at the end searches for nine letters only, "NEW GARAG".
    return text.left(n - 1) + QLatin1Char('M');
}

// Builds a record without a database. Names and values are filled in the same pass, so the value
// at an index belongs to the name at that index.
BillRecord row(const QVariantMap& values)
{
    QStringList names;
    QVector<QVariant> list;
    for (auto it = values.begin(); it != values.end(); ++it) {
        names << it.key();
        list << it.value();
    }
    return BillRecord::fromValues(names, list);
}

// The owner's block of a real estate row at its widths.
QVariantMap widestOwner()
{
    // The map number stands here twice: joined in Map, 8 + 6 + 9 characters with two hyphens, and
    // in its three parts of the same lengths. Callers copy this map and add the columns their
    // report needs besides, such as District or AssLand.
    return {{"Control", "999999"},
            {"BillNo", "99999"},
            {"Name", capitals(50)},
            {"Map", capitals(8) + "-" + capitals(6) + "-" + capitals(9)},
            {"Map3", "99999999"},
            {"Map4", "999999"},
            {"Map5", "999999999"},
            {"Addr1", capitals(50)},
            {"Addr2", capitals(50)},
            {"City", capitals(35)},
            {"State", "WW"},
            {"ZipCode", "99999"},
            {"ZipCode2", "9999"},
            {"CPayFlag", "P"},
            {"TPayFlag", "P"},
            {"SPayFlag", "I"}};
}

// Every face amount is 99,999.99, and Tax is the sum of the nine: 9 x 9,999,999 cents = 89,999,991
// cents, or 899,999.91. A tenth face amount would need a new Tax.
AdjustmentAmounts widestAmounts()
{
    AdjustmentAmounts a;
    a.AssLand = 99'999'999;
    a.AssImpr = 99'999'999;
    a.County = a.Library = a.C1Face = a.Twp = a.S1Face = a.S2Face = a.S3Face = a.School = a.Sch1Face =
        Currency::fromCents(9'999'999);
    a.Tax = Currency::fromCents(89'999'991);
    return a;
}

// Draws one section of the adjustment report. Heading, entries and previous totals are all filled
// by hand, so no database is read.
void adjustmentReport(RecordingCanvas& c, ReportPages& pages)
{
    AdjustmentHeading h;
    h.today = QDate(2014, 12, 31);
    h.ward = "9";
    h.district = "99";
    h.intNo = 9;
    h.twpBoro = capitals(30);
    h.kind = "Township";
    h.startText = "12/01/2014";
    h.endText = "12/31/2014";
    h.countySpecialTaxName = capitals(10);
    h.schoolSpecialTaxName = capitals(10);
    h.specialTaxNames = {capitals(10), capitals(10), capitals(10)};
    AdjustmentSection s;
    s.title = "EXONERATED BILLS";
    // Padded with blanks to at least 21 characters; a longer caption would not be cut.
    s.orderText = adjustmentOrderText(AdjustmentOrder::Control).leftJustified(21);
    AdjustmentEntry e;
    e.master = row(widestOwner());
    e.previous = widestAmounts();
    e.adjNo = 99;
    e.reason = capitals(30);
    e.dateText = "12/31/2014";
    // The same entry twice, so that the foot of one block is also measured against the head of the
    // next.
    s.entries = {e, e};
    // The same amounts as a single entry's, not the sum of the two: only the width of the figures
    // matters here.
    s.previousTotals = widestAmounts();
    c.setFontName("ARIAL");
    c.setFontSize(8);
    drawAdjustmentSection(pages, h, s, {});
}

// Draws address changes with the old and the new address, both at full width, under the heading
// that names the reportable changes only.
void addressReport(RecordingCanvas& c, ReportPages& pages)
{
    AddressReportHeading h;
    h.today = QDate(2014, 12, 31);
    h.ward = "9";
    h.district = "99";
    h.intNo = 9;
    h.twpBoro = capitals(30);
    h.kind = "Township";
    h.printOrder = addressOrderCaption(AdjustmentOrder::Control);
    h.startText = "12/01/2014";
    h.endText = "12/31/2014";
    h.reportableOnly = true;
    // A copy of the owner with the two columns of a change added; the master record below stays
    // without them.
    QVariantMap change = widestOwner();
    change.insert("AddrID", 99);
    change.insert("Reason", capitals(50));
    AddressChangeBlock b;
    b.change = row(change);
    b.master = row(widestOwner());
    b.beforeControl = "Control #: 999999";
    b.beforeName = capitals(50);
    b.beforeAddr1 = capitals(50);
    b.beforeAddr2 = capitals(50);
    // The old city line is made from the master and the new one from the change. Both hold the
    // same city, state and zip code, so both sides are equally wide.
    b.beforeCityLine = addressCityLine(b.master);
    b.afterCityLine = addressCityLine(b.change);
    b.dateText = "12/31/2014";
    c.setFontName("ARIAL");
    c.setFontSize(8);
    // Two equal blocks, to measure one against the next as in the adjustment report.
    drawREAddressReport(pages, h, {b, b}, {});
}

// A detail line of a distribution report whose name starts at nameX, and its totals line.
void distributionLines(RecordingCanvas& c, ReportPages& pages, double nameX)
{
    // The county and the municipal report share this code and differ here only in nameX, 5200
    // against 5000.
    pages.startPage();
    c.setFontName("ARIAL");
    c.setFontSize(8);
    DetailLine line;
    line.billText = detailBillText("99999", 99);
    line.control = "999999";
    // Parts of 8, 6 and 9 digits, the same lengths as Map3, Map4 and Map5 of widestOwner.
    line.map = "99999999.999999.999999999";
    line.recnum = "201412319999";
    line.name = capitals(50);
    line.nameX = nameX;
    const Currency big = Currency::fromCents(99'999'999);
    // Six amounts at steps of 1000, from 6000 down to 1000, each 999,999.99.
    for (int i = 0; i < 6; ++i)
        line.amounts.append({6000.0 - 1000 * i, big});
    line.total = big;
    printDetailLine(pages, line);
    // Takes the positions from the detail line, so the totals are measured in the same columns as
    // the amounts above them.
    printTotalsLine(pages, transactionsLabel(999'999), line.amounts, big);
}

// Draws the list of distributed refunds in three steps from two structures: the state feeds the
// header and the totals, the row feeds the block between them.
void refundList(RecordingCanvas& c, ReportPages& pages)
{
    RefundListState s;
    s.today = QDate(2014, 12, 31);
    s.ward = "9";
    s.district = "99";
    s.intNo = 9;
    s.municipalityName = capitals(30);
    s.municipalityKind = "Township";
    s.typedNumber = "99";
    // Count and total are set for their width and do not follow from the one row drawn: 999
    // refunds, yet a total equal to that row's 999,999.99.
    s.refundCount = 999;
    s.refundTotal = Currency::fromCents(99'999'999);
    RefundRow r;
    r.recnum = "201412319999";
    r.control = "999999";
    r.billNo = "99999";
    r.adjNo = 99;
    r.name = capitals(50);
    r.addr1 = capitals(50);
    r.addr2 = capitals(50);
    r.city = capitals(35);
    r.state = "WW";
    r.zipCode = "99999";
    r.zipCode2 = "9999";
    r.desc1 = capitals(50);
    r.refund = Currency::fromCents(99'999'999);
    r.rdate = QDate(2014, 12, 31);
    // Only the font's name is set here; the size of 9 comes from this report's row in the test's
    // table.
    c.setFontName("ARIAL");
    pages.beginCopy();
    printRERefundHeader(pages, s);
    printRERefundBlock(pages, r);
    printRERefundTotals(pages, s);
}

// The tax names as read, in proper case, or typed in capitals.
void receiptReport(RecordingCanvas& c, ReportPages& pages, bool properCase)
{
    // The heading carries the special tax names, so the two runs of this report differ in nothing
    // but the letter case of these names.
    REReceiptHeading h;
    h.today = QDate(2014, 12, 31);
    h.district = "99";
    h.ward = "9";
    h.intNo = 9;
    h.municipalityName = capitals(30);
    h.municipalityKind = "Township";
    // Small letters are mostly narrower than capitals, so the two runs give column headings of
    // different widths.
    const QString taxName = properCase ? ProperCase(capitals(10)) : capitals(10);
    h.countySpecialTaxName = taxName;
    h.specialTaxNames = {taxName, taxName, taxName, taxName, taxName};
    h.orderTitle = "Receipt Number Order";
    h.periodStart = "12/01/2014";
    h.periodEnd = "12/31/2014";
    ReceiptRow r;
    r.recnum = "201412319999";
    r.billNo = "99999";
    r.adjNo = 99;
    r.control = "999999";
    r.map3 = "99999999";
    r.map4 = "999999";
    r.map5 = "999999999";
    r.name = capitals(50);
    r.checknum = capitals(10);
    r.rdate = QDate(2014, 12, 31);
    // One place more than the index Refund, so that Refund itself is a valid index. Each amount is
    // 999.99 at first.
    r.amounts = QVector<Currency>(REColumn::Refund + 1, Currency::fromCents(99'999));
    ReceiptTotals t(REColumn::Refund + 1);
    t.count = 999'999;
    // 9,999.99 in each column, one digit more than in a row. The loop below has to follow both
    // fills, or they would overwrite its 9.99.
    t.amounts = QVector<Currency>(REColumn::Refund + 1, Currency::fromCents(999'999));
    // The overage column stands only 500 twips after the tax total: figures of a few dollars.
    for (QVector<Currency>* a : {&r.amounts, &t.amounts})
        (*a)[REColumn::Overage] = (*a)[REColumn::Refund] = Currency::fromCents(999);
    c.setFontName("ARIAL");
    pages.beginCopy();
    printREReceiptHeader(pages, h, false);
    // The same row is drawn with the flag off and then on, so both forms of an entry stand on the
    // page, one below the other.
    printREReceiptEntry(pages, r, false);
    printREReceiptEntry(pages, r, true);
    printREReceiptTotals(pages, t);
}

// Draws a single bill line of the real estate return, without the page header and totals that
// streetLightReturnPages adds.
void leftForCollection(RecordingCanvas& c, ReportPages& pages)
{
    // The owner's block lacks the district, acreage, deed and assessment columns, so they are
    // added to a copy.
    QVariantMap owner = widestOwner();
    owner.insert("District", "99");
    owner.insert("Acreage", "9999.99");
    owner.insert("DeedBook", "99999");
    owner.insert("DeedPage", "99999");
    owner.insert("AssLand", 99'999'999);
    owner.insert("AssImpr", 99'999'999);
    CurrentBill bill;
    // The bill is built here instead of being looked up, so the result of the lookup has to be set
    // as well.
    bill.status = BillLookup::Found;
    bill.master = row(owner);
    // Master and bill are the same record: whichever of the two a field is read from, it has its
    // full width.
    bill.bill = bill.master;
    BillAmounts b;
    // fill sets every tax to 99,999.99 and, below, every penalty to 9,999.99, whatever the number
    // of places.
    b.tax.fill(Currency::fromCents(9'999'999));
    b.penalty.fill(Currency::fromCents(999'999));
    b.mark = "HS/FS";
    c.setFontName("Arial");
    c.setFontBold(true);
    ReturnLayout l;
    // No header is drawn before the line, so its height on the page is given by hand.
    l.nextLineY = 3000;
    drawReturnBillLine(pages, realEstateReturnStyle(false), bill, b, l);
}

// Shared by the late payers' list and the zero-amount list, so both are measured under the same
// heading.
HomesteadHeader homesteadHeader()
{
    HomesteadHeader h;
    h.district = "99";
    h.ward = "9";
    h.twpBoro = capitals(30);
    h.taxYear = "2014";
    return h;
}

void latePayers(RecordingCanvas& c, ReportPages& pages)
{
    LatePayerData d;
    d.header = homesteadHeader();
    LatePayerCandidate bill;
    bill.master = row(widestOwner());
    bill.listed = true;
    bill.name = capitals(50);
    // Two equal payers, to measure one entry against the next.
    d.candidates = {bill, bill};
    // Both counts are six digits for their width; they do not count the two candidates above.
    d.eligible = 999'999;
    d.payers = 999'999;
    c.setFontName("Arial");
    drawLatePayers(pages, d, {});
}

// Draws the list of properties with nothing to pay, two equal lines under the shared homestead
// heading.
void zeroAmounts(RecordingCanvas& c, ReportPages& pages)
{
    ZeroAmountData d;
    d.header = homesteadHeader();
    QVariantMap bill = widestOwner();
    bill.insert("AssLand", 99'999'999);
    bill.insert("AssImpr", 99'999'999);
    // School is 0 in this row, while ExcFace below holds 99,999.99 and the assessments eight
    // digits each.
    bill.insert("School", 0);
    bill.insert("ExcFace", 99'999.99);
    ZeroAmountLine line;
    line.master = row(bill);
    line.name = capitals(50);
    d.lines = {line, line};
    c.setFontName("Arial");
    drawZeroAmounts(pages, d, {});
}

// The first page of one type of the Act 169 report, then the payments page and its addendum.
void act169Report(ReportPages& pages, Act169ReportType type)
{
    // September is the longest month name. The function takes no canvas and sets no font, so
    // drawing starts with the bold type of size 10 that the test has chosen.
    Act169PageTexts t;
    t.reportYear = "2014";
    t.monthName = "September";
    t.municipalityName = capitals(30);
    t.schoolDistrictName = capitals(30);
    t.municipalityKind = "Township";
    t.countySpecialTaxLabel = ProperCase(capitals(10));
    // By reference, so that the names in the array itself are set, however many it has.
    for (QString& name : t.specialTaxName)
        name = capitals(10);
    Act169Figures f;
    // Ten blocks of figures, each filled with -9,999,999.99. The minus sign makes them wider than
    // the same amount without it.
    for (Figures* figures : {&f.DuplicateTotal, &f.AddedBefore, &f.AdjustedBefore, &f.CollectedBefore,
                             &f.AdditionsInMonth, &f.CreditsInMonth, &f.ExonerationsInMonth, &f.FaceInMonth,
                             &f.PenaltyInMonth, &f.DiscountInMonth})
        figures->fill(Currency::fromCents(-999'999'999));
    // Twelve payments for each kind and body, all with the same negative amount, a two-digit
    // number and a date. Both the payments page and the addendum are drawn from these lists.
    for (int kind = 0; kind < 2; ++kind)
        for (int body = 0; body < Act169::BodyCount; ++body)
            for (int n = 0; n < 12; ++n)
                f.Remittances[kind][body].append({Currency::fromCents(-999'999'999), 99, QDate(2014, 9, 30)});
    DrawAct169FirstPage(pages, type, t, f);
    DrawAct169PaymentsPage(pages, type, f);
    DrawAct169Addendum(pages, type, f);
}

// Draws the summary page from totals set by hand; no return is read or added up.
void returnsSummaryPage(RecordingCanvas& c, ReportPages& pages)
{
    REReturnTotals t;
    t.CountyReturnCount = t.TwpReturnCount = t.SchoolFullReturnCount = t.SchoolInstallmentReturnCount = 999'999;
    // Pointers let one loop set the fourteen separate members to 9,999,999.99. A total added to
    // the structure has to be listed here too, or it would not be measured at this width.
    for (Currency* a : {&t.TotCounty, &t.TotPCounty, &t.TotLibrary, &t.TotPLibrary, &t.TotTwp, &t.TotPTwp,
                        &t.TotS1Face, &t.TotPS1Face, &t.TotSchoolFull, &t.TotPSchoolFull, &t.TotSch1Face,
                        &t.TotPSch1Face, &t.TotPayment1, &t.TotPenPayment1})
        *a = Currency::fromCents(999'999'999);
    ReturnsProofHeading h;
    h.district = "99";
    h.ward = "9";
    h.municipalityName = capitals(30);
    h.municipalityKind = "Township";
    h.specialTaxName = capitals(10);
    h.specialTaxFaceWord = "Face";
    h.schoolSpecialTaxName = capitals(10);
    // Courier New gives every character the same width, so on this page the number of characters
    // decides, not the letters.
    c.setFontName("Courier New");
    drawREReturnsSummaryPage(pages, t, h);
}

// The installation the returns of unpaid taxes head their pages with.
ReturnContext widestReturnContext(const QString& district)
{
    // One district goes into all three district fields, so the context agrees with itself. The
    // caller has to give the bill the same one.
    ReturnContext ctx;
    ctx.district = district;
    ctx.ward = "9";
    ctx.municipalityDistrict = district;
    ctx.twpBoro = capitals(30);
    setMunicipalityKind(ctx, "T");
    ctx.btFlag = "T";
    ctx.county = capitals(30);
    // Rates with two digits before the point and four after it.
    ctx.countyMill = ctx.countySpecialMill = ctx.libraryMill = ctx.schoolMill = ctx.municipalMill = 99.9999;
    ctx.countySpecialTaxName = capitals(10);
    ctx.taxYear = "2014";
    ctx.line1 = capitals(50);
    ctx.rateDistrict = district;
    // Names and rates are two lists of five in the same order. The last place has neither a name
    // nor a rate, so an empty place is covered as well.
    ctx.specialTaxNames = {"LIBRARY", capitals(10), capitals(10), capitals(10), QString()};
    ctx.specialTaxMills = {99.9999, 99.9999, 99.9999, 99.9999, 0};
    return ctx;
}

void streetLightReturnPages(RecordingCanvas& c, ReportPages& pages)
{
    // The context and the owner's row below both carry district 39; change them together.
    const ReturnContext ctx = widestReturnContext("39");
    QVariantMap owner = widestOwner();
    owner.insert("District", "39");
    owner.insert("Acreage", "9999.99");
    owner.insert("DeedBook", "99999");
    owner.insert("DeedPage", "99999");
    owner.insert("AssLand", 99'999'999);
    owner.insert("AssImpr", 99'999'999);
    CurrentBill bill;
    bill.status = BillLookup::Found;
    bill.master = row(owner);
    bill.bill = bill.master;
    BillAmounts b;
    b.tax.fill(Currency::fromCents(9'999'999));
    b.penalty.fill(Currency::fromCents(999'999));
    b.mark = "HS/FS";
    ReturnTotals t;
    // Sixteen totals of 999,999.99, one digit wider than the 99,999.99 of the bill line above
    // them.
    for (Currency* a : {&t.CountyTax, &t.CountyPenalty, &t.C1Tax, &t.C1Penalty, &t.LibraryTax, &t.LibraryPenalty,
                        &t.SchoolTax, &t.SchoolPenalty, &t.TwpTax, &t.TwpPenalty, &t.S1Tax, &t.S1Penalty,
                        &t.S2Tax, &t.S2Penalty, &t.S3Tax, &t.S3Penalty})
        *a = Currency::fromCents(99'999'999);
    c.setFontName("Arial");
    const ReturnStyle s = streetLightReturnStyle(false);
    // One layout goes through header, bill line and totals, in the order of the page. Unlike in
    // leftForCollection, no starting height is set by hand.
    ReturnLayout l;
    drawReturnPageHeader(pages, s, ctx, QDate(2014, 12, 31), l);
    drawReturnBillLine(pages, s, bill, b, l);
    drawReturnTotals(pages, s, t, l);
}

// One bill of six unpaid taxes in a data file, drawn by the report itself.
void perCapitaLeftForCollection(RecordingCanvas& c, ReportPages& pages)
{
    // This report reads its bills itself, so it gets a database of its own that ends with the
    // function.
    TestDatabase database;
    QVariantMap bill{{"BillNo", "99999"}, {"Control", "999999"}, {"District", "99"}, {"Name", capitals(50)},
                     {"Addr1", capitals(50)}, {"Addr2", capitals(50)}, {"City", capitals(35)}, {"State", "WW"},
                     {"ZipCode", "99999"}, {"ZipCode2", "9999"}, {"CPayFlag", " "}, {"TPayFlag", " "},
                     {"SPayFlag", " "}, {"OccuValue", 99'999.0}};
    // Each tax gets a second column with a P before its name: CPerCapita and PCPerCapita, for
    // example. That makes twelve amounts of 9,999,999.99.
    for (const char* tax : {"CPerCapita", "COccupation", "TPerCapita", "TOccupation", "SPerCapita", "SOccupation"}) {
        bill.insert(tax, 9'999'999.99);
        bill.insert(QStringLiteral("P") + tax, 9'999'999.99);
    }
    database.insert("PCMaster", bill);
    c.setFontName("Arial");
    LeftForCollectionTotals district;
    // The report returns a text, and an empty one is expected. The call is inside the check, so
    // the drawing itself happens here.
    EXPECT_EQ(drawPerCapitaReport(database.db(), pages, widestReturnContext("99"), PerCapitaPrintType::AllTaxes,
                                  QDate(2014, 12, 31), district, {}),
              QString());
}

} // namespace

TEST(ReportColumns, WidestValuesPrintNothingOverAnotherText)
{
    // One row for each report, with the paper, direction and type size it starts from. A new
    // report needs a draw function above and a row here; a lambda is needed only where the
    // function takes other arguments than canvas and pages.
    const struct
    {
        const char* name;
        Orientation orientation;
        PaperSize paper;
        double size;
        std::function<void(RecordingCanvas&, ReportPages&)> draw;
    } reports[] = {
        {"adjustment report", Orientation::Landscape, PaperSize::Letter, 8, adjustmentReport},
        {"address change report", Orientation::Landscape, PaperSize::Letter, 8, addressReport},
        {"county distribution report",
         Orientation::Landscape,
         PaperSize::Letter,
         8,
         [](RecordingCanvas& c, ReportPages& p) { distributionLines(c, p, 5200); }},
        {"municipal distribution report",
         Orientation::Landscape,
         PaperSize::Letter,
         8,
         [](RecordingCanvas& c, ReportPages& p) { distributionLines(c, p, 5000); }},
        {"distributed refunds list", Orientation::Portrait, PaperSize::Letter, 9, refundList},
        {"receipt report",
         Orientation::Landscape,
         PaperSize::Letter,
         8,
         [](RecordingCanvas& c, ReportPages& p) { receiptReport(c, p, true); }},
        {"receipt report, tax names in capitals",
         Orientation::Landscape,
         PaperSize::Letter,
         8,
         [](RecordingCanvas& c, ReportPages& p) { receiptReport(c, p, false); }},
        {"returns of unpaid taxes", Orientation::Landscape, PaperSize::Legal, 8, leftForCollection},
        {"late installment payers", Orientation::Portrait, PaperSize::Letter, 10, latePayers},
        {"zero-amount properties", Orientation::Portrait, PaperSize::Letter, 10, zeroAmounts},
        {"Act 169 county real estate report",
         Orientation::Landscape,
         PaperSize::Letter,
         10,
         [](RecordingCanvas&, ReportPages& p) { act169Report(p, Act169ReportType::CountyRE); }},
        {"Act 169 municipal real estate report",
         Orientation::Landscape,
         PaperSize::Letter,
         10,
         [](RecordingCanvas&, ReportPages& p) { act169Report(p, Act169ReportType::TwpRE); }},
        {"Act 169 municipal per capita report",
         Orientation::Landscape,
         PaperSize::Letter,
         10,
         [](RecordingCanvas&, ReportPages& p) { act169Report(p, Act169ReportType::TwpPC); }},
        {"Act 169 school report",
         Orientation::Landscape,
         PaperSize::Letter,
         10,
         [](RecordingCanvas&, ReportPages& p) { act169Report(p, Act169ReportType::School); }},
        {"returns summary page", Orientation::Landscape, PaperSize::Letter, 8, returnsSummaryPage},
        {"street-light return", Orientation::Landscape, PaperSize::Legal, 8, streetLightReturnPages},
        {"per capita left for collection", Orientation::Portrait, PaperSize::Letter, 8, perCapitaLeftForCollection},
    };
    // The rows run one after the other, and the trace adds the report's name to the message of a
    // failed check.
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name);
        // A new canvas for each report, so that no text of an earlier one is measured against it.
        RecordingCanvas c;
        // Paper and type are set before the pages are made from the canvas. Bold is the starting
        // point for each report, and bold letters generally run wider.
        c.setOrientation(r.orientation);
        c.setPaperSize(r.paper);
        c.setFontSize(r.size);
        c.setFontBold(true);
        ReportPages pages = ReportPages::onPrinter(c);
        pages.beginCopy();
        r.draw(c, pages);
        c.endDoc();
        // Compared with an empty list instead of testing for emptiness, so that a failure prints
        // the entries found.
        EXPECT_EQ(c.overprinted(), QStringList());
        // A second check, since a text can run off the paper without touching another one.
        EXPECT_EQ(c.pastPrintableEdge(), QStringList());
        // The long texts are cut, not left out.
        EXPECT_TRUE(c.printedTexts().filter(QRegularExpression("^NEW GARAG")).size() > 0);
    }
}
