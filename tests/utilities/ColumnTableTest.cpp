#include "TestDatabase.h"

#include "db/DbError.h"
#include "db/SqliteFile.h"
#include "db/Transaction.h"
#include "db/WriteGate.h"
#include "makedb/DataFile.h"
#include "platform/TypingLimit.h"
#include "utilities/RestoreData.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

// What the program writes into each column and what its restore takes are one table: the value
// at each limit is taken by both the check where rows are written and the restore's judgement of a
// backup, the value just past it refused by both. The limits are the columns' widths, codes and
// ranges as the program's boxes and values have them, written out here by hand.
namespace {

QString literal(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return "'" + v.toString().replace("'", "''") + "'";
    return v.toString();
}

// A backup of the program's with one row in every table (the county rate row in Millfile),
// each value the program's own.
class ColumnTable : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        base = dir->filePath("base.bkp");
        makedb::makeEmptyDataFile(base);
        SqliteFile file(base, SqliteFile::Mode::ReadWrite);
        // A required date takes a day, a version number 1; the counters have their row already.
        sqlite3_stmt* columns = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(file.handle(),
                                     "select m.name, c.name, c.type, c.\"notnull\" from sqlite_master m, "
                                     "pragma_table_info(m.name) c where m.type = 'table' and m.name not like '%Num' "
                                     "order by m.name, c.cid",
                                     -1, &columns, nullptr),
                  SQLITE_OK);
        std::map<std::string, std::pair<std::string, std::string>> rows;  // table: its columns and values
        while (sqlite3_step(columns) == SQLITE_ROW) {
            const auto text = [&](int c) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(columns, c))); };
            auto& [names, values] = rows[text(0)];
            std::string value;
            if (text(1) == "AdjNo")
                value = "1";
            else if (text(2) == "DATE" && sqlite3_column_int(columns, 3) != 0)
                value = "'2014-01-02'";
            if (value.empty())
                continue;
            names += (names.empty() ? "" : ", ") + text(1);
            values += (values.empty() ? "" : ", ") + value;
        }
        sqlite3_finalize(columns);
        for (const auto& [table, row] : rows)
            file.exec(row.first.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                        : "INSERT INTO " + table + " (" + row.first + ") VALUES (" + row.second + ")");
        // The county rate row, and the district's, which the values go into.
        file.exec("UPDATE Millfile SET District = '00', Ward = '0', TaxYear = '2013'; "
                  "INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('12', '3', '2013')");
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }

    struct Value
    {
        QString table, column;
        QVariant value;
        std::string shown() const { return (table + "." + column + " = " + literal(value)).toStdString(); }
    };

    // The restore's reason for refusing the base backup with each value in its column (of the
    // table's last row).
    static std::optional<QString> restoreRefuses(const QList<Value>& values)
    {
        const QString name = "judged.bkp";
        QFile::remove(dir->filePath(name));
        EXPECT_TRUE(QFile::copy(base, dir->filePath(name)));
        {
            SqliteFile file(dir->filePath(name), SqliteFile::Mode::ReadWrite);
            for (const Value& v : values)
                file.exec(QString("UPDATE %1 SET %2 = %3 WHERE rowid = (SELECT max(rowid) FROM %1)")
                              .arg(v.table, v.column, literal(v.value))
                              .toStdString());
        }
        return judgeBackup(dir->path() + "/", name);
    }
    static std::optional<QString> writeRefuses(const Value& v)
    {
        return refusalOfWrite(QString("Update %1 set %2 = ? where rowid = ?").arg(v.table, v.column), {v.value, 1});
    }

    // Taken by both, the restore's judgement of all of them at once.
    static void expectTaken(const QList<Value>& values)
    {
        for (const Value& v : values) {
            SCOPED_TRACE(v.shown());
            EXPECT_EQ(writeRefuses(v).value_or("taken").toStdString(), "taken");
        }
        EXPECT_EQ(restoreRefuses(values).value_or("taken").toStdString(), "taken");
    }
    // Refused by both, each in words that name its column.
    static void expectRefused(const Value& v)
    {
        SCOPED_TRACE(v.shown());
        const std::optional<QString> restore = restoreRefuses({v});
        const std::optional<QString> write = writeRefuses(v);
        ASSERT_TRUE(restore.has_value());
        ASSERT_TRUE(write.has_value());
        EXPECT_TRUE(restore->contains(" " + v.column + " of ", Qt::CaseInsensitive)) << restore->toStdString();
        EXPECT_TRUE(write->contains(" " + v.column + " of ", Qt::CaseInsensitive)) << write->toStdString();
    }
    // The same for many values of one column: byBoth by the gate and by the restore, which judges
    // one copy of the base backup with each value in turn; byTheGate by the gate alone.
    static void expectEachRefused(const QList<Value>& byBoth, const QList<Value>& byTheGate = {})
    {
        for (const Value& v : byTheGate) {
            SCOPED_TRACE(v.shown());
            const std::optional<QString> write = writeRefuses(v);
            ASSERT_TRUE(write.has_value());
            EXPECT_TRUE(write->contains(" " + v.column + " of ", Qt::CaseInsensitive)) << write->toStdString();
        }
        if (byBoth.isEmpty())
            return;
        const QString name = "each.bkp";
        QFile::remove(dir->filePath(name));
        ASSERT_TRUE(QFile::copy(base, dir->filePath(name)));
        SqliteFile file(dir->filePath(name), SqliteFile::Mode::ReadWrite);
        for (const Value& v : byBoth) {
            SCOPED_TRACE(v.shown());
            ASSERT_EQ(v.table + v.column, byBoth.first().table + byBoth.first().column);
            const std::optional<QString> write = writeRefuses(v);
            ASSERT_TRUE(write.has_value());
            EXPECT_TRUE(write->contains(" " + v.column + " of ", Qt::CaseInsensitive)) << write->toStdString();
            file.exec(QString("UPDATE %1 SET %2 = %3 WHERE rowid = (SELECT max(rowid) FROM %1)")
                          .arg(v.table, v.column, literal(v.value))
                          .toStdString());
            const std::optional<QString> restore = judgeBackup(dir->path() + "/", name);
            ASSERT_TRUE(restore.has_value());
            EXPECT_TRUE(restore->contains(" " + v.column + " of ", Qt::CaseInsensitive)) << restore->toStdString();
        }
    }

    static QTemporaryDir* dir;
    static QString base;
};

