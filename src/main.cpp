#include "app/HandOvers.h"
#include "app/TrappedFailures.h"
#include "app/Version.h"
#include "app/frmLevykeep.h"
#include "app/platform/QtDialogs.h"
#include "app/platform/Twips.h"
#include "app/printing/SystemPrinters.h"

#include <QApplication>

namespace {

// An exception must not leave a Qt event handler: one that a window did not trap is shown and the
// program goes on.
class LevykeepApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        bool result = false;
        RunTrapped([&] { result = QApplication::notify(receiver, event); });
        return result;
    }
};

} // namespace

int main(int argc, char** argv)
{
    LevykeepApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(Edition::ProgramName));
    useProgramFonts();
    useQtDialogs();
    useSystemPrinters();
    InstallHandOvers();
    frmLevykeep main;
    if (!main.MDIForm_Load())
        return 1;
    return app.exec();
}
