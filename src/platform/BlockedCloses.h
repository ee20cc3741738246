#pragma once

class QApplication;

// From now on, a close that the window system asks of a window while a box or a modal window of
// the program blocks it (the window manager's x, or its Alt+F4, on the main window while a run's
// final box is up, while the Backup window is open, while any message box waits) is asked again,
// once, when no box or modal window is up and no handler runs: Qt itself drops such a close, and
// the collector would have to ask again. The application object installs it.
void askBlockedClosesOnceTheBoxesAreGone(QApplication& app);
