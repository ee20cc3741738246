#include "CollectorHands.h"
#include "ShownMainWindow.h"
#include "platform/WindowRegistry.h"
#include "utilities/frmEditSpecialTaxes.h"
#include "utilities/frmMaintainMillagesCounty.h"
#include "utilities/frmMaintainMillagesSchool.h"
#include "utilities/frmMaintainMillagesTownship.h"

#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "WriterProcess.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

// A set-up row holding a value beyond the table, as an earlier version or another tool leaves it:
// the window that keeps the row opens on it and names it, Accept refuses in words while the value
// is still as stored, and once the collector has entered or chosen another, Accept stores that and
// leaves every other column of the row as it was.
namespace {

const QString Enter = QStringLiteral(" Enter or choose a value of the table for it here: Accept stores it.");
const QString StillBeyond =
    QStringLiteral(" Accept stores nothing until a value of the table is entered or chosen for it.");

struct Opened
{
    QWidget* window;
    QPushButton* accept;
};

struct Case
{
    const char* name;
    const char* table;
    const char* set;        // the value left beyond the table, as SQL
    const char* told;       // the sentence that names it
    std::function<Opened()> open;
    std::function<void(QWidget*)> enter;   // what the collector enters or chooses instead
    QVariantMap stored;     // the columns Accept changes
    const char* saved;      // the window's words once stored, none for ""
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

template <class W>
std::function<Opened()> rates()
{
    return [] {
        W& w = windows().show<W>();
        return Opened{&w, w.cmdAccept};
    };
}

template <class W>
W& as(QWidget* w)
{
    return *static_cast<W*>(w);
}

const QString RateRow = QStringLiteral(" in the rate row of district 21 ward 0; the program's ");

} // namespace

class SetUpRowBeyondTheTable : public DatabaseTest, public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        database.insert("tbl_District", {{"District", "21"}, {"Ward", "0"}});
        database.insert("tbl_TwpBoro", {{"District", "21"}, {"Ward", "0"}, {"TwpBoro", "ELM BOROUGH"},
                                        {"SchoolName", "ELM SD"}, {"BTFlag", "B"}});
        database.insert("tbl_County", {{"County", "OSTREY"}});
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 5.5},
                                     {"SD", 2.0}, {"SP", 10.0}, {"S1MR", 0.3}, {"S1TaxName", "ACT 13"}, {"SMO", 1.5},
                                     {"SPC", 5.0}, {"PCSD", 2.0}, {"PCSP", 10.0}, {"LMR", 0.25}});
        // Every column a rate window writes holds a value, so that what Accept writes back of a
        // box left alone is what the row held; the school billed late, with both date sets.
        database.insert("Millfile",
                        {{"District", "21"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 18.25}, {"SD", 2.0},
                         {"SP", 10.0}, {"S1MR", 0.5}, {"S1TaxName", "SCH SPEC"}, {"SMO", 10.0}, {"SPC", 5.0},
                         {"PCSD", 2.0}, {"PCSP", 10.0}, {"TMR", 2.0}, {"LMR", 0.5}, {"TMO", 10.0}, {"TPC", 10.0},
                         {"TD", 2.0}, {"TP", 10.0}, {"PCTD", 2.0}, {"PCTP", 10.0}, {"Tolerance", 1.0},
                         {"BillCounty", "E"}, {"BillTwp", "E"}, {"BillSchool", "L"}, {"MailDate", "2014-03-01"},
                         {"DiscDate", "2014-04-30"}, {"FaceDate1", "2014-05-01"}, {"FaceDate2", "2014-06-30"},
                         {"PenDate", "2014-07-01"}, {"LastDate", "2014-12-31"}, {"TaxDate", "2015-01-01"},
                         {"LateMailDate", "2014-07-01"}, {"LateDiscDate", "2014-08-31"},
                         {"LateFaceDate1", "2014-09-01"}, {"LateFaceDate2", "2014-10-31"},
                         {"LatePenDate", "2014-11-01"}, {"LateLastDate", "2014-12-31"},
                         {"LateTaxDate", "2015-01-01"}, {"LatePayment1Date", "2014-08-31"},
                         {"LatePayment2Date", "2014-09-30"}, {"LatePayment3Date", "2014-10-31"},
                         {"Line1", "JANE DOE, COLLECTOR"}, {"LateLine1", "JANE DOE"}, {"LKPhone", "555-0100"},
                         {"LateLKPhone", "555-0101"}, {"PrintEscrow", 1}, {"LatePrintEscrow", 0},
                         {"SchoolFormula", "Y"}, {"SchoolStebRatio", 0.5}, {"SchoolMarketRatio", 0.6},
                         {"HSExclusion", 10000.0}, {"FSExclusion", 5000.0}});
        database.insert("Spectax", {{"District", "21"}, {"Ward", "0"}, {"TaxKey", "SL"}, {"Desc1", "LIGHTS"},
                                    {"Mill", 0.5}, {"ExFlag", "N"}, {"SpecFlag", "Y"}, {"TaxYear", "2015"}});
    }

    // The row the window keeps: the district's rate row, the county's, or the special tax.
    QVariantMap keptRow(const Case& c)
    {
        if (QLatin1String(c.table) == QLatin1String("Spectax"))
            return database.row("Select * from Spectax where TaxKey = 'SL'");
        const bool county = QString::fromLatin1(c.told).contains("district 00");
        return database.row(QStringLiteral("Select * from Millfile where District = '%1' and TaxYear = '2014'")
                                .arg(county ? "00" : "21"));
    }
    // Every other row as it was: the other rate row, and the special taxes beside a rate row.
    QStringList otherRows(const Case& c)
    {
        const bool county = QString::fromLatin1(c.told).contains("district 00");
        const QVariantMap other =
            database.row(QStringLiteral("Select * from Millfile where District = '%1'").arg(county ? "21" : "00"));
        QStringList rows;
        for (auto it = other.begin(); it != other.end(); ++it)
            rows << it.key() + "=" + it.value().toString();
        if (QLatin1String(c.table) == QLatin1String("Millfile"))
            rows << database.rowsAsText("Spectax", "TaxKey");
        return rows;
    }

    // The wait window of a load or a save takes the activation; the desktop gives it back.
    void activateAgain()
    {
        hands::settle();
        shown.main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&shown.main));
    }

    FixedClock clock{QDate(2015, 1, 1)};
    ScriptedDialogs dialogs;
    ShownMainWindow shown;
};

