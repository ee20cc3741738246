/*
 * Paints the control in two passes: the style draws the box from an option without text, then the
 * caption is drawn as wrapped text in the contents rectangle the style reports.
 */
#include "platform/WrappingCheckBox.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
}

void WrappingCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Noted before the flag is cleared below: the style then draws no focus frame of its own, and
    // the one at the end can follow the wrapped lines.
    const bool focused = option.state & QStyle::State_HasFocus;
    // The style draws the box alone; the caption follows in lines.
    option.text.clear();
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_CheckBox, option);

    const QRect room = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    const int flags = int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter))
                      | Qt::TextWordWrap | Qt::TextShowMnemonic;
    painter.drawItemText(room, flags, palette(), isEnabled(), text(), QPalette::WindowText);
    if (focused) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        // One pixel wider than the caption on each side, then clipped to the widget.
        frame.rect = painter.boundingRect(room, flags, text()).adjusted(-1, 0, 1, 0) & rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
}

bool WrappingCheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}
