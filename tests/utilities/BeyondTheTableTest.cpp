#include "CollectorHands.h"
#include "DataFileRows.h"
#include "PrintedByHand.h"
#include "VerifyDataFixture.h"

#include "db/DatabaseConnection.h"
#include "utilities/frmBackupData.h"
#include "utilities/frmRestoreData.h"
#include "utilities/frmVerifyData.h"

#include "TempHome.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTest>

// A data file as an earlier version or another tool leaves it, holding values beyond what the
// program writes in their columns: Verify Data Integrity mends what a writer carrying the value
// over would bring within the table and names the rest, row by row; Backup Database tells a backup
// as made successfully only when its restore takes it.
namespace {

void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const QString City40 = QStringLiteral("NORTH WESTMORELAND HEIGHTS TOWNSHIP EAST");  // 40 characters
const QString AmountRange = QStringLiteral("-922,337,203,685,477.50 to 922,337,203,685,477.50");

class BeyondTheTable : public VerifyDataFixture
{
protected:
    void SetUp() override
    {
        VerifyDataFixture::SetUp();
        main.resize(1200, 900);
        ASSERT_TRUE(ShownActive(main));
    }
    // A paid bill with an adjustment and an address change, and its county receipt, each row
    // otherwise as the program writes it.
    void insertBill14()
    {
        database.insert("LKMaster", {{"BillNo", "   14"}, {"Control", "000014"}, {"Name", "DOE JANE"},
                                     {"City", "OSTREY"}, {"State", "PA"}, {"County", 80.25}, {"CPayFlag", "F"},
                                     {"AdjFlag", "A"}, {"Pay1Flag", "F"}});
        database.insert("LKAdjust", {{"BillNo", "   14"}, {"Control", "000014"}, {"AdjNo", 1}, {"Name", "DOE JANE"},
                                     {"AdjDate", "2014-04-01"}, {"County", 80.25}, {"AAFlag", "A"}});
        database.insert("LKAddress", {{"BillNo", "   14"}, {"Control", "000014"}, {"AddrID", 1}, {"Name", "DOE JANE"},
                                      {"ADate", "2014-04-02"}, {"USPS", "1"}});
        database.insert("LKReceipt", {{"BillNo", "   14"}, {"Control", "000014"}, {"Recnum", "201405010001"},
                                      {"RDate", "2014-05-01"}, {"County", 80.25}, {"CPayFlag", "F"}});
        database.insert("PCVoidReceipt", {{"BillNo", "   12"}, {"Recnum", "201407200001"}, {"Name", "ROE RICHARD"},
                                          {"RDate", "2014-07-20"}, {"VDate", "2014-07-21"}, {"CPerCapita", 10.0},
                                          {"CPayFlag", "F"}, {"PCity", "OSTREY"}, {"PState", "PA"}, {"SysDate", "2014-07-21"}});
    }
    // The one row of each table the cases touch, whole.
    std::vector<QVariantMap> rowsNow()
    {
        std::vector<QVariantMap> rows;
        for (const char* table : {"LKMaster", "LKAdjust", "LKAddress", "LKReceipt", "PCVoidReceipt"}) {
            EXPECT_EQ(database.count(QString::fromLatin1(table)), 1) << table;
            rows.push_back(database.row(QStringLiteral("Select * from %1").arg(table)));
        }
        return rows;
    }
    void verifyByHand()
    {
        QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
        hands::click(w->cmdVerify);
        processDeletes();
        EXPECT_FALSE(w);
    }
    QString backupPath() const { return database.folder() + QStringLiteral("/levykeep.bkp"); }

    TempHome home;
};

} // namespace

