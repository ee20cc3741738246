#include "app/HandOvers.h"
#include "app/ProgramLook.h"
#include "platform/Version.h"
#include "app/frmLevykeep.h"
#include "platform/LevykeepApplication.h"
#include "platform/QtDialogs.h"
#include "platform/frmMessage.h"
#include "platform/Twips.h"
#include "printing/SystemPrinters.h"

int main(int argc, char** argv)
{
    LevykeepApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(Edition::ProgramName));
    useProgramFonts();
    useProgramLook();
    useQtDialogs();
    useWaitWindowForDataFile();
    useSystemPrinters();
    InstallHandOvers();
    frmLevykeep main;
    if (!main.MDIForm_Load())
        return 1;
    return app.exec();
}