QTemporaryDir* ColumnTable::dir = nullptr;
QString ColumnTable::base;

const QStringList LKBills = {"LKMaster", "LKAdjust"};
const QStringList AddressTables = {"LKMaster", "LKAdjust", "LKAddress", "LKRefund",
                                   "PCMaster", "PCAdjust", "PCAddress", "PCRefund"};
const QStringList PayorTables = {"LKReceipt", "LKVoidReceipt", "PCReceipt", "PCVoidReceipt"};
const QStringList LKReceiptSide = {"LKReceipt", "LKVoidReceipt", "LKDistribution", "LKVoidDistribution"};
const QStringList PCReceiptSide = {"PCReceipt", "PCVoidReceipt", "PCDistribution", "PCVoidDistribution"};
const QStringList ReceiptSide = LKReceiptSide + PCReceiptSide + QStringList{"LKRefund", "PCRefund"};

// The per capita name built from its parts, each at its box's width: last name 50, a blank,
// suffix 30, a comma and a blank, prefix 30, a blank, first name 50, a blank, middle name 50.
constexpr int BuiltName = 50 + 1 + 30 + 2 + 30 + 1 + 50 + 1 + 50;
// The per capita print address: street number 10, a blank, street name 50.
constexpr int BuiltAddress = 10 + 1 + 50;

} // namespace