namespace {

// Clicks on the formula box: from half ticked, one gives Y and a second N.
std::function<void(QWidget*)> formulaClicked(int times)
{
    return [times](QWidget* w) {
        auto& s = as<frmMaintainMillagesSchool>(w);
        EXPECT_EQ(s.chkFormula->checkState(), Qt::PartiallyChecked);
        for (int i = 0; i < times; ++i)
            hands::click(s.chkFormula);
    };
}

const Case Cases[] = {
    {"SchoolFormulaZTickedOnce", "Millfile", "SchoolFormula = 'Z' where District = '21'",
     "The table Millfile holds a SchoolFormula of 'Z' in the rate row of district 21 ward 0; the program's "
     "SchoolFormula holds Y, N or a blank.",
     rates<frmMaintainMillagesSchool>(), formulaClicked(1), {{"SchoolFormula", "Y"}}, "Record Updated"},
    {"SchoolFormulaZTickedAndCleared", "Millfile", "SchoolFormula = 'Z' where District = '21'",
     "The table Millfile holds a SchoolFormula of 'Z' in the rate row of district 21 ward 0; the program's "
     "SchoolFormula holds Y, N or a blank.",
     rates<frmMaintainMillagesSchool>(), formulaClicked(2), {{"SchoolFormula", "N"}}, "Record Updated"},
    // The time frame no window changes is chosen here once it is none of its codes; the dates
    // shown, the late set, go back where they came from.
    {"SchoolBillingQ", "Millfile", "BillSchool = 'Q' where District = '21'",
     "The table Millfile holds a BillSchool of 'Q' in the rate row of district 21 ward 0; the program's BillSchool "
     "holds E, L or a blank.",
     rates<frmMaintainMillagesSchool>(),
     [](QWidget* w) {
         auto& s = as<frmMaintainMillagesSchool>(w);
         EXPECT_TRUE(s.optBillSchoolEarly->isEnabled());
         EXPECT_EQ(s.txtMailDate->text(), "07/01/2014");
         hands::click(s.optBillSchoolEarly);
     },
     {{"BillSchool", "E"}}, "Record Updated"},
    {"MunicipalCountyBillingLowerE", "Millfile", "BillCounty = 'e' where District = '21'",
     "The table Millfile holds a BillCounty of 'e' in the rate row of district 21 ward 0; the program's BillCounty "
     "holds E, L or a blank.",
     rates<frmMaintainMillagesTownship>(),
     [](QWidget* w) {
         auto& t = as<frmMaintainMillagesTownship>(w);
         EXPECT_FALSE(t.optBillCountyEarly->isChecked());
         EXPECT_FALSE(t.optBillCountyLate->isChecked());
         hands::click(t.optBillCountyLate);
     },
     {{"BillCounty", "L"}}, "Record Changed"},
    {"MunicipalMillageAbc", "Millfile", "TMR = 'abc' where District = '21'",
     "The table Millfile holds a TMR of 'abc' in the rate row of district 21 ward 0; the program's TMR holds a "
     "number.",
     rates<frmMaintainMillagesTownship>(),
     [](QWidget* w) {
         auto& t = as<frmMaintainMillagesTownship>(w);
         EXPECT_EQ(t.txtTMR->text(), "abc");
         hands::clickAndType(t.txtTMR, "2.5");
     },
     {{"TMR", 2.5}}, "Record Changed"},
    {"MunicipalEscrowSwitch2", "Millfile", "LatePrintEscrow = 2 where District = '21'",
     "The table Millfile holds a LatePrintEscrow of 2 in the rate row of district 21 ward 0; the program's "
     "LatePrintEscrow holds 0 or 1.",
     rates<frmMaintainMillagesTownship>(),
     [](QWidget* w) {
         auto& t = as<frmMaintainMillagesTownship>(w);
         EXPECT_EQ(t.chkLatePrintEscrow->checkState(), Qt::PartiallyChecked);
         hands::click(t.chkLatePrintEscrow);
     },
     {{"LatePrintEscrow", 1}}, "Record Changed"},
    {"CountyMillageAbc", "Millfile", "SMR = 'abc' where District = '00'",
     "The table Millfile holds an SMR of 'abc' in the rate row of district 00 ward 0; the program's SMR holds a "
     "number.",
     rates<frmMaintainMillagesCounty>(),
     [](QWidget* w) {
         auto& c = as<frmMaintainMillagesCounty>(w);
         EXPECT_EQ(c.txtCMR->text(), "abc");
         hands::clickAndType(c.txtCMR, "6.25");
     },
     {{"SMR", 6.25}}, "Record Changed"},
    {"SpecialTaxMillAbc", "Spectax", "Mill = 'abc'",
     "The table Spectax holds a Mill of 'abc' in the special tax SL of 2015; the program's Mill holds a number.",
     [] {
         auto& w = windows().show<frmEditSpecialTaxes>();
         hands::click(w.txtTaxName);
         hands::type(w.txtTaxName, "sl");
         hands::tab();
         return Opened{&w, w.cmdAccept};
     },
     [](QWidget* w) {
         auto& s = as<frmEditSpecialTaxes>(w);
         EXPECT_EQ(s.txtMillage->text(), "abc");
         hands::clickAndType(s.txtMillage, "0.75");
     },
     {{"Mill", 0.75}}, ""},
    {"SpecialTaxExemptsPayQ", "Spectax", "ExFlag = 'Q'",
     "The table Spectax holds an ExFlag of 'Q' in the special tax SL of 2015; the program's ExFlag holds Y, N or a "
     "blank.",
     [] {
         auto& w = windows().show<frmEditSpecialTaxes>();
         hands::click(w.txtTaxName);
         hands::type(w.txtTaxName, "sl");
         hands::tab();
         return Opened{&w, w.cmdAccept};
     },
     [](QWidget* w) {
         auto& s = as<frmEditSpecialTaxes>(w);
         EXPECT_EQ(s.chkExFlag->checkState(), Qt::PartiallyChecked);
         hands::click(s.chkExFlag);
         hands::click(s.chkExFlag);
     },
     {{"ExFlag", "N"}}, ""},
    // Codes are compared exactly: a lower-case letter is none of them.
    {"SpecialTaxOnlyCertainTaxpayersLowerY", "Spectax", "SpecFlag = 'y'",
     "The table Spectax holds a SpecFlag of 'y' in the special tax SL of 2015; the program's SpecFlag holds Y, N or "
     "a blank.",
     [] {
         auto& w = windows().show<frmEditSpecialTaxes>();
         hands::click(w.txtTaxName);
         hands::type(w.txtTaxName, "sl");
         hands::tab();
         return Opened{&w, w.cmdAccept};
     },
     [](QWidget* w) { hands::click(as<frmEditSpecialTaxes>(w).chkSpecFlag); },
     {{"SpecFlag", "Y"}}, ""},
};

} // namespace

