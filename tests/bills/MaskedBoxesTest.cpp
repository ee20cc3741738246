/*
 * Types values into the entry boxes of the rate, special tax, adjustment and bill printing windows
 * through simulated keys and clicks, and checks how each window refuses them. A table of cases
 * drives the first test: the fixture opens the named window, brings it to the point where the box
 * takes input, and hands back the box with its accept button. The test then types, leaves or
 * accepts, and compares the dialogs, the focus and the whole database with what is expected. All
 * cases share one filled database and one main window, so a case relies on the ones before it
 * having written nothing. A second, smaller fixture does the same for the mailer count and looks
 * at the laser output instead of the tables.
 */
#include "BillFixture.h"
#include "REAdjustFixture.h"

#include "app/frmLevykeep.h"
#include "bills/frmPCAdjustTaxBill.h"
#include "bills/frmPCPrintTaxBills.h"
#include "bills/frmREAdjustTaxBill.h"
#include "bills/frmREPrintTaxBills.h"
#include "utilities/frmEditSpecialTaxes.h"
#include "utilities/frmEditSpecialTaxpayers.h"
#include "utilities/frmMaintainMillagesCounty.h"
#include "utilities/frmMaintainMillagesSchool.h"
#include "utilities/frmMaintainMillagesTownship.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// Joins the entries with a slash between them, so a list of "a" and "b" comes out as [a / b] and
// an empty list as [].
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(" / ")).toStdString() << ']';
}

