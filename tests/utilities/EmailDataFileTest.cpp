/*
 * Tests the zipping and mailing of the data file, from the archive's name to the bytes that arrive
 * at the SMTP sink. The plain tests work on paths and files directly, while the fixture's tests
 * open windows over a test database and check the dialogs shown, the sink's record and the windows
 * still loaded. Mailed bytes are written to a temporary file and read back with libzip and SQLite,
 * which proves that the attachment holds a usable database. Settings, and answers to dialogs, must
 * be in place before the click or the opening that uses them, and deferred deletes must be
 * processed before a window's presence is judged.
 */
#include "StandInWindow.h"
#include "platform/Handlers.h"

#include "app/frmLevykeep.h"
#include "platform/Mailer.h"
#include "platform/ProgramState.h"
#include "platform/Settings.h"
#include "platform/Zip.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "utilities/EmailDataFile.h"
#include "utilities/frmEmailDataFile.h"
#include "utilities/frmEmailDataFileCounty.h"

#include "ScriptedDialogs.h"
#include "SmtpSink.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zip.h>

namespace {

// Objects given to deleteLater wait for an event loop, which these tests don't run. The null
// receiver makes the call cover the waiting deletes of all objects of this thread.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives an empty array when the file can't be opened, so a missing file and an empty one look
// alike to the caller.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bytes as a file in a temporary folder.
QString asFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The bytes may still be buffered here; f writes them out and closes as the function returns,
    // before the caller opens the path. The path is good for as long as the caller keeps dir.
    f.write(bytes);
    return path;
}

// The names of an archive's entries and the bytes of the first.
struct Archive
{
    QStringList names;
    QByteArray first;
};
// libzip opens archives by path here, so the bytes go through a temporary file. Bytes that are no
// archive give an empty names list, which then fails the caller's comparison.
Archive readArchive(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = asFile(dir, "a.zip", bytes);
    Archive out;
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!za)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        out.names << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
    zip_stat_t st;
    // An archive without entries fails this call and leaves first empty.
    if (zip_stat_index(za, 0, 0, &st) == 0) {
        // st.size is the uncompressed size. The buffer must have that length beforehand, because
        // zip_fread writes straight into it.
        out.first.resize(qsizetype(st.size));
        zip_file_t* zf = zip_fopen_index(za, 0, 0);
        zip_fread(zf, out.first.data(), st.size);
        zip_fclose(zf);
    }
    // Closes the archive without writing anything back, and does so before dir removes the file.
    zip_discard(za);
    return out;
}

// The one value a query gives on an SQLite file held in memory as bytes.
QString valueIn(const QByteArray& file, const char* sql)
{
    QTemporaryDir dir;
    const QString path = asFile(dir, "copy.db", file);
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    QString value;
    // A file that is no database, a bad query and a result without rows all end in an empty
    // string. The text is copied into value because SQLite's pointer dies with the statement.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one. Finalizing a null statement, left by a failed prepare, does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

class EmailDataFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramState();
        database.insert("tbl_District", {{"District", "05"}, {"Ward", "1"}});
        // This name is the mark that the tests look for in the mailed copy, to show that it holds
        // this database's rows.
        database.insert("LKMaster", {{"BillNo", "    1"}, {"Name", "ADAMS JOHN"}});
        Settings::setValue("Mail/DataFileMailRecipient", "office@example.org");
        Mailer::forgetPassword();
    }
    void TearDown() override
    {
        // Windows are closed and freed here, while the fixture's database and home still exist;
        // the members are destroyed after TearDown.
        windows().closeAllExcept();
        processDeletes();
        Mailer::forgetPassword();
    }
    QString zipPath() const { return database.folder() + "/levykeep.zip"; }
    // Goes with a sink built by secure(true), whose user is the same. The password is left out of
    // the settings, so the log-on has to ask for it, and the sink's own certificate becomes the
    // one to trust.
    void useLogin(const SmtpSink& sink)
    {
        Settings::setValue("Mail/User", "collector");
        Settings::setValue("Mail/CAFile", sink.certificateFile());
    }
    // With login false the sink offers STARTTLS but is given no user or password.
    static SmtpSink::Options secure(bool login)
    {
        SmtpSink::Options o;
        o.startTls = true;
        if (login) {
            o.user = "collector";
            o.password = "pw-7731";
        }
        return o;
    }

    // Members are destroyed in reverse order, so main goes first and home, declared first,
    // outlasts the database.
    TempHome home;
    TestDatabase database;
    ScriptedDialogs dialogs;
    frmLevykeep main;
};

