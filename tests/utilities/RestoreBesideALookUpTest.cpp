// Two copies of the program on one data file: one restores a backup while the other looks a bill
// up in Receive Payment. The look-up waits in the wait window for as long as the restore holds the
// file, and shows the bill as the restore left it.
#include "CollectorHands.h"
#include "DataFileWaits.h"
#include "PaymentFixture.h"
#include "ScriptedDialogs.h"
#include "ShownMainWindow.h"

#include "db/SqliteFile.h"
#include "payments/frmREReceivePayment.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"

#include <QFileInfo>
#include <QProcess>

using namespace hands;

namespace {

class RestoreBesideALookUp : public PaymentTest
{
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        seedBillToReceive();
        // The backup the other copy proposes and restores: this file, with bill 101 another owner's.
        const QString backup = QFileInfo(database.dataFile()).absolutePath() + QStringLiteral("/levykeep.bkp");
        SqliteFile(database.dataFile(), SqliteFile::Mode::ReadWrite)
            .exec("VACUUM INTO '" + backup.toStdString() + "'");
        SqliteFile(backup, SqliteFile::Mode::ReadWrite).exec("UPDATE LKMaster SET Name = 'ROE RICHARD'");
    }
    void TearDown() override { ResetProgramState(); }

    FixedClock clock{QDate(2014, 5, 15)};
    ScriptedDialogs dialogs;
    ShownMainWindow shown;
};

} // namespace

TEST_F(RestoreBesideALookUp, TheLookUpShowsTheBillOnceTheRestoreHasEnded)
{
    frmREReceivePayment& w = windows().show<frmREReceivePayment>();
    hands::settle();

    QProcess other;
    other.start(QStringLiteral(LK_DATA_FILE_CHILD), {QStringLiteral("restore"), QStringLiteral("4000")});
    QString said;
    while (!said.contains("at restore") && other.state() != QProcess::NotRunning) {
        other.waitForReadyRead(50);
        said += QString::fromUtf8(other.readAllStandardOutput());
    }
    ASSERT_TRUE(said.contains("at restore")) << said.toStdString();

    bool shownWhileRestoring = false;
    WhenWaitShown seen(0, [&](frmMessage&) {
        other.waitForReadyRead(0);
        said += QString::fromUtf8(other.readAllStandardOutput());
        shownWhileRestoring = !said.contains("restored successfully");
    });
    type(w.txtBillNo, "101");
    tab();
    EXPECT_EQ(seen.acted(), 1);
    EXPECT_TRUE(shownWhileRestoring);
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join("; ").toStdString();
    EXPECT_EQ(w.txtName->text(), "ROE RICHARD");
    EXPECT_EQ(w.txtAmount->text(), "$587.00");

    // Its end may have been taken already, by the events the wait ran.
    if (other.state() != QProcess::NotRunning) {
        ASSERT_TRUE(other.waitForFinished(30000));
    }
    said += QString::fromUtf8(other.readAllStandardOutput());
    EXPECT_TRUE(said.contains("box Your data has been restored successfully!")) << said.toStdString();
    EXPECT_FALSE(windows().isLoaded<frmMessage>());
}
