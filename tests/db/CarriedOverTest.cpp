#include "db/ColumnLimits.h"
#include "db/ProgramSchema.h"

#include <QSet>

#include <gtest/gtest.h>

// A value the file holds beyond the table, as a writer carries it over: a describing text cut at
// its end, a code that decides nothing blanked, anything that decides what is owed or names a row
// left as it stands for the gate to name.
TEST(CarriedOver, DescribingTextsAndCodesComeWithinTheTableTheRestStays)
{
    const QString city40 = QString(40, QLatin1Char('C'));
    // Two letters outside the basic plane, each one character, where the width falls between them.
    const QString wide = QString(34, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9D\x90\x80\xF0\x9D\x90\x81");
    struct Case
    {
        const char* table;
        const char* column;
        QVariant stored;
        QVariant written;
    };
    const Case cases[] = {
        {"LKVoidReceipt", "PCity", city40, QString(35, QLatin1Char('C'))},
        {"PCVoidReceipt", "PState", "PAX", "PA"},
        {"LKMaster", "City", city40, QString(35, QLatin1Char('C'))},
        {"LKMaster", "City", wide, QString(34, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9D\x90\x80")},
        {"LKAdjust", "AAFlag", "Y", ""},
        {"LKAdjust", "AAFlag", "YY", ""},
        {"LKAdjust", "AAFlag", "A", "A"},
        {"LKAdjust", "HFFlag", " ", " "},
        {"LKAddress", "USPS", "2", ""},
        {"tbl_TwpBoro", "BTFlag", "X", ""},
        // Never changed: what decides what is owed, paid or distributed, and what names a row.
        {"LKAdjust", "AdjFlag", "R", "R"},
        {"LKMaster", "CPayFlag", "Q", "Q"},
        {"LKReceipt", "CTS", "Z", "Z"},
        {"LKMaster", "BillNo", "123456", "123456"},
        {"LKReceipt", "Checknum", QString(81, QLatin1Char('9')), QString(81, QLatin1Char('9'))},
        {"Millfile", "BillCounty", "X", "X"},
        // Not a text, not a column of the program's, a null: as they stand.
        {"LKMaster", "CountyAmount", 1e300, 1e300},
        {"NotOurs", "City", city40, city40},
        {"LKMaster", "City", QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " " + c.stored.toString().toStdString());
        const QVariant written = ColumnLimits::carriedOver(c.table, c.column, c.stored);
        EXPECT_EQ(written, c.written);
        if (ColumnLimits::mendable(c.table, c.column)) {
            EXPECT_FALSE(ColumnLimits::refusalOf(c.table, c.column, written));
        }
    }
}

// Every column of the program's schema that decides what is owed, paid or distributed, or names
// a row, in every table that has it: never mendable, a value beyond the table carried over as it
// stands. The describing texts and the codes that decide nothing, wherever they are: mendable.
TEST(CarriedOver, EachTableKeepsWhatDecidesAndMendsWhatDescribes)
{
    const QStringList neverChanged = {
        "CPayFlag",  "TPayFlag",  "SPayFlag",    "Pay1Flag",     "Pay2Flag",      "Pay3Flag",       "PayFlag",
        "TwpPaidFlag", "StLtPaidFlag", "StLtFlag", "AdjFlag",    "CTS",           "DisbType",       "BillCounty",
        "BillTwp",   "BillSchool", "SchoolFormula", "School1Formula", "SpecFlag",  "District",       "Ward",
        "Control",   "BillNo",    "Recnum",      "TaxYear",      "CDisbNum",      "TDisbNum",       "SDisbNum",
        "RCDisbNum", "RTDisbNum", "RSDisbNum",   "DisbNum",      "TaxKey",        "Map3",           "Map4",
        "Map5",      "Map",       "Checknum",    "DeedBook",     "DeedPage"};
    const QStringList describing = {"Name",  "City",   "State",      "Addr1", "PCity",    "PState",
                                    "Reason", "Desc1", "Line1",      "AAFlag", "HFFlag",  "USPS",
                                    "Reportable", "BTFlag", "CAddrFlag"};
    const QString beyond = QString(300, QLatin1Char('Y'));
    QSet<QString> keptSeen, mendedSeen;
    for (const QString& table : ProgramSchema::programSchema().tables) {
        for (const QString& column : ColumnLimits::columnsOf(table)) {
            SCOPED_TRACE((table + "." + column).toStdString());
            const auto in = [&](const QStringList& names) { return names.contains(column, Qt::CaseInsensitive); };
            if (in(neverChanged)) {
                keptSeen.insert(column.toLower());
                EXPECT_FALSE(ColumnLimits::mendable(table, column));
                EXPECT_EQ(ColumnLimits::carriedOver(table, column, beyond), QVariant(beyond));
                EXPECT_EQ(ColumnLimits::carriedOver(table, column, "Q"), QVariant("Q"));
            } else if (in(describing)) {
                mendedSeen.insert(column.toLower());
                EXPECT_TRUE(ColumnLimits::mendable(table, column));
                const QVariant written = ColumnLimits::carriedOver(table, column, beyond);
                EXPECT_NE(written, QVariant(beyond));
                EXPECT_FALSE(ColumnLimits::refusalOf(table, column, written));
            }
        }
    }
    // Each name of the lists is a column of some table: a name spelt wrong would check nothing.
    for (const QString& name : neverChanged)
        EXPECT_TRUE(keptSeen.contains(name.toLower())) << name.toStdString();
    for (const QString& name : describing)
        EXPECT_TRUE(mendedSeen.contains(name.toLower())) << name.toStdString();
}