TEST_F(ColumnTable, EachTextTakesItsWidthAndNotOneCharacterMore)
{
    struct Width
    {
        QStringList tables;
        QStringList columns;
        int width;
    };
    const std::vector<Width> widths = {
        {{"LKMaster", "Millfile", "Spectax", "Specpay", "tbl_District"}, {"District"}, 2},
        {{"LKMaster", "Millfile", "tbl_TwpBoro"}, {"Ward"}, 1},
        {{"LKMaster", "PCAdjust", "LKReceipt", "Specpay"}, {"Control"}, 6},
        {{"LKMaster", "PCMaster", "LKReceipt", "PCRefund"}, {"BillNo"}, 5},
        {{"LKReceipt", "PCVoidReceipt", "LKDistribution", "LKRefund"}, {"Recnum"}, 12},
        {{"Millfile", "Spectax"}, {"TaxYear"}, 4},
        {{"LKReceipt", "PCVoidReceipt", "LKDistribution"}, {"CDisbNum", "TDisbNum", "SDisbNum"}, 6},
        {{"LKVoidReceipt"}, {"RCDisbNum", "RTDisbNum", "RSDisbNum"}, 6},
        {{"LKRefund", "PCRefund"}, {"DisbNum"}, 6},
        {{"LKMaster", "LKAdjust", "LKAddress"}, {"Name", "CoOwner", "Addr1", "Addr2"}, 50},
        {{"LKMaster"}, {"LDesc"}, 50},
        {{"PCMaster", "PCAdjust", "PCAddress"}, {"LName", "FName", "MName", "Relationship", "StreetName"}, 50},
        {{"PCMaster", "PCAdjust", "PCAddress"}, {"Prefix", "Suffix"}, 30},
        {{"PCMaster", "PCAdjust", "PCAddress"}, {"StreetNumber"}, 10},
        {{"PCMaster", "PCAdjust"}, {"OccuDesc"}, 50},
        {{"LKReceipt", "LKVoidReceipt"}, {"Payor", "PAddr1", "PAddr2"}, 50},
        {PayorTables, {"PAddr1"}, 50},
        {{"LKMaster", "LKAdjust", "LKAddress", "LKReceipt", "Specpay"}, {"Map3"}, 8},
        {{"LKMaster", "LKAdjust", "LKAddress", "LKReceipt", "Specpay"}, {"Map4"}, 6},
        {{"LKMaster", "LKAdjust", "LKAddress", "LKReceipt", "Specpay"}, {"Map5"}, 9},
        {AddressTables, {"ZipCode"}, 5},
        {AddressTables, {"ZipCode2"}, 4},
        {AddressTables, {"City"}, 35},
        {AddressTables, {"State"}, 2},
        {PayorTables, {"PZipCode"}, 5},
        {PayorTables, {"PZipCode2"}, 4},
        {PayorTables, {"PCity"}, 35},
        {PayorTables, {"PState"}, 2},
        {{"tbl_States", "tbl_ZipCodes"}, {"State"}, 2},
        {{"tbl_ZipCodes"}, {"ZipCode"}, 5},
        {PayorTables, {"Checknum"}, 80},
        {LKBills, {"DeedBook"}, 6},
        {LKBills, {"DeedPage"}, 4},
        {{"Millfile"}, {"S1TaxName"}, 10},
        {{"Millfile"}, {"Line1", "Line2", "Line3", "Line4", "Line5", "Line6", "Line7"}, 50},
        {{"Millfile"}, {"LateLine1", "LateLine2", "LateLine3", "LateLine4", "LateLine5", "LateLine6", "LateLine7"}, 50},
        {{"Millfile"}, {"LKPhone", "LateLKPhone"}, 14},
        {{"Spectax", "Specpay"}, {"TaxKey"}, 6},
        {{"Spectax"}, {"Desc1"}, 10},
        {{"Specpay"}, {"Map"}, 20},
        {{"LKRefund", "PCRefund", "tbl_LandUse"}, {"Desc1"}, 50},
        {{"LKAddress", "PCAddress", "LKVoidReceipt", "PCVoidReceipt"}, {"Reason"}, 50},
        {{"PCMaster", "PCAdjust", "PCAddress", "PCReceipt", "PCVoidReceipt", "PCDistribution", "PCVoidDistribution",
          "PCRefund"},
         {"Name"},
         BuiltName},
        {{"PCReceipt", "PCVoidReceipt"}, {"Payor"}, BuiltName},
        {{"PCMaster", "PCAdjust", "PCAddress", "PCRefund"}, {"Addr2"}, BuiltAddress},
        {{"PCReceipt", "PCVoidReceipt"}, {"PAddr2"}, BuiltAddress},
        // Flags without a code its readers test.
        {{"LKMaster"}, {"BankFlag", "SecondNotice", "Defaulted", "PayFlag"}, 1},
        {{"PCMaster"}, {"BankFlag", "SecondNotice", "PCExempt", "SCExempt", "OtherExempt", "Over65"}, 1},
        // Texts no box bounds: the schema's 255.
        {LKBills, {"Desc1", "Desc2", "Desc3", "LandUse", "MapRef"}, 255},
        {{"LKAdjust", "PCAdjust"}, {"Reason"}, 255},
        {{"tbl_TwpBoro"}, {"TwpBoro", "SchoolName"}, 255},
        {{"tbl_Printers"}, {"DeviceName"}, 255},
    };
    for (const Width& w : widths) {
        QList<Value> widest;
        for (const QString& table : w.tables)
            for (const QString& column : w.columns) {
                widest << Value{table, column, QString(w.width, QLatin1Char('7'))};
                expectRefused({table, column, QString(w.width + 1, QLatin1Char('7'))});
            }
        expectTaken(widest);
    }
}

