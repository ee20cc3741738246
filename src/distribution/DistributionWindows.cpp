/*
 * Creates the frames, labels and text boxes of the distribution windows and loads the
 * installation's rows for them. Labels and boxes pass through plainFace, which undoes the bold
 * they would otherwise inherit from a framedBox parent.
 */
#include "distribution/DistributionWindows.h"

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "db/DbError.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Children of a bold frame take the plain face back.
void plainFace(QWidget* w, QWidget* parent)
{
    if (qobject_cast<QGroupBox*>(parent)) {
        QFont f = parent->font();
        f.setBold(false);
        // The size comes from the frame's own parent: in a 9 point window, a label in an 8.25 bold
        // frame gets 9 plain, in the frame's font family. A frame without a parent lends its own
        // size.
        f.setPointSizeF(parent->parentWidget() ? parent->parentWidget()->font().pointSizeF() : f.pointSizeF());
        w->setFont(f);
    }
}

} // namespace

QGroupBox* framedBox(QWidget* parent, const QString& caption, const QRect& place)
{
    auto* fra = new QGroupBox(caption, parent);
    fra->setGeometry(place);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    fra->setFont(f);
    return fra;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& place, Qt::Alignment align)
{
    QLabel* l = newLabel(parent, text, place, align | Qt::AlignVCenter);
    plainFace(l, parent);
    return l;
}

QLineEdit* textBox(QWidget* parent, const QRect& place, int maxLength)
{
    QLineEdit* e = newBox(parent, place, MaxTyped{maxLength});
    plainFace(e, parent);
    return e;
}

bool loadInstallation(const QString& title, QWidget* window, Installation* inst)
{
    // When the read throws, the assignment never happens and *inst keeps its old content. Other
    // exceptions than DbError pass through to the caller.
    try {
        *inst = readInstallation(Connection());
        return true;
    } catch (const DbError& e) {
        dialogs().message(title, e.text(), DialogIcon::Critical, DialogButtons::Ok);
        window->close();
        return false;
    }
}
