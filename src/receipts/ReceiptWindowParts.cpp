#include "receipts/ReceiptWindowParts.h"

#include "app/platform/Twips.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

class UpperCaseTyping : public QObject
{
public:
    explicit UpperCaseTyping(QLineEdit* box) : QObject(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        const QString upper = key->text().toUpper();
        if (key->text().size() != 1 || upper == key->text())
            return false;
        QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), upper);
        QCoreApplication::sendEvent(watched, &typed);
        return true;
    }
};

} // namespace

namespace ReceiptWindowParts {

QFont sansSerif(double points, bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int width)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(x, y + 15, width, 255));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* display(QWidget* parent, int x, int y, int width, bool rightAligned)
{
    auto* e = new QLineEdit(parent);
    e->setGeometry(twips(x, y, width, 285));
    e->setEnabled(false);
    if (rightAligned)
        e->setAlignment(Qt::AlignRight);
    return e;
}

QPushButton* button(QWidget* parent, const QString& text, int x, int y, int width, int height)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(twips(x, y, width, height));
    return b;
}

void typeInUpperCase(QLineEdit* box)
{
    new UpperCaseTyping(box);
}

} // namespace ReceiptWindowParts
