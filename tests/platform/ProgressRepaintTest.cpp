// A run's progress boxes at hundreds of records a second: painted with the first record and then
// as the window system is let through, not at every record, and the last record's texts painted
// once the run is over.
#include "platform/KeepAnswering.h"
#include "platform/ProgressRepaint.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The texts a box held each time it was painted.
class PaintedTexts : public QObject
{
public:
    explicit PaintedTexts(QLineEdit& box) : m_box(box) { box.installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_box && event->type() == QEvent::Paint)
            texts << m_box.text();
        return false;
    }

private:
    QLineEdit& m_box;
};

} // namespace

TEST(ProgressRepaint, ManyRecordsPaintTheBoxesAFewTimesAndTheLastOnceTheRunIsOver)
{
    QWidget window;
    QLineEdit control(&window), name(&window);
    name.move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    PaintedTexts controls(control), names(name);
    constexpr int Records = 3000;
    {
        const RunningHandler running;
        for (int i = 1; i <= Records; ++i) {
            control.setText(QString::number(i));
            name.setText(QStringLiteral("TAXPAYER %1").arg(i));
            repaintProgress({&control, nullptr, &name});
        }
        ASSERT_FALSE(controls.texts.isEmpty()) << "the first record was not painted at once";
        EXPECT_EQ(controls.texts.first(), "1");
        EXPECT_EQ(names.texts.first(), "TAXPAYER 1");
        // Every tenth of a second at most: a run of 3,000 records that painted a hundred times
        // would have taken ten seconds.
        EXPECT_LT(controls.texts.size(), 100);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(controls.texts.last(), QString::number(Records));
    EXPECT_EQ(names.texts.last(), QStringLiteral("TAXPAYER %1").arg(Records));
}
