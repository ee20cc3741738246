/*
 * Sends one mail with a file attached through libcurl, blocking until the transfer has ended. The
 * settings and the file are checked before anything is allocated or a password asked for; then the
 * envelope, TLS, timeouts, login, headers and parts are set on one handle and the transfer runs. A
 * failure puts its text in the caller's error string and returns false. The password prompt and
 * the typed password are static and outlast a send, so a password is asked for once and kept until
 * a login is refused or it is forgotten.
 */
#include "platform/Mailer.h"

#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "common/Text.h"

#include <QFileInfo>

#include <curl/curl.h>

namespace {

Mailer::PasswordPrompt& prompt()
{
    static Mailer::PasswordPrompt p;
    return p;
}

// Kept for the run only, never written anywhere.
QString& keptPassword()
{
    static QString password;
    return password;
}

std::optional<QString> askPassword(const QString& user)
{
    // An empty function counts as not set, and the program's own dialog asks instead. No value
    // means that nothing was given, which ends the send.
    if (prompt())
        return prompt()(user);
    return dialogs().password(QStringLiteral("Mail Password"), QStringLiteral("Password for %1:").arg(user));
}

// Always false, so that a check can report and leave in one statement; a caller that wants no text
// passes null.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Only SMTP: without a scheme (or with http://) libcurl would speak HTTP and send the login as
// a header and the file in the clear.
bool isMailServerUrl(const QString& server)
{
    return server.startsWith(QLatin1String("smtp://"), Qt::CaseInsensitive)
        || server.startsWith(QLatin1String("smtps://"), Qt::CaseInsensitive);
}

// [Mail] Timeout: how long a silent server is waited for, in seconds.
long timeoutSeconds()
{
    constexpr long fallback = 30;
    bool ok = false;
    const long seconds = Settings::text(QStringLiteral("Mail/Timeout")).trimmed().toLong(&ok);
    // Empty text, "abc", "0" and "-5" all give 30, while "45" gives 45. Zero must not get through:
    // to libcurl it means no low-speed check at all.
    return ok && seconds > 0 ? seconds : fallback;
}

// The string options exist from libcurl 7.85.0 on, and older ones take a bit mask. The mask is
// cast to long because the option call is variadic and reads a long.
void allowOnlySmtp(CURL* curl)
{
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "smtp,smtps");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_SMTP | CURLPROTO_SMTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_SMTP | CURLPROTO_SMTPS));
#endif
}

// The server's last reply line, kept to name a refusal that libcurl itself does not explain.
size_t keepReply(char* data, size_t size, size_t count, void* kept)
{
    // The data comes with a length and no closing zero. A blank line does not replace the reply
    // already kept.
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (!line.isEmpty())
        *static_cast<QByteArray*>(kept) = line;
    // Any other count than the one received would make libcurl abort the transfer.
    return size * count;
}

// What the collector is told: libcurl's own detail where it gave one, else its text for the code
// and the server's refusal.
QString reasonOf(CURLcode code, const char* detail, const QByteArray& lastReply, long timeout)
{
    // These two codes come before libcurl's detail because their text names what the collector can
    // act on.
    if (code == CURLE_USE_SSL_FAILED)
        return QStringLiteral("The mail server offers no STARTTLS, and the mail is sent only over TLS.");
    if (code == CURLE_OPERATION_TIMEDOUT)
        return QStringLiteral("The mail server did not answer within %1 seconds ([Mail] Timeout).").arg(timeout);
    const QString text = QString::fromUtf8(detail).trimmed();
    if (!text.isEmpty())
        return text;
    const QString general = QString::fromUtf8(curl_easy_strerror(code));
    // SMTP refusals begin with 4 or 5: "550 No such user" is added after the general text, while a
    // last reply of "250 OK" is left out as it explains nothing.
    const bool refusal = lastReply.startsWith('4') || lastReply.startsWith('5');
    return refusal ? general + QStringLiteral(": ") + QString::fromUtf8(lastReply) : general;
}

QString angle(const QString& address)
{
    return QLatin1Char('<') + address + QLatin1Char('>');
}

// Parts joined by single dots, none empty, each of characters that pass.
template <class Passes>
bool dotted(const QString& text, Passes passes)
{
    // Empty parts are kept by the split, so "a..b", ".a" and an empty text each yield an empty
    // part and are refused.
    const QStringList parts = text.split(QLatin1Char('.'));
    for (const QString& part : parts) {
        if (part.isEmpty())
            return false;
        for (const QChar c : part)
            if (!passes(c))
                return false;
    }
    return true;
}

