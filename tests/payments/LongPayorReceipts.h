#pragma once

#include "RecordingCanvas.h"

#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <vector>

// The left column of the receipt box headed by label ("Payor:" or "Owner:") on the canvas's last
// receipt: its texts at x 1200 are the lines given, in order, each whole or cut short of it (a city
// line in its city alone, its state and ZIP code whole), at most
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
        const qsizetype city = lines[i].indexOf(QStringLiteral(", PA.  "));
        if (city >= 0) {
            const QString stateAndZip = lines[i].mid(city);
            EXPECT_TRUE(t.text.endsWith(stateAndZip)) << t.text.toStdString();
            EXPECT_TRUE(lines[i].startsWith(t.text.left(t.text.size() - stateAndZip.size()))) << t.text.toStdString();
        } else {
            EXPECT_TRUE(lines[i].startsWith(t.text)) << t.text.toStdString();
        }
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

// A payor whose name and address fill their boxes' 50 characters and the city its 25 (a mortgage
// company's name alone can be that long), paying for an owner of the bill's usual lines or of long ones.
struct LongPayor
{
    const char* name;
    QString payor, addr1, addr2, city;
    QString checknum;  // as typed: "c" is stored as "CASH"; the long one fills the box's 80 characters
    QString checknumStored;
    QVariantMap owner;  // the bill's columns for a long owner, or none
};

// Capitals of a mortgage company, W throughout (the widest capital; with an 80-character check
// number and a long owner), and mixed case.
inline std::vector<LongPayor> longPayors()
{
    const QString w50(50, QLatin1Char('W')), w25(25, QLatin1Char('W'));
    const QString wire = QStringLiteral("WIRE TRANSFER WWM MORTGAGE ESCROW BATCH 2014 WWMW MMWW MWWM REF 00447188221 MWWW");
    return {
        {"a mortgage company in capitals", "WMW MORTGAGE WHOLESALE SERVICING OF WOMELSDORF WWM",
         "ATTN WWM ESCROW DEPARTMENT MAILSTOP WWMM-4400 WWMW", "WWW MOUNTAIN WOODWARD MEMORIAL HIGHWAY SUITE MW 88",
         "WOMELSDORF MOUNTAIN WWMMW", "c", "CASH", {}},
        {"W throughout, the owner too", w50, w50, w50, w25, wire, wire,
         {{"Name", w50}, {"Addr1", w50}, {"Addr2", w50}, {"City", w25}}},
        {"mixed case", "Wells Woodman Mortgage Servicing of Womelsdorf Inc",
         "Attn: Escrow Tax Department, Mailstop WM-4400-West", "Wyomissing Mountain Woodward Memorial Hwy Suite 88",
         "Womelsdorf Mountain Wwmmw", "c", "CASH", {}},
    };
}

// On a payment window with the bill looked up: "o" for the owner's state and ZIP code, then the
// payor's lines typed key by key, the ZIP+4 6789 and the check number; a receipt to be printed.
template <class Window>
void enterLongPayor(Window& w, const LongPayor& p)
{
    for (const QString& line : {p.payor, p.addr1, p.addr2}) {
        ASSERT_EQ(line.size(), 50);
    }
    ASSERT_EQ(p.city.size(), 25);
    const auto type = [](QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
    };
    w.txtPayor->setText("o");
    w.txtPayor_LostFocus();
    type(w.txtPayor, p.payor);
    w.txtPayor_LostFocus();
    type(w.txtPAddr1, p.addr1);
    type(w.txtPAddr2, p.addr2);
    type(w.txtPCity, p.city);
    type(w.txtPZipCode2, "6789");
    type(w.txtChecknum, p.checknum);
    w.txtChecknum_LostFocus();
    EXPECT_EQ(w.txtPayor->text(), p.payor);
    EXPECT_EQ(w.txtPAddr2->text(), p.addr2);
    EXPECT_EQ(w.txtChecknum->text(), p.checknumStored);
    w.chkPrintReceipt->setChecked(true);
}

// The receipt row's payor columns as typed, whole.
inline QVariantMap payorColumns(const LongPayor& p)
{
    return {{"Payor", p.payor}, {"PAddr1", p.addr1}, {"PAddr2", p.addr2}, {"PCity", p.city}, {"PState", "PA"},
            {"PZipCode", "12345"}, {"PZipCode2", "6789"}, {"Checknum", p.checknumStored}};
}

// The one receipt printed on the canvas: both left columns within their bounds (the owner's the
// plain lines given, or the long owner's), and nothing overprinted, run together, run into a rule
// or past the printable edge.
inline void expectLongPayorReceipt(const RecordingCanvas& printed, const LongPayor& p, const QStringList& plainOwner)
{
    ASSERT_EQ(printed.pageCount(), 1);
    expectLeftColumnWithin(printed, "Payor:", {p.payor, p.addr1, p.addr2, p.city + ", PA.  12345-6789"});
    if (p.owner.isEmpty()) {
        expectLeftColumnWithin(printed, "Owner:", plainOwner);
    } else {
        expectLeftColumnWithin(printed, "Owner:", {p.owner["Name"].toString(), p.owner["Addr1"].toString(),
                                                   p.owner["Addr2"].toString(),
                                                   p.owner["City"].toString() + ", PA.  12345",
                                                   "Check #/Cash: " + p.checknumStored});
    }
    const QStringList over = printed.overprinted(), apart = printed.runTogether(), past = printed.pastPrintableEdge();
    EXPECT_TRUE(over.isEmpty()) << over.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(apart.isEmpty()) << apart.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(past.isEmpty()) << past.join(QLatin1Char('\n')).toStdString();
}
