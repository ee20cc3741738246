/*
 * Tests the date arithmetic behind the tax rate windows, then the county, school and township
 * windows themselves against a seeded database. A window test opens its window through the
 * registry, fills the boxes and calls the button slots directly. It then compares the recorded
 * message boxes and the Millfile rows with what is expected. The rows are read before Accept and
 * again afterwards, so a column written by mistake fails the test as surely as one left out. The
 * fixture seeds the rows before a window opens, because the windows load their row when shown.
 */
#include "app/frmLevykeep.h"
#include "db/ReadJudgement.h"
#include "platform/WindowRegistry.h"
#include "platform/frmMessage.h"
#include "utilities/RateRows.h"
#include "utilities/frmMaintainMillagesCounty.h"
#include "utilities/frmMaintainMillagesSchool.h"
#include "utilities/frmMaintainMillagesTownship.h"

#include "FakePrinters.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

// Readable failure output for texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
// Googletest finds these printers by argument-dependent lookup, so they stay in the global
// namespace beside the Qt types and outside the unnamed one below. The bar between items shows
// where one text of a list ends and the next begins.
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}

namespace {

using Row = std::map<QString, QVariant>;

// The discount ends the day before two months have passed, face runs for the next two months and
// the penalty starts the day after. Mailed 7/1/2014: discount to 8/31, face 9/1 to 10/31, penalty
// from 11/1. The last day and the tax claim date hang on the year of mailing alone, so for
// 12/31/2013 the last day comes before the discount has even ended.
TEST(RateRows, FigureDatesOnMailDate)
{
    const struct { const char* mail; QStringList expected; } cases[] = {
        // mail, discount, first face, last face, penalty, last day, tax claim
        {"8/15/2014", {"8/15/2014", "10/14/2014", "10/15/2014", "12/14/2014", "12/15/2014", "12/31/2014", "1/1/2015"}},
        // Two months after February 28, not after December 31.
        {"12/31/2013", {"12/31/2013", "2/27/2014", "2/28/2014", "4/27/2014", "4/28/2014", "12/31/2013", "1/1/2014"}},
        {"03/05/2014", {"3/5/2014", "5/4/2014", "5/5/2014", "7/4/2014", "7/5/2014", "12/31/2014", "1/1/2015"}},
        {"7/1/2014", {"7/1/2014", "8/31/2014", "9/1/2014", "10/31/2014", "11/1/2014", "12/31/2014", "1/1/2015"}},
        {"12/31/2014", {"12/31/2014", "2/27/2015", "2/28/2015", "4/27/2015", "4/28/2015", "12/31/2014", "1/1/2015"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mail);
        const auto d = FigureDatesOnMailDate(QString::fromLatin1(c.mail));
        // The result is empty for a date that cannot be read, so this must stop the test before
        // the fields are reached through it.
        ASSERT_TRUE(d);
        // The field order here has to match the column order of the table above. The mail date is
        // compared too, since it comes back without leading zeros: 03/05/2014 becomes 3/5/2014.
        EXPECT_EQ((QStringList{d->mailDate, d->discDate, d->faceDate1, d->faceDate2, d->penDate, d->lastDate, d->taxDate}),
                  c.expected);
    }
    // Blanks, a day or month that does not exist, a year of two digits and plain words all give an
    // empty result instead of a guessed date.
    for (const char* bad : {"", "  ", "2/30/2014", "13/1/2014", "8/15/14", "soon"})
        EXPECT_FALSE(FigureDatesOnMailDate(QString::fromLatin1(bad))) << bad;
}

// The result is the zero-based position of the first box that fails, or -1 when the set may be
// saved. A set left wholly blank passes; once one box is filled, a blank in the others counts as
// invalid.
TEST(RateRows, DateSetsAreTestedOnlyWhenOneBoxIsFilled)
{
    EXPECT_EQ(FirstInvalidDateOfSet({"", " ", ""}), -1);
    EXPECT_EQ(FirstInvalidDateOfSet({"1/1/2014", "01/02/2014", "12/31/2014"}), -1);
    EXPECT_EQ(FirstInvalidDateOfSet({"", "", "1/1/2015"}), 0);        // only the last filled: the first blank fails
    // Boxes 1 and 2 both fail here; the lower position is the one returned.
    EXPECT_EQ(FirstInvalidDateOfSet({"1/1/2014", "2/30/2014", "x"}), 1);
}

// A county row of the tax year and one of the year before, the district row of 2014 and one of
// another district.
class RateWindowTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The school and township windows take their district and ward from this row, so every
        // district rate row meant for them must carry 12 and 3.
        database.insert("tbl_District", {{"District", "12"}, {"Ward", "3"}});
        database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "3"}, {"TwpBoro", "MAPLE TOWNSHIP"},
                                        {"SchoolName", "QUORROW SD"}, {"BTFlag", "T"}});
        database.insert("tbl_County", {{"County", "OSTREY"}});
        // District 00, ward 0 is the county's own row. It uses the same column names as a district
        // row, so SMR holds the county millage here and the school millage in the row of district
        // 12.
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 5.5},
                                     {"SD", 2.0}, {"SP", 10.0}, {"LMR", 0.25}, {"S1TaxName", "ACT 13"}, {"S1MR", 0.3},
                                     {"SPC", 5.0}, {"SMO", 1.5}, {"PCSD", 2.0}, {"PCSP", 10.0}});
        // Same key but for the year: a window that ignored the tax year could show 4 instead of
        // 5.5, or write to both rows.
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2013"}, {"SMR", 4.0}});
        // The early and late dates differ so that a test can tell which set a window shows. Both
        // sets have a mail date but no discount, face or penalty dates, so a set must be
        // calculated or emptied before Accept can pass its date check.
        database.insert("Millfile",
                        {{"District", "12"}, {"Ward", "3"}, {"TaxYear", "2014"}, {"SMR", 18.25}, {"TMR", 2.0},
                         {"BillCounty", "E"}, {"BillTwp", "L"}, {"BillSchool", "L"}, {"Line1", "JANE DOE, COLLECTOR"},
                         {"MailDate", "2014-03-01"}, {"LateMailDate", "2014-07-01"}, {"Payment1Date", "2014-04-30"},
                         {"LatePayment1Date", "2014-08-31"}, {"PrintEscrow", 1}, {"Tolerance", 1.0},
                         {"SchoolFormula", "Y"}, {"SchoolStebRatio", 0.5}});
        // Never opened by a window; it is here to reveal an update that reaches beyond its own
        // district.
        database.insert("Millfile", {{"District", "44"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 9.0}});
        main.resize(1600, 1000);
        main.show();
    }
    void TearDown() override
    {
        // The windows are closed while the main window still exists, as the fixture's members are
        // destroyed only after TearDown.
        windows().closeAllExcept();
        // Qt holds back deleteLater until an event loop runs, and none does between tests. Sending
        // the deferred deletes by hand keeps a closed window from living on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Row row(const QString& district, const QString& ward, const QString& year)
    {
        // Must stay a named local: it has to last through the opening of the recordset and the
        // reading of its fields.
        const ReadsUnjudged testsLook(database.db());
        Recordset rs = database.db().open(
            QStringLiteral("Select * from Millfile where District = '%1' and Ward = '%2' and TaxYear = '%3'")
                .arg(district, ward, year));
        Row r;
        // Names are lowered here and again in expectOnlyChanged, so the tests may write column
        // names in any case.
        for (const QString& f : rs.fieldNames())
            r[f.toLower()] = rs.value(f);
        return r;
    }
    // The keys are district/ward/year, and expectOnlyChanged must be given one of them exactly. A
    // row seeded in SetUp is compared only if it is listed here.
    std::map<QString, Row> allRows()
    {
        return {{"00/0/2014", row("00", "0", "2014")}, {"00/0/2013", row("00", "0", "2013")},
                {"12/3/2014", row("12", "3", "2014")}, {"44/0/2014", row("44", "0", "2014")}};
    }
    // The rows as before with the given columns of one row changed: every other column checked too.
    void expectOnlyChanged(const std::map<QString, Row>& before, const QString& key, const Row& changes)
    {
        std::map<QString, Row> expected = before;
        // A misspelled column or key is added to the expected rows by this assignment, and the
        // lookup with at() below then throws, so a typing error cannot pass unnoticed.
        for (const auto& [column, value] : changes)
            expected[key][column.toLower()] = value;
        const std::map<QString, Row> now = allRows();
        for (const auto& [k, r] : expected) {
            for (const auto& [column, value] : r) {
                const QVariant actual = now.at(k).at(column);
                // Null is settled first because a null value turns into an empty text and would
                // otherwise equal a stored empty string. The rest is compared as text, so 0.0
                // matches a stored 0 whatever numeric type the driver returns.
                if (value.isNull() || actual.isNull())
                    EXPECT_EQ(value.isNull(), actual.isNull()) << k.toStdString() << " " << column.toStdString();
                else
                    EXPECT_EQ(actual.toString(), value.toString()) << k.toStdString() << " " << column.toStdString();
            }
        }
    }

    frmLevykeep main;
    // Records the message boxes in the order shown. Tests compare the whole list of texts, so one
    // box too many also fails.
    ScriptedDialogs dialogs;
};

