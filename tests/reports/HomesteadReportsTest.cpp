/*
 * Checks the two Act 1 lists at two levels: first the figures behind them as plain functions, then
 * whole runs through the report windows. A fixture run fills the test database, shows a window,
 * starts its print or preview and reads back what reached the recording printer or the preview
 * surface. Both outputs are turned into the same list of drawn texts, so one set of lookups serves
 * print and preview. Expected positions are worked out from measured text widths and line heights,
 * not from fixed numbers. Windows, preview surface and program state outlive a test, so the
 * fixture empties them after each one.
 */
#include "BillRows.h"
#include "FakePrinters.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/PrinterCanvas.h"
#include "printing/Printers.h"
#include "printing/frmPrintPreview.h"
#include "reports/HomesteadReports.h"
#include "reports/frmREPrintAct1ZeroAmounts.h"
#include "reports/frmREPrintIneligibleAct1.h"

#include <QDir>
#include <memory>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

BillRecord row(const QVariantMap& values)
{
    return billRecordOf(values);
}

// Bill numbers are text padded on the left to five places, so 7 becomes "    7" and 20 becomes "
// 20". The insert helpers for master and receipt rows and the version and address rows below use
// the same form; a row keyed "7" would not equal its bill's key.
QString billNo(int n)
{
    return QString::number(n).rightJustified(5, QLatin1Char(' '));
}

// Widths and line heights as a device measures them in a font: the printer (a recording
// canvas) or the preview surface, which measures on the screen.
struct Measure
{
    // The size and weight must be those the report draws with, since each expected position is
    // built from these measurements. The preview flag matters too: the two surfaces may measure
    // the same font differently, so a preview test must not use the printer's line height.
    explicit Measure(double size, bool bold = true, bool preview = false)
    {
        if (preview)
            probe = std::make_unique<PreviewCanvas>();
        else
            probe = std::make_unique<RecordingCanvas>();
        // The font is set on the probe before any measuring, so width() and line() answer for this
        // font from the first call on.
        probe->setFontName(QStringLiteral("Arial"));
        probe->setFontSize(size);
        probe->setFontBold(bold);
    }
    double width(const QString& text) const { return probe->textWidth(text); }
    double line() const { return probe->textHeight(); }
    std::unique_ptr<Canvas> probe;
};

// A text drawn anywhere on a canvas, with its page.
struct Drawn
{
    QString text;
    double x, y;
    // Counted from 1 for both outputs, to agree with the "Page: 1" the reports print.
    int page;
    CanvasFont font;
};

// Leaves out the single dashes that make up the rules. Without that, an exact list of a page's
// texts would hold a run of dashes whose length depends on the font.
QVector<Drawn> printed(const RecordingCanvas& c)
{
    QVector<Drawn> out;
    for (const RecordingCanvas::Text& t : c.texts())
        if (t.text != QLatin1String("-"))
            out.push_back({t.text, t.x, t.y, t.page, t.font});
    return out;
}

QVector<Drawn> previewed()
{
    QVector<Drawn> out;
    const PreviewCanvas& s = previewSurface();
    // The surface counts its pages from 0, so p + 1 is stored to match the printer's pages. Items
    // that are not text, such as boxes, fall out at get_if.
    for (int p = 0; p < s.pageCount(); ++p)
        for (const PreviewCanvas::Item& item : s.items(p))
            if (const auto* t = std::get_if<CanvasText>(&item); t && t->text != QLatin1String("-"))
                out.push_back({t->text, t->x, t->y, p + 1, t->font});
    return out;
}

// Keeps the order of drawing, which lets a test compare the whole report as one list. Page 0
// stands for all pages; any other value picks that page alone.
QStringList textsOf(const QVector<Drawn>& drawn, int page = 0)
{
    QStringList out;
    for (const Drawn& d : drawn)
        if (page == 0 || d.page == page)
            out << d.text;
    return out;
}

// Gives the first match in drawing order, so a text that occurs twice, such as a heading repeated
// on page 2, is found at its first place. The pointer leads into the caller's vector and is good
// only while that vector lives and is not changed.
const Drawn* findText(const QVector<Drawn>& drawn, const QString& text)
{
    for (const Drawn& d : drawn)
        if (d.text == text)
            return &d;
    return nullptr;
}

// The text also names the entry in a failure message, through the trace set in expectPlaced().
struct Placed
{
    const char* text;
    double x, y;
};

// Each text drawn where it should stand.
void expectPlaced(const QVector<Drawn>& drawn, std::initializer_list<Placed> expected, const CanvasFont* font = nullptr)
{
    // A text that was not drawn ends this helper through ASSERT_NE, so the entries after it go
    // unchecked, while the calling test goes on. Without a font, positions alone are compared.
    for (const Placed& p : expected) {
        SCOPED_TRACE(p.text);
        const Drawn* d = findText(drawn, p.text);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(d->x, p.x, 0.01);
        EXPECT_NEAR(d->y, p.y, 0.01);
        if (font) {
            EXPECT_EQ(d->font, *font);
        }
    }
}

} // namespace

// Ten days are added to the date, not to the month: 2014-07-31 gives 2014-08-10 and 2014-11-30
// gives 2014-12-10.
TEST(HomesteadFigures, InstallmentCutoffsAreTheDueDatesPlusTen)
{
    const QVariantMap dates{{"Payment1Date", "2014-07-31"}, {"Payment2Date", "2014-08-31"}, {"Payment3Date", "2014-09-30"},
                            {"LatePayment1Date", "2014-09-30"}, {"LatePayment2Date", "2014-10-31"},
                            {"LatePayment3Date", "2014-11-30"}};
    const std::array<QDate, 3> early{QDate(2014, 8, 10), QDate(2014, 9, 10), QDate(2014, 10, 10)};
    const std::array<QDate, 3> late{QDate(2014, 10, 10), QDate(2014, 11, 10), QDate(2014, 12, 10)};
    // Of these values just "E" picks the early dates. "L", an empty text and no value at all lead
    // to the late ones.
    const struct { const char* name; QVariant billSchool; std::array<QDate, 3> expected; } cases[] = {
        {"early", "E", early}, {"late", "L", late}, {"blank", "", late}, {"missing", QVariant(), late}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap r = dates;
        // The missing case leaves the column out of the row altogether, which is a different input
        // from the empty text of the blank case.
        if (!c.billSchool.isNull())
            r["BillSchool"] = c.billSchool;
        const auto cutoffs = installmentCutoffs(row(r));
        ASSERT_TRUE(cutoffs);
        EXPECT_EQ(*cutoffs, c.expected);
    }
    // One missing date takes away the whole result, not just its own cut-off. BillSchool is absent
    // here, so the late dates are the ones read and LatePayment3Date is needed.
    QVariantMap noDate = dates;
    noDate["LatePayment3Date"] = QVariant();
    EXPECT_FALSE(installmentCutoffs(row(noDate)));
}

