/*
 * Drives the window that edits special taxes and the one that assigns them to single taxpayers,
 * against a test database, and compares the stored rows, the bill amounts and the messages with
 * expected values. SpecialTaxTest prepares a district, a shown main window, a fixed date and
 * scripted dialog answers; SpecialTaxpayerTest adds four taxes and two bills on top. A test
 * usually fills a field, runs its lost-focus handler so that the look-up happens, then calls
 * Accept or Delete. Answers have to be queued before the step that asks the question.
 */
#include "app/frmLevykeep.h"
#include "platform/Handlers.h"
#include "platform/WindowRegistry.h"
#include "db/SpecialTaxes.h"
#include "payments/ReceivePayment.h"
#include "utilities/frmEditSpecialTaxes.h"
#include "utilities/frmEditSpecialTaxpayers.h"

#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The bar keeps elements apart, because the rows built by taxRows contain commas themselves.
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}

class SpecialTaxTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The rate row is for 2014 while the clock stands in 2015, so the two years can be told
        // apart. Its TD of 2.0 and TP of 10.0 are the rates behind the slot amounts expected
        // further down: a face of 100 gives 98 and 110.
        database.insert("tbl_District", {{"District", "12"}, {"Ward", "3"}});
        database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "3"}, {"TwpBoro", "MAPLE TOWNSHIP"}});
        database.insert("Millfile", {{"District", "12"}, {"Ward", "3"}, {"TaxYear", "2014"}, {"TD", 2.0}, {"TP", 10.0}});
        main.resize(1200, 900);
        main.show();
        // Qt gives keyboard focus to widgets of the active window. Without this wait, the tests
        // that press Tab or move the focus could miss the lost-focus look-up.
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override
    {
        // Closed windows may be waiting for a deferred delete, which plain event processing does
        // not reliably deliver here. Sending those events now destroys them while main, dialogs
        // and the database still exist.
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The ward is fixed at 3 and ExFlag at N. A row with another district shares the ward, so it
    // shows whether a query filters by district too.
    void addTax(const QString& key, const QString& year, const QString& desc, double mill, const QString& spec = "N",
                const QString& district = "12")
    {
        database.insert("Spectax", {{"District", district}, {"Ward", "3"}, {"TaxKey", key}, {"Desc1", desc},
                                    {"Mill", mill}, {"ExFlag", "N"}, {"SpecFlag", spec}, {"TaxYear", year}});
    }
    // Every Spectax row, whole, in key order.
    QStringList taxRows()
    {
        // The year sorts before the key although the key is printed first, so the 2014 rows of a
        // district precede its 2015 rows in the expected lists.
        Recordset rs = database.db().open(
            "Select * from Spectax order by District, Ward, TaxYear, TaxKey");
        QStringList rows;
        // Texts are taken untrimmed, so stored blanks show up in a comparison. Numbers appear in
        // short form: a Mill of 3.0 reads as 3.
        for (; !rs.eof(); rs.moveNext())
            rows << QStringList{rs.text("District"), rs.text("Ward"), rs.text("TaxKey"), rs.text("Desc1"),
                                QString::number(rs.number("Mill")), rs.text("ExFlag"), rs.text("SpecFlag"),
                                rs.text("TaxYear")}.join(',');
        return rows;
    }
    // Gives the first row as name=value pairs in the order of the query's fields, or an empty list
    // when nothing matches.
    QStringList rowOf(const QString& sql)
    {
        Recordset rs = database.db().open(sql);
        QStringList values;
        if (!rs.eof())
            for (const QString& f : rs.fieldNames())
                values << f + "=" + rs.value(f).toString();
        return values;
    }

    // Declared before main, so it is constructed first and destroyed last; the windows take 2015
    // as their year from it.
    FixedClock clock{QDate(2015, 1, 1)};
    frmLevykeep main;
    // Collects the messages and replies with the queued answers in order. Its list grows through a
    // test, so a test clears it before checking a later step alone.
    ScriptedDialogs dialogs;
};

