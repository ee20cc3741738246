// The file is judged ahead of a report's run once its window is drawn: the run then reads no
// table for its check while the file stays as it was, and still refuses what another program
// wrote since.
#include "SummaryFixture.h"

#include "platform/Handlers.h"
#include "platform/KeepAnswering.h"
#include "platform/WindowRegistry.h"
#include "reports/frmREPrintSummaryReport.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <cstdint>

namespace {

// Counts the statements the driver's connection runs that read a table whole for the check.
class CheckReads
{
public:
    explicit CheckReads(DatabaseConnection& db)
        : m_driver(reinterpret_cast<sqlite3*>(static_cast<std::uintptr_t>(
              db.scalar(QStringLiteral("select lk_connection_handle()")).toString().toULongLong())))
    {
        sqlite3_trace_v2(m_driver, SQLITE_TRACE_STMT, &CheckReads::traced, this);
    }
    ~CheckReads() { sqlite3_trace_v2(m_driver, 0, nullptr, nullptr); }
    int count() const { return m_count; }

private:
    static int traced(unsigned, void* self, void* statement, void*)
    {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && QByteArray(sql).contains("NOT INDEXED"))
            ++static_cast<CheckReads*>(self)->m_count;
        return 0;
    }
    sqlite3* m_driver;
    int m_count = 0;
};

} // namespace

class CheckAhead : public SummaryTest
{
};

TEST_F(CheckAhead, TheSummaryRunAsksTheFileAheadWhenItsWindowIsDrawn)
{
    master("    1", {{"County", 100.0}});
    row("LKReceipt", "    1", {{"Recnum", "R1"}, {"CPayFlag", "F"}, {"County", 100.0}});
    frmREPrintSummaryReport& w = windows().show<frmREPrintSummaryReport>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    {
        const CheckReads reads(database.db());
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        EXPECT_EQ(dialogs.texts(), QStringList({"Printing Complete."}));
        EXPECT_EQ(reads.count(), 0);
    }
    dialogs.clear();

    // Another program writes a flag outside its list after the window was drawn: the run asks again.
    frmREPrintSummaryReport& again = windows().show<frmREPrintSummaryReport>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    QCoreApplication::processEvents();
    database.execDirect(QStringLiteral("Update LKReceipt set CPayFlag = 'Q'"));
    const int printed = letterPrinter().pageCount();
    QTest::mouseClick(again.cmdPrint, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(
        "The table LKReceipt holds a CPayFlag of 'Q' in receipt "));
    EXPECT_EQ(letterPrinter().pageCount(), printed);
    dialogs.clear();
}

// A window shown by a handler that then lets the window system through, as a run does: the call
// to judge comes inside the handler, which judges nothing; the file is judged once the handler
// has returned, and the run then reads no table for its check.
TEST_F(CheckAhead, AJudgementCalledInsideAHandlerIsMadeOnceTheHandlerHasReturned)
{
    master("    1", {{"County", 100.0}});
    row("LKReceipt", "    1", {{"Recnum", "R1"}, {"CPayFlag", "F"}, {"County", 100.0}});
    frmREPrintSummaryReport* w = nullptr;
    {
        const CheckReads inside(database.db());
        RunTrapped([&] {
            w = &windows().show<frmREPrintSummaryReport>();
            for (int answered = 0; answered < 3; ++answered) {
                keepAnswering();
                while (!answerIsDue())
                    QThread::msleep(10);
            }
        });
        EXPECT_EQ(inside.count(), 0) << "judged inside the handler";
    }
    ASSERT_TRUE(w);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const CheckReads reads(database.db());
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList({"Printing Complete."}));
    EXPECT_EQ(reads.count(), 0) << "the judgement called inside the handler was never made";
}
