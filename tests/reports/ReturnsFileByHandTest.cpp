/*
 * Runs the returns file window with real mouse clicks against a temporary home folder and a small
 * database, then reads the file written to the desktop. SetUp stores one unpaid and one paid bill;
 * the test unticks the mail box, clicks Create and checks the message, the file and the closed
 * window.
 */
#include "CollectorHands.h"
#include "PrintedByHand.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include "platform/Settings.h"
#include "platform/WindowRegistry.h"
#include "reports/frmRECreateReturnsFile.h"

#include <QFile>
#include <gtest/gtest.h>

// Create Tax Returns File as the collector runs it: the mail to the tax claim office unticked with
// the mouse, a click on Create. The file on the desktop holds the unpaid bill, not the paid one.
class ReturnsFileByHand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings::setValue(QStringLiteral("Paths/ReturnsFolder"), home.path() + QStringLiteral("/RETURNS"));
        database.insert("tbl_District", {{"District", "39"}, {"Ward", "0"}});
        database.insert("Millfile", {{"District", "39"}, {"Ward", "0"}, {"TaxYear", "2014"}});
        // Bill 1 has a blank CPayFlag and is unpaid there; bill 2 has P in all three flags. The
        // number gives Control 000001, BillNo "    1" and the name OWNER 1.
        for (const auto& [n, flag] : {std::pair{1, " "}, {2, "P"}})
            database.insert("LKMaster", {{"District", "39"}, {"Ward", "0"}, {"Control", QStringLiteral("00000%1").arg(n)},
                                         {"BillNo", QStringLiteral("    %1").arg(n)},
                                         {"Name", QStringLiteral("OWNER %1").arg(n)}, {"CPayFlag", flag},
                                         {"TPayFlag", "P"}, {"SPayFlag", "P"}, {"TaxYear", "2014"},
                                         {"County", 100.0}, {"PCounty", 110.0}});
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        hands::settle();
    }

    TempHome home;
    TestDatabase database;
    ScriptedDialogs dialogs;
};

TEST_F(ReturnsFileByHand, MailUntickedAndCreatedWithTheMouse)
{
    auto& w = windows().show<frmRECreateReturnsFile>();
    ASSERT_TRUE(ShownActive(w));
    // The box starts ticked, so a single click unticks it; had it started clear, the click would
    // turn the mail on.
    ASSERT_TRUE(w.chkEmail->isChecked());
    hands::click(w.chkEmail);
    ASSERT_FALSE(w.chkEmail->isChecked());
    hands::click(w.cmdCreate);

    EXPECT_EQ(dialogs.texts(), QStringList{"Left For Collections File is created and on your desktop."});
    QFile file(home.desktop() + QStringLiteral("/RETURNS39-2014.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("OWNER 1"));
    EXPECT_FALSE(bytes.contains("OWNER 2"));
    // The second copy belongs to the mailing, so none may appear in the returns folder when the
    // box is clear.
    EXPECT_FALSE(QFile::exists(home.path() + QStringLiteral("/RETURNS/RETURNS39-2014.txt")));
    EXPECT_FALSE(windows().isLoaded<frmRECreateReturnsFile>());
}
