#include "RecordingCanvas.h"
#include "printing/PrintHelpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

TEST(PrintJustified, OneWordPrintsAtCurrentXAndEndsTheLine)
{
    RecordingCanvas c;
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(10);
    c.setPosition(1200, 3000);
    PrintJustified(c, QStringLiteral("Alone"), 5000);
    ASSERT_EQ(c.texts().size(), 1);
    EXPECT_DOUBLE_EQ(c.texts()[0].x, 1200);
    EXPECT_DOUBLE_EQ(c.currentX(), 0);
    EXPECT_DOUBLE_EQ(c.currentY(), 3000 + c.textHeight());
}

TEST(PrintJustified, BlanksShareTheSpareSpace)
{
    RecordingCanvas c;
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(10);
    c.setFontTransparent(false);
    c.setPosition(100.4, 2000);

    // Two blanks: an empty word between A and B, each gap half the spare plus one blank.
    PrintJustified(c, QStringLiteral("A  B"), 1000);
    const double spare = std::nearbyint(1000 - c.textWidth(QStringLiteral("A  B")));
    const double step = std::nearbyint(c.textWidth(QStringLiteral(" ")) + spare / 2);
    const double afterA = std::nearbyint(100 + c.textWidth(QStringLiteral("A")) + step);
    const double b = std::nearbyint(afterA + step);
    ASSERT_EQ(c.texts().size(), 2);
    EXPECT_EQ(c.texts()[0].x, 100);
    EXPECT_EQ(c.texts()[1].text, QStringLiteral("B"));
    EXPECT_EQ(c.texts()[1].x, b);
    EXPECT_EQ(c.texts()[1].y, 2000);
    EXPECT_TRUE(c.texts()[1].transparent);
    // The last word ends at the width, within the rounding of its steps.
    EXPECT_NEAR(b + c.textWidth(QStringLiteral("B")), 100 + 1000, 2);

    // A line wider than the width draws its words closer than one blank apart.
    c.setPosition(0, 4000);
    PrintJustified(c, QStringLiteral("words that do not fit"), 500);
    const auto& t = c.texts();
    EXPECT_LT(t[3].x - (t[2].x + c.textWidth(t[2].text)), c.textWidth(QStringLiteral(" ")));
}

TEST(PrintHelpers, CountDelimiters)
{
    EXPECT_EQ(CountDelimiters(QStringLiteral("one two three"), QStringLiteral(" ")), 2);
    EXPECT_EQ(CountDelimiters(QStringLiteral("none"), QStringLiteral(" ")), 0);
    EXPECT_EQ(CountDelimiters(QString(), QStringLiteral(" ")), -1);
    EXPECT_EQ(CountDelimiters(QStringLiteral("a  b"), QStringLiteral(" ")), 2);
}

TEST(PrintHelpers, InchesToPrinterUnitsAndMidpoint)
{
    RecordingCanvas c;  // letter: 12240 x 15840
    EXPECT_DOUBLE_EQ(InchesToPrinterUnits(c, true, 5.5), 7920);
    EXPECT_DOUBLE_EQ(InchesToPrinterUnits(c, false, 4.25), 6120);
    c.setPaperSize(PaperSize::Legal);  // scaled to the longer page
    EXPECT_DOUBLE_EQ(InchesToPrinterUnits(c, true, 11), 20160);
    EXPECT_DOUBLE_EQ(Midpoint(1000, 4000), 2500);
}

TEST(PrintHelpers, FileExists)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("data.txt"));
    EXPECT_FALSE(FileExists(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir.path()));  // a folder is no file
    EXPECT_FALSE(FileExists(QString()));
}