// One value of each kind Verify mends: a City past its width on the bill, a payor's State of three
// letters on a voided receipt, an adjustment's AAFlag and an address change's USPS outside their
// lists. Each is brought within the table, told in the log and the run's last message; nothing
// else of any row changes. The backup then made restores.
TEST_F(BeyondTheTable, VerifyMendsWhatCarryingOverMendsAndTheBackupThenRestores)
{
    insertBill14();
    database.execDirect("Update LKMaster set City = '" + City40 + "'");
    database.execDirect("Update PCVoidReceipt set PState = 'PAX'");
    database.execDirect("Update LKAdjust set AAFlag = 'Y'");
    database.execDirect("Update LKAddress set USPS = '2'");
    std::vector<QVariantMap> expected = rowsNow();
    expected[0]["City"] = "NORTH WESTMORELAND HEIGHTS TOWNSHIP";  // its first 35 characters
    expected[1]["AAFlag"] = "";
    expected[2]["USPS"] = "";
    expected[4]["PState"] = "PA";

    verifyByHand();

    EXPECT_EQ(log().printedTexts(),
              (QStringList{
                  "The table LKAddress holds a USPS of '2' in bill 14; the program's USPS holds 1, 0 or a blank.",
                  "Status: REPAIRED",
                  "Action required by user: Check the USPS of bill 14 in LKAddress, changed from '2' to a blank.",
                  "The table LKAdjust holds an AAFlag of 'Y' in bill 14; the program's AAFlag holds A or a blank.",
                  "Status: REPAIRED",
                  "Action required by user: Check the AAFlag of bill 14 in LKAdjust, changed from 'Y' to a blank.",
                  "The table LKMaster holds a City of 40 characters in bill 14; the program's City holds 35 "
                  "characters.",
                  "Status: REPAIRED",
                  // 161 characters of 96 twips, on a page 15,120 twips wide: 157 to a line.
                  "Action required by user: Check the City of bill 14 in LKMaster, changed from 'NORTH WESTMORELAND "
                  "HEIGHTS TOWNSHIP EAST' to 'NORTH WESTMORELAND HEIGHTS ",
                  "TOWNSHIP'.",
                  "The table PCVoidReceipt holds a PState of 3 characters in receipt 2014-07-20-0001; the program's "
                  "PState holds 2 characters.",
                  "Status: REPAIRED",
                  "Action required by user: Check the PState of receipt 2014-07-20-0001 in PCVoidReceipt, changed "
                  "from 'PAX' to 'PA'.",
              }));
    ASSERT_EQ(dialogs.shown().size(), 1u) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.shown()[0].title, "Verify Data Integrity");
    EXPECT_EQ(dialogs.shown()[0].text,
              "Data Integrity Check Completed. The data file held values beyond what the program writes in their "
              "columns.\n\n"
              "Mended, as the log shows:\n"
              "The USPS of bill 14 in LKAddress was changed from '2' to a blank.\n"
              "The AAFlag of bill 14 in LKAdjust was changed from 'Y' to a blank.\n"
              "The City of bill 14 in LKMaster was changed from 'NORTH WESTMORELAND HEIGHTS TOWNSHIP EAST' to 'NORTH "
              "WESTMORELAND HEIGHTS TOWNSHIP'.\n"
              "The PState of receipt 2014-07-20-0001 in PCVoidReceipt was changed from 'PAX' to 'PA'.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Information);
    const std::vector<QVariantMap> mended = rowsNow();
    ASSERT_EQ(mended.size(), expected.size());
    for (std::size_t i = 0; i < mended.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectWholeRow(mended[i], expected[i]);
    }
    // The amounts, pay flags and dates as SQLite stores them, byte for byte.
    EXPECT_EQ(directRows(database.dataFile(), "select quote(County), typeof(County), hex(CPayFlag), hex(Pay1Flag), "
                                              "hex(AdjFlag) from LKMaster"),
              (std::vector<QStringList>{{"80.25", "real", "46", "46", "41"}}));
    EXPECT_EQ(directRows(database.dataFile(), "select hex(RDate), quote(County), typeof(County), hex(CPayFlag) from "
                                              "LKReceipt"),
              (std::vector<QStringList>{{"323031342D30352D3031", "80.25", "real", "46"}}));
    EXPECT_EQ(directRows(database.dataFile(), "select hex(AdjDate), quote(County), typeof(County) from LKAdjust"),
              (std::vector<QStringList>{{"323031342D30342D3031", "80.25", "real"}}));
    EXPECT_EQ(directRows(database.dataFile(), "select hex(RDate), hex(VDate), quote(CPerCapita), hex(CPayFlag) from "
                                              "PCVoidReceipt"),
              (std::vector<QStringList>{{"323031342D30372D3230", "323031342D30372D3231", "10.0", "46"}}));

    // Backed up and restored through their windows.
    dialogs.clear();
    QTest::mouseClick(ShowWindow<frmBackupData>().cmdBackup, Qt::LeftButton);
    processDeletes();
    EXPECT_EQ(dialogs.texts(), QStringList{"Your data has been backed up successfully!"});
    const QStringList backedUp = rowsOf(database.dataFile());
    database.execDirect("Update LKMaster set Name = 'CHANGED AFTER'");
    dialogs.clear();
    dialogs.answer(DialogAnswer::Yes);
    QTest::mouseClick(ShowWindow<frmRestoreData>().cmdRestore, Qt::LeftButton);
    processDeletes();
    EXPECT_EQ(dialogs.texts().value(1), "Your data has been restored successfully!")
        << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(rowsOf(database.dataFile()), backedUp);
}

