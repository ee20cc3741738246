/*
 * Asks answerIsDue() once, before keepAnswering() runs, so that the boxes of one record are all
 * treated alike.
 */
#include "platform/ProgressRepaint.h"

#include "platform/KeepAnswering.h"

#include <QWidget>

void repaintProgress(std::initializer_list<QWidget*> boxes)
{
    const bool due = answerIsDue();
    for (QWidget* box : boxes) {
        if (!box)
            continue;
        if (due)
            box->repaint();
        else
            box->update();
    }
    keepAnswering();
}
