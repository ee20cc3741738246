#include "DistributionFixture.h"

#include "distribution/Distribution.h"
#include "makedb/DemoDistrict.h"
#include "platform/Version.h"

#include <QDir>

namespace {

// A distribution's key: the tax year and its number ("201401"), whichever year the edition is.
QString keyOf(int number)
{
    return QStringLiteral("%1%2").arg(Edition::TaxYear).arg(number, 2, 10, QLatin1Char('0'));
}

// Its file of the demo's district 14 ("RE14County201401.txt").
QString fileOf(const char* prefixAndBody, int number)
{
    return QLatin1String(prefixAndBody) + keyOf(number) + QStringLiteral(".txt");
}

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
    EXPECT_TRUE(files.contains(fileOf("RE14County", 1)));
    EXPECT_TRUE(files.contains(fileOf("PC14School", 8)));
    EXPECT_FALSE(files.contains(fileOf("PC14County", 1)));  // the demo county levies no per capita tax
    for (const auto& [kind, body, name, n] : {std::tuple{TaxKind::RealEstate, CountyBody, "RE14County", 3},
                                             {TaxKind::RealEstate, SchoolBody, "RE14School", 8},
                                             {TaxKind::PerCapita, MunicipalBody, "PC14TwpBoroCity", 2}}) {
        const QString file = fileOf(name, n);
        SCOPED_TRACE(file.toStdString());
        const QString path = home.distributions() + "/" + file;
        const QByteArray demo = fileBytes(path);
        ASSERT_FALSE(demo.isEmpty());
        RecreateDistributionFiles(database.db(), kind, {body == CountyBody, body == MunicipalBody, body == SchoolBody},
                                  "14", "1", keyOf(n));
        EXPECT_EQ(sortedLines(fileBytes(path)), sortedLines(demo));
    }
    // July was added to at its end: its file holds that run's lines, the rows both runs'.
    const QString july = home.distributions() + "/" + fileOf("RE14County", 5);
    const QByteArray added = fileBytes(july);
    RecreateDistributionFiles(database.db(), TaxKind::RealEstate, {true, false, false}, "14", "1", keyOf(5));
    EXPECT_GT(sortedLines(fileBytes(july)).size(), sortedLines(added).size());
    EXPECT_EQ(database.scalar("Select DisbDate from tbl_DisbDates where CTS = 'C' and DisbType = 'RE' and DisbNum = 5")
                  .toString(), QStringLiteral("%1-07-31").arg(Edition::TaxYear));
    // Receipts after the last distribution wait, and refunds wait after the last refund distribution.
    EXPECT_GT(database.count("LKReceipt", "trim(CDisbNum) = '' and trim(CPayFlag) <> ''"), 0);
    EXPECT_GT(database.count("LKVoidReceipt"), 0);
    EXPECT_GT(database.count("LKMaster", "CPayFlag in ('D', 'F', 'P')"), 0);
}
