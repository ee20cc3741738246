#include "platform/LevykeepApplication.h"

#include "platform/BlockedCloses.h"
#include "platform/Handlers.h"
#include "platform/RunInput.h"

#include <QByteArray>
#include <QFileInfo>

namespace {

// Qt's platform reaches for the session bus as it starts. Given no address, and no bus in the
// session's runtime folder (where D-Bus looks first), D-Bus starts a bus for the X display (its
// autolaunch: ssh -X, a bare X server) that outlives the program, and leaves its address in
// ~/.dbus. Such a program gets an address where no bus is, before the application object exists:
// it starts none and writes nothing there.
int& withNoSessionBusStarted(int& argc)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty() || !QFileInfo::exists(QString::fromLocal8Bit(runtime + "/bus")))
            // Not a socket: every connection to it is refused, and nothing is made there.
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
    }
    return argc;
}

} // namespace

LevykeepApplication::LevykeepApplication(int& argc, char** argv) : QApplication(withNoSessionBusStarted(argc), argv)
{
    dropInputMadeDuringRuns(*this);
    askBlockedClosesOnceTheBoxesAreGone(*this);
}

bool LevykeepApplication::notify(QObject* receiver, QEvent* event)
{
    // Every event is delivered, also while a run lets the window system through or waits for the
    // data file: delivering is no handler, and the handlers it reaches refuse to start themselves.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowFailure(std::current_exception());
        return false;
    }
}
