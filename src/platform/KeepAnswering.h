#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// A long run holds the program's one thread from its button's click to its end. It calls
// keepAnswering() from every progress repaint (or each row where nothing on the screen moves), so
// that the window system is answered throughout: a window manager asking whether the program is
// still there, a window uncovered or restored that must be painted again. Cheap when called often:
// it lets the window system through at most every tenth of a second.
//
// Nothing else acts during the run. Key and mouse input is let through with the window system and
// dropped as it comes (the program's windows drop input made while a handler runs:
// platform/RunInput.h). A handler that an event brings (a posted call, a focus change) is refused
// while the window system is let through, and dropped. A close that reaches a window then is held
// and asked again once the run's handler has returned. What comes after the last answer is let
// through in the same way as a running handler shows a box, before the box blocks the other
// windows (a close it blocked would be lost).
//
// Nothing it lets through runs a statement: no handler starts, and the windows paint from what
// they hold (a query grid's rows are read whole, as the list is read, before it is shown). So it
// may be called from inside one of the program's own statements as the driver runs it
// (db/InsideStatements.h).
void keepAnswering();

// Whether the next keepAnswering() lets the window system through.
bool answerIsDue();

// For its scope, while a handler waits with every event let through (the wait for the data file,
// whose wait window's own Stop Waiting must answer), window and what it holds take the
// collector's input: no handler starts meanwhile, other input is dropped and a close that reaches
// a window is held, as while keepAnswering lets the window system through. Outside any handler it
// changes nothing.
class WindowAnswersInsideHandler
{
public:
    explicit WindowAnswersInsideHandler(QObject* window);
    ~WindowAnswersInsideHandler();
    WindowAnswersInsideHandler(const WindowAnswersInsideHandler&) = delete;
    WindowAnswersInsideHandler& operator=(const WindowAnswersInsideHandler&) = delete;

private:
    QPointer<QObject> m_window;
};

// Whether a handler runs now (RunningHandler's scope is open).
bool handlerRunning();

// Whether a handler may not start now, and every close is held: while keepAnswering delivers, and
// while a handler lets the events through (WindowAnswersInsideHandler).
bool handlersRefused();

// Whether window takes the collector's input although a handler runs: the window of an open
// WindowAnswersInsideHandler scope, or a box (a modal window) that the innermost running handler
// showed, from its showing on. Whatever else the collector does while a handler runs is dropped.
bool takesInputWhileHandlerRuns(const QObject* window);

// Calls call once no handler runs and the window system is not being let through: after the
// outermost running handler has returned, or as soon as the program's event loop runs; not at all
// once context has gone.
void afterHandlers(QObject* context, std::function<void()> call);

// A handler running, for its scope (RunTrapped marks each). A run's first keepAnswering answers at
// once. While a handler runs, a close that the window system asks of any window but the innermost
// handler's box is held too. Held closes are asked again once, after the outermost handler has
// returned, and never inside a handler that started before they are asked; those held outside any
// handler, as soon as the program's own event loop runs.
class RunningHandler
{
public:
    RunningHandler();
    ~RunningHandler();
    RunningHandler(const RunningHandler&) = delete;
    RunningHandler& operator=(const RunningHandler&) = delete;
};
