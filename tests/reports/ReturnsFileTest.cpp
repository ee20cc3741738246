/*
 * Checks the tax returns file byte for byte, along with the copy, mail, messages and window state
 * that go with it. The fixture points the home, desktop and returns folders at a temporary
 * directory and stores district 39 for tax year 2014; a test adds bills, presses Create and
 * compares the results. SmtpSink receives the mail and ScriptedDialogs records the messages. The
 * later tests cover the stops and failures: what is said, which files remain and whether the
 * window stays open. One test skips the window and calls ReturnsLineAmounts directly.
 */
#include "ScriptedDialogs.h"
#include "SmtpSink.h"
#include "TestDatabase.h"

#include "platform/Settings.h"
#include "platform/WindowRegistry.h"
#include "reports/ReturnsFile.h"
#include "reports/frmRECreateReturnsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives a marker text rather than empty bytes, so a comparison with
// an empty file fails when the file is missing.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

QByteArray golden()
{
    // Built through the compiler cache, the source's path is relative to the build folder, the
    // one above the test programs, wherever the test runs from.
    const QFileInfo source(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")),
                           QStringLiteral(__FILE__));
    // An absolute __FILE__ makes QFileInfo disregard the build folder, so both kinds of source
    // path lead to the golden file beside this source.
    return bytesOf(source.dir().filePath(QStringLiteral("ReturnsGolden.txt")));
}

} // namespace

class ReturnsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variable is process-wide and outlives the fixture, so the earlier value is kept here
        // and put back in TearDown.
        kept = qgetenv("LEVYKEEP_HOME");
        qputenv("LEVYKEEP_HOME", QFile::encodeName(home.path()));
        // The desktop folder must exist before a test presses Create; the returns folder is only
        // named in the settings, not made here.
        QDir(home.path()).mkpath(QStringLiteral("Desktop"));
        Settings::setValue(QStringLiteral("Paths/DesktopFolder"), desktop());
        Settings::setValue(QStringLiteral("Paths/ReturnsFolder"), home.path() + QStringLiteral("/RETURNS"));
        Settings::setValue(QStringLiteral("Mail/ReturnsFileRecipient"), QStringLiteral("claims@example.org"));
        database.insert("tbl_District", {{"District", "39"}, {"Ward", "0"}});
        database.insert("Millfile", {{"District", "39"}, {"Ward", "0"}, {"TaxYear", "2014"}});
    }
    void TearDown() override
    {
        // Windows close while the database, the dialogs and the temporary home still exist; the
        // members are destroyed only after TearDown.
        windows().closeAllExcept();
        // A null value means the variable was not set at all, so it is removed rather than set to
        // an empty text.
        if (kept.isNull())
            qunsetenv("LEVYKEEP_HOME");
        else
            qputenv("LEVYKEEP_HOME", kept);
    }
    QString desktop() const { return home.path() + QStringLiteral("/Desktop"); }
    // The name is built from the district and the tax year of the Millfile row: 39 and 2014 give
    // RETURNS39-2014.txt.
    QString desktopFile() const { return desktop() + QStringLiteral("/RETURNS39-2014.txt"); }
    QString copyFile() const { return home.path() + QStringLiteral("/RETURNS/RETURNS39-2014.txt"); }

    // A bill of district 39 with every body paid unless the columns say otherwise.
    void bill(int n, QVariantMap columns)
    {
        // The number is put behind fixed prefixes, not padded to a width: 101 gives Control 000101
        // and BillNo "  101", while 1 gives 0001 and "  1". The LKAdjust and LKAddress rows must
        // repeat these exact texts to belong to the bill.
        QVariantMap v{{"District", "39"}, {"Ward", "0"}, {"Control", QStringLiteral("000%1").arg(n)},
                      {"BillNo", QStringLiteral("  %1").arg(n)}, {"Name", QStringLiteral("OWNER %1").arg(n)},
                      {"CPayFlag", "P"}, {"TPayFlag", "P"}, {"SPayFlag", "P"}, {"TaxYear", "2014"}};
        // The given columns replace defaults of the same name and add the rest, so a blank
        // CPayFlag opens that part alone and leaves the other two paid.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            v[it.key()] = it.value();
        database.insert("LKMaster", v);
    }

    // The fixture bills of the golden file.
    void goldenBills()
    {
        // Only the county flag is blank. The township amounts of 20 and 22 are filled in although
        // TPayFlag is P, so the golden line also fixes what becomes of the amounts of a paid part.
        bill(101, {{"CPayFlag", " "}, {"Name", "SMITH, JOHN"}, {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"},
                   {"Addr1", "12 OAK LANE"}, {"City", "ANYTOWN"}, {"State", "PA"}, {"ZipCode", "12345"},
                   {"ZipCode2", "6789"}, {"Acreage", "1.5"}, {"LandUse", "R"}, {"Desc1", "LOT 5"}, {"DeedBook", "123"},
                   {"DeedPage", "45"}, {"AssLand", 12500}, {"AssImpr", 12500.5}, {"County", 100.5}, {"PCounty", 110.55},
                   {"Library", 5}, {"PLibrary", 5.5}, {"Twp", 20}, {"PTwp", 22}});
        // Shared by bills 102 and 103, which differ in StLtFlag and name: both charge a township
        // tax of 30 (33 with penalty) and a street light of 4 (4.40).
        const QVariantMap municipal{{"TPayFlag", " "}, {"Twp", 30},   {"PTwp", 33},     {"S1Face", 2},
                                    {"PS1Face", 2.2},  {"S2Face", 1}, {"PS2Face", 1.1}, {"S3Face", 4},
                                    {"PS3Face", 4.4}};
        QVariantMap lightPaid = municipal;
        // The literal is split after \xb1 because a hex escape takes in every hex digit that
        // follows, and the next letter is an a. The name puts a non-ASCII letter into the byte
        // comparison.
        lightPaid.insert({{"StLtFlag", "S"}, {"Name", QString::fromUtf8("Pe\xc3\xb1" "a Ana")}});
        bill(102, lightPaid);
        QVariantMap townshipPaid = municipal;
        townshipPaid.insert("StLtFlag", "T");
        bill(103, townshipPaid);
        // The township part paid and no street light: nothing owed.
        bill(104, {{"TPayFlag", " "}, {"StLtFlag", "T"}, {"Twp", 30}, {"PTwp", 33}});
        // Three different flags on one bill: D for the county, F for the township and a blank for
        // the school, so the school's 500 (550 with penalty) is the part that is unpaid.
        bill(105, {{"CPayFlag", "D"}, {"TPayFlag", "F"}, {"SPayFlag", " "}, {"County", 80}, {"School", 500},
                   {"PSchool", 550}, {"Sch1Face", 10}, {"PSch1Face", 11}});
        bill(106, {{"SPayFlag", "I"}, {"Pay1Flag", "P"}, {"Pay2Flag", " "}, {"Pay3Flag", "P"}, {"School", 300},
                   {"PSchool", 330}, {"Sch1Face", 9}, {"PSch1Face", 9.9}, {"Payment1", 100}, {"Payment2", 100},
                   {"Payment3", 100}, {"PenPayment1", 110}, {"PenPayment2", 110}, {"PenPayment3", 110}});
        // Here the first installment is open and its PenPayment1 is zero, while PSchool is 315 and
        // the other two penalty amounts make 210. The bill covers an open installment without a
        // penalty amount of its own.
        bill(107, {{"SPayFlag", "I"}, {"Pay1Flag", " "}, {"Pay2Flag", "P"}, {"Pay3Flag", "P"}, {"School", 300},
                   {"PSchool", 315}, {"Payment1", 100}, {"Payment2", 100}, {"Payment3", 100}, {"PenPayment1", 0},
                   {"PenPayment2", 105}, {"PenPayment3", 105}});
        // Both A flags need their rows in LKAdjust and LKAddress below; an A without one is an
        // incomplete transaction and stops the whole file.
        bill(108, {{"CPayFlag", " "}, {"AdjFlag", "A"}, {"CAddrFlag", "A"}, {"Name", "MASTER NAME"}, {"Acreage", "1"},
                   {"AssLand", 1000}, {"County", 50}, {"PCounty", 55}});
        database.insert("LKAdjust", {{"Control", "000108"}, {"BillNo", "  108"}, {"AdjNo", 1}, {"County", 40},
                                     {"AdjDate", "2014-04-01"}});
        // A second, later adjustment with other values than the first, so the golden line shows
        // which row counts. Its name, 45.25 and 49.78 differ from the bill's own values for the
        // same reason.
        database.insert("LKAdjust", {{"Control", "000108"}, {"BillNo", "  108"}, {"AdjNo", 2}, {"Name", "ADJ NAME"},
                                     {"Map3", "99"}, {"Acreage", "2"}, {"LandUse", "C"}, {"Desc1", "ADJUSTED"},
                                     {"DeedBook", "9"}, {"DeedPage", "8"}, {"AssLand", 9000}, {"MVLand", 7000},
                                     {"County", 45.25}, {"PCounty", 49.78}, {"AdjDate", "2014-05-01"}});
        database.insert("LKAddress", {{"Control", "000108"}, {"BillNo", "  108"}, {"AddrID", 1}, {"Name", "OLD NAME"},
                                      {"ADate", "2014-03-01"}});
        // The quote in the name and the line break in Addr2 would upset a quoted, line-based file
        // if written unchanged, so the golden bytes fix how both come out.
        database.insert("LKAddress", {{"Control", "000108"}, {"BillNo", "  108"}, {"AddrID", 2},
                                      {"Name", "O\"BRIEN PAT"}, {"CoOwner", "JANE"}, {"Addr1", "PO BOX 9"},
                                      {"Addr2", "APT 1\nREAR"}, {"City", "BETA"}, {"State", "PA"},
                                      {"ZipCode", "54321"}, {"ADate", "2014-04-01"}});
        // Amounts at the edges of the format: seven digits before the point, and a negative
        // Library.
        bill(109, {{"CPayFlag", " "}, {"County", 1234567.5}, {"PCounty", 1358024.25}, {"Library", -3},
                   {"PLibrary", -3.3}});
        // An empty flag is the same blank as one space: unpaid.
        bill(110, {{"CPayFlag", ""}, {"TPayFlag", ""}, {"SPayFlag", ""}, {"County", 100}, {"PCounty", 110}});
        // Selected through a blank flag, every installment paid: owes nothing.
        bill(111, {{"CPayFlag", " "}, {"SPayFlag", "I"}, {"Pay1Flag", "P"}, {"Pay2Flag", "P"}, {"Pay3Flag", "P"},
                   {"School", 300}, {"PSchool", 330}, {"Payment1", 100}, {"Payment2", 100}, {"Payment3", 100}});
    }

    // Declared first and so destroyed last: the folder outlives the database and the dialogs.
    QTemporaryDir home;
    QByteArray kept;
    TestDatabase database;
    ScriptedDialogs dialogs;
};