TEST_P(SetUpRowBeyondTheTable, OpensNamesItAndStoresOnlyWhatIsChosen)
{
    const Case& c = GetParam();
    database.exec(QStringLiteral("Update %1 set %2").arg(QLatin1String(c.table), QLatin1String(c.set)));
    const QVariantMap asStored = keptRow(c);
    const QStringList others = otherRows(c);

    const Opened w = c.open();
    activateAgain();
    ASSERT_TRUE(windows().isLoaded(w.window));
    ASSERT_EQ(dialogs.texts(), QStringList{QLatin1String(c.told) + Enter});
    EXPECT_TRUE(w.accept->isEnabled());

    // Accept while the value is as stored: named again, nothing written.
    dialogs.clear();
    hands::click(w.accept);
    EXPECT_EQ(dialogs.texts(), QStringList{QLatin1String(c.told) + StillBeyond});
    ExpectWholeRow(keptRow(c), asStored);

    dialogs.clear();
    activateAgain();
    c.enter(w.window);
    hands::click(w.accept);
    EXPECT_EQ(dialogs.texts(), QLatin1String(c.saved).isEmpty() ? QStringList() : QStringList{QLatin1String(c.saved)});
    ExpectWholeRow(keptRow(c), WithColumns(asStored, c.stored));
    EXPECT_EQ(otherRows(c), others);
}

