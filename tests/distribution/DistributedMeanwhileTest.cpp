#include "CollectorHands.h"
#include "DataFileRows.h"
#include "DistributionFixture.h"
#include "PrintedByHand.h"
#include "WriterProcess.h"

#include "platform/WindowRegistry.h"
#include "distribution/frmPCDistributeReceipts.h"
#include "distribution/frmPCDistributeRefunds.h"
#include "distribution/frmREDistributeReceipts.h"
#include "distribution/frmREDistributeRefunds.h"

#include <QDir>

#include <functional>
#include <tuple>

// Another workstation distributes, or voids, between what a distribution window showed and the
// collector's answer: nothing of the other's is written over, and the collector reads why.
namespace {

// What the data file holds, but for one table's rows.
QStringList rowsBeside(const QString& file, const QString& table)
{
    QStringList out;
    bool skipping = false;
    for (const QString& line : rowsOf(file)) {
        if (line.startsWith(QLatin1String("table ")))
            skipping = line.mid(6).compare(table, Qt::CaseInsensitive) == 0;
        if (!skipping)
            out << line;
    }
    return out;
}

struct RefundKind
{
    const char* name;
    std::function<DistributeRefundsWindow&()> open;
    const char* table;
    const char* voids;
    bool hasMap;
};

void PrintTo(const RefundKind& k, std::ostream* os)
{
    *os << k.name;
}

const RefundKind RefundKinds[] = {
    {"RealEstate", [] () -> DistributeRefundsWindow& { return windows().show<frmREDistributeRefunds>(); }, "LKRefund",
     "LKVoidReceipt", true},
    {"PerCapita", [] () -> DistributeRefundsWindow& { return windows().show<frmPCDistributeRefunds>(); }, "PCRefund",
     "PCVoidReceipt", false},
};

const QString Asked = QStringLiteral("Do you want to distribute this refund?");
const QString Into03 = QStringLiteral("Refund Distributed in Refund Distribution # 03.");

} // namespace

// A distribution window's test: the windows closed at its end, the boxes scripted.
class DistributionWindowTest : public DistributionTest
{
protected:
    void TearDown() override
    {
        windows().closeAllExcept();
        hands::settle();
        DistributionTest::TearDown();
    }
    ScriptedDialogs dialogs;
};

class RefundsMeanwhile : public DistributionWindowTest
{
protected:
    // The refund as the refund window records it.
    QVariantMap refundColumns(const RefundKind& k, const QString& recnum, const QString& disbNum)
    {
        QVariantMap r{{"Control", "000101"}, {"BillNo", "  101"}, {"AdjNo", 0}, {"RecNum", recnum},
                      {"RecNumID", 1}, {"Name", "DOE JOHN"}, {"Addr1", "12 OAK LANE"}, {"Addr2", ""},
                      {"City", "ANYTOWN"}, {"State", "PA"}, {"ZipCode", "12345"}, {"ZipCode2", ""},
                      {"Desc1", "OVERPAID"}, {"Refund", 12.5}, {"DisbNum", disbNum}, {"RDate", "2014-03-01"}};
        if (k.hasMap) {
            r["Map3"] = "01";
            r["Map4"] = "002";
            r["Map5"] = "0003";
        }
        return r;
    }
    void insertRefund(const RefundKind& k, const QString& recnum, const QString& disbNum)
    {
        database.insert(k.table, refundColumns(k, recnum, disbNum));
    }
    // A refund of 03/01 distributed under distributed, two of 03/02 and 03/06 waiting; the window
    // shown with them.
    DistributeRefundsWindow& openBesideRefunds(const RefundKind& k, const QString& distributed)
    {
        insertRefund(k, "201403010001", distributed);
        insertRefund(k, "201403020001", "201400");
        insertRefund(k, "201403060001", "201400");
        DistributeRefundsWindow& w = k.open();
        EXPECT_TRUE(ShownActive(w));
        return w;
    }
    // Every refund of the table, whole, as expected: receipt number to DisbNum.
    void expectRefunds(const RefundKind& k, const QList<std::pair<QString, QString>>& refunds)
    {
        EXPECT_EQ(database.count(k.table), refunds.size());
        for (const auto& [recnum, disbNum] : refunds) {
            SCOPED_TRACE(recnum.toStdString());
            expectRow(refundColumns(k, recnum, disbNum),
                      row(QStringLiteral("Select * from %1 where RecNum = '%2'").arg(QLatin1String(k.table), recnum)));
        }
    }
};