TEST(HomesteadFigures, LateInstallments)
{
    // The late cut-offs of the test above, so each receipt date below can be held against 10/10,
    // 11/10 and 12/10.
    const std::array<QDate, 3> cutoffs{QDate(2014, 10, 10), QDate(2014, 11, 10), QDate(2014, 12, 10)};
    const auto receipt = [](const char* date, const char* f1, const char* f2, const char* f3) {
        // A null date pointer becomes a null value in the row, the case of a receipt without a
        // date.
        return row({{"RDate", date ? QVariant(date) : QVariant()}, {"Pay1Flag", f1}, {"Pay2Flag", f2}, {"Pay3Flag", f3}});
    };
    // A blank flag on the bill counts as late without any receipt. A paid one counts when a
    // receipt shows P for it after its cut-off: P on 2014-11-11 is past 10/10 and 11/10 but not
    // 12/10, so two are late. A later F does not undo this: three P on 2015-01-05 followed by two
    // F on 2015-01-06 still make three.
    const struct { const char* name; QStringList flags; QVector<BillRecord> receipts; int late; } cases[] = {
        {"two unpaid", {" ", " ", "F"}, {}, 2},
        {"an empty flag is the same blank as one space", {"", " ", ""}, {}, 3},
        {"penalty on the cut-off day and the day after",
         {"F", "P", "P"},
         {receipt("2014-10-01", "F", " ", " "), receipt("2014-11-10", " ", "P", " "), receipt("2014-12-11", " ", " ", "P")},
         1},
        {"face is never late", {"F", "F", "F"}, {receipt("2015-03-01", "F", "F", "F")}, 0},
        {"no date makes nothing late", {"P", "P", "P"}, {receipt(nullptr, "P", "P", "P")}, 0},
        {"late stays late", {"F", "F", "P"}, {receipt("2015-01-05", "P", "P", "P"), receipt("2015-01-06", "F", "F", " ")}, 3},
        {"each installment by its own cut-off", {"P", "P", "P"}, {receipt("2014-11-11", "P", "P", "P")}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BillRecord master = row({{"Pay1Flag", c.flags[0]}, {"Pay2Flag", c.flags[1]}, {"Pay3Flag", c.flags[2]}});
        EXPECT_EQ(lateInstallments(master, c.receipts, cutoffs), c.late);
    }
}

TEST(HomesteadFigures, PercentagesAndPrintedNumbers)
{
    // A whole of 0 gives "0.00%" whatever the part, so a district without eligible properties
    // still gets its line. A part greater than the whole is not capped: 9 of 8 is 112.50%. Two
    // decimals are rounded, so 2 of 3 ends in 67.
    const struct { qint64 part, whole; const char* text; } cases[] = {
        {1, 8, "12.50%"}, {0, 0, "0.00%"}, {3, 0, "0.00%"}, {9, 8, "112.50%"}, {2, 3, "66.67%"}, {0, 5, "0.00%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentText(c.part, c.whole), c.text) << c.part << "/" << c.whole;
    // A number is printed with a space on either side, and the expected lists below depend on
    // both: " 8 ", not "8".
    EXPECT_EQ(numberAsPrinted(0), " 0 ");
    EXPECT_EQ(numberAsPrinted(4096), " 4096 ");
    EXPECT_EQ(fiscalYearText("2014"), "2014-2015 Fiscal Year");
}

// District 12 ward 0 (OAKVALE TOWNSHIP), its school billed late with installments due 09/30,
// 10/31 and 11/30/2014 (cut-offs 10/10, 11/10, 12/10), and the Letter printer "Office Laser".
class HomesteadReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database.insert("tbl_District", {{"District", "12"}, {"Ward", "0"}});
        database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "0"}, {"TwpBoro", "OAKVALE TOWNSHIP"}, {"BTFlag", "T"}});
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}});
        // BillSchool "L" makes the late dates the ones in force; the early dates are filled in as
        // well and differ, so a report that took the wrong set would reach other late counts.
        database.insert("Millfile", {{"District", "12"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"BillSchool", "L"},
                                     {"Payment1Date", "2014-07-31"}, {"Payment2Date", "2014-08-31"},
                                     {"Payment3Date", "2014-09-30"}, {"LatePayment1Date", "2014-09-30"},
                                     {"LatePayment2Date", "2014-10-31"}, {"LatePayment3Date", "2014-11-30"}});
        database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
        CurrentTaxYear = QStringLiteral("2014");
    }
    void TearDown() override
    {
        // Runs while the fixture's database, dialogs and printers still exist, since members are
        // destroyed after TearDown. Closing the windows first keeps a window from outliving what
        // it was opened with. The preview and the program state are shared by the tests and would
        // otherwise carry over into the next one.
        windows().closeAllExcept();
        previewSurface().clear();
        ResetProgramState();
        dialogs.verify();
    }

    // A bill paying its school tax by installments of 100 each, flags as given.
    void insertInstallmentBill(int n, const QString& f1, const QString& f2, const QString& f3, const QVariantMap& extra = {})
    {
        QVariantMap v{{"BillNo", billNo(n)}, {"Control", QStringLiteral("C%1").arg(n)}, {"Name", QStringLiteral("OWNER %1").arg(n)},
                      {"Map3", "12"}, {"Map4", "3"}, {"Map5", "45"}, {"SPayFlag", "I"},
                      {"Pay1Flag", f1}, {"Pay2Flag", f2}, {"Pay3Flag", f3}, {"School", 300.0},
                      {"Payment1", 100.0}, {"Payment2", 100.0}, {"Payment3", 100.0}};
        // The extra values go in last and replace a default of the same name, so a test states
        // just what differs: {"Payment1", 0.0} takes the place of the 100.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v[it.key()] = it.value();
        database.insert("LKMaster", v);
    }
    void insertReceipt(int bill, const QString& recnum, const QString& date, const QVariantMap& extra)
    {
        // The three installment flags have no default here. A receipt carries just those the test
        // gives, and the others are left out of the inserted row.
        QVariantMap v{{"BillNo", billNo(bill)}, {"Recnum", recnum}, {"RDate", date}, {"SPayFlag", "I"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v[it.key()] = it.value();
        database.insert("LKReceipt", v);
    }
    // Takes the bill number as text, unlike the installment helper, so that numbers starting with
    // a letter can be inserted. The defaults make a bill that belongs on the list: no school tax,
    // and an earlier tax of 250.50.
    void insertZeroBill(const QString& bill, const QVariantMap& extra = {})
    {
        QVariantMap v{{"BillNo", bill}, {"Control", "Z" + bill.trimmed()}, {"Name", "OWNER " + bill.trimmed()},
                      {"School", 0.0}, {"ExcFace", 250.5}, {"AssLand", 1000.0}, {"AssImpr", 2500.0}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v[it.key()] = it.value();
        database.insert("LKMaster", v);
    }

    // While the window is loaded this hands back that same window with its contents; after a run
    // that closed it, a fresh one is shown. Tests that run a report twice lean on both.
    frmREPrintIneligibleAct1& latePayers() { return windows().show<frmREPrintIneligibleAct1>(); }
    frmREPrintAct1ZeroAmounts& zeroAmounts() { return windows().show<frmREPrintAct1ZeroAmounts>(); }
    RecordingCanvas& laser() { return printers.recorder(QStringLiteral("Office Laser")); }
    void expectOneMessage(const QString& title, const QString& text, DialogIcon icon)
    {
        // Counts the messages since the last dialogs.clear(), so a test with several runs must
        // clear between them. If the count is wrong, the text and icon checks are skipped, which
        // also keeps [0] from being read on an empty list.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, title);
        EXPECT_EQ(dialogs.shown()[0].text, text);
        EXPECT_EQ(dialogs.shown()[0].icon, icon);
        EXPECT_EQ(dialogs.shown()[0].buttons, DialogButtons::Ok);
    }

    TestDatabase database;
    ScriptedDialogs dialogs;
    FakePrinters printers;
};

TEST_F(HomesteadReportTest, LatePayersPrintedWithTheirStatistics)
{
    // Two blank installments make this bill late twice, which is enough to be listed; the bills
    // with a single late one below are not.
    insertInstallmentBill(1, " ", " ", "F", {{"Name", "LATE ONE"}});
    // An empty flag is an unpaid installment, as one space is: one late, not listed.
    insertInstallmentBill(2, "F", "", "F");
    // The P of 11/10 falls on the cut-off and is in time, the P of 12/11 is one day past 12/10.
    // That is one late installment, so the bill stays off the list.
    insertInstallmentBill(3, "F", "P", "P");
    insertReceipt(3, "201410010001", "2014-10-01", {{"Pay1Flag", "F"}});
    insertReceipt(3, "201411100001", "2014-11-10", {{"Pay2Flag", "P"}});
    insertReceipt(3, "201412110001", "2014-12-11", {{"Pay3Flag", "P"}});
    // Paid after all three cut-offs but at face, so nothing counts as late.
    insertInstallmentBill(4, "F", "F", "F");
    insertReceipt(4, "201502010001", "2015-02-01", {{"Pay1Flag", "F"}, {"Pay2Flag", "F"}, {"Pay3Flag", "F"}});
    // A voided receipt and one that paid no school tax are not read.
    insertInstallmentBill(5, "F", "F", "F");
    // Were this receipt read, its three P of 2015-01-01 would lie past every cut-off and put the
    // bill on the list.
    insertReceipt(5, "201501010001", "2015-01-01",
                  {{"Pay1Flag", "P"}, {"Pay2Flag", "P"}, {"Pay3Flag", "P"}, {"VDate", "2015-01-02"}});
    // Were this one read, two late installments would be enough to list the bill.
    insertReceipt(5, "201501010002", "2015-01-01", {{"SPayFlag", " "}, {"Pay1Flag", "P"}, {"Pay2Flag", "P"}});
    insertReceipt(5, "201501030001", "2015-01-03", {{"Pay1Flag", "F"}, {"Pay2Flag", "F"}, {"Pay3Flag", "F"}});
    // Three late, but nothing to pay: not listed, its progress shown all the same.
    insertInstallmentBill(6, " ", " ", " ", {{"Payment1", 0.0}, {"Payment2", 0.0}, {"Payment3", 0.0}});
    // Broken, but not a candidate: unnoticed.
    insertInstallmentBill(9, "F", "F", "F", {{"CAddrFlag", "A"}});
    // One blank installment: not listed, but counted among those paying by installment.
    insertInstallmentBill(11, "F", " ", "F");
    // Pays at once and is marked for an address change that has no row. The run must pass it by
    // without a message, and it must not raise the count of 8.
    database.insert("LKMaster", {{"BillNo", billNo(20)}, {"SPayFlag", "F"}, {"CAddrFlag", "A"}});

    // A value no report of this size would reach by itself, so finding 77 again afterwards shows
    // that the run left the program's page number as it was.
    ReportPageNumber = 77;
    frmREPrintIneligibleAct1& w = latePayers();
    EXPECT_EQ(w.windowTitle(), "Print Ineligible Act 1 List");
    EXPECT_FALSE(w.txtName->isVisible());
    EXPECT_TRUE(w.cmdPrint_Click());
    expectOneMessage("Print Receipt Report", "Printing Complete.", DialogIcon::None);
    // The finished run has closed its window, so from here on the test asks the registry and does
    // not go through w.
    EXPECT_FALSE(windows().isLoaded<frmREPrintIneligibleAct1>());
    EXPECT_EQ(ReportPageNumber, 77);

    const RecordingCanvas& c = laser();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_TRUE(c.documents()[0].finished);
    EXPECT_EQ(c.documents()[0].pages, 1);
    EXPECT_EQ(c.documents()[0].orientation, Orientation::Portrait);
    EXPECT_EQ(c.documents()[0].paper, PaperSize::Letter);

    const QVector<Drawn> drawn = printed(c);
    // The count of 8 is bills 1, 2, 3, 4, 5, 6, 9 and 11; bill 20 does not pay by installments.
    // Only bill 1 is a late payer, and 1 of 8 gives 12.50%.
    EXPECT_EQ(textsOf(drawn),
              QStringList({"District 012", "School Installment Late Payer Report", "Page: 1", "OAKVALE TOWNSHIP",
                           "(Denial Of Priveleges For Next Year)", "2014-2015 Fiscal Year", "Bill #", "Control #", "Name",
                           "    1", "C1", "LATE ONE",
                           "District 12-0 Act 1 Installment Payment Statistics",
                           "Total Eligible Act 1 H/F Properties: ", " 0 ", "Number Paying By Installment: ", " 8 ",
                           "% Using Installments: ", "0.00%", "Total Late Payers: ", " 1 ", "% Late Payers: ", "12.50%"}));

    const Measure m(10);
    const double lh = m.line();
    const CanvasFont bold10{"Arial", 10, true};
    // The page runs from 500 to 11000. Centred texts start at (10500 - width) / 2 + 500,
    // right-hand texts at 11000 - width. The bill number ends where its heading "Bill #" ends, so
    // numbers of different length line up on the right.
    expectPlaced(drawn, {
        {"District 012", 500, lh},
        {"School Installment Late Payer Report", (10500 - m.width("School Installment Late Payer Report")) / 2 + 500, lh},
        {"Page: 1", 11000 - m.width("Page: 1"), lh},
        {"(Denial Of Priveleges For Next Year)", (10500 - m.width("(Denial Of Priveleges For Next Year)")) / 2 + 500, 2 * lh},
        {"2014-2015 Fiscal Year", 11000 - m.width("2014-2015 Fiscal Year"), 2 * lh},
        {"Bill #", 500, 6 * lh}, {"Control #", 3500, 6 * lh}, {"Name", 6500, 6 * lh},
        {"    1", 500 + m.width("Bill #") - m.width("    1"), 9 * lh}, {"C1", 3500, 9 * lh}, {"LATE ONE", 6500, 9 * lh},
    }, &bold10);
    // The rules: dashes from 500 until one reaches 11000.
    QVector<double> firstRule;
    // Reads the canvas itself, because printed() drops the dashes. The line at 5 * lh is the rule
    // above the column headings.
    for (const RecordingCanvas::Text& t : c.texts())
        if (t.text == "-" && qAbs(t.y - 5 * lh) < 0.01)
            firstRule << t.x;
    ASSERT_FALSE(firstRule.isEmpty());
    EXPECT_EQ(firstRule.first(), 500);
    EXPECT_LT(firstRule.last(), 11000);
    // The last dash starts before the right edge and reaches or passes it, so the rule neither
    // stops short nor runs one dash too far.
    EXPECT_GE(firstRule.last() + m.width("-"), 11000);

    // The statistics box: 1000 below the last line, labels regular and values bold in 12 point.
    const double top = qRound(10 * lh) + 1000;
    // The one listed bill stands at 9 * lh, so the next free line is 10 * lh, and the box starts
    // 1000 below that.
    ASSERT_EQ(c.boxes().size(), 1);
    EXPECT_EQ(c.boxes()[0].rect, QRectF(QPointF(500, top), QPointF(11050, top + 2500)));
    EXPECT_EQ(c.boxes()[0].width, 3);
    EXPECT_FALSE(c.boxes()[0].filled);
    const Measure big(12);
    const QString title = "District 12-0 Act 1 Installment Payment Statistics";
    // The line numbers count 12-point lines from 250 below the box's top. An x of -1 means the
    // position is not checked, as for the values that follow their label.
    const struct { const char* text; double x; double line; bool bold; } box[] = {
        {"District 12-0 Act 1 Installment Payment Statistics", (10500 - big.width(title)) / 2 + 500, 0, true},
        {"Total Eligible Act 1 H/F Properties: ", 600, 2, false},
        {" 0 ", -1, 2, true},
        {"Number Paying By Installment: ", 5775, 2, false},
        {"% Using Installments: ", 600, 4, false},
        {"Total Late Payers: ", 600, 6, false},
        {"% Late Payers: ", 5775, 6, false},
        {"12.50%", -1, 6, true},
    };
    for (const auto& b : box) {
        SCOPED_TRACE(b.text);
        const Drawn* d = findText(drawn, b.text);
        ASSERT_NE(d, nullptr);
        if (b.x >= 0) {
            EXPECT_NEAR(d->x, b.x, 0.01);
        }
        EXPECT_NEAR(d->y, top + 250 + b.line * big.line(), 0.01);
        EXPECT_EQ(d->font, (CanvasFont{"Arial", 12, b.bold}));
    }
}

TEST_F(HomesteadReportTest, LatePayerNamesAndIntegrityStops)
{
    // The version's name, never the address change's.
    insertInstallmentBill(1, " ", " ", " ", {{"AdjFlag", "A"}, {"CAddrFlag", "A"}, {"Payment1", 0.0}});
    // Two versions of the bill: the one with the higher number and later date must give the name,
    // so "VERSION TWO" is expected and the address change's "MOVED" is not.
    database.insert("LKAdjust", {{"BillNo", billNo(1)}, {"AdjNo", 1}, {"AdjDate", "2014-05-01"}, {"Name", "VERSION ONE"},
                                 {"Payment1", 0.0}});
    database.insert("LKAdjust", {{"BillNo", billNo(1)}, {"AdjNo", 2}, {"AdjDate", "2014-06-01"}, {"Name", "VERSION TWO"},
                                 {"Payment1", 50.0}});
    database.insert("LKAddress", {{"BillNo", billNo(1)}, {"AddrID", 1}, {"ADate", "2014-06-01"}, {"Name", "MOVED"}});
    // Sound and ahead of the broken bill, so its line must already be on paper when the run stops.
    insertInstallmentBill(2, " ", " ", " ");
    // Both flags broken: the address change is told; the statistics never come.
    insertInstallmentBill(3, " ", " ", " ", {{"CAddrFlag", "A"}, {"AdjFlag", "A"}});
    // Sound but behind the broken bill. Its absence shows that the run stops at once and does not
    // skip ahead.
    insertInstallmentBill(4, " ", " ", " ");

    frmREPrintIneligibleAct1& w = latePayers();
    EXPECT_FALSE(w.cmdPrint_Click());
    expectOneMessage("Database Integrity Error", IncompleteAddressChangeText, DialogIcon::Critical);
    EXPECT_FALSE(windows().isLoaded<frmREPrintIneligibleAct1>());
    const RecordingCanvas& c = laser();
    ASSERT_EQ(c.documents().size(), 1);
    // The stopped report is ended in the normal way and not discarded, so the lines printed up to
    // then come out.
    EXPECT_TRUE(c.documents()[0].finished);
    EXPECT_FALSE(c.documents()[0].killed);
    const QStringList texts = textsOf(printed(c));
    EXPECT_TRUE(texts.contains("VERSION TWO"));
    EXPECT_TRUE(texts.contains("OWNER 2"));
    EXPECT_FALSE(texts.contains("MOVED"));
    EXPECT_FALSE(texts.contains("OWNER 4"));
    EXPECT_TRUE(c.boxes().isEmpty());

    dialogs.clear();
    // With the address row in place the first fault is gone, and the same bill now stops the run
    // for its version. The address is therefore looked at before the version.
    database.insert("LKAddress", {{"BillNo", billNo(3)}, {"AddrID", 1}, {"ADate", "2014-06-01"}, {"Name", "THREE"}});
    frmREPrintIneligibleAct1& again = latePayers();
    EXPECT_FALSE(again.cmdPrint_Click());
    expectOneMessage("Database Integrity Error", IncompleteAdjustmentText, DialogIcon::Critical);
}

TEST_F(HomesteadReportTest, LatePayerPageBreaks)
{
    const Measure m(10);
    const double lh = m.line();
    // A bill line goes on while its y is at most 15840 - 3000; the box while y is at most 15840 - 5500.
    const int onFirstPage = int(std::floor((15840 - 3000) / lh)) - 9 + 1;
    // Bills start at 9 * lh, so after n bills the next line is at (9 + n) * lh. With a line height
    // of 240, for example, 10340 / 240 gives 43 whole lines and the box still fits after 34 bills;
    // by the same reckoning 12840 / 240 gives 53, and 45 bills fit on the page.
    const int boxFitsAfter = int(std::floor((15840 - 5500) / lh)) - 9;
    // The second case needs this gap: one bill too many for the box, yet all bills still on page
    // 1.
    ASSERT_LT(boxFitsAfter, onFirstPage);
    // A firstOnPage2 of 0 means that no bill is expected on page 2.
    const struct { const char* name; int bills; int pages; int firstOnPage2; } cases[] = {
        {"the box fits below the last bill", boxFitsAfter, 1, 0},
        {"the box goes on a page of its own", boxFitsAfter + 1, 2, 0},
        {"a bill begins page 2", onFirstPage + 1, 2, onFirstPage + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Bills, recording and messages are cleared for each case; bills left over would collide
        // with the new numbers or change the count that decides the break.
        database.exec("Delete from LKMaster");
        for (int n = 1; n <= c.bills; ++n)
            insertInstallmentBill(n, " ", " ", "F");
        laser().clearRecording();
        dialogs.clear();
        EXPECT_TRUE(latePayers().cmdPrint_Click());
        const QVector<Drawn> drawn = printed(laser());
        EXPECT_EQ(laser().documents().last().pages, c.pages);
        const QStringList page2 = textsOf(drawn, 2);
        // Whichever way the second page came about, it carries the page and column headings again
        // and ends with the statistics.
        if (c.pages == 2) {
            EXPECT_TRUE(page2.contains("Page: 2"));
            EXPECT_TRUE(page2.contains("Bill #"));
            EXPECT_TRUE(page2.contains("% Late Payers: "));
        }
        if (c.firstOnPage2) {
            const Drawn* first = findText(drawn, billNo(c.firstOnPage2));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->page, 2);
            EXPECT_NEAR(first->y, 9 * lh, 0.01);
            // The bill just before the break must still be on page 1, so the break comes neither
            // early nor late.
            EXPECT_EQ(findText(drawn, billNo(c.firstOnPage2 - 1))->page, 1);
        } else if (c.pages == 2) {
            EXPECT_FALSE(page2.contains(billNo(c.bills)));
        }
    }
}

TEST_F(HomesteadReportTest, LatePayerPreviewGrowsAPageAtATimeAndPrintsAgain)
{
    const Measure m(8, true, true);
    const double lh = m.line();
    const int bills = int(std::floor((12240 - 3000) / lh)) - 9 + 2;  // one more than the first page holds
    for (int n = 1; n <= bills; ++n)
        insertInstallmentBill(n, " ", " ", "F");
    ReportPageNumber = 77;
    // Set to portrait first, so that the landscape found after the preview can only have come from
    // the preview.
    laser().setOrientation(Orientation::Portrait);

    frmREPrintIneligibleAct1& w = latePayers();
    w.cmdPrintPreview_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    // Unlike a finished print, a finished preview leaves the report window open, with the last
    // bill read still in its progress display.
    EXPECT_TRUE(windows().isLoaded<frmREPrintIneligibleAct1>());
    EXPECT_EQ(w.txtName->text(), QStringLiteral("OWNER %1").arg(bills));
    EXPECT_EQ(ReportPageNumber, 77);
    EXPECT_EQ(laser().orientation(), Orientation::Landscape);

    ASSERT_TRUE(windows().isLoaded<frmPrintPreview>());
    EXPECT_EQ(windows().find<frmPrintPreview>()->lblCallerCaption->text(), " ***  Print Ineligible Act 1 List  *** ");
    const PreviewCanvas& s = previewSurface();
    EXPECT_DOUBLE_EQ(s.surfaceWidth(), 22176);
    // The pages lie one below the other on a single surface, so a position on page 2 is its place
    // on the page plus 12240.
    EXPECT_EQ(s.surfaceHeight(), 2 * 12240);
    EXPECT_EQ(s.pageCount(), 2);
    const QVector<Drawn> drawn = previewed();
    EXPECT_EQ(findText(drawn, "Page: 1")->font, (CanvasFont{"Arial", 8, true}));
    const Drawn* page2 = findText(drawn, "Page: 2");
    ASSERT_NE(page2, nullptr);
    EXPECT_NEAR(page2->y, 12240 + lh, 0.01);
    const Drawn* last = findText(drawn, billNo(bills));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->page, 2);
    EXPECT_NEAR(last->y, 12240 + 9 * lh, 0.01);
    EXPECT_EQ(findText(drawn, billNo(bills - 1))->page, 1);
    EXPECT_NE(findText(drawn, "% Late Payers: "), nullptr);

    // A second preview starts afresh.
    w.cmdPrintPreview_Click();
    // Had the second run added to the first, the surface would be four pages high and "Page: 1"
    // would occur twice.
    EXPECT_EQ(previewSurface().surfaceHeight(), 2 * 12240);
    EXPECT_EQ(textsOf(previewed()).count("Page: 1"), 1);

    // Print from the preview: portrait at 10 point, and the report window closes.
    ASSERT_TRUE(PreviewCallerPrint);
    PreviewCallerPrint();
    expectOneMessage("Print Receipt Report", "Printing Complete.", DialogIcon::None);
    EXPECT_FALSE(windows().isLoaded<frmREPrintIneligibleAct1>());
    EXPECT_TRUE(windows().isLoaded<frmPrintPreview>());
    // The two previews left no document on the printer; this one comes from the print alone.
    ASSERT_EQ(laser().documents().size(), 1);
    EXPECT_EQ(laser().documents()[0].orientation, Orientation::Portrait);
    // The list made here lives until the end of the statement, which is long enough for the
    // pointer findText() gives into it.
    EXPECT_EQ(findText(printed(laser()), "Page: 1")->font, (CanvasFont{"Arial", 10, true}));
}

TEST_F(HomesteadReportTest, LatePayerPreviewWithNothingListed)
{
    // Three late, nothing to pay: shown in the progress display, not listed.
    insertInstallmentBill(6, " ", " ", " ", {{"Payment1", 0.0}, {"Payment2", 0.0}, {"Payment3", 0.0}});
    frmREPrintIneligibleAct1& w = latePayers();
    w.cmdPrintPreview_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w.txtName->text(), "OWNER 6");
    EXPECT_EQ(w.txtMap3->text(), "12");
    const PreviewCanvas& s = previewSurface();
    EXPECT_EQ(s.surfaceHeight(), 12240);
    EXPECT_EQ(s.pageCount(), 1);
    const QStringList texts = textsOf(previewed());
    EXPECT_FALSE(texts.contains(billNo(6)));
    // Compares everything from the first label to the end, so nothing may follow the statistics.
    // The bill counts as paying by installment but not as a late payer, although all three flags
    // are blank, and 0 of 1 gives 0.00%.
    EXPECT_EQ(texts.mid(texts.indexOf("Total Eligible Act 1 H/F Properties: ")),
              QStringList({"Total Eligible Act 1 H/F Properties: ", " 0 ", "Number Paying By Installment: ", " 1 ",
                           "% Using Installments: ", "0.00%", "Total Late Payers: ", " 0 ", "% Late Payers: ", "0.00%"}));
}

