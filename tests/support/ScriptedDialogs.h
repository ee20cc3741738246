#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Dialogs for tests: answers from a script and records every box. While it lives it replaces the
// program's dialogs. A box with only an OK button needs no script and takes none; any other box,
// and every input box, takes the next scripted answer. Unless verify() was called, the destructor checks
// (as a test failure) that no box went unscripted and no scripted answer is left over. A hundred
// unscripted boxes in a row fail the test and throw, so that a window asking again ends.
class ScriptedDialogs : public Dialogs
{
public:
    struct Box {
        QString title;
        QString text;
        DialogIcon icon = DialogIcon::None;
        DialogButtons buttons = DialogButtons::Ok;
        bool isInput = false;
        QString defaultText = {};  // input boxes
        DialogAnswer answer = DialogAnswer::Ok;
        bool isPassword = false;  // a masked input box; what was typed is not kept
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The answer to the next message box that has more than an OK button.
    ScriptedDialogs& answer(DialogAnswer a);
    // The same, given only after meanwhile has run while the box is up: what another workstation
    // does between a question and the collector's answer.
    ScriptedDialogs& answer(DialogAnswer a, std::function<void()> meanwhile);
    // Runs meanwhile while the next box (message or input) whose text is text is up, whatever its
    // buttons: what another workstation does while the collector reads a message.
    ScriptedDialogs& whileShown(const QString& text, std::function<void()> meanwhile);
    // The text typed into the next input or password box; nullopt is Cancel.
    ScriptedDialogs& type(std::optional<QString> text);

    const std::vector<Box>& shown() const { return m_shown; }
    QStringList texts() const;
    void clear();

    // Fails the running test on an unscripted box or an answer left unused; then forgets both.
    void verify();

    DialogAnswer message(const QString& title, const QString& text, DialogIcon icon,
                         DialogButtons buttons) override;
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& defaultText) override;
    std::optional<QString> password(const QString& title, const QString& prompt) override;

private:
    // Checks that no write lock is held, then runs what waits for the box.
    void boxUp(const QString& title, const QString& text);

    // A problem of an unscripted box; many in a row end the handler that asks them.
    void unscripted(const QString& problem);
    static constexpr int unscriptedBoxesBound = 100;

    struct Scripted
    {
        DialogAnswer answer;
        std::function<void()> meanwhile;
    };
    std::deque<Scripted> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    std::vector<std::pair<QString, std::function<void()>>> m_whileShown;
    std::vector<Box> m_shown;
    QStringList m_problems;
    bool m_verified = false;
    int m_unscriptedInARow = 0;
};

const char* toString(DialogIcon icon);
const char* toString(DialogButtons buttons);
const char* toString(DialogAnswer answer);
