/*
 * Runs the per capita distribution against a seeded database and checks its rows, stamps and text
 * files, first through DistributeReceipts directly and then through the windows. The fixture adds
 * two receipts, one paid to all three bodies and one to the township alone, and most counts in the
 * tests follow from that pair. A distribution copies each body's share into its own row, stamps
 * the receipt with year and number, and writes one file per body. The window tests share a
 * scripted dialog object that supplies answers and records the messages shown.
 */
#include "CollectorHands.h"
#include "DistributionFixture.h"

#include "common/CommaSeparated.h"
#include "platform/KeepAnswering.h"
#include "platform/WindowRegistry.h"
#include "distribution/Distribution.h"
#include "distribution/frmPCCreateDistributionFile.h"
#include "distribution/frmPCDistributeReceipts.h"
#include "distribution/frmPCDistributeRefunds.h"
#include "distribution/frmPCTransferDistributionDesktop.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

namespace {

// The stamp of a body that has not been distributed, compared as exact text, so its length
// matters.
const QString Six = QStringLiteral("      ");

DistributionRun pcRun(std::initializer_list<BodyRun> bodies)
{
    // District, ward and year must match what the base fixture seeds, or the run would find no
    // receipts.
    DistributionRun r{"14", "1", "2014", bodies};
    return r;
}

} // namespace

class PCDistribution : public DistributionTest
{
protected:
    void SetUp() override
    {
        // Has to run first: the update below changes a rate row that the base inserts.
        DistributionTest::SetUp();
        // The county levies a per capita tax here too.
        database.exec("Update Millfile set SPC = 10 where District = '00'");
        // County per capita 10.00 at discount; township and school per capita at face, school occupation at penalty.
        insertReceipt("PCReceipt", "201403100001",
                      {{"Control", "000123"}, {"BillNo", "  123"}, {"AdjNo", 0}, {"Name", "DOE, JANE"},
                       {"CPerCapita", 10.0}, {"DCPerCapita", -0.2}, {"TPerCapita", 5.0}, {"SPerCapita", 5.0},
                       {"SOccupation", 10.0}, {"PSOccupation", 1.0}, {"CPayFlag", "D"}, {"TPayFlag", "F"},
                       {"SPayFlag", "P"}});
        // Per capita only, without the school.
        insertReceipt("PCReceipt", "201403110001",
                      {{"Control", "000124"}, {"BillNo", "  124"}, {"Name", "ROE RICHARD"}, {"TPerCapita", 5.0},
                       {"TPayFlag", "F"}});
    }
    QVariantMap expected(const QString& table, const QString& cts, const QString& recnum)
    {
        // Starts with zero amounts and takes the identifying columns from the receipt, so a test
        // adds just the amounts, flag and stamp of the body it looks at. Columns of the other
        // bodies keep their defaults, which is how expectRow notices a share that leaked into the
        // wrong row. It serves the void table as well, since a void keeps its receipt's identity.
        QVariantMap e = defaults(table);
        const QVariantMap source = row(QStringLiteral("Select * from PCReceipt where Recnum = '%1'").arg(recnum));
        e["CTS"] = cts;
        for (const char* c : {"Control", "BillNo", "AdjNo", "Recnum", "Name"})
            e[c] = source[c];
        // The table defaults are empty texts, but distribution rows hold one blank and six blanks
        // here, and the comparison is exact.
        e["CPayFlag"] = e["TPayFlag"] = e["SPayFlag"] = " ";
        e["CDisbNum"] = e["TDisbNum"] = e["SDisbNum"] = Six;
        return e;
    }
};

