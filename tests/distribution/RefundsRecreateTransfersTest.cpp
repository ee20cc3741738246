/*
 * Drives the distribution windows as a user would, filling fields and calling click handlers, then
 * checks the boxes shown, the stamps in the database, the files on disk and the mail received.
 * Each test seeds rows and files before it shows a window, because a window fills in its numbers
 * as it opens. One fixture holds the scripted dialogs and closes the windows at the end; a second
 * builds on it with a recipient and two files for the mail tests. Those tests send to an SMTP sink
 * inside the test process and read the messages back from it.
 */
#include "DistributionFixture.h"
#include "SmtpSink.h"

#include "platform/Mailer.h"
#include "platform/Settings.h"
#include "platform/WindowRegistry.h"
#include "platform/frmMessage.h"
#include "distribution/Distribution.h"
#include "distribution/frmPCCreateDistributionFile.h"
#include "distribution/frmPCTransferDistributionEMail.h"
#include "distribution/frmRECreateDistributionFile.h"
#include "distribution/frmREDistributeRefunds.h"
#include "distribution/frmRETransferDistributionDesktop.h"
#include "distribution/frmRETransferDistributionEMail.h"

#include <QDir>
#include <QFile>

namespace {

// Replaces any earlier content, since WriteOnly alone truncates. The file is closed as f goes out
// of scope, so the bytes are on disk when the call returns. A failed ASSERT leaves only this
// helper; the calling test goes on with its failure recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class DistributionWindows : public DistributionTest
{
protected:
    // Windows live in a registry outside the fixture, so they are closed first, while the base
    // fixture's database and folders are still there.
    void TearDown() override
    {
        windows().closeAllExcept();
        DistributionTest::TearDown();
    }
    // The stamp disbNum is the tax year and two digits, with 00 for a refund still waiting:
    // "201400" waits, "201403" went out in distribution 3. Tests vary just the receipt, the id,
    // the stamp and the amount; RDate stays the same whatever the receipt number says.
    void insertRefund(const QString& recnum, int id, const QString& disbNum, double amount = 12.5)
    {
        database.insert("LKRefund", {{"Control", "000101"}, {"BillNo", "  101"}, {"AdjNo", 1}, {"RecNum", recnum},
                                     {"RecNumID", id}, {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"},
                                     {"Name", "DOE JOHN"}, {"Addr1", "12 OAK LANE"}, {"City", "ANYTOWN"},
                                     {"State", "PA"}, {"ZipCode", "12345"}, {"Desc1", "OVERPAID"},
                                     {"Refund", amount}, {"DisbNum", disbNum}, {"RDate", "2014-03-01"}});
    }
    // One receipt can carry several refunds, so the stamp is looked up by receipt number and
    // RecNumID together.
    QString disbNum(const QString& recnum, int id)
    {
        return database.scalar(QStringLiteral("Select DisbNum from LKRefund where RecNum = '%1' and RecNumID = %2")
                                   .arg(recnum).arg(id)).toString();
    }
    // Stands in for the user at the message boxes: answers are used up in the order they were
    // queued, and the text, title, icon and buttons of each box are kept for the checks.
    ScriptedDialogs dialogs;
};

TEST_F(DistributionWindows, RefundKeyIsTheTaxYearsHighestPlusOneAndStopsAt99)
{
    // The key is worked out from the stamps of the year asked for, whatever their order: with
    // 201400, 201403 and 201402 the highest is 201403, so the next is 201404. Waiting refunds
    // count as 00, which is why a year with nothing but those starts at 01. At 99 the key stays
    // put, since one more would give 201500, the waiting stamp of the next year.
    const struct { const char* name; QStringList keys; const char* expected; } cases[] = {
        {"no refund at all", {}, "201401"},
        {"only waiting ones", {"201400", "201400"}, "201401"},
        {"03 distributed", {"201400", "201403", "201402"}, "201404"},
        {"another year's keys and next year's waiting 00 never count", {"201307", "201500", "201402"}, "201403"},
        {"99 stays 99", {"201499"}, "201499"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table, so each starts by emptying it. All the refunds of a case hang
        // on the same receipt and differ by the running id.
        database.exec("Delete from LKRefund");
        int id = 0;
        for (const QString& k : c.keys)
            insertRefund("201403010001", ++id, k);
        EXPECT_EQ(nextRefundKey(database.db(), TaxKind::RealEstate, "2014"), c.expected);
    }
}

TEST_F(DistributionWindows, RefundsAskedOneByOneYesNoCancel)
{
    // Id 2 goes in before id 1, so the checks below can tell receipt and id order from the order
    // of insertion.
    insertRefund("201403020001", 2, "201400", 7.25);
    insertRefund("201403020001", 1, "201400");
    insertRefund("201403050001", 1, "201400");
    insertRefund("201303050001", 1, "201300");  // another tax year: never offered
    // The one refund already distributed. It sets the highest number to 3, so the window offers
    // 04, and it is not asked about itself.
    insertRefund("201403010009", 1, "201403");
    auto& w = windows().show<frmREDistributeRefunds>();
    EXPECT_EQ(w.txtDisbNum->text(), "04");
    // Three refunds of 2014 wait, and the answers meet them in this order: Yes for 201403020001 id
    // 1, No for id 2 of the same receipt, Cancel for 201403050001.
    dialogs.answer(DialogAnswer::Yes).answer(DialogAnswer::No).answer(DialogAnswer::Cancel);
    w.cmDistributeRefunds_Click();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Do you want to distribute this refund?", "Refund Distributed in Refund Distribution # 04.",
                                            "Do you want to distribute this refund?", "Refund NOT Distributed!",
                                            "Do you want to distribute this refund?", "Refund Distribution CANCELLED!"}));
    EXPECT_EQ(dialogs.shown()[0].buttons, DialogButtons::YesNoCancel);
    EXPECT_EQ(dialogs.shown()[3].icon, DialogIcon::Exclamation);
    EXPECT_EQ(dialogs.shown()[5].icon, DialogIcon::Exclamation);
    // Yes alone moves a stamp, from 201400 to 201404. No and Cancel leave the waiting stamp, so
    // those refunds come up again in the next run, and Cancel does not take back the Yes before
    // it.
    EXPECT_EQ(disbNum("201403020001", 1), "201404");
    EXPECT_EQ(disbNum("201403020001", 2), "201400");
    EXPECT_EQ(disbNum("201403050001", 1), "201400");
    EXPECT_EQ(disbNum("201303050001", 1), "201300");
    // The fields still hold the refund that was on show when the run was cancelled, with its
    // default amount of 12.5 and not the 7.25 of the one before.
    EXPECT_EQ(w.txtRecNumID->text(), "1");  // the third asked: the later receipt
    EXPECT_EQ(w.txtRecnum->text(), "201403050001");
    EXPECT_EQ(w.txtRefund->text(), "12.5");
    EXPECT_EQ(w.txtMap4->text(), "002");
    EXPECT_FALSE(windows().isLoaded<frmREDistributeRefunds>());

