// An amount in the data file that the program cannot hold as money (a file another tool changed,
// or a backup of one restored): every window that meets it says which bill or receipt and which
// column, under its own title, and writes and prints nothing.

#include "app/frmLevykeep.h"
#include "platform/ProgramState.h"
#include "platform/Settings.h"
#include "platform/WindowRegistry.h"
#include "bills/frmREAdjustTaxBill.h"
#include "db/ColumnLimits.h"
#include "bills/frmREPrintTaxBills.h"
#include "distribution/frmREDistributeReceipts.h"
#include "makedb/DemoDistrict.h"
#include "payments/frmPCReceivePayment.h"
#include "payments/frmREReceivePayment.h"
#include "receipts/frmREVoidReceipt.h"
#include "reports/ReceiptReport.h"
#include "reports/frmREPrintLeftForCollectionReport.h"
#include "reports/frmREPrintReceiptReport.h"

#include "DataFileRows.h"
#include "DemoMainWindow.h"
#include "PdfOutput.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

class OutOfRangeAmounts;

namespace {

// Answers as a collector who goes on: Yes, OK, and the proposed text of an input box (one copy).
class AgreeingDialogs : public ScriptedDialogs
{
public:
    DialogAnswer message(const QString& title, const QString& text, DialogIcon icon, DialogButtons buttons) override
    {
        if (buttons == DialogButtons::YesNo || buttons == DialogButtons::YesNoCancel)
            answer(DialogAnswer::Yes);
        else if (buttons != DialogButtons::Ok)
            answer(DialogAnswer::Ok);
        return ScriptedDialogs::message(title, text, icon, buttons);
    }
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& defaultText) override
    {
        type(defaultText);
        return ScriptedDialogs::input(title, prompt, defaultText);
    }
};

void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

struct AmountCase
{
    const char* name;
    const char* table;   // the row changed by another tool
    const char* column;
    double value;
    bool receipt;        // an undistributed receipt of the first bill, else the first bill itself
    std::function<void(OutOfRangeAmounts&)> run;  // the collector's keys and clicks
    const char* title;   // the window's
    const char* before = "";  // the window's own words before the reason
    // A run over the whole file, which asks the file first and tells the value in the judgement's words.
    bool asksTheFileFirst = false;
    // A window that judges the bill's amounts as stored when it calls the bill up, and refuses in
    // the words of a stored value beyond the table, as a warning.
    bool judgesTheLookUp = false;
};

void PrintTo(const AmountCase& c, std::ostream* os)
{
    *os << c.name;
}

const QString Recnum = QStringLiteral("201407200001");

} // namespace

class OutOfRangeAmounts : public ::testing::TestWithParam<AmountCase>
{
public:
    QString billNo;  // the first bill of the table, as stored

protected:
    void SetUp() override
    {
        ResetProgramState();
        ASSERT_NO_FATAL_FAILURE(startOnSmallDemo(database, main));
        pdf.emplace(database);
        QDir().mkpath(distributions());
    }
    void TearDown() override
    {
        closeProgram(main);
        dialogs.verify();
    }

    static QString distributions() { return Paths::programFolder() + QStringLiteral("/Distributions"); }

    AgreeingDialogs dialogs;
    TempHome home;
    TestDatabase database;
    std::optional<PdfOutput> pdf;
    std::unique_ptr<frmLevykeep> main;
};

