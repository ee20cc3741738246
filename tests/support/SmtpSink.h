#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// A real SMTP server on a free local port (aiosmtpd under the system's python3) that keeps every
// message it accepts, decoded. It requires STARTTLS with a test certificate that signs itself,
// unless told to be a plain server. While it lives, levykeep.ini's [Mail] Server points at it and
// CAFile names its certificate (the caller's LEVYKEEP_HOME must already be a temporary home).
class SmtpSink
{
public:
    struct Attachment
    {
        QString name;
        QByteArray data;
    };
    struct Message
    {
        QStringList recipients;  // of the envelope
        QString from;
        QString to;
        QString subject;
        QString text;
        QStringList headers;  // the names of the message's own headers, in order
        std::vector<Attachment> attachments;
        QString login;     // the user the sender logged in as; empty without a login
        bool tls = false;  // sent over STARTTLS
    };
    struct Options
    {
        int refuseFrom = 0;     // the number of the first message the server refuses (0: none)
        bool startTls = true;   // offers STARTTLS with its test certificate, and requires it
        bool implicitTls = false;  // smtps://: TLS with the test certificate from the first byte
        QString user = {};      // when set, a login is required, with this password
        QString password = {};
    };

    // refuseFrom: the number of the first message the server refuses (0: none).
    explicit SmtpSink(int refuseFrom = 0);
    // A server that offers no STARTTLS.
    static Options plain()
    {
        Options o;
        o.startTls = false;
        return o;
    }
    explicit SmtpSink(const Options& options);
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    bool running() const { return m_running; }
    const QString& startError() const { return m_error; }
    quint16 port() const { return m_port; }
    // The server's certificate (PEM), which also signs itself: what CAFile names to trust it.
    const QString& certificateFile() const { return m_certificate; }
    // The messages accepted so far, in order.
    std::vector<Message> messages() const;
    // Every address of an RCPT command the server was given, in order, also of a message it never
    // accepted.
    QStringList recipientsGiven() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_running = false;
    QString m_error;
    QString m_certificate;
};
