#include "ScriptedDialogs.h"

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
