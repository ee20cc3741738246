/*
 * Calls the address checks directly, with no window or data file, and compares the refusal each
 * one returns. The tables pair an input with the expected message, where an empty string means the
 * input must be accepted. The last test covers the function that adds the USPS words to a reason,
 * including its length limit and a second pass over its own result.
 */
#include "addresses/AddressChange.h"

#include <gtest/gtest.h>

namespace {

QString messageOf(const std::optional<FieldRefusal>& r)
{
    return r ? r->title + " / " + r->text : QString();
}

} // namespace

TEST(AddressChecks, ZipCodeAndExtension)
{
    const QString zip = "Enter Zip Code / ", ext = "Enter Zip Code Extension / ";
    // Both checks get the same text, so one row can pass one and fail the other: "6789" is no ZIP
    // code but a good extension. An empty or blank text passes as an extension, while the ZIP code
    // is required.
    const struct { const char* text; QString zip; QString extension; } cases[] = {
        {"12345", "", ""},  // the extension's test looks at its four positions only
        {"6789", zip + "Invalid Zip Code", ""},
        {"1234", zip + "Invalid Zip Code", ""},
        {"12A45", zip + "Zip Code Must Be Numeric", ext + "Zip Code Extension Must Be Numeric"},
        {"12a4", zip + "Zip Code Must Be Numeric", ext + "Zip Code Extension Must Be Numeric"},
        // A point, an exponent or blanks around still read as a number; the digit test refuses them.
        {"12.34", zip + "Invalid Zip Code", ext + "Invalid Zip Code Extension"},
        {"1.23", zip + "Invalid Zip Code", ext + "Invalid Zip Code Extension"},
        {"12E45", zip + "Invalid Zip Code", ext + "Invalid Zip Code Extension"},
        {" 1234", zip + "Invalid Zip Code", ext + "Invalid Zip Code Extension"},
        {"", zip + "Zip Code Must Be Specified", ""},
        {"   ", zip + "Zip Code Must Be Specified", ""},
        {"12", zip + "Invalid Zip Code", ext + "Invalid Zip Code Extension"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(messageOf(checkNewZipCode(c.text)).toStdString(), c.zip.toStdString());
        EXPECT_EQ(messageOf(checkNewZipCode2(c.text)).toStdString(), c.extension.toStdString());
    }
}

TEST(AddressChecks, StateNameCityAndReason)
{
    const QStringList states{"PA", "NJ", "NY"};
    EXPECT_FALSE(checkNewState("PA", states));
    // The match is exact: lower case and a trailing blank are refused just like an unknown state.
    for (const char* refused : {"pa", "XX", "", "PA "}) {
        SCOPED_TRACE(refused);
        const auto r = checkNewState(refused, states);
        ASSERT_TRUE(r);
        EXPECT_EQ(messageOf(r).toStdString(), "Enter State / Invalid State");
        EXPECT_TRUE(r->emptiesBox);
    }
    EXPECT_EQ(messageOf(checkNewName("  ")).toStdString(), "Enter Name / Name Must Be Specified");
    EXPECT_EQ(messageOf(checkNewCity("")).toStdString(), "Enter City / City Must Be Specified");
    EXPECT_EQ(messageOf(checkReason(" ")).toStdString(), "Enter Reason / Reason must be specified");
    // One character that is not a blank is enough, even behind a leading blank.
    EXPECT_FALSE(checkNewName(" X"));
}

TEST(AddressChecks, AUspsTickAppendsTheWordsOnceWithinFiftyCharacters)
{
    const QString typed30(30, QLatin1Char('R'));
    const struct { const char* name; QString reason, expected; } cases[] = {
        {"empty", "", "USPS Address Change"},
        {"short, blanks around", "  MOVED ", "MOVED USPS Address Change"},
        {"ticked before", "MOVED USPS Address Change", "MOVED USPS Address Change"},
        {"30 typed: 50 in all", typed30, typed30 + " USPS Address Change"},
        // The typed part gives way, the words stay whole: 30 + 20 = the column's 50.
        {"50 typed", QString(50, QLatin1Char('R')), typed30 + " USPS Address Change"},
        {"cut before a blank", QString(29, QLatin1Char('R')) + " ROAD",
         QString(29, QLatin1Char('R')) + " USPS Address Change"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(uspsReason(c.reason).toStdString(), c.expected.toStdString());
        EXPECT_LE(uspsReason(c.reason).size(), 50);
        // A second pass must change nothing: the words are recognised at the end and neither added
        // again nor cut. 29 letters and " ROAD" are cut to 30 characters, lose the blank now at
        // the end, and give 29 + 20 = 49.
        EXPECT_EQ(uspsReason(uspsReason(c.reason)).toStdString(), c.expected.toStdString());
    }
}