    dialogs.clear();
    // Two refunds are still waiting after the first run, so two answers are enough. The 04 stamped
    // above raises the number offered to 05, and running out of refunds is told in a box of its
    // own.
    dialogs.answer(DialogAnswer::No).answer(DialogAnswer::No);
    auto& again = windows().show<frmREDistributeRefunds>();
    EXPECT_EQ(again.txtDisbNum->text(), "05");
    again.cmDistributeRefunds_Click();
    EXPECT_EQ(dialogs.texts().last(), "There are no more refunds to distribute.");
}

TEST_F(DistributionWindows, RecreateWritesSortedFilesOfTheTickedBodiesOnly)
{
    // Two receipts share bill 300 and one has bill 20, inserted in neither bill nor receipt order,
    // so that the sorting of the recreated file shows.
    for (const auto& [recnum, bill] : {std::pair{"201403150002", "  300"}, {"201403150001", "   20"}, {"201403140001", "  300"}})
        insertReceipt("LKReceipt", recnum, {{"BillNo", bill}, {"County", 1.0}, {"Twp", 2.0}, {"CPayFlag", "F"}, {"TPayFlag", "F"}});
    // The void adds a fourth line to the county file, the amount of bill 20 again with its sign
    // turned to -1.00.
    voidReceipt("LKReceipt", "LKVoidReceipt", "201403150001");
    DistributionRun run{"14", "1", "2014", {}};
    BodyRun county{CountyBody, 3, {2014, 3, 31}, false, {}};
    BodyRun twp{MunicipalBody, 3, {2014, 3, 31}, false, {}};
    run.bodies = {county, twp};
    DistributeReceipts(database.db(), TaxKind::RealEstate, run);
    // Read before the window runs, because recreating distribution 3 writes to this same path.
    const QByteArray distributed = fileBytes(distFile("RE14County201403.txt"));
    // The marker replaces the municipal file just distributed. If it survives the click, the body
    // whose box was unticked was not written at all.
    writeFile(distFile("RE14TwpBoroCity201403.txt"), "untouched\r\n");

    auto& w = windows().show<frmRECreateDistributionFile>();
    EXPECT_TRUE(w.chkCounty->isChecked());
    EXPECT_TRUE(w.chkTwp->isChecked());
    EXPECT_TRUE(w.chkSchool->isChecked());
    w.chkTwp->setChecked(false);
    // A single digit is enough: 3 becomes the 03 at the end of RE14County201403.txt.
    w.txtDisbNum->setText("3");
    w.cmdCreate_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Distribution File Created"});
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Information);
    EXPECT_FALSE(windows().isLoaded<frmRECreateDistributionFile>());
    // Builds one expected line from the parts that differ between receipts. A zero amount is
    // written .00, with no digit before the point, while 1 is written 1.00.
    auto line = [](const char* recnum, const char* bill, const char* amounts) {
        return QByteArray("\"14\",\"1\",\"\",\"") + bill + "\",0,\"" + recnum + "\",\"\",\"\",\"\",\"\"," + amounts
            + ",.00,.00,.00,.00,\"F\",\"201403\"\r\n";
    };
    // Receipts come first, by bill and then by receipt number: bill 20, then bill 300 with
    // 201403140001 ahead of 201403150002. The void follows them all, although its bill 20 would
    // sort to the top.
    const QByteArray sorted = line("201403150001", "   20", "1.00,.00") + line("201403140001", "  300", "1.00,.00")
        + line("201403150002", "  300", "1.00,.00") + line("201403150001", "   20", "-1.00,.00");
    EXPECT_EQ(fileBytes(distFile("RE14County201403.txt")), sorted);
    EXPECT_EQ(distributed.size(), sorted.size());  // the same lines, in Recnum order
    EXPECT_EQ(fileBytes(distFile("RE14TwpBoroCity201403.txt")), "untouched\r\n");
    // A number without rows gives an empty file.
    EXPECT_EQ(fileBytes(distFile("RE14School201403.txt")), QByteArray());
}

