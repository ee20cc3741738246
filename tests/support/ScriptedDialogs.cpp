/*
 * Stands in for the user in tests: it answers message and input boxes from queues filled
 * beforehand and records each box it answers. A test queues answers with answer, typed texts with
 * type and actions with whileShown; the code under test then reaches message, input or password,
 * which run any matching action, take the next queued entry and note problems. Problems and unused
 * entries become test failures in verify, which the destructor calls if anything was scripted or
 * shown since the last call.
 */
#include "ScriptedDialogs.h"

#include "db/DatabaseConnection.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Tells whether a box with these buttons could give this answer at all, so that message can report
// a script that does not fit.
bool offers(DialogButtons buttons, DialogAnswer a)
{
    switch (buttons) {
    case DialogButtons::Ok: return a == DialogAnswer::Ok;
    case DialogButtons::OkCancel: return a == DialogAnswer::Ok || a == DialogAnswer::Cancel;
    case DialogButtons::YesNo: return a == DialogAnswer::Yes || a == DialogAnswer::No;
    case DialogButtons::YesNoCancel:
        return a == DialogAnswer::Yes || a == DialogAnswer::No || a == DialogAnswer::Cancel;
    case DialogButtons::RetryCancel: return a == DialogAnswer::Retry || a == DialogAnswer::Cancel;
    }
    return false;
}

// What an unscripted box answers, so the code under test can go on: its last (safe) button.
DialogAnswer fallback(DialogButtons buttons)
{
    switch (buttons) {
    case DialogButtons::Ok: return DialogAnswer::Ok;
    case DialogButtons::YesNo: return DialogAnswer::No;
    default: return DialogAnswer::Cancel;
    }
}

} // namespace

void ScriptedDialogs::boxUp(const QString& title, const QString& text)
{
    // Nobody is asked anything while the data file's write lock is held: another workstation's
    // posting would wait on the collector's reading.
    if (Connection().inTransaction())
        m_problems << QStringLiteral("box \"%1\" titled \"%2\" shown while a write transaction is open")
                          .arg(text, title);
    for (auto it = m_whileShown.begin(); it != m_whileShown.end(); ++it) {
        if (it->first == text) {
            // The action is moved out and its entry erased before it runs, because it may show a
            // box itself and come back into this loop. One entry serves one box: the same text
            // scripted twice needs two showings.
            const std::function<void()> meanwhile = std::move(it->second);
            m_whileShown.erase(it);
            meanwhile();
            return;
        }
    }
}

const char* toString(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::None: return "None";
    case DialogIcon::Question: return "Question";
    case DialogIcon::Exclamation: return "Exclamation";
    case DialogIcon::Critical: return "Critical";
    case DialogIcon::Information: return "Information";
    }
    return "?";
}

const char* toString(DialogButtons buttons)
{
    switch (buttons) {
    case DialogButtons::Ok: return "Ok";
    case DialogButtons::OkCancel: return "OkCancel";
    case DialogButtons::YesNo: return "YesNo";
    case DialogButtons::YesNoCancel: return "YesNoCancel";
    case DialogButtons::RetryCancel: return "RetryCancel";
    }
    return "?";
}

const char* toString(DialogAnswer answer)
{
    switch (answer) {
    case DialogAnswer::Ok: return "Ok";
    case DialogAnswer::Cancel: return "Cancel";
    case DialogAnswer::Yes: return "Yes";
    case DialogAnswer::No: return "No";
    case DialogAnswer::Retry: return "Retry";
    }
    return "?";
}

ScriptedDialogs::ScriptedDialogs()
{
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    if (!m_verified)
        verify();
    // Leaves no handler installed; one that was set before this object is not restored.
    setDialogs(nullptr);
}

ScriptedDialogs& ScriptedDialogs::answer(DialogAnswer a)
{
    return answer(a, {});
}

ScriptedDialogs& ScriptedDialogs::answer(DialogAnswer a, std::function<void()> meanwhile)
{
    // Answers are used in the order queued. Boxes with only an Ok button take none, so an answer
    // queued for one stays for the next box that offers a choice.
    m_answers.push_back({a, std::move(meanwhile)});
    m_verified = false;
    return *this;
}

// The text must match the whole message, or the whole prompt of an input box. The action runs
// before the box takes its answer.
ScriptedDialogs& ScriptedDialogs::whileShown(const QString& text, std::function<void()> meanwhile)
{
    m_whileShown.emplace_back(text, std::move(meanwhile));
    m_verified = false;
    return *this;
}

