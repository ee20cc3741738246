#include "CollectorHands.h"
#include "PrintedByHand.h"
#include "FakePrinters.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "reports/frmAct169Report.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

// The Act 169 report as the collector prints it: the month and the report type chosen by keys in
// their lists, Tab between them, a click on Print. A borough with one real estate bill of 100.00
// to the county, never adjusted nor paid: March begins and ends with it.
class Act169ByHand : public ReportWindowByHand
{
protected:
    void SetUp() override
    {
        for (const char* t : {"tbl_District", "Millfile", "tbl_TwpBoro", "Spectax", "tbl_Printers", "tbl_DisbDates"})
            database.exec(QStringLiteral("Delete from %1").arg(QLatin1String(t)));
        database.insert("tbl_District", {{"District", "14"}, {"Ward", "1"}});
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SD", 2.0}, {"SP", 10.0}});
        database.insert("Millfile", {{"District", "14"}, {"Ward", "1"}, {"TaxYear", "2014"}, {"TD", 2.0}, {"TP", 10.0}});
        database.insert("tbl_TwpBoro", {{"District", "14"}, {"Ward", "1"}, {"TwpBoro", "ALPHA"},
                                        {"SchoolName", "BETA AREA"}, {"BTFlag", "B"}});
        database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
        database.insert("LKMaster", {{"BillNo", "    1"}, {"Control", "000001"}, {"County", 100.0}});
    }
};

TEST_F(Act169ByHand, MonthAndTypeChosenByKeysAndPrintedWithTheMouse)
{
    frmAct169Report& w = ShowWindow<frmAct169Report>();
    ASSERT_TRUE(ShownActive(w));
    for (int i = 0; i < 10 && !w.cboMonth->hasFocus(); ++i)
        hands::tab();
    hands::type(w.cboMonth, "March");
    EXPECT_EQ(w.cboMonth->currentText(), "March");
    hands::tab();
    hands::type(w.cboReportType, "County");  // a blank would open the list
    EXPECT_EQ(w.cboReportType->currentIndex(), 0);
    hands::click(w.cmdPrint);
    QCoreApplication::processEvents();

    EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
    EXPECT_FALSE(windows().isLoaded<frmAct169Report>());
    const RecordingCanvas& paper = printers.recorder("Office Laser");
    ASSERT_EQ(paper.documents().size(), 1);
    const QStringList printed = paper.printedTexts();
    for (const char* t : {"County RE Report", "For The Month Of March, 2014", "ALPHA Taxing District", "$100.00"})
        EXPECT_TRUE(printed.contains(QLatin1String(t))) << t;
    EXPECT_FALSE(printed.contains("For The Month Of April, 2014"));
}
