#include "BillFixture.h"
#include "CollectorHands.h"
#include "NoticeFixture.h"
#include "PCAdjustFixture.h"
#include "REAdjustFixture.h"
#include "ShownMainWindow.h"
#include "WriterProcess.h"

#include "bills/LabelWindow.h"
#include "bills/frmPCAdjustTaxBill.h"
#include "bills/frmPCPrint3UpLabels.h"
#include "bills/frmPCPrintSecondNotices.h"
#include "bills/frmPCPrintTaxBills.h"
#include "bills/frmREAdjustTaxBill.h"
#include "bills/frmREPrint3UpLabels.h"
#include "bills/frmREPrintSecondNotices.h"
#include "bills/frmREPrintTaxBills.h"
#include "bills/frmSchoolRETaxBillVennick.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QTest>

#include <functional>

using namespace hands;

namespace {

// The first entry of an action list, "Adjust An Existing Tax Bill", picked with the keys after a
// click opens the list's focus.
void chooseAdjust(QComboBox* action)
{
    click(action);
    action->hidePopup();
    hands::settle();
    QTest::keyClick(action, Qt::Key_Down);
    hands::settle();
    ASSERT_EQ(action->currentText(), "Adjust An Existing Tax Bill");
}

// The adjust action chosen and the bill called up by its number typed and Tab.
void callUpToAdjust(QComboBox* action, QLineEdit* billNo, const QString& typed)
{
    chooseAdjust(action);
    click(billNo);
    type(billNo, typed);
    tab();
}

// One kind's adjustment window: its action list, bill box and Accept.
struct AdjustmentWindow
{
    QComboBox* action;
    QLineEdit* billNo;
    QPushButton* accept;
};

// What another workstation did to a bill between its look-up here and Accept: the statements it
// committed and the columns of the bill's master row they changed.
struct ChangedThere
{
    const char* name;
    QString billNo;  // as stored
    QString typed;
    QStringList statements;
    QVariantMap masterChanges;
    QString said = {};  // the message; empty for the one that names the bill as changed
    std::function<void(const AdjustmentWindow&)> thenCalledUpAgain = {};  // before the window closes
};

QString changedElsewhereText(const QString& billNo)
{
    return QStringLiteral("Bill %1 was changed at another workstation after it was called up. Call it up again.")
        .arg(billNo.trimmed());
}

// A bill's rows in its master, version and receipt tables, each as a whole row.
struct RowsOfBill
{
    QVariantMap master;
    QList<QVariantMap> versions, receipts;
};

RowsOfBill rowsOfBill(TestDatabase& database, const char* master, const char* versions, const char* receipts,
                      const QString& billNo)
{
    const QString ofBill = QStringLiteral("BillNo = '%1'").arg(billNo);
    auto rowsOf = [&](const char* table, const char* order) {
        QList<QVariantMap> rows;
        for (int n = 0, count = database.count(table, ofBill); n < count; ++n)
            rows << database.row(QStringLiteral("Select * from %1 where %2 order by %3 limit 1 offset %4")
                                     .arg(QLatin1String(table), ofBill, QLatin1String(order))
                                     .arg(n));
        return rows;
    };
    RowsOfBill r;
    r.master = database.row(QStringLiteral("Select * from %1 where %2").arg(QLatin1String(master), ofBill));
    r.versions = rowsOf(versions, "AdjNo");
    r.receipts = rowsOf(receipts, "Recnum");
    return r;
}

void expectRowsOfBill(const RowsOfBill& actual, const RowsOfBill& expected)
{
    ExpectWholeRow(actual.master, expected.master);
    ASSERT_EQ(actual.versions.size(), expected.versions.size());
    for (int i = 0; i < actual.versions.size(); ++i)
        ExpectWholeRow(actual.versions[i], expected.versions[i]);
    ASSERT_EQ(actual.receipts.size(), expected.receipts.size());
    for (int i = 0; i < actual.receipts.size(); ++i)
        ExpectWholeRow(actual.receipts[i], expected.receipts[i]);
}

// One kind's adjustment window driven by keys: its tables, the window opened, and the change
// keyed once the bill is on show.
struct AdjustmentByKeys
{
    const char* master;
    const char* versions;
    const char* receipts;
    std::function<AdjustmentWindow()> open;
    std::function<void()> keyTheChange;
};

// The bill called up and the change keyed here, the other copy's change committed, Accept
// clicked: one message naming the bill, nothing written over the other's rows, the window empty.
void acceptAfterAChangeThere(TestDatabase& database, ScriptedDialogs& dialogs, const AdjustmentByKeys& keys,
                             const ChangedThere& c)
{
    const QVariantMap billBefore =
        database.row(QStringLiteral("Select * from %1 where BillNo = '%2'").arg(keys.master, c.billNo));
    const AdjustmentWindow w = keys.open();
    hands::settle();
    callUpToAdjust(w.action, w.billNo, c.typed);
    ASSERT_EQ(w.billNo->text(), c.billNo);
    dialogs.clear();
    keys.keyTheChange();

    ASSERT_EQ(changeAtAnotherCopy(c.statements), "committed");
    const RowsOfBill leftThere = rowsOfBill(database, keys.master, keys.versions, keys.receipts, c.billNo);
    ExpectWholeRow(leftThere.master, WithColumns(billBefore, c.masterChanges));
    click(w.accept);

    EXPECT_EQ(dialogs.texts(), QStringList{c.said.isEmpty() ? changedElsewhereText(c.billNo) : c.said});
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown()[0].title, "Adjust Tax Bill");
    expectRowsOfBill(rowsOfBill(database, keys.master, keys.versions, keys.receipts, c.billNo), leftThere);
    EXPECT_EQ(w.billNo->text(), "");
    EXPECT_EQ(w.action->currentIndex(), -1);
    EXPECT_FALSE(w.accept->isEnabled());
    dialogs.clear();
    if (c.thenCalledUpAgain)
        c.thenCalledUpAgain(w);
    windows().closeAllExcept();
    hands::settle();
}