TEST_F(ReturnsFile, WindowAsItOpens)
{
    auto& w = windows().show<frmRECreateReturnsFile>();
    EXPECT_EQ(w.windowTitle(), "Create Tax Returns File");
    EXPECT_EQ(w.lblCreate->text(), "***  The Data File will be created on your DeskTop  ***");
    EXPECT_EQ(w.chkEmail->text(), "Email the file to Tax Claim");
    // Mail is on when the window opens, so a test that wants none has to untick the box before
    // Create.
    EXPECT_TRUE(w.chkEmail->isChecked());
    EXPECT_EQ(w.cmdCreate->text(), "&Create");
}

TEST_F(ReturnsFile, DesktopFileCopyAndMailAreTheGoldenBytes)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    goldenBills();
    const QByteArray expected = golden();
    ASSERT_FALSE(expected.isEmpty());
    auto& w = windows().show<frmRECreateReturnsFile>();
    w.cmdCreate_Click();
    // The order matters: the file is reported as created before the mail is reported as sent.
    EXPECT_EQ(dialogs.texts(), (QStringList{"Left For Collections File is created and on your desktop.",
                                            "The Left For Collections file has been emailed to the County"}));
    EXPECT_EQ(dialogs.shown()[0].title, "Create Left For Collections File");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Information);
    EXPECT_EQ(dialogs.shown()[1].title, "Email Left For Collections File");
    EXPECT_EQ(bytesOf(desktopFile()), expected);
    // Desktop file, copy and attachment are each compared with the same golden bytes, so a
    // difference in any one of them shows which step changed the data.
    EXPECT_EQ(bytesOf(copyFile()), expected);
    const auto messages = sink.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].recipients, QStringList{"claims@example.org"});
    EXPECT_EQ(messages[0].subject, "Real Estate RETURNS PROOF & DATABASE for Tax Year 2014 - District 39-0");
    // The body repeats the subject; trimming disregards the line break that mail text may end
    // with.
    EXPECT_EQ(messages[0].text.trimmed(), "Real Estate RETURNS PROOF & DATABASE for Tax Year 2014 - District 39-0");
    ASSERT_EQ(messages[0].attachments.size(), 1u);
    EXPECT_EQ(messages[0].attachments[0].name, "RETURNS39-2014.txt");
    EXPECT_EQ(messages[0].attachments[0].data, expected);
    // The window closes itself once everything has succeeded; after a failed mailing it stays.
    EXPECT_FALSE(windows().isLoaded<frmRECreateReturnsFile>());
}

