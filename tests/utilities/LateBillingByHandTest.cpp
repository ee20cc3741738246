#include "CollectorHands.h"
#include "PrintedByHand.h"
#include "ShownMainWindow.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "utilities/frmLateBillingRoutines.h"

#include "FakePrinters.h"
#include "LateBillingFixture.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

// The late billing as the collector runs it: the window opened over the main window, the warning
// answered, three steps ticked with the mouse (the exoneration's caption is two lines high) and
// Run clicked; the real report window prints today's exonerations unattended. The fixture's two
// added bills and one bill whose county share was exonerated are written; every row is checked.
class LateBillingByHand : public LateBillingData
{
protected:
    void SetUp() override
    {
        LateBillingData::SetUp();
        addedRealEstateBills();
        database.insert("LKMaster", {{"Control", "000101"}, {"BillNo", "  101"}, {"Name", "O'BRIEN PAT"},
                                     {"AdjFlag", "A"}, {"Library", 30.0}});
        database.insert("LKAdjust",
                        {{"Control", "000101"}, {"BillNo", "  101"}, {"AdjNo", 1}, {"Name", "O'BRIEN PAT"},
                         {"Addr1", "1 MAIN ST"}, {"Map3", "01"}, {"AssLand", 1000.0}, {"AssImpr", 4000.0},
                         {"Twp", 50.0}, {"DTwp", 49.0}, {"PTwp", 55.0}, {"School", 200.0}, {"DSchool", 196.0},
                         {"PSchool", 220.0}, {"Payment1", 70.0}, {"ExcFace", 10.0}, {"DExcFace", 9.8},
                         {"PExcFace", 11.0}, {"AdjDate", "2014-05-01"}, {"Reason", "COUNTY EXONERATION"},
                         {"AdjFlag", "A"}});
        // What the report heading reads, and the letter printer it prints on.
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}});
        database.insert("tbl_County", {{"County", "OSTREY"}});
        database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    }
    void TearDown() override { ResetProgramState(); }

    ScriptedDialogs dialogs;
    FakePrinters printers;
    ShownMainWindow shown;
};

TEST_F(LateBillingByHand, StepsTickedWithTheMouseAndRun)
{
    const Rows masters = rows("LKMaster", "BillNo");
    const Rows versions = rows("LKAdjust", "BillNo || '/' || AdjNo");

    auto& w = windows().show<frmLateBillingRoutines>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.main));
    hands::settle();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "WARNING!!!");
    dialogs.clear();

    for (QCheckBox* box : {w.chkREUpdateAdds, w.chkREExonerations, w.chkREPrintExonerations2})
        hands::click(box);
    for (QCheckBox* box : w.stepBoxes())
        EXPECT_EQ(box->isChecked(), box == w.chkREUpdateAdds || box == w.chkREExonerations
                                        || box == w.chkREPrintExonerations2)
            << box->text().toStdString();
    // Clicks inside the window do not bring the warning back.
    EXPECT_TRUE(dialogs.shown().empty());

    QPointer<frmLateBillingRoutines> window = &w;
    hands::click(w.cmdRunRoutines);
    QCoreApplication::processEvents();

    EXPECT_EQ(dialogs.texts(), QStringList{"Late Billing Routines have been completed SUCCESSFULLY!"});
    EXPECT_TRUE(!window || !windows().isLoaded(window.data()));
    EXPECT_FALSE(LateBillingRun);

    expectRows(rows("LKMaster", "BillNo"), refiguredAddedMasters(masters));

    // The exonerated bill gets a copy of its latest version with both late bodies at 0, dated today.
    Rows expectedVersions = refiguredAddedVersions(versions);
    expectedVersions["  101/2"] = versions.at("  101/1");
    QVariantMap exonerated{{"AdjNo", 2}, {"AdjDate", "2015-03-10"}, {"Reason", "UPDATED FROM LATE BILLING ROUTINE"},
                           {"AdjFlag", "A"}, {"Payment1", 0.0}, {"ExcFace", 0.0}, {"DExcFace", 0.0}, {"PExcFace", 0.0}};
    for (const char* c : {"Twp", "S1Face", "S2Face", "S3Face", "School", "Sch1Face"})
        exonerated.insert(amounts(c, 0, 0, 0));
    change(expectedVersions, "  101/2", exonerated);
    expectRows(rows("LKAdjust", "BillNo || '/' || AdjNo"), expectedVersions);

    // Today's report lists the exoneration alone: bill 101's second version, its municipal 50.00
    // and school 200.00 taken off; the reason cut short before the date column.
    const RecordingCanvas& page = printers.recorder(QStringLiteral("Office Laser"));
    ASSERT_EQ(page.documents().size(), 1);
    for (const char* text : {"Transactions From 03/10/2015 To 03/10/2015", "O'BRIEN PAT", "101-2",
                             "UPDATED FROM LATE BILLING ROU", "-$250.00", "-$50.00", "-$200.00",
                             "Total Transactions:       1"})
        EXPECT_TRUE(PrintedAnywhere(page, text)) << text;
    EXPECT_FALSE(PrintedAnywhere(page, "ADDED ONE"));
    EXPECT_FALSE(PrintedAnywhere(page, "A0001"));
}