// A City of 255 characters, apostrophes and letters beyond the basic plane in it, mended by the
// run: its log entry names the old value by its first 40 characters and the new one whole, its
// long line going on below at the blanks, every line inside the page.
TEST_F(BeyondTheTable, AMendOfAWideValuePrintsWithinThePage)
{
    insertBill14();
    const QString script = QString::fromUtf8("\xF0\x9D\x92\x9C\xF0\x9D\x92\x9E");  // two letters, four halves
    // 18 characters, its apostrophe doubled as SQL and the log's quotes write it.
    const QString quotedPart = "D''ARCY " + script + " HEIGHTS ";
    database.execDirect("Update LKMaster set City = '" + quotedPart.repeated(14) + "END'");  // 255 characters

    verifyByHand();

    const QString action = "Action required by user: Check the City of bill 14 in LKMaster, changed from '"
                           + quotedPart.repeated(2) + "D''AR'... to 'D''ARCY " + script + " HEIGHTS D''ARCY "
                           + script + " HEIGHTS'.";
    const QStringList printed = log().printedTexts();
    ASSERT_GE(printed.size(), 4) << printed.join('|').toStdString();
    EXPECT_EQ(printed[0],
              "The table LKMaster holds a City of 255 characters in bill 14; the program's City holds 35 characters.");
    EXPECT_EQ(printed[1], "Status: REPAIRED");
    EXPECT_EQ(printed.mid(2).join(QString()), action);
    // At blanks: every line of the action but its last ends with one.
    for (const QString& run : printed.mid(2, printed.size() - 3))
        EXPECT_TRUE(run.endsWith(' ')) << run.toStdString();
    EXPECT_EQ(log().pastPrintableEdge(), QStringList());
    EXPECT_EQ(log().overprinted(), QStringList());
    for (const auto& t : log().texts())
        EXPECT_EQ(t.x, 0);
    EXPECT_EQ(database.row("Select City from LKMaster")["City"],
              "D'ARCY " + script + " HEIGHTS D'ARCY " + script + " HEIGHTS");
}

// A City of 20,000 characters is named by its first characters in the log and in the run's last
// box, as every finding names a value; the run goes through.
TEST_F(BeyondTheTable, AMendOfAVeryLongValueNamesItsFirstCharacters)
{
    insertBill14();
    database.execDirect("Update LKMaster set City = '" + QString("AB ").repeated(6666) + "AB'");  // 20,000

    verifyByHand();

    const QString change = "City of bill 14 in LKMaster%1 from 'AB AB AB AB AB AB AB AB AB AB AB AB AB A'... to 'AB "
                           "AB AB AB AB AB AB AB AB AB AB AB'.";
    const QStringList printed = log().printedTexts();
    ASSERT_GE(printed.size(), 3) << printed.join('|').toStdString();
    EXPECT_EQ(printed[0], "The table LKMaster holds a City of 20,000 characters in bill 14; the program's City "
                          "holds 35 characters.");
    EXPECT_EQ(printed[1], "Status: REPAIRED");
    EXPECT_EQ(printed.mid(2).join(QString()), "Action required by user: Check the " + change.arg(", changed"));
    EXPECT_EQ(log().pastPrintableEdge(), QStringList());
    ASSERT_EQ(dialogs.shown().size(), 1u) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.shown()[0].text,
              "Data Integrity Check Completed. The data file held values beyond what the program writes in their "
              "columns.\n\nMended, as the log shows:\nThe "
                  + change.arg(" was changed"));
    EXPECT_EQ(database.row("Select City from LKMaster")["City"], "AB AB AB AB AB AB AB AB AB AB AB AB");
}

