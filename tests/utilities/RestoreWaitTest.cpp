// A restore takes a while at a district's full size: from the collector's Yes to the answer the
// question is gone, and the window and the wait window say that the data file is being restored.

#include "app/frmLevykeep.h"
#include "db/SqliteFile.h"
#include "makedb/DataFile.h"
#include "platform/MainWindowCaption.h"
#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "platform/frmMessage.h"
#include "utilities/DataFile.h"
#include "utilities/frmRestoreData.h"

#include "TempHome.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString Restoring = QStringLiteral("  ***  Restoring Data  ***   ***  Please Wait  ***");

// What the collector sees at one moment of the restore's work.
struct Seen
{
    bool boxShown = true;
    QString waitWindow;  // the wait window's text; empty when it is not shown
    QString onWindow;    // the restore window's own wait message; empty when hidden
};

Seen seenNow(const frmRestoreData& w)
{
    Seen s;
    s.boxShown = false;
    for (QWidget* top : QApplication::topLevelWidgets())
        s.boxShown = s.boxShown || (qobject_cast<QMessageBox*>(top) && top->isVisible());
    if (frmMessage* wait = windows().find<frmMessage>(); wait && wait->isVisible())
        s.waitWindow = wait->lblMessage->text();
    if (w.lblMessage->isVisible())
        s.onWindow = w.lblMessage->text();
    return s;
}

} // namespace

class RestoreWaitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramState();
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}});
        RereadTaxYearAndCaption();
        makedb::makeEmptyDataFile(backup());
        SqliteFile(backup(), SqliteFile::Mode::ReadWrite)
            .exec("INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('00', '0', '2013')");
        // The program's own boxes, answered as the collector answers them, with a click once shown:
        // Yes to the question, OK to the rest.
        QObject::connect(&answering, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                QTest::mouseClick(yes, Qt::LeftButton);
            } else {
                answers << box->text();
                waitAtAnswers << (windows().find<frmMessage>() != nullptr);
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        answering.start(20);
    }
    void TearDown() override
    {
        answering.stop();
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString backup() const { return QFileInfo(database.dataFile()).absolutePath() + "/levykeep.bkp"; }

    TempHome home;
    TestDatabase database;
    frmLevykeep main;
    QTimer answering;
    QStringList answers;
    QList<bool> waitAtAnswers;  // whether the wait window was there at each answer
};

TEST_F(RestoreWaitTest, TheWaitShowsFromTheAnswerUntilTheRestoreAnswers)
{
    const struct {
        const char* name;
        bool restorable;
        QString answer;
    } cases[] = {
        {"restored", true, "Your data has been restored successfully!"},
        {"refused", false, "This is not a valid Levykeep database to restore!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        waitAtAnswers.clear();
        if (!c.restorable)
            SqliteFile(backup(), SqliteFile::Mode::ReadWrite).exec("DROP TABLE LKMaster");
        frmRestoreData& w = Window<frmRestoreData>();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        std::optional<Seen> whileWorking;
        w.judged = [&] { whileWorking = seenNow(w); };
        QTest::mouseClick(w.cmdRestore, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        if (c.restorable) {
            ASSERT_TRUE(whileWorking);
            EXPECT_FALSE(whileWorking->boxShown);
            EXPECT_EQ(whileWorking->waitWindow, Restoring);
            EXPECT_EQ(whileWorking->onWindow, Restoring);
        }
        ASSERT_EQ(answers.size(), 1);
        EXPECT_TRUE(answers[0].startsWith(c.answer)) << answers[0].toStdString();
        // The answer stands alone: the wait is over when it is shown.
        EXPECT_EQ(waitAtAnswers, QList<bool>{false});
        EXPECT_EQ(windows().find<frmMessage>(), nullptr);
        EXPECT_EQ(windows().find<frmRestoreData>(), nullptr);
    }
}
