/*
 * Seeds bills and their address changes, runs the per capita and real estate change of address
 * reports on them, and compares the blocks read, the pages recorded, the dialogs and the preview
 * surface with the expected ones. Both kinds share one fixture: seed fills a master table and its
 * address table, window opens the report's window with a period, and letter gives the recorder of
 * the assigned printer. Windows, preview surface and program state lie outside the fixture, so
 * TearDown clears them between tests. A test has to seed before it prints, and it runs the pending
 * events before it asks whether a window has closed.
 */
#include "AdjustmentFixture.h"
#include "FakePrinters.h"
#include "FixedClock.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "reports/AddressReport.h"
#include "reports/frmPCPrintAddressReport.h"
#include "reports/frmREPrintAddressReport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Fills up on the right but never cuts: BROOKFIELD at width 30 gains 20 blanks, while a text
// longer than the width comes back whole and would shift the rest of an expected line.
QString padded(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '));
}

// As wide as the second heading line of the listing: 4 for the district, 30 for the township, 44
// for the period, 4 blanks and 21 for the order make 103.
const QString Rule103 = QString(103, QLatin1Char('-'));

// District 39 ward 0, Brookfield Township, interim 2; the Letter printer "Office Laser"; today
// 08/04/2014; the period July 2014. Each kind has:
//   bill 2 ("000002", billed to BAKER ANN, 1 MAIN ST, BROOKFIELD, PA. 16001): change 1 07/03 to
//     BAKER ANN M, 9 ELM ST, NEWTOWN, PA 16002-1234 (reportable); change 2 07/20 to OLDTOWN (not)
//   bill 1 ("000001", CARTER BOB): change 1 07/10, reportable
//   bill 6: a change of June, outside the period
class AddressReport : public ::testing::Test
{
protected:
    // The interim number 2 has to be in the database before a report runs; the real estate heading
    // prints it as "County/Township Interim #2".
    void SetUp() override
    {
        seedReportInstallation(database, 2);
        seedBrookfield(database);
    }
    // Runs before the fixture's members are destroyed, so the windows are closed while the
    // database, dialogs and printers still exist.
    void TearDown() override
    {
        windows().closeAllExcept();
        previewSurface().clear();
        ResetProgramState();
    }

    // Puts the same rows into either kind's pair of tables, so master and address must name tables
    // of one kind. Bill numbers are right-aligned in five characters, and the SQL in the tests has
    // to match them with their blanks. Bill 2 goes in ahead of bill 1, so a sorted result cannot
    // come from the order of insertion.
    void seed(const char* master, const char* address)
    {
        const auto bill = [&](const QString& control, const QString& billNo, const QString& name) {
            database.insert(QLatin1String(master), {{"District", "39"}, {"Ward", "0"}, {"Control", control},
                                                    {"BillNo", billNo}, {"Name", name}, {"Addr1", "1 MAIN ST"},
                                                    {"City", "BROOKFIELD"}, {"State", "PA"}, {"ZipCode", "16001"}});
        };
        bill("000002", "    2", "BAKER ANN");
        bill("000001", "    1", "CARTER BOB");
        bill("000006", "    6", "DOYLE DAN");
        change(address, "000002", "    2", 1, "2014-07-03", "BAKER ANN M",
               {{"Addr1", "9 ELM ST"}, {"City", "NEWTOWN"}, {"ZipCode", "16002"}, {"ZipCode2", "1234"},
                {"Reason", "MOVED"}, {"Reportable", "1"}});
        change(address, "000002", "    2", 2, "2014-07-20", "BAKER ANN",
               {{"Addr1", "9 ELM ST"}, {"City", "OLDTOWN"}, {"ZipCode", "16003"}, {"Reason", "MOVED BACK"},
                {"Reportable", "0"}});
        change(address, "000001", "    1", 1, "2014-07-10", "CARTER ROBERT",
               {{"Addr1", "5 PINE RD"}, {"City", "BROOKFIELD"}, {"ZipCode", "16001"}, {"Reason", "NAME"},
                {"Reportable", "1"}});
        // June 30 is one day before the period and the row is reportable, so the date alone keeps
        // it out of every listing.
        change(address, "000006", "    6", 1, "2014-06-30", "DOYLE D", {{"City", "X"}, {"Reportable", "1"}});
    }
    // The values in more win over the base ones, and a column named in neither is not passed to
    // the insert. That is how a test gets a change without a street line or without a reportable
    // mark.
    void change(const char* table, const QString& control, const QString& billNo, int addrId, const QString& date,
                const QString& name, const QVariantMap& more)
    {
        QVariantMap v{{"Control", control}, {"BillNo", billNo}, {"AddrID", addrId}, {"ADate", date},
                      {"Name", name},       {"State", "PA"}};
        // The real estate blocks print these three parts behind the control number, as "Map #:
        // 12.3.45".
        if (QLatin1String(table) == QLatin1String("LKAddress"))
            v.insert({{"Map3", "12"}, {"Map4", "3"}, {"Map5", "45"}});
        database.insert(QLatin1String(table), overlaid(v, more));
    }
    // The default start date has no leading zeros on purpose: the headings are expected to show
    // 07/01/2014, so the text typed must have been read as a date and formatted again.
    template <class W>
    W& window(const QString& from = "7/1/2014", const QString& to = "07/31/2014")
    {
        auto& w = ShowWindow<W>();
        w.txtStartDate->setText(from);
        w.txtEndDate->setText(to);
        return w;
    }
    RecordingCanvas& letter() { return printers.recorder(QStringLiteral("Office Laser")); }

