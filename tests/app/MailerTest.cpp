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
    explicit LoopbackPort(bool listening)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
            && (!listening || ::listen(m_fd, 4) == 0)
            && ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
            m_port = ntohs(a.sin_port);
        ::fcntl(m_fd, F_SETFL, O_NONBLOCK);
    }
    ~LoopbackPort()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;
    quint16 port() const { return m_port; }
    // Whether anything connected at all (a listening port).
    bool wasConnected() const
    {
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
    SilentServer() : LoopbackPort(true) {}
};

struct DeadPort : LoopbackPort
{
    DeadPort() : LoopbackPort(false) {}
};

class MailerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile f(home.path() + "/data.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"00001\",\"ADAMS JOHN\",12.50\r\n");
        Settings::setValue("Mail/Sender", "collector@example.org");
        Mailer::forgetPassword();
    }
    void TearDown() override
    {
        Mailer::setPasswordPrompt(nullptr);
        Mailer::forgetPassword();
    }
    bool send(QString* error)
    {
        return Mailer::send("county@example.org", "Distribution", "Distribution", home.path() + "/data.txt",
                            "RE14County201405.txt", error);
    }

    TempHome home;
};

TEST_F(MailerTest, SendsOnlyOverTlsWithTheCertificateChecked)
{
    {
        SCOPED_TRACE("STARTTLS, certificate of CAFile: sent");
        SmtpSink sink;
        ASSERT_TRUE(sink.running()) << sink.startError().toStdString();
        QString error;
        EXPECT_TRUE(send(&error)) << error.toStdString();
        const auto messages = sink.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].tls);
        ASSERT_EQ(messages[0].attachments.size(), 1u);
        EXPECT_EQ(messages[0].attachments[0].data, "\"00001\",\"ADAMS JOHN\",12.50\r\n");
    }
    {
        SCOPED_TRACE("smtps, certificate of CAFile: sent");
        SmtpSink::Options smtps;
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
    EXPECT_TRUE(error.startsWith(QString("Failed to connect to 127.0.0.1 port %1").arg(dead))) << error.toStdString();

    SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    Settings::setValue("Mail/Server", QString("smtp://127.0.0.1:%1").arg(silent.port()));
    Settings::setValue("Mail/Timeout", "2");  // seconds; the default is 30
    error.clear();
    EXPECT_FALSE(send(&error));
    EXPECT_TRUE(silent.wasConnected());
    EXPECT_EQ(error.toStdString(), "The mail server did not answer within 2 seconds ([Mail] Timeout).");
}

TEST_F(MailerTest, ServerThatIsNoSmtpUrlIsRefusedBeforeConnecting)
{
    SilentServer server;
    ASSERT_NE(server.port(), 0);
    const QString port = QString::number(server.port());
    Settings::setValue("Mail/User", "collector");
    int asked = 0;
    Mailer::setPasswordPrompt([&](const QString&) {
        ++asked;
        return std::optional<QString>("secret");
    });
    for (const QString& setting : QStringList{"127.0.0.1:" + port, "http://127.0.0.1:" + port, "https://127.0.0.1:" + port,
                                   "ftp://127.0.0.1:" + port, "smtpx://127.0.0.1:" + port, QString("mailto:county@example.org")}) {
        SCOPED_TRACE(setting.toStdString());
        Settings::setValue("Mail/Server", setting);
        QString error;
        EXPECT_FALSE(send(&error));
        EXPECT_EQ(error.toStdString(), "The mail server setting must begin with smtp:// or smtps://");
    }
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(server.wasConnected());
}

} // namespace