struct GoneMeanwhile
{
    const char* name;
    std::function<QStringList(const RefundKind&)> otherWorkstation;
    const char* told;
    const char* secondLeftAs;  // its DisbNum afterwards; empty: the row is gone
};

void PrintTo(const GoneMeanwhile& c, std::ostream* os)
{
    *os << c.name;
}

const GoneMeanwhile GoneCases[] = {
    {"DistributedInto04",
     [](const RefundKind& k) {
         return QStringList{QStringLiteral("Update %1 set DisbNum = '201404' where RecNum = '201403050001' and RecNumID = 1")
                                .arg(QLatin1String(k.table))};
     },
     "This refund was distributed in Refund Distribution # 04 at another workstation after it was shown here; it was "
     "not distributed again.",
     "201404"},
    {"ItsReceiptVoided",
     [](const RefundKind& k) {
         return QStringList{QStringLiteral("Insert into %1 (Recnum, BillNo, RDate, VDate, SysDate, Reason) Values "
                                           "('201403050001', '  101', '2014-03-05', '2014-03-20', '2014-03-20', 'WRONG BILL')")
                                .arg(QLatin1String(k.voids)),
                            QStringLiteral("Delete from %1 where RecNum = '201403050001'").arg(QLatin1String(k.table))};
     },
     "This refund was removed at another workstation after it was shown here (its receipt was voided there); it was "
     "not distributed.",
     ""},
};

class RefundGoneMeanwhile : public RefundsMeanwhile,
                            public ::testing::WithParamInterface<std::tuple<RefundKind, GoneMeanwhile>>
{
};

