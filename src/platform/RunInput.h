#pragma once

class QCoreApplication;

// From now on, the collector's keys and clicks that reach the program while a handler runs act on
// nothing, then or later: a key, a click, the wheel, a shortcut, a context menu, a touch that a
// window of the program is handed then is dropped, unless that window takes input inside the
// handler (takesInputWhileHandlerRuns: a box the handler showed, the wait window's Stop Waiting).
// What was made since the run last let the window system through is let through and dropped as
// the run's last box is shown (platform/KeepAnswering.h): the box takes only what is done to it
// after it is shown. The application object installs it.
void dropInputMadeDuringRuns(QCoreApplication& app);
