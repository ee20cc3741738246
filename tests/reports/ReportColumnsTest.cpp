// Every report's texts keep out of each other when each field holds its widest value: texts of
// capitals to the field's full width, and figures as large as such a field holds in practice.

#include "RecordingCanvas.h"

#include "app/common/Text.h"

#include "distribution/DistributionReport.h"
#include "distribution/RefundLists.h"
#include "reports/AddressReport.h"
#include "reports/AdjustmentReport.h"
#include "reports/HomesteadReports.h"
#include "reports/LeftForCollectionPages.h"
#include "reports/REReceiptReport.h"

#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A field of n capitals, as names, addresses and reasons are typed.
QString capitals(int n)
{
    const QString words = QStringLiteral("NEW GARAGE ADDED TO THE PROPERTY OF WASHINGTON MEADOWS ");
    QString text;
    while (text.size() < n)
        text += words;
    return text.left(n - 1) + QLatin1Char('M');
}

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
    s.orderText = adjustmentOrderText(AdjustmentOrder::Control).leftJustified(21);
    AdjustmentEntry e;
    e.master = row(widestOwner());
    e.previous = widestAmounts();
    e.adjNo = 99;
    e.reason = capitals(30);
    e.dateText = "12/31/2014";
    s.entries = {e, e};
    s.previousTotals = widestAmounts();
    c.setFontName("ARIAL");
    c.setFontSize(8);
    drawAdjustmentSection(pages, h, s, {});
}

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
    b.beforeCityLine = addressCityLine(b.master);
    b.afterCityLine = addressCityLine(b.change);
    b.dateText = "12/31/2014";
    c.setFontName("ARIAL");
    c.setFontSize(8);
    drawREAddressReport(pages, h, {b, b}, {});
}

// A detail line of a distribution report whose name starts at nameX, and its totals line.
void distributionLines(RecordingCanvas& c, ReportPages& pages, double nameX)
{
    pages.startPage();
    c.setFontName("ARIAL");
    c.setFontSize(8);
    DetailLine line;
    line.billText = detailBillText("99999", 99);
    line.control = "999999";
    line.map = "99999999.999999.999999999";
    line.recnum = "201412319999";
    line.name = capitals(50);
    line.nameX = nameX;
    const Currency big = Currency::fromCents(99'999'999);
    for (int i = 0; i < 6; ++i)
        line.amounts.append({6000.0 - 1000 * i, big});
    line.total = big;
    printDetailLine(pages, line);
    printTotalsLine(pages, transactionsLabel(999'999), line.amounts, big);
}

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
    c.setFontName("ARIAL");
    pages.beginCopy();
    printRERefundHeader(pages, s);
    printRERefundBlock(pages, r);
    printRERefundTotals(pages, s);
}

void receiptReport(RecordingCanvas& c, ReportPages& pages)
{
    REReceiptHeading h;
    h.today = QDate(2014, 12, 31);
    h.district = "99";
    h.ward = "9";
    h.intNo = 9;
    h.municipalityName = capitals(30);
    h.municipalityKind = "Township";
    // The names as read, in proper case.
    const QString taxName = ProperCase(capitals(10));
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
    r.amounts = QVector<Currency>(REColumn::Refund + 1, Currency::fromCents(99'999));
    ReceiptTotals t(REColumn::Refund + 1);
    t.count = 999'999;
    t.amounts = QVector<Currency>(REColumn::Refund + 1, Currency::fromCents(999'999));
    // The overage column stands only 500 twips after the tax total: figures of a few dollars.
    for (QVector<Currency>* a : {&r.amounts, &t.amounts})
        (*a)[REColumn::Overage] = (*a)[REColumn::Refund] = Currency::fromCents(999);
    c.setFontName("ARIAL");
    pages.beginCopy();
    printREReceiptHeader(pages, h, false);
    printREReceiptEntry(pages, r, false);
    printREReceiptEntry(pages, r, true);
    printREReceiptTotals(pages, t);
}

void leftForCollection(RecordingCanvas& c, ReportPages& pages)
{
    QVariantMap owner = widestOwner();
    owner.insert("District", "99");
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
    c.setFontName("Arial");
    c.setFontBold(true);
    ReturnLayout l;
    l.nextLineY = 3000;
    drawReturnBillLine(pages, realEstateReturnStyle(false), bill, b, l);
}

} // namespace

TEST(ReportColumns, WidestValuesPrintNothingOverAnotherText)
{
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
        {"receipt report", Orientation::Landscape, PaperSize::Letter, 8, receiptReport},
        {"returns of unpaid taxes", Orientation::Landscape, PaperSize::Legal, 8, leftForCollection},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name);
        RecordingCanvas c;
        c.setOrientation(r.orientation);
        c.setPaperSize(r.paper);
        c.setFontSize(r.size);
        c.setFontBold(true);
        ReportPages pages = ReportPages::onPrinter(c);
        pages.beginCopy();
        r.draw(c, pages);
        c.endDoc();
        EXPECT_EQ(c.overprinted(), QStringList());
        // The long texts are cut, not left out.
        EXPECT_TRUE(c.printedTexts().filter(QRegularExpression("^NEW GARAGE ADDED")).size() > 0);
    }
}
