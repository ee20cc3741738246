/*
 * Builds the labels, boxes and buttons of report windows from positions in twips, and sets the
 * windows' shared behaviour and colours. The caller gives left, top and width, while the height is
 * fixed for each kind of control. The new controls belong to the parent passed in, which deletes
 * them.
 */
#include "app/platform/ReportWindowControls.h"

#include "app/platform/Twips.h"
#include "app/platform/TypingLimit.h"

#include <QShortcut>

QLabel* reportLabel(QWidget* parent, const QString& text, int left, int top, int width, Qt::Alignment alignment)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left, top, width, 255));
    // Vertical centring is added here, so callers pass only a horizontal alignment.
    l->setAlignment(alignment | Qt::AlignVCenter);
    return l;
}

QLineEdit* reportBox(QWidget* parent, int limit, int left, int top, int width)
{
    auto* e = new QLineEdit(parent);
    e->setGeometry(twips(left, top, width, 285));
    LimitTyping(e, limit);
    return e;
}

QPushButton* reportButton(QWidget* parent, const QString& caption, int left, int top, int width)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(twips(left, top, width, 390));
    // Keeps Enter in a dialog from pressing whichever of these buttons has the focus.
    b->setAutoDefault(false);
    return b;
}

void makeDisplayBoxes(std::initializer_list<QLineEdit*> boxes)
{
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    for (QLineEdit* e : boxes) {
        e->setFont(bold);
        // A disabled box takes no typing or focus, but code can still set its text.
        e->setEnabled(false);
    }
}

void cancelOnEscape(QWidget* window, std::function<void()> handler)
{
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    // Esc counts only while the focus is in this window or its children, so other open windows
    // keep their own Esc.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QShortcut::activated, window, std::move(handler));
}

void usePerCapitaBackground(QWidget* window)
{
    QPalette p = window->palette();
    p.setColor(QPalette::Window, QColor(192, 255, 255));
    window->setPalette(p);
    // A child widget does not paint its palette's background unless this is on.
    window->setAutoFillBackground(true);
}
