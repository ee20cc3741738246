#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

// An event the program posted to itself, which every letting-through of the window system
// (keepAnswering) delivers, as it delivers what the window system sent: on each delivery it runs
// delivered and posts itself again, so that the next one finds it waiting too.
class AnsweredProbe : public QObject
{
public:
    explicit AnsweredProbe(std::function<void()> delivered) : m_delivered(std::move(delivered)) { post(); }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != ProbeEvent)
            return QObject::event(e);
        m_delivered();
        post();
        return true;
    }

private:
    static constexpr QEvent::Type ProbeEvent = QEvent::Type(QEvent::User + 71);
    void post() { QCoreApplication::postEvent(this, new QEvent(ProbeEvent)); }
    std::function<void()> m_delivered;
};
