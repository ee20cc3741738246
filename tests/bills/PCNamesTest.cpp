/*
 * Pins how the parts of a person's name become a sort name and a print name, and how house number
 * and street become one address line. The builders are called directly, without a window or
 * database. Both take an optional length limit, and the cases show the result with and without it.
 */
#include "bills/PCNames.h"

#include <gtest/gtest.h>

TEST(PCNames, NameAndPrintNameFromTheParts)
{
    // The sort name puts last name and suffix before the comma and prefix, first and middle name
    // after it. The comma appears just when both sides have text, so "JOHN" alone stays "JOHN".
    const struct {
        const char* name;
        PCNameParts parts;
        const char* sortName;
        const char* printName;
    } cases[] = {
        {"every part", {"DR", "JOHN", "A", "SMITH", "JR"}, "SMITH JR, DR JOHN A", "DR JOHN A SMITH JR"},
        {"first and last", {"", "JOHN", "", "SMITH", ""}, "SMITH, JOHN", "JOHN SMITH"},
        {"last and suffix", {"", "", "", "SMITH", "JR"}, "SMITH JR", "SMITH JR"},
        {"first only", {"", "JOHN", "", "", ""}, "JOHN", "JOHN"},
        {"suffix without a last name", {"", "JOHN", "", "", "JR"}, "JR, JOHN", "JOHN JR"},
        {"parts with blanks around", {" DR ", "  JOHN", "A  ", " SMITH ", " JR"}, "SMITH JR, DR JOHN A",
         "DR JOHN A SMITH JR"},
        {"a part of blanks only is missing", {"   ", "JOHN", "  ", "SMITH", " "}, "SMITH, JOHN", "JOHN SMITH"},
        {"nothing given", {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PCBuiltName built = BuildPCPrintName(c.parts);
        EXPECT_EQ(built.name, QString::fromLatin1(c.sortName));
        EXPECT_EQ(built.printName, QString::fromLatin1(c.printName));
    }
}

TEST(PCNames, LongNamesAreKeptWhole)
{
    const QString last = QStringLiteral("VANDERWESTHUIZEN-OKONKWO-MACGILLICUDDY");  // 38 characters
    const PCBuiltName built = BuildPCPrintName({"REV", "BARTHOLOMEW", "Q", last, "III"});
    EXPECT_EQ(built.name, last + " III, REV BARTHOLOMEW Q");
    // The whole name comes to 61 characters: 38 and 4 for " III", 2 for the comma and blank, 17
    // for the rest.
    EXPECT_GT(built.name.size(), 50);
    EXPECT_EQ(built.printName, "REV BARTHOLOMEW Q " + last + " III");
}

TEST(PCNames, ALimitCutsEveryStep)
{
    // The address change's 30-character work text: a 28-character last name and JR end in the
    // blank and "J", and nothing more is added.
    const QString last = QString(28, QLatin1Char('W'));
    // 28 letters and " JR" make 31 characters, cut to 30. The print name spends 8 on "DR JOHN "
    // and has 22 left for the last name.
    const PCBuiltName built = BuildPCPrintName({"DR", "JOHN", "", last, "JR"}, 30);
    EXPECT_EQ(built.name, last + " J");
    EXPECT_EQ(built.printName, QStringLiteral("DR JOHN ") + QString(22, QLatin1Char('W')));
    // A step whose cut leaves a trailing blank starts the next step trimmed.
    const QString last29 = QString(29, QLatin1Char('W'));
    // 29 letters and " JR" are cut to 29 letters and a blank; trimmed, they leave room for one
    // more character, the comma.
    EXPECT_EQ(BuildPCPrintName({"DR", "", "", last29, "JR"}, 30).name, last29 + ",");
}

TEST(PCNames, PrintAddress)
{
    EXPECT_EQ(BuildPCPrintAddress("12", "MAIN ST"), "12 MAIN ST");
    EXPECT_EQ(BuildPCPrintAddress(" 12 ", ""), "12");
    EXPECT_EQ(BuildPCPrintAddress("  ", " MAIN ST "), "MAIN ST");
    EXPECT_EQ(BuildPCPrintAddress("", ""), "");
    EXPECT_EQ(BuildPCPrintAddress("1234", QString(40, QLatin1Char('N'))).size(), 45);
    EXPECT_EQ(BuildPCPrintAddress("1234", QString(40, QLatin1Char('N')), 30), "1234 " + QString(25, QLatin1Char('N')));
}
