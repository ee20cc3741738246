#include "LeftForCollectionFixture.h"

#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "db/CurrentBill.h"
#include "reports/frmREPrintLeftForCollectionReportStLt.h"

namespace {

using StLtWindow = frmREPrintLeftForCollectionReportStLt;

StLtWindow& window()
{
    return windows().show<StLtWindow>();
}

QString billNo(int n)
{
    return QString::number(n).rightJustified(5, QLatin1Char(' '));
}

} // namespace

TEST(StreetLightRules, AmountsAndTotals)
{
    const QVariantMap amounts{{"Twp", 20.0}, {"S3Face", 6.0}, {"PS3Face", 6.6}};
    const struct
    {
        const char* name;
        QVariantMap master;
        double face;
        double penalty;
        double totalFace;
        const char* mark;
    } cases[] = {
        {"township part paid apart", {{"TPayFlag", ""}, {"StLtFlag", "T"}}, 6, .6, 6, ""},
        {"neither part paid", {{"TPayFlag", " "}, {"StLtFlag", ""}}, 6, .6, 6, ""},
        {"street light paid apart", {{"TPayFlag", ""}, {"StLtFlag", "S"}}, 0, 0, 0, ""},
        {"flag without a value", {{"TPayFlag", ""}, {"StLtFlag", QVariant()}}, 0, 0, 0, ""},
        {"municipal part paid", {{"TPayFlag", "F"}, {"StLtFlag", ""}}, 0, 0, 0, ""},
        {"installment open",
         {{"TPayFlag", ""}, {"StLtFlag", ""}, {"SPayFlag", "I"}, {"Pay1Flag", "P"}, {"Pay2Flag", ""}, {"Pay3Flag", ""}},
         6, .6, 6, "HS/FS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BillRecord master = recordOf(c.master);
        const BillAmounts b = streetLightAmountsOf(master, recordOf(amounts));
        EXPECT_EQ(b.tax[S3], Currency::fromDouble(c.face));
        EXPECT_EQ(b.penalty[S3], Currency::fromDouble(c.penalty));
        EXPECT_EQ(b.mark, QLatin1String(c.mark));
        ReturnTotals t;
        AddStreetLightToTotals(t, master, b);
        EXPECT_EQ(t.S3Tax, Currency::fromDouble(c.totalFace));
    }
    // A negative face is drawn but not totalled.
    const BillRecord master = recordOf({{"TPayFlag", ""}, {"StLtFlag", ""}});
    const BillAmounts negative = streetLightAmountsOf(master, recordOf({{"S3Face", -2.0}, {"PS3Face", -2.0}}));
    EXPECT_TRUE(streetLightReturn().drawn(negative));
    ReturnTotals t;
    AddStreetLightToTotals(t, master, negative);
    EXPECT_TRUE(t == ReturnTotals());
}

class StreetLightReturn : public LeftForCollectionTest
{
protected:
    void SetUp() override
    {
        LeftForCollectionTest::SetUp();
        useStreetLightDistrict();
    }
    void insertStreetLightBill(int n, double face, const char* stLt = "")
    {
        insertBill(billNo(n), {{"S3Face", face}, {"PS3Face", face * 1.1}, {"StLtFlag", stLt}});
    }
};

TEST_F(StreetLightReturn, ReturnsTheStreetLightTaxOwed)
{
    insertStreetLightBill(1, 6);
    insertStreetLightBill(2, 6, "S");
    insertStreetLightBill(3, 10, "T");
    // Nothing municipal owed: not in the return.
    insertBill(billNo(4), {{"Twp", 0.0}, {"S3Face", 0.0}});
    EXPECT_TRUE(window().cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Print Left For Collections Report");
    EXPECT_EQ(dialogs.shown()[0].text, "Printing Complete.");
    EXPECT_FALSE(windows().isLoaded<StLtWindow>());

    RecordingCanvas& c = letterPrinter();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_EQ(c.documents()[0].pages, 1);
    EXPECT_EQ(c.documents()[0].paper, PaperSize::Legal);
    const QStringList page = textsOnPage(1);
    EXPECT_TRUE(page.contains("039-000001"));
    EXPECT_FALSE(page.contains("039-000002"));
    EXPECT_TRUE(page.contains("039-000003"));
    EXPECT_FALSE(page.contains("039-000004"));
    // The third special tax is headed in this return.
    EXPECT_TRUE(page.contains("Street Light"));
    EXPECT_FALSE(page.contains("HS/FS"));
    EXPECT_FALSE(page.contains("CERTIFICATION"));

    // Bill 1's block: the street-light column and the row totals only.
    const RecordingCanvas::Text* tax = findOnPage("Tax", 1);
    ASSERT_TRUE(tax);
    QStringList taxRow;
    for (const RecordingCanvas::Text& t : c.texts())
        if (t.page == 1 && t.y == tax->y)
            taxRow << t.text;
    EXPECT_EQ(taxRow, QStringList({"Acres 1.5", "Tax", "6.00", "6.00"}));

    const RecordingCanvas::Text* total = findOnPage("Total Tax", 1);
    ASSERT_TRUE(total);
    EXPECT_EQ(total->y, 11125);
    EXPECT_TRUE(page.contains("16.00"));
    EXPECT_TRUE(page.contains("1.60"));
    // Opaque text.
    EXPECT_FALSE(total->transparent);
}

TEST_F(StreetLightReturn, ANegativeFaceIsDrawnAndTakesItsPlaceOnThePage)
{
    for (int n = 1; n <= 9; ++n)
        insertStreetLightBill(n, 5);
    insertStreetLightBill(10, -2);
    insertStreetLightBill(11, 5);
    EXPECT_TRUE(window().cmdPrint_Click());
    EXPECT_EQ(letterPrinter().documents()[0].pages, 2);
    EXPECT_TRUE(findOnPage("039-000010", 1));
    EXPECT_TRUE(findOnPage("-2.00", 1));
    EXPECT_TRUE(findOnPage("039-000011", 2));
    // Ten positive faces of 5.00 returned; the negative one is not.
    EXPECT_TRUE(findOnPage("50.00", 2));
}

TEST_F(StreetLightReturn, PreviewGrowsOnePrinterPageAtEveryHeader)
{
    for (int n = 1; n <= 11; ++n)
        insertStreetLightBill(n, 5, "T");
    window().cmdPrintPreview_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    PreviewCanvas& surface = previewSurface();
    // One page to start with, one more for each of the two headers.
    EXPECT_DOUBLE_EQ(surface.surfaceHeight(), 3 * double(qRound(letterPrinter().pageHeight())));
    bool pageTwo = false;
    for (int p = 0; p < surface.pageCount(); ++p)
        for (const PreviewCanvas::Item& item : surface.items(p)) {
            if (const auto* t = std::get_if<CanvasText>(&item); t && t->text == "Date: 01/05/2015 Page: 2")
                pageTwo = true;
        }
    EXPECT_TRUE(pageTwo);
    EXPECT_TRUE(windows().isLoaded<StLtWindow>());
}