namespace {

template <class W>
void callUpBill(OutOfRangeAmounts& t)
{
    auto& w = windows().show<W>();
    typeInto(w.txtBillNo, t.billNo.trimmed());
    QTest::keyClick(w.txtBillNo, Qt::Key_Tab);
}

const AmountCase Cases[] = {
    {"RealEstatePayment", "LKMaster", "School", 1e16, false, callUpBill<frmREReceivePayment>, "Receive Payment", "",
     false, true},
    {"PerCapitaPayment", "PCMaster", "SPerCapita", -1e300, false, callUpBill<frmPCReceivePayment>,
     "Receive Payment", "", false, true},
    {"AdjustTaxBill", "LKMaster", "School", 1e16, false,
     [](OutOfRangeAmounts& t) {
         auto& w = windows().show<frmREAdjustTaxBill>();
         w.cboAction->setFocus();
         QTest::keyClick(w.cboAction, Qt::Key_Down);  // "Adjust An Existing Tax Bill"
         callUpBill<frmREAdjustTaxBill>(t);
     },
     "Adjust Tax Bill", "", false, true},
    {"VoidReceipt", "LKReceipt", "School", 1e16, true,
     [](OutOfRangeAmounts&) {
         auto& w = windows().show<frmREVoidReceipt>();
         typeInto(w.txtRecnum, Recnum);  // the twelfth character calls it up
     },
     "Void Receipt"},
    {"LeftForCollection", "LKMaster", "School", 1e300, false,
     [](OutOfRangeAmounts&) { QTest::mouseClick(windows().show<frmREPrintLeftForCollectionReport>().cmdPrint,
                                                Qt::LeftButton); },
     "Print Left For Collections Report", "", true},
    {"TaxBills", "LKMaster", "School", 1e16, false,
     [](OutOfRangeAmounts&) {
         auto& w = windows().show<frmREPrintTaxBills>();
         w.txtBillNo->clear();
         typeInto(w.txtNumberOfMailers, QStringLiteral("300"));
         QTest::mouseClick(w.cmdOK, Qt::LeftButton);
     },
     "Print Real Estate Tax Bills", "", true},
    {"DistributeReceipts", "LKReceipt", "School", 1e16, true,
     [](OutOfRangeAmounts&) {
         auto& w = windows().show<frmREDistributeReceipts>();
         QTest::mouseClick(w.chkSchool, Qt::LeftButton);
         QTest::mouseClick(w.cmdDistribute, Qt::LeftButton);
     },
     "Distribute Receipts", "", true},
    {"ReceiptsForDeposit", "LKReceipt", "School", 1e16, true,
     [](OutOfRangeAmounts&) {
         ReceiptReportOrder = "RECN";
         auto& w = windows().show<frmREPrintReceiptReport>();
         typeInto(w.txtStartDateEntered, QStringLiteral("07/01/2014"));
         typeInto(w.txtEndDateEntered, QStringLiteral("07/31/2014"));
         QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
     },
     "Print Receipt Report", "", true},
};

} // namespace

TEST_P(OutOfRangeAmounts, TheMessageNamesTheBillAndColumnAndNothingIsWrittenOrPrinted)
{
    const AmountCase& c = GetParam();
    const QString master = QLatin1String(c.table) == QLatin1String("PCMaster") ? "PCMaster" : "LKMaster";
    billNo = database.scalar("select BillNo from " + master + " order by BillNo limit 1").toString();
    ASSERT_FALSE(billNo.isEmpty());
    // Another tool's writing, beside the program's connection.
    const QString value = QString::number(c.value, 'g', 17);
    if (c.receipt)
        database.execDirect("insert into LKReceipt (BillNo, Recnum, Name, RDate, School, SPayFlag) values ('" + billNo
                            + "', '" + Recnum + "', 'ANOTHER TOOL', '2014-07-20', " + value + ", 'F')");
    else
        database.execDirect(QStringLiteral("update %1 set %2 = %3 where BillNo = '%4'")
                                .arg(QLatin1String(c.table), QLatin1String(c.column), value, billNo));
    const QStringList before = rowsOf(database.dataFile());

    c.run(*this);

    const QString whose = c.receipt ? "Receipt 2014-07-20-0001" : "Bill " + billNo.trimmed();
    QString expected = QLatin1String(c.before) + QStringLiteral("%1 holds %2 in %3, which is not an amount the program can hold.")
                           .arg(whose, QString::number(c.value, 'g', 15), QLatin1String(c.column));
    if (c.asksTheFileFirst || c.judgesTheLookUp)
        expected = QStringLiteral("The table %1 holds %5 of %3 in %4; the program's %2 runs from "
                                  "-922,337,203,685,477.50 to 922,337,203,685,477.50.")
                       .arg(QLatin1String(c.table), QLatin1String(c.column),
                            c.value == 1e300    ? QStringLiteral("1.0e+300")
                            : c.value == -1e300 ? QStringLiteral("-1.0e+300")
                                                : QStringLiteral("1.0e+16"),
                            c.receipt ? QStringLiteral("receipt 2014-07-20-0001") : "bill " + billNo.trimmed(),
                            ColumnLimits::withArticle(QLatin1String(c.column)));
    if (c.judgesTheLookUp)
        expected += QStringLiteral(" The program does not change such a value: Verify Data Integrity names it, to be "
                                   "corrected before this is done again.");
    const DialogIcon icon = c.judgesTheLookUp ? DialogIcon::Exclamation : DialogIcon::Critical;
    QStringList boxes;
    int told = 0;
    for (const ScriptedDialogs::Box& box : dialogs.shown()) {
        boxes << box.title + ": " + box.text;
        told += box.title == c.title && box.text == expected && box.icon == icon;
    }
    EXPECT_EQ(told, 1) << "expected once " << c.title << ": " << expected.toStdString() << "\nshown:\n"
                      << boxes.join('\n').toStdString();
    EXPECT_EQ(rowsOf(database.dataFile()), before);
    EXPECT_EQ(pdf->files(), QStringList());
    EXPECT_EQ(QDir(distributions()).entryList(QDir::Files), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Windows, OutOfRangeAmounts, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });
