/*
 * Tests mailing labels printed three across and ten down, from the position arithmetic up to
 * finished PDF sheets. The first tests call the position, unpaid total and label text functions
 * directly. The window tests insert bills, set the boxes, call cmdPrint_Click and compare what the
 * scripted dialogs and the recording printer caught. Those tests share one fixture, whose cases
 * clear the recording and dialogs between runs because the window and database carry on. The last
 * test swaps the fake printers for PDF output and reads the sheets back as text.
 */
#include "BillRows.h"
#include "FakePrinters.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PrinterCanvas.h"
#include "printing/Printers.h"
#include "bills/MailingLabels.h"
#include "bills/frmPCPrint3UpLabels.h"
#include "bills/frmREPrint3UpLabels.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

BillRecord row(const QVariantMap& values)
{
    return billRecordOf(values);
}

QString billNo(const QString& n)
{
    // Pads to five places, "1" to four blanks and a 1, while "A0001" stays as it is. Blanks sort
    // before digits and digits before letters, so in text order 99 comes before 100 and A0001
    // after both.
    return n.rightJustified(5, QLatin1Char(' '));
}

// One line of Arial 9 on the letter printer, as the device measures it.
double lineHeight()
{
    // Measured on a canvas of its own, so the expected positions do not depend on what was
    // printed. The font must match the one the labels use, or each expected y below the first line
    // is off.
    RecordingCanvas probe;
    probe.setFontName(QStringLiteral("Arial"));
    probe.setFontSize(9);
    return probe.textHeight();
}

} // namespace

TEST(LabelPositions, AcrossThenDownThirtyToASheet)
{
    // The columns stand at 100, 4050 and 8000, and the rows are 1450 apart: position 28 is in the
    // tenth row, at 600 + 9 * 1450 = 13650. Entries must be in ascending order of position, since
    // the loop below only moves forward through them.
    const struct { int position; double x, y; bool newSheet; } expected[] = {
        {1, 100, 600, false},   {2, 4050, 600, false},  {3, 8000, 600, false},  {4, 100, 2050, false},
        {5, 4050, 2050, false}, {7, 100, 3500, false},  {28, 100, 13650, false}, {30, 8000, 13650, false},
        {31, 100, 600, true},   {32, 4050, 600, false}, {34, 100, 2050, false}, {61, 100, 600, true},
    };
    LabelCursor cursor;
    int next = 0;
    for (int p = 1; p <= 61; ++p) {
        // The function works from the number already placed, so the count is raised after the
        // call. With 30 placed it gives position 31, at the top left of a new sheet. Position 1 is
        // no new sheet, as nothing has been filled before it.
        const LabelPosition at = nextLabelPosition(cursor);
        ++cursor.placed;
        if (next < int(std::size(expected)) && expected[next].position == p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(at.x, expected[next].x);
            EXPECT_EQ(at.y, expected[next].y);
            EXPECT_EQ(at.newSheet, expected[next].newSheet);
            ++next;
        } else {
            // Positions left out of the table must still not begin a sheet.
            EXPECT_EQ(at.newSheet, false) << p;
        }
    }
    // Fails if an entry was never reached, for instance one out of order, whose values would
    // otherwise go unchecked.
    EXPECT_EQ(next, int(std::size(expected)));
}