    TestDatabase database;
    FixedClock clock{QDate(2014, 8, 4)};
    ScriptedDialogs dialogs;
    FakePrinters printers;
};

// The lines of a page top to bottom, an empty string for each line left blank.
QStringList listing(RecordingCanvas& c, int page)
{
    // The listing's own font has to be set before measuring, because the text height is used as
    // the distance between two lines when a position is turned into a line number.
    c.setFont(CanvasFont{QStringLiteral("Courier New"), 9, true});
    const double h = c.textHeight();
    QStringList out;
    for (const RecordingCanvas::Text& t : c.texts()) {
        if (t.page != page)
            continue;
        const int line = qRound(t.y / h);
        while (out.size() <= line)
            out << QString();
        out[line] = t.text;
    }
    return out;
}

} // namespace

// Control number order puts 000001 before 000002 although bill 2 was inserted first, and A00005
// comes last because letters sort after digits here.
TEST_F(AddressReport, PerCapitaListingShowsTheBillAsBilledBesideEachChange)
{
    seed("PCMaster", "PCAddress");
    // An added bill: its first change has no address as billed, only its control number.
    database.insert("PCMaster", {{"Control", "A00005"}, {"BillNo", "    5"}, {"Name", "NEW PERSON"}});
    database.insert("PCAdds", {{"BillNo", "    5"}, {"AdjDate", "2014-07-01"}, {"Reason", "NEW"}});
    // No Addr1 is given, and the block is expected to be one line shorter instead of showing an
    // empty line. The master row does have a name, yet the BEFORE name of this bill is expected
    // blank.
    change("PCAddress", "A00005", "    5", 1, "2014-07-05", "NEW PERSON",
           {{"City", "BROOKFIELD"}, {"ZipCode", "16001"}, {"Reason", "FIRST ADDRESS"}});
    auto& w = window<frmPCPrintAddressReport>();
    w.optControl->setChecked(true);
    ASSERT_TRUE(w.cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Print Change Of Address Report");
    EXPECT_EQ(dialogs.shown()[0].text, "Printing complete.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::None);
    // Lets a close that is still queued take place before the window is looked up; w is not used
    // after this point.
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmPCPrintAddressReport>());
    ASSERT_EQ(letter().documents().size(), 1);
    EXPECT_EQ(letter().documents()[0].pages, 1);
    EXPECT_EQ(letter().documents()[0].orientation, Orientation::Landscape);

    // The AFTER side begins 56 characters in on every line of a block: 4 + 50 + 2 for names and
    // addresses, 4 + 30 + 22 for the change number, and 27 for the change date with 29 blanks
    // before the reason. A change to one width has to keep these sums equal.
    const QStringList expected{
        "Date: 08/04/2014" + sp(16) + "Levykeep" + sp(6) + "Per Capita Address Change Report" + sp(14) + "Page:    1",
        "039 " + padded("BROOKFIELD", 30) + "  Transactions From 07/01/2014 To 07/31/2014" + sp(4) +
            "Control Nummber Order",
        Rule103,
        "    B E F O R E   C H A N G E" + sp(27) + "A F T E R    C H A N G E",
        Rule103,
        QString(),
        // Control 000001
        "    " + padded("Control #: 000001", 30) + sp(22) + "Change #: 1",
        "    " + padded("CARTER BOB", 50) + "  CARTER ROBERT",
        "    " + padded("1 MAIN ST", 50) + "  5 PINE RD",
        "    " + padded("BROOKFIELD, PA.  16001", 50) + "  " + padded("BROOKFIELD, PA.  16001", 50),
        "    Change Date: 07/10/2014" + sp(29) + "Reason: NAME",
        QString(), Rule103, QString(),
        // Control 000002, change 1 with the bill as billed; change 2 with an empty BEFORE side
        "    " + padded("Control #: 000002", 30) + sp(22) + "Change #: 1",
        "    " + padded("BAKER ANN", 50) + "  BAKER ANN M",
        "    " + padded("1 MAIN ST", 50) + "  9 ELM ST",
        "    " + padded("BROOKFIELD, PA.  16001", 50) + "  " + padded("NEWTOWN, PA.  16002-1234", 50),
        "    Change Date: 07/03/2014" + sp(29) + "Reason: MOVED",
        QString(), Rule103, QString(),
        "    " + sp(30) + sp(22) + "Change #: 2",
        "    " + sp(50) + "  BAKER ANN",
        "    " + sp(50) + "  9 ELM ST",
        "    " + sp(50) + "  " + padded("OLDTOWN, PA.  16003", 50),
        "    Change Date: 07/20/2014" + sp(29) + "Reason: MOVED BACK",
        QString(), Rule103, QString(),
        // The added bill: no Addr1 line (blank on both sides)
        "    " + padded("Control #: A00005", 30) + sp(22) + "Change #: 1",
        "    " + sp(50) + "  NEW PERSON",
        "    " + sp(50) + "  " + padded("BROOKFIELD, PA.  16001", 50),
        "    Change Date: 07/05/2014" + sp(29) + "Reason: FIRST ADDRESS",
        QString(), Rule103,
    };
    // Comparing the whole list also rules out additional lines, such as a block for the June
    // change of bill 6.
    EXPECT_EQ(listing(letter(), 1), expected);
}

// The BEFORE side depends on the block just ahead, not on whether the bill has appeared at all. A
// bill's consecutive changes show it once, and a change of another bill in between makes it show
// again.
TEST_F(AddressReport, ReportableOnlyAndNameOrderShowTheBillAgainAfterAnotherControl)
{
    seed("LKMaster", "LKAddress");
    DatabaseConnection& db = database.db();
    AddressChangeCriteria c{QDate(2014, 7, 1), QDate(2014, 7, 31), AdjustmentOrder::Name, false};
    // Name order: BAKER ANN (bill 2), BAKER ANN M (bill 2), CARTER ROBERT (bill 1).
    QVector<AddressChangeBlock> blocks = readREAddressChanges(db, c);
    ASSERT_EQ(blocks.size(), 3);
    // Change 2 is the later one but comes first, since BAKER ANN sorts before BAKER ANN M. It
    // therefore carries the BEFORE side, and change 1 behind it has none.
    EXPECT_EQ(blocks[0].change.number("AddrID"), 2);
    EXPECT_EQ(blocks[0].beforeControl, "Control #: 000002  Map #: 12.3.45");
    EXPECT_EQ(blocks[1].beforeControl, "");
    EXPECT_EQ(blocks[1].beforeName, "");
    EXPECT_EQ(blocks[2].beforeName, "CARTER BOB");

    // A change of bill 1 between the two of bill 2 brings bill 2's BEFORE side back.
    database.exec("Update LKAddress set Name = 'BAKER ANN L' where BillNo = '    1'");
    // The order is now BAKER ANN of bill 2, BAKER ANN L of bill 1 and BAKER ANN M of bill 2, so
    // each block follows one of a different bill.
    blocks = readREAddressChanges(db, c);
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks[1].change.text("BillNo"), "    1");
    EXPECT_EQ(blocks[2].beforeName, "BAKER ANN");
    EXPECT_EQ(blocks[2].beforeCityLine, "BROOKFIELD, PA.  16001");
    EXPECT_EQ(blocks[2].afterCityLine, "NEWTOWN, PA.  16002-1234");

    // Drops change 2 of bill 2 and leaves one change for each of the two bills.
    c.reportableOnly = true;
    blocks = readREAddressChanges(db, c);
    ASSERT_EQ(blocks.size(), 2);
    for (const AddressChangeBlock& b : blocks)
        EXPECT_EQ(b.change.text("Reportable"), "1");
    EXPECT_EQ(addressOrderCaption(AdjustmentOrder::Bill), "Bill Nummber Order");

    // A change whose bill has no master row is named.
    database.exec("Delete from LKMaster where BillNo = '    1'");
    // The failure line is reached only when nothing is thrown, which keeps a silent success from
    // passing. The message has the bill number without its leading blanks.
    try {
        readREAddressChanges(db, c);
        ADD_FAILURE() << "no error";
    } catch (const MissingRowError& e) {
        EXPECT_EQ(e.text(), "Bill 1 has address changes but no row in LKMaster.");
    }
}

