#include "common/CommaSeparated.h"

#include <gtest/gtest.h>

TEST(CommaSeparated, FieldsAndFileBytes)
{
    CommaLine line;
    line.text(QStringLiteral("SMITH, \"BUD\" \u00c9")).number(0).amount(Currency::fromCents(0)).amount(Currency::fromCents(-40))
        .amount(Currency::fromCents(123450)).amount(std::nullopt).text(QString()).text(QStringLiteral("\u4e00"));
    EXPECT_EQ(line.line(), QStringLiteral("\"SMITH, 'BUD' \u00c9\",0,.00,-.40,1234.50,,\"\",\"\u4e00\""));
    EXPECT_EQ(CommaFileBytes({line.line(), "x"}), QByteArray("\"SMITH, 'BUD' \xc9\",0,.00,-.40,1234.50,,\"\",\"?\"\r\nx\r\n"));
    EXPECT_EQ(CommaFileBytes({}), QByteArray());
}