TEST(LabelUnpaidTotal, RealEstateBodiesAndInstallments)
{
    // County comes to 100 + 5 + 10 = 115.00, township to 50 + 2.50 = 52.50 and school to 400 + 20
    // = 420.00. The three payments add up to 420.01, one cent off the school sum, so a result
    // shows which of the two was used.
    const QVariantMap amounts{{"County", 100.0}, {"Library", 5.0}, {"C1Face", 10.0}, {"Twp", 50.0}, {"S1Face", 2.5},
                              {"S2Face", 0.0},   {"S3Face", 0.0},  {"School", 400.0}, {"Sch1Face", 20.0},
                              {"Payment1", 140.0}, {"Payment2", 140.0}, {"Payment3", 140.01}};
    // The starting point of each case: F, D and P all count as paid. The installment flags are
    // blank, yet add nothing until a case sets SPayFlag to I.
    const QVariantMap paid{{"CPayFlag", "F"}, {"TPayFlag", "D"}, {"SPayFlag", "P"},
                           {"Pay1Flag", " "}, {"Pay2Flag", " "}, {"Pay3Flag", " "}};
    // With SPayFlag I, the payments whose flags are blank are added: 140.01 for the third alone,
    // 140.00 + 140.01 = 280.01 for the first and third. The last case still has its payments, but
    // expects nothing because no school tax is billed.
    const struct { const char* name; QVariantMap flags; QVariantMap amounts; qint64 cents; } cases[] = {
        {"every body blank", {{"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}}, {}, 11500 + 5250 + 42000},
        {"all paid", {}, {}, 0},
        {"county blank", {{"CPayFlag", " "}}, {}, 11500},
        {"county blank but owing nothing", {{"CPayFlag", " "}}, {{"County", 0.0}, {"Library", 0.0}, {"C1Face", 0.0}}, 0},
        // The table holds the empty text and one space as the one blank.
        {"an empty flag is blank", {{"CPayFlag", ""}}, {}, 11500},
        {"installment 3 unpaid", {{"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "P"}}, {}, 14001},
        {"installments 1 and 3 unpaid", {{"SPayFlag", "I"}, {"Pay2Flag", "F"}}, {}, 28001},
        {"installments all paid", {{"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"}, {"Pay3Flag", "P"}}, {}, 0},
        {"installments summing to zero", {{"SPayFlag", "I"}},
         {{"Payment1", 0.0}, {"Payment2", 0.0}, {"Payment3", 0.0}}, 0},
        {"installments without school tax", {{"SPayFlag", "I"}}, {{"School", 0.0}, {"Sch1Face", 0.0}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh copies for each case, so one case's overrides do not reach the next.
        QVariantMap f = paid, a = amounts;
        for (auto it = c.flags.begin(); it != c.flags.end(); ++it)
            f[it.key()] = it.value();
        for (auto it = c.amounts.begin(); it != c.amounts.end(); ++it)
            a[it.key()] = it.value();
        // Flags and amounts are passed as separate records because they can come from different
        // rows: an adjusted bill keeps its own flags and takes the amounts of its version.
        EXPECT_EQ(unpaidTotal(TaxKind::RealEstate, row(f), row(a)), Currency::fromCents(c.cents));
    }
}

TEST(LabelUnpaidTotal, PerCapitaBodies)
{
    // County 5 + 2 and township 10 make the 17.00 expected when both are blank.
    const QVariantMap amounts{{"CPerCapita", 5.0}, {"COccupation", 2.0}, {"TPerCapita", 10.0}, {"TOccupation", 0.0},
                              {"SPerCapita", 0.0}, {"SOccupation", 0.0}};
    const struct { const char* name; QVariantMap flags; qint64 cents; } cases[] = {
        {"county and township blank", {{"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", "F"}}, 1700},
        {"school blank but nothing billed", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", " "}}, 0},
        {"installment flags mean nothing", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "I"}, {"Pay1Flag", " "}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unpaidTotal(TaxKind::PerCapita, row(c.flags), row(amounts)), Currency::fromCents(c.cents));
    }
}

TEST(LabelText, SixLinesWithBlankLinesClosedUp)
{
    // The padding after the city is dropped before the comma. The leading empty text holds the
    // first line of the label free.
    const QVariantMap full{{"Name", "JOHN SMITH"}, {"CoOwner", "MARY SMITH"}, {"Addr1", "PO BOX 4"},
                           {"Addr2", "12 ELM ST"}, {"City", "OAKVALE   "}, {"State", "PA"},
                           {"ZipCode", "12345"}, {"ZipCode2", "6789"}};
    EXPECT_EQ(labelLines(TaxKind::RealEstate, row(full)),
              QStringList({"", "JOHN SMITH", "MARY SMITH", "PO BOX 4", "12 ELM ST", "OAKVALE, PA.  12345 6789"}));

    // A co-owner of nothing but blanks counts as empty. The lines below move up and the gaps go to
    // the end, so there are still six. A blank before the city is kept, and the missing second zip
    // part leaves one blank after the first.
    QVariantMap sparse = full;
    sparse["CoOwner"] = "   ";
    sparse["Addr2"] = "";
    sparse["ZipCode2"] = "";
    sparse["City"] = " OAKVALE";
    EXPECT_EQ(labelLines(TaxKind::RealEstate, row(sparse)),
              QStringList({"", "JOHN SMITH", "PO BOX 4", " OAKVALE, PA.  12345 ", "", ""}));

    // Per capita: two empty lines, no co-owner even when the row has one.
    QVariantMap pc = full;
    // Without Addr1 the second address moves up to the line below the name. The two empty lines on
    // top are fixed and do not close up.
    pc["Addr1"] = "";
    EXPECT_EQ(labelLines(TaxKind::PerCapita, row(pc)),
              QStringList({"", "", "JOHN SMITH", "12 ELM ST", "OAKVALE, PA.  12345 6789", ""}));
}

// Real estate bills 1 to n (names OWNER n), each owing county, township and school, and the
// Letter printer "Office Laser".
class LabelWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The printer row is what the window looks up before printing; without it the run ends in
        // a "Printer Error" message.
        database.insert("tbl_District", {{"District", "12"}, {"Ward", "0"}});
        database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the windows close while the database and the
        // printers still exist.
        windows().closeAllExcept();
        ResetProgramState();
        dialogs.verify();
    }

    void insertRE(const QString& n, const QVariantMap& extra = {})
    {
        // By default all three bodies are blank and owe 100 + 50 + 400 = 550.00. Values in extra
        // replace these or add columns such as Exempt.
        QVariantMap v{{"BillNo", billNo(n)}, {"Control", "C" + n}, {"Name", "OWNER " + n}, {"CoOwner", ""},
                      {"Addr1", n + " MAIN ST"}, {"Addr2", ""}, {"City", "OAKVALE"}, {"State", "PA"},
                      {"ZipCode", "12345"}, {"ZipCode2", "6789"}, {"CPayFlag", " "}, {"TPayFlag", " "},
                      {"SPayFlag", " "}, {"Pay1Flag", " "}, {"Pay2Flag", " "}, {"Pay3Flag", " "},
                      {"County", 100.0}, {"Twp", 50.0}, {"School", 400.0}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v[it.key()] = it.value();
        database.insert("LKMaster", v);
    }
    void insertREs(int from, int to)
    {
        // Both ends are included: 99 to 101 makes three bills.
        for (int n = from; n <= to; ++n)
            insertRE(QString::number(n));
    }
    void insertPC(const QString& n, const QVariantMap& extra = {})
    {
        // The second zip part is empty, so the city line of these labels ends in a blank. The bill
        // owes 5 + 10 + 5 = 20.00.
        QVariantMap v{{"BillNo", billNo(n)}, {"Control", "P" + n}, {"Name", "RESIDENT " + n},
                      {"Addr1", n + " OAK ST"}, {"Addr2", ""}, {"City", "OAKVALE"}, {"State", "PA"},
                      {"ZipCode", "12345"}, {"ZipCode2", ""}, {"CPayFlag", " "}, {"TPayFlag", " "},
                      {"SPayFlag", " "}, {"CPerCapita", 5.0}, {"TPerCapita", 10.0}, {"SPerCapita", 5.0}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v[it.key()] = it.value();
        database.insert("PCMaster", v);
    }

    frmREPrint3UpLabels& re() { return windows().show<frmREPrint3UpLabels>(); }
    frmPCPrint3UpLabels& pc() { return windows().show<frmPCPrint3UpLabels>(); }
    RecordingCanvas& laser() { return printers.recorder(QStringLiteral("Office Laser")); }
    // The names labelled, in print order.
    QStringList named(const QString& prefix = QStringLiteral("OWNER ")) const
    {
        // Only texts beginning with the prefix are taken, with the prefix cut off: "OWNER 12"
        // gives "12" and street or city lines are passed over. A label printed under some other
        // name is missing from the list.
        QStringList out;
        for (const RecordingCanvas::Text& t : const_cast<FakePrinters&>(printers).recorder("Office Laser").texts())
            if (t.text.startsWith(prefix))
                out << t.text.mid(prefix.size());
        return out;
    }
    void expectCountMessage(const QString& count)
    {
        // Exactly one message is allowed. A failed ASSERT leaves only this helper; the test that
        // called it goes on.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "Print Labels");
        EXPECT_EQ(dialogs.shown()[0].text, count + " Labels Printed.");
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::None);
        EXPECT_EQ(dialogs.shown()[0].buttons, DialogButtons::Ok);
    }

    TestDatabase database;
    ScriptedDialogs dialogs;
    FakePrinters printers;
};

TEST_F(LabelWindowTest, DefaultsLabelEveryBillButExemptsFromTheTopLeft)
{
    insertREs(1, 3);
    // Bills 4 and 5 show that E and N both mark an exempt bill. Bill 6 shows that an empty value
    // does not.
    insertRE("4", {{"Exempt", "E"}});
    insertRE("5", {{"Exempt", "N"}});
    insertRE("6", {{"Exempt", ""}, {"CoOwner", "CO 6"}, {"Addr2", "APT 6"}});
    insertRE("A0001");
    // Printed in bold by an earlier report: the labels set face and size alone.
    laser().setFontBold(true);

    frmREPrint3UpLabels& w = re();
    EXPECT_EQ(w.windowTitle(), "Print 3 Up Labels");
    w.cmdPrint_Click();
    expectCountMessage("5");
    EXPECT_TRUE(windows().isLoaded<frmREPrint3UpLabels>());
    EXPECT_EQ(w.txtRecords->text(), "5");
    // The starting bill stands in the box in its padded form.
    EXPECT_EQ(w.txtBillNo->text(), "    1");
    EXPECT_EQ(named(), QStringList({"1", "2", "3", "6", "A0001"}));

    const RecordingCanvas& c = laser();
    ASSERT_EQ(c.documents().size(), 1);
    EXPECT_TRUE(c.documents()[0].finished);
    EXPECT_EQ(c.documents()[0].pages, 1);
    EXPECT_EQ(c.documents()[0].orientation, Orientation::Portrait);
    EXPECT_EQ(c.documents()[0].paper, PaperSize::Letter);

    // The first line of a real estate label is empty, so the name is one line height below the
    // label's top. With 4 and 5 left out, bill 6 is the fourth label and opens the second row, and
    // A0001 stands beside it.
    const double lh = lineHeight();
    const struct { const char* text; double x, y; } expected[] = {
        {"OWNER 1", 100, 600 + lh},      {"1 MAIN ST", 100, 600 + 2 * lh}, {"OAKVALE, PA.  12345 6789", 100, 600 + 3 * lh},
        {"OWNER 2", 4050, 600 + lh},     {"OWNER 3", 8000, 600 + lh},
        {"OWNER 6", 100, 2050 + lh},     {"CO 6", 100, 2050 + 2 * lh},     {"6 MAIN ST", 100, 2050 + 3 * lh},
        {"APT 6", 100, 2050 + 4 * lh},   {"OWNER A0001", 4050, 2050 + lh},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.text);
        const RecordingCanvas::Text* t = c.find(e.text);
        ASSERT_NE(t, nullptr);
        EXPECT_DOUBLE_EQ(t->x, e.x);
        EXPECT_DOUBLE_EQ(t->y, e.y);
        EXPECT_EQ(t->font.name, "Arial");
        EXPECT_EQ(t->font.size, 9);
        EXPECT_TRUE(t->font.bold);
    }
    // Bill 6's city line comes after all four lines above it.
    int cityLines = 0;
    // All five labels carry this same city line, so a search by text alone could not tell them
    // apart; the place decides.
    for (const RecordingCanvas::Text& t : c.texts())
        if (t.text == "OAKVALE, PA.  12345 6789" && t.x == 100 && t.y == 2050 + 5 * lh)
            ++cityLines;
    EXPECT_EQ(cityLines, 1);
    // Name, street and city on five labels, plus the co-owner and second address of bill 6, make
    // 17. Empty lines are not printed as texts.
    EXPECT_EQ(c.texts().size(), 5 * 3 + 2);
}

TEST_F(LabelWindowTest, StartingPositionsAndSheets)
{
    // A start of 5 skips four positions, so 27 labels end at position 4 + 27 = 31, the first of
    // sheet 2. Starting at 31 passes over a whole sheet, which still counts as a page.
    const struct { const char* name; int bills; const char* start; int pages; int lastPage; double lastX, lastY; } cases[] = {
        {"position 5: row 2, column 2", 1, "5", 1, 1, 4050, 2050},
        {"position 31: the second sheet's top left", 1, "31", 2, 2, 100, 600},
        {"position 0 is position 1", 1, "0", 1, 1, 100, 600},
        {"a negative position is position 1", 1, "-7", 1, 1, 100, 600},
        {"thirty fill one sheet, no blank sheet after", 30, "1", 1, 1, 8000, 13650},
        {"the thirty-first begins a sheet", 31, "1", 2, 2, 100, 600},
        {"from position 5 the 27th label begins sheet 2", 27, "5", 2, 2, 100, 600},
    };
    const double lh = lineHeight();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case numbers its bills from 1 again, so the earlier ones have to go.
        database.exec("Delete from LKMaster");
        insertREs(1, c.bills);
        laser().clearRecording();
        dialogs.clear();
        frmREPrint3UpLabels& w = re();
        w.txtStartLabelNumber->setText(c.start);
        w.cmdPrint_Click();
        expectCountMessage(QString::number(c.bills));
        const RecordingCanvas& r = laser();
        ASSERT_EQ(r.documents().size(), 1);
        EXPECT_EQ(r.documents()[0].pages, c.pages);
        const RecordingCanvas::Text* last = r.find(QStringLiteral("OWNER %1").arg(c.bills));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->page, c.lastPage);
        EXPECT_DOUBLE_EQ(last->x, c.lastX);
        // One line height below the label's top, because the first line is empty.
        EXPECT_DOUBLE_EQ(last->y, c.lastY + lh);
        // Skipped positions show nothing.
        EXPECT_EQ(r.texts().size(), 3 * c.bills);
    }
}

TEST_F(LabelWindowTest, UnpaidModeAndExemptBills)
{
    insertRE("1");                                                                   // owes all
    insertRE("2", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}});      // paid: not selected
    insertRE("3", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "P"},
                   {"Payment1", 140.0}, {"Payment2", 130.0}, {"Payment3", 130.0}});  // owes Payment3
    insertRE("4", {{"TPayFlag", "F"}, {"SPayFlag", "F"}, {"County", 0.0}});          // county blank, owing nothing
    insertRE("5", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"},
                   {"Pay3Flag", "F"}, {"Payment1", 140.0}, {"Payment2", 130.0}, {"Payment3", 130.0}});  // all paid
    insertRE("6", {{"Exempt", "E"}});
    insertRE("7", {{"Exempt", "N"}, {"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}});
    // A version that owes nothing on the county: the amounts come from it, the flags from the bill.
    insertRE("8", {{"AdjFlag", "A"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}});
    database.insert("LKAdjust", {{"BillNo", billNo("8")}, {"AdjNo", 1}, {"AdjDate", "2014-05-01"},
                                 {"Name", "VERSION NAME"}, {"County", 0.0}});
    // Flags as the table's default writes them: the empty text is the same blank as a space.
    insertRE("9", {{"CPayFlag", ""}, {"TPayFlag", "F"}, {"SPayFlag", "F"}, {"Pay1Flag", ""}, {"Pay2Flag", ""},
                   {"Pay3Flag", ""}});
    // The school is on installments and only the third is open, its flag being the empty text, so
    // 130.00 is owed.
    insertRE("10", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"},
                    {"Pay3Flag", ""}, {"Payment1", 140.0}, {"Payment2", 130.0}, {"Payment3", 130.0}});
    insertRE("11", {{"Exempt", ""}});

    // Unpaid mode drops 2, 5 and 7, which are paid in full, and 4 and 8, whose blank county body
    // comes to 0.00. Bill 6 owes its taxes, so there only the exempts box decides.
    const struct { const char* name; bool unpaid; bool exempts; QStringList labelled; } cases[] = {
        {"all, exempts left out", false, false, {"1", "2", "3", "4", "5", "8", "9", "10", "11"}},
        {"all, exempts ticked", false, true, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
        {"unpaid, exempts left out", true, false, {"1", "3", "9", "10", "11"}},
        {"unpaid, exempts ticked", true, true, {"1", "3", "6", "9", "10", "11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        laser().clearRecording();
        dialogs.clear();
        frmREPrint3UpLabels& w = re();
        (c.unpaid ? w.optPrintUnpaids : w.optPrintAll)->setChecked(true);
        w.chkPrintExempts->setChecked(c.exempts);
        w.cmdPrint_Click();
        expectCountMessage(QString::number(c.labelled.size()));
        EXPECT_EQ(named(), c.labelled);
        // An adjustment supplies amounts, not the name on the label.
        EXPECT_EQ(laser().find("VERSION NAME"), nullptr);
    }
}

TEST_F(LabelWindowTest, NumberOfLabelsIsTestedAfterEachLabel)
{
    insertREs(1, 10);
    // Sorts before bill 1, so a limit of 3 that still reaches bill 3 shows that a bill passed over
    // does not use up the limit.
    insertRE("0", {{"TPayFlag", "F"}, {"SPayFlag", "F"}, {"County", 0.0}});  // selected, owes nothing: passed over
    // As the limit is tested after a label is placed, 0 and -4 still let one label out.
    const struct { const char* limit; const char* start; QStringList labelled; } cases[] = {
        {"3", "1", {"1", "2", "3"}},
        {"3", "8", {"1", "2", "3"}},  // skipped positions do not count
        {"0", "1", {"1"}},
        {"-4", "1", {"1"}},
        {"2.5", "1", {"1", "2"}},     // halves to the even number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.limit) + " from " + c.start);
        laser().clearRecording();
        dialogs.clear();
        frmREPrint3UpLabels& w = re();
        // Needed for bill 0 to be passed over; with all bills chosen it would be the first label.
        w.optPrintUnpaids->setChecked(true);
        w.txtNumberOfLabels->setText(c.limit);
        w.txtStartLabelNumber->setText(c.start);
        w.cmdPrint_Click();
        expectCountMessage(QString::number(c.labelled.size()));
        EXPECT_EQ(named(), c.labelled);
        // Reaching the limit must still end the document properly.
        EXPECT_TRUE(laser().documents().last().finished);
    }
}

TEST_F(LabelWindowTest, StartingBillAndEmptySelection)
{
    // The step from two to three digits matters here: unpadded, "99" would sort after "100" and be
    // selected when starting from 100.
    insertREs(99, 101);
    insertRE("A0002");
    frmREPrint3UpLabels& w = re();
    w.txtBillNo->setText("100");
    w.cmdPrint_Click();
    expectCountMessage("3");
    EXPECT_EQ(w.txtBillNo->text(), "  100");
    EXPECT_EQ(named(), QStringList({"100", "101", "A0002"}));

    // An empty starting bill is five blanks: from the first bill.
    dialogs.clear();
    laser().clearRecording();
    // Five blanks sort before every padded bill number in the table, so nothing is left out.
    w.txtBillNo->setText("");
    w.cmdPrint_Click();
    expectCountMessage("4");
    EXPECT_EQ(w.txtBillNo->text(), "     ");
    EXPECT_EQ(named(), QStringList({"99", "100", "101", "A0002"}));

    // An apostrophe is a value like any other; no bill number comes after it.
    dialogs.clear();
    laser().clearRecording();
    // Already five characters long, and it sorts after A0002, so no bill is selected. The row
    // count at the end shows that the apostrophe did no harm to the table.
    w.txtBillNo->setText("ZZZ'Z");
    w.cmdPrint_Click();
    expectCountMessage("0");
    EXPECT_TRUE(laser().texts().isEmpty());
    EXPECT_EQ(database.count("LKMaster"), 4);
}

TEST_F(LabelWindowTest, InputsAreCheckedBeforeThePrinter)
{
    insertREs(1, 2);
    // The number of labels is checked first, so the third case names that box though both are
    // wrong. Only a truly empty box is "not specified"; two blanks are "not numeric", and so are
    // whole numbers beyond the 32-bit range. Both boxes share the same message texts, so title and
    // focus tell them apart.
    const struct { const char* labels; const char* start; const char* title; const char* text; bool focusOnLabels; } cases[] = {
        {"", "1", "Select Number Of Labels", "Number Of Bills Must Be Specified", true},
        {"abc", "1", "Select Number Of Labels", "Number Of Bills Must Be Numeric", true},
        {"  ", "", "Select Number Of Labels", "Number Of Bills Must Be Numeric", true},
        {"99999999999", "1", "Select Number Of Labels", "Number Of Bills Must Be Numeric", true},
        {"5", "", "Select Starting Label Number", "Number Of Bills Must Be Specified", false},
        {"5", "1x", "Select Starting Label Number", "Number Of Bills Must Be Numeric", false},
        {"5", "-3000000000", "Select Starting Label Number", "Number Of Bills Must Be Numeric", false},
    };
    // If the printer were looked up before the boxes were checked, these cases would show the
    // printer message instead.
    database.exec("Delete from tbl_Printers");  // not reached
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.labels) + "/" + c.start);
        dialogs.clear();
        frmREPrint3UpLabels& w = re();
        // Shown and active, so that the focus can move into the box.
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(w.window());
        w.txtBillNo->setText("1");
        w.txtNumberOfLabels->setText(c.labels);
        w.txtStartLabelNumber->setText(c.start);
        w.cmdPrint_Click();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, c.title);
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        // Still "1" without padding, and no record count: a refused input leaves the other boxes
        // untouched.
        EXPECT_EQ(w.txtBillNo->text(), "1");
        EXPECT_EQ(w.txtRecords->text(), "");
        EXPECT_TRUE(laser().documents().isEmpty());
        EXPECT_TRUE((c.focusOnLabels ? w.txtNumberOfLabels : w.txtStartLabelNumber)->hasFocus());
    }

    dialogs.clear();
    // Both boxes are valid now, so the run gets as far as the missing printer. The window stays
    // open afterwards, unlike after an integrity error.
    frmREPrint3UpLabels& w = re();
    w.txtNumberOfLabels->setText("5");
    w.txtStartLabelNumber->setText("1");
    w.cmdPrint_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Printer Error");
    EXPECT_EQ(dialogs.shown()[0].text, "There is currently no letter printer assigned.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_TRUE(windows().isLoaded<frmREPrint3UpLabels>());
    EXPECT_TRUE(laser().documents().isEmpty());
}

TEST_F(LabelWindowTest, AddressChangeLabelsAndTheIntegrityStop)
{
    insertRE("1", {{"CAddrFlag", "A"}, {"AdjFlag", "A"}});
    database.insert("LKAddress", {{"BillNo", billNo("1")}, {"AddrID", 1}, {"ADate", "2014-06-01"},
                                  {"Name", "OLD MOVE"}, {"Addr1", "OLD ST"},
                                  {"City", "X"}, {"State", "PA"}, {"ZipCode", "11111"}});
    // Both changes bear the same date, and the one with the higher AddrID is the one printed.
    database.insert("LKAddress", {{"BillNo", billNo("1")}, {"AddrID", 2}, {"ADate", "2014-06-01"},
                                  {"Name", "NEW OWNER"}, {"CoOwner", "NEW CO"},
                                  {"Addr1", "9 NEW RD"}, {"City", "ELMTON"}, {"State", "OH"}, {"ZipCode", "43001"},
                                  {"ZipCode2", "1234"}});
    // Gives the AdjFlag of bill 1 the row it calls for; otherwise the run would stop at this bill.
    database.insert("LKAdjust", {{"BillNo", billNo("1")}, {"AdjNo", 1}, {"AdjDate", "2014-05-01"}, {"Name", "VERSION NAME"},
                                 {"County", 100.0}});
    insertRE("2");
    // Broken both ways: the address change is told.
    insertRE("3", {{"CAddrFlag", "A"}, {"AdjFlag", "A"}});
    // A sound bill behind the broken one, to show that the run stops there and does not skip
    // ahead.
    insertRE("4");

    frmREPrint3UpLabels& w = re();
    w.cmdPrint_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Database Integrity Error");
    EXPECT_EQ(dialogs.shown()[0].text,
              "The system has detected an incomplete address change transaction. Please got to the UTILITIES menu "
              "and run the VERIFY DATA INTEGRITY option to correct this issue.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    // The window closes itself on this error, so the next run below has to show it anew.
    EXPECT_FALSE(windows().isLoaded<frmREPrint3UpLabels>());

    // The labels before the broken bill come out.
    const RecordingCanvas& c = laser();
    ASSERT_EQ(c.documents().size(), 1);
    // The document is ended, not cancelled, so the labels already placed are printed.
    EXPECT_TRUE(c.documents()[0].finished);
    EXPECT_FALSE(c.documents()[0].killed);
    EXPECT_EQ(c.printedTexts(), QStringList({"NEW OWNER", "NEW CO", "9 NEW RD", "ELMTON, OH.  43001 1234", "OWNER 2",
                                             "2 MAIN ST", "OAKVALE, PA.  12345 6789"}));

    // With only the version missing, its own message.
    dialogs.clear();
    // Completes the address side of bill 3, which leaves the missing adjustment as the only thing
    // to report.
    database.insert("LKAddress", {{"BillNo", billNo("3")}, {"AddrID", 1}, {"ADate", "2014-06-01"},
                                  {"Name", "THREE"}});
    re().cmdPrint_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "The system has detected an incomplete adjustment transaction. Please got to the UTILITIES menu and "
              "run the VERIFY DATA INTEGRITY option to correct this issue.");
}

TEST_F(LabelWindowTest, PerCapitaLabels)
{
    insertPC("1", {{"Addr2", "APT 1"}});
    insertPC("2", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}});
    // With a blank flag but nothing billed, this bill is labelled in the first run and left out of
    // the unpaid one.
    insertPC("3", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPerCapita", 0.0}});  // school blank, nothing billed
    // Exempt, with the default blank flags, so it owes its taxes and appears in both runs under
    // the name of its address change.
    insertPC("4", {{"Exempt", "E"}, {"CAddrFlag", "A"}});
    database.insert("PCAddress", {{"BillNo", billNo("4")}, {"AddrID", 1}, {"ADate", "2014-06-01"},
                                  {"Name", "RESIDENT MOVED"},
                                  {"Addr1", "2 NEW LN"}, {"City", "ELMTON"}, {"State", "PA"}, {"ZipCode", "12340"}});

    frmPCPrint3UpLabels& w = pc();
    EXPECT_EQ(w.windowTitle(), "Print 3 Up Labels");
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(192, 255, 255));
    w.chkPrintExempts->setChecked(true);
    w.cmdPrint_Click();
    expectCountMessage("4");
    EXPECT_EQ(named("RESIDENT "), QStringList({"1", "2", "3", "MOVED"}));
    const double lh = lineHeight();
    const RecordingCanvas::Text* name = laser().find("RESIDENT 1");
    ASSERT_NE(name, nullptr);
    // Two empty lines stand above the name on a per capita label, so the name is the third line
    // and Addr2 the fifth.
    EXPECT_DOUBLE_EQ(name->y, 600 + 2 * lh);
    const RecordingCanvas::Text* addr2 = laser().find("APT 1");
    ASSERT_NE(addr2, nullptr);
    EXPECT_DOUBLE_EQ(addr2->y, 600 + 4 * lh);
    EXPECT_NE(laser().find("ELMTON, PA.  12340 "), nullptr);

    dialogs.clear();
    laser().clearRecording();
    // The same window is used again, so the exempts box is still ticked and bill 4 stays in.
    w.optPrintUnpaids->setChecked(true);
    w.cmdPrint_Click();
    expectCountMessage("2");
    EXPECT_EQ(named("RESIDENT "), QStringList({"1", "MOVED"}));
}

