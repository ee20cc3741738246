#include "db/ColumnLimits.h"
#include "db/DbError.h"
#include "db/InsertRow.h"
#include "db/ProgramSchema.h"

#include <QSet>

#include <gtest/gtest.h>

// A value the file holds beyond the table, as a writer carries it over: a describing text cut at
// its end, one of the few codes every reader takes outside its list as a blank written as a blank,
// anything else left as it stands for the gate to name.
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
        {"LKAdjust", "AAFlag", "AB", ""},
        {"LKAdjust", "AAFlag", "A", "A"},
        {"LKAdjust", "AAFlag", " ", " "},
        {"LKAddress", "USPS", "2", ""},
        {"tbl_TwpBoro", "BTFlag", "X", ""},
        // Past the width a code is outside its list, never cut into one; a value a reader that trims
        // or ignores case could take for a code stays to be named.
        {"LKAdjust", "AAFlag", " A", " A"},
        {"LKAdjust", "AAFlag", "a", "a"},
        {"LKAddress", "Reportable", "1 ", "1 "},
        // A cut that would leave only blanks would read as a blank.
        {"Millfile", "S1TaxName", QString(10, QLatin1Char(' ')) + "LIGHTS", QString(10, QLatin1Char(' ')) + "LIGHTS"},
        // Never changed: what decides what is owed, paid, exempt, excluded or distributed, and what
        // names a row.
        {"LKMaster", "Exempt", "EX", "EX"},
        {"LKMaster", "HFFlag", "AB", "AB"},
        {"LKAdjust", "HFFlag", " A", " A"},
        {"Spectax", "ExFlag", "YN", "YN"},
        {"LKMaster", "CAddrFlag", "Q", "Q"},
        {"PCMaster", "OccuCode", QString(256, QLatin1Char('T')), QString(256, QLatin1Char('T'))},
        {"LKAdjust", "AdjFlag", "R", "R"},
        {"LKMaster", "CPayFlag", "Q", "Q"},
        {"LKReceipt", "CTS", "Z", "Z"},
        {"LKMaster", "BillNo", "123456", "123456"},
        {"LKReceipt", "Checknum", QString(81, QLatin1Char('9')), QString(81, QLatin1Char('9'))},
        {"Millfile", "BillCounty", "X", "X"},
        // Not a text, not a column of the program's, a null: as they stand.
        {"LKMaster", "County", 1e300, 1e300},
        {"NotOurs", "City", city40, city40},
        {"LKMaster", "City", QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " '" + c.stored.toString().toStdString() + "'");
        const QVariant written = ColumnLimits::carriedOver(c.table, c.column, c.stored);
        EXPECT_EQ(written, c.written);
        if (written != c.stored) {
            EXPECT_FALSE(ColumnLimits::refusalOf(c.table, c.column, written));
        }
    }
}

// The columns a mend may change, written out here by hand and not taken from the code: a column
// that moves from deciding to describing fails this test. Every other text column of every table
// is never changed by a mend or a carried-over row: a value past its width, a value outside its
// list and a value a cut would turn into a code all stay as they stand, and a carried-over row
// holding one is refused before anything is written.
TEST(CarriedOver, EachTableKeepsWhatDecidesAndMendsWhatDescribes)
{
    const QStringList addressTables = {"LKMaster",  "PCMaster",          "LKAdjust",          "PCAdjust", "LKAddress",
                                       "PCAddress", "LKLateBillAddress", "PCLateBillAddress", "LKRefund", "PCRefund"};
    const QStringList receiptTables = {"LKReceipt", "PCReceipt", "LKVoidReceipt", "PCVoidReceipt"};
    const QStringList personTables = {"PCMaster", "PCAdjust", "PCAddress"};
    QSet<QString> cut;      // "table.column", lower case
    QSet<QString> blanked;  // the same
    const auto in = [](QSet<QString>& set, const QStringList& tables, const QStringList& columns) {
        for (const QString& t : tables)
            for (const QString& c : columns)
                set.insert((t + "." + c).toLower());
    };
    in(cut, addressTables, {"Name", "Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2"});
    in(cut, receiptTables + QStringList{"LKDistribution", "LKVoidDistribution", "PCDistribution", "PCVoidDistribution",
                                        "Specpay"},
       {"Name"});
    in(cut, {"LKMaster", "LKAdjust", "LKAddress"}, {"CoOwner"});
    in(cut, personTables, {"Prefix", "LName", "FName", "MName", "Suffix", "Relationship", "StreetNumber", "StreetName"});
    in(cut, receiptTables, {"Payor", "PAddr1", "PAddr2", "PCity", "PState", "PZipCode", "PZipCode2"});
    in(cut, {"LKMaster", "LKAdjust"}, {"Desc1", "Desc2", "Desc3", "LDesc"});
    in(cut, {"PCMaster", "PCAdjust"}, {"OccuDesc"});
    in(cut, {"LKRefund", "PCRefund", "tbl_LandUse", "Spectax"}, {"Desc1"});
    in(cut, {"LKAdjust", "PCAdjust", "LKAdds", "PCAdds", "LKAddress", "PCAddress", "LKVoidReceipt", "PCVoidReceipt"},
       {"Reason"});
    in(cut, {"Millfile"},
       {"Line1", "Line2", "Line3", "Line4", "Line5", "Line6", "Line7", "LateLine1", "LateLine2", "LateLine3",
        "LateLine4", "LateLine5", "LateLine6", "LateLine7", "PLine1", "PLine2", "LatePLine1", "LatePLine2", "LKPhone",
        "LateLKPhone", "S1TaxName"});
    in(cut, {"tbl_TwpBoro"}, {"TwpBoro", "SchoolName"});
    in(cut, {"tbl_County"}, {"County", "Addr2", "City", "State", "ZipCode"});
    in(cut, {"tbl_States"}, {"State"});
    in(cut, {"tbl_ZipCodes"}, {"City", "State"});
    in(blanked, {"LKMaster", "LKAdjust"}, {"AAFlag"});
    in(blanked, {"LKAddress", "PCAddress"}, {"Reportable", "USPS"});
    in(blanked, {"tbl_TwpBoro"}, {"BTFlag"});

    const QString beyond = QString(300, QLatin1Char('Y'));
    QSet<QString> seen;
    int kept = 0;
    for (const QString& table : ProgramSchema::programSchema().tables) {
        for (const QString& column : ColumnLimits::columnsOf(table)) {
            const ColumnLimits::Column* limits = ColumnLimits::columnOf(table, column);
            ASSERT_NE(limits, nullptr);
            if (limits->kind != ColumnLimits::Kind::Text)
                continue;
            SCOPED_TRACE((table + "." + column).toStdString());
            const QString key = (table + "." + column).toLower();
            seen.insert(key);
            if (cut.contains(key)) {
                EXPECT_TRUE(ColumnLimits::mendable(table, column));
                EXPECT_EQ(ColumnLimits::carriedOver(table, column, beyond),
                          QVariant(QString(limits->width, QLatin1Char('Y'))));
            } else if (blanked.contains(key)) {
                EXPECT_TRUE(ColumnLimits::mendable(table, column));
                EXPECT_EQ(ColumnLimits::carriedOver(table, column, "Q").toString(), QString());
                EXPECT_EQ(ColumnLimits::carriedOver(table, column, beyond).toString(), QString());
            } else {
                ++kept;
                EXPECT_FALSE(ColumnLimits::mendable(table, column));
                // Past the width, outside any list, a code with more after it: all as they stand.
                const QString firstCode = limits->codes.isEmpty() ? QStringLiteral("A") : limits->codes.front();
                for (const QString& stored : {beyond, QStringLiteral("Q"), firstCode + "B", " " + firstCode}) {
                    EXPECT_EQ(ColumnLimits::carriedOver(table, column, stored), QVariant(stored));
                }
                if (ColumnLimits::refusalOf(table, column, beyond)) {
                    EXPECT_THROW(CarriedOverRow(table, {{column, beyond}}, {table, "bill 14"}), DbError);
                }
            }
        }
    }
    // Each name written out here is a text column of its table: a name spelt wrong would check
    // nothing.
    for (const QString& key : cut + blanked)
        EXPECT_TRUE(seen.contains(key)) << key.toStdString();
    EXPECT_GT(kept, 100);
}

