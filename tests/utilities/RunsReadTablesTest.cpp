// What the runs over the whole file ask the judgement about: tables of the program, each judged in
// every column not written out as describing. A table named as the program does not spell it
// would be judged in nothing.
#include "db/ColumnCheck.h"
#include "db/CurrentBill.h"
#include "db/ProgramSchema.h"
#include "distribution/DistributionReport.h"
#include "reports/AddressReport.h"
#include "reports/TaxSummary.h"
#include "utilities/LateBillingRun.h"

#include <gtest/gtest.h>

namespace {

QStringList tablesOf(const QList<ColumnCheck::ColumnsRead>& reads)
{
    QStringList tables;
    for (const ColumnCheck::ColumnsRead& r : reads)
        tables << r.table;
    return tables;
}

} // namespace

TEST(RunsReadTables, EachRunNamesTheProgramsTablesItReads)
{
    LateBillingTicks everyStep{};
    everyStep.fill(true);
    LateBillingTicks exonerationsOnly{};
    exonerationsOnly[REExonerations] = true;
    const struct
    {
        const char* run;
        QList<ColumnCheck::ColumnsRead> reads;
        QStringList tables;
    } runs[] = {
        // The current bill: the master row, its versions and its address changes.
        {"real estate bills", ColumnCheck::billsRead(TaxKind::RealEstate), {"LKMaster", "LKAdjust", "LKAddress"}},
        {"per capita bills", ColumnCheck::billsRead(TaxKind::PerCapita), {"PCMaster", "PCAdjust", "PCAddress"}},
        {"real estate summary", summaryReads(RealEstateSummary()),
         {"LKMaster", "LKAdjust", "LKReceipt", "LKVoidReceipt", "LKDistribution", "LKVoidDistribution"}},
        {"per capita summary", summaryReads(PerCapitaSummary()),
         {"PCMaster", "PCAdjust", "PCReceipt", "PCVoidReceipt", "PCDistribution", "PCVoidDistribution"}},
        {"real estate address report", addressChangesRead(TaxKind::RealEstate), {"LKAddress", "LKMaster"}},
        {"per capita address report", addressChangesRead(TaxKind::PerCapita), {"PCAddress", "PCMaster", "PCAdds"}},
        {"county distribution report", distributionReads(RealEstateDistribution, CountyStamp, "03"),
         {"LKDistribution", "LKVoidDistribution", "tbl_DisbDates"}},
        // The school's homestead exclusion is read from the bills.
        {"school distribution report", distributionReads(RealEstateDistribution, SchoolStamp, "03"),
         {"LKDistribution", "LKVoidDistribution", "tbl_DisbDates", "LKMaster"}},
        {"late billing, every step", lateBillingReads(everyStep),
         {"LKMaster", "LKAdjust", "Specpay", "PCMaster", "PCAdjust"}},
        {"late billing, real estate exonerations", lateBillingReads(exonerationsOnly), {"LKMaster", "LKAdjust"}},
    };
    const ProgramSchema::Schema& schema = ProgramSchema::programSchema();
    for (const auto& r : runs) {
        SCOPED_TRACE(r.run);
        EXPECT_EQ(tablesOf(r.reads), r.tables);
        for (const ColumnCheck::ColumnsRead& read : r.reads) {
            EXPECT_TRUE(schema.tables.contains(read.table)) << read.table.toStdString();
            EXPECT_FALSE(ColumnCheck::decidingColumnsOf(read.table).isEmpty()) << read.table.toStdString();
        }
    }
}