// The rate, special tax and adjustment windows over one installation (REAdjustTest's), with what
// the other windows need besides: every body's per capita and occupation tax, a school special
// tax, three municipal special taxes of the year (the first paid by certain taxpayers only), the
// billing time frames chosen, and per capita bill "   12".
class MaskedBoxes : public REAdjustTest
{
protected:
    // Fills the database completely before the main window is shown. The steps build on each
    // other: base rows first, then updates to them, then the extra rows.
    void SetUp() override
    {
        // Must come first: the Update statements below change rows that have to be there already.
        // An Update that matches no row is no error in SQL, so with the order reversed the rates
        // would silently stay unset.
        REAdjustTest::SetUp();
        database.insert("tbl_County", {{"County", "OSTREY"}});
        database.exec("Update Millfile Set SPC = 5, SMO = 1.5, PCSD = 2, PCSP = 10 where District = '00'");
        database.exec("Update Millfile Set TPC = 10, TMO = 20, PCTD = 2, PCTP = 10, SPC = 5, SMO = 15, PCSD = 2.5, "
                      "PCSP = 10, S1TaxName = 'Sch Debt', Tolerance = 1, BillCounty = 'E', BillTwp = 'L', "
                      "BillSchool = 'L' where District = '12'");
        // Has no where clause, so it marks all the special taxes present at this moment with
        // SpecFlag 'Y'. The two inserts that follow carry 'N' and must stay after it, or they
        // would be turned into 'Y' as well.
        database.exec("Update Spectax Set TaxYear = '2014', SpecFlag = 'Y', ExFlag = 'N'");
        database.insert("Spectax", {{"District", "12"}, {"Ward", "1"}, {"TaxKey", "2"}, {"Desc1", "Hydrants"},
                                    {"Mill", 0.25}, {"ExFlag", "N"}, {"SpecFlag", "N"}, {"TaxYear", "2014"}});
        database.insert("Spectax", {{"District", "12"}, {"Ward", "1"}, {"TaxKey", "3"}, {"Desc1", "Walks"},
                                    {"Mill", 0.1}, {"ExFlag", "N"}, {"SpecFlag", "N"}, {"TaxYear", "2014"}});
        // The bill number is text padded on the left to five characters. The adjustment window is
        // given exactly this text in reach(), so the two have to change together.
        QVariantMap pc{{"District", "12"}, {"Ward", "1"}, {"TaxYear", "2014"}, {"Control", "000012"},
                       {"BillNo", "   12"}, {"Name", "DOE JOHN A"}, {"LName", "DOE"}, {"FName", "JOHN"},
                       {"MName", "A"}, {"Addr2", "12 OAK LANE"}, {"City", "ANYTOWN"}, {"State", "PA"},
                       {"ZipCode", "17011"}, {"OccuCode", "TAX"}, {"OccuDesc", "CLERK"}, {"OccuValue", 2000.0}};
        const std::pair<const char*, double> faces[] = {{"CPerCapita", 5}, {"COccupation", 1.5}, {"TPerCapita", 10},
                                                        {"TOccupation", 20}, {"SPerCapita", 5}, {"SOccupation", 15}};
        // Each face amount gives three columns: the face itself, a "D" column 2% lower and a "P"
        // column 10% higher. For CPerCapita 5 that is DCPerCapita 4.9 and PCPerCapita 5.5; for
        // TOccupation 20 it is 19.6 and 22.
        for (const auto& [item, face] : faces) {
            pc[item] = face;
            pc[QStringLiteral("D") + item] = face * 0.98;
            pc[QStringLiteral("P") + item] = face * 1.1;
        }
        // The flags are stored as a single space, which is neither null nor an empty string.
        for (const char* flag : {"AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "CAddrFlag"})
            pc[flag] = " ";
        database.insert("PCMaster", pc);

        main.resize(1600, 1100);
        main.show();
        main.activateWindow();
        // Qt gives a widget the keyboard focus only while its window is active, and both
        // typeInto() and the test's last checks ask hasFocus(). Without this wait they could fail
        // for reasons that have nothing to do with the boxes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }

    // The rows, each whole, that differ from those given: "-" before a row gone or changed, "+"
    // before its new form.
    QStringList changedSince(const QStringList& before)
    {
        // Rows are matched by their whole text, so their order does not matter and one changed
        // field yields two entries. A rate going from 2 to 3 gives a "-" line with the old row and
        // a "+" line with the new one.
        const QStringList now = everyRow();
        QStringList changes;
        for (const QString& r : before)
            if (!now.contains(r))
                changes << "- " + r;
        for (const QString& r : now)
            if (!before.contains(r))
                changes << "+ " + r;
        return changes;
    }
    // Every row of every table, each whole.
    QStringList everyRow()
    {
        QStringList rows;
        // The table names come from SQLite's own catalogue, so a table added to the schema later
        // is compared too without any change here.
        Recordset tables = database.db().open("Select name from sqlite_master where type = 'table' order by name");
        for (; !tables.eof(); tables.moveNext()) {
            const QString table = tables.text("name");
            // A table name cannot be a bound parameter in SQL, hence it is put into the statement
            // text. Ordering by rowid keeps the listing steady between two calls.
            Recordset rs = database.db().open(QStringLiteral("Select * from %1 order by rowid").arg(table));
            for (; !rs.eof(); rs.moveNext()) {
                QStringList values;
                // Null is spelled out because toString() would turn it into an empty string, and a
                // field changed from null to empty would then look unchanged.
                for (const QString& f : rs.fieldNames())
                    values << f + "=" + (rs.value(f).isNull() ? QStringLiteral("null") : rs.value(f).toString());
                rows << table + ": " + values.join('|');
            }
        }
        return rows;
    }

    // Types into the box as the collector does: the focus in it, its text selected and typed over.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        // A fatal assertion leaves just this function; the caller carries on with the box as it
        // was. The failure is still recorded against the test.
        ASSERT_TRUE(box->hasFocus());
        box->selectAll();
        // Sends one key at a time, so the box's handlers run for every intermediate text. Typing
        // "-1" passes through a lone "-", which is enough to bring up a message in the installment
        // boxes.
        QTest::keyClicks(box, text);
    }

    // Both pointers belong to the window that was opened and hold until the next reach() closes
    // it. They stay null when the names match nothing.
    struct Reached
    {
        QLineEdit* box = nullptr;
        QPushButton* accept = nullptr;
    };
    // The window opened afresh and brought to where the collector types into the box.
    Reached reach(const QString& window, const QString& box)
    {
        windows().closeAllExcept();
        // Carries out pending deleteLater() calls at once for all objects. Otherwise windows from
        // the previous case that were scheduled for deletion could still exist while the next one
        // is opened and filled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialogs.clear();
        using Boxes = std::initializer_list<std::pair<const char*, QLineEdit*>>;
        // Finds the box by the name used in the case table and pairs it with the window's accept
        // button. An ASSERT macro cannot be used in a function that returns a value, so an unknown
        // name records a failure and returns null pointers, on which the test stops.
        auto pick = [&](Boxes boxes, QPushButton* accept) {
            for (const auto& [name, b] : boxes)
                if (box == QLatin1String(name))
                    return Reached{b, accept};
            ADD_FAILURE() << "no box " << box.toStdString();
            return Reached{};
        };
        if (window == "County rates") {
            auto& w = windows().show<frmMaintainMillagesCounty>();
            return pick({{"txtCMR", w.txtCMR}, {"txtC1MR", w.txtC1MR}, {"txtCD", w.txtCD}, {"txtCP", w.txtCP},
                         {"txtCMO", w.txtCMO}, {"txtCPC", w.txtCPC}, {"txtPCCD", w.txtPCCD}, {"txtPCCP", w.txtPCCP}},
                        w.cmdAccept);
        }
        if (window == "School rates") {
            auto& w = windows().show<frmMaintainMillagesSchool>();
            return pick({{"txtSMR", w.txtSMR}, {"txtS1MR", w.txtS1MR}, {"txtSD", w.txtSD}, {"txtSP", w.txtSP},
                         {"txtSMO", w.txtSMO}, {"txtSPC", w.txtSPC}, {"txtPCSD", w.txtPCSD}, {"txtPCSP", w.txtPCSP}},
                        w.cmdAccept);
        }
        if (window == "Municipal rates") {
            auto& w = windows().show<frmMaintainMillagesTownship>();
            return pick({{"txtTMR", w.txtTMR}, {"txtLMR", w.txtLMR}, {"txtTD", w.txtTD}, {"txtTP", w.txtTP},
                         {"txtTMO", w.txtTMO}, {"txtTPC", w.txtTPC}, {"txtPCTD", w.txtPCTD}, {"txtPCTP", w.txtPCTP},
                         {"txtTolerance", w.txtTolerance}},
                        w.cmdAccept);
        }
        if (window == "Special taxes") {
            auto& w = windows().show<frmEditSpecialTaxes>();
            // "2" is the TaxKey of the "Hydrants" row added in SetUp.
            typeInto(w.txtTaxName, "2");
            QTest::keyClick(w.txtTaxName, Qt::Key_Tab);   // found: its millage is offered
            return pick({{"txtMillage", w.txtMillage}}, w.cmdAccept);
        }
        if (window == "Special taxpayers") {
            auto& w = windows().show<frmEditSpecialTaxpayers>();
            // The number is typed without padding here because Tab starts the look-up. The
            // adjustment windows below get the full five characters instead.
            typeInto(w.txtBillNo, "101");
            QTest::keyClick(w.txtBillNo, Qt::Key_Tab);    // the bill, then the tax offered first
            QTest::keyClick(w.txtTaxName, Qt::Key_Tab);
            return pick({{"txtAmount", w.txtAmount}}, w.cmdAccept);
        }
        if (window == "RE adjustment") {
            auto& w = windows().show<frmREAdjustTaxBill>();
            // The order matters for the set-up: action, then bill, then reason, and only then the
            // amount under test. With the reason already filled in, the messages expected at
            // Accept are about amounts alone.
            w.cboAction->setCurrentIndex(0);
            typeInto(w.txtBillNo, "  101");            // five characters start the look-up
            typeInto(w.txtReason, "CORRECTED");
            // The special tax boxes are an array, used here from index 1 to 3, one for each of the
            // three municipal special taxes in SetUp. The names with parentheses are merely labels
            // that the case table repeats.
            return pick({{"txtCounty", w.txtCounty}, {"txtLibrary", w.txtLibrary}, {"txtC1Face", w.txtC1Face},
                         {"txtTwp", w.txtTwp}, {"txtSpecFace(1)", w.txtSpecFace[1]},
                         {"txtSpecFace(2)", w.txtSpecFace[2]}, {"txtSpecFace(3)", w.txtSpecFace[3]},
                         {"txtSchool", w.txtSchool}, {"txtSch1Face", w.txtSch1Face}, {"txtHFace", w.txtHFace},
                         {"txtPayment1", w.txtPayment1}, {"txtPayment2", w.txtPayment2},
                         {"txtPayment3", w.txtPayment3}},
                        w.cmdAccept);
        }
        if (window == "PC adjustment") {
            auto& w = windows().show<frmPCAdjustTaxBill>();
            w.cboAction->setCurrentIndex(0);
            // Three spaces and two digits make five characters, the same text as BillNo in SetUp.
            typeInto(w.txtBillNo, "   12");
            typeInto(w.txtReason, "CORRECTED");
            return pick({{"txtCPerCapita", w.txtCPerCapita}, {"txtCOccupation", w.txtCOccupation},
                         {"txtTPerCapita", w.txtTPerCapita}, {"txtTOccupation", w.txtTOccupation},
                         {"txtSPerCapita", w.txtSPerCapita}, {"txtSOccupation", w.txtSOccupation}},
                        w.cmdAccept);
        }
        ADD_FAILURE() << "no window " << window.toStdString();
        // Null pointers tell the caller that nothing was opened; the test asserts on them before
        // it touches the box.
        return {};
    }

    // Built together with the fixture, so before SetUp runs, but shown only once the data is in
    // place. The base fixture's members are constructed earlier and destroyed later than this
    // window.
    frmLevykeep main;
};

const QString Millage = QStringLiteral("Enter Millage Rates");
const QString Adjust = QStringLiteral("Adjust Tax Bill");
const QString Negative = QStringLiteral("-1");
// Twenty digits, more than a 64-bit integer can hold, so the value is beyond the range of
// whole-number types as well as too wide for the masks.
const QString TooLong = QStringLiteral("99999999999999999999");

// A value the box's mask cannot show (below zero where it has no sign, more whole digits than it
// has places) is refused with the box's own message and writes nothing.
TEST_F(MaskedBoxes, AValueTheMaskCannotShowIsRefusedAndWritesNothing)
{
    enum How { Accept, Tab };   // the collector presses Accept, or leaves the box with Tab
    // One row is one attempt. Rounding counts before the width does: 99.996 at two decimals
    // becomes 100.00 and needs a third whole digit. Amounts may be typed as money, so
    // "$1,000,000,000.00" stands for the same number as "1000000000". To add a row, its window and
    // box names must also be known to reach().
    const struct {
        const char* window;
        const char* box;
        QString typed;
        How how;
        QString title;
        // The expected texts in the order they appear, compared character for character; some end
        // with a full stop and others do not. The installment rows list two, since typing into the
        // box and pressing Accept each bring up a message.
        QStringList messages;
        // Rows that leave this out expect the focus back in the box. The negative first
        // installment is the one row that sets it to false.
        bool focusBack = true;   // the refused box gets the focus again
    } cases[] = {
        {"County rates", "txtCMR", Negative, Accept, Millage, {"County Real Estate Millage Rate must be numeric."}},
        {"County rates", "txtCMR", "-0.5", Accept, Millage, {"County Real Estate Millage Rate must be numeric."}},
        {"County rates", "txtCMR", TooLong, Accept, Millage, {"County Real Estate Millage Rate must be numeric."}},
        // Rounded to the mask's three decimals it has four whole digits.
        {"County rates", "txtCMR", "999.9996", Accept, Millage, {"County Real Estate Millage Rate must be numeric."}},
        {"County rates", "txtC1MR", "1000", Accept, Millage, {"County Special Millage Rate must be numeric."}},
        {"County rates", "txtCD", Negative, Accept, Millage, {"County Real Estate Discount Rate must be numeric."}},
        {"County rates", "txtCP", "100", Accept, Millage, {"County Real Estate Penalty Rate must be numeric."}},
        {"County rates", "txtCMO", Negative, Accept, Millage, {"County Occupation Rate must be numeric."}},
        {"County rates", "txtCPC", "1000000000", Accept, Millage, {"County Per Capita Rate must be numeric"}},
        {"County rates", "txtPCCD", "-0.01", Accept, Millage, {"County Per Capita Discount Rate must be numeric"}},
        {"County rates", "txtPCCP", "99.996", Accept, Millage, {"County Per Capita Penalty Rate must be numeric"}},
        {"School rates", "txtSMR", TooLong, Accept, Millage, {"School Real Estate Millage Rate must be numeric."}},
        {"School rates", "txtS1MR", Negative, Accept, Millage, {"School Special Millage Rate must be numeric."}},
        {"School rates", "txtSD", "100", Accept, Millage, {"School Real Estate Discount Rate must be numeric."}},
        {"School rates", "txtSP", Negative, Accept, Millage, {"School Real Estate Penalty Rate must be numeric."}},
        {"School rates", "txtSMO", TooLong, Accept, Millage, {"School Occupation Rate must be numeric."}},
        {"School rates", "txtSPC", Negative, Accept, Millage, {"School Per Capita Rate must be numeric"}},
        {"School rates", "txtPCSD", Negative, Accept, Millage, {"School Per Capita Discount Rate must be numeric"}},
        {"School rates", "txtPCSP", "250", Accept, Millage, {"School Per Capita Penalty Rate must be numeric"}},
        {"Municipal rates", "txtTMR", Negative, Accept, Millage,
         {"Twp/Boro/City Real Estate Millage Rate must be numeric."}},
        {"Municipal rates", "txtLMR", "1234.5", Accept, Millage, {"Library Millage Rate must be numeric."}},
        {"Municipal rates", "txtTD", "100", Accept, Millage,
         {"Twp/Boro/City Real Estate Discount Rate must be numeric."}},
        {"Municipal rates", "txtTP", Negative, Accept, Millage,
         {"Twp/Boro/City Real Estate Penalty Rate must be numeric."}},
        {"Municipal rates", "txtTMO", Negative, Accept, Millage, {"Twp/Boro/City Occupation Rate must be numeric."}},
        {"Municipal rates", "txtTPC", TooLong, Accept, Millage, {"Twp/Boro/City Per Capita Rate must be numeric"}},
        {"Municipal rates", "txtPCTD", Negative, Accept, Millage,
         {"Twp/Boro/City Per Capita Discount Rate must be numeric"}},
        {"Municipal rates", "txtPCTP", "100", Accept, Millage,
         {"Twp/Boro/City Per Capita Penalty Rate must be numeric"}},
        {"Municipal rates", "txtTolerance", Negative, Accept, Millage, {"Overage/Underage Tolerance must be numeric"}},
        {"Municipal rates", "txtTolerance", "1000", Accept, Millage, {"Overage/Underage Tolerance must be numeric"}},
        {"Special taxes", "txtMillage", Negative, Accept, "Enter Millage", {"Millage must be specified."}},
        {"Special taxes", "txtMillage", "1000", Accept, "Enter Millage", {"Millage must be specified."}},
        {"Special taxpayers", "txtAmount", Negative, Accept, "Enter Amount", {"Amount must be numeric."}},
        {"Special taxpayers", "txtAmount", "100000000", Accept, "Enter Amount", {"Amount must be numeric."}},
        {"RE adjustment", "txtCounty", Negative, Accept, Adjust, {"Amounts must be numeric"}},
        {"RE adjustment", "txtCounty", Negative, Tab, Adjust, {"Amounts must be numeric"}},
        {"RE adjustment", "txtLibrary", TooLong, Tab, Adjust, {"Amounts must be numeric"}},
        {"RE adjustment", "txtC1Face", Negative, Tab, Adjust, {"Amounts must be numeric"}},
        {"RE adjustment", "txtTwp", "$1,000,000,000.00", Tab, Adjust, {"Amounts must be numeric"}},
        {"RE adjustment", "txtSpecFace(1)", Negative, Tab, Adjust, {"Amounts must be numeric"}},
        {"RE adjustment", "txtSpecFace(2)", "-$0.50", Tab, Adjust, {"Amounts must be numeric"}},
        {"RE adjustment", "txtSpecFace(3)", TooLong, Accept, Adjust, {"Amounts must be numeric"}},
        {"RE adjustment", "txtSchool", Negative, Tab, Adjust, {"Amounts must be numeric"}},
        {"RE adjustment", "txtSch1Face", Negative, Accept, Adjust, {"Amounts must be numeric"}},
        {"RE adjustment", "txtHFace", Negative, Tab, Adjust, {"Amounts must be numeric"}},
        {"RE adjustment", "txtHFace", TooLong, Accept, Adjust, {"Amounts must be numeric"}},
        // An installment below zero has its own message at Accept; the box itself only minds the
        // lone "-" typed first.
        {"RE adjustment", "txtPayment1", Negative, Accept, Adjust,
         {"Payment #1 Amount must be numeric",
          "Installment Amounts cannot be less than zero. If an installment payment has already been received, you "
          "may have to void that receipt first before adjusting this tax bill."},
         false},
        {"RE adjustment", "txtPayment2", "1000000000", Accept, Adjust,
         {"Payment #2 Amount must be numeric", "Installment Amounts must be numeric"}},
        {"RE adjustment", "txtPayment3", "1000000000", Accept, Adjust,
         {"Payment #3 Amount must be numeric", "Installment Amounts must be numeric"}},
        {"PC adjustment", "txtCPerCapita", Negative, Tab, Adjust, {"County Per Capita Amounts must be numeric"}},
        {"PC adjustment", "txtCPerCapita", Negative, Accept, Adjust, {"County Per Capita Amounts must be numeric"}},
        {"PC adjustment", "txtCOccupation", TooLong, Tab, Adjust, {"County Occupation Amounts must be numeric"}},
        {"PC adjustment", "txtTPerCapita", "-$5.00", Tab, Adjust,
         {"Township/Borough/City Per Capita Amounts must be numeric"}},
        {"PC adjustment", "txtTOccupation", Negative, Accept, Adjust,
         {"Township/Borough/City Occupation Amounts must be numeric"}},
        {"PC adjustment", "txtSPerCapita", "1000000000", Tab, Adjust, {"School Per Capita Amounts must be numeric"}},
        {"PC adjustment", "txtSOccupation", Negative, Tab, Adjust, {"School Occupation Amounts must be numeric"}},
    };
    // Taken once, before any window opens. Each case is compared with this same state, so opening
    // windows and looking up bills must not write either, and a row written by one case would also
    // show up in the cases after it.
    const QStringList before = everyRow();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.box + " " + c.typed.toStdString());
        const Reached r = reach(c.window, c.box);
        // Stops the whole test on a null pointer, since the next line already uses the box.
        ASSERT_TRUE(r.box && r.accept);
        // A hidden or disabled box could not be typed into by the collector, so a refusal there
        // would prove nothing. Visibility is asked relative to the main window.
        ASSERT_TRUE(r.box->isVisibleTo(&main) && r.box->isEnabled());
        // Drops whatever was shown while reach() looked up the bill and typed the reason, so the
        // comparison below sees this case's messages alone.
        dialogs.clear();
        typeInto(r.box, c.typed);
        // Tab exercises the check made on leaving the box, the click the one behind the accept
        // button. Some boxes are listed with both because the same refusal is expected either way.
        if (c.how == Tab)
            QTest::keyClick(r.box, Qt::Key_Tab);
        else
            QTest::mouseClick(r.accept, Qt::LeftButton);
        EXPECT_EQ(dialogs.texts(), c.messages);
        // With no dialog shown this loop checks nothing, but the text comparison above has then
        // failed already, as each case expects at least one message.
        for (const auto& shown : dialogs.shown())
            EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(r.box->hasFocus(), c.focusBack);
        // An empty list means no row was added, removed or altered in any table. On failure the
        // list itself names the rows that differ.
        EXPECT_EQ(changedSince(before), QStringList());
    }
}