TEST_F(DistributionWindows, RecreateRefusesAnyNumberButAWholeOneFrom0To99)
{
    // Number 0 is a legal one and would name this very file. An entry wrongly read as zero would
    // therefore overwrite it, and the checks after the loop would notice.
    writeFile(distFile("RE14County201400.txt"), "kept\r\n");
    // Nothing typed, a letter, a negative, a fraction, a lone blank and an unfinished exponent.
    // Each gets the same words, and the window stays open for another try.
    for (const char* typed : {"", "x", "-1", "2.5", " ", "1e"}) {
        SCOPED_TRACE(typed);
        dialogs.clear();
        auto& w = windows().show<frmRECreateDistributionFile>();
        w.txtDisbNum->setText(typed);
        w.cmdCreate_Click();
        EXPECT_EQ(dialogs.texts(), QStringList{"Distribution Number Must Be Numeric"});
        EXPECT_EQ(dialogs.shown()[0].title, "Enter Distribution Number");
        EXPECT_TRUE(windows().isLoaded<frmRECreateDistributionFile>());
    }
    EXPECT_EQ(QDir(home.distributions()).entryList(QDir::Files), QStringList{"RE14County201400.txt"});
    EXPECT_EQ(fileBytes(distFile("RE14County201400.txt")), "kept\r\n");
}

