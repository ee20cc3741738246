#include "SaysShown.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <iostream>
#include <string>

void sayShown(QWidget& w, const QString& pictureFile)
{
    QWidget* window = w.window();
    QRect visible(w.mapTo(window, QPoint(0, 0)), w.size());
    for (QWidget* around = w.parentWidget(); around; around = around->isWindow() ? nullptr : around->parentWidget())
        visible &= QRect(around->mapTo(window, QPoint(0, 0)), around->size());
    const QRect own = visible.translated(-w.mapTo(window, QPoint(0, 0)));
    // The picture is rendered apart from the screen: what the widget looks like when drawn.
    w.grab(own).toImage().save(pictureFile, "PNG");
    const QPoint at = window->mapToGlobal(visible.topLeft());
    const qreal scale = w.devicePixelRatioF();
    std::printf("shown %d %d %d %d %s\n", qRound(at.x() * scale), qRound(at.y() * scale),
                qRound(visible.width() * scale), qRound(visible.height() * scale), pictureFile.toUtf8().constData());
    std::fflush(stdout);
}

bool workBlocksUntilToldToGoOn()
{
    std::string line;
    return static_cast<bool>(std::getline(std::cin, line)) && line == "next";
}
