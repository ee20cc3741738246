#include "CollectorHands.h"
#include "DataFileRows.h"
#include "PrintedByHand.h"
#include "VerifyDataFixture.h"

#include "db/DatabaseConnection.h"
#include "utilities/frmVerifyData.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

// A data file another tool left holding codes that decide what is owed (an Exempt "EX", an
// HFFlag "AB", a TPayFlag "Q" with no receipt) and county special taxes that are no amounts
// ("abc", 1e300). The program starts on it and Verify Data Integrity runs: no deciding value is
// changed or copied, and what Verify says it left is what the file holds when it ends.
namespace {

const QString AmountRange = QStringLiteral("-922,337,203,685,477.50 to 922,337,203,685,477.50");
const QString City36 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

class VerifyByTheTable : public VerifyDataFixture
{
protected:
    void SetUp() override
    {
        VerifyDataFixture::SetUp();
        const auto bill = [&](const QString& billNo, const QString& control, QVariantMap more) {
            more["BillNo"] = billNo;
            more["Control"] = control;
            more["Name"] = "DOE JANE";
            more["CPayFlag"] = more.value("CPayFlag", " ");
            more["TPayFlag"] = more.value("TPayFlag", " ");
            more["SPayFlag"] = more.value("SPayFlag", " ");
            database.insert("LKMaster", more);
        };
        bill("   14", "000014", {{"Exempt", "EX"}});
        bill("   15", "000015", {{"HFFlag", "AB"}, {"City", City36}});
        bill("   26", "000026", {{"TPayFlag", "Q"}, {"Twp", 12.5}});
        bill("   27", "000027", {{"CPayFlag", "F"}, {"County", 80.0}});
        for (const char* billNo : {"   30", "   31", "   32"})
            bill(billNo, "0000" + QString(billNo).trimmed(), {{"AdjFlag", "A"}});
        const auto version = [&](const char* billNo, const QVariant& face, double discount, double penalty) {
            database.insert("LKAdjust", {{"BillNo", billNo}, {"AdjNo", 1}, {"AdjDate", "2014-04-01"},
                                         {"Name", "DOE JANE"}, {"C1Face", face}, {"DC1Face", discount},
                                         {"PC1Face", penalty}});
        };
        version("   30", "abc", 0.5, 0.5);
        version("   31", 1e300, 1.0, 1.0);
        version("   32", 2.5, 2.0, 3.0);
    }
    std::vector<QStringList> specialTaxes()
    {
        return directRows(database.dataFile(), "select BillNo, quote(C1Face), typeof(C1Face), quote(DC1Face), "
                                               "quote(PC1Face) from LKAdjust order by BillNo");
    }
    // Each deciding value of the bills, as SQLite stores it.
    std::vector<QStringList> decidingValues()
    {
        return directRows(database.dataFile(), "select BillNo, hex(Exempt), hex(HFFlag), hex(AAFlag), hex(CPayFlag), "
                                               "hex(TPayFlag), hex(SPayFlag), hex(AdjFlag) from LKMaster order by BillNo");
    }
    void verifyByHand()
    {
        QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
        hands::click(w->cmdVerify);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w);
    }
};

} // namespace