// Each code column takes its codes, a blank and the empty text, and the gate refuses every other
// text of one character (every printable ASCII character and some beyond it), so that a list that
// gains a code fails here; the two-letter codes every other two-character text too. The restore
// judges by the same lists, one backup at a time: every one of those characters for the versions'
// AdjFlag, and for the first column of each list its codes in the other case and a few beyond.
TEST_F(ColumnTable, EachCodeColumnTakesItsCodesAndABlankAndNothingElse)
{
    struct Codes
    {
        QStringList tables;
        QStringList columns;
        QStringList codes;
    };
    const std::vector<Codes> lists = {
        {{"LKMaster", "PCMaster"}, {"CPayFlag", "TPayFlag"}, {"D", "F", "P", "X"}},
        {{"LKMaster"}, {"SPayFlag"}, {"D", "F", "P", "X", "I"}},
        {{"PCMaster"}, {"SPayFlag"}, {"D", "F", "P", "X"}},
        {LKReceiptSide, {"CPayFlag", "TPayFlag"}, {"D", "F", "P"}},
        {LKReceiptSide, {"SPayFlag"}, {"D", "F", "P", "I"}},
        {PCReceiptSide, {"CPayFlag", "TPayFlag", "SPayFlag"}, {"D", "F", "P"}},
        {QStringList{"LKMaster"} + LKReceiptSide, {"Pay1Flag", "Pay2Flag", "Pay3Flag"}, {"F", "P"}},
        {{"LKMaster", "PCMaster"}, {"AdjFlag", "CAddrFlag"}, {"A"}},
        {{"LKAdjust", "PCAdjust"}, {"AdjFlag"}, {"A", "X"}},
        {{"LKMaster"}, {"StLtFlag"}, {"T", "S"}},
        {{"LKMaster"}, {"TwpPaidFlag", "StLtPaidFlag"}, {"D", "F", "P"}},
        {LKBills, {"HFFlag", "AAFlag"}, {"A"}},
        {{"LKAddress", "PCAddress"}, {"Reportable", "USPS"}, {"1", "0"}},
        {{"Millfile"}, {"BillCounty", "BillTwp", "BillSchool"}, {"E", "L"}},
        {{"Millfile"}, {"SchoolFormula", "School1Formula"}, {"Y", "N"}},
        {{"Spectax"}, {"SpecFlag", "ExFlag"}, {"Y", "N"}},
        {{"LKMaster", "PCMaster"}, {"Exempt"}, {"E", "N"}},
        {{"LKMaster"}, {"TaxClaimFlag"}, {"Y"}},
        {{"tbl_TwpBoro"}, {"BTFlag"}, {"T", "B", "C"}},
        {{"LKDistribution", "LKVoidDistribution", "PCDistribution", "PCVoidDistribution", "tbl_DisbDates"},
         {"CTS"},
         {"C", "T", "S"}},
        {{"tbl_DisbDates"}, {"DisbType"}, {"RE", "PC"}},
    };
    QStringList single;
    for (char16_t u = 0x20; u < 0x7F; ++u)
        single << QString(QChar(u));
    single << QStringLiteral("\t") << QString(QChar(0xA0)) << QStringLiteral("\u00E9") << QStringLiteral("\u00C4")
           << QStringLiteral("\uFF21") << QString::fromUcs4(U"\U0001D400");
    QStringList pairs;
    for (char16_t a = 0x20; a < 0x7F; ++a)
        for (char16_t b = 0x20; b < 0x7F; ++b)
            pairs << QString(QChar(a)) + QChar(b);
    for (const Codes& c : lists) {
        for (const QString& code : c.codes + QStringList{" ", ""}) {
            QList<Value> known;
            for (const QString& table : c.tables)
                for (const QString& column : c.columns)
                    known << Value{table, column, code};
            expectTaken(known);
        }
        const bool twoLetters = c.codes.first().size() == 2;
        for (const QString& table : c.tables)
            for (const QString& column : c.columns) {
                const bool every = table == "LKAdjust" && column == "AdjFlag";
                const bool first = table == c.tables.first() && column == c.columns.first();
                QList<Value> byBoth, byTheGate;
                for (const QString& other : twoLetters ? single + pairs : single) {
                    if (c.codes.contains(other) || other == QLatin1String(" "))
                        continue;
                    const bool sample = c.codes.contains(other.toUpper()) || c.codes.contains(other.toLower())
                                        || QStringList{"R", "x", "?", QString(QChar(0xA0)), single.last()}.contains(other);
                    (every || (first && sample) ? byBoth : byTheGate) << Value{table, column, other};
                }
                expectEachRefused(byBoth, byTheGate);
            }
    }
}

