#pragma once

#include <QEventLoop>

// What the window system sends (exposes, a window manager's ping and close, moves, focus), and
// nothing else: key and mouse input, timers and sockets wait until the work that holds the
// program's thread is done. (Events the program has already posted to itself are delivered too:
// Qt cannot hold them back.)
constexpr QEventLoop::ProcessEventsFlags windowSystemOnly =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;

// The same with the collector's input and the window manager's close (which Qt counts as input)
// let through too, for a run to drop the input (platform/RunInput.h) and hold the close as they
// come: kept in the queue, they would reach the run's last box, and a close that a box blocks is
// lost.
constexpr QEventLoop::ProcessEventsFlags windowSystemAndInput =
    QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
