#include "app/Version.h"
#include "app/frmLevykeep.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(Edition::ProgramName));
    frmLevykeep main;
    if (!main.MDIForm_Load())
        return 1;
    return app.exec();
}