TEST(DataFileArchive, NamedAfterTheDataFile)
{
    // The last extension is replaced, so levy.2014.db loses .db alone and becomes levy.2014.zip. A
    // name already ending in .zip, in either case, gets a second .zip, since replacing it would
    // make the archive's path the data file's own.
    const struct {
        const char* dataFile;
        const char* zipPath;
        const char* zipName;
    } cases[] = {
        {"/srv/tax/TaxData2014.db", "/srv/tax/TaxData2014.zip", "TaxData2014.zip"},
        {"/TaxData2014.mdb", "/TaxData2014.zip", "TaxData2014.zip"},
        {"/srv/levy.2014.db", "/srv/levy.2014.zip", "levy.2014.zip"},
        {"/srv/tax/levyk2014.zip", "/srv/tax/levyk2014.zip.zip", "levyk2014.zip.zip"},  // never the data file
        {"/srv/tax/levyk2014.ZIP", "/srv/tax/levyk2014.ZIP.zip", "levyk2014.ZIP.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataFile);
        const DataFileArchive a = DataFileArchiveOf(c.dataFile);
        EXPECT_EQ(a.zipFilePath, c.zipPath);
        EXPECT_EQ(a.zipFileName, c.zipName);
    }
    EXPECT_EQ(DataFileMailText("05", "1"), "Ostrey County Levykeep Data File - District 05-1");
}

// A data file named as its archive would be: the archive goes beside it and the file stays whole.
TEST(DataFileArchive, DataFileNamedLikeItsArchiveIsKept)
{
    QTemporaryDir dir;
    const QString dataFile = dir.filePath("levyk2014.zip");
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(dataFile).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE LKMaster (Name TEXT); INSERT INTO LKMaster VALUES ('ADAMS JOHN');", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    // Read after the close, when SQLite has finished with the file, so a later difference can come
    // from the zipping alone.
    const QByteArray before = readFile(dataFile);

    cZip zip;
    QString error;
    ASSERT_TRUE(ZipDataFile(zip, DataFileArchiveOf(dataFile), &error)) << error.toStdString();
    EXPECT_EQ(readFile(dataFile), before);
    const Archive archive = readArchive(readFile(dir.filePath("levyk2014.zip.zip")));
    EXPECT_EQ(archive.names, QStringList{"levyk2014.zip"});
    EXPECT_EQ(valueIn(archive.first, "select Name from LKMaster"), "ADAMS JOHN");
}

TEST_F(EmailDataFileTest, MailsAZippedCopyOfTheDataFileAndKeepsTheRestOpen)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    // Opening for writing creates an empty file, and the temporary QFile closes it at once. The
    // run must replace it with a whole archive.
    QFile(zipPath()).open(QIODevice::WriteOnly);  // an earlier, broken archive
    // A second window, unrelated to the mailing, shows below that the mail window closes itself
    // and leaves others loaded.
    windows().show<frmStandInPayment>();
    frmEmailDataFile& w = ShowWindow<frmEmailDataFile>();
    EXPECT_EQ(w.windowTitle(), "Zip And Email Data File");
    w.cmdZipAndEmail_Click();

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Zip And E-Mail Data File");
    EXPECT_EQ(dialogs.shown()[0].text, "Ostrey County Levykeep Data File has been E-Mailed");
    const auto messages = sink.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].recipients, QStringList{"office@example.org"});
    EXPECT_EQ(messages[0].subject, "Ostrey County Levykeep Data File - District 05-1");
    EXPECT_EQ(messages[0].text.trimmed(), "Ostrey County Levykeep Data File - District 05-1");
    ASSERT_EQ(messages[0].attachments.size(), 1u);
    EXPECT_EQ(messages[0].attachments[0].name, "levykeep.zip");
    // The archive stays on disk after the mailing, and the attachment must match it byte for byte.
    EXPECT_EQ(messages[0].attachments[0].data, readFile(zipPath()));
    const Archive archive = readArchive(messages[0].attachments[0].data);
    EXPECT_EQ(archive.names, QStringList{"levykeep.db"});
    EXPECT_EQ(valueIn(archive.first, "select Name from LKMaster"), "ADAMS JOHN");

    processDeletes();
    EXPECT_FALSE(windows().isLoaded<frmEmailDataFile>());
    EXPECT_TRUE(windows().isLoaded<frmStandInPayment>());
    EXPECT_TRUE(Connection().isOpen());
}

TEST_F(EmailDataFileTest, LogsOnOverStartTlsWithTheCertificateOfCAFile)
{
    SmtpSink sink(secure(true));
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    useLogin(sink);
    // The answer is queued first because the password prompt comes up inside the click, which
    // doesn't return until the mailing is over.
    dialogs.type(QString("pw-7731"));
    ShowWindow<frmEmailDataFile>().cmdZipAndEmail_Click();

    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(dialogs.shown()[0].isPassword);
    EXPECT_EQ(dialogs.shown()[0].title, "Mail Password");
    EXPECT_EQ(dialogs.shown()[1].text, "Ostrey County Levykeep Data File has been E-Mailed");
    const auto messages = sink.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].tls);
    EXPECT_EQ(messages[0].login, "collector");
    // The typed password may be left neither in the settings file nor in the text or default text
    // of a dialog.
    EXPECT_FALSE(readFile(home.path() + "/levykeep.ini").contains("pw-7731"));
    for (const auto& box : dialogs.shown())
        EXPECT_FALSE(box.text.contains("pw-7731") || box.defaultText.contains("pw-7731"));
}

