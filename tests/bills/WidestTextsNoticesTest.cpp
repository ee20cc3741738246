// The per capita bills and both second notices print a taxpayer's texts and the installation's at
// the widest the data file takes, each inside its own space: over no other text, rule, box or bar
// code, and on the page.

#include "NoticeFixture.h"
#include "WidestTexts.h"

#include "platform/WindowRegistry.h"
#include "bills/frmPCPrintSecondNotices.h"
#include "bills/frmPCPrintTaxBills.h"
#include "bills/frmREPrintSecondNotices.h"

#include <QPointer>
#include <QTest>

#include <functional>

namespace {

// Loads real estate and per capita bills together, since the tests below print both kinds from one
// database.
class WidestTextsOnBills : public NoticeFixture
{
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        insertNoticeBills();
        insertNoticePCBills();
    }
};

} // namespace

TEST_F(WidestTextsOnBills, PerCapitaBillsAndTheirMailingPagesPrintEveryTextClear)
{
    for (const WidestTexts& t : widestTextSets()) {
        for (const bool second : {false, true}) {
            SCOPED_TRACE(std::string(t.style) + (second ? ", second notice" : ""));
            // Written again on each pass, so every combination starts from its own set of texts.
            giveWidestTexts(database, t);
            giveInstallationTexts(database, t.installation);
            laser().clearRecording();
            dialogs.clear();
            frmPCPrintTaxBills& w = windows().show<frmPCPrintTaxBills>();
            // Pressing OK may close and delete the window. The guarded pointer turns null then,
            // and the close at the end of the pass is skipped.
            const QPointer<QWidget> shown = &w;
            // Typed keys add to what a field already holds, so it is emptied first. Typing also
            // passes through the field's own input limits, as a clerk's entry would.
            w.txtBillNo->clear();
            QTest::keyClicks(w.txtBillNo, "1");
            w.txtNumberOfMailers->clear();
            QTest::keyClicks(w.txtNumberOfMailers, "2");
            w.chkSecondNotice->setChecked(second);
            // A click toggles the box, so clicking one that is already on would switch the mailing
            // pages off.
            if (!w.chkPrintAddr->isChecked())
                QTest::mouseClick(w.chkPrintAddr, Qt::LeftButton);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
            // Two bills, each with a mailing page, need at least four pages. Long texts may take
            // more, so there is no upper limit here.
            EXPECT_GE(laser().pageCount(), 4);
            EXPECT_TRUE(laser().documents().last().finished);
            expectPrintedClear(laser(), {t.addr1, t.addr2, t.city, t.prefix});
            // Closing lets the next pass load a fresh window with its own presets.
            if (shown)
                shown->close();
        }
    }
}

TEST_F(WidestTextsOnBills, SecondNoticesAndTheirMailingPagesPrintEveryTextClear)
{
    const struct
    {
        const char* notice;
        // pc picks the window, county the kind of notice, and checksTaken whether the notice
        // accepts personal checks.
        bool pc, county, checksTaken;
    } notices[] = {{"real estate, collector's notice", false, false, false},
                   {"real estate, county notice", false, true, false},
                   {"real estate, county notice taking personal checks", false, true, true},
                   {"per capita", true, false, false}};
    for (const WidestTexts& t : widestTextSets()) {
        for (const auto& n : notices) {
            SCOPED_TRACE(std::string(t.style) + ", " + n.notice);
            giveWidestTexts(database, t);
            giveInstallationTexts(database, t.installation);
            laser().clearRecording();
            dialogs.clear();
            // The two windows are different types with a common base. The cast on one side gives
            // the conditional expression that base as its type, without which it would not
            // compile.
            SecondNoticeWindow& w = n.pc ? static_cast<SecondNoticeWindow&>(windows().show<frmPCPrintSecondNotices>())
                                         : windows().show<frmREPrintSecondNotices>();
            const QPointer<QWidget> shown = &w;
            w.txtSBillNo->clear();
            QTest::keyClicks(w.txtSBillNo, "1");
            w.txtNumberOfMailers->setText("3");
            (n.county ? w.optCountyNotice : w.optVorlaneNotice)->setChecked(true);
            // The option names run against their effect: optDoNotAllowChecks is clicked for the
            // notice that takes personal checks, optAllowChecks for the one that refuses them.
            QTest::mouseClick(n.checksTaken ? w.optDoNotAllowChecks : w.optAllowChecks, Qt::LeftButton);
            // The real estate frame is fixed to Early so that the month does not decide which
            // bills appear. The per capita window keeps its preset.
            if (!n.pc)
                w.optBillEarly->setChecked(true);
            w.chkPrintAddr->setChecked(true);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            EXPECT_EQ(dialogs.texts(), QStringList{"Printing Complete."});
            // At least one notice and its mailing page. The count of 3 is only an upper limit on
            // notices.
            EXPECT_GE(laser().pageCount(), 2);
            QStringList given{t.addr1, t.addr2, t.city};
            // The name and co-owner are handed to the check for real estate notices only. The per
            // capita pass gives just the address lines and city.
            if (!n.pc)
                given << t.name << t.coOwner;
            EXPECT_TRUE(laser().documents().last().finished);
            expectPrintedClear(laser(), given);
            if (shown)
                shown->close();
        }
    }
}
