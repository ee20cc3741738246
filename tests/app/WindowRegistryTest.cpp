#include "TaskWindowDoubles.h"

#include "app/frmLevykeep.h"
#include "platform/ProgramState.h"
#include "platform/frmMessage.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Objects given to deleteLater() normally go when control returns to an event loop. The tests call
// this to have it happen at a known point; the null receiver means the pending deletes of all
// objects.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class WindowRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        windowLog().clear();
        main.resize(1024, 768);
        main.show();
        main.activateWindow();
        // Focus moves and activation need an active window. If it does not become active, this
        // fatal failure skips the test body, though TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override
    {
        // With no names given, no window is kept. The deletes are run here because main, a member,
        // is destroyed only after TearDown, so the task windows go while their main window still
        // stands.
        windows().closeAllExcept();
        processDeletes();
    }

    frmLevykeep main;
};

} // namespace

TEST_F(WindowRegistryTest, OneInstancePerWindowBroughtForwardUnchanged)
{
    frmStandInTask& first = windows().show<frmStandInTask>();
    first.txtPayor->setText(QStringLiteral("typed before"));
    // Puts another window in front, so that the next show has to bring the first one forward
    // again.
    windows().show<frmOtherStandIn>();
    frmStandInTask& again = windows().show<frmStandInTask>();

    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.loads, 1);
    EXPECT_EQ(again.txtPayor->text(), QStringLiteral("typed before"));
    // Two frames for three calls of show: the repeated one added none.
    EXPECT_EQ(main.mdiArea->subWindowList().size(), 2);
    EXPECT_EQ(main.mdiArea->currentSubWindow()->widget(), &first);
    EXPECT_EQ(windows().activeChildName(), QStringLiteral("frmStandInTask"));
}

TEST_F(WindowRegistryTest, ClosingUnloadsAndTheNextUseLoadsAfresh)
{
    frmStandInTask& first = windows().show<frmStandInTask>();
    first.txtPayor->setText(QStringLiteral("typed before"));
    // A QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching first, which must not be used after processDeletes().
    QPointer<frmStandInTask> old(&first);
    // The window's close box closes its frame in the main window.
    qobject_cast<QMdiSubWindow*>(first.parentWidget())->close();
    EXPECT_FALSE(windows().isLoaded<frmStandInTask>());
    processDeletes();
    EXPECT_TRUE(old.isNull());

    frmStandInTask& second = windows().show<frmStandInTask>();
    // The count is 1 again although the log below holds two loads: the second show made a new
    // object and did not revive the closed one.
    EXPECT_EQ(second.loads, 1);
    EXPECT_TRUE(second.txtPayor->text().isEmpty());
    EXPECT_EQ(windowLog(), QStringList({"Form_Load", "Form_Unload", "Form_Load"}));
    EXPECT_EQ(main.mdiArea->subWindowList().size(), 1);
}

TEST_F(WindowRegistryTest, WindowClosingItselfLeavesNoEmptyFrame)
{
    frmStandInTask& w = windows().show<frmStandInTask>();
    // The close goes to the window itself here, not to its frame as in the test above. The frame
    // has to go with it, or the main window would keep an empty sub-window.
    w.close();  // as a handler's own Exit does
    EXPECT_FALSE(windows().isLoaded<frmStandInTask>());
    processDeletes();
    EXPECT_TRUE(main.mdiArea->subWindowList().isEmpty());
}

TEST_F(WindowRegistryTest, CloseAllExceptKeepsTheNamedWindow)
{
    windows().show<frmStandInTask>();
    windows().show<frmOtherStandIn>();
    windows().closeAllExcept({QStringLiteral("frmOtherStandIn")});
    EXPECT_FALSE(windows().isLoaded<frmStandInTask>());
    EXPECT_TRUE(windows().isLoaded<frmOtherStandIn>());
    EXPECT_TRUE(windowLog().contains(QStringLiteral("Form_Unload")));
}