// A pay flag, an amount and a date beyond the table are never changed: each is named, row by row,
// in one box, and the run does not call itself a success.
TEST_F(BeyondTheTable, VerifyNamesWhatItMustNotMendAndChangesNothing)
{
    insertBill14();
    database.execDirect("Update LKMaster set School = 1e300");
    database.execDirect("Update LKReceipt set CPayFlag = 'Q', RDate = '2014-02-30'");
    const std::vector<QVariantMap> before = rowsNow();

    verifyByHand();

    const QString range = AmountRange;
    EXPECT_EQ(dialogs.texts(),
              (QStringList{
                  "The table LKMaster holds a School of 1.0e+300 in bill 14; the program's School runs from " + range
                      + ".\n"
                        "The table LKReceipt holds an RDate of '2014-02-30' in receipt 2014-05-01-0001; the program's "
                        "RDate holds a calendar day, as yyyy-mm-dd.\n"
                        "The table LKReceipt holds a CPayFlag of 'Q' in receipt 2014-05-01-0001; the program's "
                        "CPayFlag holds D, F, P or a blank.\n\n"
                        "None of them was changed. Call Support.",
                  "Data Integrity Check Completed. The data file held values beyond what the program writes in their "
                  "columns.\n\n"
                  "Left as they are:\n"
                  "The School of bill 14 in LKMaster, 1.0e+300, was not changed.\n"
                  "The RDate of receipt 2014-05-01-0001 in LKReceipt, '2014-02-30', was not changed.\n"
                  "The CPayFlag of receipt 2014-05-01-0001 in LKReceipt, 'Q', was not changed.\n\n"
                  "A backup of this file will not restore until they are corrected. Call Support.",
              }));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, "Verify Data");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    EXPECT_EQ(dialogs.shown()[1].title, "Verify Data Integrity");
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Exclamation);
    EXPECT_EQ(log().printedTexts(), QStringList());
    const std::vector<QVariantMap> after = rowsNow();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectWholeRow(after[i], before[i]);
    }
}

// A receipt of bill 3 whose BillNo is past its width matches no bill exactly, though it may be bill
// 3's: the flag pass leaves the bill's pay flags as they are (none of its shares is called an
// incomplete receipt), and the receipts pass does not call bill 3's receipts mismatched; the
// receipt is named, left as it is.
TEST_F(BeyondTheTable, ARepairNeverDecidesFromAReceiptWhoseBillNumberIsBeyondTheTable)
{
    database.insert("LKMaster", {{"BillNo", "    3"}, {"Control", "000003"}, {"Name", "DOE JOHN"}, {"County", 80.25},
                                 {"Twp", 20.0}, {"School", 140.0}, {"CPayFlag", "P"}, {"TPayFlag", "P"}, {"SPayFlag", "F"}});
    database.insert("LKReceipt", {{"BillNo", "    3 "}, {"Control", "000003"}, {"Recnum", "201405010001"},
                                  {"RDate", "2014-05-01"}, {"County", 80.25}, {"Twp", 20.0}, {"School", 140.0},
                                  {"CPayFlag", "P"}, {"TPayFlag", "P"}, {"SPayFlag", "F"}});
    const QVariantMap bill = database.row("Select * from LKMaster");
    const QVariantMap receipt = database.row("Select * from LKReceipt");

    verifyByHand();

    EXPECT_EQ(dialogs.texts(),
              (QStringList{
                  "The table LKReceipt holds a BillNo of 6 characters in receipt 2014-05-01-0001; the program's BillNo "
                  "holds 5 characters. It was not changed. Call Support.",
                  "Data Integrity Check Completed. The data file held values beyond what the program writes in their "
                  "columns.\n\n"
                  "Left as they are:\n"
                  "The BillNo of receipt 2014-05-01-0001 in LKReceipt, '    3 ', was not changed.\n\n"
                  "A backup of this file will not restore until they are corrected. Call Support.",
              }));
    EXPECT_EQ(log().printedTexts(), QStringList());
    ExpectWholeRow(database.row("Select * from LKMaster"), bill);
    ExpectWholeRow(database.row("Select * from LKReceipt"), receipt);
}