class BillRunByEvents : public BillFixture
{
protected:
    void SetUp() override
    {
        BillFixture::SetUp();
        insertREBills();
        insertPCBills();
    }
    // The windows' boxes a run is keyed into, whichever kind.
    struct RunWindow
    {
        QLineEdit* startBill;
        QLineEdit* count;
        QPushButton* ok;
    };

    ShownMainWindow shown;
};

} // namespace

// The start bill and the number of mailers typed, OK clicked: the early bills (county and
// township) of bills 1 and 2 print, one page each. Bill 1's real estate copy: county 100 + library
// 5 + debt 10 + township 60 = 175.00 at face, 2 % off (171.50), 10 % on (192.50); its per capita
// copy: county 5 + township 10 = 15.00, 14.70 and 16.50.
TEST_F(BillRunByEvents, TaxBillsKeyedAndPrintedByOK)
{
    const struct
    {
        const char* name;
        std::function<RunWindow()> open;
        QStringList figures;
    } cases[] = {
        {"real estate",
         [] {
             auto& w = windows().show<frmREPrintTaxBills>();
             return RunWindow{w.txtBillNo, w.txtNumberOfMailers, w.cmdOK};
         },
         {"BILL #     1", "TOTAL TAX DUE", "171.50", "175.00", "192.50", "DOE JOHN 1"}},
        {"per capita",
         [] {
             auto& w = windows().show<frmPCPrintTaxBills>();
             return RunWindow{w.txtBillNo, w.txtNumberOfMailers, w.cmdOK};
         },
         {"BILL #     1", "TOTAL TAX DUE", "14.70", "15.00", "16.50", "1 ELM ST"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        laser().clearRecording();
        dialogs.clear();
        const RunWindow w = c.open();
        hands::settle();
        clickAndType(w.startBill, "1");
        tab();
        clickAndType(w.count, "2");
        click(w.ok);
        EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
        EXPECT_EQ(billsPrinted(), QStringList({"1", "2"}));
        ASSERT_EQ(laser().documents().size(), 1);
        EXPECT_EQ(laser().documents()[0].pages, 2);
        const QStringList page = pageTexts(1);
        for (const QString& f : c.figures)
            EXPECT_TRUE(page.contains(f)) << f.toStdString();
        windows().closeAllExcept();
        hands::settle();
    }
}

// The labels from bill 2, two of them, from the fifth position of the sheet (row 2, columns 2
// and 3), keyed box by box and printed with the mouse.
TEST_F(BillRunByEvents, LabelsKeyedAndPrinted)
{
    const struct
    {
        const char* name;
        std::function<LabelWindow&()> open;
        QString first, second;  // a line of each label
    } cases[] = {
        {"real estate", []() -> LabelWindow& { return windows().show<frmREPrint3UpLabels>(); }, "DOE JOHN 2",
         "DOE JOHN 3"},
        {"per capita", []() -> LabelWindow& { return windows().show<frmPCPrint3UpLabels>(); }, "2 ELM ST", "3 ELM ST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        laser().clearRecording();
        dialogs.clear();
        LabelWindow& w = c.open();
        hands::settle();
        clickAndType(w.txtBillNo, "2");
        tab();
        clickAndType(w.txtNumberOfLabels, "2");
        clickAndType(w.txtStartLabelNumber, "5");
        click(w.cmdPrint);
        EXPECT_EQ(dialogs.texts(), QStringList{"2 Labels Printed."});
        ASSERT_EQ(laser().documents().size(), 1);
        EXPECT_EQ(laser().documents()[0].pages, 1);
        const RecordingCanvas::Text* first = laser().find(c.first);
        const RecordingCanvas::Text* second = laser().find(c.second);
        ASSERT_TRUE(first && second);
        EXPECT_DOUBLE_EQ(first->x, 4050);
        EXPECT_DOUBLE_EQ(second->x, 8000);
        EXPECT_DOUBLE_EQ(first->y, second->y);
        EXPECT_GT(first->y, 2050);
        EXPECT_LT(first->y, 2050 + 1450);
        windows().closeAllExcept();
        hands::settle();
    }
}

// The district's school bill for bill 1, keyed and printed with the mouse: one page of three
// like statements, school 400.00 at 2 % off (392.00) and 10 % on (440.00).
TEST_F(BillRunByEvents, SchoolBillKeyedAndPrinted)
{
    database.exec("Update LKMaster set Map = '01-002-000' || trim(BillNo), DeedRef = ' 1234-567 '");
    clock.set(QDate(2014, 7, 1));
    frmSchoolRETaxBillVennick& w = windows().show<frmSchoolRETaxBillVennick>();
    hands::settle();
    clickAndType(w.txtSBillNo, "1");
    tab();
    clickAndType(w.txtNumberOfMailers, "1");
    click(w.cmdOK);
    EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
    EXPECT_EQ(laser().pageCount(), 1);
    for (const char* text : {"Bill Number:     1", "DOE JOHN 1", "$392.00", "$400.00", "$440.00"}) {
        int n = 0;
        for (const auto& t : laser().texts())
            n += t.text == QLatin1String(text);
        EXPECT_EQ(n, 3) << text;
    }
}

class NoticeRunByEvents : public NoticeFixture
{
protected:
    ShownMainWindow shown;
};

// From bill 1, two notices of the standard kind, keyed and printed with the mouse: bills 1 and 2
// owe in the early frame.
TEST_F(NoticeRunByEvents, RealEstateSecondNoticesKeyedAndPrinted)
{
    insertNoticeBills();
    frmREPrintSecondNotices& w = windows().show<frmREPrintSecondNotices>();
    hands::settle();
    click(w.optBillEarly);
    clickAndType(w.txtSBillNo, "1");
    tab();
    clickAndType(w.txtNumberOfMailers, "2");
    click(w.optVorlaneNotice);
    click(w.cmdOK);
    EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
    EXPECT_EQ(billsNoticed(), QStringList({"1", "2"}));
    ASSERT_EQ(laser().documents().size(), 1);
    EXPECT_EQ(laser().documents()[0].pages, 2);
}

// The per capita notices go by name from the start bill's: MILLER ABE (4 and 6), O'NEIL DAN (5),
// ZIMMER ANN (1).
TEST_F(NoticeRunByEvents, PerCapitaSecondNoticesKeyedAndPrinted)
{
    insertNoticePCBills();
    frmPCPrintSecondNotices& w = windows().show<frmPCPrintSecondNotices>();
    hands::settle();
    clickAndType(w.txtSBillNo, "4");
    tab();
    click(w.optVorlaneNotice);
    click(w.cmdOK);
    EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
    EXPECT_EQ(billsNoticed(), QStringList({"4", "6", "5", "1"}));
}

// Bill 101 reassessed: the action picked with the keys, the bill typed and left by Tab, the land
// typed over and left by Tab (the bill refigures), a reason typed, the AA box ticked, Accept
// clicked. 30,000 + 30,000 at the fixture's mills: county 600 (588 / 660), library 60 (58.80 /
// 66), debt 120 (no discount or penalty), township 300 (294 / 330), lights 30 (29.40 / 33),
// school 1,200 (1,176 / 1,320) in three installments of 400 (penalty 440 on the second and
// third).
class REAdjustByEvents : public REAdjustTest
{
protected:
    // The window driven by keys, the change keyed by keyTheChange.
    static AdjustmentByKeys byKeys(std::function<void()> keyTheChange)
    {
        return {"LKMaster", "LKAdjust", "LKReceipt",
                [] {
                    auto& w = windows().show<frmREAdjustTaxBill>();
                    return AdjustmentWindow{w.cboAction, w.txtBillNo, w.cmdAccept};
                },
                std::move(keyTheChange)};
    }
    // The land typed over as 30,000 and left by Tab (the county at its 10 mills 600.00), a reason typed.
    static void keyTheReassessment()
    {
        auto& w = windows().show<frmREAdjustTaxBill>();
        clickAndType(w.txtAssLand, "30000");
        tab();
        EXPECT_EQ(w.txtCounty->text(), "$600.00");
        clickAndType(w.txtReason, "REASSESSED BY THE BOARD");
    }
    // Bill 101 called up again by keys and its land typed over as 30,000 and left by Tab.
    static frmREAdjustTaxBill& calledUpAgainAndReassessed(const AdjustmentWindow& keys)
    {
        auto& w = windows().show<frmREAdjustTaxBill>();
        callUpToAdjust(keys.action, keys.billNo, "101");
        clickAndType(w.txtAssLand, "30000");
        tab();
        return w;
    }

    ShownMainWindow shown;
};

TEST_F(REAdjustByEvents, AnAdjustmentKeyedAndAcceptedIsTheNextVersion)
{
    const QVariantMap billBefore = row("Select * from LKMaster where BillNo = '  101'");
    frmREAdjustTaxBill& w = windows().show<frmREAdjustTaxBill>();
    hands::settle();
    EXPECT_TRUE(w.cboAction->hasFocus());  // the first control that takes the focus
    callUpToAdjust(w.cboAction, w.txtBillNo, "101");
    EXPECT_EQ(w.txtName->text(), "DOE JOHN");
    clickAndType(w.txtAssLand, "30000");
    tab();
    EXPECT_EQ(w.txtAssTotal->text(), "60000");
    EXPECT_EQ(w.txtCounty->text(), "$600.00");
    clickAndType(w.txtReason, "REASSESSED BY THE BOARD");
    click(w.chkAAFlag);
    ASSERT_TRUE(w.chkAAFlag->isChecked());
    click(w.cmdAccept);
    EXPECT_EQ(dialogs.texts(), QStringList{"Adjustment Recorded"});

    const QString blank = QStringLiteral(" ");
    ExpectWholeRow(
        row("Select * from LKAdjust where BillNo = '  101'"),
        {{"Control", "000101"}, {"BillNo", "  101"}, {"AdjNo", 1}, {"Name", "DOE JOHN"}, {"Map3", "01"},
         {"Map4", "002"}, {"Map5", "0003"}, {"CoOwner", "DOE JANE"}, {"Addr1", "12 OAK LANE"}, {"Addr2", ""},
         {"City", "ELMTOWN"}, {"State", "PA"}, {"ZipCode", "17000"}, {"ZipCode2", "1234"}, {"Desc1", "LOT 4"},
         {"Desc2", ""}, {"Desc3", ""}, {"Acreage", "1.5"}, {"LandUse", "R"},
         {"LDesc", "Residential" + QString(39, QLatin1Char(' '))}, {"AssLand", 30000.0}, {"AssImpr", 30000.0},
         {"DeedBook", "123"}, {"DeedPage", "45"}, {"County", 600.0}, {"DCounty", 588.0}, {"PCounty", 660.0},
         {"Library", 60.0}, {"DLibrary", 58.8}, {"PLibrary", 66.0}, {"C1Face", 120.0}, {"DC1Face", 120.0},
         {"PC1Face", 120.0}, {"Twp", 300.0}, {"DTwp", 294.0}, {"PTwp", 330.0}, {"S1Face", 30.0}, {"DS1Face", 29.4},
         {"PS1Face", 33.0}, {"S2Face", 0.0}, {"DS2Face", 0.0}, {"PS2Face", 0.0}, {"S3Face", 0.0}, {"DS3Face", 0.0},
         {"PS3Face", 0.0}, {"School", 1200.0}, {"DSchool", 1176.0}, {"PSchool", 1320.0}, {"Sch1Face", 0.0},
         {"DSch1Face", 0.0}, {"PSch1Face", 0.0}, {"Payment1", 400.0}, {"Payment2", 400.0}, {"Payment3", 400.0},
         {"PenPayment1", 0.0}, {"PenPayment2", 440.0}, {"PenPayment3", 440.0}, {"AdjDate", "2014-07-01"},
         {"Reason", "REASSESSED BY THE BOARD"}, {"AdjFlag", "A"}, {"MapRef", ""}, {"Lot1", ""},
         {"AAFlag", "A"}, {"HFFlag", blank}, {"HomesteadFlag", blank}, {"FarmsteadFlag", blank},
         {"HSExclusion", 0.0}, {"FSExclusion", 0.0}, {"ExcFace", 0.0}, {"DExcFace", 0.0}, {"PExcFace", 0.0},
         {"MVLand", 40000.0}, {"MVImpr", 60000.0}});
    ExpectWholeRow(row("Select * from LKMaster where BillNo = '  101'"), WithColumns(billBefore, {{"AdjFlag", "A"}}));
    EXPECT_EQ(w.cboAction->currentIndex(), -1);
    EXPECT_TRUE(w.cboAction->hasFocus());
}

// Bill 12's township occupation raised to 25.00 (24.50 at 2 % off, 27.50 at 10 % on), the other
// amounts from the rates: county 5.00 (4.90 / 5.50), township 10.00 (9.80 / 11.00), school 5.00
// and 15.00 at 2.5 % off (4.88 and 14.63, halves up) and 10 % on.
class PCAdjustByEvents : public PCAdjustTest
{
protected:
    // The window driven by keys, the change keyed by keyTheChange.
    AdjustmentByKeys byKeys(std::function<void()> keyTheChange)
    {
        return {"PCMaster", "PCAdjust", "PCReceipt",
                [this] {
                    auto& w = window();
                    return AdjustmentWindow{w.cboAction, w.txtBillNo, w.cmdAccept};
                },
                std::move(keyTheChange)};
    }
    // The township occupation typed as 25 and left by Tab, a reason typed.
    void keyTheOccupation()
    {
        auto& w = window();
        clickAndType(w.txtTOccupation, "25");
        tab();
        clickAndType(w.txtReason, "NEW JOB");
    }

    ShownMainWindow shown;
};

TEST_F(PCAdjustByEvents, AnAdjustmentKeyedAndAcceptedIsTheNextVersion)
{
    insertBill("   12");
    const QVariantMap billBefore = row("Select * from PCMaster where BillNo = '   12'");
    frmPCAdjustTaxBill& w = window();
    hands::settle();
    callUpToAdjust(w.cboAction, w.txtBillNo, "12");
    EXPECT_EQ(w.txtName->text(), "DOE, JOHN A");
    clickAndType(w.txtTOccupation, "25");
    tab();
    EXPECT_EQ(w.txtTOccupation->text(), "$25.00");
    clickAndType(w.txtReason, "NEW JOB");
    click(w.cmdAccept);
    EXPECT_EQ(dialogs.texts(), QStringList{"Adjustment Recorded"});

    ExpectWholeRow(row("Select * from PCAdjust"),
                   {{"Control", "000012"}, {"BillNo", "   12"}, {"AdjNo", 1}, {"Name", "DOE, JOHN A"}, {"Prefix", ""},
                    {"LName", "DOE"}, {"FName", "JOHN"}, {"MName", "A"}, {"Suffix", ""}, {"Relationship", "HEAD"},
                    {"Addr1", ""}, {"Addr2", "12 OAK LANE"}, {"StreetNumber", "12"}, {"StreetName", "OAK LANE"},
                    {"City", "ANYTOWN"}, {"State", "PA"}, {"ZipCode", "17011"}, {"ZipCode2", ""},
                    {"OccuCode", "TAX"}, {"OccuDesc", "CLERK"}, {"OccuValue", 2000.0}, {"Birthdate", QVariant()},
                    {"CPerCapita", 5.0}, {"DCPerCapita", 4.9}, {"PCPerCapita", 5.5}, {"COccupation", 0.0},
                    {"DCOccupation", 0.0}, {"PCOccupation", 0.0}, {"TPerCapita", 10.0}, {"DTPerCapita", 9.8},
                    {"PTPerCapita", 11.0}, {"TOccupation", 25.0}, {"DTOccupation", 24.5}, {"PTOccupation", 27.5},
                    {"SPerCapita", 5.0}, {"DSPerCapita", 4.88}, {"PSPerCapita", 5.5}, {"SOccupation", 15.0},
                    {"DSOccupation", 14.63}, {"PSOccupation", 16.5}, {"AdjDate", "2014-07-20"},
                    {"Reason", "NEW JOB"}, {"AdjFlag", "A"}});
    ExpectWholeRow(row("Select * from PCMaster where BillNo = '   12'"), WithColumns(billBefore, {{"AdjFlag", "A"}}));
    EXPECT_EQ(w.cboAction->currentIndex(), -1);
}

// Another workstation adjusts or pays the bill while the adjustment is keyed here. Accept writes
// nothing and says which bill changed; the window empties for it to be called up again. The
// bill and the other's version or receipt stand as the other left them.
TEST_F(REAdjustByEvents, ABillChangedAtAnotherWorkstationMeanwhileIsNotWrittenOver)
{
    insertBill("  102", "000102", {});
    insertBill("  103", "000103", {{"AdjFlag", "A"}});
    insertVersion("  103", 1, {});
    const ChangedThere cases[] = {
        {"adjusted there",
         "  101",
         "101",
         {"Update LKMaster set AdjFlag = 'A' where BillNo = '  101'",
          "Insert into LKAdjust (Control, BillNo, AdjNo, Name, AssLand, AssImpr, AdjDate, Reason, AdjFlag) values "
          "('000101', '  101', 1, 'DOE JOHN', 25000, 30000, '2014-06-30', 'ADJUSTED THERE', 'A')"},
         {{"AdjFlag", "A"}}},
        {"paid there",
         "  102",
         "102",
         {"Update LKMaster set CPayFlag = 'F', TPayFlag = 'F', SPayFlag = 'F' where BillNo = '  102'",
          "Insert into LKReceipt (Control, BillNo, AdjNo, Recnum, Name, RDate, County, Twp, School, CPayFlag, "
          "TPayFlag, SPayFlag) values ('000102', '  102', 0, '201407010001', 'DOE JOHN', '2014-07-01', 500, 250, "
          "1000, 'F', 'F', 'F')"},
         {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}}},
        // Its flag was "A" already: only the number of its last version tells.
        {"adjusted again there",
         "  103",
         "103",
         {"Insert into LKAdjust (Control, BillNo, AdjNo, Name, AssLand, AssImpr, AdjDate, Reason, AdjFlag) values "
          "('000103', '  103', 2, 'DOE JOHN', 25000, 30000, '2014-06-30', 'ADJUSTED THERE', 'A')"},
         {}},
    };
    const AdjustmentByKeys keys = byKeys(keyTheReassessment);
    for (const ChangedThere& c : cases) {
        SCOPED_TRACE(c.name);
        acceptAfterAChangeThere(database, dialogs, keys, c);
    }
}

TEST_F(PCAdjustByEvents, ABillChangedAtAnotherWorkstationMeanwhileIsNotWrittenOver)
{
    insertBill("   12");
    insertBill("   13");
    const ChangedThere cases[] = {
        {"adjusted there",
         "   12",
         "12",
         {"Update PCMaster set AdjFlag = 'A' where BillNo = '   12'",
          "Insert into PCAdjust (Control, BillNo, AdjNo, Name, TOccupation, AdjDate, Reason, AdjFlag) values "
          "('000012', '   12', 1, 'DOE JOHN A', 30, '2014-07-19', 'ADJUSTED THERE', 'A')"},
         {{"AdjFlag", "A"}}},
        {"paid there",
         "   13",
         "13",
         {"Update PCMaster set CPayFlag = 'F', TPayFlag = 'F', SPayFlag = 'F' where BillNo = '   13'",
          "Insert into PCReceipt (Control, BillNo, AdjNo, Recnum, Name, RDate, CPerCapita, CPayFlag, TPayFlag, "
          "SPayFlag) values ('000013', '   13', 0, '201407190001', 'DOE JOHN A', '2014-07-19', 5, 'F', 'F', 'F')"},
         {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}}},
    };
    const AdjustmentByKeys keys = byKeys([this] { keyTheOccupation(); });
    for (const ChangedThere& c : cases) {
        SCOPED_TRACE(c.name);
        acceptAfterAChangeThere(database, dialogs, keys, c);
    }
}

// An adjusted bill called up and only a reason typed; meanwhile another workstation rewrites the
// amounts of its version in force in place (Edit Special Taxpayers: the master row and the last
// version, no flag and no version number touched). Accepted as called up, the new version would
// carry the look-up's amounts and undo the other's change: nothing is written, and the message
// says the amounts changed.
TEST_F(REAdjustByEvents, AVersionRebilledAtAnotherWorkstationMeanwhileIsNotWrittenOver)
{
    insertBill("  103", "000103", {{"AdjFlag", "A"}});
    insertVersion("  103", 1, {});
    const ChangedThere rebilled{
        "its lights tax raised there",
        "  103",
        "103",
        {"Insert into Specpay (District, Ward, Control, TaxKey, Name, Amount) values ('12', '1', '000103', '1', "
         "'DOE JOHN', 30)",
         "Update LKMaster set S1Face = 30, DS1Face = 29.4, PS1Face = 33 where District = '12' and Ward = '1' and "
         "Control = '000103'",
         "Update LKAdjust set S1Face = 30, DS1Face = 29.4, PS1Face = 33 where BillNo = '  103' and AdjNo = (Select "
         "max(AdjNo) from LKAdjust where BillNo = '  103')"},
        {{"S1Face", 30.0}, {"DS1Face", 29.4}, {"PS1Face", 33.0}},
        "The amounts of Bill 103 were changed at another workstation after it was called up. Call it up again."};
    const AdjustmentByKeys keys =
        byKeys([] { clickAndType(windows().show<frmREAdjustTaxBill>().txtReason, "CORRECTED"); });
    acceptAfterAChangeThere(database, dialogs, keys, rebilled);
    EXPECT_EQ(database.count("LKAdjust", "BillNo = '  103'"), 1);
    EXPECT_EQ(row("Select S1Face from LKAdjust where BillNo = '  103'")["S1Face"].toDouble(), 30.0);
}

// The per capita twin: late billing refigured the township per capita of the version in force.
TEST_F(PCAdjustByEvents, AVersionRebilledAtAnotherWorkstationMeanwhileIsNotWrittenOver)
{
    insertBill("   14", {{"AdjFlag", "A"}});
    insertVersion("   14", 1);
    const ChangedThere rebilled{
        "its township billed late there",
        "   14",
        "14",
        {"Update PCMaster set TPerCapita = 12, DTPerCapita = 11.76, PTPerCapita = 13.2 where BillNo = '   14'",
         "Update PCAdjust set TPerCapita = 12, DTPerCapita = 11.76, PTPerCapita = 13.2 where BillNo = '   14' and "
         "AdjNo = 1"},
        {{"TPerCapita", 12.0}, {"DTPerCapita", 11.76}, {"PTPerCapita", 13.2}},
        "The amounts of Bill 14 were changed at another workstation after it was called up. Call it up again."};
    const AdjustmentByKeys keys = byKeys([this] { clickAndType(window().txtReason, "CORRECTED"); });
    acceptAfterAChangeThere(database, dialogs, keys, rebilled);
    EXPECT_EQ(database.count("PCAdjust", "BillNo = '   14'"), 1);
    EXPECT_EQ(row("Select TPerCapita from PCAdjust where BillNo = '   14'")["TPerCapita"].toDouble(), 12.0);
}

// The window read the millages when it opened; a rate window of another workstation then saved
// others while the adjustment was keyed. The new version would carry amounts figured from the old
// ones: nothing is written, the message says the rates changed, and the window reads them again,
// so the bill called up again is figured from the rates as saved there.
TEST_F(REAdjustByEvents, AnAdjustmentIsNotFiguredFromMillagesSavedOverAtAnotherWorkstation)
{
    // 30,000 + 30,000 at the county's 12 mills: 720.00 (10 mills gave 600.00).
    const ChangedThere millage{
        "the county's millage raised there", "  101", "101",
        {"Update Millfile set SMR = 12 where District = '00' and Ward = '0'"}, {},
        "The tax rates were changed at another workstation after this window read them. Call Bill 101 up again.",
        [](const AdjustmentWindow& keys) {
            EXPECT_EQ(calledUpAgainAndReassessed(keys).txtCounty->text(), "$720.00");
        }};
    const AdjustmentByKeys keys = byKeys(keyTheReassessment);
    acceptAfterAChangeThere(database, dialogs, keys, millage);
    EXPECT_EQ(database.count("LKAdjust"), 0);
}

// The window read the special taxes when it opened; another workstation's Edit Special Taxes then
// raised the lights tax from 0.5 to 0.6 mill, and then added a hydrant tax at 0.25 mill ahead of
// it (key "0"), which moves the lights into the second box. Each time nothing is written, the
// message says the special taxes changed, and the bill called up again is figured from them as
// saved there: 60,000 at 0.6 mill is 36.00, at 0.25 mill 15.00.
TEST_F(REAdjustByEvents, AnAdjustmentIsNotFiguredFromSpecialTaxesSavedOverAtAnotherWorkstation)
{
    const QString said = "The special taxes were changed at another workstation after this window read them. Call "
                         "Bill 101 up again.";
    auto calledUpAgain = [](std::array<const char*, 3> captions, std::array<const char*, 3> faces) {
        return [captions, faces](const AdjustmentWindow& keys) {
            auto& w = calledUpAgainAndReassessed(keys);
            for (int n = 1; n <= 3; ++n) {
                EXPECT_EQ(w.lblSpecFace[n]->text().toStdString(), captions[n - 1]) << n;
                if (*faces[n - 1]) {
                    EXPECT_EQ(w.txtSpecFace[n]->text().toStdString(), faces[n - 1]) << n;
                }
            }
        };
    };
    const ChangedThere cases[] = {
        {"its millage raised there", "  101", "101",
         {"Update Spectax set Mill = 0.6 where District = '12' and Ward = '1' and TaxKey = '1'"}, {}, said,
         calledUpAgain({"Lights:", ":", ":"}, {"$36.00", "", ""})},
        {"a tax added ahead of it there", "  101", "101",
         {"Insert into Spectax (District, Ward, TaxKey, Desc1, Mill) values ('12', '1', '0', 'Hydrants', 0.25)"}, {},
         said, calledUpAgain({"Hydrants:", "Lights:", ":"}, {"$15.00", "$36.00", ""})},
    };
    const AdjustmentByKeys keys = byKeys(keyTheReassessment);
    for (const ChangedThere& c : cases) {
        SCOPED_TRACE(c.name);
        acceptAfterAChangeThere(database, dialogs, keys, c);
    }
    EXPECT_EQ(database.count("LKAdjust"), 0);
}

// The per capita twin: the borough's discount raised from 2 % to 3 % there. Called up again, the
// township occupation typed as 25.00 is recorded at 3 % off: 24.25, its per capita 9.70.
TEST_F(PCAdjustByEvents, AnAdjustmentIsNotFiguredFromRatesSavedOverAtAnotherWorkstation)
{
    insertBill("   12");
    const ChangedThere discount{
        "the borough's discount raised there", "   12", "12",
        {"Update Millfile set PCTD = 3 where District = '12' and Ward = '0'"}, {},
        "The tax rates were changed at another workstation after this window read them. Call Bill 12 up again.",
        [this](const AdjustmentWindow& keys) {
            auto& w = window();
            callUpToAdjust(keys.action, keys.billNo, "12");
            clickAndType(w.txtTOccupation, "25");
            tab();
            clickAndType(w.txtReason, "NEW JOB");
            click(keys.accept);
            EXPECT_EQ(dialogs.texts(), QStringList{"Adjustment Recorded"});
            const QVariantMap version = row("Select * from PCAdjust where BillNo = '   12'");
            EXPECT_DOUBLE_EQ(version["DTPerCapita"].toDouble(), 9.7);
            EXPECT_DOUBLE_EQ(version["DTOccupation"].toDouble(), 24.25);
        }};
    const AdjustmentByKeys keys = byKeys([this] { keyTheOccupation(); });
    acceptAfterAChangeThere(database, dialogs, keys, discount);
}
