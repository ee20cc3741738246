/*
 * Calls the distribution functions directly, without a window, and checks the rows, stamps, dates
 * and file bytes they leave. The fixture stores one receipt paid to county, township and school; a
 * test describes a run with run() and body(), hands it to DistributeReceipts and reads the tables
 * and files back. A second run passes the first one's number and date through shown(), as the
 * window would. The failure tests rest on one order: rows, stamps and dates are committed first
 * and the files take their names afterwards, so a failure before the commit leaves nothing and one
 * after it leaves a recorded distribution without its file.
 */
#include "EveryWriteFailing.h"
#include "SystemReason.h"
#include "DistributionFixture.h"
#include "SmallFileSystem.h"

#include "common/CommaSeparated.h"
#include "platform/WindowRegistry.h"
#include "db/ColumnBlocks.h"
#include "distribution/Distribution.h"
#include "distribution/frmREDistributeReceipts.h"

#include <cerrno>
#include <QDir>
#include <QFile>

namespace {

// A blank stamp, as wide as a key like "201401". A run looks for receipts whose stamp for the body
// is still blank.
const QString Six = QStringLiteral("      ");

// One run of the real estate kind for the installation of the fixture.
DistributionRun run(std::initializer_list<BodyRun> bodies)
{
    // District and ward open each line of the file ("14","1"), and the tax year gives the first
    // four digits of the key.
    DistributionRun r;
    r.district = "14";
    r.ward = "1";
    r.taxYear = "2014";
    r.bodies = bodies;
    return r;
}

// lastShown: the body's last distribution as the window showed it (none by default).
BodyRun body(Body b, int number, QDate date, bool addsToLast = false, LastDistribution lastShown = {})
{
    BodyRun r;
    r.body = b;
    r.number = number;
    r.date = date;
    // False opens a new number; true puts the receipts under the number given and moves that
    // number's date.
    r.addsToLast = addsToLast;
    r.shownLast = lastShown;
    return r;
}

// The last distribution to pass as lastShown: the number and date that the run before it recorded.
LastDistribution shown(int number, QDate date)
{
    LastDistribution last;
    last.number = number;
    last.date = date;
    return last;
}

} // namespace

