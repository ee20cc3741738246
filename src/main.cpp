/*
 * Starts the program: text rules first, then fonts, look, dialogs, printers and hand-overs, and
 * last the main window and the event loop.
 */
#include "app/HandOvers.h"
#include "common/TextRules.h"
#include "app/ProgramLook.h"
#include "platform/Version.h"
#include "app/frmLevykeep.h"
#include "platform/LevykeepApplication.h"
#include "platform/QtDialogs.h"
#include "platform/frmMessage.h"
#include "platform/Dialogs.h"
#include "platform/ProgramState.h"
#include "platform/Twips.h"
#include "printing/SystemPrinters.h"

#include <cstdio>

int main(int argc, char** argv)
{
    LevykeepApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(Edition::ProgramName));
    // After the application, which takes the machine's locale as it starts.
    const QString refused = useProgramTextRules();
    if (!refused.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", Edition::ProgramName, refused.toUtf8().constData());
        // The regular call comes further down, so a refusal needs the dialogs installed here
        // before it can be shown.
        useQtDialogs();
        dialogs().message(programTitle(), refused, DialogIcon::Critical, DialogButtons::Ok);
        return 1;
    }
    useProgramFonts();
    useProgramLook();
    useQtDialogs();
    useWaitWindowForDataFile();
    useSystemPrinters();
    InstallHandOvers();
    frmLevykeep main;
    // A failed load ends the program with exit code 1 before the event loop starts.
    if (!main.MDIForm_Load())
        return 1;
    return app.exec();
}