// An empty optional stands for Cancel, whereas an empty string is an entry confirmed with Ok.
ScriptedDialogs& ScriptedDialogs::type(std::optional<QString> text)
{
    m_inputs.push_back(std::move(text));
    m_verified = false;
    return *this;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList list;
    for (const Box& b : m_shown)
        list << b.text;
    return list;
}

// Forgets only the boxes shown and the count of unscripted ones; queued entries and noted problems
// remain for verify.
void ScriptedDialogs::clear()
{
    m_shown.clear();
    m_unscriptedInARow = 0;
}

void ScriptedDialogs::verify()
{
    // ADD_FAILURE does not end the function, so one call reports everything left over.
    for (const QString& p : m_problems)
        ADD_FAILURE() << p.toStdString();
    for (const Scripted& a : m_answers)
        ADD_FAILURE() << "scripted answer " << toString(a.answer) << " was not used by any message box";
    for (const auto& w : m_whileShown)
        ADD_FAILURE() << "no box \"" << w.first.toStdString() << "\" was shown to run its meanwhile";
    for (const auto& t : m_inputs)
        ADD_FAILURE() << "scripted input \"" << (t ? t->toStdString() : std::string("<Cancel>"))
                      << "\" was not used by any input box";
    // Emptied so that a second call does not report the same failures again.
    m_problems.clear();
    m_answers.clear();
    m_inputs.clear();
    m_whileShown.clear();
    m_verified = true;
}

DialogAnswer ScriptedDialogs::message(const QString& title, const QString& text, DialogIcon icon,
                                      DialogButtons buttons)
{
    boxUp(title, text);
    Box box{title, text, icon, buttons, false, {}, DialogAnswer::Ok};
    // An Ok box has a single outcome, so it neither counts as unscripted nor resets that count.
    if (buttons == DialogButtons::Ok) {
        box.answer = DialogAnswer::Ok;
    } else if (!m_answers.empty()) {
        m_unscriptedInARow = 0;
        // Copied and removed before its action runs: a box shown by that action then takes the
        // following answer instead of this one again.
        const Scripted next = m_answers.front();
        m_answers.pop_front();
        box.answer = next.answer;
        if (next.meanwhile)
            next.meanwhile();
        // An answer that does not fit is noted but still returned to the caller.
        if (!offers(buttons, box.answer))
            m_problems << QStringLiteral("scripted answer %1 is not a button of box \"%2\" (%3)")
                              .arg(QLatin1String(toString(box.answer)), text, QLatin1String(toString(buttons)));
    } else {
        box.answer = fallback(buttons);
        unscripted(QStringLiteral("unscripted %1 box \"%2\" titled \"%3\"")
                       .arg(QLatin1String(toString(buttons)), text, title));
    }
    m_verified = false;
    // Added last, so boxes shown by an action during this one stand before it in m_shown.
    m_shown.push_back(box);
    return box.answer;
}

std::optional<QString> ScriptedDialogs::input(const QString& title, const QString& prompt,
                                              const QString& defaultText)
{
    boxUp(title, prompt);
    // The default text is only recorded; it is not returned when no input was scripted.
    Box box{title, prompt, DialogIcon::None, DialogButtons::OkCancel, true, defaultText, DialogAnswer::Cancel};
    std::optional<QString> typed;
    if (!m_inputs.empty()) {
        m_unscriptedInARow = 0;
        typed = m_inputs.front();
        m_inputs.pop_front();
    } else {
        unscripted(QStringLiteral("unscripted input box \"%1\" titled \"%2\"").arg(prompt, title));
    }
    // A scripted Cancel and a missing script look alike to the caller, but only the latter notes a
    // problem.
    box.answer = typed ? DialogAnswer::Ok : DialogAnswer::Cancel;
    m_verified = false;
    m_shown.push_back(box);
    return typed;
}

void ScriptedDialogs::unscripted(const QString& problem)
{
    // Noted before the bound is checked, so verify still reports each unscripted box after the
    // exception.
    m_problems << problem;
    // A window that asks again when its box is cancelled would ask for ever: the test fails and
    // the handler is ended instead.
    if (++m_unscriptedInARow < unscriptedBoxesBound)
        return;
    // Starts the count afresh, so a later handler gets the full bound again. A scripted answer or
    // input resets it too.
    m_unscriptedInARow = 0;
    ADD_FAILURE() << unscriptedBoxesBound << " unscripted boxes in a row, the last " << problem.toStdString();
    throw std::runtime_error("unscripted boxes without end");
}

std::optional<QString> ScriptedDialogs::password(const QString& title, const QString& prompt)
{
    std::optional<QString> typed = input(title, prompt, QString());
    // input adds its own box last, even if others were shown meanwhile, so the last element is
    // this one.
    m_shown.back().isPassword = true;
    return typed;
}