TEST_F(DistributionWindows, RecreateFailureIsShownNamingTheBody)
{
    // A folder where the school's file should go: it cannot be put in place.
    QDir(home.distributions()).mkdir("RE14School201401.txt");
    auto& w = windows().show<frmRECreateDistributionFile>();
    w.txtDisbNum->setText("1");
    w.cmdCreate_Click();
    // An ASSERT, because the next lines index the first box.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Create Distribution File");
    // Just the first line of the text is fixed here; what follows the line break is not compared.
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("The School distribution file could not be written.\n"));
    EXPECT_TRUE(windows().isLoaded<frmRECreateDistributionFile>());
    // The bodies are written one after another, and the failure at the school does not take back
    // the county and municipal files. The listing covers files alone, so the folder in the
    // school's place is left out, and a leftover temporary file would fail the check.
    EXPECT_EQ(QDir(home.distributions()).entryList(QDir::Files),
              (QStringList{"RE14County201401.txt", "RE14TwpBoroCity201401.txt"}));
}

TEST_F(DistributionWindows, DesktopTransferChecksEveryNumberBeforeAnyFile)
{
    // The window takes its suggestions from these dates, body by body: 5 for the county, 4 for the
    // municipality, and an empty field for the school, which has no row.
    database.insert("tbl_DisbDates", {{"DisbNum", 5}, {"DisbDate", "2014-03-31"}, {"CTS", "C"}, {"DisbType", "RE"}});
    database.insert("tbl_DisbDates", {{"DisbNum", 4}, {"DisbDate", "2014-03-31"}, {"CTS", "T"}, {"DisbType", "RE"}});
    auto& w = windows().show<frmRETransferDistributionDesktop>();
    EXPECT_EQ(w.txtCDisbNum->text(), "05");
    EXPECT_EQ(w.txtTDisbNum->text(), "04");
    EXPECT_EQ(w.txtSDisbNum->text(), "");
    w.chkCounty->setChecked(true);
    w.chkTownship->setChecked(true);
    w.chkSchool->setChecked(true);
    w.cmdTransfer_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"School Distribution Number Must Be Specified"});
    EXPECT_EQ(dialogs.shown()[0].title, "Enter Distribution Number");

    dialogs.clear();
    w.txtSDisbNum->setText("5");
    // The municipal file 04 is left out on purpose. It comes between two bodies whose files exist,
    // so a transfer that copied as it checked would already have put the county's on the desktop.
    writeFile(distFile("RE14County201405.txt"), "county\r\n");
    writeFile(distFile("RE14School201405.txt"), "school\r\n");
    w.cmdTransfer_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Twp/Boro/City Distribution File #04 has not yet been created."});
    // The number that has no file is cleared, while the others stay as they were for the next
    // click.
    EXPECT_EQ(w.txtTDisbNum->text(), "");
    EXPECT_EQ(w.txtCDisbNum->text(), "05");
    EXPECT_EQ(QDir(home.desktop()).entryList(QDir::Files), QStringList{});

    dialogs.clear();
    writeFile(distFile("RE14TwpBoroCity201404.txt"), "twp\r\n");
    // A copy from an earlier transfer must give way to the new one without a question or an error.
    writeFile(home.desktop() + "/RE14County201405.txt", "an earlier copy");
    // Typed as 4, shown in the box and looked up on disk as 04.
    w.txtTDisbNum->setText("4");
    w.cmdTransfer_Click();
    EXPECT_EQ(dialogs.texts(), (QStringList{"County R/E Distribution # 05 has been copied to your desktop.",
                                            "Twp/Boro/City R/E Distribution # 04 has been copied to your desktop.",
                                            "School R/E Distribution # 05 has been copied to your desktop."}));
    EXPECT_EQ(dialogs.shown()[0].title, "Transfer Distribution To Desktop");
    EXPECT_EQ(fileBytes(home.desktop() + "/RE14County201405.txt"), "county\r\n");
    EXPECT_EQ(fileBytes(home.desktop() + "/RE14TwpBoroCity201404.txt"), "twp\r\n");
    EXPECT_FALSE(windows().isLoaded<frmRETransferDistributionDesktop>());
}

TEST_F(DistributionWindows, DesktopTransferWithoutADesktopCopiesNothing)
{
    writeFile(distFile("RE14County201400.txt"), "county\r\n");
    // The source file exists and the number is good, so the missing target folder is the only
    // thing left to fail.
    QDir(home.desktop()).removeRecursively();
    auto& w = windows().show<frmRETransferDistributionDesktop>();
    w.chkCounty->setChecked(true);
    w.txtCDisbNum->setText("0");
    w.cmdTransfer_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error Copying File(s) To Desktop"});
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::None);
    EXPECT_TRUE(windows().isLoaded<frmRETransferDistributionDesktop>());
    // The folder is not created on the way, and no RE file lands in the home folder instead.
    EXPECT_FALSE(QFile::exists(home.desktop()));
    EXPECT_EQ(QDir(home.path()).entryList({"RE*"}, QDir::Files), QStringList{});
}