TEST_F(ReturnsFile, UntickedMakesNoCopyAndSendsNothing)
{
    goldenBills();
    auto& w = windows().show<frmRECreateReturnsFile>();
    w.chkEmail->setChecked(false);
    w.cmdCreate_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Left For Collections File is created and on your desktop."});
    // Unticking takes away the copy and the mail only; the desktop file has the same bytes as with
    // the mail.
    EXPECT_EQ(bytesOf(desktopFile()), golden());
    EXPECT_FALSE(QFile::exists(copyFile()));
    EXPECT_FALSE(windows().isLoaded<frmRECreateReturnsFile>());
}

TEST_F(ReturnsFile, EmptySelectionGivesAnEmptyFileStillMailed)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    // With no columns given, all three flags stay P, so the bill is not selected.
    bill(1, {});
    QFile old(desktopFile());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Old content is put in place first, so an empty result proves that the file was replaced, not
    // left alone or appended to.
    old.write("last year's\r\n");
    old.close();
    windows().show<frmRECreateReturnsFile>().cmdCreate_Click();
    EXPECT_EQ(bytesOf(desktopFile()), QByteArray());
    EXPECT_EQ(bytesOf(copyFile()), QByteArray());
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].attachments.at(0).data, QByteArray());
}

// A returns file was written with TAB, VT, ESC and SOH inside a quoted name: now blanks.
TEST_F(ReturnsFile, ControlCharactersOfAStoredNameAreBlanksInTheFile)
{
    // The second literal is split because 9 is a hex digit and would be read as part of \x7f.
    bill(1, {{"CPayFlag", " "}, {"County", 10}, {"Name", "SMITH\tJOHN\vJR\x1b\x01"}, {"Addr1", "PO BOX\x7f" "9"}});
    auto& w = windows().show<frmRECreateReturnsFile>();
    w.chkEmail->setChecked(false);
    w.cmdCreate_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Left For Collections File is created and on your desktop."});
    // Each control character becomes one blank and nothing is trimmed: the ESC and SOH after JR
    // leave two blanks before the closing quote. Amounts below one have no leading zero, so unset
    // ones read .00 beside the county's 10.00, and the line ends in CR LF.
    EXPECT_EQ(bytesOf(desktopFile()),
              "\"39\",\"0\",\"0001\",\"  1\",\"\",\"\",\"\",\"SMITH JOHN JR  \",\"\",\"PO BOX 9\",\"\",\"\",\"\",\"\",\"\","
              "\"\",\"\",\"\",\"\",\"\",\"\",\"\",0,0,0,0,10.00,.00,.00,.00,.00,.00,.00,.00,.00,.00,.00,.00,.00,.00,.00,.00,"
              ".00,.00,\"\",\" \",\" \",\" \",\"P\",\"P\",\" \",\" \",\" \",\"2014\"\r\n");
}

