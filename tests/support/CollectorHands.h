#pragma once

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QVariantMap>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

// What a collector does to a shown window, as input events: keys typed into the box that has the
// focus, Tab to leave it, clicks through the desktop's window at a control's centre (so that Qt
// picks the widget under the point, and a caption lying over a control takes the click instead).
// The window must be shown inside an active top-level window: focus only moves there.
namespace hands {

inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types into box, which must hold the focus as the collector sees it.
inline void type(QWidget* box, const QString& text)
{
    ASSERT_TRUE(box->hasFocus()) << "the focus is on "
                                 << (QApplication::focusWidget()
                                         ? QApplication::focusWidget()->metaObject()->className()
                                         : "nothing");
    QTest::keyClicks(QApplication::focusWidget(), text);
    settle();
}

// What the box holds replaced by text: Home, Shift+End to select it all, then the keys.
inline void typeOver(QWidget* box, const QString& text)
{
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
    type(box, text);
}

inline void key(Qt::Key k)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), k);
    settle();
}

inline void tab()
{
    key(Qt::Key_Tab);
}

// A press and release of the left button at the control's centre, delivered to whatever widget
// lies there.
inline void click(QWidget* control)
{
    ASSERT_TRUE(control->isVisible() && control->isEnabled()) << control->metaObject()->className();
    QWidget* top = control->window();
    const QPoint at = control->mapTo(top, control->rect().center());
    QWidget* under = top->childAt(at);
    ASSERT_TRUE(under == control || control->isAncestorOf(under))
        << "another widget lies over the control: " << (under ? under->metaObject()->className() : "nothing");
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

// The last entry of a list chosen with the End key after a click on it (a Down on the way would
// choose the first, which may move the focus on).
inline void pickLast(QComboBox* list)
{
    click(list);
    list->hidePopup();
    settle();
    QTest::keyClick(list, Qt::Key_End);
    settle();
}

// The focus moves into box by a click, and text is typed over what it held.
inline void clickAndType(QWidget* box, const QString& text)
{
    click(box);
    typeOver(box, text);
}

} // namespace hands

// A row with some columns replaced or added.
inline QVariantMap WithColumns(QVariantMap row, const QVariantMap& columns)
{
    for (auto it = columns.begin(); it != columns.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

// A row read back against the row worked out by hand: the same columns, each with its value
// (amounts to the cent's fraction, the rest as text).
inline void ExpectWholeRow(const QVariantMap& actual, const QVariantMap& expected)
{
    ASSERT_FALSE(actual.isEmpty()) << "no such row";
    EXPECT_EQ(actual.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (!actual.contains(it.key()))
            continue;
        const QVariant got = actual.value(it.key());
        if (it.value().typeId() == QMetaType::Double || it.value().typeId() == QMetaType::Int)
            EXPECT_NEAR(got.toDouble(), it.value().toDouble(), 1e-9);
        else if (it.value().isNull())
            EXPECT_TRUE(got.isNull()) << got.toString().toStdString();
        else
            EXPECT_EQ(got.toString().toStdString(), it.value().toString().toStdString());
    }
}