// Refuses a Sender or recipient setting that is no single address: a line break in it would go
// into the server's dialogue as a command of its own.
bool refusedAddress(const QString& address, const QString& setting, QString* error)
{
    // True means refused here, the reverse of fail, so that send can chain the checks with || and
    // stop at the first bad setting.
    if (Mailer::isMailAddress(address))
        return false;
    fail(error, QStringLiteral("[Mail] %1 is not a mail address of the form name@domain (one address, without "
                               "blanks, line breaks or other control characters). Nothing was sent.")
                    .arg(setting));
    return true;
}

// The UTF-8 of one character of text at i (two for a surrogate pair), and i moved past it.
QByteArray nextCharacter(const QString& text, qsizetype& i)
{
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QByteArray bytes = text.mid(i, length).toUtf8();
    i += length;
    return bytes;
}

// Owns what one transfer allocates.
struct Transfer
{
    CURL* curl = curl_easy_init();
    curl_slist* recipients = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    // The parts are freed before the handle they were made from. The lists may still be null,
    // which their free call accepts.
    ~Transfer()
    {
        if (mime)
            curl_mime_free(mime);
        curl_slist_free_all(recipients);
        curl_slist_free_all(headers);
        if (curl)
            curl_easy_cleanup(curl);
    }
};

} // namespace

void Mailer::setPasswordPrompt(PasswordPrompt p)
{
    prompt() = std::move(p);
}

void Mailer::forgetPassword()
{
    // The characters are overwritten before the string is released. The empty string left behind
    // makes the next send with a user ask again.
    keptPassword().fill(QLatin1Char(' '));
    keptPassword().clear();
}

QString Mailer::recipient(const QString& key)
{
    return Settings::text(QStringLiteral("Mail/") + key).trimmed();
}