TEST_F(ReturnsFile, IntegrityStopLeavesTheEarlierFileAndClosesTheWindow)
{
    // Each case sets a flag to A without storing the row it refers to, in LKAddress or in
    // LKAdjust.
    const struct { const char* name; const char* flag; const char* text; } cases[] = {
        {"address change", "CAddrFlag",
         "The system has detected an incomplete address change transaction. Please got to the UTILITIES menu and run "
         "the VERIFY DATA INTEGRITY option to correct this issue."},
        {"adjustment", "AdjFlag",
         "The system has detected an incomplete adjustment transaction. Please got to the UTILITIES menu and run the "
         "VERIFY DATA INTEGRITY option to correct this issue."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rounds share one fixture, so bills and messages of the first must go before the
        // second counts its own.
        database.exec("Delete from LKMaster");
        dialogs.clear();
        QFile old(desktopFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier\r\n");
        old.close();
        // A complete bill that would give a line by itself, so it is the other bill that holds the
        // file back.
        bill(101, {{"CPayFlag", " "}, {"County", 10}});
        // Stops even though this bill would not be written.
        bill(102, {{"CPayFlag", " "}, {c.flag, "A"}});
        windows().show<frmRECreateReturnsFile>().cmdCreate_Click();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "Database Integrity Error");
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
        // The check has to come before the desktop file is opened for writing, since opening it
        // would already empty the earlier file.
        EXPECT_EQ(bytesOf(desktopFile()), "earlier\r\n");
        EXPECT_FALSE(QFile::exists(copyFile()));
        EXPECT_FALSE(windows().isLoaded<frmRECreateReturnsFile>());
    }
}

TEST_F(ReturnsFile, RefusedRecipientGivesTheErrorAndKeepsTheWindow)
{
    SmtpSink sink(1);
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    bill(101, {{"CPayFlag", " "}, {"County", 10}});
    windows().show<frmRECreateReturnsFile>().cmdCreate_Click();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].title, "Email Left For Collections File");
    // The server's own reply is passed on in the message, which tells the user why the mail
    // failed.
    EXPECT_EQ(dialogs.shown()[1].text, "The file could not be mailed. Weird server reply: 554 Transaction failed");
    EXPECT_FALSE(dialogs.texts().contains("The Left For Collections file has been emailed to the County"));
    EXPECT_TRUE(sink.messages().empty());
    // The desktop file is written before the mailing and survives its failure; the window stays
    // open as well.
    EXPECT_TRUE(QFile::exists(desktopFile()));
    EXPECT_TRUE(windows().isLoaded<frmRECreateReturnsFile>());
}

TEST_F(ReturnsFile, NoRecipientSendsNothing)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    Settings::setValue(QStringLiteral("Mail/ReturnsFileRecipient"), QString());
    bill(101, {{"CPayFlag", " "}, {"County", 10}});
    windows().show<frmRECreateReturnsFile>().cmdCreate_Click();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    // The message names the setting that is empty, so the user can tell what to fill in.
    EXPECT_TRUE(dialogs.shown()[1].text.contains("ReturnsFileRecipient"));
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_TRUE(windows().isLoaded<frmRECreateReturnsFile>());
}

