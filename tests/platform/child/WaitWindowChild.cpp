// The wait window as the program shows it before long work, on whatever screen the environment
// names (the tests give it an X display). It shows the wait window with " ***  Data File In Use
// ***" and then blocks as work on a held data file does, without serving its event loop: it says
//   "shown X Y W H FILE" the label's place on the screen and a picture of the label as drawn,
// and waits for a line on standard input. On "next" it changes the text to the mailing one, says
// the same again and waits; on end of input it closes the window and ends.
#include "platform/frmMessage.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void sayShown(const QString& pictureFile)
{
    frmMessage* w = windows().find<frmMessage>();
    if (!w) {
        std::printf("no window\n");
        std::fflush(stdout);
        return;
    }
    // The picture is rendered apart from the screen: what the label looks like when drawn.
    w->lblMessage->grab().toImage().save(pictureFile, "PNG");
    const QPoint at = w->lblMessage->mapToGlobal(QPoint(0, 0));
    const qreal scale = w->devicePixelRatioF();
    std::printf("shown %d %d %d %d %s\n", qRound(at.x() * scale), qRound(at.y() * scale),
                qRound(w->lblMessage->width() * scale), qRound(w->lblMessage->height() * scale),
                pictureFile.toUtf8().constData());
    std::fflush(stdout);
}

// Stands for the work: the event loop is not served until the parent says so.
bool workBlocksUntilToldToGoOn()
{
    std::string line;
    return static_cast<bool>(std::getline(std::cin, line)) && line == "next";
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = app.arguments().value(1);
    {
        WaitMessage wait(WaitText::DataFileBusy);
        sayShown(folder + QStringLiteral("/first.png"));
        if (workBlocksUntilToldToGoOn()) {
            wait.setText(WaitText::Emailing);
            sayShown(folder + QStringLiteral("/second.png"));
            workBlocksUntilToldToGoOn();
        }
    }
    return 0;
}
