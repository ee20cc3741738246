#include "platform/ScanOpener.h"
#include "platform/TypingLimit.h"

#include <QClipboard>
#include <QGuiApplication>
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

TEST(TypingLimit, BindsPastingToo)
{
    QLineEdit box;
    LimitTyping(&box, 5);
    QGuiApplication::clipboard()->setText(QStringLiteral("PASTED TEXT"));
    QTest::keyClicks(&box, "AB");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text().toStdString(), "ABPAS");
    // Pasted into the middle, over a selection: only what fits of the pasted text goes in.
    box.setText("ABCDE");
    box.setSelection(1, 1);
    box.paste();
    EXPECT_EQ(box.text().toStdString(), "APCDE");
    box.setCursorPosition(2);
    box.paste();
    EXPECT_EQ(box.text().toStdString(), "APCDE");
    // A text the window set stays whole; a paste into it adds nothing past the limit.
    box.setText("A BUILT NAME LONGER THAN FIVE");
    box.end(false);
    box.paste();
    EXPECT_EQ(box.text().toStdString(), "A BUILT NAME LONGER THAN FIVE");
    // Deleting from it is still free.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text().toStdString(), "A BUILT NAME LONGER THAN FIV");

    // A box that upper-cases what is typed, limited either before or after it is told to.
    for (const bool limitFirst : {true, false}) {
        QLineEdit upper;
        if (limitFirst)
            LimitTyping(&upper, 5);
        UpperCaseTyping(&upper);
        if (!limitFirst)
            LimitTyping(&upper, 5);
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted text"));
        QTest::keyClicks(&upper, "ab");
        QTest::keyClick(&upper, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(upper.text().toStdString(), "ABPAS") << "limited first: " << limitFirst;
    }
}

// A letter whose capital is two letters (ß, SS) does not take an upper-casing box past its limit.
TEST(TypingLimit, HoldsWhatUpperCasingLengthens)
{
    for (const bool limitFirst : {true, false}) {
        QLineEdit upper;
        if (limitFirst)
            LimitTyping(&upper, 2);
        UpperCaseTyping(&upper);
        if (!limitFirst)
            LimitTyping(&upper, 2);
        QTest::keyClicks(&upper, QStringLiteral("p\u00DF"));
        EXPECT_EQ(upper.text().toStdString(), "PS") << "limited first: " << limitFirst;
        upper.clear();
        QTest::keyClicks(&upper, QStringLiteral("\u00DF"));
        EXPECT_EQ(upper.text().toStdString(), "SS") << "limited first: " << limitFirst;
        EXPECT_EQ(upper.cursorPosition(), 2);
    }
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