TEST_F(ReturnsFile, NameThatIsNoPlainFileNameWritesNothing)
{
    // The tax year goes into the file name, so this one would give RETURNS39-/../x.txt: a path
    // with folders in it, not a plain name.
    database.exec("Update Millfile set TaxYear = '/../x'");
    bill(101, {{"CPayFlag", " "}, {"County", 10}});
    windows().show<frmRECreateReturnsFile>().cmdCreate_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Create Left For Collections File");
    EXPECT_EQ(QDir(desktop()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});
    // Looks in the home folder itself too, where a name with steps upward could have put a file.
    EXPECT_EQ(QDir(home.path()).entryList({"RETURNS*"}, QDir::Files), QStringList{});
}

TEST_F(ReturnsFile, UnreadableDataFileIsSaidAndWritesNothing)
{
    database.exec("Drop table LKMaster");
    windows().show<frmRECreateReturnsFile>().cmdCreate_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Create Left For Collections File");
    // The message must name the table that could not be read.
    EXPECT_TRUE(dialogs.shown()[0].text.contains("LKMaster")) << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    // Not even an empty file may be left behind, so the data has to be read before the desktop
    // file is made.
    EXPECT_EQ(QDir(desktop()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});
    EXPECT_TRUE(windows().isLoaded<frmRECreateReturnsFile>());
}

TEST_F(ReturnsFile, UnwritableDesktopIsSaidAndTheWindowStays)
{
    // Replaces the folder set in SetUp with one that does not exist; the program must report the
    // full path, not create the folder.
    Settings::setValue(QStringLiteral("Paths/DesktopFolder"), home.path() + QStringLiteral("/missing"));
    bill(101, {{"CPayFlag", " "}, {"County", 10}});
    windows().show<frmRECreateReturnsFile>().cmdCreate_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(home.path() + "/missing/RETURNS39-2014.txt"));
    EXPECT_TRUE(windows().isLoaded<frmRECreateReturnsFile>());
}

TEST(ReturnsLineAmounts, StreetLightSplitOnlyInDistrict39)
{
    // The order must match the values handed to fromValues below, which are paired with these
    // names by position.
    const QStringList names{"TPayFlag", "StLtFlag", "Twp", "PTwp", "S3Face", "PS3Face"};
    // Each bill owes Twp 30 (33 in the penalty period) and the street light given.
    const struct { const char* district; const char* stLt; double s3; std::optional<std::array<double, 4>> line; } cases[] = {
        {"39", "S", 4, std::array<double, 4>{30, 33, 0, 0}},   // street light paid
        {"39", "T", 4, std::array<double, 4>{0, 0, 4, 4.4}},   // township part paid
        {"39", "T", 0, std::nullopt},                          // township part paid, no street light: nothing owed
        {"39", " ", 4, std::array<double, 4>{30, 33, 4, 4.4}},
        {"14", "T", 4, std::array<double, 4>{30, 33, 4, 4.4}}, // other districts ignore the flag
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.district) + "/" + c.stLt);
        // TPayFlag is blank throughout, so StLtFlag alone decides the split. For 39/T with a
        // street light of 4, the township's 30 and 33 become 0 and the line keeps 4 and 4.40; for
        // 14/T all four amounts stay.
        const BillRecord row = BillRecord::fromValues(
            names, {QString(" "), QString::fromLatin1(c.stLt), 30.0, 33.0, c.s3, c.s3 == 0 ? 0.0 : 4.4});
        const auto a = ReturnsLineAmounts(QString::fromLatin1(c.district), row, row);
        ASSERT_EQ(a.has_value(), c.line.has_value());
        // Reached without a value only where none was expected, as the assertion above has
        // compared the two; there are no amounts to check then.
        if (!a)
            continue;
        // Positions in ReturnsAmountFields; a change to the order of that list must be followed
        // here.
        const int fields[4] = {6, 7, 12, 13};  // Twp, PTwp, S3Face, PS3Face
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ((*a)[fields[i]], Currency::fromDouble((*c.line)[i])) << ReturnsAmountFields[fields[i]];
    }
}

