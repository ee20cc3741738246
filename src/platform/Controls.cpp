#include "platform/Controls.h"
#include "platform/TypingLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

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

QComboBox* newCombo(QWidget* parent, const QRect& at)
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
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

void setPerCapitaBackground(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(192, 255, 255));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
