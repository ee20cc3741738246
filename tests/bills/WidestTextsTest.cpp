/*
 * Prints five kinds of tax bills and labels with the owner's texts at their full widths and checks
 * the recorded laser output for texts that run into each other. The fixture fills the tables once,
 * and give() then rewrites the texts for each set of widest texts. Each document brings its date,
 * its print action and the ending its city lines must have. The test runs every document against
 * every set and empties the recording and the dialogs before each print, because both are shared
 * by the whole run.
 */
#include "BillFixture.h"

#include "WidestTexts.h"

#include "platform/WindowRegistry.h"
#include "bills/frmPCPrint3UpLabels.h"
#include "bills/frmREPrint3UpLabels.h"
#include "bills/frmREPrintTaxBills.h"
#include "bills/frmSchoolRETaxBillVennick.h"

#include <QTest>

#include <functional>

namespace {

// Every bill of both kinds, its address changes and versions included, owned by the owner.
class WidestTextsOnBillsAndLabels : public BillFixture
{
protected:
    void SetUp() override
    {
        BillFixture::SetUp();
        insertREBills();
        insertPCBills();
        // The trim keeps the padding of the bill number out of the map number: a bill stored as '
        // 12' gets 01-002-00012.
        database.exec("Update LKMaster set Map = '01-002-000' || trim(BillNo), DeedRef = ' 1234-567 '");
        // The escrow notice stands right of the deadline lines.
        database.exec("Update Millfile set PrintEscrow = 1, LatePrintEscrow = 1");
    }
    // Every row given the owner's texts and the installation's, and one state and ZIP code, which
    // each mailing line ends in.
    void give(const WidestTexts& o)
    {
        giveWidestTexts(database, o);
        giveInstallationTexts(database, o.installation);
        // Written last, so that these values stand whatever the two calls above put into the
        // columns. The endings in the document table count on exactly this state and ZIP code.
        for (const char* table : {"LKMaster", "LKAdjust", "LKAddress", "PCMaster", "PCAdjust", "PCAddress"})
            database.exec(QStringLiteral("Update %1 set State = 'PA', ZipCode = '12345', ZipCode2 = '6789'").arg(QLatin1String(table)));
    }
};

struct Document
{
    const char* name;
    QDate today;
    std::function<void()> print;  // fills the window as a collector would and presses its button
    QString stateAndZip;          // how the city line ends: state and ZIP code, whole
};

} // namespace

TEST_F(WidestTextsOnBillsAndLabels, ATaxpayersTextsAtTheirWidthsPrintInsideTheirOwnSpace)
{
    auto reBills = [&](bool school) {
        auto& w = show<frmREPrintTaxBills>();
        w.txtNumberOfMailers->setText("99");
        QTest::mouseClick(school ? w.optBillLate : w.optBillEarly, Qt::LeftButton);
        w.chkPrintAddr->setChecked(true);
        w.chkPrintHomestead->setChecked(school);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    };
    auto schoolBills = [&] {
        auto& w = show<frmSchoolRETaxBillVennick>();
        w.txtSBillNo->setText("1");
        w.txtNumberOfMailers->clear();
        // Typed as key events, which pass through the box's key handling as setText would not. The
        // box is emptied first because typed digits join what it already holds.
        QTest::keyClicks(w.txtNumberOfMailers, "99");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    };
    auto labels = [&](LabelWindow& w) { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); };
    // The endings differ in blanks and punctuation and must be given whole. What is left of a city
    // line after its ending is compared with the start of the city, so a forgotten comma or blank
    // would be taken for part of the city.
    const Document documents[] = {
        {"real estate county bills", QDate(2014, 4, 15), [&] { reBills(false); }, " PA  12345 6789"},
        {"real estate school bills", QDate(2014, 4, 15), [&] { reBills(true); }, " PA  12345 6789"},
        {"district school bills", QDate(2014, 7, 1), schoolBills, "  PA  12345 6789"},
        {"real estate labels", QDate(2014, 4, 15), [&] { labels(show<frmREPrint3UpLabels>()); }, ", PA.  12345 6789"},
        {"per capita labels", QDate(2014, 4, 15), [&] { labels(show<frmPCPrint3UpLabels>()); }, ", PA.  12345 6789"},
    };
    for (const WidestTexts& owner : widestTextsWithThreeLines()) {
        const QStringList wholes{owner.name, owner.coOwner, owner.addr1, owner.addr2, owner.desc1, owner.desc2, owner.desc3};
        for (const QString& t : wholes) {
            if (!t.isEmpty()) {
                // A set may leave a line empty, but a text it does use must fill all 50
                // characters, or the overlap check would prove less than it seems to.
                ASSERT_EQ(t.size(), 50) << t.toStdString();
            }
        }
        ASSERT_EQ(owner.city.size(), 35);
        give(owner);
        for (const Document& d : documents) {
            SCOPED_TRACE(std::string(d.name) + " in " + owner.style);
            clock.set(d.today);
            laser().clearRecording();
            dialogs.clear();
            d.print();
            windows().closeAllExcept();
            ASSERT_EQ(dialogs.texts().size(), 1);
            EXPECT_TRUE(dialogs.texts()[0] == "Printing Complete." || dialogs.texts()[0].endsWith(" Labels Printed."))
                << dialogs.texts()[0].toStdString();
            // A page without texts has no overlaps and would pass the next check without testing
            // anything.
            ASSERT_FALSE(laser().texts().isEmpty());

            const QStringList met = pageOverlaps(laser());
            EXPECT_TRUE(met.isEmpty()) << met.size() << " met:\n" << met.join(QLatin1Char('\n')).toStdString();

            // Each text gives way only at its end; the city line only in its city, its state and ZIP code whole.
            int names = 0, cityLines = 0;
            for (const auto& t : laser().texts()) {
                if (t.text.endsWith(d.stateAndZip)) {
                    ++cityLines;
                    // For the county bills the ending has 15 characters; the rest of the line must
                    // be the city or a beginning of it.
                    EXPECT_TRUE(owner.city.startsWith(t.text.chopped(d.stateAndZip.size()))) << t.text.toStdString();
                    continue;
                }
                // Twelve characters are needed to tell whose text a line is. Shorter ones are
                // passed over here, though the overlap check has already seen them.
                if (t.text.size() < 12)
                    continue;
                const QString head = t.text.left(12);
                for (const QString& whole : wholes) {
                    if (!whole.isEmpty() && whole.startsWith(head)) {
                        // A text cut at its end is still a beginning of the whole and passes; one
                        // that lost or gained something in the middle fails.
                        EXPECT_TRUE(whole.startsWith(t.text)) << t.text.toStdString();
                    }
                }
                names += owner.name.startsWith(head);
            }
            // Without these two counts a document that printed neither name nor city line would
            // pass the loop above untested.
            EXPECT_GT(names, 0);
            EXPECT_GT(cityLines, 0);
        }
    }
}
