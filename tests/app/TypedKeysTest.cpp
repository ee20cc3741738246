#include "platform/ScanOpener.h"
#include "platform/TypingLimit.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

TEST(TypingLimit, BindsTypingOnly)
{
    QLineEdit box;
    LimitTyping(&box, 5);
    QTest::keyClicks(&box, "ABCDEFG");
    EXPECT_EQ(box.text(), "ABCDE");
    // A text the window sets stays whole, and typing over a selection still fits.
    box.setText("A BUILT NAME LONGER THAN FIVE");
    EXPECT_EQ(box.text(), "A BUILT NAME LONGER THAN FIVE");
    box.setText("ABCDE");
    box.setSelection(3, 2);
    QTest::keyClicks(&box, "XY");
    EXPECT_EQ(box.text(), "ABCXY");
}

TEST(ScanOpener, StarInAnEmptyBoxOpensTheScanWindowOnce)
{
    QLineEdit box;
    ScanOpener::watch(&box);
    int opened = 0;

    // Nothing registered: the star is swallowed all the same.
    ScanOpener::setOpener({});
    QTest::keyClicks(&box, "*");
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(opened, 0);

    ScanOpener::setOpener([&] { ++opened; });
    box.setText("  ");
    QTest::keyClicks(&box, "*");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(box.text(), "  ");

    // A star after other text is typed as it is.
    box.setText("12");
    box.end(false);
    QTest::keyClicks(&box, "*");
    EXPECT_EQ(box.text(), "12*");
    EXPECT_EQ(opened, 1);
    ScanOpener::setOpener({});
}
