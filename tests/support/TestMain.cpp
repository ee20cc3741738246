#include "platform/QtDialogs.h"
#include "printing/SystemPrinters.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Set before the application exists, so a binary run by hand behaves as under ctest.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program starts: the boxes and printers that a test has not replaced are the system's.
    useQtDialogs();
    useSystemPrinters();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
