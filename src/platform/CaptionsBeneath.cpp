#include "platform/CaptionsBeneath.h"

#include <QLabel>

void LowerCaptions(QWidget* window)
{
    // Last first: each one lowered goes beneath those lowered before it.
    const QList<QLabel*> captions = window->findChildren<QLabel*>();
    for (auto it = captions.crbegin(); it != captions.crend(); ++it)
        (*it)->lower();
}
