#include "platform/KeyPress.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class KeyPressFilter : public QObject
{
public:
    KeyPressFilter(QLineEdit* box, std::function<void(QChar&)> handler)
        : QObject(box), m_box(box), m_handler(std::move(handler))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->text().size() != 1 || !key->text().at(0).isPrint())
            return false;
        QChar c = key->text().at(0);
        m_handler(c);
        if (!c.isNull())
            m_box->insert(QString(c));
        return true;
    }

private:
    QLineEdit* m_box;
    std::function<void(QChar&)> m_handler;
};

} // namespace

void onKeyPress(QLineEdit* box, std::function<void(QChar&)> handler)
{
    new KeyPressFilter(box, std::move(handler));
}
