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
    EXPECT_FALSE(checkNewName(" X"));
}

TEST(AddressChecks, EachUspsTickAppendsTheWords)
{
    EXPECT_EQ(uspsReason("").toStdString(), "USPS Address Change");
    EXPECT_EQ(uspsReason("  MOVED ").toStdString(), "MOVED USPS Address Change");
    EXPECT_EQ(uspsReason(uspsReason("MOVED")).toStdString(), "MOVED USPS Address Change USPS Address Change");
}