TEST_F(HomesteadReportTest, LatePayerRefusals)
{
    // This bill would be listed, so a missing report below is due to the refusal and not to an
    // empty list.
    insertInstallmentBill(1, " ", " ", "F");
    database.exec("Delete from tbl_Printers");
    frmREPrintIneligibleAct1& w = latePayers();
    EXPECT_FALSE(w.cmdPrint_Click());
    expectOneMessage("Printer Error", "There is currently no LETTER size printer assigned.", DialogIcon::Critical);
    // A refusal before printing leaves the window open, with the progress display still hidden, so
    // the user can try again.
    EXPECT_TRUE(windows().isLoaded<frmREPrintIneligibleAct1>());
    EXPECT_FALSE(w.txtName->isVisible());

    // A due date missing: no report, in print or preview.
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    // Clears one of the late dates, the set in force for this district; one gap is enough to leave
    // the report without cut-offs.
    database.exec("Update Millfile set LatePayment2Date = NULL where District = '12'");
    for (bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "print");
        dialogs.clear();
        if (preview)
            latePayers().cmdPrintPreview_Click();
        else
            EXPECT_FALSE(latePayers().cmdPrint_Click());
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "Print Ineligible Act 1 List");
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        EXPECT_TRUE(windows().isLoaded<frmREPrintIneligibleAct1>());
    }
    // Covers all the attempts above: none of them began a document.
    EXPECT_TRUE(laser().documents().isEmpty());
    EXPECT_FALSE(windows().isLoaded<frmPrintPreview>());
}