TEST_F(RateWindowTest, CountyAcceptWritesItsNineColumnsOfTheLoadedYear)
{
    auto& w = windows().show<frmMaintainMillagesCounty>();
    EXPECT_EQ(w.lblCountyName->text(), "OSTREY");
    EXPECT_EQ(w.loadedTaxYear(), "2014");
    EXPECT_EQ(w.txtCMR->text(), "5.5");
    EXPECT_EQ(w.txtC1TaxName->text(), "ACT 13");
    EXPECT_EQ(w.txtPCCP->text(), "10");

    // The snapshot must be taken before Accept, since the expected rows are built from it.
    const auto before = allRows();
    // 6.125 has an exact binary form, so it comes back from the table as the same text. The blanks
    // below must be stored as 0, not null, and the apostrophe must survive the SQL.
    w.txtCMR->setText("6.125");
    w.txtC1MR->setText("  ");
    w.txtC1TaxName->setText("O'BRIEN");
    w.txtCD->setText("2.5");
    w.txtCMO->setText("");
    w.cmdAccept_Click();

    EXPECT_EQ(w.txtC1MR->text(), "0");
    EXPECT_EQ(w.txtCMO->text(), "0");
    EXPECT_EQ(dialogs.texts(), QStringList{"Record Changed"});
    EXPECT_EQ(dialogs.shown().back().title, "Maintain Millages");
    EXPECT_EQ(dialogs.shown().back().icon, DialogIcon::None);
    expectOnlyChanged(before, "00/0/2014",
                      {{"SMR", 6.125}, {"S1MR", 0.0}, {"S1TaxName", "O'BRIEN"}, {"SD", 2.5}, {"SMO", 0.0}});

    // Reset shows the stored row again, apostrophe intact.
    w.txtCMR->setText("99");
    w.cmdReset_Click();
    EXPECT_EQ(w.txtCMR->text(), "6.125");
    EXPECT_EQ(w.txtC1TaxName->text(), "O'BRIEN");
}