TEST_F(PCDistribution, ThreeBodiesThreeWholeRowsAndStamps)
{
    DistributeReceipts(database.db(), TaxKind::PerCapita,
                       pcRun({{CountyBody, 1, {2014, 3, 31}, false, {}}, {MunicipalBody, 1, {2014, 3, 31}, false, {}},
                              {SchoolBody, 1, {2014, 3, 31}, false, {}}}));
    // Three rows from the first receipt and one from the second.
    EXPECT_EQ(database.count("PCDistribution"), 4);  // the second receipt paid the township only

    QVariantMap county = expected("PCDistribution", "C", "201403100001");
    county["CPerCapita"] = 10.0;
    county["DCPerCapita"] = -0.2;
    county["CPayFlag"] = "D";
    // The stamp is the tax year followed by the number in two digits: 2014 and 1 give 201401.
    county["CDisbNum"] = "201401";
    expectRow(county, row("Select * from PCDistribution where CTS = 'C'"));
    QVariantMap school = expected("PCDistribution", "S", "201403100001");
    school["SPerCapita"] = 5.0;
    school["SOccupation"] = 10.0;
    school["PSOccupation"] = 1.0;
    school["SPayFlag"] = "P";
    school["SDisbNum"] = "201401";
    expectRow(school, row("Select * from PCDistribution where CTS = 'S'"));
    QVariantMap twp = expected("PCDistribution", "T", "201403110001");
    twp["TPerCapita"] = 5.0;
    twp["TPayFlag"] = "F";
    twp["TDisbNum"] = "201401";
    expectRow(twp, row("Select * from PCDistribution where CTS = 'T' and Recnum = '201403110001'"));

    const QVariantMap receipt = row("Select * from PCReceipt where Recnum = '201403100001'");
    for (const char* stamp : {"CDisbNum", "TDisbNum", "SDisbNum"})
        EXPECT_EQ(receipt[stamp].toString(), "201401");
    // No school tax was paid on this receipt, so the school's run must leave its stamp blank.
    EXPECT_EQ(row("Select * from PCReceipt where Recnum = '201403110001'")["SDisbNum"].toString(), Six);
    EXPECT_EQ(database.count("tbl_DisbDates", "DisbType = 'PC' and DisbNum = 1"), 3);
    // Amounts are written without a leading zero, so -0.2 becomes -.20 and zero becomes .00. The
    // adjustment number stands without quotes, and the line ends with carriage return and line
    // feed.
    EXPECT_EQ(fileBytes(distFile("PC14County201401.txt")),
              "\"14\",\"1\",\"000123\",\"  123\",0,\"201403100001\",\"DOE, JANE\",10.00,-.20,.00,.00,\"D\",\"201401\"\r\n");
    EXPECT_EQ(fileBytes(distFile("PC14School201401.txt")),
              "\"14\",\"1\",\"000123\",\"  123\",0,\"201403100001\",\"DOE, JANE\",5.00,.00,10.00,1.00,\"P\",\"201401\"\r\n");
}

TEST_F(PCDistribution, VoidBeforeAnyDistributionIsANegativeLineAfterTheReceipts)
{
    // Voided while its stamps are still blank, so receipt and void both wait for the same county
    // run.
    voidReceipt("PCReceipt", "PCVoidReceipt", "201403100001");
    DistributeReceipts(database.db(), TaxKind::PerCapita, pcRun({{CountyBody, 1, {2014, 3, 31}, false, {}}}));
    QVariantMap v = expected("PCVoidDistribution", "C", "201403100001");
    // Both signs turn round: the tax of 10.0 becomes -10.0 and the discount of -0.2 becomes 0.2.
    v["CPerCapita"] = -10.0;
    v["DCPerCapita"] = 0.2;
    v["CPayFlag"] = "D";
    v["CDisbNum"] = "201401";
    expectRow(v, row("Select * from PCVoidDistribution"));
    const QByteArray head = "\"14\",\"1\",\"000123\",\"  123\",0,\"201403100001\",\"DOE, JANE\",";
    // The receipt's line comes first and the void's second, and together they add up to zero.
    EXPECT_EQ(fileBytes(distFile("PC14County201401.txt")),
              head + "10.00,-.20,.00,.00,\"D\",\"201401\"\r\n" + head + "-10.00,.20,.00,.00,\"D\",\"201401\"\r\n");
}

