#include "SmtpSink.h"

#include "app/platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Each accepted message becomes NNN.json: envelope, headers, text and attachments (base64).
const char* const Script = R"PY(
import base64, email, email.policy, json, os, sys
from aiosmtpd.controller import Controller

port, outdir, refuse_from = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])

class Keep:
    def __init__(self):
        self.count = 0
    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        if refuse_from and self.count >= refuse_from:
            return '554 Transaction failed'
        msg = email.message_from_bytes(envelope.original_content or envelope.content, policy=email.policy.default)
        out = {'rcpt': list(envelope.rcpt_tos), 'from': str(msg['From']), 'to': str(msg['To']),
               'subject': str(msg['Subject']), 'text': '', 'attachments': []}
        for part in msg.walk():
            if part.is_multipart():
                continue
            if part.get_filename():
                out['attachments'].append({'name': part.get_filename(),
                                           'data': base64.b64encode(part.get_payload(decode=True)).decode()})
            elif part.get_content_type() == 'text/plain':
                out['text'] = part.get_content()
        path = os.path.join(outdir, '%03d.json' % self.count)
        with open(path + '.part', 'w') as f:
            json.dump(out, f)
        os.rename(path + '.part', path)
        return '250 OK'

controller = Controller(Keep(), hostname='127.0.0.1', port=port)
controller.start()
print('ready', flush=True)
sys.stdin.read()
controller.stop()
)PY";

// A port the system hands out as free just now.
quint16 freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t size = sizeof a;
    quint16 port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

} // namespace

SmtpSink::SmtpSink(int refuseFrom)
{
    m_port = freePort();
    // The system's python has the Debian aiosmtpd package.
    const QString python = QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(python, {"-c", QString::fromUtf8(Script), QString::number(m_port), m_dir.path(),
                             QString::number(refuseFrom)});
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return;
    }
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(15000))
            break;
    }
    const QByteArray line = m_process.readLine().trimmed();
    if (line != "ready") {
        m_error = QString::fromUtf8(line + m_process.readAllStandardError());
        return;
    }
    m_running = true;
    Settings::setValue(QStringLiteral("Mail/Server"), QStringLiteral("smtp://127.0.0.1:%1").arg(m_port));
    Settings::setValue(QStringLiteral("Mail/Sender"), QStringLiteral("collector@example.org"));
}

SmtpSink::~SmtpSink()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

std::vector<SmtpSink::Message> SmtpSink::messages() const
{
    std::vector<Message> out;
    const QStringList files = QDir(m_dir.path()).entryList({"*.json"}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        Message m;
        for (const auto& r : o["rcpt"].toArray())
            m.recipients << r.toString();
        m.from = o["from"].toString();
        m.to = o["to"].toString();
        m.subject = o["subject"].toString();
        m.text = o["text"].toString();
        for (const auto& a : o["attachments"].toArray())
            m.attachments.push_back({a.toObject()["name"].toString(),
                                     QByteArray::fromBase64(a.toObject()["data"].toString().toLatin1())});
        out.push_back(m);
    }
    return out;
}