TEST_F(HomesteadReportTest, ZeroAmountsSelectionLinesAndTotals)
{
    // The assessment total is rounded after each bill, a half going to the even number. It runs
    // 100.5 to 100, then 100 + 1.5 = 101.5 to 102, then 102 + 20000 = 20102. Rounding halves up
    // would give 101, then 103, and end at 20103. The bill's own line still shows 100.5.
    insertZeroBill(billNo(1), {{"AssLand", 100.5}, {"AssImpr", 0.0}});  // 100.5 -> 100
    insertZeroBill(billNo(2), {{"AssLand", 0.5}, {"AssImpr", 1.0}, {"ExcFace", 0.0}});  // 101.5 -> 102
    // A school tax of 12.00 keeps this bill off the list.
    insertZeroBill(billNo(3), {{"School", 12.0}});
    // This number and the next begin with a letter. Both bills have zero school tax like the
    // listed ones, yet neither may appear or be counted.
    insertZeroBill("A0001");
    insertZeroBill("X0001");
    // Name from the last address change; amounts as billed even with a version.
    insertZeroBill(billNo(4), {{"CAddrFlag", "A"}, {"AdjFlag", "A"}, {"AssLand", 20000.0}, {"AssImpr", 0.0},
                               {"ExcFace", 1234567.891}});
    database.insert("LKAddress", {{"BillNo", billNo(4)}, {"AddrID", 1}, {"ADate", "2014-06-01"}, {"Name", "FIRST MOVE"}});
    database.insert("LKAddress", {{"BillNo", billNo(4)}, {"AddrID", 2}, {"ADate", "2014-07-01"}, {"Name", "SECOND MOVE"}});
    // The version carries a school tax of 99.00. The bill must stay on the list all the same,
    // which shows that the choice goes by the amount first billed.
    database.insert("LKAdjust", {{"BillNo", billNo(4)}, {"AdjNo", 1}, {"AdjDate", "2014-05-01"}, {"Name", "VERSION"},
                                 {"School", 99.0}});

    frmREPrintAct1ZeroAmounts& w = zeroAmounts();
    EXPECT_EQ(w.windowTitle(), "Print Act 1 Zero Amounts");
    // The progress display shows the bill's own name, the line its last address change's.
    w.cmdPrintPreview_Click();
    EXPECT_EQ(w.txtName->text(), "OWNER 4");
    EXPECT_TRUE(textsOf(previewed()).contains("SECOND MOVE"));
    // Printing from a window that has just previewed must start its totals again; carried over,
    // they would come out doubled.
    EXPECT_TRUE(w.cmdPrint_Click());
    expectOneMessage("Print Act 1 Zero Values", "Printing Complete.", DialogIcon::None);
    EXPECT_FALSE(windows().isLoaded<frmREPrintAct1ZeroAmounts>());

    const QVector<Drawn> drawn = printed(laser());
    // The earlier taxes add up as 250.50 + 0 + 1,234,567.891, printed as $1,234,818.39. An amount
    // of zero has no digit before the point: "$.00".
    EXPECT_EQ(textsOf(drawn),
              QStringList({"District 012", "Act 1 Zero Amount Properties As Billed", "Page: 1", "OAKVALE TOWNSHIP",
                           "2014-2015 Fiscal Year", "Bill #", "Control #", "Name", "Prev Assessment", "Prev Tax",
                           "    1", "Z1", "OWNER 1", "100.5", "$250.50",
                           "    2", "Z2", "OWNER 2", "1.5", "$.00",
                           "    4", "Z4", "SECOND MOVE", "20000", "$1,234,567.89",
                           "Total Parcels:  3 ", "20102", "$1,234,818.39"}));
    const Measure m(10);
    const double lh = m.line();
    // The assessments end where their heading ends, so each figure starts at this edge less its
    // own width.
    const double assessmentEnd = 7500 + m.width("Prev Assessment");
    expectPlaced(drawn, {
        {"Act 1 Zero Amount Properties As Billed", (10500 - m.width("Act 1 Zero Amount Properties As Billed")) / 2 + 500, lh},
        {"Prev Tax", 11000 - m.width("Prev Tax"), 5 * lh},
        {"Prev Assessment", 7500, 5 * lh},
        {"    1", 500 + m.width("Bill #") - m.width("    1"), 8 * lh},
        {"Z1", 1500, 8 * lh},
        {"OWNER 1", 3500, 8 * lh},
        {"100.5", assessmentEnd - m.width("100.5"), 8 * lh},
        {"$250.50", 11000 - m.width("$250.50"), 8 * lh},
        {"Total Parcels:  3 ", 500, 13 * lh},
        {"20102", assessmentEnd - m.width("20102"), 13 * lh},
        {"$1,234,818.39", 11000 - m.width("$1,234,818.39"), 13 * lh},
    });
}