TEST_F(ColumnTable, EachNumberTakesItsRangeAndNotOneMore)
{
    const qint64 least32 = -2147483648LL, most32 = 2147483647LL;
    const struct {
        QStringList tables;
        const char* column;
        qint64 least, most;
    } ranges[] = {
        // Versions count from 1.
        {{"LKAdjust", "PCAdjust"}, "AdjNo", 1, most32},
        // A receipt and the rows copied from it hold the version it was taken against, 0 for the bill as billed.
        {ReceiptSide, "AdjNo", 0, most32},
        // Each counter the next number it gives.
        {{"LKReceiptNum", "PCReceiptNum"}, "ReceiptNum", 0, most32},
        {{"LKBillNum", "PCBillNum"}, "BillNum", 0, 10000},
        {{"LKAddress", "PCAddress"}, "AddrID", least32, most32},
        {{"LKRefund", "PCRefund"}, "RecNumID", least32, most32},
        {{"tbl_DisbDates"}, "DisbNum", least32, most32},
        {{"tbl_District"}, "IntNo", least32, most32},
    };
    for (const auto& r : ranges)
        for (const QString& table : r.tables) {
            expectTaken({{table, r.column, r.least}});
            expectTaken({{table, r.column, r.most}});
            expectRefused({table, r.column, r.least - 1});
            expectRefused({table, r.column, r.most + 1});
        }
    // The check boxes' 0 and 1, and no other number: every one from -300 to 300, the ends of 32
    // bits and of 16 (the restore a few of them).
    for (const char* escrow : {"PrintEscrow", "LatePrintEscrow"}) {
        expectTaken({{"Millfile", escrow, 0}});
        expectTaken({{"Millfile", escrow, 1}});
        QList<Value> byBoth, byTheGate;
        for (qint64 n = -300; n <= 300; ++n)
            if (n != 0 && n != 1)
                (n == 2 || n == -1 || n == 7 ? byBoth : byTheGate) << Value{"Millfile", escrow, n};
        for (qint64 n : {least32, most32})
            byBoth << Value{"Millfile", escrow, n};
        for (qint64 n : {-32768LL, 32767LL, 65535LL})
            byTheGate << Value{"Millfile", escrow, n};
        expectEachRefused(byBoth, byTheGate);
    }
    // An amount as a Currency holds it, once rounded to cents.
    for (const char* amount : {"County", "PSch1Face", "Payment3", "AssLand"}) {
        expectTaken({{"LKMaster", amount, 922337203685477.5}});
        expectTaken({{"LKMaster", amount, -922337203685477.5}});
        expectRefused({"LKMaster", amount, 922337203685478.0});
        expectRefused({"LKMaster", amount, -922337203685478.0});
    }
}

