#include "app/common/Text.h"

#include "Printers.h"

#include <gtest/gtest.h>

TEST(SqlQuote, DoublesEveryApostrophe)
{
    EXPECT_EQ(SqlQuote("O'Neil"), "O''Neil");
    EXPECT_EQ(SqlQuote("''"), "''''");
    EXPECT_EQ(SqlQuote(""), "");
    EXPECT_EQ(SqlQuote("'; drop table LKMaster; --"), "''; drop table LKMaster; --");
    const QString original = QStringLiteral("D'Angelo's");
    EXPECT_EQ(SqlQuote(original), "D''Angelo''s");
    EXPECT_EQ(original, "D'Angelo's");
}

TEST(ProperCase, Cases)
{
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

TEST(NullHelpers, NullBecomesEmptyOrZero)
{
    const QVariant sqlNullDouble(QMetaType::fromType<double>());   // how Qt SQL hands a null column
    const QVariant sqlNullText(QMetaType::fromType<QString>());
    ASSERT_TRUE(sqlNullDouble.isNull());

    EXPECT_EQ(NullToZero(sqlNullDouble), QVariant(0));
    EXPECT_EQ(NullToZero(QVariant()).toInt(), 0);
    EXPECT_FALSE(NullToZero(QVariant()).isNull());
    EXPECT_EQ(NullToText(sqlNullText).toString(), QString(""));
    EXPECT_FALSE(NullToText(sqlNullText).isNull());

    EXPECT_EQ(NullToZero(QVariant(12.5)).typeId(), QMetaType::Double);
    EXPECT_EQ(NullToZero(QVariant(12.5)).toDouble(), 12.5);
    EXPECT_EQ(NullToText(QVariant(7)).typeId(), QMetaType::Int);
    EXPECT_EQ(NullToText(QVariant(QStringLiteral(" "))).toString(), " ");
}
