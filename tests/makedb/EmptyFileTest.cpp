/*
 * These tests build data files through makedb and check them from outside, mostly by reading the
 * finished SQLite file back. Tests on the fixture start from a freshly made empty file and compare
 * its catalogue, column rules, column order, keys and row checks with tables of expectations
 * written out here. The plain tests cover how makedb treats files already in the folder, and
 * whether the schema script runs in the sqlite3 shell. One list of table names drives the
 * catalogue, row count, column and shell checks, so a table added to the schema has to be added
 * there too.
 */
#include "FileReader.h"

#include "common/TextRules.h"
#include "db/ColumnBlocks.h"
#include "makedb/DataFile.h"
#include "makedb/DemoDistrict.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <variant>

namespace {

// The order does not matter, but the spelling does in one place: a name containing "Num" is taken
// for a counter table and expected to hold one row. Comparisons with the file's own names go
// through lower(), so a difference in case is not a failure.
const std::vector<std::string> AllTables = {
    "LKMaster", "PCMaster", "LKAdjust", "PCAdjust", "LKAdds", "PCAdds", "LKBillNum", "PCBillNum",
    "LKAddress", "PCAddress", "LKLateBillAddress", "PCLateBillAddress", "LKReceipt", "PCReceipt",
    "LKReceiptNum", "PCReceiptNum", "LKVoidReceipt", "PCVoidReceipt", "LKDistribution",
    "LKVoidDistribution", "PCDistribution", "PCVoidDistribution", "LKRefund", "PCRefund", "tbl_DisbDates",
    "Millfile", "Spectax", "Specpay", "tbl_District", "tbl_TwpBoro", "tbl_County", "tbl_States",
    "tbl_ZipCodes", "tbl_LandUse", "tbl_Printers"};

// Takes its argument by value so a temporary can be moved through without a copy. Table and column
// names are compared this way because SQLite ignores their case.
std::string lower(std::string s)
{
    return asciiLower(std::move(s));
}

struct Column
{
    std::string name, type;
    bool notNull;
    // The default as SQL text, not as a value: an empty-string default reads as two quote
    // characters and a zero as "0". It is null when the column declares no default.
    QVariant defaultValue;
};

std::vector<Column> columnsOf(const FileReader& file, const std::string& table)
{
    std::vector<Column> columns;
    for (const auto& r : file.rows("PRAGMA table_info(" + table + ")"))
        columns.push_back({r.at("name").toString().toStdString(), r.at("type").toString().toStdString(),
                           r.at("notnull").toInt() != 0, r.at("dflt_value")});
    return columns;
}

// Gives each test its own new file, so rows one test inserts cannot be seen by another. The
// temporary folder goes away with the fixture, after the test body has dropped its local readers.
// A fatal failure in SetUp keeps the body from running.
class EmptyFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("empty.db"));
        makedb::makeEmptyDataFile(path);
    }
    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(EmptyFile, HasEveryTableAndOnlyTheCounterRows)
{
    FileReader file(path);
    std::set<std::string> found;
    // The catalogue also lists tables SQLite makes for itself, such as sqlite_sequence, so
    // comparing the whole sets fails on an extra table as well as on a missing one.
    for (const auto& r : file.rows("select name from sqlite_master where type = 'table'"))
        found.insert(lower(r.at("name").toString().toStdString()));
    std::set<std::string> expected;
    for (const auto& t : AllTables)
        expected.insert(lower(t));
    EXPECT_EQ(found, expected);

    for (const auto& t : AllTables) {
        // True for LKBillNum, PCBillNum, LKReceiptNum and PCReceiptNum. The match is
        // case-sensitive.
        const bool counter = t.find("Num") != std::string::npos;
        EXPECT_EQ(file.count("select count(*) from " + t), counter ? 1 : 0) << t;
    }
    // The single counter row must start at 0; the query returns the stored number itself, not a
    // number of rows.
    for (const char* t : {"LKReceiptNum", "PCReceiptNum"})
        EXPECT_EQ(file.count(std::string("select ReceiptNum from ") + t), 0) << t;
    for (const char* t : {"LKBillNum", "PCBillNum"})
        EXPECT_EQ(file.count(std::string("select BillNum from ") + t), 0) << t;
    // No working file may be left beside the finished one.
    EXPECT_FALSE(QFile::exists(path + ".part"));
}

