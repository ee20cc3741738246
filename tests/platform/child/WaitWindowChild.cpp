// The wait window as the program shows it before long work, on whatever screen the environment
// names (the tests give it an X display). It shows the wait window with " ***  Data File In Use
// ***" and then blocks as work on a held data file does, without serving its event loop: it says
// where the label is (SaysShown.h) and waits for a line on standard input. On "next" it changes
// the text to the mailing one, says the same again and waits; on end of input it closes the
// window and ends.
#include "SaysShown.h"

#include "platform/frmMessage.h"
#include "platform/WindowRegistry.h"
#include "common/TextRules.h"

#include <QApplication>

#include <cstdio>

namespace {

void sayShown(const QString& pictureFile)
{
    if (frmMessage* w = windows().find<frmMessage>()) {
        sayShown(*w->lblMessage, pictureFile);
        return;
    }
    std::printf("no window\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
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
