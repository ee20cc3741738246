#include "CollectorHands.h"
#include "PrintedByHand.h"
#include "FakePrinters.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "WidestTexts.h"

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

// The municipality's and the school district's names and every special tax's name at their
// widest, in ordinary, wide and accented capitals, on each type of report: each prints inside its
// own space, over no box, band or rule. The form's own captions that its white bands lift over the
// column rules, and the Total of line 17 on the frame's foot, stand where the form puts them.
TEST_F(Act169ByHand, WidestTextsPrintInsideTheirSpaces)
{
    database.insert("Spectax", {{"District", "00"}, {"Ward", "0"}, {"TaxKey", "1"}, {"TaxYear", "2014"}});
    for (const char* key : {"1", "2", "3"})
        database.insert("Spectax", {{"District", "14"}, {"Ward", "1"}, {"TaxKey", key}, {"TaxYear", "2014"}});
    RecordingCanvas& paper = printers.recorder("Office Laser");
    forEachWidest(database, paper, dialogs, [&](const WidestTexts& t) {
        for (int type = 0; type < 4; ++type) {
            SCOPED_TRACE(type);
            paper.clearRecording();
            dialogs.clear();
            frmAct169Report& w = ShowWindow<frmAct169Report>();
            w.cboMonth->setCurrentIndex(2);
            w.cboReportType->setCurrentIndex(type);
            ClickPrintOf(w.cmdPrint);
            EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
            QStringList given{t.installation.municipality.left(30)};
            if (type == 3)
                given << t.installation.school.left(30);
            expectPrintedClear(paper, given,
                               {"Amount Remitted During the Month (*)",
                                "Amount Paid with this Report Applicable to this Reporting Month",
                                "List Other Credit Adjustments (*)", "Total", "$"});
        }
    });
}
