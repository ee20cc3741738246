#pragma once

class QCoreApplication;

// From now on, the collector's keys and clicks that reach the program while a handler runs act on
// nothing, then or later: a key, a click, the wheel, a shortcut, a context menu, a touch that a
// window of the program is handed then is dropped, unless that window takes input inside the
// handler (takesInputWhileHandlerRuns: a box the handler showed, the wait window's Stop Waiting).
// What was made during a run and kept in Qt's queue while the window system was let through comes
// out while the run's last box is up, to a window that the box blocks: it is dropped there too, and
// the box takes only what is done to it after it is shown. The application object installs it.
void dropInputMadeDuringRuns(QCoreApplication& app);
