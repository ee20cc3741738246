#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// A real SMTP server on a free local port (aiosmtpd under the system's python3) that keeps every
// message it accepts, decoded. While it lives, levykeep.ini's [Mail] Server points at it (the
// caller's LEVYKEEP_HOME must already be a temporary home).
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
        std::vector<Attachment> attachments;
    };

    // refuseFrom: the number of the first message the server refuses (0: none).
    explicit SmtpSink(int refuseFrom = 0);
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    bool running() const { return m_running; }
    const QString& startError() const { return m_error; }
    quint16 port() const { return m_port; }
    // The messages accepted so far, in order.
    std::vector<Message> messages() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_running = false;
    QString m_error;
};