// The windows print to the PDF pseudo-printer under a temporary home.
class PdfLabels : public LabelWindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the update below needs the printer row it inserts.
        // The home folder is set before any printing, since sheets looks for the PDFs in its
        // output folder.
        LabelWindowTest::SetUp();
        m_oldHome = qgetenv("LEVYKEEP_HOME");
        qputenv("LEVYKEEP_HOME", home.path().toUtf8());
        setPrinters(nullptr);
        setCurrentPrinterName(PrinterCanvas::pdfDeviceName());
        database.exec("Update tbl_Printers set DeviceName = 'PDF'");
    }
    void TearDown() override
    {
        // The base closes the windows while the home variable still points to the temporary
        // folder; only then is the old value put back.
        LabelWindowTest::TearDown();
        qputenv("LEVYKEEP_HOME", m_oldHome);
    }
    // The sheets of the one PDF written since the last call, as pdftotext reads them.
    QStringList sheets()
    {
        // Files returned by earlier calls are struck off the list. If not exactly one is left, the
        // result is empty and the caller's size check fails.
        const QDir out(home.filePath(QStringLiteral("output")));
        QStringList files = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        for (const QString& f : std::as_const(m_read))
            files.removeAll(f);
        if (files.size() != 1)
            return {};
        m_read << files.first();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), out.filePath(files.first()), QStringLiteral("-")});
        p.waitForFinished(60000);
        // pdftotext ends each page with a form feed, so the split leaves an empty piece at the
        // end, which is skipped. A page without any text at all would not be counted either.
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    }

    QTemporaryDir home;

