/*
 * Sends mail through Mailer to servers on this machine and checks what arrives, or which reason is
 * given when nothing may go out. SmtpSink plays a working mail server and records messages and
 * recipients, while LoopbackPort supplies ports that stay silent or refuse. The fixture writes a
 * data file and the two address settings before each test, and a test then changes the setting it
 * is about and calls send. Settings, the password prompt and the remembered password are reached
 * through static calls, so the fixture puts the password state back around each test.
 */
#include "platform/Mailer.h"
#include "platform/Settings.h"

#include "SmtpSink.h"
#include "TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback port held for as long as this lives, so that no other process can take it (as a
// freed port could be taken by a parallel test's server, or be the very source port of the
// connection and connect to itself). Listening, it takes connections (the system completes them)
// but never says a word; not listening, it refuses every connection.
class LoopbackPort
{
public:
    // Any step that fails leaves the port at 0, which is why the tests check port() before they
    // use it.
    explicit LoopbackPort(bool listening)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port asked for is 0 and the system picks a free one; getsockname then
        // reads back which it was.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        // The steps run in this order and stop at the first failure. For a port that does not
        // listen, the listen step is skipped and the port is still bound and read back.
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
            && (!listening || ::listen(m_fd, 4) == 0)
            && ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
            m_port = ntohs(a.sin_port);
        ::fcntl(m_fd, F_SETFL, O_NONBLOCK);
    }
    // Closing gives the port back to the system, so the object must outlive every send aimed at
    // it.
    ~LoopbackPort()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;
    quint16 port() const { return m_port; }
    // Whether anything connected at all (a listening port).
    bool wasConnected() const
    {
        // The socket was made non-blocking, so with nobody waiting accept returns -1 at once
        // instead of hanging the test. Each call takes one connection off the queue, so a second
        // call asks about the next one.
        const int c = ::accept(m_fd, nullptr, nullptr);
        if (c < 0)
            return false;
        ::close(c);
        return true;
    }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

struct SilentServer : LoopbackPort
{
    // The client's connect succeeds, and it then waits for a greeting that does not come.
    SilentServer() : LoopbackPort(true) {}
};

struct DeadPort : LoopbackPort
{
    // Bound but not listening: the number stays taken while connections to it are refused.
    DeadPort() : LoopbackPort(false) {}
};

class MailerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile f(home.path() + "/data.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is not opened in text mode, so the CR LF goes out exactly as written here. The
        // first test compares the attachment with these same bytes. The file is closed when SetUp
        // returns, before any send reads it.
        f.write("\"00001\",\"ADAMS JOHN\",12.50\r\n");
        Settings::setValue("Mail/Sender", "collector@example.org");
        Settings::setValue("Mail/MailRecipient", "county@example.org");
        Mailer::forgetPassword();
    }
    void TearDown() override
    {
        // A test's prompt may hold references to its local variables, which are gone by now.
        Mailer::setPasswordPrompt(nullptr);
        Mailer::forgetPassword();
    }
    // The first argument is the name of the setting under Mail/ that holds the recipient, not an
    // address. The attachment travels under a name different from that of the file on disk.
    bool send(QString* error)
    {
        return Mailer::send("MailRecipient", "Distribution", "Distribution", home.path() + "/data.txt",
                            "RE14County201405.txt", error);
    }

    // Built with the fixture, so the folder is there when SetUp writes into it.
    TempHome home;
};

TEST_F(MailerTest, SendsOnlyOverTlsWithTheCertificateChecked)
{
    {
        SCOPED_TRACE("STARTTLS, certificate of CAFile: sent");
        // Each block has a sink of its own, so the message counts start from zero every time.
        SmtpSink sink;
        ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
        QString error;
        EXPECT_TRUE(send(&error)) << error.toStdString();
        const auto messages = sink.messages();
        // Asserted, not just expected, because the next lines index into the list.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].tls);
        ASSERT_EQ(messages[0].attachments.size(), 1u);
        EXPECT_EQ(messages[0].attachments[0].data, "\"00001\",\"ADAMS JOHN\",12.50\r\n");
    }
    {
        SCOPED_TRACE("smtps, certificate of CAFile: sent");
        SmtpSink::Options smtps;
        // TLS from the first byte, with no STARTTLS step.
        smtps.implicitTls = true;
        SmtpSink sink(smtps);
        ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
        QString error;
        EXPECT_TRUE(send(&error)) << error.toStdString();
        EXPECT_EQ(sink.messages().size(), 1u);
    }
    {
        SCOPED_TRACE("STARTTLS, certificate the system does not know");
        SmtpSink sink;
        ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
        // Emptied after the sink has started. With no CA file nothing vouches for the self-signed
        // certificate, so the send must fail and the sink must stay empty.
        Settings::setValue("Mail/CAFile", QString());
        QString error;
        EXPECT_FALSE(send(&error));
        EXPECT_EQ(error.toStdString(), "SSL certificate problem: self-signed certificate");
        EXPECT_TRUE(sink.messages().empty());
    }
    {
        SCOPED_TRACE("plain server, no login: nothing goes out in the clear");
        SmtpSink sink(SmtpSink::plain());
        ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
        QString error;
        EXPECT_FALSE(send(&error));
        EXPECT_EQ(error.toStdString(), "The mail server offers no STARTTLS, and the mail is sent only over TLS.");
        // Even a message that needs no login must not be delivered without TLS.
        EXPECT_TRUE(sink.messages().empty());
    }
}