TEST_F(AddressReport, RealEstatePrintPlacesBothSidesAndCarriesTheBeforeRuleAcrossPages)
{
    seed("LKMaster", "LKAddress");
    // Enough changes of bill 2 to pass a page: only the first shows the bill as billed, also
    // after the page break.
    for (int i = 3; i <= 30; ++i)
        change("LKAddress", "000002", "    2", i, "2014-07-21", QStringLiteral("BAKER %1").arg(i), {{"City", "X"}});
    auto& w = window<frmREPrintAddressReport>();
    // Bill order keeps the 30 changes of bill 2 together behind the single one of bill 1, which
    // the count of control lines below relies on.
    w.optBill->setChecked(true);
    // The rows added in the loop have no reportable mark, and with the filter on the run would not
    // reach a second page.
    w.chkReportable->setChecked(false);
    ASSERT_TRUE(w.cmdPrint_Click());
    RecordingCanvas& c = letter();
    ASSERT_EQ(c.documents().size(), 1);
    ASSERT_GE(c.documents()[0].pages, 2);
    EXPECT_EQ(c.documents()[0].orientation, Orientation::Portrait);
    // The AFTER side starts 250 to the right of the middle of the page, just as the BEFORE side
    // starts 250 from the left edge. Since this is a computed fraction, it is compared with a
    // tolerance.
    const double w2 = c.scaleWidth() / 2 + 250;

    const QStringList printed = c.printedTexts();
    // A text must match whole, so the blanks that fill the township name up to 30 characters are
    // part of what is looked for.
    for (const char* t : {"Date: 08/04/2014", "039 BROOKFIELD                    ", "Page:    1", "Page:    2",
                          "Bill Nummber Order", "Levykeep Address Change Report", "County/Township Interim #2",
                          "Transactions From 07/01/2014 To 07/31/2014", "B E F O R E   C H A N G E",
                          "A F T E R    C H A N G E"})
        EXPECT_TRUE(printed.contains(QLatin1String(t))) << t;

    // 31 blocks are printed, but only those that open a bill's run have a control line, and the
    // page break inside bill 2 must not add another.
    int controlLines = 0;
    for (const RecordingCanvas::Text& t : c.texts()) {
        if (t.text.startsWith("Control #: ")) {
            ++controlLines;
            EXPECT_EQ(t.x, 250);
        }
        if (t.text.startsWith("Change #: ") || t.text.startsWith("Reason: ")) {
            EXPECT_NEAR(t.x, w2, 0.01) << t.text.toStdString();
        }
        if (t.text.startsWith("Change Date: ")) {
            EXPECT_EQ(t.x, 250);
        }
        EXPECT_EQ(t.font.name, "ARIAL");
    }
    EXPECT_EQ(controlLines, 2);  // bill 1, and bill 2's first change
    for (const char* t : {"Control #: 000001  Map #: 12.3.45", "CARTER BOB", "CARTER ROBERT", "NEWTOWN, PA.  16002-1234",
                          "Change Date: 07/03/2014", "Reason: MOVED"})
        EXPECT_TRUE(printed.contains(QLatin1String(t))) << t;
    // Nothing passes the printable bottom.
    for (const RecordingCanvas::Text& t : c.texts())
        EXPECT_LE(t.y, c.scaleHeight());
}

