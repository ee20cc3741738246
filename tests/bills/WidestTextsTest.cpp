#include "BillFixture.h"

#include "PageOverlaps.h"
#include "common/Text.h"
#include "platform/WindowRegistry.h"
#include "bills/frmPCPrint3UpLabels.h"
#include "bills/frmREPrint3UpLabels.h"
#include "bills/frmREPrintTaxBills.h"
#include "bills/frmSchoolRETaxBillVennick.h"

#include <QTest>

#include <functional>

namespace {

// A taxpayer's texts at the widths the data file and the windows take: 50 characters a name,
// co-owner and address line and a property description line, 35 the city.
struct Owner
{
    const char* kind;
    QString name, coOwner, addr1, addr2, city, desc;
};

const Owner Ordinary{"ordinary capitals",
                     QStringLiteral("WORTHINGTON-MCALLISTER FREDERICK JAMES & ELIZABETH"),
                     QStringLiteral("MONTGOMERY-WHITTINGHAM MARGARET ANNE & WILLIAM III"),
                     QStringLiteral("C/O WORTHINGTON MCALLISTER FAMILY TRUST DEPARTMENT"),
                     QStringLiteral("12345 NORTHUMBERLAND HIGHLANDS BOULEVARD APT 1200W"),
                     QStringLiteral("WEST NORTHUMBERLAND HIGHLANDS MANOR"),
                     QStringLiteral("LOTS 14 THROUGH 17 WITH DWELLING AND MACHINE SHEDS")};
const Owner Wide{"wide capitals", QString(50, QLatin1Char('W')), QString(50, QLatin1Char('M')),
                 QString(50, QLatin1Char('W')), QString(50, QLatin1Char('M')), QString(35, QLatin1Char('W')),
                 QString(50, QLatin1Char('W'))};
// Without a co-owner and a second address line the city line closes up beside the property block.
const Owner WideShort{"wide capitals, three lines", QString(50, QLatin1Char('W')), QString(), QString(50, QLatin1Char('M')),
                      QString(), QString(35, QLatin1Char('W')), QString(50, QLatin1Char('M'))};

// Every bill of both kinds, its address changes and versions included, owned by the owner.
class WidestTexts : public BillFixture
{
protected:
    void SetUp() override
    {
        BillFixture::SetUp();
        insertREBills();
        insertPCBills();
        database.exec("Update LKMaster set Map = '01-002-000' || trim(BillNo), DeedRef = ' 1234-567 '");
        // The escrow notice stands right of the deadline lines.
        database.exec("Update Millfile set PrintEscrow = 1, LatePrintEscrow = 1");
    }
    void give(const Owner& o)
    {
        const QString address = QStringLiteral("Name = %1, Addr1 = %2, Addr2 = %3, City = %4, State = 'PA', ZipCode = '12345', "
                                               "ZipCode2 = '6789'")
                                    .arg(SqlLiteral(o.name), SqlLiteral(o.addr1), SqlLiteral(o.addr2), SqlLiteral(o.city));
        for (const char* table : {"LKMaster", "LKAdjust", "LKAddress"})
            database.exec(QStringLiteral("Update %1 set %2, CoOwner = %3").arg(QLatin1String(table), address, SqlLiteral(o.coOwner)));
        database.exec(QStringLiteral("Update LKMaster set Desc1 = %1, Desc2 = %1, Desc3 = %1").arg(SqlLiteral(o.desc)));
        for (const char* table : {"PCMaster", "PCAdjust", "PCAddress"})
            database.exec(QStringLiteral("Update %1 set %2").arg(QLatin1String(table), address));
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

TEST_F(WidestTexts, ATaxpayersTextsAtTheirWidthsPrintInsideTheirOwnSpace)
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
        QTest::keyClicks(w.txtNumberOfMailers, "99");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    };
    auto labels = [&](LabelWindow& w) { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); };
    const Document documents[] = {
        {"real estate county bills", QDate(2014, 4, 15), [&] { reBills(false); }, " PA  12345 6789"},
        {"real estate school bills", QDate(2014, 4, 15), [&] { reBills(true); }, " PA  12345 6789"},
        {"district school bills", QDate(2014, 7, 1), schoolBills, "  PA  12345 6789"},
        {"real estate labels", QDate(2014, 4, 15), [&] { labels(show<frmREPrint3UpLabels>()); }, ", PA.  12345 6789"},
        {"per capita labels", QDate(2014, 4, 15), [&] { labels(show<frmPCPrint3UpLabels>()); }, ", PA.  12345 6789"},
    };
    for (const Owner& owner : {Ordinary, Wide, WideShort}) {
        for (const QString& t : {owner.name, owner.coOwner, owner.addr1, owner.addr2, owner.desc}) {
            if (!t.isEmpty()) {
                ASSERT_EQ(t.size(), 50) << t.toStdString();
            }
        }
        ASSERT_EQ(owner.city.size(), 35);
        give(owner);
        for (const Document& d : documents) {
            SCOPED_TRACE(std::string(d.name) + " in " + owner.kind);
            clock.set(d.today);
            laser().clearRecording();
            dialogs.clear();
            d.print();
            windows().closeAllExcept();
            ASSERT_EQ(dialogs.texts().size(), 1);
            EXPECT_TRUE(dialogs.texts()[0] == "Printing Complete." || dialogs.texts()[0].endsWith(" Labels Printed."))
                << dialogs.texts()[0].toStdString();
            ASSERT_FALSE(laser().texts().isEmpty());

            const QStringList met = pageOverlaps(laser());
            EXPECT_TRUE(met.isEmpty()) << met.size() << " met:\n" << met.join(QLatin1Char('\n')).toStdString();

            // Each text gives way only at its end; the city line only in its city, its state and ZIP code whole.
            int names = 0, cityLines = 0;
            for (const auto& t : laser().texts()) {
                if (t.text.endsWith(d.stateAndZip)) {
                    ++cityLines;
                    EXPECT_TRUE(owner.city.startsWith(t.text.chopped(d.stateAndZip.size()))) << t.text.toStdString();
                    continue;
                }
                if (t.text.size() < 12)
                    continue;
                const QString head = t.text.left(12);
                for (const QString& whole : {owner.name, owner.coOwner, owner.addr1, owner.addr2, owner.desc}) {
                    if (!whole.isEmpty() && whole.startsWith(head)) {
                        EXPECT_TRUE(whole.startsWith(t.text)) << t.text.toStdString();
                    }
                }
                names += owner.name.startsWith(head);
            }
            EXPECT_GT(names, 0);
            EXPECT_GT(cityLines, 0);
        }
    }
}
