#include "platform/LevykeepApplication.h"

#include "platform/Handlers.h"
#include "platform/RunInput.h"

LevykeepApplication::LevykeepApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    dropInputMadeDuringRuns(*this);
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
