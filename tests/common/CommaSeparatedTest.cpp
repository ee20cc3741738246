/*
 * Builds one comma-separated line through chained CommaLine calls, then checks both its Unicode
 * text and the bytes CommaFileBytes makes of it. Texts are quoted while numbers and amounts stay
 * bare, and the byte step encodes to a one-byte code page and ends each line with CR LF.
 */
#include "common/CommaSeparated.h"

#include <gtest/gtest.h>

TEST(CommaSeparated, FieldsAndFileBytes)
{
    CommaLine line;
    line.text(QStringLiteral("SMITH, \"BUD\" \u00c9")).number(0).amount(Currency::fromCents(0)).amount(Currency::fromCents(-40))
        .amount(Currency::fromCents(123450)).amount(std::nullopt).text(QString()).text(QStringLiteral("\u4e00"));
    // Inner double quotes become single ones, so they can't close the field. An absent amount
    // leaves nothing between its commas, whereas a null text still gives a quoted empty field.
    EXPECT_EQ(line.line(), QStringLiteral("\"SMITH, 'BUD' \u00c9\",0,.00,-.40,1234.50,,\"\",\"\u4e00\""));
    EXPECT_EQ(CommaFileBytes({line.line(), "x"}), QByteArray("\"SMITH, 'BUD' \xc9\",0,.00,-.40,1234.50,,\"\",\"?\"\r\nx\r\n"));
    EXPECT_EQ(CommaFileBytes({}), QByteArray());
}

// A stored text with a control character in it (an import, a paste, an older program's file) must
// not end or split a field for the county's reader.
TEST(CommaSeparated, ControlCharactersAreWrittenAsBlanks)
{
    const struct { const char* name; QString text; QByteArray bytes; } cases[] = {
        {"tab, vertical tab, escape, start of heading", QStringLiteral("SMITH\tJOHN\vJR\x1b[0m\x01"), "SMITH JOHN JR [0m "},
        {"NUL", QString(QStringLiteral("A")) + QChar(0) + QStringLiteral("B"), "A B"},
        {"CR LF inside as one blank, a lone CR or LF as one", QStringLiteral("APT 1\r\nREAR\rX\nY"), "APT 1 REAR X Y"},
        {"DEL and the C1 controls", QStringLiteral("A\x7f" "B\u0085" "C\u009f" "D"), "A B C D"},
        {"form feed, bell, backspace", QStringLiteral("\f\a\bX"), "   X"},
        {"the code page's own characters stay", QStringLiteral("\u00e9\u20ac~ "), "\xe9\x80~ "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommaLine line;
        line.text(c.text).number(7);
        EXPECT_EQ(CommaFileBytes({line.line()}), "\"" + c.bytes + "\",7\r\n");
    }
}