TEST_F(RateWindowTest, FirstFailingCheckShowsItsMessageAndWritesNothing)
{
    auto& w = windows().show<frmMaintainMillagesCounty>();
    const auto before = allRows();
    // Three boxes are wrong in different ways. The blank millage is turned into 0 and raises no
    // message, the penalty is the first to fail, and the bad text in txtCMO is never reported.
    w.txtCMR->setText("");
    w.txtCP->setText("ten");
    w.txtCMO->setText("x");
    w.cmdAccept_Click();
    EXPECT_EQ(w.txtCMR->text(), "0");   // set before the checks, and it stays
    EXPECT_EQ(dialogs.texts(), QStringList{"County Real Estate Penalty Rate must be numeric."});
    EXPECT_EQ(dialogs.shown().back().title, "Enter Millage Rates");
    EXPECT_EQ(dialogs.shown().back().icon, DialogIcon::Exclamation);
    EXPECT_EQ(w.focusWidget(), w.txtCP);
    expectOnlyChanged(before, "00/0/2014", {});
}

TEST_F(RateWindowTest, SchoolWindowShowsAndWritesTheSetItIsBilledOn)
{
    // BillSchool is L in the seeded row, so the window's single set of date boxes stands for the
    // Late columns.
    auto& w = windows().show<frmMaintainMillagesSchool>();
    EXPECT_EQ(w.lblSchoolDist->text(), "QUORROW SD");
    EXPECT_TRUE(w.optBillSchoolLate->isChecked());
    EXPECT_EQ(w.txtMailDate->text(), "07/01/2014");     // the late set
    EXPECT_EQ(w.txtPayment1Date->text(), "08/31/2014");
    EXPECT_TRUE(w.chkFormula->isChecked());

    const auto before = allRows();
    // Works from the mail date shown, 07/01/2014, and fills the other boxes without leading zeros,
    // unlike the dates loaded from the table.
    w.cmdCalcDates_Click();
    EXPECT_EQ(w.txtFaceDate1->text(), "9/1/2014");
    w.txtPayment1Date->setText("");
    w.chkFormula->setChecked(false);
    w.txtStebRatio->setText("");
    w.txtS1TaxName->setText("SCH'L");
    w.cmdAccept_Click();
    ASSERT_EQ(dialogs.texts(), QStringList{"Record Updated"});
    // Dates are stored year first, an emptied date becomes null, an emptied ratio 0 and an
    // unchecked formula N. MailDate is not listed, so the early set must still hold 2014-03-01.
    expectOnlyChanged(before, "12/3/2014",
                      {{"LateMailDate", "2014-07-01"}, {"LateDiscDate", "2014-08-31"}, {"LateFaceDate1", "2014-09-01"},
                       {"LateFaceDate2", "2014-10-31"}, {"LatePenDate", "2014-11-01"}, {"LateLastDate", "2014-12-31"},
                       {"LateTaxDate", "2015-01-01"}, {"LatePayment1Date", QVariant()}, {"SchoolFormula", "N"},
                       {"SchoolStebRatio", 0.0}, {"S1TaxName", "SCH'L"}, {"BillSchool", "L"}});
}

