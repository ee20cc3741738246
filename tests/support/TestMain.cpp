#include "db/DataFileWait.h"
#include "platform/LevykeepApplication.h"
#include "platform/QtDialogs.h"
#include "platform/frmMessage.h"
#include "printing/SystemPrinters.h"
#include "common/TextRules.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// The program's wait window, with a bound a test that holds a lock and neither lets go nor stops
// the wait still ends at: the wait is stopped after a minute and the test fails.
class BoundedWait : public DataFileWaiter
{
public:
    explicit BoundedWait(DataFileWaiter* window) : m_window(window) {}
    bool pause() override
    {
        if (!m_since.isValid())
            m_since.start();
        if (m_since.elapsed() > 60000) {
            ADD_FAILURE() << "waited a minute for a lock on the data file that nobody lets go";
            return false;
        }
        return m_window->pause();
    }
    void done() override
    {
        m_since.invalidate();
        m_window->done();
    }

private:
    DataFileWaiter* m_window;
    QElapsedTimer m_since;
};

} // namespace

int main(int argc, char** argv)
{
    // Set before the application exists, so a binary run by hand behaves as under ctest.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object: the tests see what the program sees of its events.
    LevykeepApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    // As the program starts: the boxes and printers that a test has not replaced are the system's,
    // and a write that meets another program's lock waits with the wait window.
    useQtDialogs();
    useSystemPrinters();
    useWaitWindowForDataFile();
    static BoundedWait bounded(dataFileWaiter());
    setDataFileWaiter(&bounded);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