INSTANTIATE_TEST_SUITE_P(EachWindow, SetUpRowBeyondTheTable, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The value beyond the table was mended at another workstation while the collector entered or
// chose one here: what the collector did is a change made here too, whatever it is (a tick that
// the half-ticked box already read as, the 0 that 'abc' reads as), so nothing is saved over the
// other's and the collector reads why.
TEST_F(SetUpRowBeyondTheTable, MendedElsewhereMeanwhileIsNotWrittenOver)
{
    const struct
    {
        const char* name;
        int kase;            // the case of the window's value
        const char* there;   // what the other workstation stores instead
    } cases[] = {
        {"formula ticked here, N there", 0, "SchoolFormula = 'N'"},
        {"millage 0 here, 3 there", 4, "TMR = 3"},
    };
    for (const auto& m : cases) {
        SCOPED_TRACE(m.name);
        const Case& c = Cases[m.kase];
        database.exec(QStringLiteral("Update %1 set %2").arg(QLatin1String(c.table), QLatin1String(c.set)));
        const Opened w = c.open();
        activateAgain();
        dialogs.clear();
        if (m.kase == 0)
            formulaClicked(1)(w.window);
        else
            hands::clickAndType(as<frmMaintainMillagesTownship>(w.window).txtTMR, "0");
        ASSERT_EQ(changeAtAnotherCopy({QStringLiteral("Update Millfile set %1 where District = '21'").arg(m.there)}),
                  "committed");
        const QVariantMap leftThere = keptRow(c);
        hands::click(w.accept);

        EXPECT_EQ(dialogs.texts(),
                  QStringList{"The rates were changed at another workstation after this window showed them. Nothing "
                              "was saved; the rates are shown again as they are now."});
        ExpectWholeRow(keptRow(c), leftThere);
        dialogs.clear();
        windows().closeAllExcept();
        hands::settle();
    }
}