bool Mailer::isMailAddress(const QString& address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // Exactly one @ is accepted: "name" and "a@b@c" both fail. The domain needs no dot, so
    // "clerk@localhost" passes.
    if (at < 0 || address.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return false;
    static const QString specials = QStringLiteral("\"(),:;<>@[\\]");
    const bool local = dotted(address.left(at), [](QChar c) {
        // isSpace covers line breaks and tabs as well as blanks; the specials rule out quoted
        // names and lists of addresses.
        return c.category() != QChar::Other_Control && !c.isSpace() && !specials.contains(c);
    });
    const bool domain = dotted(address.mid(at + 1), [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('-'); });
    return local && domain;
}

QByteArray Mailer::headerText(const QString& value)
{
    const QString line = oneLine(value);
    bool ascii = true;
    for (const QChar c : line)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return line.toLatin1();
    // Encoded words of at most 75 characters: 45 bytes of UTF-8 each, never a character split.
    constexpr qsizetype wordBytes = 45;
    QByteArrayList words;
    QByteArray chunk;
    for (qsizetype i = 0; i < line.size();) {
        const QByteArray character = nextCharacter(line, i);
        // 45 bytes become 60 characters of base64, and the 12 of the frame make 72. Of 40 two-byte
        // characters, 22 fill the first word with 44 bytes, as one more would make 46; the other
        // 18 go into the second.
        if (chunk.size() + character.size() > wordBytes) {
            words << chunk;
            chunk.clear();
        }
        chunk += character;
    }
    // Never empty here: a text that is not plain ASCII has at least one character, and the loop
    // leaves the last one in the chunk.
    words << chunk;
    for (QByteArray& w : words)
        w = "=?UTF-8?B?" + w.toBase64() + "?=";
    // Mail readers drop the blank between two encoded words, so the text joins up again unbroken.
    return words.join(' ');
}

bool Mailer::send(const QString& recipientKey, const QString& subject, const QString& text, const QString& attachmentPath,
                  const QString& attachmentName, QString* error)
{
    const QString recipient = Mailer::recipient(recipientKey);
    // Runs once in the program's life; a failure is remembered too, and each later send is then
    // refused.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    const QString server = Settings::text(QStringLiteral("Mail/Server")).trimmed();
    const QString sender = Settings::text(QStringLiteral("Mail/Sender")).trimmed();
    const QString user = Settings::text(QStringLiteral("Mail/User")).trimmed();
    const QString caFile = Settings::text(QStringLiteral("Mail/CAFile")).trimmed();
    if (!initialised)
        return fail(error, QStringLiteral("The mail library could not be started."));
    if (server.isEmpty())
        return fail(error, QStringLiteral("No mail server is set ([Mail] Server)."));
    if (!isMailServerUrl(server))
        return fail(error, QStringLiteral("The mail server setting must begin with smtp:// or smtps://"));
    if (sender.isEmpty())
        return fail(error, QStringLiteral("No sender is set ([Mail] Sender)."));
    if (recipient.isEmpty())
        return fail(error, QStringLiteral("No recipient is set ([Mail] %1).").arg(recipientKey));
    if (refusedAddress(sender, QStringLiteral("Sender"), error) || refusedAddress(recipient, recipientKey, error))
        return false;
    if (!QFileInfo(attachmentPath).isFile() || !QFileInfo(attachmentPath).isReadable())
        return fail(error, QStringLiteral("%1 cannot be read.").arg(attachmentPath));

    // From here on each return frees the handle, lists and parts through t.
    Transfer t;
    if (!t.curl)
        return fail(error, QStringLiteral("The mail library could not be started."));
    const QByteArray url = server.toUtf8();
    const QByteArray from = angle(sender).toUtf8();
    allowOnlySmtp(t.curl);
    curl_easy_setopt(t.curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(t.curl, CURLOPT_MAIL_FROM, from.constData());
    // The list copies the string, so the temporary may go. The list itself is not copied by the
    // handle and must last until the transfer is over.
    t.recipients = curl_slist_append(t.recipients, angle(recipient).toUtf8().constData());
    curl_easy_setopt(t.curl, CURLOPT_MAIL_RCPT, t.recipients);
    curl_easy_setopt(t.curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host connected to; the option above only checks who
    // issued it.
    curl_easy_setopt(t.curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = caFile.toUtf8();
    if (!caFile.isEmpty())
        curl_easy_setopt(t.curl, CURLOPT_CAINFO, ca.constData());
    // The files hold taxpayers' names and amounts: TLS always, STARTTLS required on smtp://.
    curl_easy_setopt(t.curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    // A server that stops answering fails the send after the timeout instead of holding the
    // window; a large file that keeps moving is never cut off.
    const long timeout = timeoutSeconds();
    curl_easy_setopt(t.curl, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(t.curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    curl_easy_setopt(t.curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Together with the limit above: less than 1 byte a second for the whole timeout, 30 seconds
    // by default, ends the transfer.
    curl_easy_setopt(t.curl, CURLOPT_LOW_SPEED_TIME, timeout);

    QByteArray userName, password;
    // Without a user the mail goes out with no login and no password is asked for.
    if (!user.isEmpty()) {
        if (keptPassword().isEmpty()) {
            const std::optional<QString> typed = askPassword(user);
            if (!typed)
                return fail(error, QStringLiteral("The mail password was not given."));
            keptPassword() = *typed;
        }
        userName = user.toUtf8();
        password = keptPassword().toUtf8();
        curl_easy_setopt(t.curl, CURLOPT_USERNAME, userName.constData());
        curl_easy_setopt(t.curl, CURLOPT_PASSWORD, password.constData());
    }

    // The addresses given above serve only the SMTP envelope; what the reader sees as To and From
    // must be written as headers.
    const QByteArray headerTo = ("To: " + angle(recipient)).toUtf8();
    const QByteArray headerFrom = ("From: " + angle(sender)).toUtf8();
    const QByteArray headerSubject = "Subject: " + headerText(subject);
    for (const QByteArray* h : {&headerTo, &headerFrom, &headerSubject})
        t.headers = curl_slist_append(t.headers, h->constData());
    curl_easy_setopt(t.curl, CURLOPT_HTTPHEADER, t.headers);

    t.mime = curl_mime_init(t.curl);
    curl_mimepart* body = curl_mime_addpart(t.mime);
    const QByteArray textBytes = text.toUtf8();
    curl_mime_data(body, textBytes.constData(), size_t(textBytes.size()));
    curl_mime_type(body, "text/plain; charset=utf-8");
    curl_mimepart* file = curl_mime_addpart(t.mime);
    const QByteArray path = QFile::encodeName(attachmentPath);
    const QByteArray name = headerText(attachmentName);
    curl_mime_filedata(file, path.constData());
    // Must follow the call above, which sets the name from the path; the recipient sees the
    // attachment's name instead.
    curl_mime_filename(file, name.constData());
    curl_mime_type(file, "application/octet-stream");
    curl_mime_encoder(file, "base64");
    curl_easy_setopt(t.curl, CURLOPT_MIMEPOST, t.mime);

    // Starts empty, so that reasonOf can tell when libcurl wrote no detail.
    char reason[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(t.curl, CURLOPT_ERRORBUFFER, reason);
    QByteArray lastReply;
    curl_easy_setopt(t.curl, CURLOPT_HEADERFUNCTION, keepReply);
    curl_easy_setopt(t.curl, CURLOPT_HEADERDATA, &lastReply);
    const CURLcode done = curl_easy_perform(t.curl);
    // libcurl took its own copy when the option was set. This clears the local bytes only; the
    // kept password stays for the next send.
    password.fill('\0');
    // A refused password would otherwise be used again without asking. After other failures it is
    // kept.
    if (done == CURLE_LOGIN_DENIED)
        forgetPassword();
    if (done != CURLE_OK)
        return fail(error, reasonOf(done, reason, lastReply, timeout));
    return true;
}

QString Mailer::failureText(const QString& text, const QString& reason)
{
    return reason.isEmpty() ? text : text + QLatin1Char(' ') + reason;
}