TEST_F(EmptyFile, ColumnKindsDefaultsAndNulls)
{
    // The only columns that may hold null.
    std::set<std::string> nullable = {"pcmaster.birthdate", "pcadjust.birthdate", "lkreceipt.vdate",
                                      "pcreceipt.vdate"};
    // Each name stands for two Millfile columns: MailDate gives millfile.maildate and
    // millfile.latemaildate. The ten names add 20 entries to the four above, 24 in all.
    for (const char* d : {"MailDate", "DiscDate", "FaceDate1", "FaceDate2", "PenDate", "LastDate", "TaxDate",
                          "Payment1Date", "Payment2Date", "Payment3Date"}) {
        nullable.insert(lower(std::string("millfile.") + d));
        nullable.insert(lower(std::string("millfile.late") + d));
    }

    FileReader file(path);
    std::set<std::string> nullableFound;
    for (const auto& t : AllTables) {
        for (const Column& c : columnsOf(file, t)) {
            const std::string where = t + "." + c.name;
            // Nullable columns are gathered across the tables and compared once at the end, so
            // both a column that wrongly allows null and one that wrongly forbids it show up.
            if (!c.notNull)
                nullableFound.insert(lower(where));
            if (c.type == "VARCHAR(255)") {
                EXPECT_TRUE(c.notNull) << where;
                EXPECT_EQ(c.defaultValue.toString(), "''") << where;
                const char* collation = nullptr;
                sqlite3_table_column_metadata(file.handle(), "main", t.c_str(), c.name.c_str(), nullptr,
                                              &collation, nullptr, nullptr, nullptr);
                EXPECT_STRCASEEQ(collation, "NOCASE") << where;
            } else if (c.type == "INTEGER" || c.type == "DOUBLE") {
                EXPECT_TRUE(c.notNull) << where;
                EXPECT_EQ(c.defaultValue.toString(), "0") << where;
            } else {
                // Any type other than the three above must be DATE, so an unexpected type is
                // reported here. A date carries no default; whether it may be null is settled by
                // the set comparison at the end.
                EXPECT_EQ(c.type, "DATE") << where;
                EXPECT_TRUE(c.defaultValue.isNull()) << where;
            }
        }
    }
    EXPECT_EQ(nullableFound, nullable);
}

TEST_F(EmptyFile, ColumnCountsAndBlocksInOrder)
{
    FileReader file(path);
    const std::vector<std::pair<std::string, int>> counts = {
        {"LKMaster", 96}, {"PCMaster", 54}, {"LKAdjust", 73}, {"PCAdjust", 43}, {"LKAddress", 18},
        {"PCAddress", 22}, {"LKReceipt", 65}, {"PCReceipt", 41}, {"LKVoidReceipt", 67}, {"PCVoidReceipt", 46},
        {"LKDistribution", 51}, {"LKVoidDistribution", 51}, {"PCDistribution", 30}, {"PCVoidDistribution", 30},
        {"LKRefund", 19}, {"PCRefund", 16}, {"tbl_DisbDates", 4}, {"LKAdds", 4}, {"Spectax", 8}, {"Specpay", 10}};
    for (const auto& [table, n] : counts)
        EXPECT_EQ(columnsOf(file, table).size(), static_cast<std::size_t>(n)) << table;

    using namespace ColumnBlocks;
    // Each block is a run of column names that must stand together, in the same order, in the
    // tables listed with it.
    const std::vector<std::pair<QStringList, std::vector<std::string>>> blocks = {
        {REAmountBlock, {"LKMaster", "LKAdjust", "LKReceipt", "LKVoidReceipt", "LKDistribution", "LKVoidDistribution"}},
        {PCAmountBlock, {"PCMaster", "PCAdjust", "PCReceipt", "PCVoidReceipt", "PCDistribution", "PCVoidDistribution"}},
        {InstallmentBlock, {"LKMaster", "LKAdjust", "LKReceipt", "LKVoidReceipt", "LKDistribution", "LKVoidDistribution"}},
        {OwnerBlock, {"LKMaster", "LKAdjust", "LKAddress"}},
        {PersonBlock, {"PCMaster", "PCAdjust", "PCAddress"}},
        {PCTaxpayerBlock, {"PCMaster", "PCAdjust"}},
        {PropertyBlock, {"LKMaster", "LKAdjust"}},
        {ExclusionBlock, {"LKMaster", "LKAdjust"}},
        {PaymentBlock, {"LKReceipt", "PCReceipt", "LKVoidReceipt", "PCVoidReceipt"}},
        {AddressBlock, {"LKRefund", "PCRefund", "LKLateBillAddress"}},
        {PayFlagBlock, {"LKMaster", "PCMaster", "LKReceipt", "PCDistribution"}},
        {InstallmentFlagBlock, {"LKMaster", "LKReceipt", "LKVoidReceipt", "LKDistribution", "LKVoidDistribution"}},
        {DistributionStampBlock, {"LKReceipt", "PCReceipt", "LKVoidReceipt", "PCVoidReceipt", "LKDistribution", "PCDistribution"}},
        {ReceiptKeyBlock, {"LKReceipt", "PCReceipt", "LKVoidReceipt", "PCVoidReceipt", "LKDistribution", "PCVoidDistribution"}}};
    for (const auto& [block, tables] : blocks) {
        for (const auto& table : tables) {
            const std::vector<Column> columns = columnsOf(file, table);
            // Finds where the block begins, then walks the table and the block in step. For a
            // block A, B, C, the columns X, A, B, C, Y pass, while A, X, B, C fail from the second
            // name on. The block must not be empty, since its first name is the anchor.
            auto first = std::find_if(columns.begin(), columns.end(), [&](const Column& c) {
                return lower(c.name) == lower(block.first().toStdString());
            });
            ASSERT_NE(first, columns.end()) << table << " lacks " << block.first().toStdString();
            for (const QString& name : block) {
                // Checked before the iterator is read, because a block can run past the table's
                // last column. The failure ends the whole test, not just this table.
                ASSERT_NE(first, columns.end()) << table;
                EXPECT_EQ(lower(first->name), lower(name.toStdString())) << table;
                ++first;
            }
        }
    }
}

