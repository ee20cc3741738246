/*
 * Prints eight distribution reports through their windows with typed keys and mouse clicks, then
 * inspects the recorded page. A ReportCase describes one report: how to open its window, which
 * rows to seed and what the page must show. For each case seed writes two distributions, the
 * opener shows the window, and the test asks for the first one although the second is the latest.
 * One test checks the content of the page, the other that the widest texts stay inside their
 * spaces. Seeding has to come before the window opens, since the number box already holds a
 * proposal when it is shown.
 */
#include "CollectorHands.h"
#include "PrintedByHand.h"
#include "ReportFixture.h"
#include "WidestTexts.h"

#include "platform/WindowRegistry.h"
#include "distribution/frmPCPrintDistributionCounty.h"
#include "distribution/frmPCPrintDistributionRefunds.h"
#include "distribution/frmPCPrintDistributionSchool.h"
#include "distribution/frmPCPrintDistributionTwp.h"
#include "distribution/frmREPrintDistributionCounty.h"
#include "distribution/frmREPrintDistributionRefunds.h"
#include "distribution/frmREPrintDistributionSchool.h"
#include "distribution/frmREPrintDistributionTwp.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>

// Each distribution report as the collector prints it: distribution 1 typed over the proposed
// last one (2), Tab, a click on Print, one copy; the page holds distribution 1's receipt only.
namespace {

// Chooses the table that seed fills, and whether the test expects the refund windows' behaviour:
// another closing message and no check of the proposed number.
enum class Source { RealEstate, PerCapita, RealEstateRefunds, PerCapitaRefunds };

// The shown window, its number box and its Print button.
struct Opened
{
    QWidget* window;
    QLineEdit* number;
    QPushButton* print;
};

struct ReportCase
{
    const char* name;
    std::function<Opened()> open;
    Source source;
    // The body's letter, C, T or S, as stored with its distribution rows. It is empty for refunds,
    // whose rows are seeded without a body.
    const char* cts;
    const char* amountColumn;  // the body's face column of its distribution rows
    const char* title;         // a text of page 1's header
    QStringList lineTexts;     // what the first receipt's line shows beside its number
    // When true, a copy count must be queued before the click on Print; the refund windows are run
    // without one.
    bool asksCopies;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReportCase. A failure then shows the case's name instead of its raw bytes.
void PrintTo(const ReportCase& c, std::ostream* os)
{
    *os << c.name;
}

template <class W>
std::function<Opened()> opener()
{
    // Nothing is shown until the returned function is called, which lets the list of cases be
    // built before any window or seeded row exists. The compile-time branch is needed because the
    // two kinds of window name their number box differently, and the untaken branch is not
    // instantiated.
    return [] {
        W& w = ShowWindow<W>();
        if constexpr (std::is_base_of_v<RefundListWindow, W>)
            return Opened{&w, w.txtDisbNum, w.cmdPrint};
        else
            return Opened{&w, w.txtPrintDisbNum, w.cmdPrint};
    };
}

// The line of the page that holds a text containing needle: its texts joined with a blank.
QString printedLine(const RecordingCanvas& c, const QString& needle)
{
    // The first text that contains the needle fixes the document, the page and the height; texts
    // less than one unit away in height count as the same line. They are joined in the order they
    // were recorded. Without a match the result is empty, so a check for an expected text on it
    // fails.
    for (const RecordingCanvas::Text& t : c.texts()) {
        if (!t.text.contains(needle))
            continue;
        QStringList line;
        for (const RecordingCanvas::Text& u : c.texts())
            if (u.document == t.document && u.page == t.page && qAbs(u.y - t.y) < 1)
                line << u.text;
        return line.join(QLatin1Char(' '));
    }
    return {};
}

} // namespace

class DistributionReportByHand : public DistributionReportTest, public ::testing::WithParamInterface<ReportCase>
{
protected:
    void seed()
    {
        const ReportCase& c = GetParam();
        const struct { int number; QDate date; const char* recnum; const char* name; double amount; } runs[] = {
            {1, {2014, 5, 31}, "201405100001", "FIRST RUN", 100.0},
            {2, {2014, 6, 30}, "201406100002", "SECOND RUN", 200.0},
        };
        for (const auto& r : runs) {
            // Gives 201401 and 201402, the tax year followed by a two-digit number. This pattern
            // holds for run numbers of one digit.
            const QString key = QStringLiteral("20140%1").arg(r.number);
            switch (c.source) {
            case Source::RealEstate:
                insertDisbDate(r.number, r.date, c.cts, "RE");
                insertRow("LKDistribution", c.cts, key, r.recnum, "  101", 0, r.name, "F",
                          {{QLatin1String(c.amountColumn), r.amount}});
                break;
            case Source::PerCapita:
                insertDisbDate(r.number, r.date, c.cts, "PC");
                insertPCRow("PCDistribution", c.cts, key, r.recnum, r.name, "F", {{"PerCapita", r.amount}});
                break;
            case Source::RealEstateRefunds:
            case Source::PerCapitaRefunds: {
                // Refunds carry their distribution number in the row itself, so no entry in the
                // table of distribution dates is made for them.
                QVariantMap v{{"Control", "C101"}, {"BillNo", "  101"}, {"AdjNo", 0}, {"RecNum", r.recnum},
                              {"RecNumID", 1}, {"Name", r.name}, {"Addr1", "12 MAIN ST"}, {"City", "BROOKFIELD"},
                              {"State", "PA"}, {"ZipCode", "17000"}, {"Desc1", "OVERPAID"}, {"Refund", r.amount},
                              {"DisbNum", key}, {"RDate", "2014-05-02"}};
                const bool re = c.source == Source::RealEstateRefunds;
                // The map parts are set for real estate refunds alone; the per capita rows are
                // inserted without them.
                if (re) {
                    v["Map3"] = "12";
                    v["Map4"] = "3";
                    v["Map5"] = "45";
                }
                database.insert(re ? "LKRefund" : "PCRefund", v);
                break;
            }
            }
        }
    }
};

TEST_P(DistributionReportByHand, TypedNumberTabbedAndPrintedWithTheMouse)
{
    const ReportCase& c = GetParam();
    seed();
    const Opened o = c.open();
    QWidget& w = *o.window;
    ASSERT_TRUE(ShownActive(w));
    const bool refunds = c.source == Source::RealEstateRefunds || c.source == Source::PerCapitaRefunds;
    QLineEdit* number = o.number;
    if (!refunds) {
        // The later of the two seeded runs is proposed, so typing 1 really changes the choice.
        EXPECT_EQ(number->text(), "2");
    }

    hands::clickAndType(number, "1");
    hands::tab();
    EXPECT_FALSE(number->hasFocus());
    // The answer has to be waiting before the click, because the question comes up while the click
    // is still being handled.
    if (c.asksCopies)
        dialogs.type("1");
    hands::click(o.print);
    QCoreApplication::processEvents();

    EXPECT_EQ(dialogs.texts().last(), refunds ? "Printing Complete" : "Printing Complete.");
    const RecordingCanvas& p = letterPrinter();
    ASSERT_EQ(p.documents().size(), 1);
    EXPECT_TRUE(PrintedAnywhere(p, QLatin1String(c.title)));
    // Looking the line up by receipt number ties name and amount to that receipt: FIRST RUN and
    // 100.00 must stand beside it, not just somewhere on the page.
    const QString line = printedLine(p, "201405100001");
    for (const QString& t : c.lineTexts) {
        EXPECT_TRUE(line.contains(t)) << t.toStdString() << " not in: " << line.toStdString();
    }
    // Had the proposed number 2 been printed instead of the typed 1, these texts of the second run
    // would appear.
    EXPECT_FALSE(PrintedAnywhere(p, "201406100002"));
    EXPECT_FALSE(PrintedAnywhere(p, "SECOND RUN"));
}

// The distribution's rows with every name, map part, address and reason at its widest, and the
// installation's names and special taxes' names at theirs, in ordinary and in wide capitals: each
// prints inside its own space.
TEST_P(DistributionReportByHand, WidestTextsPrintInsideTheirSpaces)
{
    const ReportCase& c = GetParam();
    const bool refunds = c.source == Source::RealEstateRefunds || c.source == Source::PerCapitaRefunds;
    seed();
    // The municipality's special taxes, whose names head the township report's columns.
    for (const char* key : {"1", "2", "3"})
        database.insert("Spectax", {{"District", "39"}, {"Ward", "0"}, {"TaxKey", key}});
    // The rows are seeded once, while the window is opened, printed from and closed anew for each
    // set of texts. An ASSERT in here ends the current pass, not the whole test.
    forEachWidest(database, letterPrinter(), dialogs, [&](const WidestTexts& t) {
        const Opened o = c.open();
        // Turns null if the window is destroyed during the pass, so the close at the end touches a
        // window that still exists.
        const QPointer<QWidget> shown = o.window;
        ASSERT_TRUE(ShownActive(*shown));
        hands::clickAndType(o.number, "1");
        hands::tab();
        if (c.asksCopies)
            dialogs.type("1");
        hands::click(o.print);
        QCoreApplication::processEvents();
        ASSERT_FALSE(dialogs.texts().isEmpty());
        EXPECT_EQ(dialogs.texts().last(), refunds ? "Printing Complete" : "Printing Complete.");
        ASSERT_EQ(letterPrinter().documents().size(), 1);
        QStringList given{t.name};
        // The refund reports print address and reason besides the name, so these must be found on
        // the page too.
        if (refunds)
            given << t.addr1 << t.addr2 << t.city << t.desc1;
        // The county's and the municipality's special taxes head columns of their reports.
        if (c.source == Source::RealEstate && QLatin1String(c.cts) != QLatin1String("S"))
            given << t.installation.taxName;
        expectPrintedClear(letterPrinter(), given);
        if (shown)
            shown->close();
    });
}

INSTANTIATE_TEST_SUITE_P(
    EveryReport, DistributionReportByHand,
    ::testing::Values(
        ReportCase{"RealEstateCounty", opener<frmREPrintDistributionCounty>(), Source::RealEstate, "C", "County",
                   "Levykeep Distribution Report - County", {"FIRST RUN", "100.00"}, true},
        ReportCase{"RealEstateTwp", opener<frmREPrintDistributionTwp>(), Source::RealEstate, "T", "Twp",
                   "Levykeep Distribution Report - Township", {"FIRST RUN", "100.00"}, true},
        ReportCase{"RealEstateSchool", opener<frmREPrintDistributionSchool>(), Source::RealEstate, "S", "School",
                   "Real Estate Distribution Report - School", {"FIRST RUN", "100.00"}, true},
        ReportCase{"PerCapitaCounty", opener<frmPCPrintDistributionCounty>(), Source::PerCapita, "C", "",
                   "Per Capita Distribution Report - County", {"FIRST RUN", "100.00"}, true},
        ReportCase{"PerCapitaTwp", opener<frmPCPrintDistributionTwp>(), Source::PerCapita, "T", "",
                   "Per Capita Distribution Report - Township", {"FIRST RUN", "100.00"}, true},
        ReportCase{"PerCapitaSchool", opener<frmPCPrintDistributionSchool>(), Source::PerCapita, "S", "",
                   "Per Capita Distribution Report - School", {"FIRST RUN", "100.00"}, true},
        ReportCase{"RealEstateRefunds", opener<frmREPrintDistributionRefunds>(), Source::RealEstateRefunds, "", "",
                   "Levykeep Distributed Refunds - County / Township", {"Receipt #: 201405100001"}, false},
        ReportCase{"PerCapitaRefunds", opener<frmPCPrintDistributionRefunds>(), Source::PerCapitaRefunds, "", "",
                   "Levykeep Per Capita Distributed Refunds", {"201405100001"}, false}),
    [](const auto& info) { return std::string(info.param.name); });
