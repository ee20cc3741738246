/*
 * Lets a handler change or swallow printable characters as they are typed. An event filter
 * parented to the control sees each key press first, hands over its character, then inserts the
 * result into the box itself or sends a new key press on to the control.
 */
#include "platform/KeyPress.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class KeyPressFilter : public QObject
{
public:
    // box: the handler's character is inserted into it; none: it goes on to the control as a key press.
    KeyPressFilter(QWidget* control, QLineEdit* box, std::function<void(QChar&)> handler)
        : QObject(control), m_box(box), m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        // Keys without exactly one printable character, such as Backspace or an arrow, pass by
        // untouched.
        if (key->text().size() != 1 || !key->text().at(0).isPrint())
            return false;
        QChar c = key->text().at(0);
        m_handler(c);
        if (m_box) {
            if (!c.isNull())
                m_box->insert(QString(c));
            return true;
        }
        if (c == key->text().at(0))
            return false;
        if (!c.isNull()) {
            QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers(), QString(c), key->isAutoRepeat(),
                              key->count());
            // Runs through this filter again: 'a' comes back as 'A', is left alone and reaches the
            // control. So a handler must leave its own result unchanged, or the sending would not
            // end.
            QCoreApplication::sendEvent(watched, &changed);
        }
        return true;
    }

private:
    QLineEdit* m_box;
    std::function<void(QChar&)> m_handler;
};

} // namespace

void onKeyPress(QLineEdit* box, std::function<void(QChar&)> handler)
{
    new KeyPressFilter(box, box, std::move(handler));
}

void onKeyTyped(QWidget* control, std::function<void(QChar&)> handler)
{
    new KeyPressFilter(control, nullptr, std::move(handler));
}

void capitalsTyped(QWidget* control)
{
    onKeyTyped(control, [](QChar& c) {
        if (c.isLetter())
            c = c.toUpper();
    });
}
