#pragma once

// A long run holds the program's one thread from its button's click to its end. It calls
// keepAnswering() from every progress repaint (or each row where nothing on the screen moves), so
// that the window system is answered throughout: a window manager asking whether the program is
// still there, a window uncovered or restored that must be painted again. Cheap when called often:
// it lets the window system through at most every tenth of a second.
//
// Key and mouse input and every other action still wait for the run's end. Qt keeps the input
// and a close the window manager asks in its queue until the run is over (the window then answers
// the close as usual). What the program posted to itself is delivered, but no handler starts from
// it (RunTrapped refuses it), and a close it brings is held and asked again once the run's
// handler has returned.
//
// Nothing it lets through runs a statement: no handler starts, and the windows paint from what
// they hold (a query grid's rows are read whole, as the list is read, before it is shown). So it
// may be called from inside one of the program's own statements as the driver runs it
// (db/InsideStatements.h).
void keepAnswering();

// Whether the next keepAnswering() lets the window system through.
bool answerIsDue();

// True while keepAnswering is delivering the window system's events.
bool answeringWindowSystem();

// For its scope, the program lets every event through while a handler waits (the wait for the data
// file, whose window's own Stop Waiting must answer): no other handler starts meanwhile and a close
// that reaches a window is held, as while keepAnswering lets the window system through. Outside any
// handler it changes nothing.
class EventsInsideHandler
{
public:
    EventsInsideHandler();
    ~EventsInsideHandler();
    EventsInsideHandler(const EventsInsideHandler&) = delete;
    EventsInsideHandler& operator=(const EventsInsideHandler&) = delete;

private:
    bool m_marked = false;
};

// Whether a handler runs now (RunningHandler's scope is open).
bool handlerRunning();

// Whether a handler may start now: not while keepAnswering delivers, nor while a handler lets the
// events through (EventsInsideHandler).
bool handlersRefused();

// A handler running, for its scope (RunTrapped marks each). A run's first keepAnswering answers at
// once. Closes held while a handler runs are asked again after the outermost one has returned;
// those held outside any, as soon as the program's own event loop runs.
class RunningHandler
{
public:
    RunningHandler();
    ~RunningHandler();
    RunningHandler(const RunningHandler&) = delete;
    RunningHandler& operator=(const RunningHandler&) = delete;
};