TEST_F(SpecialTaxTest, NewYearStartsEmptyAndCopyingTwiceEqualsOnce)
{
    addTax("HYD", "2014", "HYDRANTS  ", 1.25, "Y");
    addTax("SL", "2014", "LIGHTS", 0.5);
    addTax("SL", "2015", "OLD", 9.0);        // already in the new year: updated from the old one
    addTax("OTHER", "2015", "KEPT", 3.0);    // the old year lacks it: stays
    addTax("HYD", "2014", "ELSEWHERE", 7.0, "Y", "44");

    auto& w = windows().show<frmEditSpecialTaxes>();
    EXPECT_EQ(w.txtYear->text(), "2015");
    EXPECT_EQ(w.lblTwpBoro->text(), "MAPLE TOWNSHIP");
    // The two taxes already entered for 2015, SL and OTHER; the 2014 rows are not counted.
    EXPECT_EQ(w.specialTaxList().recordCount(), 2);
    EXPECT_FALSE(w.cmdAccept->isEnabled());
    EXPECT_TRUE(w.cmdPreviousYear->isEnabled());

    // Copies the 2014 taxes of district 12 into 2015. HYD is added with its trailing blanks
    // trimmed, SL goes from 9 to 0.5 mills, and district 44 gets no 2015 row.
    w.cmdPreviousYear_Click();
    const QStringList once = taxRows();
    EXPECT_EQ(once, (QStringList{"12,3,HYD,HYDRANTS  ,1.25,N,Y,2014", "12,3,SL,LIGHTS,0.5,N,N,2014",
                                 "12,3,HYD,HYDRANTS,1.25,N,Y,2015", "12,3,OTHER,KEPT,3,N,N,2015",
                                 "12,3,SL,LIGHTS,0.5,N,N,2015", "44,3,HYD,ELSEWHERE,7,N,Y,2014"}));
    EXPECT_EQ(w.specialTaxList().recordCount(), 3);
    // The handler is called directly, so the second copy runs whatever the state of its button. It
    // must update the existing rows and not add duplicates.
    w.cmdPreviousYear_Click();
    EXPECT_EQ(taxRows(), once);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The bills' slots: the rows of the rate row's year when any has it, else all, in key order; the
// payment windows' installation reads them so.
TEST_F(SpecialTaxTest, SlotRule)
{
    // Key and flag together show both the order of the slots and that the flag is read from the
    // right row.
    auto keys = [&](const QString& year) {
        QStringList k;
        for (const SpecialTaxRow& t : readSpecialTaxes(database.db(), "12", "3", year))
            k << t.taxKey + "/" + t.specFlag;
        return k;
    };
    // SL goes in before HYD so that insertion order cannot pass for key order.
    addTax("SL", "2013", "LIGHTS", 0.5);
    addTax("HYD", "2013", "HYDRANTS", 1.0, "Y");
    addTax("AAA", "2014", "NEW", 2.0);
    addTax("BBB", "2014", "OTHER", 3.0, "Y");
    addTax("CCC", "2014", "ELSEWHERE", 4.0, "N", "44");
    // 2015 has no rows, so the fallback returns all four taxes of the district, sorted by key
    // across both years. The blank year does the same. CCC belongs to district 44 and must not
    // appear.
    const struct { const char* year; QStringList expected; } cases[] = {
        {"2014", {"AAA/N", "BBB/Y"}},
        {"2013", {"HYD/Y", "SL/N"}},
        {"2015", {"AAA/N", "BBB/Y", "HYD/Y", "SL/N"}},
        {"", {"AAA/N", "BBB/Y", "HYD/Y", "SL/N"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys(c.year), c.expected) << c.year;

    // With 2014 as the rate row's year, the installation gets AAA and BBB and not the four of the
    // fallback. Index 0 is the first slot, so index 1 is BBB with 3.0 mills.
    database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}});
    const Installation inst = readInstallation(database.db());
    ASSERT_EQ(inst.specialTaxes.size(), 2);
    EXPECT_EQ(inst.specialTaxes[0].name, "NEW");
    EXPECT_EQ(inst.specialTaxes[1].mills, 3.0);
}

