#include "DemoMainWindow.h"

#include "bills/frmSchoolRETaxBillVennick.h"

// The district school bills read the rate row of the year they are printed in, which a fresh demo
// holds: the clock's year when it was made.
class DemoSchoolBills : public DemoMainWindow
{
protected:
    DemoSchoolBills() : DemoMainWindow({.today = QDate(2031, 3, 2)}) { demo.calendarYear = 2031; }
};

TEST_F(DemoSchoolBills, PrintOnAFreshDemo)
{
    auto& w = windows().show<frmSchoolRETaxBillVennick>();
    w.txtSBillNo->setText(QStringLiteral("1"));
    w.txtNumberOfMailers->setText(QStringLiteral("2"));
    w.cmdOK_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Printing Complete.")});
    // Every statement is of the calendar year's row.
    int statements = 0;
    for (const auto& t : printers.recorder(QStringLiteral("PDF")).texts()) {
        if (t.text.endsWith(QLatin1String(" STATEMENT OF REAL ESTATE TAXES"))) {
            ++statements;
            EXPECT_EQ(t.text, QStringLiteral("2031 STATEMENT OF REAL ESTATE TAXES"));
        }
    }
    EXPECT_GT(statements, 0);
}