TEST_F(VerifyByTheTable, StartUpAndVerifyChangeNoDecidingValueAndSayWhatTheFileHolds)
{
    // The program starts on the file: the start-up repair copies only an amount within the table.
    Connection().close();
    ASSERT_TRUE(main.MDIForm_Load());
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(specialTaxes(), (std::vector<QStringList>{{"   30", "'abc'", "text", "0.5", "0.5"},
                                                        {"   31", "1.0e+300", "real", "1.0", "1.0"},
                                                        {"   32", "2.5", "real", "2.5", "2.5"}}));
    const std::vector<QStringList> deciding = decidingValues();
    EXPECT_EQ(deciding, (std::vector<QStringList>{{"   14", "4558", "", "", "20", "20", "20", ""},
                                                  {"   15", "", "4142", "", "20", "20", "20", ""},
                                                  {"   26", "", "", "", "20", "51", "20", ""},
                                                  {"   27", "", "", "", "46", "20", "20", ""},
                                                  {"   30", "", "", "", "20", "20", "20", "41"},
                                                  {"   31", "", "", "", "20", "20", "20", "41"},
                                                  {"   32", "", "", "", "20", "20", "20", "41"}}));
    const QVariantMap bill15 = database.row("Select * from LKMaster where BillNo = '   15'");
    const QVariantMap bill26 = database.row("Select * from LKMaster where BillNo = '   26'");
    main.resize(1200, 900);
    ASSERT_TRUE(ShownActive(main));

    verifyByHand();

    // Two values beyond the table in the versions, not six; the three deciding codes; none changed.
    const QStringList left = {
        "The table LKAdjust holds a C1Face of 'abc' in bill 30; the program's C1Face holds a number.",
        "The table LKAdjust holds a C1Face of 1.0e+300 in bill 31; the program's C1Face runs from " + AmountRange + ".",
        "The table LKMaster holds an Exempt of 'EX' in bill 14; the program's Exempt holds E, N or a blank.",
        "The table LKMaster holds an HFFlag of 'AB' in bill 15; the program's HFFlag holds A or a blank.",
        "The table LKMaster holds a TPayFlag of 'Q' in bill 26; the program's TPayFlag holds D, F, P, X or a blank.",
    };
    const QString mended = "The City of bill 15 in LKMaster was changed from '" + City36 + "' to '" + City36.left(35)
                           + "'.";
    const QString completion =
        "Data Integrity Check Completed. The data file held values beyond what the program writes in their "
        "columns.\n\nMended, as the log shows:\n"
        + mended
        + "\n\nRepaired, as the log shows:\nReal Estate Bill #    27 has an incomplete COUNTY RECEIPT."
          "\n\nLeft as they are:\n"
          "The C1Face of bill 30 in LKAdjust, 'abc', was not changed.\n"
          "The C1Face of bill 31 in LKAdjust, 1.0e+300, was not changed.\n"
          "The Exempt of bill 14 in LKMaster, 'EX', was not changed.\n"
          "The HFFlag of bill 15 in LKMaster, 'AB', was not changed.\n"
          "The TPayFlag of bill 26 in LKMaster, 'Q', was not changed.\n\n"
          "A backup of this file will not restore until they are corrected. Call Support.";
    EXPECT_EQ(dialogs.texts(), (QStringList{left.join('\n') + "\n\nNone of them was changed. Call Support.", completion}));
    // The log holds every change the run made: the City cut, and the county flag of bill 27 that no
    // receipt stands behind. The pay flag "Q" is no flag set, and no incomplete receipt.
    EXPECT_EQ(log().printedTexts(),
              (QStringList{
                  "The table LKMaster holds a City of 36 characters in bill 15; the program's City holds 35 characters.",
                  "Status: REPAIRED",
                  "Action required by user: Check the City of bill 15 in LKMaster, changed from '" + City36 + "' to '"
                      + City36.left(35) + "'.",
                  "Real Estate Bill #    27 has an incomplete COUNTY RECEIPT.",
                  "Status: REPAIRED",
                  "Action required by user: Re-enter the county receipt.",
              }));

    // The file after the whole run agrees: every value named as not changed is as it was, byte for
    // byte, and the two changes the log tells are the only ones.
    EXPECT_EQ(specialTaxes(), (std::vector<QStringList>{{"   30", "'abc'", "text", "0.5", "0.5"},
                                                        {"   31", "1.0e+300", "real", "1.0", "1.0"},
                                                        {"   32", "2.5", "real", "2.5", "2.5"}}));
    std::vector<QStringList> expected = deciding;
    expected[3][4] = "20";  // bill 27's CPayFlag, cleared to a blank
    EXPECT_EQ(decidingValues(), expected);
    QVariantMap cut = bill15;
    cut["City"] = City36.left(35);
    ExpectWholeRow(database.row("Select * from LKMaster where BillNo = '   15'"), cut);
    ExpectWholeRow(database.row("Select * from LKMaster where BillNo = '   26'"), bill26);

    // A second run finds the same values left, and nothing more to change.
    dialogs.clear();
    log().clearRecording();
    verifyByHand();
    EXPECT_EQ(dialogs.texts().value(0), left.join('\n') + "\n\nNone of them was changed. Call Support.");
    EXPECT_EQ(log().printedTexts(), QStringList());
    EXPECT_EQ(decidingValues(), expected);
}

// A file an earlier version left with columns it declared optional, holding nulls: the field
// defaults fill a text's with the empty text and a number's with 0, as the readers take them, and
// Verify tells each as a change in its log and its last message, never as left as it is.
TEST_F(VerifyByTheTable, NullsTheFieldDefaultsFillAreToldAsChanged)
{
    database.execDirect("PRAGMA writable_schema = ON; Update sqlite_master set sql = replace(replace(sql, "
                        "'City VARCHAR(255) NOT NULL', 'City VARCHAR(255)'), 'County DOUBLE NOT NULL', 'County DOUBLE') "
                        "where name = 'LKMaster'; PRAGMA writable_schema = OFF;");
    database.execDirect("Delete from LKAdjust; Update LKMaster set AdjFlag = ' ', Exempt = ' ', HFFlag = ' ', "
                        "TPayFlag = ' ', CPayFlag = ' ', City = ''; Update LKMaster set City = NULL, County = NULL "
                        "where BillNo = '   14'");
    main.resize(1200, 900);
    ASSERT_TRUE(ShownActive(main));

    verifyByHand();

    EXPECT_EQ(directRows(database.dataFile(), "select quote(City), quote(County) from LKMaster where BillNo = '   14'"),
              (std::vector<QStringList>{{"''", "0.0"}}));
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Data Integrity Check Completed. The data file held values beyond what the program writes in "
                          "their columns.\n\nMended, as the log shows:\n"
                          "The City of bill 14 in LKMaster was changed from NULL to a blank.\n"
                          "The County of bill 14 in LKMaster was changed from NULL to 0."});
    EXPECT_EQ(log().printedTexts(),
              (QStringList{"The table LKMaster holds no City in bill 14; the program's rows always have one.",
                           "Status: REPAIRED", "Action required by user: Check the City of bill 14 in LKMaster, changed "
                           "from NULL to a blank.",
                           "The table LKMaster holds no County in bill 14; the program's rows always have one.",
                           "Status: REPAIRED", "Action required by user: Check the County of bill 14 in LKMaster, "
                           "changed from NULL to 0."}));
}