TEST_F(EmptyFile, KeysRefuseDuplicatesWhateverTheCase)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // Returns SQLite's plain result code. Each statement commits by itself, so rows pile up from
    // one call to the next and later cases meet the earlier ones.
    auto run = [db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
    // The first statement must go in and the second must collide with it. Where the two differ,
    // the difference shows what the key ignores: 'A0001' and 'a0001' clash though Control differs,
    // and the LKAdjust pair clashes on bill and adjustment number though the dates differ.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"insert into LKMaster (BillNo, Control) values ('A0001', '100001')",
         "insert into LKMaster (BillNo, Control) values ('a0001', '100002')"},
        {"insert into PCMaster (BillNo, Control) values ('    1', 'C1')",
         "insert into PCMaster (BillNo, Control) values ('    2', 'c1')"},
        {"insert into LKAdjust (BillNo, AdjNo, AdjDate) values ('    7', 1, '2014-05-01')",
         "insert into LKAdjust (BillNo, AdjNo, AdjDate) values ('    7', 1, '2014-06-01')"},
        {"insert into LKReceipt (Recnum, RDate) values ('201405010001', '2014-05-01')",
         "insert into LKReceipt (Recnum, RDate) values ('201405010001', '2014-05-02')"},
        {"insert into LKRefund (RecNum, RecNumID, RDate) values ('201405010001', 1, '2014-05-01')",
         "insert into LKRefund (RecNum, RecNumID, RDate) values ('201405010001', 1, '2014-05-01')"},
        {"insert into Millfile (District, Ward, TaxYear) values ('00', '0', '2014')",
         "insert into Millfile (District, Ward, TaxYear) values ('00', '0', '2014')"},
        {"insert into LKDistribution (CTS, Recnum, CDisbNum, TDisbNum, SDisbNum) "
         "values ('C', '201405010001', '201401', ' ', ' ')",
         "insert into LKDistribution (CTS, Recnum, CDisbNum, TDisbNum, SDisbNum) "
         "values ('c', '201405010001', '201401', ' ', ' ')"},
        {"insert into PCVoidDistribution (CTS, Recnum, CDisbNum, TDisbNum, SDisbNum) "
         "values ('S', '201405010001', ' ', ' ', '201402')",
         "insert into PCVoidDistribution (CTS, Recnum, CDisbNum, TDisbNum, SDisbNum) "
         "values ('S', '201405010001', ' ', ' ', '201402')"}};
    for (const auto& [first, second] : cases) {
        EXPECT_EQ(run(first), SQLITE_OK) << first;
        // SQLITE_CONSTRAINT also covers a missing required value, but the second statement fills
        // the same columns as the first, which was accepted, so a refusal here comes from the key.
        EXPECT_EQ(run(second), SQLITE_CONSTRAINT) << second;
    }
    // One receipt goes to every body, and to a body again under a later distribution.
    for (const char* sql : {"insert into LKDistribution (CTS, Recnum, CDisbNum, TDisbNum, SDisbNum) "
                            "values ('T', '201405010001', ' ', '201401', ' ')",
                            "insert into LKDistribution (CTS, Recnum, CDisbNum, TDisbNum, SDisbNum) "
                            "values ('C', '201405010001', '201402', ' ', ' ')",
                            "insert into LKVoidDistribution (CTS, Recnum, CDisbNum, TDisbNum, SDisbNum) "
                            "values ('C', '201405010001', '201401', ' ', ' ')"})
        EXPECT_EQ(run(sql), SQLITE_OK) << sql;
    // A required date has no default to hide a writer that forgot it.
    EXPECT_EQ(run("insert into LKAdds (BillNo) values ('A0002')"), SQLITE_CONSTRAINT);
    // The checks after opening do not stop the test when they fail, so this line is still reached
    // and the connection is closed before the folder is removed.
    sqlite3_close(db);
}

