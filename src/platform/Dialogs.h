#pragma once

#include <QString>
#include <optional>

// The message and input boxes of the program. Windows speak only through dialogs(); tests put a
// scripted implementation in its place that answers from a script and records every box.

enum class DialogIcon { None, Question, Exclamation, Critical, Information };
enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class DialogAnswer { Ok, Cancel, Yes, No, Retry };

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual DialogAnswer message(const QString& title, const QString& text, DialogIcon icon,
                                 DialogButtons buttons) = 0;
    // The text typed, or nothing when the user cancels.
    virtual std::optional<QString> input(const QString& title, const QString& prompt,
                                         const QString& defaultText) = 0;
    // A masked input box (what is typed is not shown, and no default is offered); nothing when
    // the user cancels. Dialogs that cannot ask anyone answer as Cancel.
    virtual std::optional<QString> password(const QString& title, const QString& prompt)
    {
        Q_UNUSED(title);
        Q_UNUSED(prompt);
        return std::nullopt;
    }
};

// The program's dialogs: the Qt boxes (useQtDialogs, at start-up) unless a test has put its own in place.
Dialogs& dialogs();
// Replaces the dialogs (nullptr puts the Qt boxes back); the caller keeps ownership.
void setDialogs(Dialogs* replacement);
// The boxes used when no replacement is in place; the windows' layer sets the Qt boxes.
void setDefaultDialogs(Dialogs* boxes);