// Yes to the first refund; while the second one's question is up another workstation distributes
// it or voids its receipt. Yes writes nothing over that, says so in words, and the run goes on to
// the third refund.
TEST_P(RefundGoneMeanwhile, IsToldAndTheRunGoesOn)
{
    const auto& [k, c] = GetParam();
    insertRefund(k, "201403010001", "201402");
    for (const char* recnum : {"201403020001", "201403050001", "201403060001"})
        insertRefund(k, recnum, "201400");
    DistributeRefundsWindow& w = k.open();
    ASSERT_TRUE(ShownActive(w));
    ASSERT_EQ(w.txtDisbNum->text(), "03");

    QStringList asTheOtherLeftIt;
    dialogs.answer(DialogAnswer::Yes)
        .answer(DialogAnswer::Yes,
                [&] {
                    ASSERT_EQ(w.txtRecnum->text(), "201403050001");
                    ASSERT_EQ(changeAtAnotherCopy(c.otherWorkstation(k)), "committed");
                    asTheOtherLeftIt = rowsBeside(database.dataFile(), k.table);
                })
        .answer(DialogAnswer::Yes);
    hands::click(w.cmDistributeRefunds);

    EXPECT_EQ(dialogs.texts(), (QStringList{Asked, Into03, Asked, c.told, Asked, Into03,
                                            "There are no more refunds to distribute."}));
    EXPECT_EQ(dialogs.shown()[3].title, "Distribute Refunds");
    EXPECT_EQ(dialogs.shown()[3].icon, DialogIcon::Exclamation);
    EXPECT_EQ(rowsBeside(database.dataFile(), k.table), asTheOtherLeftIt);
    QList<std::pair<QString, QString>> refunds{{"201403010001", "201402"}, {"201403020001", "201403"},
                                               {"201403060001", "201403"}};
    if (*c.secondLeftAs)
        refunds.append(std::pair<QString, QString>("201403050001", c.secondLeftAs));
    expectRefunds(k, refunds);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, RefundGoneMeanwhile,
                         ::testing::Combine(::testing::ValuesIn(RefundKinds), ::testing::ValuesIn(GoneCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

class RefundNumberTakenMeanwhile : public RefundsMeanwhile, public ::testing::WithParamInterface<RefundKind>
{
};

// Two windows opened at the same time both propose 03; the other workstation's has distributed
// into it first. This run adds nothing to the other's distribution and ends; opened again, the
// window proposes the next number.
TEST_P(RefundNumberTakenMeanwhile, IsToldAndTheRunEnds)
{
    const RefundKind& k = GetParam();
    DistributeRefundsWindow& w = openBesideRefunds(k, "201402");
    ASSERT_EQ(w.txtDisbNum->text(), "03");

    QString asTheOtherLeftIt;
    dialogs.answer(DialogAnswer::Yes, [&] {
        ASSERT_EQ(changeAtAnotherCopy({QStringLiteral("Update %1 set DisbNum = '201403' where RecNum = '201403060001'")
                                           .arg(QLatin1String(k.table))}),
                  "committed");
        asTheOtherLeftIt = rowsOf(database.dataFile()).join('\n');
    });
    hands::click(w.cmDistributeRefunds);

    EXPECT_EQ(dialogs.texts(),
              (QStringList{Asked, "Refund Distribution # 03 was run at another workstation after this window was opened. "
                                  "This refund was not distributed; open Distribute Refunds again for the next number."}));
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Exclamation);
    hands::settle();
    EXPECT_FALSE(windows().isLoaded<frmREDistributeRefunds>() || windows().isLoaded<frmPCDistributeRefunds>());
    EXPECT_EQ(rowsOf(database.dataFile()).join('\n'), asTheOtherLeftIt);
    expectRefunds(k, {{"201403010001", "201402"}, {"201403020001", "201400"}, {"201403060001", "201403"}});

    dialogs.clear();
    EXPECT_EQ(k.open().txtDisbNum->text(), "04");
}

INSTANTIATE_TEST_SUITE_P(BothKinds, RefundNumberTakenMeanwhile, ::testing::ValuesIn(RefundKinds),
                         [](const auto& info) { return std::string(info.param.name); });

class RefundJudgedAfterEachAnswer : public RefundsMeanwhile, public ::testing::WithParamInterface<RefundKind>
{
};

// The run judges the waiting refunds again after each answer: a value another program (a connection
// of its own) writes
// while the second refund's question is up is refused in words before anything of it is written;
// the first stays distributed.
TEST_P(RefundJudgedAfterEachAnswer, AValueWrittenWhileAQuestionIsUpIsRefused)
{
    const RefundKind& k = GetParam();
    const QString table = QLatin1String(k.table);
    DistributeRefundsWindow& w = openBesideRefunds(k, "201402");
    ASSERT_EQ(w.txtDisbNum->text(), "03");
    QString asTheOtherLeftIt;
    dialogs.answer(DialogAnswer::Yes);
    dialogs.answer(DialogAnswer::Yes, [&] {
        database.execDirect("Update " + table + " set RecNumID = 'abc' where RecNum = '201403060001'");
        asTheOtherLeftIt = database.rowsAsText(table, QStringLiteral("rowid")).join('\n');
    });
    hands::click(w.cmDistributeRefunds);

    EXPECT_EQ(dialogs.texts(), (QStringList{Asked, Into03, Asked,
                                            "The table " + table + " holds a RecNumID of 'abc' in receipt 2014-03-06-0001; "
                                            "the program's RecNumID holds a number."}));
    EXPECT_EQ(dialogs.shown().back().title, "Distribute Refunds");
    hands::settle();
    EXPECT_FALSE(windows().isLoaded<frmREDistributeRefunds>() || windows().isLoaded<frmPCDistributeRefunds>());
    // The first refund distributed into 03 before the write; nothing since.
    const QStringList now = database.rowsAsText(table, QStringLiteral("rowid"));
    EXPECT_EQ(now.join('\n'), asTheOtherLeftIt);
    EXPECT_EQ(row(QStringLiteral("Select DisbNum from %1 where RecNum = '201403020001'").arg(table))["DisbNum"], "201403");
    EXPECT_EQ(row(QStringLiteral("Select DisbNum from %1 where RecNum = '201403060001'").arg(table))["DisbNum"], "201400");
}

INSTANTIATE_TEST_SUITE_P(BothKinds, RefundJudgedAfterEachAnswer, ::testing::ValuesIn(RefundKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// At 99 the window adds to the last refund distribution: the refunds already there are no one
// else's run.
TEST_F(RefundsMeanwhile, At99TheRunStillAddsToIt)
{
    const RefundKind& k = RefundKinds[0];
    insertRefund(k, "201403010001", "201499");
    insertRefund(k, "201403020001", "201400");
    DistributeRefundsWindow& w = k.open();
    ASSERT_EQ(w.txtDisbNum->text(), "99");
    dialogs.answer(DialogAnswer::Yes);
    w.cmDistributeRefunds_Click();
    EXPECT_EQ(dialogs.texts(), (QStringList{Asked, "Refund Distributed in Refund Distribution # 99.",
                                            "There are no more refunds to distribute."}));
    expectRefunds(k, {{"201403010001", "201499"}, {"201403020001", "201499"}});
}

class RefundsAt99Meanwhile : public RefundsMeanwhile, public ::testing::WithParamInterface<RefundKind>
{
};

// Refund distribution 99 is the last number: every run adds to it, two windows at once as well.
// Yes to the first refund; while the second one's question is up, another workstation puts a
// refund recorded there into 99. That is no other run of this number: Yes distributes the second
// refund too, and the other's stands as it left it.
TEST_P(RefundsAt99Meanwhile, AnotherWorkstationsRefundAddedThereDoesNotStopTheRun)
{
    const RefundKind& k = GetParam();
    DistributeRefundsWindow& w = openBesideRefunds(k, "201499");
    ASSERT_EQ(w.txtDisbNum->text(), "99");

    QVariantMap theOthers;
    dialogs.answer(DialogAnswer::Yes)
        .answer(DialogAnswer::Yes, [&] {
            ASSERT_EQ(w.txtRecnum->text(), "201403060001");
            QVariantMap other = refundColumns(k, "201403070001", "201499");
            QStringList columns, values;
            for (auto it = other.cbegin(); it != other.cend(); ++it) {
                columns << it.key();
                values << (it.value().typeId() == QMetaType::QString ? QStringLiteral("'%1'").arg(it.value().toString())
                                                                      : it.value().toString());
            }
            ASSERT_EQ(changeAtAnotherCopy({QStringLiteral("Insert into %1 (%2) Values (%3)")
                                               .arg(QLatin1String(k.table), columns.join(", "), values.join(", "))}),
                      "committed");
            theOthers = row(QStringLiteral("Select * from %1 where RecNum = '201403070001'").arg(QLatin1String(k.table)));
        });
    hands::click(w.cmDistributeRefunds);

    const QString into99 = QStringLiteral("Refund Distributed in Refund Distribution # 99.");
    EXPECT_EQ(dialogs.texts(), (QStringList{Asked, into99, Asked, into99, "There are no more refunds to distribute."}));
    EXPECT_EQ(row(QStringLiteral("Select * from %1 where RecNum = '201403070001'").arg(QLatin1String(k.table))),
              theOthers);
    expectRefunds(k, {{"201403010001", "201499"}, {"201403020001", "201499"}, {"201403060001", "201499"},
                      {"201403070001", "201499"}});
    hands::settle();
    EXPECT_FALSE(windows().isLoaded<frmREDistributeRefunds>() || windows().isLoaded<frmPCDistributeRefunds>());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, RefundsAt99Meanwhile, ::testing::ValuesIn(RefundKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Distribute Receipts after another workstation distributed to the same body

namespace {

struct ReceiptKind
{
    const char* name;
    std::function<DistributeReceiptsWindow&()> open;
    const char* prefix;
    const char* receipts;
    const char* rows;
    const char* schoolAmount;
};

void PrintTo(const ReceiptKind& k, std::ostream* os)
{
    *os << k.name;
}

const ReceiptKind ReceiptKinds[] = {
    {"RealEstate", [] () -> DistributeReceiptsWindow& { return windows().show<frmREDistributeReceipts>(); }, "RE",
     "LKReceipt", "LKDistribution", "School"},
    {"PerCapita", [] () -> DistributeReceiptsWindow& { return windows().show<frmPCDistributeReceipts>(); }, "PC",
     "PCReceipt", "PCDistribution", "SPerCapita"},
};

// The other workstation's school distribution up to 03/20 under the key: the row and stamp of the
// receipt of 03/20 and the distribution's date, as its Distribute writes them.
QStringList schoolDistributedElsewhere(const ReceiptKind& k, const char* key, const QString& dateRow)
{
    return {QStringLiteral("Insert into %1 (CTS, Control, BillNo, Recnum, %2, CPayFlag, TPayFlag, SPayFlag, CDisbNum, "
                           "TDisbNum, SDisbNum) Values ('S', '000101', '  101', '201403200001', 20, ' ', ' ', 'F', "
                           "'      ', '      ', '%3')")
                .arg(QLatin1String(k.rows), QLatin1String(k.schoolAmount), QLatin1String(key)),
            QStringLiteral("Update %1 set SDisbNum = '%2' where Recnum = '201403200001'")
                .arg(QLatin1String(k.receipts), QLatin1String(key)),
            dateRow.arg(QLatin1String(k.prefix))};
}

struct RunMeanwhile
{
    const char* name;
    const char* typed;  // over the proposed number; empty: the proposal 09 kept
    std::function<QStringList(const ReceiptKind&)> otherWorkstation;
    const char* told;
    // The boxes afterwards: the last distribution as it is now, the number proposed after it.
    const char* lastDateAfter;
    const char* lastNumberAfter;
    const char* numberAfter;
};

void PrintTo(const RunMeanwhile& c, std::ostream* os)
{
    *os << c.name;
}

// School distribution 09 run at another workstation on 03/20/2014.
QStringList ninthSchoolRunElsewhere(const ReceiptKind& k)
{
    return schoolDistributedElsewhere(
        k, "201409", "Insert into tbl_DisbDates (DisbNum, DisbDate, CTS, DisbType) Values (9, '2014-03-20', 'S', '%1')");
}

const RunMeanwhile RunCases[] = {
    {"NextNumberRunElsewhere", "",
     ninthSchoolRunElsewhere,
     "School distribution 09 was run at another workstation after this window was opened. Nothing was distributed; "
     "the window now shows the last distribution.",
     "03/20/2014", "09", "10"},
    {"LastNumberTypedAndTheNextRunElsewhere", "08",
     ninthSchoolRunElsewhere,
     "School distribution 08 is no longer the last: distribution 09 was run at another workstation after this window "
     "was opened. Nothing was distributed; the window now shows the last distribution.",
     "03/20/2014", "09", "10"},
    {"LastNumberAddedToElsewhere", "08",
     [](const ReceiptKind& k) {
         return schoolDistributedElsewhere(
             k, "201408", "Update tbl_DisbDates set DisbDate = '2014-03-20' where DisbNum = 8 and CTS = 'S' and DisbType = '%1'");
     },
     "School distribution 08 was added to at another workstation after this window was opened; its date is now "
     "03/20/2014. Nothing was distributed; the window now shows the last distribution.",
     "03/20/2014", "08", "09"},
};

} // namespace

class ReceiptsRunMeanwhile : public DistributionWindowTest,
                             public ::testing::WithParamInterface<std::tuple<ReceiptKind, RunMeanwhile>>
{
};

// The window showed school distribution 08 as the last; before Distribute another workstation
// distributed to the school. Nothing is written over the other's distribution, no file is
// written, the collector reads what changed, and the window shows the last distribution as it is.
TEST_P(ReceiptsRunMeanwhile, IsRefusedAndShownAnew)
{
    const auto& [k, c] = GetParam();
    insertReceipt(k.receipts, "201403200001",
                  {{"Control", "000101"}, {"BillNo", "  101"}, {k.schoolAmount, 20.0}, {"SPayFlag", "F"}});
    // Posted after the other workstation's distribution up to 03/20: still to distribute.
    insertReceipt(k.receipts, "201403250001",
                  {{"Control", "000102"}, {"BillNo", "  102"}, {k.schoolAmount, 30.0}, {"SPayFlag", "F"}});
    database.insert("tbl_DisbDates", {{"DisbNum", 8}, {"DisbDate", "2014-03-15"}, {"CTS", "S"}, {"DisbType", k.prefix}});
    DistributeReceiptsWindow& w = k.open();
    ASSERT_TRUE(ShownActive(w));
    ASSERT_EQ(w.txtSPrevDisbNum->text(), "08");
    ASSERT_EQ(w.txtSDisbNum->text(), "09");
    hands::click(w.chkSchool);
    ASSERT_TRUE(w.chkSchool->isChecked());
    if (*c.typed)
        hands::clickAndType(w.txtSDisbNum, c.typed);

    ASSERT_EQ(changeAtAnotherCopy(c.otherWorkstation(k)), "committed");
    const QStringList asTheOtherLeftIt = rowsOf(database.dataFile());
    hands::click(w.cmdDistribute);

    EXPECT_EQ(dialogs.texts(), QStringList{c.told});
    EXPECT_EQ(dialogs.shown()[0].title, "Distribute Receipts");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    EXPECT_EQ(rowsOf(database.dataFile()), asTheOtherLeftIt);
    EXPECT_EQ(QDir(home.distributions()).entryList(QDir::Files), QStringList{});
    ASSERT_TRUE(windows().isLoaded<frmREDistributeReceipts>() || windows().isLoaded<frmPCDistributeReceipts>());
    EXPECT_EQ(w.txtSPrevDisbDate->text(), c.lastDateAfter);
    EXPECT_EQ(w.txtSPrevDisbNum->text(), c.lastNumberAfter);
    EXPECT_EQ(w.txtSDisbNum->text(), c.numberAfter);
    EXPECT_TRUE(w.chkSchool->isChecked());

    if (QString(c.lastNumberAfter) == "08")
        return;
    // The number the window showed as the last is now refused, as a fresh window refuses it.
    dialogs.clear();
    hands::clickAndType(w.txtSDisbNum, "08");
    hands::click(w.cmdDistribute);
    EXPECT_EQ(dialogs.texts(), QStringList{"Invalid School Distribution Number"});
    EXPECT_EQ(dialogs.shown()[0].title, "Enter Distribution Number");
    EXPECT_EQ(rowsOf(database.dataFile()), asTheOtherLeftIt);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ReceiptsRunMeanwhile,
                         ::testing::Combine(::testing::ValuesIn(ReceiptKinds), ::testing::ValuesIn(RunCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// ---- nothing held while the collector reads

namespace {

// Of the municipality and the school, both ticked, the one with nothing to distribute.
struct EmptyBody
{
    const char* name;
    Body body;
    const char* told;
};

void PrintTo(const EmptyBody& c, std::ostream* os)
{
    *os << c.name;
}

const EmptyBody EmptyBodies[] = {
    {"Municipality", MunicipalBody,
     "There are no TOWNSHIP/BOROUGH/CITY receipts available to be distributed up to 03/31/2014. You may have already "
     "distributed these receipts in a prior distribution or there simply may not be any receipts to distribute."},
    {"School", SchoolBody,
     "There are no SCHOOL receipts available to be distributed up to 03/31/2014. You may have already distributed "
     "these receipts in a prior distribution or there simply may not be any receipts to distribute."},
};

} // namespace

class ToldWithoutTheLock : public DistributionWindowTest,
                           public ::testing::WithParamInterface<std::tuple<ReceiptKind, EmptyBody>>
{
};

// The municipality and the school ticked, one of them with a receipt to take. While the other's
// "nothing to distribute" is up, another workstation posts a payment, waiting no longer than a
// moment for the data file: it is stored, and the distribution stands beside it.
TEST_P(ToldWithoutTheLock, NothingToDistributeLetsAnotherWorkstationPost)
{
    const auto& [k, c] = GetParam();
    const bool schoolPaid = c.body != SchoolBody;
    insertReceipt(k.receipts, "201403150001",
                  schoolPaid ? QVariantMap{{"Control", "000101"}, {"BillNo", "  101"}, {k.schoolAmount, 20.0},
                                           {"SPayFlag", "F"}}
                             : QVariantMap{{"Control", "000101"}, {"BillNo", "  101"},
                                           {QLatin1String(k.prefix) == QLatin1String("RE") ? "Twp" : "TPerCapita", 20.0},
                                           {"TPayFlag", "F"}});
    DistributeReceiptsWindow& w = k.open();
    ASSERT_TRUE(ShownActive(w));
    hands::click(w.chkTwp);
    hands::click(w.chkSchool);
    QString posted;
    dialogs.whileShown(QLatin1String(c.told), [&] { posted = postAtAnotherCopy(database.dataFile()); });
    hands::click(w.cmdDistribute);

    EXPECT_EQ(dialogs.texts(), (QStringList{c.told, "Distibution Complete."}));
    ASSERT_TRUE(posted.startsWith("ok ")) << posted.toStdString();
    EXPECT_EQ(database.count("LKReceipt", QStringLiteral("Recnum = '%1'")
                                              .arg(second_writer::recnum(posted.mid(3).toLongLong()))),
              1);
    EXPECT_EQ(database.count(k.rows), 1);
    EXPECT_EQ(database.count(k.receipts, schoolPaid ? "SDisbNum = '201401'" : "TDisbNum = '201401'"), 1);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ToldWithoutTheLock,
                         ::testing::Combine(::testing::ValuesIn(ReceiptKinds), ::testing::ValuesIn(EmptyBodies)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });
