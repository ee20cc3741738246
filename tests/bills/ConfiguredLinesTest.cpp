/*
 * Prints the tax bills and second notices with two sets of configured collector lines, and fails
 * if texts overlap, run past the printable edge or, for the demo's lines, come out missing or cut.
 * The lines are read from a freshly made demo database or built at full width, then written into
 * the fixture's Millfile rows. A table pairs each run with a clock date and the lines it must
 * show. The recording printer and the dialogs are cleared before each run, so a failure belongs to
 * the one kind and set named in the trace.
 */
#include "NoticeFixture.h"

#include "common/Text.h"
#include "platform/WindowRegistry.h"
#include "bills/frmPCPrintSecondNotices.h"
#include "bills/frmPCPrintTaxBills.h"
#include "bills/frmREPrintSecondNotices.h"
#include "bills/frmREPrintTaxBills.h"
#include "bills/frmSchoolRETaxBillVennick.h"
#include "makedb/DemoDistrict.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using Lines = QMap<QString, QString>;  // Line1 ... LateLine7

// The collector's lines as the demo district configures them.
Lines demoLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.mdb"));
    makedb::makeDemoDataFile(path, {.parcels = 5, .taxpayers = 5, .distributionsFolder = {}});
    // Declared after dir, so it is destroyed before dir removes the folder it reads from.
    SqliteFile file(path, SqliteFile::Mode::ReadOnly);
    Lines lines;
    for (const QString& prefix : {QStringLiteral("Line"), QStringLiteral("LateLine")}) {
        for (int n = 1; n <= 7; ++n) {
            const QString column = prefix + QString::number(n);
            // A column name cannot be a bound parameter, so it is built into the statement from
            // the fixed prefix and number.
            const std::string sql = "Select " + column.toStdString() + " from Millfile where District <> '00'";
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(file.handle(), sql.c_str(), -1, &stmt, nullptr);
            // The text belongs to the statement, so it is copied into a QString before the
            // finalize. Without a row the key stays absent, and configure then leaves that column
            // as it was.
            if (sqlite3_step(stmt) == SQLITE_ROW)
                lines[column] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
        }
    }
    return lines;
}

// Every line at the 50 characters its box in the rate window takes, in wide capitals.
Lines fullLines()
{
    Lines lines;
    // Line3 becomes "L3 " followed by 47 Ws. LateLine3 gets the same text, as both prefixes begin
    // with L.
    for (const QString& prefix : {QStringLiteral("Line"), QStringLiteral("LateLine")}) {
        for (int n = 1; n <= 7; ++n)
            lines[prefix + QString::number(n)] = (prefix.left(1) + QString::number(n) + QLatin1Char(' ')).leftJustified(50, QLatin1Char('W'));
    }
    return lines;
}

// The bills of both fixtures' kinds, every district's rate row holding the lines under test.
class ConfiguredLines : public NoticeFixture
{
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        insertREBills();
        insertPCBills();
        // Comes after the inserts because an update reaches only rows already there. The trim
        // drops the padding of the bill number, so a bill 7 gets the map number 01-002-0007.
        database.exec("Update LKMaster set Map = '01-002-000' || trim(BillNo), DeedRef = ' 1234-567 '");
    }
    void configure(const Lines& lines)
    {
        // One update per column. Both sets go into the same rows, and fullLines holds all fourteen
        // keys, so nothing of the demo's lines is left when the second set is tested.
        for (auto it = lines.begin(); it != lines.end(); ++it)
            database.exec(QStringLiteral("Update Millfile set %1 = %2 where District <> '00'").arg(it.key(), SqlLiteral(it.value())));
    }
};

struct Kind
{
    const char* name;
    QDate today;
    std::function<void()> run;  // fills the window as a collector would and presses OK
    const char* prefix;         // the configured lines it prints: Line1 ... or LateLine1 ...
    int lines;                  // ... up to this one
};

} // namespace