// Backup Database judges the copy it made as the restore would: a file whose restore would be
// refused is backed up (the copy is the file as it stands) but not told as successful; the words
// name the value and its row and say whether Verify Data Integrity mends it.
TEST_F(BeyondTheTable, BackupThatWouldNotRestoreIsNotToldAsSuccessful)
{
    insertBill14();
    const struct {
        const char* name;
        const char* update;
        QString told;
    } cases[] = {
        {"a pay flag Verify does not change", "Update LKReceipt set CPayFlag = 'Q'",
         "The table LKReceipt holds a CPayFlag of 'Q' in receipt 2014-05-01-0001; the program's CPayFlag holds D, F, "
         "P or a blank.\n\nVerify Data Integrity does not change this value. Call Support to have it corrected, then "
         "back up again."},
        {"a city Verify mends", "Update LKMaster set City = 'NORTH WESTMORELAND HEIGHTS TOWNSHIP EAST'",
         "The table LKMaster holds a City of 40 characters in bill 14; the program's City holds 35 characters.\n\n"
         "Run Verify Data Integrity in the Utilities menu, which mends it, then back up again."},
        {"a city Verify mends beside a pay flag it does not",
         "Update LKMaster set City = 'NORTH WESTMORELAND HEIGHTS TOWNSHIP EAST'; Update LKReceipt set CPayFlag = 'Q'",
         "The table LKMaster holds a City of 40 characters in bill 14; the program's City holds 35 characters.\n\n"
         "Run Verify Data Integrity in the Utilities menu, which mends it, then back up again. The file also holds "
         "values that Verify Data Integrity does not change; it names them. Call Support."},
    };
    const QVariantMap receipt = database.row("Select * from LKReceipt");
    const QVariantMap bill = database.row("Select * from LKMaster");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        database.execDirect("Update LKReceipt set CPayFlag = 'F'");
        database.execDirect("Update LKMaster set City = 'OSTREY'");
        database.execDirect(c.update);
        QFile::remove(backupPath());
        dialogs.clear();
        QTest::mouseClick(ShowWindow<frmBackupData>().cmdBackup, Qt::LeftButton);
        processDeletes();
        ASSERT_EQ(dialogs.shown().size(), 1u) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(dialogs.shown()[0].title, "Backup Levykeep Database");
        EXPECT_EQ(dialogs.shown()[0].text, "Your data has been backed up to " + backupPath()
                                               + ", but this backup would not restore: " + c.told);
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        EXPECT_FALSE(windows().isLoaded<frmBackupData>());
        // The copy is kept, the file as it stands.
        EXPECT_EQ(rowsOf(backupPath()), rowsOf(database.dataFile()));
        ASSERT_TRUE(Connection().isOpen());
    }
    database.execDirect("Update LKReceipt set CPayFlag = 'F'");
    database.execDirect("Update LKMaster set City = 'OSTREY'");
    ExpectWholeRow(database.row("Select * from LKReceipt"), receipt);
    ExpectWholeRow(database.row("Select * from LKMaster"), bill);
    dialogs.clear();
    QTest::mouseClick(ShowWindow<frmBackupData>().cmdBackup, Qt::LeftButton);
    processDeletes();
    EXPECT_EQ(dialogs.texts(), QStringList{"Your data has been backed up successfully!"});
}

// A file with many values beyond the table ends the run with a box that lists the first twenty of
// each kind and counts the rest.
TEST(VerifyCompletion, LongListsAreCutAtTwenty)
{
    ValuesBeyondTheTable values;
    for (int i = 1; i <= 22; ++i)
        values.mended << QStringLiteral("M%1.").arg(i);
    values.leftAsTheyAre << "L1.";
    QStringList first;
    for (int i = 1; i <= 20; ++i)
        first << QStringLiteral("M%1.").arg(i);
    EXPECT_EQ(verifyCompletionText(values),
              "Data Integrity Check Completed. The data file held values beyond what the program writes in their "
              "columns.\n\nMended, as the log shows:\n"
                  + first.join('\n')
                  + "\n... and 2 more.\n\nLeft as they are:\nL1.\n\nA backup of this file will not restore until "
                    "they are corrected. Call Support.");
    EXPECT_EQ(verifyCompletionText({}), "Data Integrity Check Completed Succesfully!");
}

// The checks' repairs join the last box by the first line of each log entry, after the mended
// values and before those left, twenty at most.
TEST(VerifyCompletion, RepairsAreToldByTheirFindingsAndCutAtTwenty)
{
    std::vector<RepairEntry> repairs;
    QStringList first;
    for (int i = 1; i <= 21; ++i) {
        repairs.push_back({QStringLiteral("F%1.").arg(i), QStringLiteral("Action required by user: A%1.").arg(i)});
        if (i <= 20)
            first << QStringLiteral("F%1.").arg(i);
    }
    EXPECT_EQ(verifyCompletionText({}, repairs),
              "Data Integrity Check Completed Succesfully!\n\nRepaired, as the log shows:\n" + first.join('\n')
                  + "\n... and 1 more.");
    ValuesBeyondTheTable values;
    values.mended << "M1.";
    values.leftAsTheyAre << "L1.";
    EXPECT_EQ(verifyCompletionText(values, {repairs[0]}),
              "Data Integrity Check Completed. The data file held values beyond what the program writes in their "
              "columns.\n\nMended, as the log shows:\nM1.\n\nRepaired, as the log shows:\nF1.\n\nLeft as they are:\n"
              "L1.\n\nA backup of this file will not restore until they are corrected. Call Support.");
}
