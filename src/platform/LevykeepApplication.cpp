#include "platform/LevykeepApplication.h"

#include "platform/Handlers.h"

bool LevykeepApplication::notify(QObject* receiver, QEvent* event)
{
    bool result = false;
    RunTrapped([&] { result = QApplication::notify(receiver, event); });
    return result;
}