TEST(MakeDataFile, RefusesToWriteOverAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("taken.db"));
    {
        // The inner scope closes the file, so its bytes are on disk before makedb is asked to use
        // the same name.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    EXPECT_THROW(makedb::makeEmptyDataFile(path), makedb::MakeDbError);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
    // A folder that does not exist must raise the same exception type as a name already taken.
    EXPECT_THROW(makedb::makeEmptyDataFile(dir.filePath(QStringLiteral("no/such/folder.db"))), makedb::MakeDbError);
}

// A file of the collector's named as the data file plus ".part" is not makedb's to remove: it
// keeps its bytes through a run that makes the file and through one that fails, and neither run
// leaves a working file of its own behind.
TEST(MakeDataFile, LeavesAFileNamedAsItsWorkingFileAlone)
{
    QTemporaryDir dir;
    const QByteArray theirs("the collector's own notes");
    // A failed assertion in here returns from the lambda only; the test itself goes on.
    auto keep = [&](const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(theirs);
    };
    auto bytesOf = [&](const QString& name) {
        QFile f(dir.filePath(name));
        // A file that cannot be opened gives a marker that differs from the expected bytes, so a
        // deleted file fails the comparison with a readable message.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    // Hidden files are included, so a leftover working file is seen even under a dot name. Sorting
    // by name gives the fixed order the expected lists use.
    auto everyName = [&] {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };

    keep(QStringLiteral("levydata.db.part"));
    makedb::makeEmptyDataFile(dir.filePath(QStringLiteral("levydata.db")));
    EXPECT_EQ(bytesOf(QStringLiteral("levydata.db.part")), theirs);
    EXPECT_EQ(everyName(), QStringList({"levydata.db", "levydata.db.part"}));

    keep(QStringLiteral("big.db.part"));
    makedb::DemoOptions tooMany;
    // One parcel over the limit is what makes this run fail.
    tooMany.parcels = makedb::MaxParcels + 1;
    EXPECT_THROW(makedb::makeDemoDataFile(dir.filePath(QStringLiteral("big.db")), tooMany), makedb::MakeDbError);
    EXPECT_EQ(bytesOf(QStringLiteral("big.db.part")), theirs);
    // big.db must be absent too: a failed run leaves neither a partial data file nor a working
    // file.
    EXPECT_EQ(everyName(), QStringList({"big.db.part", "levydata.db", "levydata.db.part"}));
}

TEST(SchemaSql, RunsInTheSqliteShell)
{
    // The shell may not be installed on the machine, in which case the test is skipped rather than
    // failed.
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        GTEST_SKIP() << "no sqlite3 shell";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shell.db"));
    QProcess p;
    p.setStandardInputFile(QStringLiteral(LK_SCHEMA_SQL));
    // With -bail the shell stops at the first failing statement and exits with an error; otherwise
    // it would carry on with the rest of the script.
    p.start(shell, {QStringLiteral("-bail"), path});
    // Waits at most 30 seconds. It also returns false when the process could not start.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    FileReader file(path);
    EXPECT_EQ(file.count("select count(*) from sqlite_master where type = 'table'"),
              static_cast<long long>(AllTables.size()));
}

// The rows a tool writes are judged as the program's writes are, each value as the kind it binds:
// a text (ASCII or not), a whole number, an amount; a row refused is not written.
TEST_F(EmptyFile, RowsAreJudgedAsTheProgramWritesThem)
{
    // Widths count characters, not bytes. A PCity of 35 letters with one two-byte letter takes 36
    // bytes and is accepted; 36 letters, 37 bytes, are refused, and the message says 36. Whole
    // numbers are welcome in an amount column, but 1.5 is refused in a whole-number column.
    const struct {
        const char* name;
        const char* column;
        // The alternative held decides which setter the loop calls, so each value is written with
        // its exact type.
        std::variant<std::string, std::int64_t, double> value;
        std::string refused;  // empty: written
    } cases[] = {
        {"a text at its width", "PState", std::string("PA"), {}},
        {"a text past it", "PState", std::string("PAX"),
         "The table LKReceipt would hold a PState of 3 characters; the program's PState holds 2 characters."},
        {"a text past it in letters of two bytes", "PCity", std::string(36, 'x').replace(0, 1, "\xc3\xa9"),
         "The table LKReceipt would hold a PCity of 36 characters; the program's PCity holds 35 characters."},
        {"the same at its width", "PCity", std::string(35, 'x').replace(0, 1, "\xc3\xa9"), {}},
        {"a code the readers know", "CPayFlag", std::string("F"), {}},
        {"one they do not", "CPayFlag", std::string("Q"),
         "The table LKReceipt would hold a CPayFlag of 'Q'; the program's CPayFlag holds D, F, P or a blank."},
        {"a version number", "AdjNo", std::int64_t(0), {}},
        {"one before the bill", "AdjNo", std::int64_t(-1),
         "The table LKReceipt would hold an AdjNo of -1; the program's AdjNo holds whole numbers from 0 to "
         "2,147,483,647."},
        {"a whole number in a column of amounts", "County", std::int64_t(12), {}},
        {"an amount", "County", 12.5, {}},
        {"an amount past what money holds", "County", 1e16,
         "The table LKReceipt would hold a County of 1.0e+16; the program's County runs from "
         "-922,337,203,685,477.50 to 922,337,203,685,477.50."},
        {"an amount in a column of whole numbers", "AdjNo", 1.5,
         "The table LKReceipt would hold an AdjNo of 1.5; the program's AdjNo holds whole numbers from 0 to "
         "2,147,483,647."},
        {"a text in a column of amounts", "County", std::string("12abc"),
         "The table LKReceipt would hold a County of '12abc'; the program's County holds a number."},
    };
    // Counts accepted rows and also numbers them: the first gets Recnum 201407200000, the next
    // 201407200001. A refused row leaves the count alone, so its number is used again by the next
    // case.
    int written = 0;
    // Held by pointer so the connection can be closed before the file is read back.
    auto file = std::make_unique<SqliteFile>(path, SqliteFile::Mode::ReadWrite);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makedb::RowInserter row(*file, "LKReceipt");
        // RDate must be set because a required date has no default; without it a row meant to be
        // accepted would be turned down for the wrong reason.
        row.set("Recnum", std::to_string(201407200000 + written)).set("BillNo", "    1").set("RDate", "2014-07-20");
        if (const auto* text = std::get_if<std::string>(&c.value))
            row.set(c.column, *text);
        else if (const auto* n = std::get_if<std::int64_t>(&c.value))
            row.setInt(c.column, *n);
        else
            row.setDouble(c.column, std::get<double>(c.value));
        // Both outcomes are checked. A row that should have been refused but goes in fails on its
        // non-empty message, and a good row that is refused fails because its expected message is
        // empty. The setters stand outside the try, so the refusal has to come from insert().
        try {
            row.insert();
            EXPECT_EQ(c.refused, "");
            ++written;
        } catch (const makedb::MakeDbError& e) {
            EXPECT_EQ(e.what(), c.refused);
        }
    }
    file.reset();
    // With the cases above, six rows are accepted and seven refused, so six must be found. A
    // refused row that reached the table anyway would make the count too high.
    EXPECT_EQ(FileReader(path).rows("select Recnum from LKReceipt").size(), std::size_t(written));
}