TEST_F(MailerTest, DeadOrSilentServerFailsWithItsReason)
{
    const DeadPort deadPort;
    ASSERT_NE(deadPort.port(), 0);
    const quint16 dead = deadPort.port();
    Settings::setValue("Mail/Server", QString("smtp://127.0.0.1:%1").arg(dead));
    QString error;
    EXPECT_FALSE(send(&error));
    // Only the start of the text is compared; the address and port in it show that this connection
    // is the one that failed.
    EXPECT_TRUE(error.startsWith(QString("Failed to connect to 127.0.0.1 port %1").arg(dead))) << error.toStdString();

    SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    Settings::setValue("Mail/Server", QString("smtp://127.0.0.1:%1").arg(silent.port()));
    // Cuts the wait for the silent server from 30 seconds to 2, and the same 2 must appear in the
    // message.
    Settings::setValue("Mail/Timeout", "2");  // seconds; the default is 30
    // Clears the first failure's text, so that what is compared below comes from the second send.
    error.clear();
    EXPECT_FALSE(send(&error));
    // Shows that the connection was made, so the failure comes from the silence and not from a
    // refused connection.
    EXPECT_TRUE(silent.wasConnected());
    EXPECT_EQ(error.toStdString(), "The mail server did not answer within 2 seconds ([Mail] Timeout).");
}

TEST_F(MailerTest, ServerThatIsNoSmtpUrlIsRefusedBeforeConnecting)
{
    // A listening server is used because only it can tell afterwards whether anyone connected.
    SilentServer server;
    ASSERT_NE(server.port(), 0);
    const QString port = QString::number(server.port());
    // With a user set, a login would need a password. The count of prompts therefore shows whether
    // the refusal came before that question.
    Settings::setValue("Mail/User", "collector");
    int asked = 0;
    Mailer::setPasswordPrompt([&](const QString&) {
        ++asked;
        return std::optional<QString>("secret");
    });
    // Covers an address with no scheme, schemes of other services, and "smtpx", which begins with
    // the letters of a good one.
    for (const QString& setting : QStringList{"127.0.0.1:" + port, "http://127.0.0.1:" + port, "https://127.0.0.1:" + port,
                                   "ftp://127.0.0.1:" + port, "smtpx://127.0.0.1:" + port, QString("mailto:county@example.org")}) {
        SCOPED_TRACE(setting.toStdString());
        Settings::setValue("Mail/Server", setting);
        QString error;
        EXPECT_FALSE(send(&error));
        EXPECT_EQ(error.toStdString(), "The mail server setting must begin with smtp:// or smtps://");
    }
    // Checked after the loop, so the zero covers all six settings.
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(server.wasConnected());
}

TEST(MailAddress, OnlyOneAddressOfTheFormNameAtDomain)
{
    // Plus signs, dots, an apostrophe, a domain without a dot and letters outside ASCII are all
    // accepted. The last literal is split because the c of "cher" would otherwise be read as
    // another hex digit of the escape before it.
    for (const QString& address : {QString("county@example.org"), QString("first.last+tax@mail.its-example.org"),
                                   QString("o'neil@example.org"), QString("county@localhost"),
                                   QString::fromUtf8("jos\xc3\xa9@b\xc3\xbc" "cher.example")}) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_TRUE(Mailer::isMailAddress(address));
    }
    // Refused are empty parts, a second @, misplaced dots, blanks and control characters, angle
    // brackets and display names, lists of addresses, quotes, and an underscore in the domain.
    for (const QString& address :
         {QString(), QString("county"), QString("@example.org"), QString("county@"), QString("county@@example.org"),
          QString("a@b@example.org"), QString("county@example..org"), QString(".county@example.org"),
          QString("county.@example.org"), QString("county@example.org."), QString("county @example.org"),
          QString("county@example.org>\r\nRCPT TO:<evil@attacker.example"),
          QString("county@example.org\nRCPT TO:<evil@attacker.example>"), QString("county\t@example.org"),
          QString("county@exa\x1bmple.org"), QString("coun\x7fty@example.org"), QString("county@example.org\r"),
          QString("<county@example.org>"), QString("County Office <county@example.org>"),
          QString("county@example.org, evil@attacker.example"), QString("county@example.org;evil@attacker.example"),
          QString("\"county\"@example.org"), QString("county@exam_ple.org")}) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_FALSE(Mailer::isMailAddress(address));
    }
}

