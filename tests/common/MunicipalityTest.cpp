#include "common/Municipality.h"

#include <gtest/gtest.h>

TEST(Municipality, WordAndAbbreviationByFlag)
{
    const struct
    {
        const char* flag;
        const char* word;
        const char* abbreviation;
    } cases[] = {
        {"T", "Township", "Twp"},
        {"B", "Borough", "Boro"},
        {"C", "City", "City"},
        // Compared exactly: a lower-case or padded flag, or none, is another flag.
        {"t", "City", "City"},
        {"T ", "City", "City"},
        {"", "City", "City"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        EXPECT_EQ(municipalityWord(QString::fromLatin1(c.flag)), QString::fromLatin1(c.word));
        EXPECT_EQ(municipalityAbbreviation(QString::fromLatin1(c.flag)), QString::fromLatin1(c.abbreviation));
    }
    // Where a text reads another flag otherwise, it says so.
    EXPECT_EQ(municipalityWord("X", "Township"), "Township");
    EXPECT_EQ(municipalityWord("X", QString()), QString());
    EXPECT_EQ(municipalityWord("B", QString()), "Borough");
    EXPECT_EQ(municipalityAbbreviation("X", "Twp"), "Twp");
}