// A letter outside the basic plane is two UTF-16 units and one character, as SQLite counts it: a
// name of 50 characters, six of them such letters, is taken by the write gate, the restore and the
// box alike, and one character more is refused by all three.
TEST_F(ColumnTable, ALetterOutsideTheBasicPlaneIsOneCharacterOfItsWidth)
{
    const QString letters = QString::fromUcs4(U"\U0001D400\U0001D401\U0001D402\U0001D403\U0001D404\U0001D405");
    const QString widest = QString(22, QLatin1Char('A')) + letters + QString(22, QLatin1Char('Z'));
    ASSERT_EQ(widest.size(), 56);
    const QString past = widest + letters.left(2);
    const QString refusal =
        "The table LKMaster would hold a Name of 51 characters; the program's Name holds 50 characters.";

    // The gate, through the program's connection.
    {
        TestDatabase database;
        database.insert("LKMaster", {{"BillNo", "    1"}, {"Control", "1"}, {"Name", "BAKER ANN"}});
        EXPECT_NO_THROW(inTransaction(Connection(), [&](DatabaseConnection& db) {
            db.execute("Update LKMaster set Name = ? where BillNo = ?", {widest, "    1"});
        }));
        EXPECT_EQ(database.scalar("select Name from LKMaster").toString(), widest);
        try {
            inTransaction(Connection(), [&](DatabaseConnection& db) {
                db.execute("Update LKMaster set Name = ? where BillNo = ?", {past, "    1"});
            });
            ADD_FAILURE() << "the name one character past its width was stored";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text().toStdString(), refusal.toStdString());
        }
        EXPECT_EQ(database.scalar("select Name from LKMaster").toString(), widest);
    }

    // The restore, on the small backup.
    EXPECT_EQ(restoreRefuses({{"LKMaster", "Name", widest}}).value_or("taken").toStdString(), "taken");
    const std::optional<QString> restore = restoreRefuses({{"LKMaster", "Name", past}});
    ASSERT_TRUE(restore.has_value());
    EXPECT_TRUE(restore->startsWith("The table LKMaster holds a Name of 51 characters in "))
        << restore->toStdString();
    EXPECT_TRUE(restore->endsWith("; the program's Name holds 50 characters.")) << restore->toStdString();

    // The box, typed into as the collector types: a letter outside the basic plane comes as one key.
    QLineEdit box;
    LimitToColumn(&box, "LKMaster", "Name");
    const auto type = [&box](const QString& text) {
        for (const uint letter : text.toUcs4()) {
            const char32_t key = letter;
            QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString::fromUcs4(&key, 1), Qt::NoModifier);
        }
    };
    type(widest);
    EXPECT_EQ(box.text(), widest);
    type(letters.left(2));
    type(QStringLiteral("B"));
    EXPECT_EQ(box.text(), widest);
    // Pasted, only what fits of it goes in, the letters whole.
    box.clear();
    box.insert(QString(47, QLatin1Char('A')));
    box.insert(letters);
    EXPECT_EQ(box.text(), QString(47, QLatin1Char('A')) + letters.left(6));
}