// The periods are empty because they start after they end. Both dates are valid and the rows are
// there, so it is the search that finds nothing, not a refusal of the dates.
TEST_F(AddressReport, EmptyPeriodsAndThePreviews)
{
    seed("LKMaster", "LKAddress");
    // Print: the message, nothing printed, the window closed.
    EXPECT_FALSE(window<frmREPrintAddressReport>("07/31/2014", "07/01/2014").cmdPrint_Click());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Print Change Of Address Report");
    EXPECT_EQ(dialogs.shown()[0].text, "There are no address changes made in this date range.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    QCoreApplication::processEvents();
    EXPECT_FALSE(windows().isLoaded<frmREPrintAddressReport>());
    EXPECT_TRUE(letter().printedTexts().isEmpty());

    // The real estate preview says so on its surface, centred at the top, a tenth larger than the sheet.
    dialogs.clear();
    window<frmREPrintAddressReport>("07/31/2014", "07/01/2014").cmdPrintPreview_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    // This reference is kept for the whole test and read again after the later per capita preview,
    // which draws on the same surface.
    const PreviewCanvas& surface = previewSurface();
    ASSERT_EQ(surface.pageCount(), 1);
    ASSERT_EQ(surface.items(0).size(), 1);
    // Gives null when the item is something other than a text, so the assertion has to come before
    // its members are read.
    const auto* t = std::get_if<CanvasText>(&surface.items(0)[0]);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "***  NO ADDRESS CHANGES FOUND  ***");
    EXPECT_EQ(t->y, 0);
    EXPECT_EQ(t->font, (CanvasFont{"ARIAL", 9, true}));
    EXPECT_NEAR(surface.surfaceWidth(), 12240 * 1.1, 1);
    EXPECT_NEAR(surface.surfaceHeight(), 15840 * 1.1, 1);
    EXPECT_TRUE(windows().isLoaded<frmREPrintAddressReport>());

    // The per capita preview shows the message and keeps both windows open.
    seed("PCMaster", "PCAddress");
    dialogs.clear();
    window<frmPCPrintAddressReport>("07/31/2014", "07/01/2014").cmdPrintPreview_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "There are no address changes made in this date range.");
    EXPECT_TRUE(windows().isLoaded<frmPCPrintAddressReport>());
    EXPECT_TRUE(windows().isLoaded<frmPrintPreview>());

    // A preview with changes, printed from the preview after the window closed: the reloaded
    // window prints the previewed period, order and reportable choice.
    dialogs.clear();
    auto& w = window<frmPCPrintAddressReport>();
    w.chkReportable->setChecked(true);
    w.optBill->setChecked(true);
    w.cmdPrintPreview_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    // The per capita surface is as high as the printer's page, without the tenth that the real
    // estate preview adds.
    EXPECT_EQ(surface.surfaceHeight(), letter().pageHeight());
    w.cmdExit_Click();
    QCoreApplication::processEvents();
    ShowWindow<frmPrintPreview>().cmdPrint_Click();
    const QStringList lines = listing(letter(), 1);
    // Guards the index below. The order text has 18 characters, so 3 blanks fill its 21 columns
    // and, with the 4 before them, 7 stand after the date.
    ASSERT_GE(lines.size(), 2);
    // The order right-aligned in its 21 columns after 4 blanks.
    EXPECT_TRUE(lines[1].contains("Transactions From 07/01/2014 To 07/31/2014       Bill Nummber Order")) << lines[1].toStdString();
    // Each block has one line with a change number, so adding up the matches counts blocks: change
    // 1 of bill 1 and change 1 of bill 2.
    int blocks = 0;
    for (const QString& l : lines)
        blocks += l.contains("Change #: ");
    EXPECT_EQ(blocks, 2);  // the reportable changes only
}
