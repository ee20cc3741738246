/*
 * Three kinds of exception are thrown from button clicks to check what the application object does
 * with a failure that no slot catches. ScriptedDialogs records the message shown, and a second
 * button proves that clicks still arrive afterwards. main builds a LevykeepApplication instead of
 * a plain QApplication, because its handling of the exception is what the test exercises.
 */
#include "platform/LevykeepApplication.h"
#include "platform/PrintError.h"
#include "db/DbError.h"

#include "ScriptedDialogs.h"
#include "common/TextRules.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

// A slot connected past the handler wrapper throws: the application object shows the failure as
// the program always has and the event loop goes on.
TEST(LastResort, AFailureLeavingAClickedSlotIsShownAndTheProgramGoesOn)
{
    const QString program = QStringLiteral("Ostrey County Levykeep System");
    const struct {
        const char* name;
        std::function<void()> failure;
        QString title;
        QString text;
    } cases[] = {
        {"refused statement", [] { throw DbError(QStringLiteral("database is locked")); }, program,
         QStringLiteral("database is locked")},
        {"printer", [] { throw PrintError(QStringLiteral("The printer PDF could not start printing.")); },
         QStringLiteral("Printer Error"), QStringLiteral("The printer PDF could not start printing.")},
        {"other", [] { throw std::runtime_error("disk full"); }, program, QStringLiteral("disk full")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count of shown dialogs starts at 0 every time.
        ScriptedDialogs dialogs;
        QWidget window;
        auto* failing = new QPushButton(QStringLiteral("Fail"), &window);
        auto* next = new QPushButton(QStringLiteral("Next"), &window);
        next->move(0, 40);
        int nextClicks = 0;
        QObject::connect(failing, &QPushButton::clicked, &window, c.failure);
        QObject::connect(next, &QPushButton::clicked, &window, [&] { ++nextClicks; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(failing, Qt::LeftButton);
        // An ASSERT, since the next lines read element 0 and must not run on an empty list.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, c.title);
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);

        // The program goes on: the next click reaches its handler, and the failing one shows again.
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(nextClicks, 1);
        QTest::mouseClick(failing, Qt::LeftButton);
        EXPECT_EQ(dialogs.shown().size(), 2u);
    }
}

int main(int argc, char** argv)
{
    // Has to come before the application object, because Qt chooses its platform plugin while that
    // object is being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    LevykeepApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