// Holds one receipt with amounts for all three bodies, so a test can distribute it to one or
// several of them and see that each takes its own columns.
class REDistribution : public DistributionTest
{
protected:
    // The receipt's record number starts with its day, March 15, so the cut-off dates used below,
    // from March 20 on, all include it.
    void SetUp() override
    {
        DistributionTest::SetUp();
        // Paid county at discount, township at penalty, the first school installment at face.
        insertReceipt("LKReceipt", "201403150001",
                      {{"Control", "000101"}, {"BillNo", "  101"}, {"AdjNo", 2}, {"Name", "O'NEIL, ANN"},
                       {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"},
                       {"County", 100.0}, {"DCounty", -2.0}, {"Library", 5.0}, {"DLibrary", -0.1},
                       {"C1Face", 10.0}, {"DC1Face", -0.2}, {"Twp", 60.0}, {"PTwp", 6.0}, {"S1Face", 20.0},
                       {"PS1Face", 2.0}, {"School", 133.33}, {"Payment1", 133.33}, {"PenPayment1", 0.0},
                       {"CPayFlag", "D"}, {"TPayFlag", "P"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"},
                       {"Payor", "ANN O'NEIL"}, {"Checknum", "CASH"}});
    }

    // The row the body's distribution of the receipt above must hold, worked out by hand.
    QVariantMap expectedRow(const QString& table, const QString& cts)
    {
        // Holds what the three bodies' rows have in common. The amounts stay at the table's
        // defaults, and the caller fills in those of its own body; an amount copied into the wrong
        // body's row then shows up as a difference.
        QVariantMap e = defaults(table);
        e["CTS"] = cts;
        e["Control"] = "000101";
        e["BillNo"] = "  101";
        e["AdjNo"] = 2;
        e["Recnum"] = "201403150001";
        e["Name"] = "O'NEIL, ANN";
        e["Map3"] = "01";
        e["Map4"] = "002";
        e["Map5"] = "0003";
        // All six flags start as a blank; the caller sets the ones its body carries.
        for (const char* f : {"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag"})
            e[f] = " ";
        // Each row bears the stamp of its own body alone, although the receipt itself ends up with
        // all three.
        e["CDisbNum"] = e["TDisbNum"] = e["SDisbNum"] = Six;
        return e;
    }
};

// The basic case: one call with three bodies writes a row for each of them, stamps the receipt
// three times, records three dates and writes three files.
TEST_F(REDistribution, OneReceiptPaidToThreeBodiesGivesThreeWholeRowsStampsAndDates)
{
    const auto done = DistributeReceipts(database.db(), TaxKind::RealEstate,
                                         run({body(CountyBody, 1, {2014, 3, 31}), body(MunicipalBody, 1, {2014, 3, 31}),
                                              body(SchoolBody, 1, {2014, 3, 31})}));
    ASSERT_EQ(done.size(), 3);
    EXPECT_EQ(database.count("LKDistribution"), 3);

    // The county's row takes the County, Library and C1Face amounts with their discounts, and
    // nothing of the township or the school.
    QVariantMap county = expectedRow("LKDistribution", "C");
    county["County"] = 100.0;
    county["DCounty"] = -2.0;
    county["Library"] = 5.0;
    county["DLibrary"] = -0.1;
    county["C1Face"] = 10.0;
    county["DC1Face"] = -0.2;
    county["CPayFlag"] = "D";
    county["CDisbNum"] = "201401";
    expectRow(county, row("Select * from LKDistribution where CTS = 'C'"));

    // The S1Face amounts belong to the township's row, next to Twp, and not to the school's.
    QVariantMap twp = expectedRow("LKDistribution", "T");
    twp["Twp"] = 60.0;
    twp["PTwp"] = 6.0;
    twp["S1Face"] = 20.0;
    twp["PS1Face"] = 2.0;
    twp["TPayFlag"] = "P";
    twp["TDisbNum"] = "201401";
    expectRow(twp, row("Select * from LKDistribution where CTS = 'T'"));

    // Only the school row carries the installments and their flags.
    QVariantMap school = expectedRow("LKDistribution", "S");
    school["School"] = 133.33;
    school["Payment1"] = 133.33;
    school["SPayFlag"] = "I";
    school["Pay1Flag"] = "F";
    school["SDisbNum"] = "201401";
    expectRow(school, row("Select * from LKDistribution where CTS = 'S'"));

    // There is one receipt row for the three distribution rows, and it collects the stamp of each
    // body.
    const QVariantMap receipt = row("Select * from LKReceipt");
    EXPECT_EQ(receipt["CDisbNum"].toString(), "201401");
    EXPECT_EQ(receipt["TDisbNum"].toString(), "201401");
    EXPECT_EQ(receipt["SDisbNum"].toString(), "201401");
    // One date row for each body, all with number 1: the bodies number their distributions
    // separately.
    EXPECT_EQ(database.count("tbl_DisbDates", "DisbNum = 1 and DisbDate = '2014-03-31' and DisbType = 'RE'"), 3);

    // Each amount is followed by its difference from face: 100.00 with -2.00, then 5.00 with -.10,
    // then 10.00 with -.20.
    EXPECT_EQ(fileBytes(distFile("RE14County201401.txt")),
              "\"14\",\"1\",\"000101\",\"  101\",2,\"201403150001\",\"O'NEIL, ANN\",\"01\",\"002\",\"0003\","
              "100.00,-2.00,5.00,-.10,10.00,-.20,\"D\",\"201401\"\r\n");
    // The township was paid at penalty, so the place after 60.00 holds the penalty 6.00, where the
    // county's line has its discount. The pairs without an amount are still written, as .00, to
    // keep the number of fields fixed.
    EXPECT_EQ(fileBytes(distFile("RE14TwpBoroCity201401.txt")),
              "\"14\",\"1\",\"000101\",\"  101\",2,\"201403150001\",\"O'NEIL, ANN\",\"01\",\"002\",\"0003\","
              "60.00,6.00,20.00,2.00,.00,.00,.00,.00,\"P\",\"201401\"\r\n");
    // Payment1 holds the same 133.33 as School, but the line has the amount once. The four flags
    // are SPayFlag and the three installment flags, blank where no installment was paid.
    EXPECT_EQ(fileBytes(distFile("RE14School201401.txt")),
              "\"14\",\"1\",\"000101\",\"  101\",2,\"201403150001\",\"O'NEIL, ANN\",\"01\",\"002\",\"0003\","
              "133.33,.00,.00,.00,\"I\",\"F\",\" \",\" \",\"201401\"\r\n");

    // The same date again takes nothing: every row carries the stamps now.
    const auto again = DistributeReceipts(database.db(), TaxKind::RealEstate, run({body(CountyBody, 2, {2014, 3, 31}, false, shown(1, {2014, 3, 31}))}));
    // A run that finds nothing leaves no trace: no fourth date row and no empty file for number 2.
    EXPECT_EQ(again[0].receipts + again[0].voids, 0);
    EXPECT_EQ(database.count("tbl_DisbDates"), 3);
    EXPECT_FALSE(QFile::exists(distFile("RE14County201402.txt")));
}

// A receipt voided before its first distribution is not dropped. The run takes the receipt and its
// void together, and the two cancel out: 100.00 and -100.00, -2.00 and 2.00.
TEST_F(REDistribution, ReceiptVoidedBeforeDistributionIsTakenWithItsVoid)
{
    voidReceipt("LKReceipt", "LKVoidReceipt", "201403150001");
    DistributeReceipts(database.db(), TaxKind::RealEstate, run({body(CountyBody, 1, {2014, 3, 31})}));
    // The receipt's own row is still written although it has been voided.
    EXPECT_EQ(database.count("LKDistribution"), 1);

    // The void of a discount receipt: face amounts negative, the discount difference positive.
    QVariantMap v = expectedRow("LKVoidDistribution", "C");
    v["County"] = -100.0;
    v["DCounty"] = 2.0;
    v["Library"] = -5.0;
    v["DLibrary"] = 0.1;
    v["C1Face"] = -10.0;
    v["DC1Face"] = 0.2;
    v["CPayFlag"] = "D";
    v["CDisbNum"] = "201401";
    expectRow(v, row("Select * from LKVoidDistribution"));
    // The void has a stamp of its own, which keeps a later run from taking it again.
    EXPECT_EQ(row("Select * from LKVoidReceipt")["CDisbNum"].toString(), "201401");

    const QByteArray head = "\"14\",\"1\",\"000101\",\"  101\",2,\"201403150001\",\"O'NEIL, ANN\",\"01\",\"002\",\"0003\",";
    // Both lines go into one file, the receipt's first and the void's after it, with the same
    // record number and key.
    EXPECT_EQ(fileBytes(distFile("RE14County201401.txt")),
              head + "100.00,-2.00,5.00,-.10,10.00,-.20,\"D\",\"201401\"\r\n" + head
                  + "-100.00,2.00,-5.00,.10,-10.00,.20,\"D\",\"201401\"\r\n");
}

// Here the receipt went out under number 1 before it was voided. Its stamp keeps it from being
// taken twice, while the void's blank stamp brings the void into number 2, where it takes back
// what the county was given.
TEST_F(REDistribution, VoidOfAnEarlierDistributedReceiptGoesToTheNextDistribution)
{
    DistributeReceipts(database.db(), TaxKind::RealEstate, run({body(CountyBody, 1, {2014, 3, 31})}));
    voidReceipt("LKReceipt", "LKVoidReceipt", "201403150001");
    const auto done = DistributeReceipts(database.db(), TaxKind::RealEstate, run({body(CountyBody, 2, {2014, 4, 30}, false, shown(1, {2014, 3, 31}))}));
    EXPECT_EQ(done[0].receipts, 0);
    EXPECT_EQ(done[0].voids, 1);
    EXPECT_EQ(row("Select * from LKVoidDistribution")["CDisbNum"].toString(), "201402");
    EXPECT_TRUE(fileBytes(distFile("RE14County201402.txt")).contains("-100.00,2.00"));
    EXPECT_EQ(database.count("tbl_DisbDates", "CTS = 'C'"), 2);
}

// The cut-off date itself belongs to the run: with March 31 typed, a receipt of 20140331 is in and
// one of 20140401 is not.
TEST_F(REDistribution, CutOffDayTakenNextDayNot)
{
    insertReceipt("LKReceipt", "201403310007", {{"BillNo", "  102"}, {"County", 50.0}, {"CPayFlag", "F"}});
    insertReceipt("LKReceipt", "201404010001", {{"BillNo", "  103"}, {"County", 50.0}, {"CPayFlag", "F"}});
    // Paid nothing to the county: never taken by its pass.
    insertReceipt("LKReceipt", "201403200001", {{"BillNo", "  104"}, {"Twp", 50.0}, {"TPayFlag", "F"}});
    const auto done = DistributeReceipts(database.db(), TaxKind::RealEstate, run({body(CountyBody, 1, {2014, 3, 31})}));
    // The fixture's receipt of March 15 and the one of March 31.
    EXPECT_EQ(done[0].receipts, 2);
    EXPECT_EQ(database.count("LKReceipt", "CDisbNum = '201401'"), 2);
    EXPECT_EQ(row("Select * from LKReceipt where Recnum = '201404010001'")["CDisbNum"].toString(), Six);
    EXPECT_EQ(row("Select * from LKReceipt where Recnum = '201403200001'")["CDisbNum"].toString(), Six);
}

TEST_F(REDistribution, AddingToTheLastNumberMovesItsDateAndFileHoldsTheNewLinesOnly)
{
    DistributeReceipts(database.db(), TaxKind::RealEstate, run({body(CountyBody, 1, {2014, 3, 20})}));
    // Paid on March 25, between the two cut-offs, so the first run cannot have taken it and the
    // second must.
    insertReceipt("LKReceipt", "201403250001", {{"Control", "000099"}, {"BillNo", "   99"}, {"Name", "ZED"},
                                                {"County", 40.0}, {"CPayFlag", "F"}});
    // The same number 1 again, with addsToLast set and the date of the first run, March 20, as the
    // last one shown.
    DistributeReceipts(database.db(), TaxKind::RealEstate, run({body(CountyBody, 1, {2014, 3, 31}, true, shown(1, {2014, 3, 20}))}));
    // The existing date row is changed and no second one is added for the number.
    EXPECT_EQ(database.count("tbl_DisbDates"), 1);
    EXPECT_EQ(database.scalar("Select DisbDate from tbl_DisbDates").toString(), "2014-03-31");
    // The file of the first run is replaced, not appended to: the line of bill 101 is no longer in
    // it.
    const QByteArray added = "\"14\",\"1\",\"000099\",\"   99\",0,\"201403250001\",\"ZED\",\"\",\"\",\"\","
                             "40.00,.00,.00,.00,.00,.00,\"F\",\"201401\"\r\n";
    EXPECT_EQ(fileBytes(distFile("RE14County201401.txt")), added);

    // The recreate writes both runs, sorted by bill number; twice gives the same bytes.
    RecreateDistributionFiles(database.db(), TaxKind::RealEstate, {true, false, false}, "14", "1", "201401");
    // Bill numbers are right-aligned texts, so "   99" sorts before "  101": the third character
    // is a blank against a 1.
    const QByteArray both = added + "\"14\",\"1\",\"000101\",\"  101\",2,\"201403150001\",\"O'NEIL, ANN\",\"01\",\"002\","
                                    "\"0003\",100.00,-2.00,5.00,-.10,10.00,-.20,\"D\",\"201401\"\r\n";
    EXPECT_EQ(fileBytes(distFile("RE14County201401.txt")), both);
    RecreateDistributionFiles(database.db(), TaxKind::RealEstate, {true, false, false}, "14", "1", "201401");
    EXPECT_EQ(fileBytes(distFile("RE14County201401.txt")), both);
}

// The county's part of the run has gone through when the school's stamp is refused. Rows, stamps
// and files of the county must be undone as well, since a run counts for all its bodies or for
// none.
TEST_F(REDistribution, StampRefusedMidRunLeavesEverythingAsItWas)
{
    // An older file under the very name the county's new one would take, to show that a failed run
    // does not overwrite it.
    QFile old(distFile("RE14County201401.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier file\r\n");
    old.close();
    // Fires on updates of SDisbNum alone, so the county's stamp passes and the failure comes in
    // the middle of the run.
    database.exec("Create Trigger RefuseSchoolStamp Before Update Of SDisbNum On LKReceipt "
                  "Begin Select Raise(Abort, 'stamp refused'); End");
    try {
        DistributeReceipts(database.db(), TaxKind::RealEstate,
                           run({body(CountyBody, 1, {2014, 3, 31}), body(SchoolBody, 1, {2014, 3, 31})}));
        FAIL() << "the run went through";
    } catch (const DistributionFailure& f) {
        EXPECT_EQ(f.body(), SchoolBody);
        // A refusal SQLite gives in words of the data file's own (a trigger's) is one the program
        // does not know.
        EXPECT_EQ(f.cause().toStdString(), "The data file refused it for a reason this program does not know. Run "
                                           "Verify Data Integrity, then try again.");
    }
    EXPECT_EQ(database.count("LKDistribution"), 0);
    EXPECT_EQ(database.count("tbl_DisbDates"), 0);
    EXPECT_EQ(database.count("LKReceipt", "CDisbNum = '      '"), 1);
    EXPECT_EQ(fileBytes(distFile("RE14County201401.txt")), "earlier file\r\n");
    EXPECT_FALSE(QFile::exists(distFile("RE14School201401.txt")));
    // The older file is the single one in the folder, so no half-written file was left beside it.
    EXPECT_EQ(QDir(home.distributions()).entryList(QDir::Files).size(), 1);

    database.exec("Drop Trigger RefuseSchoolStamp");
    // The same run must succeed once the cause is gone. The query then looks for a receipt
    // recorded twice for one body, which leftovers of the failed attempt would cause.
    DistributeReceipts(database.db(), TaxKind::RealEstate,
                       run({body(CountyBody, 1, {2014, 3, 31}), body(SchoolBody, 1, {2014, 3, 31})}));
    for (const char* table : {"LKDistribution", "LKVoidDistribution"})
        EXPECT_EQ(database.scalar(QStringLiteral("Select count(*) from (Select CTS, Recnum from %1 group by CTS, Recnum "
                                                 "having count(*) > 1)").arg(table)).toInt(), 0);
    EXPECT_EQ(database.count("LKDistribution"), 2);
}

TEST_F(REDistribution, DuplicateUnderTheSameKeyIsReportedNotWritten)
{
    // A row left by an earlier broken run without its stamp on the receipt.
    database.insert("LKDistribution", {{"CTS", "C"}, {"Recnum", "201403150001"}, {"CDisbNum", "201401"},
                                       {"TDisbNum", Six}, {"SDisbNum", Six}});
    // The receipt's stamp is blank, so the run takes it and meets the row already there under the
    // same body, receipt and key. It has to stop with a message naming all of these instead of
    // adding the amounts a second time.
    try {
        DistributeReceipts(database.db(), TaxKind::RealEstate, run({body(CountyBody, 1, {2014, 3, 31})}));
        FAIL() << "the duplicate was written";
    } catch (const DistributionFailure& f) {
        EXPECT_EQ(f.cause(), "Receipt 201403150001 is already in distribution 201401 (LKDistribution).");
    }
    EXPECT_EQ(database.count("LKDistribution"), 1);
    EXPECT_EQ(database.count("tbl_DisbDates"), 0);
}

// The run does not create the folder itself; it fails before anything is committed, so the receipt
// can be distributed once the folder is back.
TEST_F(REDistribution, MissingDistributionsFolderChangesNothing)
{
    ASSERT_TRUE(QDir(home.distributions()).removeRecursively());
    EXPECT_THROW(DistributeReceipts(database.db(), TaxKind::RealEstate, run({body(CountyBody, 1, {2014, 3, 31})})),
                 DistributionFailure);
    EXPECT_EQ(database.count("LKDistribution"), 0);
    EXPECT_EQ(database.count("LKReceipt", "CDisbNum = '201401'"), 0);
    EXPECT_EQ(database.count("tbl_DisbDates"), 0);
    EXPECT_FALSE(QDir(home.distributions()).exists());
}

// A name stored with a tab, an escape, a vertical tab and a start of heading in it (an import, a
// paste): the file has blanks where they stood, the data file keeps what it holds.
TEST_F(REDistribution, ControlCharactersOfAStoredNameAreBlanksInTheFile)
{
    // The doubled apostrophe is SQL's way of writing one. The tab takes the place of the blank
    // before ANN, and three more control characters follow the name, which is why the file shows
    // ANN with three blanks behind it.
    database.exec("Update LKReceipt set Name = 'O''NEIL,' || char(9) || 'ANN' || char(27, 11, 1)");
    DistributeReceipts(database.db(), TaxKind::RealEstate, run({body(CountyBody, 1, {2014, 3, 31})}));
    EXPECT_EQ(fileBytes(distFile("RE14County201401.txt")),
              "\"14\",\"1\",\"000101\",\"  101\",2,\"201403150001\",\"O'NEIL, ANN   \",\"01\",\"002\",\"0003\","
              "100.00,-2.00,5.00,-.10,10.00,-.20,\"D\",\"201401\"\r\n");
    // The cleaning is done for the file only; the distribution row keeps the characters exactly as
    // stored.
    EXPECT_EQ(row("Select * from LKDistribution")["Name"].toString(), QStringLiteral("O'NEIL,\tANN\x1b\v\x01"));
}

// Builds the lines from a record in memory, with no data file, to pin down the byte layout for
// each body.
TEST(DistributionFileLine, GoldenBytesOfEachLayout)
{
    BillRecord r;
    // Sets the whole block of amounts to zero first, so a layout finds a value in each of its
    // amount columns; the list below then replaces some of them.
    for (const QString& c : ColumnBlocks::REAmountBlock)
        r.set(c, 0.0);
    for (const auto& [c, v] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"Control", "000007"}, {"BillNo", "    7"}, {"AdjNo", 0}, {"Recnum", "201403010002"},
             {"Name", QStringLiteral("JOS\u00c9 \"BUD\" SMITH, JR")}, {"Map3", "07"}, {"Map4", ""}, {"Map5", "0001"},
             {"County", 0.0}, {"DCounty", 0.0}, {"PCounty", 0.0}, {"Library", 0.5}, {"DLibrary", -0.4}, {"PLibrary", 0.0},
             {"Twp", 1234.5}, {"DTwp", 0.0}, {"PTwp", 123.45}, {"School", -0.4}, {"DSchool", 0.0}, {"PSchool", 0.0},
             {"CPayFlag", "F"}, {"TPayFlag", "P"}, {"SPayFlag", "F"}, {"Pay1Flag", " "}, {"Pay2Flag", " "},
             {"Pay3Flag", " "}})
        r.set(QString::fromLatin1(c), v);
    // The part the three layouts share. Double quotes inside the name become single ones, since
    // they would otherwise end the field, the comma stays because the field is quoted, and the
    // accented letter is the single Latin-1 byte C9.
    const QByteArray head = "\"14\",\"1\",\"000007\",\"    7\",0,\"201403010002\",\"JOS\xc9 'BUD' SMITH, JR\",\"07\",\"\",\"0001\",";
    // Amounts have no thousands separator (1234.50), and a value below one loses its zero but
    // keeps its sign (-0.4 gives -.40).
    const struct { Body body; QByteArray tail; } cases[] = {
        {CountyBody, ".00,.00,.50,-.40,.00,.00,\"F\",\"201403\"\r\n"},
        {MunicipalBody, "1234.50,123.45,.00,.00,.00,.00,.00,.00,\"P\",\"201403\"\r\n"},
        {SchoolBody, "-.40,.00,.00,.00,\"F\",\" \",\" \",\" \",\"201403\"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(bodyFileWord(c.body).toStdString());
        EXPECT_EQ(CommaFileBytes({DistributionFileLine(TaxKind::RealEstate, c.body, "14", "1", r, "201403")}),
                  head + c.tail);
    }
}

TEST_F(REDistribution, FileThatCannotBePutInPlaceAfterTheCommitIsReportedAsRecorded)
{
    // The folder goes away while the rows are written: the file cannot take its name after the commit.
    DistributionProgress progress;
    // The row callback is called while the distribution is still being written, which makes it the
    // place to pull the folder away before the commit.
    progress.row = [&](const QString&, bool) { QDir(home.path()).rename("Distributions", "Elsewhere"); };
    try {
        DistributeReceipts(database.db(), TaxKind::RealEstate, run({body(CountyBody, 1, {2014, 3, 31})}), progress);
        FAIL() << "the file was put in place";
    } catch (const DistributionFailure& f) {
        // Tells the caller that the rows stand. Distributing again would be the wrong answer here;
        // the file has to be recreated from the rows.
        EXPECT_TRUE(f.recorded());
        // Compares the beginning only, because a reason that depends on the system follows it.
        EXPECT_TRUE(distributionFailureText(f).startsWith(
            "The distribution was recorded, but the County distribution file could not be put in place; "
            "Recreate Distribution File writes it again.\n"));
    }
    EXPECT_EQ(database.count("LKDistribution"), 1);
    EXPECT_EQ(database.count("tbl_DisbDates"), 1);
    EXPECT_FALSE(QFile::exists(distFile("RE14County201401.txt")));
}

// A distribution to three bodies, failed at each of its writes to the data file on a full disk and
// on a failing one: its rows, stamps, dates and files are all there or none is, as it says.
TEST_F(REDistribution, EveryFailingWriteLeavesTheDistributionWholeOrAbsent)
{
    // These names are used twice in each attempt: to clear the files beforehand and to look for
    // them afterwards.
    const QStringList files = {distFile("RE14County201401.txt"), distFile("RE14TwpBoroCity201401.txt"),
                               distFile("RE14School201401.txt")};
    // The helper runs the function again for each write it makes fail. Files of an earlier attempt
    // have to go first, or they would be mistaken for output of the current one.
    ExpectWholeOrAbsentAtEveryWrite(database, [&] {
        for (const QString& f : files)
            QFile::remove(f);
        // Stays true when nothing is thrown. After a failure the exception decides, since a run
        // can also fail once its rows are committed.
        bool recorded = true;
        try {
            DistributeReceipts(database.db(), TaxKind::RealEstate,
                               run({body(CountyBody, 1, {2014, 3, 31}), body(MunicipalBody, 1, {2014, 3, 31}),
                                    body(SchoolBody, 1, {2014, 3, 31})}));
        } catch (const DistributionFailure& f) {
            recorded = f.recorded();
        }
        for (const QString& f : files)
            EXPECT_EQ(QFile::exists(f), recorded) << f.toStdString();
        // The answer goes back to the helper, so the data file is held to the same claim as the
        // three files.
        return recorded;
    });
    // In the end one whole distribution stands, with a row and a date for each of the three
    // bodies; the failed attempts added none.
    EXPECT_EQ(database.count("LKDistribution"), 3);
    EXPECT_EQ(database.count("tbl_DisbDates"), 3);
}

TEST_F(REDistribution, FullDistributionsFolderNamesTheSystemsReasonAndChangesNothing)
{
    // A separate small file system, so that the disk can really be filled. Where it cannot be set
    // up, the test is skipped with the reason.
    SmallFileSystem small(64);
    if (!small.ok())
        GTEST_SKIP() << small.why().toStdString();
    // The Distributions folder lies on a disk with no room left.
    ASSERT_TRUE(QDir(home.distributions()).removeRecursively());
    // The folder had to be removed first, because a link cannot be created under a name already in
    // use.
    ASSERT_TRUE(QFile::link(small.path(), home.distributions()));
    {
        // Unbuffered, so each write reaches the file system at once and a full disk shows in its
        // result, not later when the file is closed.
        QFile filler(small.path() + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // The loop needs no body: a short write still counts as progress, and the first write that
        // stores nothing ends it.
        while (filler.write(QByteArray(4096, 'f')) > 0) {
        }
    }
    try {
        DistributeReceipts(database.db(), TaxKind::RealEstate, run({body(CountyBody, 9, {2014, 3, 31})}));
        FAIL() << "the run went through";
    } catch (const DistributionFailure& f) {
        // The message must name the file, whose number 9 gives the key 201409, and end with the
        // system's own words for a full disk.
        EXPECT_TRUE(saysWithReason(distributionFailureText(f),
                                   "Nothing was distributed: the County distribution failed.\n"
                                       + distFile("RE14County201409.txt") + ": " + Reason,
                                   ENOSPC));
    }
    EXPECT_EQ(database.count("LKDistribution"), 0);
    EXPECT_EQ(database.count("LKReceipt", "CDisbNum = '      '"), 1);
    EXPECT_EQ(database.count("tbl_DisbDates"), 0);
    // Hidden files are listed too, so a temporary file left under a hidden name would also be
    // noticed.
    EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"filler"});
}
