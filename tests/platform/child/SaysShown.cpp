/*
 * Tells the parent process what is on the screen through flushed lines on standard output, and
 * takes its replies from standard input. Places are worked out in Qt's logical coordinates and
 * multiplied by the device pixel ratio just before printing. BoxesAnswered works from a timer, so
 * it acts only while an event loop is served, a modal box's own loop included.
 */
#include "SaysShown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <iostream>
#include <string>

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    // Output to a pipe is normally buffered, so the parent could wait for a line still held here
    // while this process blocks on its input.
    std::fflush(stdout);
}

QString placeOnScreen(QWidget& w)
{
    const QPoint at = w.mapToGlobal(QPoint(0, 0));
    const qreal scale = w.devicePixelRatioF();
    return QStringLiteral("%1 %2 %3 %4")
        .arg(qRound(at.x() * scale))
        .arg(qRound(at.y() * scale))
        .arg(qRound(w.width() * scale))
        .arg(qRound(w.height() * scale));
}

void sayShown(QWidget& w, const QString& pictureFile)
{
    QWidget* window = w.window();
    QRect visible(w.mapTo(window, QPoint(0, 0)), w.size());
    // The window itself is the last to clip: a child 100 wide at x 50 in a parent 120 wide keeps
    // 70.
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

void sayWindowShown(QWidget& window, const QString& pictureFile)
{
    window.grab().toImage().save(pictureFile, "PNG");
    say(QStringLiteral("shown ") + placeOnScreen(window) + QLatin1Char(' ') + pictureFile);
}

bool workBlocksUntilToldToGoOn()
{
    std::string line;
    // Any line other than "next" gives false too.
    return static_cast<bool>(std::getline(std::cin, line)) && line == "next";
}

BoxesAnswered::BoxesAnswered()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        QApplication::processEvents();
        if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
            asked << box->text();
            // Read before the click, which closes the box.
            question = placeOnScreen(*box);
            QTest::mouseClick(yes, Qt::LeftButton);
        } else {
            told << box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
    });
    m_timer.start(50);
}