TEST_F(ReturnsFile, AnEmptyFlagIsTheSameBlankAsOneSpaceByteForByte)
{
    // Writes the same two bills with the given text as every blank flag and returns the file's
    // bytes, so two calls differ in nothing but the blank.
    const auto fileWith = [&](const QString& blank) {
        database.exec(QStringLiteral("Delete from LKMaster"));
        bill(101, {{"CPayFlag", blank}, {"TPayFlag", blank}, {"SPayFlag", "I"}, {"Pay1Flag", blank}, {"Pay2Flag", "P"},
                   {"Pay3Flag", blank}, {"AdjFlag", blank}, {"CAddrFlag", blank}, {"County", 10}, {"PCounty", 11},
                   {"Twp", 2}, {"PTwp", 2.2}, {"School", 300}, {"Payment1", 100}, {"Payment2", 100}, {"Payment3", 100},
                   {"PenPayment1", 110}, {"PenPayment2", 110}, {"PenPayment3", 110}});
        bill(102, {{"SPayFlag", blank}, {"School", 50}, {"PSchool", 55}});
        // Without this, a run that writes nothing would hand back the file of the run before it.
        QFile::remove(desktopFile());
        auto& w = windows().show<frmRECreateReturnsFile>();
        w.chkEmail->setChecked(false);
        w.cmdCreate_Click();
        return bytesOf(desktopFile());
    };
    const QByteArray spaced = fileWith(QStringLiteral(" "));
    // Two line ends prove that both bills were written; otherwise two failed runs would also
    // compare as equal.
    EXPECT_EQ(spaced.count("\r\n"), 2);
    EXPECT_EQ(fileWith(QString::fromLatin1("")), spaced);
}

TEST_F(ReturnsFile, AValueBeyondTheTableIsRefusedAndNoFileIsWritten)
{
    const struct
    {
        const char* column;
        // An SQL literal with its own quotes, because it is put into the Update statement as it
        // stands. Values are matched exactly: a small p is refused, and so is an A with a blank
        // before or after it.
        const char* stored;
        const char* words;
    } cases[] = {
        {"TPayFlag", "'Q'", "The table LKMaster holds a TPayFlag of 'Q' in bill 101; the program's TPayFlag holds D, F, P, X or a blank."},
        {"Pay2Flag", "'p'", "The table LKMaster holds a Pay2Flag of 'p' in bill 101; the program's Pay2Flag holds F, P or a blank."},
        {"County", "'abc'", "The table LKMaster holds a County of 'abc' in bill 101; the program's County holds a number."},
        // The line would go to the billed owner rather than the address change in force.
        {"CAddrFlag", "'a'", "The table LKMaster holds a CAddrFlag of 'a' in bill 101; the program's CAddrFlag holds A or a blank."},
        {"CAddrFlag", "'A '", "The table LKMaster holds a CAddrFlag of 'A ' in bill 101; the program's CAddrFlag holds A or a blank."},
        {"CAddrFlag", "' A'", "The table LKMaster holds a CAddrFlag of ' A' in bill 101; the program's CAddrFlag holds A or a blank."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        database.exec(QStringLiteral("Delete from LKMaster"));
        // The bill is stored with proper values first and one column is then overwritten, so only
        // that column can cause the refusal.
        bill(101, {{"CPayFlag", " "}, {"County", 10}});
        database.execDirect(QStringLiteral("Update LKMaster set %1 = %2").arg(QLatin1String(c.column), QLatin1String(c.stored)));
        dialogs.clear();
        QTest::mouseClick(windows().show<frmRECreateReturnsFile>().cmdCreate, Qt::LeftButton);
        EXPECT_EQ(dialogs.texts(), QStringList{QLatin1String(c.words)});
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "Create Left For Collections File");
        // Holds in every round because no earlier round wrote a file either.
        EXPECT_FALSE(QFile::exists(desktopFile()));
        // Closes a window that a refusal leaves open, so the next round starts with a fresh one.
        windows().closeAllExcept();
    }
}