TEST_F(SpecialTaxTest, AddUpdateAndDeleteOneTax)
{
    auto& w = windows().show<frmEditSpecialTaxes>();
    w.txtTaxName->setFocus();
    // Real key strokes exercise the upper-casing of typed text. The apostrophe would end a quoted
    // SQL text early if the name were not escaped or bound.
    QTest::keyClicks(w.txtTaxName, "sl'x");
    EXPECT_EQ(w.txtTaxName->text(), "SL'X");
    // Queued first because the question opens while the Tab key is still being handled.
    dialogs.answer(DialogAnswer::Yes);
    QTest::keyClick(w.txtTaxName, Qt::Key_Tab);
    EXPECT_EQ(dialogs.texts(), QStringList{"Tax Name not found. Do you wish to add?"});
    EXPECT_TRUE(w.txtDescription->isEnabled());
    // Once the add is agreed, the name is locked, so Accept stores the name that was looked up.
    EXPECT_FALSE(w.txtTaxName->isEnabled());
    w.txtDescription->setText(" LIGHTS ");
    w.txtMillage->setText("2.50");
    w.chkSpecFlag->click();
    w.cmdAccept_Click();
    // A new tax keeps the blanks around its description, unlike an updated one, and 2.50 is stored
    // as the number 2.5.
    EXPECT_EQ(taxRows(), QStringList{"12,3,SL'X, LIGHTS ,2.5,N,Y,2015"});
    EXPECT_FALSE(w.cmdPreviousYear->isEnabled());   // offered only until the first change
    EXPECT_TRUE(w.txtTaxName->text().isEmpty());

    // Found again: the update trims the description.
    dialogs.clear();
    // Setting the text moves no focus, so the look-up is called by hand.
    w.txtTaxName->setText("SL'X");
    w.txtTaxName_LostFocus();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w.txtMillage->text(), "2.5");
    EXPECT_TRUE(w.chkSpecFlag->isChecked());
    // ExFlag was stored as N, so one click turns it to Y; SpecFlag is left alone and must stay Y.
    w.chkExFlag->click();
    w.txtMillage->setText("3");
    w.cmdAccept_Click();
    EXPECT_EQ(taxRows(), QStringList{"12,3,SL'X,LIGHTS,3,Y,Y,2015"});

    // Refusals.
    w.txtTaxName->setText("SL'X");
    w.txtTaxName_LostFocus();
    // Blanks alone count as no description. The second Accept has a description, so it gets as far
    // as the millage check. Neither refusal clears the window, which lets the Delete below act on
    // the same tax.
    w.txtDescription->setText("   ");
    w.cmdAccept_Click();
    w.txtDescription->setText("D");
    w.txtMillage->setText("two");
    w.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Description must be specified.", "Millage must be specified."}));

    dialogs.clear();
    // The first click takes No and adds the "NOT deleted" message; the second takes Yes and
    // deletes silently. Two clicks therefore leave three texts.
    dialogs.answer(DialogAnswer::No).answer(DialogAnswer::Yes);
    w.cmdDelete_Click();
    w.cmdDelete_Click();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to delete this Tax Name?", "Tax name NOT deleted",
                                            "Are you sure you want to delete this Tax Name?"}));
    EXPECT_TRUE(taxRows().isEmpty());
}