TEST_F(HomesteadReportTest, ZeroAmountsWithoutBills)
{
    EXPECT_TRUE(zeroAmounts().cmdPrint_Click());
    const QStringList texts = textsOf(printed(laser()));
    // The first ten texts are the page and column headings. What follows must be the totals alone:
    // a report without bills is still printed and counts as a success.
    EXPECT_EQ(texts.mid(10), QStringList({"Total Parcels:  0 ", "0", "$.00"}));
    EXPECT_EQ(laser().documents().last().pages, 1);
}

TEST_F(HomesteadReportTest, ZeroAmountsTotalsKeepTheirRoomInPrintAndPreview)
{
    // Bills until the totals no longer fit below the last one: 5500 twips on paper and on the preview.
    const struct { const char* name; bool preview; double page; double size; } runs[] = {
        {"print", false, 15840, 10}, {"preview", true, 12240, 8}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        const double lh = Measure(r.size, true, r.preview).line();
        // Bills begin at 8 * lh, so after n bills the next line is at (8 + n) * lh. On paper with
        // a line height of 240, for example, 10340 / 240 gives 43 whole lines and fit is 35; a
        // 36th bill moves the next line to 10560, past the limit.
        const int fit = int(std::floor((r.page - 5500) / lh)) - 8;
        for (int bills : {fit, fit + 1}) {
            SCOPED_TRACE(bills);
            database.exec("Delete from LKMaster");
            for (int n = 1; n <= bills; ++n)
                insertZeroBill(billNo(n));
            dialogs.clear();
            laser().clearRecording();
            QVector<Drawn> drawn;
            if (r.preview) {
                zeroAmounts().cmdPrintPreview_Click();
                drawn = previewed();
            } else {
                EXPECT_TRUE(zeroAmounts().cmdPrint_Click());
                drawn = printed(laser());
            }
            // The totals line names the number of bills, so finding it also proves that none was
            // lost at the page break.
            const Drawn* total = findText(drawn, QStringLiteral("Total Parcels:  %1 ").arg(bills));
            ASSERT_NE(total, nullptr);
            EXPECT_EQ(total->page, bills == fit ? 1 : 2);
            // In both runs the last bill stays on page 1, so it is the totals alone that move.
            EXPECT_EQ(findText(drawn, billNo(bills))->page, 1);
            if (bills != fit) {
                EXPECT_NE(findText(drawn, "Page: 2"), nullptr);
            }
        }
    }
}

