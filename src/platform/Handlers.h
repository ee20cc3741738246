#pragma once

#include "db/ChangedElsewhere.h"
#include "platform/KeepAnswering.h"

#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

class QObject;

// The one way a button, menu or focus handler runs. An exception must not cross Qt's signal or
// event code, so every handler runs through RunTrapped: a failure it did not trap itself is shown
// and the program goes on.
//
// Untitled, a failure is shown as the program shows it: a refused statement or any other failure
// under the program's title, a printer that cannot print under "Printer Error". Titled, a refused
// statement is shown under the window's title, the rest as untitled.

void ShowFailure(std::exception_ptr failure);
void ShowFailure(const QString& title, std::exception_ptr failure);

// Untitled, in a handler of a task window: as untitled, except that an amount of the data file
// that is no amount (AmountOutOfRange: a bill or receipt another tool changed) is told under the
// window's caption, the task at which the collector met it.
void ShowFailureIn(const QObject* window, std::exception_ptr failure);

// Runs the work; false when it failed and the failure was shown, or did not start: no handler
// starts while a long run lets the window system through (keepAnswering) or waits inside its
// handler for the data file, so that nothing but the run acts until it ends.
template <class Work, class Show>
bool RunHandler(Work&& work, Show&& show)
{
    if (handlersRefused())
        return false;
    const RunningHandler running;
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        show(std::current_exception());
        return false;
    }
}

template <class Work>
bool RunTrapped(Work&& work)
{
    return RunHandler(std::forward<Work>(work), [](std::exception_ptr failure) { ShowFailure(failure); });
}

template <class Work>
bool RunTrappedIn(const QObject* window, Work&& work)
{
    return RunHandler(std::forward<Work>(work),
                      [window](std::exception_ptr failure) { ShowFailureIn(window, failure); });
}

template <class Work>
bool RunTrapped(const QString& title, Work&& work)
{
    return RunHandler(std::forward<Work>(work),
                      [&title](std::exception_ptr failure) { ShowFailure(title, failure); });
}

// The same, the refused statement's text shown after the window's own ("The rates were not saved: ").
void ShowFailure(const QString& title, const QString& before, std::exception_ptr failure);

template <class Work>
bool RunTrapped(const QString& title, const QString& before, Work&& work)
{
    return RunHandler(std::forward<Work>(work),
                      [&title, &before](std::exception_ptr failure) { ShowFailure(title, before, failure); });
}

// A write worked out from what a window read, which another workstation may have changed since
// (ChangedElsewhere): that is no failure of the data file, and is told in its own words, with a
// warning, under the window's title. Any other failure is shown as RunTrapped shows it. Nothing was
// written unless the outcome is Written.
enum class WriteOutcome { Written, Failed, ChangedElsewhere };

void ShowChangedElsewhere(const QString& title, const QString& text);

template <class Work>
WriteOutcome RunWrite(const QString& title, const QString& before, Work&& work)
{
    QString changed;
    bool isChange = false;
    const bool ran = RunTrapped(title, before, [&] {
        try {
            std::forward<Work>(work)();
        } catch (const ChangedElsewhere& e) {
            isChange = true;
            changed = e.text();
        }
    });
    if (isChange) {
        ShowChangedElsewhere(title, changed);
        return WriteOutcome::ChangedElsewhere;
    }
    return ran ? WriteOutcome::Written : WriteOutcome::Failed;
}

// A handler to connect: Trapped(this, &frmX::cmdAccept_Click) or Trapped([this] { ... }), with a
// title first where a refused statement is shown under the window's title. It takes the signal's
// arguments that the handler takes, so Qt passes a combo's index or a grid's cell as before.
template <class F>
class TrappedHandler
{
public:
    TrappedHandler(QString title, F f, const QObject* window = nullptr)
        : m_title(std::move(title)), m_f(std::move(f)), m_window(window)
    {
    }

    template <class... Args>
    auto operator()(Args&&... args) const -> decltype(std::invoke(std::declval<const F&>(), std::forward<Args>(args)...),
                                                      void())
    {
        const auto work = [&] { std::invoke(m_f, std::forward<Args>(args)...); };
        if (!m_title.isNull())
            RunTrapped(m_title, work);
        else if (m_window)
            RunTrappedIn(m_window, work);
        else
            RunTrapped(work);
    }

private:
    QString m_title;  // null: the program's own title
    F m_f;
    const QObject* m_window;  // the task window whose handler this is, when known
};

template <class F>
auto Trapped(F f)
{
    return TrappedHandler<F>(QString(), std::move(f));
}

template <class F>
auto Trapped(const QString& title, F f)
{
    return TrappedHandler<F>(title, std::move(f));
}

template <class Window, class Base, class R, class... Args>
auto Trapped(Window* window, R (Base::*handler)(Args...))
{
    auto call = [window, handler](Args... args) { (window->*handler)(args...); };
    return TrappedHandler<decltype(call)>(QString(), std::move(call), window);
}

template <class Window, class Base, class R, class... Args>
auto Trapped(const QString& title, Window* window, R (Base::*handler)(Args...))
{
    return Trapped(title, [window, handler](Args... args) { (window->*handler)(args...); });
}