TEST_F(WindowRegistryTest, WindowThatClosesWhileLoadingIsNotShown)
{
    // show() returns a reference even when the window closed itself while loading. The object is
    // only awaiting deletion, so w is read before any deferred deletes are run.
    frmClosesOnLoad& w = windows().show<frmClosesOnLoad>();
    EXPECT_FALSE(windows().isLoaded<frmClosesOnLoad>());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(WindowRegistryTest, MouseDownRunsBeforeTheLostFocusOfTheBoxBeingLeft)
{
    frmStandInTask& w = windows().show<frmStandInTask>();
    w.txtBillNo->setFocus();
    ASSERT_TRUE(w.txtBillNo->hasFocus());
    windowLog().clear();

    // The press moves the focus from the box to the button and the release makes the click. The
    // mouse-down entry comes first, and the box then logs that its check was skipped.
    QTest::mouseClick(w.cmdAccept, Qt::LeftButton);
    EXPECT_EQ(windowLog(), QStringList({"cmdAccept_MouseDown", "txtBillNo_LostFocus skipped", "cmdAccept_Click"}));

    // A second press on the button, which has the focus now, runs its mouse-down once.
    windowLog().clear();
    QTest::mouseClick(w.cmdAccept, Qt::LeftButton);
    EXPECT_EQ(windowLog(), QStringList({"cmdAccept_MouseDown", "cmdAccept_Click"}));
}

TEST_F(WindowRegistryTest, LeavingByKeyboardRunsTheBoxCheck)
{
    frmStandInTask& w = windows().show<frmStandInTask>();
    w.txtBillNo->setFocus();
    windowLog().clear();
    // Tab leaves the box with no mouse-down before it, so the entry comes without "skipped": the
    // check ran.
    QTest::keyClick(w.txtBillNo, Qt::Key_Tab);
    EXPECT_TRUE(w.txtPayor->hasFocus());
    EXPECT_EQ(windowLog(), QStringList({"txtBillNo_LostFocus"}));

    // Moving to another task window is not a lost focus of the box.
    w.txtBillNo->setFocus();
    // Drops whatever the move back to the box logged, so that only the change of window is judged.
    windowLog().clear();
    windows().show<frmOtherStandIn>();
    EXPECT_EQ(windowLog(), QStringList());
}

TEST_F(WindowRegistryTest, EnterInABoxPressesTheDefaultButtonWithoutLeavingTheBox)
{
    frmStandInTask& w = windows().show<frmStandInTask>();
    w.txtBillNo->setFocus();
    windowLog().clear();
    QTest::keyClick(w.txtBillNo, Qt::Key_Return);
    EXPECT_EQ(windowLog(), QStringList()) << "no default button: Enter does nothing";

    w.cmdAccept->setDefault(true);
    // Return and the keypad's Enter are both tried, in two different boxes. Each gives one click,
    // and the absence of a txtBillNo_LostFocus entry shows that the focus stayed where it was.
    QTest::keyClick(w.txtBillNo, Qt::Key_Return);
    QTest::keyClick(w.txtPayor, Qt::Key_Enter);
    EXPECT_EQ(windowLog(), QStringList({"cmdAccept_Click", "cmdAccept_Click"}));

    // A disabled default button is not pressed.
    windowLog().clear();
    w.cmdAccept->setEnabled(false);
    QTest::keyClick(w.txtBillNo, Qt::Key_Return);
    EXPECT_EQ(windowLog(), QStringList());
}

TEST_F(WindowRegistryTest, WaitWindowShowsItsTextCentredAndPutsTheDesignTextBack)
{
    {
        // The wait window lives as long as this object: it is up after construction and unloaded
        // at the end of the inner block.
        WaitMessage wait(WaitText::SavingData);
        frmMessage* w = windows().find<frmMessage>();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Searching"));
        EXPECT_EQ(w->lblMessage->text(), QStringLiteral("   ***  Saving Data  ***   ***  Please Wait  ***"));
        const QPoint centre = w->frameGeometry().center();
        // Two pixels of leeway, since the centre of a rectangle is rounded to whole pixels.
        EXPECT_NEAR(centre.x(), main.frameGeometry().center().x(), 2);
        EXPECT_NEAR(centre.y(), main.frameGeometry().center().y(), 2);
        // The user cannot close it.
        w->close();
        EXPECT_TRUE(windows().isLoaded<frmMessage>());
    }
    EXPECT_FALSE(windows().isLoaded<frmMessage>());
    processDeletes();
    WaitMessage again;
    EXPECT_EQ(windows().find<frmMessage>()->lblMessage->text(), WaitText::Searching);
}

TEST_F(WindowRegistryTest, ChildWindowActivationIsTheWindowsGotAndLostFocus)
{
    frmStandInTask& task = windows().show<frmStandInTask>();
    // The handlers are attached after the first show, so they see only the two switches below:
    // away from the task window, then back to it.
    onWindowActivated(&task, [] { windowLog() << QStringLiteral("Form_GotFocus"); });
    onWindowDeactivated(&task, [] { windowLog() << QStringLiteral("Form_LostFocus"); });
    windowLog().clear();
    windows().show<frmOtherStandIn>();
    windows().show<frmStandInTask>();
    EXPECT_EQ(windowLog(), QStringList({"Form_LostFocus", "Form_GotFocus"}));
}

TEST(ProgramState, FixedTextsPadAndCut)
{
    FixedText<4> year;
    // Short text is padded with spaces on the right to the width, and long text loses its end:
    // "14" becomes "14" and two spaces, "20145" becomes "2014".
    year = QStringLiteral("14");
    EXPECT_EQ(QString(year), QStringLiteral("14  "));
    year = QStringLiteral("20145");
    EXPECT_EQ(QString(year), QStringLiteral("2014"));
    // A text never assigned reads as twelve spaces, not as an empty string.
    FixedText<12> receipt;
    EXPECT_EQ(QString(receipt), QString(12, QLatin1Char(' ')));
}

TEST(ProgramState, HandOverFlagIsClearedHoweverTheScopeEnds)
{
    CalledFromREQuery = false;
    try {
        HandOverFlag guard(CalledFromREQuery);
        EXPECT_TRUE(CalledFromREQuery);
        // Leaving the block by the throw destroys guard before the handler is entered, and that
        // clears the flag its constructor set.
        throw std::runtime_error("look-up failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(CalledFromREQuery);
}
