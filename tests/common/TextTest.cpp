/*
 * Checks the text helpers that stand between stored values, SQL and files: apostrophe doubling,
 * capitalising of names, nulls turned into empty text, and conversion to and from the Windows-1252
 * code page. Each helper is called alone, without a database.
 */
#include "common/Text.h"
#include "common/Windows1252.h"

#include "Printers.h"

#include <gtest/gtest.h>

TEST(SqlQuote, DoublesEveryApostrophe)
{
    EXPECT_EQ(SqlQuote("O'Neil"), "O''Neil");
    // A pair is not taken as already doubled, so quoting a text twice would change its value.
    EXPECT_EQ(SqlQuote("''"), "''''");
    EXPECT_EQ(SqlQuote(""), "");
    EXPECT_EQ(SqlQuote("'; drop table LKMaster; --"), "''; drop table LKMaster; --");
    const QString original = QStringLiteral("D'Angelo's");
    EXPECT_EQ(SqlQuote(original), "D''Angelo''s");
    EXPECT_EQ(original, "D'Angelo's");
}

TEST(ProperCase, Cases)
{
    // Only a blank starts a new word: the letter after an apostrophe, hyphen or full stop goes to
    // lower case. Trailing blanks are dropped, inner runs kept.
    const struct { const char* text; const char* expected; } cases[] = {
        {"UPPER  OAK LANE  ", "Upper  Oak Lane"},
        {"o'brien-SMITH", "O'brien-smith"},
        {"MAPLE TWP", "Maple Twp"},
        {"STREET LIGHTS", "Street Lights"},
        {"", ""},
        {"   ", ""},
        {"  OAK HILL", "  Oak Hill"},   // leading blanks kept, no character lost
        {"st.john q", "St.john Q"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProperCase(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
}

TEST(NullHelpers, NullBecomesEmpty)
{
    const QVariant sqlNullText(QMetaType::fromType<QString>());   // how Qt SQL hands a null column
    ASSERT_TRUE(sqlNullText.isNull());

    EXPECT_EQ(NullToText(sqlNullText).toString(), QString(""));
    // The comparison above would pass for a null as well, since Qt counts null and empty strings
    // as equal.
    EXPECT_FALSE(NullToText(sqlNullText).isNull());

    EXPECT_EQ(NullToText(QVariant(7)).typeId(), QMetaType::Int);
    EXPECT_EQ(NullToText(QVariant(QStringLiteral(" "))).toString(), " ");
}

TEST(Windows1252, BytesBothWays)
{
    // In the second case each byte equals its character's code point; in the third the bytes from
    // 0x80 to 0x9F need the code page's own table, as 0x80 for U+20AC.
    const struct { QString text; QByteArray bytes; } cases[] = {
        {QStringLiteral("PLAIN, \"TEXT\"\r\n"), QByteArray("PLAIN, \"TEXT\"\r\n")},
        {QString::fromUtf8("JOS\u00c9 \u00fc\u00ff"), QByteArray("JOS\xc9 \xfc\xff")},
        {QString::fromUtf8("\u20ac \u201cQ\u201d \u2014 \u0160"), QByteArray("\x80 \x93Q\x94 \x97 \x8a")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ToWindows1252(c.text), c.bytes);
        EXPECT_EQ(FromWindows1252(c.bytes), c.text);
    }
    // Characters the code page lacks, a pair of surrogates among them, become one "?" each.
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("A\u0141B\U0001F600C")), QByteArray("A?B?C"));
    // Undefined bytes read as the control character of the same number.
    EXPECT_EQ(FromWindows1252(QByteArray("\x81\x9d", 2)), QString(QChar(0x81)) + QChar(0x9D));
}
