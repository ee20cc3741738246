/*
 * Passes work to RunTrapped and checks the outcome: a thrown exception becomes one Critical box
 * and a false return, while work that finishes gives true and no box.
 */
#include "app/TrappedFailures.h"
#include "app/printing/PrinterCanvas.h"
#include "db/DbError.h"

#include "ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <functional>

TEST(TrappedFailures, UntrappedFailureIsShownAndTheProgramGoesOn)
{
    struct Case {
        std::function<void()> work;
        QString title;
        QString text;
    };
    const QString program = QStringLiteral("Ostrey County Levykeep System");
    // Only the PrintError case expects its own title; the other two, including a plain
    // std::runtime_error, expect the program's name.
    const Case cases[] = {
        {[] { throw MissingRowError(QStringLiteral("The district rate row is missing.")); }, program,
         QStringLiteral("The district rate row is missing.")},
        {[] { throw PrintError(QStringLiteral("The printer PDF could not start printing.")); },
         QStringLiteral("Printer Error"), QStringLiteral("The printer PDF could not start printing.")},
        {[] { throw std::runtime_error("disk full"); }, program, QStringLiteral("disk full")},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so shown() holds that case's box alone and index 0 is the right
        // one.
        ScriptedDialogs dialogs;
        EXPECT_FALSE(RunTrapped(c.work));
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, c.title);
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    }

    ScriptedDialogs dialogs;
    int runs = 0;
    // The count proves the work ran exactly once, which a true return alone would not.
    EXPECT_TRUE(RunTrapped([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialogs.shown().empty());
}