// The tax-bill windows' "# Of Mailers": a count below zero would never be reached and print the
// whole duplicate.
class MailerCount : public BillFixture
{
protected:
    void SetUp() override
    {
        BillFixture::SetUp();
        // Both kinds of bills are put in before the main window appears, so the real estate and
        // the per capita printing windows each have data to work on.
        insertREBills();
        insertPCBills();
        main.resize(1400, 1000);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    frmLevykeep main;
};

// Runs four attempts, a whole and a fractional negative count in each of the two printing windows,
// and expects the same dialog and no printed document from all of them.
TEST_F(MailerCount, BelowZeroIsRefusedAndPrintsNothing)
{
    // The two windows are unrelated types, so the parts the test needs are copied into one common
    // shape and a single loop can check both. The pointers still belong to the window.
    struct Window { QLineEdit* mailers; QPushButton* ok; QString title; };
    auto re = [] {
        auto& w = windows().show<frmREPrintTaxBills>();
        return Window{w.txtNumberOfMailers, w.cmdOK, w.windowTitle()};
    };
    auto pc = [] {
        auto& w = windows().show<frmPCPrintTaxBills>();
        return Window{w.txtNumberOfMailers, w.cmdOK, w.windowTitle()};
    };
    // Each lambda has its own type, and a braced list needs one element type, hence the wrapping
    // in std::function.
    for (const auto& open : {std::function<Window()>(re), std::function<Window()>(pc)}) {
        for (const char* typed : {"-1", "-2.5"}) {
            const Window w = open();
            SCOPED_TRACE(w.title.toStdString() + " " + typed);
            // Comes after the window is opened, so that only messages caused by the typing and the
            // click are counted.
            dialogs.clear();
            w.mailers->setFocus();
            QTest::keyClicks(w.mailers, typed);
            QTest::mouseClick(w.ok, Qt::LeftButton);
            EXPECT_EQ(dialogs.texts(), QStringList{"Number Of Mailers Must Be Numeric"});
            // The comparison above does not stop the test when it fails, so this guards the two
            // element accesses that follow.
            ASSERT_FALSE(dialogs.shown().empty());
            EXPECT_EQ(dialogs.shown()[0].title, "Select Number Of Mailers");
            EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
            EXPECT_TRUE(w.mailers->hasFocus());
            // The document list is not cleared between attempts, so a document printed by an
            // earlier one would be noticed here too.
            EXPECT_TRUE(laser().documents().empty());
            // Unlike typeInto(), this test does not select the old text before typing. If the next
            // open() brings up the same window, "-2.5" would otherwise be added to the "-1" still
            // standing in the box.
            w.mailers->clear();
        }
    }
}

} // namespace
