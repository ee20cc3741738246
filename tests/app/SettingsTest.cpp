#include "TempHome.h"

#include "platform/Settings.h"

#include <gtest/gtest.h>

// A text setting is its whole line as the collector typed it, commas and all (the ini format
// would read an unquoted value with commas as a list).
TEST(Settings, TextSettingsKeepTheirCommas)
{
    TempHome home;
    QFile ini(home.path() + QStringLiteral("/levykeep.ini"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[General]\nClaimBureauAddress=PO BOX 500, OSTREY, PA.  16980\nClaimBureauPhone=\"555-0150, ext. 12\"\n"
              "CollectionAgencyContact=Pat Demo at 555-0170\n");
    ini.close();
    EXPECT_EQ(Settings::text(QStringLiteral("ClaimBureauAddress")), "PO BOX 500, OSTREY, PA.  16980");
    EXPECT_EQ(Settings::text(QStringLiteral("ClaimBureauPhone")), "555-0150, ext. 12");
    EXPECT_EQ(Settings::text(QStringLiteral("CollectionAgencyContact")), "Pat Demo at 555-0170");
    EXPECT_EQ(Settings::text(QStringLiteral("AgingAgencyPhones"), QStringLiteral("none")), "none");
}