TEST_F(PCDistribution, FailureMidRunLeavesEverythingAndARerunIsUnique)
{
    // Refuses the township stamp of the second receipt, so the run fails after work for it has
    // begun. In SQLite, Abort takes back the failing statement alone and keeps earlier ones of the
    // transaction, so the zero counts below show that the run itself rolled back.
    database.exec("Create Trigger RefuseStamp Before Update Of TDisbNum On PCReceipt "
                  "When new.Recnum = '201403110001' Begin Select Raise(Abort, 'refused'); End");
    EXPECT_THROW(DistributeReceipts(database.db(), TaxKind::PerCapita,
                                    pcRun({{CountyBody, 1, {2014, 3, 31}, false, {}}, {MunicipalBody, 1, {2014, 3, 31}, false, {}}})),
                 DistributionFailure);
    EXPECT_EQ(database.count("PCDistribution"), 0);
    EXPECT_EQ(database.count("PCReceipt", "trim(CDisbNum) <> '' or trim(TDisbNum) <> ''"), 0);
    EXPECT_EQ(database.count("tbl_DisbDates"), 0);
    // A failed run must leave no file behind either, or the folder would disagree with the
    // database.
    EXPECT_EQ(QDir(home.distributions()).entryList(QDir::Files), QStringList{});
    database.exec("Drop Trigger RefuseStamp");
    // The void is added between the two runs, so the second run has to handle receipts and a void
    // together.
    voidReceipt("PCReceipt", "PCVoidReceipt", "201403110001");
    DistributeReceipts(database.db(), TaxKind::PerCapita,
                       pcRun({{CountyBody, 1, {2014, 3, 31}, false, {}}, {MunicipalBody, 1, {2014, 3, 31}, false, {}}}));
    // Counts the pairs of body and receipt that occur more than once; zero means that the failed
    // attempt left nothing to be doubled.
    for (const char* table : {"PCDistribution", "PCVoidDistribution"})
        EXPECT_EQ(database.scalar(QStringLiteral("Select count(*) from (Select CTS, Recnum from %1 group by CTS, Recnum "
                                                 "having count(*) > 1)").arg(table)).toInt(), 0);
    // The first receipt gives a county and a township row and the second a township row. The
    // school is not part of this run.
    EXPECT_EQ(database.count("PCDistribution"), 3);
    // The voided receipt had paid the township alone, so its void yields a single row.
    EXPECT_EQ(database.count("PCVoidDistribution"), 1);
}

TEST(PCDistributionFileLine, GoldenBytes)
{
    // The record is filled by hand, so the line format is checked without a database.
    BillRecord r;
    for (const auto& [c, v] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"Control", "000123"}, {"BillNo", "  123"}, {"AdjNo", 1}, {"Recnum", "201403010002"},
             {"Name", QStringLiteral("M\u00dcLLER, \"HANS\"")}, {"SPerCapita", -10.0}, {"DSPerCapita", 0.0},
             {"PSPerCapita", -0.1}, {"SOccupation", 0.0}, {"DSOccupation", 0.0}, {"PSOccupation", 0.0},
             {"SPayFlag", "P"}})
        r.set(QString::fromLatin1(c), v);
    EXPECT_EQ(CommaFileBytes({DistributionFileLine(TaxKind::PerCapita, SchoolBody, "39", "1", r, "201403")}),
              "\"39\",\"1\",\"000123\",\"  123\",1,\"201403010002\",\"M\xdcLLER, 'HANS'\",-10.00,-.10,.00,.00,\"P\",\"201403\"\r\n");
}

class PCDistributionWindows : public PCDistribution
{
protected:
    void TearDown() override
    {
        // The windows are closed while the database and the scripted dialogs still exist, and
        // before the base resets the program state.
        windows().closeAllExcept();
        PCDistribution::TearDown();
    }
    ScriptedDialogs dialogs;
};