TEST_F(EmailDataFileTest, UntrustedCertificateOrCancelledLogOnIsAnErrorAndTheWindowStays)
{
    SmtpSink sink(secure(true));
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    useLogin(sink);
    dialogs.type(std::nullopt);  // the log-on is cancelled
    frmEmailDataFile& w = ShowWindow<frmEmailDataFile>();
    w.cmdZipAndEmail_Click();

    Settings::setValue("Mail/CAFile", QString());  // the system's certificates do not know the server's
    dialogs.type(QString("pw-7731"));
    w.cmdZipAndEmail_Click();

    // Each click shows a password prompt and then an error: prompts at 0 and 2, errors at 1 and 3.
    // The second prompt also shows that the cancelled log-on wasn't kept as an answer.
    ASSERT_EQ(dialogs.shown().size(), 4u);
    for (int i : {1, 3})
        EXPECT_EQ(dialogs.shown()[i].title, "Email Data File");
    EXPECT_EQ(dialogs.shown()[1].text, "Error Sending Email. The mail password was not given.");
    EXPECT_EQ(dialogs.shown()[3].text, "Error Sending Email. SSL certificate problem: self-signed certificate");
    EXPECT_TRUE(sink.messages().empty());
    // Pending deletes run first; otherwise a window already on its way out would still count as
    // loaded.
    processDeletes();
    EXPECT_TRUE(windows().isLoaded<frmEmailDataFile>());
    EXPECT_TRUE(Connection().isOpen());
}

TEST_F(EmailDataFileTest, FailedZipIsReportedAndNothingIsMailed)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    // The subfolder makes the obstacle a folder with content, which neither a plain remove nor a
    // rename can displace.
    QDir().mkpath(zipPath() + "/taken");  // a folder stands where the archive goes
    frmEmailDataFile& w = ShowWindow<frmEmailDataFile>();
    w.cmdZipAndEmail_Click();

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Email Data File");
    // Only the opening words are fixed; the reason that follows is left open.
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("The data file could not be zipped.\n\n"));
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_TRUE(windows().isLoaded<frmEmailDataFile>());
}

// levykeep.ini's "DataFileMailRecipient=county@its.example>\r\nRCPT TO:<evil@attacker.example" (the
// ini file's \r\n read as a line break), and a line break in the data file's District.
TEST_F(EmailDataFileTest, LineBreaksFromTheSettingsOrTheDataFileReachNoServer)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    Settings::setValue("Mail/DataFileMailRecipient", "county@its.example>\r\nRCPT TO:<evil@attacker.example");
    frmEmailDataFile& w = ShowWindow<frmEmailDataFile>();
    w.cmdZipAndEmail_Click();

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Email Data File");
    EXPECT_EQ(dialogs.shown()[0].text,
              "Error Sending Email. [Mail] DataFileMailRecipient is not a mail address of the form name@domain (one "
              "address, without blanks, line breaks or other control characters). Nothing was sent.");
    // No recipient may reach the server at all, which asks more than that no message was
    // delivered.
    EXPECT_EQ(sink.recipientsGiven(), QStringList());
    EXPECT_TRUE(sink.messages().empty());
    processDeletes();
    ASSERT_TRUE(windows().isLoaded<frmEmailDataFile>());
    // The next part is about a window that fails to open, so the one from the first part must be
    // gone for the last isLoaded check to mean anything.
    windows().closeAllExcept();
    processDeletes();

    // A District holding a line break is beyond the table: the window that would put it in the
    // subject refuses it in words as it opens, and nothing reaches the server.
    Settings::setValue("Mail/DataFileMailRecipient", "county@its.example");
    // The new value has 30 characters: 2 for 05, 2 for the line break and 26 for the rest. That is
    // the count the message below must name, against the 2 that District holds.
    database.exec("Update tbl_District set District = '05' || char(13, 10) || 'Bcc: evil@attacker.example'");
    // The row number in the message is read from the table instead of being assumed.
    const QString row = database.scalar("Select rowid from tbl_District").toString();
    // False means that the opening ended in an error, whose text is the second dialog; the first
    // is from the click above.
    EXPECT_FALSE(RunTrapped([] { ShowWindow<frmEmailDataFile>(); }));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("The table tbl_District holds a District of 30 characters in row %1; "
                                                      "the program's District holds 2 characters.")
                                           .arg(row));
    EXPECT_FALSE(windows().isLoaded<frmEmailDataFile>());
    EXPECT_EQ(sink.recipientsGiven(), QStringList());
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(EmailDataFileTest, CountyWindowNamesTheCountyOffice)
{
    // Without a county office name in the settings the title falls back to Ostrey ITS. The window
    // is closed and freed before the name is set, so the second title comes from a window created
    // afterwards.
    EXPECT_EQ(ShowWindow<frmEmailDataFileCounty>().windowTitle(), "Zip And Email Data File To Ostrey ITS");
    windows().closeAllExcept();
    processDeletes();
    Settings::setValue("Mail/CountyOfficeName", "Ostrey County Information Technology");
    EXPECT_EQ(ShowWindow<frmEmailDataFileCounty>().windowTitle(),
              "Zip And Email Data File To Ostrey County Information Technology");
}

} // namespace
