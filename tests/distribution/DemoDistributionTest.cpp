#include "DistributionFixture.h"

#include "distribution/Distribution.h"
#include "makedb/DemoDistrict.h"

#include <QDir>

namespace {

QStringList sortedLines(const QByteArray& bytes)
{
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

} // namespace

// The demo's distributions are what the program itself would write: recreating one from its rows
// gives the lines of the file the demo left.
class DemoDistrict : public ::testing::Test
{
protected:
    void SetUp() override
    {
        makedb::DemoOptions options;
        options.parcels = 400;
        options.taxpayers = 200;
        options.distributionsFolder = home.distributions();
        makedb::SqliteFile file(database.dataFile(), false);
        file.exec("BEGIN");
        makedb::writeDemoDistrict(file, options);
        file.exec("COMMIT");
    }
    DistributionHome home;
    TestDatabase database;
};

TEST_F(DemoDistrict, RecreatingADemoDistributionGivesItsFile)
{
    const QStringList files = QDir(home.distributions()).entryList(QDir::Files, QDir::Name);
    EXPECT_TRUE(files.contains("RE14County201401.txt"));
    EXPECT_TRUE(files.contains("PC14School201408.txt"));
    EXPECT_FALSE(files.contains("PC14County201401.txt"));  // the demo county levies no per capita tax
    for (const auto& [kind, body, file] : {std::tuple{TaxKind::RealEstate, CountyBody, "RE14County201403.txt"},
                                           {TaxKind::RealEstate, SchoolBody, "RE14School201408.txt"},
                                           {TaxKind::PerCapita, MunicipalBody, "PC14TwpBoroCity201402.txt"}}) {
        SCOPED_TRACE(file);
        const QString path = home.distributions() + "/" + file;
        const QByteArray demo = fileBytes(path);
        ASSERT_FALSE(demo.isEmpty());
        RecreateDistributionFiles(database.db(), kind, {body == CountyBody, body == MunicipalBody, body == SchoolBody},
                                  "14", "1", QString::fromLatin1(file).right(10).left(6));
        EXPECT_EQ(sortedLines(fileBytes(path)), sortedLines(demo));
    }
    // July was added to at its end: its file holds that run's lines, the rows both runs'.
    const QByteArray added = fileBytes(home.distributions() + "/RE14County201405.txt");
    RecreateDistributionFiles(database.db(), TaxKind::RealEstate, {true, false, false}, "14", "1", "201405");
    EXPECT_GT(sortedLines(fileBytes(home.distributions() + "/RE14County201405.txt")).size(), sortedLines(added).size());
    EXPECT_EQ(database.scalar("Select DisbDate from tbl_DisbDates where CTS = 'C' and DisbType = 'RE' and DisbNum = 5")
                  .toString(), "2014-07-31");
    // Receipts after the last distribution wait, and refunds wait after the last refund distribution.
    EXPECT_GT(database.count("LKReceipt", "trim(CDisbNum) = '' and trim(CPayFlag) <> ''"), 0);
    EXPECT_GT(database.count("LKVoidReceipt"), 0);
    EXPECT_GT(database.count("LKMaster", "CPayFlag in ('D', 'F', 'P')"), 0);
}
