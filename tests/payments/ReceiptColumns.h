#pragma once

#include "RecordingCanvas.h"

#include <QStringList>

#include <gtest/gtest.h>

// The left column of the receipt box headed by label ("Payor:" or "Owner:") on the canvas's last
// receipt: its texts at x 1200 are the lines given, in order, each whole or cut short of it, at most
// two points under the box's 12 points and cut only at the smallest of them; each keeps its line (its
// foot a whole number of lines under the first's) and ends left of the ink of the separator's rule, clear of every
// text of the right column and of the bar code's bars.
inline void expectLeftColumnWithin(const RecordingCanvas& c, const QString& label, const QStringList& lines)
{
    const RecordingCanvas::Text* heading = nullptr;
    for (const auto& t : c.texts())
        if (t.text == label)
            heading = &t;
    ASSERT_TRUE(heading) << label.toStdString();
    const auto samePage = [heading](const auto& item) {
        return item.document == heading->document && item.page == heading->page;
    };
    // The separator: a box 60 wide from x 5745 down the box the label heads.
    const RecordingCanvas::Box* separator = nullptr;
    for (const auto& b : c.boxes())
        if (samePage(b) && !b.bar && qAbs(b.rect.left() - 5745) < 1 && qAbs(b.rect.width() - 60) < 1
            && b.rect.top() <= heading->y && b.rect.bottom() > heading->y)
            separator = &b;
    ASSERT_TRUE(separator) << label.toStdString();
    const double ruleInk = separator->rect.left() - separator->width * c.twipsPerPixelX() / 2;

    QVector<const RecordingCanvas::Text*> column, rightColumn;
    for (const auto& t : c.texts()) {
        if (!samePage(t) || t.y < separator->rect.top() || t.y >= separator->rect.bottom() || t.text.trimmed().isEmpty())
            continue;
        if (qAbs(t.x - 1200) < 1)
            column << &t;
        else if (t.x > separator->rect.right())
            rightColumn << &t;
    }
    ASSERT_FALSE(rightColumn.isEmpty());
    ASSERT_EQ(column.size(), lines.size()) << label.toStdString();
    QVector<QRectF> bars;
    for (const auto& b : c.boxes())
        if (samePage(b) && b.bar)
            bars << b.rect;

    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        const RecordingCanvas::Text& t = *column[i];
        EXPECT_FALSE(t.text.isEmpty());
        EXPECT_TRUE(lines[i].startsWith(t.text)) << t.text.toStdString();
        EXPECT_LE(t.font.size, 12);
        EXPECT_GE(t.font.size, 10);
        if (t.text != lines[i]) {
            EXPECT_EQ(t.font.size, 10) << "cut before it was set two points smaller";
        }
        const QRectF at = c.extentOf(t);
        EXPECT_LT(at.right(), ruleInk) << "reaches the separator";
        for (const auto* r : rightColumn)
            EXPECT_FALSE(at.intersects(c.extentOf(*r))) << "over '" << r->text.toStdString() << "'";
        for (const QRectF& bar : bars)
            EXPECT_FALSE(at.intersects(bar)) << "over the bar code";
        if (i >= 2) {
            // The first two lines follow each other; every line stands a whole number of lines lower.
            const double step = c.extentOf(*column[1]).bottom() - c.extentOf(*column[0]).bottom();
            const double lines = (at.bottom() - c.extentOf(*column[0]).bottom()) / step;
            EXPECT_NEAR(lines, qRound(lines), 0.5 / step) << "off its line";
        }
    }
}