TEST_F(RateWindowTest, SchoolRefusals)
{
    // dates[0] goes into the mail date and dates[1] into the six boxes after it. In the third case
    // the mail date is filled and the rest are blank, so position 1, the discount date, is the
    // first to fail.
    const struct { const char* billSchool; const char* dates[3]; const char* message; } cases[] = {
        {"", {"", "", ""}, "School Billing Time Frame must be selected."},
        // Letters exactly: an 'e' is named, to be chosen anew.
        {"e", {"", "", ""},
         "The table Millfile holds a BillSchool of 'e' in the rate row of district 12 ward 3; the program's BillSchool "
         "holds E, L or a blank. Accept stores nothing until a value of the table is entered or chosen for it."},
        {"L", {"1/1/2014", "", ""}, "Discount Date Must Be A Valid Date"},
        {"L", {"", "", ""}, "Payment # Date Must Be A Valid Date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        database.exec(QStringLiteral("Update Millfile Set BillSchool = '%1' where District = '12'").arg(c.billSchool));
        auto& w = windows().show<frmMaintainMillagesSchool>();
        // From the second case on the window is already open with the last case's entries in it.
        // Clearing and then resetting brings in the row as just updated.
        w.cmdClearScreen_Click();
        w.cmdReset_Click();
        w.txtMailDate->setText(c.dates[0]);
        for (QLineEdit* box : {w.txtDiscDate, w.txtFaceDate1, w.txtFaceDate2, w.txtPenDate, w.txtLastDate, w.txtTaxDate})
            box->setText(c.dates[1]);
        // The last case leaves all seven dates blank, which is allowed, so that the check gets as
        // far as the installments, where 31/31/2014 fails.
        const bool installments = QString::fromLatin1(c.message).startsWith("Payment");
        w.txtPayment1Date->setText(installments ? "8/31/2014" : "");
        w.txtPayment2Date->setText(installments ? "9/30/2014" : "");
        w.txtPayment3Date->setText(installments ? "31/31/2014" : "");
        // Taken after the BillSchool update above, so that the test's own change does not count as
        // one made by Accept.
        const auto before = allRows();
        dialogs.clear();
        w.cmdAccept_Click();
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        expectOnlyChanged(before, "12/3/2014", {});
    }
}

TEST_F(RateWindowTest, TownshipAcceptWritesItsColumnsAndLeavesTheSchoolsAlone)
{
    auto& w = windows().show<frmMaintainMillagesTownship>();
    EXPECT_EQ(w.lblTwpBoro->text(), "MAPLE TOWNSHIP");
    EXPECT_TRUE(w.optBillCountyEarly->isChecked());
    EXPECT_TRUE(w.optBillTwpLate->isChecked());
    EXPECT_TRUE(w.optBillSchoolLate->isChecked());
    // The township window shows the school millage but does not let it be edited. Its column is
    // not among the changes expected below, so it must keep 18.25.
    EXPECT_FALSE(w.txtSMR->isEnabled());
    EXPECT_EQ(w.txtSMR->text(), "18.25");
    EXPECT_EQ(w.txtCMR->text(), "5.5");   // the county row's
    EXPECT_EQ(w.txtMailDate->text(), "03/01/2014");
    EXPECT_TRUE(w.chkPrintEscrow->isChecked());

    const auto before = allRows();
    w.optBillTwpEarly->setChecked(true);
    w.txtLine2->setText("PAY AT O'NEIL'S");
    w.txtLateLKPhone->setText("(555) 555-1212");
    w.chkLatePrintEscrow->setChecked(true);
    // The same mail date as the first case of FigureDatesOnMailDate, so the seven early dates
    // expected below can be checked against that table.
    w.txtMailDate->setText("8/15/2014");
    w.cmdCalcDatesEarly_Click();
    // The mail date was the only one of the seven late dates filled. Without it the late set is
    // wholly blank and passes; left in, the blank discount date would be refused.
    w.txtLateMailDate->setText("");
    w.txtTolerance->setText("");
    w.txtLMR->setText("0.5");
    w.cmdAccept_Click();
    ASSERT_EQ(dialogs.texts(), QStringList{"Record Changed"});
    EXPECT_EQ(w.txtTolerance->text(), "0");
    expectOnlyChanged(before, "12/3/2014",
                      {{"BillTwp", "E"}, {"Line2", "PAY AT O'NEIL'S"}, {"LateLKPhone", "(555) 555-1212"},
                       {"LatePrintEscrow", 1}, {"MailDate", "2014-08-15"}, {"DiscDate", "2014-10-14"},
                       {"FaceDate1", "2014-10-15"}, {"FaceDate2", "2014-12-14"}, {"PenDate", "2014-12-15"},
                       {"LastDate", "2014-12-31"}, {"TaxDate", "2015-01-01"}, {"LateMailDate", QVariant()},
                       {"Tolerance", 0.0}, {"LMR", 0.5}});
}

TEST_F(RateWindowTest, TownshipChecksInOrder)
{
    auto& w = windows().show<frmMaintainMillagesTownship>();
    const auto before = allRows();
    // Both sets invalid: the early message first.
    w.txtTaxDate->setText("1/1/2015");
    // The early set now has a tax date but no mail date, so it fails at its first box. The late
    // set fails at its discount date, as there is no month 31.
    w.txtMailDate->setText("");
    w.txtLateDiscDate->setText("31/1/2014");
    w.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Early Billing Mail Date Must Be A Valid Date"});
    EXPECT_EQ(w.focusWidget(), w.txtMailDate);

    w.cmdReset_Click();
    // The date boxes are known by their maximum length of 10, the length of 12/31/2014. Emptying
    // them all lets both sets pass, so that Accept reaches the rate checks.
    for (QLineEdit* date : w.findChildren<QLineEdit*>()) {
        if (date->maxLength() == 10)
            date->clear();
    }
    w.txtTMR->setText("");
    w.txtTD->setText("2%");
    dialogs.clear();
    w.cmdAccept_Click();
    EXPECT_EQ(w.txtTMR->text(), "0");
    EXPECT_EQ(dialogs.texts(), QStringList{"Twp/Boro/City Real Estate Discount Rate must be numeric."});

    // After Clear Screen only the municipal choice is asked for.
    w.cmdClearScreen_Click();
    EXPECT_TRUE(w.txtLine1->text().isEmpty());
    dialogs.clear();
    w.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Twp/Boro/City Billing Time Frame must be selected."});
    // Covers all three refused Accepts above, as the snapshot was taken before the first.
    expectOnlyChanged(before, "12/3/2014", {});
}

TEST_F(RateWindowTest, ReloadShowsTheStoredEscrowAndChoices)
{
    auto& w = windows().show<frmMaintainMillagesTownship>();
    w.chkLatePrintEscrow->setChecked(true);
    // The early button was checked when the window opened, so Reset has to uncheck it and leave
    // neither button chosen.
    database.exec("Update Millfile Set BillCounty = ' ' where District = '12'");
    w.cmdReset_Click();
    EXPECT_FALSE(w.chkLatePrintEscrow->isChecked());
    EXPECT_FALSE(w.optBillCountyEarly->isChecked());
    EXPECT_FALSE(w.optBillCountyLate->isChecked());
}

// Turning to another task window and back reloads; the wait window or a message box does not.
TEST_F(RateWindowTest, ActivationReloadsOnlyWhenTheCollectorTurnsBack)
{
    auto& county = windows().show<frmMaintainMillagesCounty>();
    // The text marks whether a reload took place: loading the row would replace it with 5.5.
    county.txtCMR->setText("typed");
    {
        // The block closes the wait window at its end, and events are processed both while it is
        // up and after, so that each change of activation reaches the county window.
        WaitMessage wait;
        QApplication::processEvents();
    }
    QApplication::processEvents();
    // The same window loses and regains the activation with no other task window between, which
    // must not count as turning back.
    main.mdiArea->setActiveSubWindow(nullptr);
    main.mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(county.parentWidget()));
    EXPECT_EQ(county.txtCMR->text(), "typed");

    // Here the school window really takes over, so showing the county window again reloads it and
    // the typed text is lost.
    windows().show<frmMaintainMillagesSchool>();
    windows().show<frmMaintainMillagesCounty>();
    EXPECT_EQ(county.txtCMR->text(), "5.5");
}

