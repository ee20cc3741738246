#include "platform/TypingLimit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class TypingLimit : public QObject
{
public:
    TypingLimit(QLineEdit* box, int limit) : QObject(box), m_box(box), m_limit(limit) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const QString typed = static_cast<QKeyEvent*>(e)->text();
        if (typed.isEmpty() || !typed.at(0).isPrint())
            return false;
        return m_box->text().size() - m_box->selectedText().size() + typed.size() > m_limit;
    }

private:
    QLineEdit* m_box;
    int m_limit;
};

} // namespace

void LimitTyping(QLineEdit* box, int limit)
{
    new TypingLimit(box, limit);
}

void UpperCaseTyping(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(cursor);
    });
}
