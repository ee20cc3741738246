#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "db/Transaction.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// The test dialogs must catch a test that forgets to answer a question, or answers one too many.

TEST(ScriptedDialogs, RecordsBoxesAndAnswersFromTheScript)
{
    ScriptedDialogs script;
    script.answer(DialogAnswer::No).type(QStringLiteral("3"));
    // An OK box needs no script and leaves the scripted answer for the question.
    dialogs().message(QStringLiteral("Receive Payment"), QStringLiteral("Note"), DialogIcon::Exclamation, DialogButtons::Ok);
    EXPECT_EQ(dialogs().message(QStringLiteral("Backup Data"), QStringLiteral("Back up?"), DialogIcon::Question,
                                DialogButtons::YesNo),
              DialogAnswer::No);
    EXPECT_EQ(dialogs().input(QStringLiteral("Copies"), QStringLiteral("How many?"), QStringLiteral("1")),
              std::optional<QString>(QStringLiteral("3")));
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Receive Payment"));
    EXPECT_EQ(script.shown()[0].icon, DialogIcon::Exclamation);
    EXPECT_EQ(script.shown()[1].buttons, DialogButtons::YesNo);
    EXPECT_EQ(script.shown()[1].answer, DialogAnswer::No);
    EXPECT_TRUE(script.shown()[2].isInput);
    EXPECT_EQ(script.shown()[2].defaultText, QStringLiteral("1"));
}

TEST(ScriptedDialogs, UnscriptedQuestionFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            dialogs().message(QStringLiteral("Backup Data"), QStringLiteral("Back up?"), DialogIcon::Question,
                              DialogButtons::YesNo);
        },
        "unscripted YesNo box");
}

TEST(ScriptedDialogs, UnusedAnswerFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.answer(DialogAnswer::Yes);
        },
        "was not used");
}

TEST(ScriptedDialogs, AnswerThatIsNoButtonOfTheBoxFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.answer(DialogAnswer::Retry);
            dialogs().message(QStringLiteral("t"), QStringLiteral("Sure?"), DialogIcon::Question, DialogButtons::YesNo);
        },
        "is not a button");
}

// Nobody reads a box while the data file's write lock is held: a box inside a write transaction,
// an OK box or an input box as well as a question, fails the test.
TEST(ScriptedDialogs, ABoxShownInsideAWriteTransactionFailsTheTest)
{
    TestDatabase database;
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            Transaction t(Connection());
            dialogs().message(QStringLiteral("Distribute Receipts"), QStringLiteral("Nothing"), DialogIcon::None,
                              DialogButtons::Ok);
        },
        "box \"Nothing\" titled \"Distribute Receipts\" shown while a write transaction is open");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.type(QStringLiteral("1"));
            Transaction t(Connection());
            dialogs().input(QStringLiteral("Copies"), QStringLiteral("How many?"), QStringLiteral("1"));
        },
        "shown while a write transaction is open");
    ScriptedDialogs script;
    {
        Transaction t(Connection());
        t.commit();
    }
    dialogs().message(QStringLiteral("Distribute Receipts"), QStringLiteral("Done"), DialogIcon::None, DialogButtons::Ok);
    script.verify();
}

// What another workstation does while an OK box is up runs while that box is up, once.
TEST(ScriptedDialogs, WorkMeanwhileRunsWhileItsBoxIsUp)
{
    ScriptedDialogs script;
    int ran = 0;
    script.whileShown(QStringLiteral("Second"), [&] {
        ++ran;
        EXPECT_EQ(script.shown().size(), 1u);
    });
    for (const char* text : {"First", "Second", "Second"})
        dialogs().message(QStringLiteral("t"), QString::fromLatin1(text), DialogIcon::None, DialogButtons::Ok);
    EXPECT_EQ(ran, 1);
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs unused;
            unused.whileShown(QStringLiteral("Never"), [] {});
        },
        "no box \"Never\" was shown");
}
