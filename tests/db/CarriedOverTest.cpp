#include "db/ColumnLimits.h"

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
