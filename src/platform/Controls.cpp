/*
 * Makes and places the windows' basic controls. Each belongs to the parent given, which deletes
 * it, and its rectangle counts from that parent's corner.
 */
#include "platform/Controls.h"
#include "platform/TypingLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

QLabel* newLabel(QWidget* parent, const QString& text, const QRect& at, Qt::Alignment alignment)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    if (alignment)
        l->setAlignment(alignment);
    return l;
}

QLineEdit* newBox(QWidget* parent, const QRect& at, MaxTyped limit)
{
    auto* e = new QLineEdit(parent);
    e->setGeometry(at);
    if (limit.characters > 0)
        LimitTyping(e, limit.characters);
    return e;
}

QComboBox* newCombo(QWidget* parent, const QRect& at, ComboEntry entry)
{
    auto* c = new QComboBox(parent);
    if (entry != ComboEntry::Chosen)
        c->setEditable(true);
    // Without this, Enter would add the typed text to the list, which is Qt's default and what
    // TypedAdded keeps.
    if (entry == ComboEntry::Typed)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(at);
    return c;
}

QCheckBox* newCheck(QWidget* parent, const QString& caption, const QRect& at)
{
    auto* c = new QCheckBox(caption, parent);
    c->setGeometry(at);
    return c;
}

QPushButton* newButton(QWidget* parent, const QString& caption, const QRect& at)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(at);
    // In a dialog Qt makes buttons auto-default, and Enter in a box could then press one.
    b->setAutoDefault(false);
    return b;
}

void setPerCapitaBackground(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(192, 255, 255));
    w->setPalette(p);
    // A child widget doesn't paint its palette's Window colour unless told to fill its background.
    w->setAutoFillBackground(true);
}
