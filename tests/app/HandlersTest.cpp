/*
 * Checks that an exception thrown by a window's work ends in one recorded box and a false result
 * instead of reaching the caller. RunTrapped is called directly, with and without a title and text
 * of the window's own, and Trapped is tried as the slot of real Qt signals. ScriptedDialogs
 * records the boxes, so each test reads title and text back from it after the failure.
 */
#include "platform/Handlers.h"
#include "platform/PrintError.h"
#include "db/DbError.h"

#include "ScriptedDialogs.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

TEST(TrappedFailures, UntrappedFailureIsShownAndTheProgramGoesOn)
{
    struct Case {
        std::function<void()> work;
        QString title;
        QString text;
    };
    // The title of a failure when the caller gives none; a PrintError comes under "Printer Error"
    // instead.
    const QString program = QStringLiteral("Ostrey County Levykeep System");
    const Case cases[] = {
        {[] { throw MissingRowError(QStringLiteral("The district rate row is missing.")); }, program,
         QStringLiteral("The district rate row is missing.")},
        {[] { throw PrintError(QStringLiteral("The printer PDF could not start printing.")); },
         QStringLiteral("Printer Error"), QStringLiteral("The printer PDF could not start printing.")},
        {[] { throw std::runtime_error("disk full"); }, program, QStringLiteral("disk full")},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the count of one below is this case's box alone.
        ScriptedDialogs dialogs;
        EXPECT_FALSE(RunTrapped(c.work));
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, c.title);
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    }

    // Work that throws nothing runs once, gives true and shows no box.
    ScriptedDialogs dialogs;
    int runs = 0;
    EXPECT_TRUE(RunTrapped([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The connected form: a click runs the window's handler through the wrapper, a refused statement is
// shown under the window's title, and a signal's argument reaches a handler that takes it.
TEST(TrappedFailures, ConnectedHandlerShowsItsFailureUnderTheWindowsTitle)
{
    struct Window : QWidget {
        // Both controls are children of the window and are deleted with it.
        QPushButton* cmdAccept = new QPushButton(QStringLiteral("Accept"), this);
        QComboBox* cboKind = new QComboBox(this);
        int chosen = -1;
        void cmdAccept_Click() { throw DbError(QStringLiteral("database is locked")); }
        void cboKind_Click(int index) { chosen = index; }
    } w;
    // Without a layout both controls would sit at 0,0, one over the other.
    w.cboKind->move(0, 40);
    // The items go in before the signal is connected: the first item added to an empty list makes
    // row 0 current and emits currentIndexChanged, which would already set chosen.
    w.cboKind->addItems({QStringLiteral("RE"), QStringLiteral("PC")});
    QObject::connect(w.cmdAccept, &QPushButton::clicked, &w,
                     Trapped(QStringLiteral("Receive Payment"), &w, &Window::cmdAccept_Click));
    QObject::connect(w.cboKind, &QComboBox::currentIndexChanged, &w, Trapped(&w, &Window::cboKind_Click));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    ScriptedDialogs dialogs;
    QTest::mouseClick(w.cmdAccept, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Receive Payment");
    EXPECT_EQ(dialogs.shown()[0].text, "database is locked");

    w.cboKind->setFocus();
    // Down moves from row 0 to row 1, so the handler receives 1 and chosen leaves its starting
    // value of -1.
    QTest::keyClick(w.cboKind, Qt::Key_Down);
    EXPECT_EQ(w.chosen, 1);
}

// With the window's own text: a refused statement follows it; a printer keeps its own title.
TEST(TrappedFailures, WindowsOwnTextGoesBeforeARefusedStatement)
{
    // One recorder serves both calls, so the boxes are read in call order: the database's first,
    // the printer's second.
    ScriptedDialogs dialogs;
    EXPECT_FALSE(RunTrapped(QStringLiteral("Maintain Millages"), QStringLiteral("The rates were not saved: "),
                            [] { throw DbError(QStringLiteral("database is locked")); }));
    EXPECT_FALSE(RunTrapped(QStringLiteral("Maintain Millages"), QStringLiteral("The rates were not saved: "),
                            [] { throw PrintError(QStringLiteral("The printer PDF could not start printing.")); }));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, "Maintain Millages");
    EXPECT_EQ(dialogs.shown()[0].text, "The rates were not saved: database is locked");
    EXPECT_EQ(dialogs.shown()[1].title, "Printer Error");
    EXPECT_EQ(dialogs.shown()[1].text, "The printer PDF could not start printing.");
}