TEST_F(HomesteadReportTest, ZeroAmountsIntegrityStopAndPreviewPrint)
{
    insertZeroBill(billNo(1));
    // Marked as having a version, but no version row is there: the run must stop at this bill.
    insertZeroBill(billNo(2), {{"AdjFlag", "A"}});
    insertZeroBill(billNo(3));

    frmREPrintAct1ZeroAmounts& w = zeroAmounts();
    w.cmdPrintPreview_Click();
    expectOneMessage("Database Integrity Error", IncompleteAdjustmentText, DialogIcon::Critical);
    // A preview that stops on an error closes the report window, unlike one that finishes. The
    // print below therefore opens a new one.
    EXPECT_FALSE(windows().isLoaded<frmREPrintAct1ZeroAmounts>());
    QStringList texts = textsOf(previewed());
    EXPECT_TRUE(texts.contains("OWNER 1"));
    EXPECT_FALSE(texts.contains("OWNER 3"));
    // One bill had been drawn when the run stopped. A total of 1 would pass a broken report off as
    // a complete one.
    EXPECT_FALSE(texts.contains("Total Parcels:  1 "));

    dialogs.clear();
    EXPECT_FALSE(zeroAmounts().cmdPrint_Click());
    expectOneMessage("Database Integrity Error", IncompleteAdjustmentText, DialogIcon::Critical);
    ASSERT_EQ(laser().documents().size(), 1);
    EXPECT_TRUE(laser().documents()[0].finished);
    texts = textsOf(printed(laser()));
    EXPECT_TRUE(texts.contains("OWNER 1"));
    EXPECT_FALSE(texts.contains("Total Parcels:  1 "));

    // Mended, the preview's Print prints the whole report and closes the report window.
    database.insert("LKAdjust", {{"BillNo", billNo(2)}, {"AdjNo", 1}, {"AdjDate", "2014-05-01"}});
    dialogs.clear();
    laser().clearRecording();
    zeroAmounts().cmdPrintPreview_Click();
    // Hands back the window the preview left open, so the name seen here is that of the last bill
    // the preview read.
    frmREPrintAct1ZeroAmounts& shown = zeroAmounts();
    EXPECT_EQ(shown.txtName->text(), "OWNER 3");
    EXPECT_TRUE(shown.txtName->isVisible());
    PreviewCallerPrint();
    expectOneMessage("Print Act 1 Zero Values", "Printing Complete.", DialogIcon::None);
    EXPECT_FALSE(windows().isLoaded<frmREPrintAct1ZeroAmounts>());
    EXPECT_TRUE(windows().isLoaded<frmPrintPreview>());
    // The recording was cleared after the broken run, so this total can only come from the print
    // started by the preview.
    EXPECT_TRUE(textsOf(printed(laser())).contains("Total Parcels:  3 "));
}