TEST_F(PCDistributionWindows, BodyWithoutRatesIsHiddenAndTheRunWritesPCRows)
{
    // With both school rates at zero there is nothing to distribute to the school, so its box must
    // disappear.
    database.exec("Update Millfile set SPC = 0, SMO = 0 where District = '14'");
    database.insert("tbl_DisbDates", {{"DisbNum", 3}, {"DisbDate", "2014-02-28"}, {"CTS", "T"}, {"DisbType", "PC"}});
    // A real estate distribution of the same body with a higher number. If the window mixed the
    // two types, it would show 08 as the last number instead of 03.
    database.insert("tbl_DisbDates", {{"DisbNum", 8}, {"DisbDate", "2014-02-28"}, {"CTS", "T"}, {"DisbType", "RE"}});
    auto& w = windows().show<frmPCDistributeReceipts>();
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(192, 255, 255));
    EXPECT_FALSE(w.chkSchool->isVisibleTo(&w));
    EXPECT_TRUE(w.chkCounty->isVisibleTo(&w));
    EXPECT_EQ(w.txtTPrevDisbNum->text(), "03");
    EXPECT_EQ(w.txtTDisbNum->text(), "04");
    w.chkTwp->setChecked(true);
    w.txtTDisbDate->setText("3/31/14");
    // Types the existing number 3 over the proposed 04. The run is then booked under 201403, and
    // the date stored for that number moves from 2014-02-28 to 2014-03-31.
    w.txtTDisbNum->setText("3");
    w.cmdDistribute_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Distibution Complete."});
    EXPECT_EQ(database.scalar("Select DisbDate from tbl_DisbDates where CTS = 'T' and DisbType = 'PC'").toString(),
              "2014-03-31");
    // Both receipts paid the township, so both carry the stamp.
    EXPECT_EQ(database.count("PCDistribution", "TDisbNum = '201403'"), 2);
    EXPECT_TRUE(QFile::exists(distFile("PC14TwpBoroCity201403.txt")));
}

TEST_F(PCDistributionWindows, RecreateSaysFinishedAndStaysOpen)
{
    DistributeReceipts(database.db(), TaxKind::PerCapita, pcRun({{MunicipalBody, 3, {2014, 3, 31}, false, {}}}));
    const QByteArray distributed = fileBytes(distFile("PC14TwpBoroCity201403.txt"));
    // A stand-alone text under the school's file name shows whether a body that is not ticked is
    // left alone.
    QFile school(distFile("PC14School201403.txt"));
    ASSERT_TRUE(school.open(QIODevice::WriteOnly));
    school.write("untouched");
    school.close();
    auto& w = windows().show<frmPCCreateDistributionFile>();
    w.chkSchool->setChecked(false);
    // Both spellings must lead to the same file, and the box is expected to show two digits
    // afterwards.
    for (const char* typed : {"3", "03"}) {
        SCOPED_TRACE(typed);
        dialogs.clear();
        w.txtDisbNum->setText(typed);
        w.cmdCreate_Click();
        EXPECT_EQ(dialogs.texts(), QStringList{"Finished"});
        EXPECT_EQ(dialogs.shown()[0].title, "Levykeep");
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::None);
        EXPECT_EQ(w.txtDisbNum->text(), "03");
        EXPECT_EQ(fileBytes(distFile("PC14TwpBoroCity201403.txt")), distributed);
    }
    EXPECT_EQ(fileBytes(distFile("PC14School201403.txt")), "untouched");
    // No row carries the number 0, yet the files for 201400 must exist and be empty; a missing
    // file would read as the marker text and fail.
    w.txtDisbNum->setText("0");
    w.cmdCreate_Click();
    EXPECT_EQ(fileBytes(distFile("PC14County201400.txt")), QByteArray());
    EXPECT_EQ(fileBytes(distFile("PC14TwpBoroCity201400.txt")), QByteArray());
    EXPECT_TRUE(windows().isLoaded<frmPCCreateDistributionFile>());
}