class MailTransfer : public DistributionWindows
{
protected:
    // The base SetUp has to come first. The byte C9 before the line break is no valid UTF-8, so a
    // file passed through a text conversion on its way to the mail would not come out the same.
    void SetUp() override
    {
        DistributionWindows::SetUp();
        Settings::setValue("Mail/MailRecipient", "county@example.org");
        writeFile(distFile("RE14County201405.txt"), "county \xc9\r\n");
        writeFile(distFile("RE14TwpBoroCity201404.txt"), "twp\r\n");
    }
    // Ticks the two bodies whose files SetUp wrote. One number is typed as 5 and the other as 04,
    // and both must end up as two digits in file names and subjects.
    void tick(TransferFilesWindow& w)
    {
        w.chkCounty->setChecked(true);
        w.chkTownship->setChecked(true);
        w.txtCDisbNum->setText("5");
        w.txtTDisbNum->setText("04");
    }
};

TEST_F(MailTransfer, OneMessagePerBodyWithItsFile)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    auto& w = windows().show<frmRETransferDistributionEMail>();
    tick(w);
    w.cmdTransfer_Click();
    EXPECT_EQ(dialogs.texts(), (QStringList{"County R/E Distribution # 05 has been E-Mailed",
                                            "Twp/Boro/City R/E Distribution # 04 has been E-Mailed"}));
    EXPECT_EQ(dialogs.shown()[0].title, "Transfer Distribution By EMail");
    const auto messages = sink.messages();
    // Everything below indexes into the messages, so a wrong count has to stop the test here.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].recipients, QStringList{"county@example.org"});
    EXPECT_EQ(messages[0].subject, "County R/E Distribution # 05 - District 14-1");
    // Trimmed because the mail body may end in line breaks; otherwise it repeats the subject.
    EXPECT_EQ(messages[0].text.trimmed(), "County R/E Distribution # 05 - District 14-1");
    ASSERT_EQ(messages[0].attachments.size(), 1u);
    EXPECT_EQ(messages[0].attachments[0].name, "RE14County201405.txt");
    // Compared byte for byte, the C9 included.
    EXPECT_EQ(messages[0].attachments[0].data, "county \xc9\r\n");
    EXPECT_EQ(messages[1].subject, "Twp/Boro/City R/E Distribution # 04 - District 14-1");
    EXPECT_EQ(messages[1].attachments[0].name, "RE14TwpBoroCity201404.txt");
    EXPECT_FALSE(windows().isLoaded<frmRETransferDistributionEMail>());
}

// A refused message ends the click. Mail that went out before it is named with what did not go,
// so that no body's file is mailed twice.
TEST_F(MailTransfer, RefusedMessageNamesWhatWasSentAndWhatWasNot)
{
    // A third body, so that a refusal can also fall between one already sent and one not yet
    // tried.
    writeFile(distFile("RE14School201403.txt"), "school\r\n");
    const QString error = "Error Sending Email - Please make sure that you have already created the distribution "
                          "file and have entered the correct distribution number. Weird server reply: 554 "
                          "Transaction failed";
    // refuseFrom counts messages from 1, and that one and those after it are turned away. With 2
    // the county goes out, the municipality is refused and the school is not tried, yet both of
    // these are listed as not mailed. With 1 nothing went out, so the error stands without lists.
    const struct {
        const char* name;
        int refuseFrom;
        QString message;
    } cases[] = {
        {"the first refused: nothing went out", 1, error},
        {"the second refused", 2,
         error + "\n\nAlready E-Mailed, not to be sent again:\nCounty R/E Distribution # 05"
                 "\n\nNot E-Mailed:\nTwp/Boro/City R/E Distribution # 04\nSchool R/E Distribution # 03"},
        {"the last refused", 3,
         error + "\n\nAlready E-Mailed, not to be sent again:\nCounty R/E Distribution # 05"
                 "\nTwp/Boro/City R/E Distribution # 04\n\nNot E-Mailed:\nSchool R/E Distribution # 03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // A new sink for each case, so its message count starts at zero.
        SmtpSink sink(c.refuseFrom);
        ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
        auto& w = windows().show<frmRETransferDistributionEMail>();
        tick(w);
        w.chkSchool->setChecked(true);
        w.txtSDisbNum->setText("3");
        w.cmdTransfer_Click();
        // One box for the whole click: the bodies already mailed get no box of their own but are
        // named inside the error.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, c.message);
        EXPECT_EQ(dialogs.shown()[0].title, "Transfer Distribution By EMail");
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::None);
        EXPECT_EQ(sink.messages().size(), size_t(c.refuseFrom - 1));
        // The ticks are read through w next, so the test stops here if the window has gone. Ticks
        // and window stay so that the user can untick what was sent and try again.
        ASSERT_TRUE(windows().isLoaded<frmRETransferDistributionEMail>());
        EXPECT_TRUE(w.chkCounty->isChecked() && w.chkTownship->isChecked() && w.chkSchool->isChecked());
        windows().closeAllExcept();
    }
}

