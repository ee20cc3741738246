/*
 * Runs the same test body against two data file mail windows, pressing the button through
 * hands::click, and compares what the user saw with what the SMTP sink received. The fixture
 * writes the district row and the recipient that the expected subject and address come from, and a
 * MailCase parameter supplies the window. The sink must be running before the click, and deferred
 * deletes must be processed after it, before the window registry is asked what is still loaded.
 */
#include "CollectorHands.h"
#include "ShownMainWindow.h"
#include "platform/Mailer.h"
#include "platform/ProgramState.h"
#include "platform/Settings.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "utilities/frmEmailDataFile.h"
#include "utilities/frmEmailDataFileCounty.h"

#include "ScriptedDialogs.h"
#include "SmtpSink.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Both data file mail windows as the collector uses them: one click on Zip And Email.
namespace {

struct MailCase
{
    // open is a function because parameters are built before a fixture exists; the window is
    // created when the test body calls it.
    const char* name;
    std::function<EmailDataFileWindow&()> open;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in MailCase's namespace.
void PrintTo(const MailCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

class EmailDataFileByHand : public ::testing::Test, public ::testing::WithParamInterface<MailCase>
{
protected:
    void SetUp() override
    {
        ResetProgramState();
        database.insert("tbl_District", {{"District", "05"}, {"Ward", "1"}});
        Settings::setValue("Mail/DataFileMailRecipient", "office@example.org");
        Mailer::forgetPassword();
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Mailer::forgetPassword();
    }

    TempHome home;
    TestDatabase database;
    ScriptedDialogs dialogs;
    ShownMainWindow shown;
};

TEST_P(EmailDataFileByHand, ZippedAndMailedWithOneClick)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    EmailDataFileWindow& w = GetParam().open();
    hands::click(w.cmdZipAndEmail);
    // No event loop runs here, so the closed window is freed by this call. Don't use w after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(dialogs.texts(), QStringList{"Ostrey County Levykeep Data File has been E-Mailed"});
    const auto messages = sink.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].recipients, QStringList{"office@example.org"});
    EXPECT_EQ(messages[0].subject, "Ostrey County Levykeep Data File - District 05-1");
    ASSERT_EQ(messages[0].attachments.size(), 1u);
    EXPECT_EQ(messages[0].attachments[0].name, "levykeep.zip");
    QFile zip(database.folder() + "/levykeep.zip");
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    EXPECT_EQ(messages[0].attachments[0].data, zip.readAll());
    EXPECT_FALSE(windows().isLoaded<frmEmailDataFile>() || windows().isLoaded<frmEmailDataFileCounty>());
    EXPECT_TRUE(Connection().isOpen());
}

// The last argument makes each name the test's suffix, as in ZippedAndMailedWithOneClick/Vorlane,
// so names must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    BothOffices, EmailDataFileByHand,
    ::testing::Values(MailCase{"Vorlane", [] () -> EmailDataFileWindow& { return ShowWindow<frmEmailDataFile>(); }},
                      MailCase{"County", [] () -> EmailDataFileWindow& { return ShowWindow<frmEmailDataFileCounty>(); }}),
    [](const auto& info) { return std::string(info.param.name); });
