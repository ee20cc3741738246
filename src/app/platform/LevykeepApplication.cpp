/*
 * Delivers each Qt event inside RunTrapped(); the result stays false unless delivery returns one.
 */
#include "app/platform/LevykeepApplication.h"

#include "app/platform/Handlers.h"

bool LevykeepApplication::notify(QObject* receiver, QEvent* event)
{
    bool result = false;
    RunTrapped([&] { result = QApplication::notify(receiver, event); });
    return result;
}
