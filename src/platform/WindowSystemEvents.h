#pragma once

#include <QEventLoop>

// What the window system sends (exposes, a window manager's ping and close, moves, focus), and
// nothing else: key and mouse input, timers and sockets wait until the work that holds the
// program's thread is done. (Events the program has already posted to itself are delivered too:
// Qt cannot hold them back.)
constexpr QEventLoop::ProcessEventsFlags windowSystemOnly =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
