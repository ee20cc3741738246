#pragma once

#include <QString>

#include <functional>
#include <optional>

// The program's mail: one message with one attached file, over SMTP through libcurl, always over
// TLS with the server's certificate checked. levykeep.ini [Mail]: Server (smtp://host:port, which
// must offer STARTTLS, or smtps://host:port; any other setting is refused before connecting),
// Sender (the From address), User (when the server wants a login), CAFile (certificates to check
// the server's against, else the system's), Timeout (seconds a silent server is waited for,
// default 30), and one recipient key per use (MailRecipient for the distribution files,
// ReturnsFileRecipient for the returns file, DataFileMailRecipient for the data file). With a User
// the password is asked when sending, masked, and kept in memory for the run only; it is never
// written, logged or shown.
namespace Mailer {

// Sends to the address of the recipient key of [Mail] (recipient(recipientKey)). False with the
// reason in *error when the message could not be sent. The sender and the recipient must each be
// one address of the form name@domain, else nothing is sent and the reason names the setting. The
// subject and the attachment's name go into the headers on one line, control characters as
// blanks, text outside ASCII as encoded words.
bool send(const QString& recipientKey, const QString& subject, const QString& text, const QString& attachmentPath,
          const QString& attachmentName, QString* error = nullptr);

// A window's own failure text followed by the reason send() gave, as the collector sees it.
QString failureText(const QString& text, const QString& reason);

// The address of a recipient key of [Mail]; empty when not set.
QString recipient(const QString& key);

// Whether the text is one mail address of the form name@domain: no blank, control character,
// angle bracket or second address in it.
bool isMailAddress(const QString& address);

// A header's value as it goes into the message: on one line (control characters, line breaks
// above all, as blanks) and, where it holds more than ASCII, as encoded words of UTF-8.
QByteArray headerText(const QString& value);

// How the password is asked (the user's name given); nothing when the user cancels. The default
// is the masked box of dialogs(). Tests put their own in place; nullptr puts the default back.
using PasswordPrompt = std::function<std::optional<QString>(const QString& user)>;
void setPasswordPrompt(PasswordPrompt prompt);
// Forgets the password kept for the run (also done when the server refuses the login).
void forgetPassword();

} // namespace Mailer