// A carried-over row that holds a value beyond the table is refused in words naming the stored
// row, its column and the value as the file holds it.
TEST(CarriedOver, ARefusedRowNamesTheValueAsStored)
{
    const struct
    {
        const char* table;
        const char* column;
        QVariant stored;
        QString told;
    } cases[] = {
        {"LKAdjust", "HFFlag", "AB",
         "The table LKMaster holds an HFFlag of 'AB' in bill 14; the program's HFFlag holds A or a blank."},
        {"PCAdjust", "BirthDate", "abc",
         "The table LKMaster holds a BirthDate of 'abc' in bill 14; the program's BirthDate holds a calendar day, "
         "as yyyy-mm-dd."},
        {"LKAdjust", "AdjNo", qint64(4294967297),
         "The table LKMaster holds an AdjNo of 4,294,967,297 in bill 14; the program's AdjNo holds whole numbers "
         "from 1 to 2,147,483,647."},
        // A whole number a reader holds as a double is shown in full all the same, and an amount as
        // the judgement of the file shows it.
        {"LKAdjust", "AdjNo", 4294967297.0,
         "The table LKMaster holds an AdjNo of 4,294,967,297 in bill 14; the program's AdjNo holds whole numbers "
         "from 1 to 2,147,483,647."},
        {"LKAdjust", "C1Face", 1e300,
         "The table LKMaster holds a C1Face of 1.0e+300 in bill 14; the program's C1Face runs from "
         "-922,337,203,685,477.50 to 922,337,203,685,477.50."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        try {
            CarriedOverRow(c.table, {{c.column, c.stored}}, {"LKMaster", "bill 14"});
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text().toStdString(),
                      (c.told + " The program does not change such a value: Verify Data Integrity names it, to be "
                                "corrected before this is done again.")
                          .toStdString());
        }
    }
}

// The article goes by how the name is said: letter by letter where its first letters are
// capitals or a capital and a digit, else as a word.
TEST(CarriedOver, ColumnsAreNamedWithTheArticleTheirSoundTakes)
{
    const struct
    {
        const char* column;
        const char* named;
    } cases[] = {
        {"USPS", "a USPS"},         {"RDate", "an RDate"},   {"HFFlag", "an HFFlag"},   {"SPayFlag", "an SPayFlag"},
        {"CPayFlag", "a CPayFlag"}, {"C1Face", "a C1Face"},  {"S1TaxName", "an S1TaxName"}, {"LKPhone", "an LKPhone"},
        {"Addr1", "an Addr1"},      {"Exempt", "an Exempt"}, {"Over65", "an Over65"},   {"City", "a City"},
        {"Name", "a Name"},         {"AdjNo", "an AdjNo"},   {"TPayFlag", "a TPayFlag"}, {"BirthDate", "a BirthDate"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnLimits::withArticle(c.column).toStdString(), c.named);
}