TEST_F(RateWindowTest, MissingRowsAndFailedUpdatesAreReported)
{
    auto& w = windows().show<frmMaintainMillagesCounty>();
    // The loaded year's row gone meanwhile: nothing is saved and the collector is told.
    database.exec("Update Millfile Set TaxYear = '2015' where District = '00' and TaxYear = '2014'");
    // The window still holds 2014 as its loaded year, and the row of that year is gone, so the
    // update finds nothing to change.
    w.cmdAccept_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.texts().at(0).startsWith("The rates were not saved: ")) << dialogs.texts().at(0).toStdString();
    database.exec("Update Millfile Set TaxYear = '2014' where District = '00' and TaxYear = '2015'");

    // Makes SQLite refuse each update of Millfile until the test ends. The tax year therefore has
    // to be put back before this line, while the delete further down still works.
    database.execDirect("Create Trigger refuse Before Update On Millfile Begin Select Raise(Abort, 'locked'); End");
    auto& school = windows().show<frmMaintainMillagesSchool>();
    // Full dates and no installment make the entries pass the window's own checks, so the refusal
    // can only come from the database. The trigger's word 'locked' must not appear in the message.
    school.cmdCalcDates_Click();
    school.txtPayment1Date->clear();
    const auto before = allRows();
    dialogs.clear();
    school.cmdAccept_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.texts().at(0).toStdString(), "The rates were not saved: The data file refused it for a reason "
                                                   "this program does not know. Run Verify Data Integrity, then try "
                                                   "again.");
    expectOnlyChanged(before, "12/3/2014", {});

    database.exec("Delete from Millfile where District = '12'");
    // Closing the windows first means the township window is loaded afresh and looks for the
    // deleted row.
    windows().closeAllExcept();
    dialogs.clear();
    windows().show<frmMaintainMillagesTownship>();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.texts().at(0), "The district rate row (District 12, Ward 3) is missing from Millfile.");
    EXPECT_EQ(dialogs.shown().at(0).title, "Maintain Township/Borough/City Millages");
}

TEST_F(RateWindowTest, PrintScreenNeedsTheLetterPrinter)
{
    FakePrinters printers;
    auto& w = windows().show<frmMaintainMillagesTownship>();
    w.cmdPrintScreen_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"There is currently no LETTER size printer assigned."});
    EXPECT_EQ(dialogs.shown().at(0).title, "Printer Error");

    // The window stays open while the printer is added, so the assignment must be looked up at
    // each print and not remembered from the first try.
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    dialogs.clear();
    w.cmdPrintScreen_Click();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // The recorder is asked for by the DeviceName just stored, which shows that the page went to
    // the assigned printer: one landscape document holding one picture.
    const RecordingCanvas& laser = printers.recorder("Office Laser");
    ASSERT_EQ(laser.documents().size(), 1);
    EXPECT_EQ(laser.documents()[0].orientation, Orientation::Landscape);
    EXPECT_EQ(laser.pictures().size(), 1);
}

} // namespace