TEST_F(MailTransfer, PasswordIsSentOnlyOverTls)
{
    SmtpSink sink(SmtpSink::plain());
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    Settings::setValue("Mail/User", "collector");
    int asked = 0;
    // The prompt is held by Mailer, beyond this test, and refers to its locals. It must be taken
    // out again before they go out of scope.
    Mailer::setPasswordPrompt([&](const QString& user) {
        ++asked;
        EXPECT_EQ(user, "collector");
        return std::optional<QString>("secret");
    });
    QString error;
    // The password is asked for and given, yet the send fails: without TLS it is not handed to the
    // server. It must not turn up in the error text or the settings file either.
    EXPECT_FALSE(Mailer::send("MailRecipient", "s", "t", distFile("RE14County201405.txt"), "a.txt", &error));
    EXPECT_FALSE(error.contains("secret"));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_FALSE(QFile(home.path() + "/levykeep.ini").readAll().contains("secret"));
    Mailer::setPasswordPrompt(nullptr);
    // Mailer can keep a password between messages, so it is dropped here and a later test is asked
    // afresh.
    Mailer::forgetPassword();
}

TEST_F(MailTransfer, WaitWindowShowsWhileEachFileIsSent)
{
    SmtpSink::Options login;
    login.user = "collector";
    login.password = "pw-7731";
    SmtpSink sink(login);
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    Settings::setValue("Mail/User", "collector");
    QStringList waitTexts;
    // The prompt runs in the middle of the send, which makes it the place to see whether the wait
    // window is up. The answer must match the login the sink expects, or neither message would
    // arrive.
    Mailer::setPasswordPrompt([&](const QString&) {  // asked while the first file is being sent
        const frmMessage* wait = windows().find<frmMessage>();
        waitTexts << (wait && wait->isVisible() ? wait->lblMessage->text() : QString("no wait window"));
        return std::optional<QString>("pw-7731");
    });
    auto& w = windows().show<frmRETransferDistributionEMail>();
    tick(w);
    w.cmdTransfer_Click();
    Mailer::setPasswordPrompt(nullptr);
    Mailer::forgetPassword();
    // One entry for two messages: the password given for the first file serves for the second. A
    // prompt without the window on screen would leave "no wait window" here instead.
    EXPECT_EQ(waitTexts, QStringList{" ***  Emailing File  *** ***  Please Wait  ***"});
    EXPECT_FALSE(windows().isLoaded<frmMessage>());
    EXPECT_EQ(sink.messages().size(), 2u);
}

// The per capita window follows the same steps with its own names: files start with PC where the
// real estate ones start with RE, and subjects say P/C.
TEST_F(MailTransfer, PerCapitaSubjectNamesDistrictAndWard)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    writeFile(distFile("PC14School201403.txt"), "pc\r\n");
    auto& w = windows().show<frmPCTransferDistributionEMail>();
    w.chkSchool->setChecked(true);
    w.txtSDisbNum->setText("3");
    w.cmdTransfer_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"School P/C Distribution # 03 has been E-Mailed"});
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].subject, "School P/C Distribution # 03 - District 14-1");
    EXPECT_EQ(sink.messages()[0].attachments[0].name, "PC14School201403.txt");
}