TEST_F(ConfiguredLines, NoTextOfABillOrNoticePrintsOverAnother)
{
    auto bills = [&](bool school) {
        auto& w = show<frmREPrintTaxBills>();
        w.txtNumberOfMailers->setText("99");
        (school ? w.optBillLate : w.optBillEarly)->setChecked(true);
        w.chkPrintAddr->setChecked(true);
        w.chkPrintHomestead->setChecked(school);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    };
    auto pcBills = [&](bool early, bool second) {
        auto& w = show<frmPCPrintTaxBills>();
        w.txtNumberOfMailers->setText("99");
        (early ? w.optBillEarly : w.optBillLate)->setChecked(true);
        w.chkSecondNotice->setChecked(second);
        w.chkPrintAddr->setChecked(true);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    };
    auto schoolBills = [&] {
        auto& w = show<frmSchoolRETaxBillVennick>();
        w.txtSBillNo->setText("1");
        w.txtNumberOfMailers->setText("99");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    };
    // Takes the common base window, so the same steps serve the real estate and the per capita
    // notices. The caller decides which window is shown.
    auto notices = [&](SecondNoticeWindow& w, bool county) {
        w.txtSBillNo->setText("1");
        w.optBillBoth->setChecked(true);
        w.chkPrintAddr->setChecked(true);
        (county ? w.optCountyNotice : w.optVorlaneNotice)->setChecked(true);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    };
    const QDate spring(2014, 4, 15), summer(2014, 7, 1), winter(2014, 12, 5);
    // The run functions capture the lambdas above by reference, so this table must not outlive the
    // test body. Bills are held to seven lines, notices to the first three.
    const Kind kinds[] = {
        {"real estate county bills", spring, [&] { bills(false); }, "Line", 7},
        {"real estate school bills", spring, [&] { bills(true); }, "LateLine", 7},
        {"per capita early bills", spring, [&] { pcBills(true, false); }, "Line", 7},
        {"per capita late bills", spring, [&] { pcBills(false, false); }, "LateLine", 7},
        {"per capita second notice bills", spring, [&] { pcBills(true, true); }, "Line", 7},
        {"district school bills", summer, schoolBills, "Line", 7},
        {"real estate standard notices", winter, [&] { notices(show<frmREPrintSecondNotices>(), false); }, "Line", 3},
        {"real estate county notices", winter, [&] { notices(show<frmREPrintSecondNotices>(), true); }, "Line", 3},
        {"per capita standard notices", winter, [&] { notices(show<frmPCPrintSecondNotices>(), false); }, "Line", 3},
        {"per capita county notices", winter, [&] { notices(show<frmPCPrintSecondNotices>(), true); }, "Line", 3},
    };
    // The demo's lines are a collector's own: they fit their room and print whole.
    const struct { const char* name; Lines lines; bool whole; } configured[] = {
        {"the demo's lines", demoLines(), true}, {"50-character lines", fullLines(), false}};
    for (const auto& lines : configured) {
        configure(lines.lines);
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + " with " + lines.name);
            clock.set(kind.today);
            laser().clearRecording();
            dialogs.clear();
            kind.run();
            // Several kinds use the same window class, so the windows are closed before the next
            // kind shows its own.
            windows().closeAllExcept();
            EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
            // An empty recording would pass both the overlap and the edge check without proving
            // anything.
            ASSERT_FALSE(laser().texts().isEmpty());
            const QStringList over = laser().overprinted();
            EXPECT_TRUE(over.isEmpty()) << over.size() << " overprinted: " << over.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(laser().pastPrintableEdge(), QStringList());
            // A 50-character line may be shortened to fit its room, so that set is tested only for
            // overlap and for the edge.
            if (!lines.whole)
                continue;
            for (int n = 1; n <= kind.lines; ++n) {
                const QString line = lines.lines.value(QLatin1String(kind.prefix) + QString::number(n));
                if (line.isEmpty())
                    continue;
                EXPECT_NE(laser().find(line), nullptr) << "not printed: " << line.toStdString();
                // A text that is the line's beginning but not all of it (a tax label such as
                // "SCHOOL" is shorter than any cut this test meets).
                QStringList cut;
                // Finding one whole copy is not enough, since the line could be printed again
                // elsewhere in shortened form. For a 20-character line, its first 12 characters
                // printed alone are reported, its first 7 are not.
                for (const QString& printed : laser().printedTexts()) {
                    if (printed.size() >= 8 && printed != line && line.startsWith(printed) && !cut.contains(printed))
                        cut << printed;
                }
                EXPECT_EQ(cut, QStringList());
            }
        }
    }
}