private:
    QByteArray m_oldHome;
    QStringList m_read;
};

TEST_F(PdfLabels, ThirtyOneLabelsFillTwoSheets)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    insertREs(1, 31);
    insertPC("1");

    re().cmdPrint_Click();
    const QStringList reSheets = sheets();
    ASSERT_EQ(reSheets.size(), 2);
    // The blank after the 1 matters: without it, "OWNER 10" would match too.
    EXPECT_TRUE(reSheets[0].contains("OWNER 1 "));
    EXPECT_TRUE(reSheets[0].contains("OWNER 30"));
    // The layout mode of pdftotext may widen gaps, so any number of blanks is accepted before the
    // zip code.
    EXPECT_TRUE(reSheets[0].contains(QRegularExpression("OAKVALE, PA\\. +12345 6789")));
    EXPECT_FALSE(reSheets[0].contains("OWNER 31"));
    EXPECT_TRUE(reSheets[1].contains("OWNER 31"));

    pc().cmdPrint_Click();
    const QStringList pcSheets = sheets();
    ASSERT_EQ(pcSheets.size(), 1);
    EXPECT_TRUE(pcSheets[0].contains("RESIDENT 1"));
    EXPECT_TRUE(pcSheets[0].contains("1 OAK ST"));
    // The dialogs were not cleared between the two runs, so both messages are here, in order.
    EXPECT_EQ(dialogs.texts(), QStringList({"31 Labels Printed.", "1 Labels Printed."}));
}