// The recreate answers the window system from each row it reads, and nothing else acts until it
// ends: a close already on its way to the window when Create is clicked (posted, as another part
// of the program posts one) is held through the run, and closes the window once the run is over.
TEST_F(PCDistributionWindows, ACloseArrivingDuringTheRecreateWaitsForItsEnd)
{
    DistributeReceipts(database.db(), TaxKind::PerCapita, pcRun({{MunicipalBody, 3, {2014, 3, 31}, false, {}}}));
    const QString file = distFile("PC14TwpBoroCity201403.txt");
    const QByteArray distributed = fileBytes(file);
    // With the file gone, equal bytes at the end can come from the recreate alone.
    ASSERT_TRUE(QFile::remove(file));
    auto& w = windows().show<frmPCCreateDistributionFile>();
    w.chkCounty->setChecked(false);
    w.chkSchool->setChecked(false);
    w.txtDisbNum->setText("3");
    const QPointer<QWidget> window(&w);
    bool seenDuringTheRun = false;
    // A separate receiver, so that this call does not depend on the window that is being closed.
    QObject witness;
    // Queued before the witness call, and Qt delivers posted events of equal priority in order. By
    // the time the witness looks, the close has already had its turn, so a window that is still
    // loaded means it was held back.
    QMetaObject::invokeMethod(&w, &QWidget::close, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &witness, [&] { seenDuringTheRun = handlersRefused() && windows().isLoaded(window); },
        Qt::QueuedConnection);

    QTest::mouseClick(w.cmdCreate, Qt::LeftButton);
    EXPECT_TRUE(seenDuringTheRun) << "the run let no event through, or the window had closed";
    EXPECT_EQ(dialogs.texts(), QStringList{"Finished"});
    EXPECT_EQ(fileBytes(file), distributed);
    // The click has returned, but the held close has not been carried out yet; settling the events
    // below lets it through.
    EXPECT_TRUE(windows().isLoaded<frmPCCreateDistributionFile>());
    hands::settle();
    EXPECT_FALSE(windows().isLoaded<frmPCCreateDistributionFile>());
}

TEST_F(PCDistributionWindows, RefundsOfThePerCapitaTable)
{
    auto refund = [&](const char* recnum, const char* key) {
        database.insert("PCRefund", {{"RecNum", recnum}, {"RecNumID", 1}, {"Name", "DOE"}, {"Desc1", "OVER"},
                                     {"Refund", 3.0}, {"DisbNum", key}, {"RDate", "2014-03-01"}});
    };
    // Three situations: already distributed as number 3, waiting under number 00 of 2014, and
    // waiting under 00 of another year.
    refund("201403010001", "201403");
    refund("201403020001", "201400");
    refund("201503020001", "201500");
    auto& w = windows().show<frmPCDistributeRefunds>();
    // The highest refund number of 2014 is 03, so 04 comes next.
    EXPECT_EQ(w.txtDisbNum->text(), "04");
    // One answer is enough, because a single refund of the current year is waiting.
    dialogs.answer(DialogAnswer::Yes);
    w.cmDistributeRefunds_Click();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Do you want to distribute this refund?", "Refund Distributed in Refund Distribution # 04.",
                                            "There are no more refunds to distribute."}));
    EXPECT_EQ(database.count("PCRefund", "DisbNum = '201404'"), 1);
    // The refund of 2015 keeps its 00, as the run stays within the current tax year.
    EXPECT_EQ(database.count("PCRefund", "DisbNum = '201500'"), 1);
}

TEST_F(PCDistributionWindows, DesktopConfirmationSaysCopied)
{
    // Written by hand, because the transfer is tested here on a file and needs no distribution in
    // the database.
    QFile f(distFile("PC14County201401.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pc\r\n");
    f.close();
    auto& w = windows().show<frmPCTransferDistributionDesktop>();
    w.chkCounty->setChecked(true);
    w.txtCDisbNum->setText("1");
    w.chkSchool->setChecked(true);
    // A blank number for a ticked body must stop the transfer: the only message is the complaint,
    // with no word of a county copy although that number was valid.
    w.txtSDisbNum->setText(" ");
    w.cmdTransfer_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"School Distribution Number Must Be Specified"});
    dialogs.clear();
    w.chkSchool->setChecked(false);
    w.cmdTransfer_Click();
    // The typed 1 is shown as 01 and finds the file whose name ends in 201401.
    EXPECT_EQ(dialogs.texts(), QStringList{"County P/C Distribution # 01 has been copied."});
    EXPECT_EQ(fileBytes(home.desktop() + "/PC14County201401.txt"), "pc\r\n");
}