TEST_F(HomesteadReportTest, ReportsReadBackFromPdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("LEVYKEEP_HOME");
    // The PDF files are looked for in the output folder below this directory, so they land in a
    // temporary place that goes away with the test.
    qputenv("LEVYKEEP_HOME", home.path().toUtf8());
    // Takes the recording printers out of use, so that the reports go through the program's own
    // printing and leave real files.
    setPrinters(nullptr);
    database.exec("Update tbl_Printers set DeviceName = 'PDF'");
    // Each bill belongs on one list only: this one has a school tax of 300.00, and the next has
    // none and does not pay by installments.
    insertInstallmentBill(1, " ", " ", "F", {{"Name", "LATE ONE"}});
    insertZeroBill(billNo(2));

    EXPECT_TRUE(latePayers().cmdPrint_Click());
    EXPECT_TRUE(zeroAmounts().cmdPrint_Click());
    const QDir out(home.filePath("output"));
    const QStringList files = out.entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 2);
    QString all;
    for (const QString& f : files) {
        QProcess p;
        // The final "-" sends the text to standard output, where it is read below; "-layout" keeps
        // the words of a line together as they stand on the page.
        p.start("pdftotext", {"-layout", out.filePath(f), "-"});
        ASSERT_TRUE(p.waitForFinished(30000));
        all += QString::fromUtf8(p.readAllStandardOutput());
    }
    // The one bill paying by installment has two of them unpaid, so 1 of 1 is late and the file
    // must show 100.00%.
    for (const char* text : {"School Installment Late Payer Report", "(Denial Of Priveleges For Next Year)", "LATE ONE",
                             "100.00%", "Act 1 Zero Amount Properties As Billed", "$250.50"})
        EXPECT_TRUE(all.contains(text)) << text;
    // Puts the recording printers and the old directory back, so that what runs after this test
    // finds the settings it had before.
    setPrinters(&printers);
    qputenv("LEVYKEEP_HOME", oldHome);
}
