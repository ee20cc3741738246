/*
 * Drives the windows that recreate a distribution file and the ones that transfer it, with
 * scripted clicks and typing, once per real estate and per capita window. The recreate test
 * distributes two receipts, deletes the county file that came of it, and compares the file the
 * window writes with expected bytes. The transfer test plants a file itself and looks for it
 * either on the desktop or in the mail sink. Both tests take their differences from a case table,
 * and check what should not have happened as well: other files, mail or desktop copies.
 */
#include "CollectorHands.h"
#include "PrintedByHand.h"
#include "DistributionFixture.h"
#include "SmtpSink.h"

#include "platform/Settings.h"
#include "platform/WindowRegistry.h"
#include "distribution/Distribution.h"
#include "distribution/frmPCCreateDistributionFile.h"
#include "distribution/frmPCTransferDistributionDesktop.h"
#include "distribution/frmPCTransferDistributionEMail.h"
#include "distribution/frmRECreateDistributionFile.h"
#include "distribution/frmRETransferDistributionDesktop.h"
#include "distribution/frmRETransferDistributionEMail.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>

// The distribution files' windows as the collector uses them: boxes ticked and unticked with the
// mouse, the number typed over what was proposed, Tab, a click on the window's button.
namespace {

// One window of the recreate test with the outcome expected of it; the test body is shared, so
// whatever differs between the two kinds belongs here.
struct RecreateCase
{
    const char* name;
    std::function<RecreateFilesWindow&()> open;
    TaxKind kind;
    const char* prefix;
    const char* message;
    // Whether the window is gone after its message. It also decides if the test may still read the
    // window's boxes.
    bool closes;
    QByteArray countyFile;
};

// GoogleTest finds this by the argument's type and prints the case name in a failure instead of
// the struct's raw bytes.
void PrintTo(const RecreateCase& c, std::ostream* os)
{
    *os << c.name;
}

struct TransferCase
{
    const char* name;
    std::function<TransferFilesWindow&()> open;
    // Used twice: the name the test plants the file under, and the name the copy or attachment
    // must carry.
    const char* file;
    const char* message;
    bool byMail;
};

void PrintTo(const TransferCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

class RecreateFileByHand : public DistributionTest, public ::testing::WithParamInterface<RecreateCase>
{
protected:
    void TearDown() override
    {
        // Windows go before the base fixture is torn down. The scripted dialogs are a member,
        // destroyed only after TearDown, so they are still there while the windows close.
        windows().closeAllExcept();
        DistributionTest::TearDown();
    }
    ScriptedDialogs dialogs;
};

TEST_P(RecreateFileByHand, CountyAloneRewrittenFromItsRows)
{
    const RecreateCase& c = GetParam();
    database.exec("Update Millfile set SPC = 10 where District = '00'");  // the county levies a per capita tax
    // County distribution 2 holds two receipts, written in bill order whatever their receipt order.
    const bool re = c.kind == TaxKind::RealEstate;
    const QString receipts = re ? "LKReceipt" : "PCReceipt";
    const char* amount = re ? "County" : "CPerCapita";
    // Receipt number order would put BAKER (...0001) first; the expected bytes have ABLE first,
    // since bill 20 comes before bill 300.
    insertReceipt(receipts, "201403100002", {{"BillNo", "   20"}, {"Name", "ABLE"}, {amount, 10.0}, {"CPayFlag", "F"}});
    insertReceipt(receipts, "201403100001", {{"BillNo", "  300"}, {"Name", "BAKER"}, {amount, 30.0}, {"CPayFlag", "F"}});
    DistributionRun run{"14", "1", "2014", {}};
    // Year 2014 and number 2 give 201402, which ends the file name and is the last field of each
    // expected row.
    run.bodies = {{CountyBody, 2, {2014, 3, 31}, false, {}}};
    DistributeReceipts(database.db(), c.kind, run);
    const QString county = distFile(QStringLiteral("%1County201402.txt").arg(QLatin1String(c.prefix)));
    // Removal fails if there is no file, so this also proves the run wrote one. From here on, a
    // county file can only come from the Create click.
    ASSERT_TRUE(QFile::remove(county));

    RecreateFilesWindow& w = c.open();
    ASSERT_TRUE(ShownActive(w));
    // A click toggles: the boxes start ticked, so township and school are unticked and county is
    // left alone.
    hands::click(w.chkTwp);
    hands::click(w.chkSchool);
    ASSERT_TRUE(w.chkCounty->isChecked());
    ASSERT_FALSE(w.chkTwp->isChecked() || w.chkSchool->isChecked());
    hands::clickAndType(w.txtDisbNum, "2");
    hands::tab();
    hands::click(w.cmdCreate);
    // Qt holds deferred deletions until an event loop takes them up, and the test body runs none;
    // they are delivered here, before the window is asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(dialogs.texts(), QStringList{QLatin1String(c.message)});
    EXPECT_EQ(windows().isLoaded<frmRECreateDistributionFile>() || windows().isLoaded<frmPCCreateDistributionFile>(),
              !c.closes);
    // After a closing case w may refer to a deleted window, so it is read only when the window
    // stays. The typed 2 must then read 02.
    if (!c.closes) {
        EXPECT_EQ(w.txtDisbNum->text(), "02");
    }
    EXPECT_EQ(fileBytes(county), c.countyFile);
    // The full listing shows that no township or school file was written beside the county's.
    EXPECT_EQ(QDir(home.distributions()).entryList(QDir::Files),
              QStringList{QStringLiteral("%1County201402.txt").arg(QLatin1String(c.prefix))});
}

// The bytes are compared exactly: 10.0 is written 10.00, zero is .00 without a leading digit, and
// each row ends in CR LF. Real estate rows hold six amounts, per capita rows four.
INSTANTIATE_TEST_SUITE_P(
    BothKinds, RecreateFileByHand,
    ::testing::Values(
        RecreateCase{"RealEstate", [] () -> RecreateFilesWindow& { return windows().show<frmRECreateDistributionFile>(); },
                     TaxKind::RealEstate, "RE14", "Distribution File Created", true,
                     "\"14\",\"1\",\"\",\"   20\",0,\"201403100002\",\"ABLE\",\"\",\"\",\"\",10.00,.00,.00,.00,.00,.00,\"F\",\"201402\"\r\n"
                     "\"14\",\"1\",\"\",\"  300\",0,\"201403100001\",\"BAKER\",\"\",\"\",\"\",30.00,.00,.00,.00,.00,.00,\"F\",\"201402\"\r\n"},
        RecreateCase{"PerCapita", [] () -> RecreateFilesWindow& { return windows().show<frmPCCreateDistributionFile>(); },
                     TaxKind::PerCapita, "PC14", "Finished", false,
                     "\"14\",\"1\",\"\",\"   20\",0,\"201403100002\",\"ABLE\",10.00,.00,.00,.00,\"F\",\"201402\"\r\n"
                     "\"14\",\"1\",\"\",\"  300\",0,\"201403100001\",\"BAKER\",30.00,.00,.00,.00,\"F\",\"201402\"\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class TransferFileByHand : public DistributionTest, public ::testing::WithParamInterface<TransferCase>
{
protected:
    void TearDown() override
    {
        windows().closeAllExcept();
        DistributionTest::TearDown();
    }
    ScriptedDialogs dialogs;
};

TEST_P(TransferFileByHand, CountyFileOfTheTypedNumberSent)
{
    const TransferCase& c = GetParam();
    Settings::setValue("Mail/MailRecipient", "county@example.org");
    // Started for the desktop cases too, so that they can show nothing was mailed.
    SmtpSink sink;
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    QFile f(distFile(QLatin1String(c.file)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("county\r\n");
    // Closing flushes what QFile has buffered; the window would otherwise risk finding an empty
    // file.
    f.close();

    TransferFilesWindow& w = c.open();
    ASSERT_TRUE(ShownActive(w));
    // Unlike in the recreate windows, county starts unticked here, so one click selects it.
    hands::click(w.chkCounty);
    ASSERT_TRUE(w.chkCounty->isChecked());
    // The typed 4 has to be padded to match: the file is ...201404.txt and the messages say # 04.
    hands::clickAndType(w.txtCDisbNum, "4");
    hands::tab();
    hands::click(w.cmdTransfer);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(dialogs.texts(), QStringList{QLatin1String(c.message)});
    if (c.byMail) {
        const auto messages = sink.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].recipients, QStringList{"county@example.org"});
        ASSERT_EQ(messages[0].attachments.size(), 1u);
        EXPECT_EQ(messages[0].attachments[0].name, QLatin1String(c.file));
        EXPECT_EQ(messages[0].attachments[0].data, "county\r\n");
        EXPECT_EQ(QDir(home.desktop()).entryList(QDir::Files), QStringList{});
    } else {
        EXPECT_TRUE(sink.messages().empty());
        EXPECT_EQ(QDir(home.desktop()).entryList(QDir::Files), QStringList{QLatin1String(c.file)});
        EXPECT_EQ(fileBytes(home.desktop() + QLatin1Char('/') + QLatin1String(c.file)), "county\r\n");
    }
}

// Message texts are matched whole, and they differ by window: the desktop ones end in a full stop,
// the mail ones do not.
INSTANTIATE_TEST_SUITE_P(
    EveryTransfer, TransferFileByHand,
    ::testing::Values(
        TransferCase{"RealEstateDesktop",
                     [] () -> TransferFilesWindow& { return windows().show<frmRETransferDistributionDesktop>(); },
                     "RE14County201404.txt", "County R/E Distribution # 04 has been copied to your desktop.", false},
        TransferCase{"PerCapitaDesktop",
                     [] () -> TransferFilesWindow& { return windows().show<frmPCTransferDistributionDesktop>(); },
                     "PC14County201404.txt", "County P/C Distribution # 04 has been copied.", false},
        TransferCase{"RealEstateMail",
                     [] () -> TransferFilesWindow& { return windows().show<frmRETransferDistributionEMail>(); },
                     "RE14County201404.txt", "County R/E Distribution # 04 has been E-Mailed", true},
        TransferCase{"PerCapitaMail",
                     [] () -> TransferFilesWindow& { return windows().show<frmPCTransferDistributionEMail>(); },
                     "PC14County201404.txt", "County P/C Distribution # 04 has been E-Mailed", true}),
    [](const auto& info) { return std::string(info.param.name); });