// An address setting with a line break in it, as the ini file gives "\r\n": no command of it, and
// no command at all, reaches the server; the refusal names the setting.
TEST_F(MailerTest, AddressSettingThatIsNoSingleAddressReachesNoServer)
{
    // One sink serves all the cases, so a single check after the loop shows that none of them got
    // a recipient through.
    SmtpSink sink;
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    const QString injected = "county@example.org>\r\nRCPT TO:<evil@attacker.example";
    // The line break is tried as CR LF, as LF alone and as CR alone, since each could end a
    // command line. The sender is tried as well as the recipient.
    const struct { const char* setting; QString value; } cases[] = {
        {"MailRecipient", injected},
        {"MailRecipient", "county@example.org\nRCPT TO:<evil@attacker.example>"},
        {"MailRecipient", "county@example.org>\rRCPT TO:<evil@attacker.example"},
        {"MailRecipient", "county@example.org,evil@attacker.example"},
        {"MailRecipient", "County Office"},
        {"Sender", "collector@example.org>\r\nRCPT TO:<evil@attacker.example"},
        {"Sender", "collector@example.org\x1b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const QString key = QString("Mail/") + c.setting;
        // Kept and put back after the case, so that each case has exactly one bad setting and the
        // error must name that one.
        const QString kept = Settings::text(key);
        Settings::setValue(key, c.value);
        QString error;
        EXPECT_FALSE(send(&error));
        EXPECT_EQ(error, QString("[Mail] %1 is not a mail address of the form name@domain (one address, without "
                                 "blanks, line breaks or other control characters). Nothing was sent.")
                             .arg(c.setting));
        Settings::setValue(key, kept);
    }
    EXPECT_EQ(sink.recipientsGiven(), QStringList());
    EXPECT_TRUE(sink.messages().empty());

    // Blanks around a good address are no part of it.
    Settings::setValue("Mail/MailRecipient", "  county@example.org \t");
    QString error;
    EXPECT_TRUE(send(&error)) << error.toStdString();
    EXPECT_EQ(sink.recipientsGiven(), QStringList{"county@example.org"});
    // One message in all: the refused cases before it added none.
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].to, "county@example.org");
    EXPECT_EQ(sink.messages()[0].from, "collector@example.org");
}

// The subject and the attachment's name come from the data file: a line break in them starts no
// header of its own, and text outside ASCII arrives as it was.
TEST_F(MailerTest, SubjectAndAttachmentNameStayOneHeaderValueEach)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
    const QString file = home.path() + "/data.txt";
    QString error;
    // A plain message goes first, and its headers are the measure for the three that follow.
    ASSERT_TRUE(Mailer::send("MailRecipient", "District 05-1", "text", file, "levykeep.zip", &error))
        << error.toStdString();
    // A subject long enough for several encoded words, with characters of two and four bytes.
    const QString longName = QString::fromUtf8("Pe\xc3\xb1" "a \xe2\x80\x93 Ostrey County Levykeep Data File \xf0\x9f\x93\x8e "
                                               "- District 05-1 of the Township of \xc3\x84lm\xc3\xb6 and more");
    // A CR LF pair becomes one blank, and so does a lone LF, a tab or an escape character:
    // "levy\r\nX-Evil: 1.zip" arrives as "levy X-Evil: 1.zip".
    const struct { QString subject; QString name; QString expectedSubject; QString expectedName; } cases[] = {
        {"District 05\r\nBcc: evil@attacker.example", "levy\r\nX-Evil: 1.zip", "District 05 Bcc: evil@attacker.example",
         "levy X-Evil: 1.zip"},
        {"District 05\nBcc: evil@attacker.example\x1b-1", "levy\t.zip", "District 05 Bcc: evil@attacker.example -1",
         "levy .zip"},
        {longName, QString::fromUtf8("Pe\xc3\xb1" "a.zip"), longName, QString::fromUtf8("Pe\xc3\xb1" "a.zip")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject.toStdString());
        EXPECT_TRUE(Mailer::send("MailRecipient", c.subject, "text", file, c.name, &error)) << error.toStdString();
    }
    const auto messages = sink.messages();
    // The plain message and the three cases; case i is therefore message i + 1.
    ASSERT_EQ(messages.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].subject.toStdString());
        const auto& m = messages[size_t(i) + 1];
        // A line break that got through would add a header of its own, such as Bcc, and the two
        // would differ.
        EXPECT_EQ(m.headers, messages[0].headers);
        EXPECT_EQ(m.subject, cases[i].expectedSubject);
        ASSERT_EQ(m.attachments.size(), 1u);
        EXPECT_EQ(m.attachments[0].name, cases[i].expectedName);
        EXPECT_EQ(m.recipients, QStringList{"county@example.org"});
    }
    // Four sends with one recipient each, so the address in the Bcc text was never given to the
    // server.
    EXPECT_EQ(sink.recipientsGiven(), QStringList(4, "county@example.org"));
    // No encoded word longer than mail allows.
    for (const QByteArray& word : Mailer::headerText(longName).split(' '))
        EXPECT_LE(word.size(), 75) << word.toStdString();
}

} // namespace
