#include "platform/KeyPress.h"
#include "platform/ScanOpener.h"
#include "platform/TypingLimit.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// Capitals typed into a box go through its typing limit and its scan start, whichever was
// installed first; what is pasted keeps its case.
TEST(CapitalsTyped, GoThroughTheBoxsOtherKeyFilters)
{
    for (const bool capitalsFirst : {true, false}) {
        SCOPED_TRACE(capitalsFirst ? "capitals first" : "capitals last");
        QLineEdit box;
        if (capitalsFirst)
            capitalsTyped(&box);
        LimitTyping(&box, 4);
        ScanOpener::watch(&box);
        if (!capitalsFirst)
            capitalsTyped(&box);
        int opened = 0;
        ScanOpener::setOpener([&] { ++opened; });
        QTest::keyClicks(&box, "*");
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(box.text().toStdString(), "");
        QTest::keyClicks(&box, "ab1-cd");
        EXPECT_EQ(box.text().toStdString(), "AB1-");
        box.setSelection(1, 2);
        QTest::keyClicks(&box, "xyz");
        EXPECT_EQ(box.text().toStdString(), "AXY-");
        box.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("pa"));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text().toStdString(), "pa");
        ScanOpener::setOpener({});
    }
}

TEST(CapitalsTyped, InAnEditableList)
{
    QComboBox list;
    list.setEditable(true);
    capitalsTyped(&list);
    QTest::keyClicks(&list, "pa");
    EXPECT_EQ(list.currentText().toStdString(), "PA");
}

// A window's key handler: a changed character is typed as changed, through the box's limit; a
// swallowed one is not typed at all.
TEST(OnKeyTyped, ChangesOrSwallowsWhatIsTyped)
{
    QLineEdit box;
    LimitTyping(&box, 3);
    onKeyTyped(&box, [](QChar& c) { c = c.isDigit() ? QChar() : c.toUpper(); });
    QTest::keyClicks(&box, "a1b2cd");
    EXPECT_EQ(box.text().toStdString(), "ABC");
}
