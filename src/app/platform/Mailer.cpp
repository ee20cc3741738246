/*
 * Sends one mail with one attachment through libcurl, using the server, sender, user and CA file
 * from the Mail settings. send() checks the settings and the attachment, sets up the connection
 * and login, builds headers and MIME parts, and then performs the transfer while the caller waits.
 * The password is asked for once and shared by later sends, until forgetPassword() or a refused
 * login clears it. A failure returns false with its text in *error.
 */
#include "app/platform/Mailer.h"

#include "app/platform/Dialogs.h"
#include "app/platform/Settings.h"

#include <QFileInfo>

#include <curl/curl.h>

namespace {

// Holds the replacement for the password dialog. While it is empty, askPassword() uses the dialog;
// setting an empty function brings the dialog back.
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

// No value means the question was cancelled, which send() reports as a failure; an empty string is
// an answer.
std::optional<QString> askPassword(const QString& user)
{
    if (prompt())
        return prompt()(user);
    return dialogs().password(QStringLiteral("Mail Password"), QStringLiteral("Password for %1:").arg(user));
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

QString angle(const QString& address)
{
    return QLatin1Char('<') + address.trimmed() + QLatin1Char('>');
}

// Owns what one transfer allocates.
struct Transfer
{
    // libcurl does not copy the two lists or the MIME tree, so they must live until the transfer
    // is over. Keeping them here frees them on every early return as well.
    CURL* curl = curl_easy_init();
    curl_slist* recipients = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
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

// The next send with a user name asks again, because an empty kept password counts as none.
void Mailer::forgetPassword()
{
    keptPassword().fill(QLatin1Char(' '));
    keptPassword().clear();
}

QString Mailer::recipient(const QString& key)
{
    return Settings::text(QStringLiteral("Mail/") + key).trimmed();
}

bool Mailer::send(const QString& recipient, const QString& subject, const QString& text, const QString& attachmentPath,
                  const QString& attachmentName, QString* error)
{
    // Runs once, at the first send; the outcome is kept, so a failed start is reported by later
    // sends too.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    const QString server = Settings::text(QStringLiteral("Mail/Server")).trimmed();
    const QString sender = Settings::text(QStringLiteral("Mail/Sender")).trimmed();
    const QString user = Settings::text(QStringLiteral("Mail/User")).trimmed();
    const QString caFile = Settings::text(QStringLiteral("Mail/CAFile")).trimmed();
    if (!initialised)
        return fail(error, QStringLiteral("The mail library could not be started."));
    if (server.isEmpty())
        return fail(error, QStringLiteral("No mail server is set ([Mail] Server)."));
    if (sender.isEmpty())
        return fail(error, QStringLiteral("No sender is set ([Mail] Sender)."));
    if (recipient.trimmed().isEmpty())
        return fail(error, QStringLiteral("No recipient is set."));
    // Checked before connecting, so a missing file is told by its path and not as a transfer
    // error.
    if (!QFileInfo(attachmentPath).isFile() || !QFileInfo(attachmentPath).isReadable())
        return fail(error, QStringLiteral("%1 cannot be read.").arg(attachmentPath));

    Transfer t;
    if (!t.curl)
        return fail(error, QStringLiteral("The mail library could not be started."));
    const QByteArray url = server.toUtf8();
    const QByteArray from = angle(sender).toUtf8();
    curl_easy_setopt(t.curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(t.curl, CURLOPT_MAIL_FROM, from.constData());
    // The list keeps its own copy of the address, so the temporary bytes may go at the end of the
    // statement.
    t.recipients = curl_slist_append(t.recipients, angle(recipient).toUtf8().constData());
    curl_easy_setopt(t.curl, CURLOPT_MAIL_RCPT, t.recipients);
    curl_easy_setopt(t.curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate name the host being contacted; the line above
    // demands that a known authority vouch for it.
    curl_easy_setopt(t.curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = caFile.toUtf8();
    // Without a CA file, libcurl's default authorities apply.
    if (!caFile.isEmpty())
        curl_easy_setopt(t.curl, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(t.curl, CURLOPT_CONNECTTIMEOUT, 20L);
    // In seconds, and for the whole transfer including the connection: an attachment that takes
    // longer than two minutes to send fails.
    curl_easy_setopt(t.curl, CURLOPT_TIMEOUT, 120L);

    // Declared outside the block so that the password bytes can be overwritten after the transfer.
    QByteArray userName, password;
    if (!user.isEmpty()) {
        // A login goes only over TLS: STARTTLS is required on smtp://.
        curl_easy_setopt(t.curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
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
    } else {
        // Without a login, TLS is used when the server offers it, and sending goes on when it does
        // not.
        curl_easy_setopt(t.curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    }

    const QByteArray headerTo = ("To: " + angle(recipient)).toUtf8();
    const QByteArray headerFrom = ("From: " + angle(sender)).toUtf8();
    const QByteArray headerSubject = ("Subject: " + subject).toUtf8();
    for (const QByteArray* h : {&headerTo, &headerFrom, &headerSubject})
        t.headers = curl_slist_append(t.headers, h->constData());
    curl_easy_setopt(t.curl, CURLOPT_HTTPHEADER, t.headers);

    t.mime = curl_mime_init(t.curl);
    curl_mimepart* body = curl_mime_addpart(t.mime);
    const QByteArray textBytes = text.toUtf8();
    curl_mime_data(body, textBytes.constData(), size_t(textBytes.size()));
    curl_mime_type(body, "text/plain; charset=utf-8");
    curl_mimepart* file = curl_mime_addpart(t.mime);
    // The path is encoded as the local file system expects, while the name the recipient sees is
    // UTF-8.
    const QByteArray path = QFile::encodeName(attachmentPath);
    const QByteArray name = attachmentName.toUtf8();
    // The file is read during the transfer, so it must stay in place until curl_easy_perform()
    // returns.
    curl_mime_filedata(file, path.constData());
    curl_mime_filename(file, name.constData());
    curl_mime_type(file, "application/octet-stream");
    // Base64 turns the bytes into plain text lines, so binary content passes through mail servers
    // unchanged.
    curl_mime_encoder(file, "base64");
    curl_easy_setopt(t.curl, CURLOPT_MIMEPOST, t.mime);

    char reason[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(t.curl, CURLOPT_ERRORBUFFER, reason);
    const CURLcode done = curl_easy_perform(t.curl);
    password.fill('\0');
    // Drops a refused password so the next send asks for it again; after other failures it is
    // kept.
    if (done == CURLE_LOGIN_DENIED)
        forgetPassword();
    // The general text comes first, then the detail from the buffer; with no detail, trimmed()
    // takes off the trailing space.
    if (done != CURLE_OK)
        return fail(error, QStringLiteral("%1 %2").arg(QString::fromUtf8(curl_easy_strerror(done)),
                                                       QString::fromUtf8(reason)).trimmed());
    return true;
}
