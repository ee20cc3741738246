#include "platform/CheckAhead.h"

#include "db/DatabaseConnection.h"
#include "platform/KeepAnswering.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

using Reads = std::function<QList<ColumnCheck::ColumnsRead>()>;

void judgeWhenWaiting(const QPointer<QWidget>& w, const Reads& reads)
{
    if (!w)
        return;
    // The call may come while a run lets the window system through, or inside a handler's box:
    // it comes again after the handler.
    if (handlersRefused() || handlerRunning()) {
        afterHandlers(w, [w, reads] { judgeWhenWaiting(w, reads); });
        return;
    }
    if (w->isVisible() && Connection().isOpen())
        ColumnCheck::checkAhead(Connection(), reads());
}

} // namespace

void checkFileAhead(QWidget* window, Reads reads)
{
    QTimer::singleShot(0, window, [w = QPointer<QWidget>(window), reads = std::move(reads)] { judgeWhenWaiting(w, reads); });
}