// A change the data file refuses: the window says so under its caption, and nothing is written.
TEST_F(SpecialTaxTest, ARefusedChangeIsShownAndWritesNothing)
{
    // The trigger makes SQLite abort any insert into Spectax, so the failure comes from the
    // database and not from the window's own checks.
    database.exec("Create trigger SpectaxRefused before insert on Spectax begin select raise(abort, 'refused'); end");
    auto& w = windows().show<frmEditSpecialTaxes>();
    w.txtTaxName->setFocus();
    QTest::keyClicks(w.txtTaxName, "sl");
    dialogs.answer(DialogAnswer::Yes);
    QTest::keyClick(w.txtTaxName, Qt::Key_Tab);
    w.txtDescription->setText("LIGHTS");
    w.txtMillage->setText("2.50");
    // Drops the question about adding the name, so that the refusal is the single message left to
    // check.
    dialogs.clear();
    w.cmdAccept_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Edit Special Taxes");
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("The special taxes were not changed: "))
        << dialogs.shown()[0].text.toStdString();
    EXPECT_TRUE(dialogs.shown()[0].text.contains("refused"));
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_TRUE(taxRows().isEmpty());
}

TEST_F(SpecialTaxTest, ABlankNameIsNotOfferedAndAPressedButtonSkipsTheLookUp)
{
    auto& w = windows().show<frmEditSpecialTaxes>();
    w.txtTaxName->setFocus();
    QTest::keyClick(w.txtTaxName, Qt::Key_Tab);
    EXPECT_TRUE(dialogs.shown().empty());

    // A mouse press on Clear Screen: no look-up of the name being left.
    w.txtTaxName->setFocus();
    w.txtTaxName->setText("NEW");
    // No answer is queued here: a question would mean that the press had started the look-up.
    QTest::mouseClick(w.cmdClearScreen, Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(w.txtTaxName->text().isEmpty());

    // Its access key instead: the look-up runs first.
    w.txtTaxName->setFocus();
    w.txtTaxName->setText("NEW");
    // The question opens as the focus leaves the name, before the click, so the answer must
    // already be waiting.
    dialogs.answer(DialogAnswer::No);
    // What the access key does: the focus moves to the button, then it is clicked; no mouse-down.
    w.cmdClearScreen->setFocus(Qt::ShortcutFocusReason);
    w.cmdClearScreen->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Tax Name not found. Do you wish to add?"});
}

// In key order the taxes take slots AAA 1, HYD 2, SL 3 and ZZZ 4. HYD and ZZZ carry SpecFlag Y,
// which gives one such tax inside the bill's three slots and one beyond them.
class SpecialTaxpayerTest : public SpecialTaxTest
{
protected:
    void SetUp() override
    {
        SpecialTaxTest::SetUp();
        addTax("AAA", "2014", "FIRST", 1.0);
        addTax("HYD", "2014", "HYDRANTS", 0.0, "Y");
        addTax("SL", "2014", "LIGHTS", 0.5);
        addTax("ZZZ", "2014", "FOURTH", 0.0, "Y");
        // Bill numbers are stored right-aligned in five characters. The name and map carry outer
        // blanks to show that they are trimmed on the way to the window and to Specpay.
        database.insert("LKMaster", {{"District", "12"}, {"Ward", "3"}, {"BillNo", "   12"}, {"Control", "001234"},
                                     {"Name", "  O'NEIL PAT  "}, {"Map", " 12-3-4 "}, {"Map3", "12"}, {"Map4", "3"},
                                     {"Map5", "4"}, {"AdjFlag", "A"}, {"TPayFlag", "F"}, {"S2Face", 5.0}});
        // Two versions of bill 12, with S2Face 5 and 10. A change must reach number 2, the current
        // one, and leave number 1 as it was.
        for (int adj : {1, 2})
            database.insert("LKAdjust", {{"BillNo", "   12"}, {"AdjNo", adj}, {"AdjDate", "2014-05-01"},
                                         {"Control", "001234"}, {"S2Face", 5.0 * adj}});
        database.insert("LKMaster", {{"District", "12"}, {"Ward", "3"}, {"BillNo", "   13"}, {"Control", "001235"},
                                     {"Name", "SECOND"}});
    }
    // Returns the face, DS and PS amounts of one slot from the first matching row, such as
    // 100/98/110. Columns the fixture left unset read as 0.
    QString slotOf(const QString& table, const QString& where, int slot)
    {
        Recordset rs = database.db().open(QStringLiteral("Select S%1Face, DS%1Face, PS%1Face from %2 where %3")
                                              .arg(slot).arg(table, where));
        return QStringLiteral("%1/%2/%3").arg(rs.number(QStringLiteral("S%1Face").arg(slot)))
            .arg(rs.number(QStringLiteral("DS%1Face").arg(slot)))
            .arg(rs.number(QStringLiteral("PS%1Face").arg(slot)));
    }
};

TEST_F(SpecialTaxpayerTest, AcceptWritesTheTaxpayerAndTheSlotOfTheBillAndItsCurrentVersion)
{
    auto& w = windows().show<frmEditSpecialTaxpayers>();
    EXPECT_EQ(w.txtTaxName->text(), "HYD");   // the first tax that only certain taxpayers pay
    EXPECT_FALSE(w.txtTaxName->isEnabled());

    w.txtBillNo->setFocus();
    w.txtBillNo->setText("12");
    w.txtBillNo_LostFocus();
    EXPECT_EQ(w.txtBillNo->text(), "   12");
    EXPECT_EQ(w.txtControl->text(), "001234");
    EXPECT_EQ(w.txtName->text(), "O'NEIL PAT");
    // Finding the bill is not enough: Accept stays disabled until the tax has been looked up as
    // well.
    EXPECT_FALSE(w.cmdAccept->isEnabled());
    w.txtTaxName_LostFocus();
    EXPECT_EQ(w.specialTaxSlot(), 2);
    EXPECT_TRUE(w.cmdAccept->isEnabled());
    // There is no Specpay row for this taxpayer and tax yet, so there is nothing to delete.
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    w.txtAmount->setText("100.00");
    w.cmdAccept_Click();
    EXPECT_TRUE(dialogs.shown().empty());

    EXPECT_EQ(rowOf("Select * from Specpay"),
              (QStringList{"District=12", "Ward=3", "Control=001234", "TaxKey=HYD", "Map=12-3-4", "Map3=12", "Map4=3",
                           "Map5=4", "Name=O'NEIL PAT", "Amount=100"}));
    // 100 less 2 percent is 98, and 100 plus 10 percent is 110, from the district's TD and TP.
    EXPECT_EQ(slotOf("LKMaster", "BillNo = '   12'", 2), "100/98/110");
    EXPECT_EQ(slotOf("LKAdjust", "AdjNo = 2", 2), "100/98/110");
    EXPECT_EQ(slotOf("LKAdjust", "AdjNo = 1", 2), "5/0/0");
    EXPECT_EQ(slotOf("LKMaster", "BillNo = '   12'", 1), "0/0/0");
    EXPECT_EQ(rowOf("Select TPayFlag from LKMaster where BillNo = '   12'"), QStringList{"TPayFlag=F"});
    // After Accept the next bill is offered the same tax and amount.
    EXPECT_TRUE(w.txtBillNo->text().isEmpty());
    EXPECT_EQ(w.txtTaxName->text(), "HYD");
    EXPECT_EQ(w.txtAmount->text(), "100.00");

    // Found again, the stored amount shows and Delete puts the slot back to zero.
    w.txtControl->setText("001234");
    // This time the bill is found by its control number instead of its bill number.
    w.txtControl_LostFocus();
    w.txtTaxName_LostFocus();
    EXPECT_EQ(w.txtAmount->text(), "100.00");
    EXPECT_TRUE(w.cmdDelete->isEnabled());
    dialogs.answer(DialogAnswer::Yes);
    w.cmdDelete_Click();
    EXPECT_EQ(database.count("Specpay"), 0);
    // The slot goes to zero and not back to the 5 it held before the Accept.
    EXPECT_EQ(slotOf("LKMaster", "BillNo = '   12'", 2), "0/0/0");
    EXPECT_EQ(slotOf("LKAdjust", "AdjNo = 2", 2), "0/0/0");

    // The same bill's tax entered again after the Delete: the window's own Delete is no change
    // made elsewhere.
    dialogs.clear();
    // Only the tax is entered again; the bill is still the one loaded before the Delete.
    w.txtTaxName->setText("HYD");
    w.txtTaxName_LostFocus();
    w.txtAmount->setText("50.00");
    w.cmdAccept_Click();
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(slotOf("LKMaster", "BillNo = '   12'", 2), "50/49/55");
    EXPECT_EQ(slotOf("LKAdjust", "AdjNo = 2", 2), "50/49/55");
}

TEST_F(SpecialTaxpayerTest, ATaxPastTheThirdSlotWritesOnlyTheTaxpayerRow)
{
    auto& w = windows().show<frmEditSpecialTaxpayers>();
    w.txtBillNo->setText("13");
    w.txtBillNo_LostFocus();
    w.txtTaxName->setText("ZZZ");
    w.txtTaxName_LostFocus();
    // The look-up still reports the tax's place in key order, even though the bill has no fourth
    // slot to write.
    EXPECT_EQ(w.specialTaxSlot(), 4);
    w.txtAmount->setText("12.5");
    w.cmdAccept_Click();
    EXPECT_EQ(database.count("Specpay", "TaxKey = 'ZZZ' and Control = '001235' and Amount = 12.5"), 1);
    for (int slot : {1, 2, 3})
        EXPECT_EQ(slotOf("LKMaster", "BillNo = '   13'", slot), "0/0/0");
}

TEST_F(SpecialTaxpayerTest, RefusalsAndMessages)
{
    auto& w = windows().show<frmEditSpecialTaxpayers>();
    // Seven handler calls on fields and two on buttons lead to five messages. Bill 12 and HYD are
    // found silently; SL exists but has SpecFlag N, so it gets the same message as a missing tax.
    // The failed Accept stores nothing, which is why Delete then finds no special tax on file.
    w.txtBillNo->setText("1X");
    w.txtBillNo_LostFocus();
    w.txtBillNo->setText("99");
    w.txtBillNo_LostFocus();
    w.txtBillNo->setText("12");
    w.txtBillNo_LostFocus();
    w.txtTaxName->setText("SL");
    w.txtTaxName_LostFocus();   // a tax every taxpayer pays
    w.txtTaxName->setText("HYD");
    w.txtTaxName_LostFocus();
    w.txtAmount->setText("lots");
    w.cmdAccept_Click();
    w.cmdDelete_Click();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Bill Number Must Be Numeric", "Bill number not found in master file",
                                            "Tax Name not found. You must add this Tax Name first.",
                                            "Amount must be numeric.",
                                            "Special tax not on file. Special tax not deleted"}));
    EXPECT_EQ(database.count("Specpay"), 0);

    // Without a tax that only certain taxpayers pay the window does not open.
    database.exec("Update Spectax set SpecFlag = 'N'");
    // The old window must be closed first, so that show loads a new one that reads the changed
    // flags.
    windows().closeAllExcept();
    dialogs.clear();
    windows().show<frmEditSpecialTaxpayers>();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.texts(),
              QStringList{"There are no special taxes that allow for special taxpayers in this district"});
    EXPECT_FALSE(windows().isLoaded<frmEditSpecialTaxpayers>());

    // A flag beyond the table is no "no": the look-up refuses it in words naming it.
    database.exec("Update Spectax set SpecFlag = 'y'");
    // The message names the offending row by its rowid, so the expected text is built from the
    // stored value.
    const QString row = database.scalar("Select rowid from Spectax").toString();
    windows().closeAllExcept();
    dialogs.clear();
    // The look-up's error ends up as a message in dialogs here, where its text can be compared,
    // and does not escape into the test.
    RunTrapped([] { windows().show<frmEditSpecialTaxpayers>(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("The table Spectax holds a SpecFlag of 'y' in row %1; the "
                                                          "program's SpecFlag holds Y, N or a blank.")
                                               .arg(row)});
    EXPECT_FALSE(windows().isLoaded<frmEditSpecialTaxpayers>());
}

} // namespace
