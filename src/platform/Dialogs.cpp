#include "platform/Dialogs.h"

#include <stdexcept>

namespace {

// Until the windows' layer puts the Qt boxes in place nobody can be asked: a box then is a
// fault of the program, not an answer.
class NoDialogs : public Dialogs
{
public:
    DialogAnswer message(const QString& title, const QString& text, DialogIcon, DialogButtons) override
    {
        throw std::logic_error(("no dialogs for the box: " + title + " / " + text).toStdString());
    }

    std::optional<QString> input(const QString& title, const QString& prompt, const QString&) override
    {
        throw std::logic_error(("no dialogs for the input box: " + title + " / " + prompt).toStdString());
    }
};

NoDialogs noDialogs;
Dialogs* defaults = &noDialogs;
Dialogs* current = nullptr;

} // namespace

Dialogs& dialogs()
{
    return current ? *current : *defaults;
}

void setDialogs(Dialogs* replacement)
{
    current = replacement;
}

void setDefaultDialogs(Dialogs* boxes)
{
    defaults = boxes ? boxes : &noDialogs;
}
