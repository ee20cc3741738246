#include "platform/CheckAhead.h"

#include "db/DatabaseConnection.h"
#include "platform/KeepAnswering.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

void checkFileAhead(QWidget* window, std::function<QList<ColumnCheck::ColumnsRead>()> reads)
{
    // A timer, not a posted call: it waits while the window system alone is let through.
    QTimer::singleShot(0, window, [w = QPointer<QWidget>(window), reads = std::move(reads)] {
        if (!w || !w->isVisible() || handlersRefused() || handlerRunning() || !Connection().isOpen())
            return;
        ColumnCheck::checkAhead(Connection(), reads());
    });
}
