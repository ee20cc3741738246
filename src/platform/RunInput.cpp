#include "platform/RunInput.h"

#include "platform/KeepAnswering.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::Gesture:
    case QEvent::NativeGesture: return true;
    default: return false;
    }
}

// The widget an event for receiver is meant for: the receiver, or for a shortcut's or an action's
// object the widget that holds it.
QWidget* widgetOf(QObject* receiver)
{
    for (QObject* o = receiver; o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<QWidget*>(o);
    return nullptr;
}

bool takesInput(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (takesInputWhileHandlerRuns(w))
            return true;
    return false;
}

class RunInputFilter : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window objects under the widgets hand each input on to a widget, where it is judged.
        if (!handlerRunning() || !isInput(event->type()) || watched->isWindowType())
            return false;
        if (takesInput(widgetOf(watched)))
            return false;
        event->accept();
        return true;
    }
};

} // namespace

void dropInputMadeDuringRuns(QCoreApplication& app)
{
    auto* filter = new RunInputFilter;
    filter->setParent(&app);
    app.installEventFilter(filter);
}
