#include "QueryFixture.h"

#include "MachineLocale.h"
#include "common/Text.h"
#include "common/TextRules.h"
#include "platform/WindowRegistry.h"
#include "queries/frmPCQueryIndividual.h"
#include "queries/frmREQueryIndividual.h"

#include <QTest>

#include <memory>
#include <string>

namespace {

// The process as the program starts it under a shell that sets no LANG: the C locale, as the
// application takes it from the machine, then the program's text rules set as at its start; from
// before the data file's connection opens to the end of the test, then the process's own locale.
class CLocale
{
public:
    CLocale() { EXPECT_EQ(useProgramTextRules(), QString()); }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

private:
    MachineLocale m_machine{"C"};
};

// Texts beyond ASCII, with an apostrophe for SqlQuote to double: letters of Latin-1 and beyond it.
const QString LiteralName = QStringLiteral("ÉMILE ŒUVRE-D'ÅSTRÖM");
const QString BoundName = QStringLiteral("ÉMILE ŴÅNG ÆØ");
const QString LiteralPayor = QStringLiteral("JOSÉ ÑÚÑEZ O'ĞÜL");
const QString BoundPayor = QStringLiteral("ŁUKASZ ŻÓŁW ÇÀ");

QString stored(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toHex().toUpper());
}

class TextsUnderTheCLocale : private CLocale, public QueryTest
{
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        seedRates();
        DatabaseConnection& c = Connection();
        c.execute(QStringLiteral("Insert into LKMaster (District, Ward, BillNo, Control, Name) Values "
                                 "('12', '1', '    1', 'C1', '")
                  + SqlQuote(LiteralName) + QStringLiteral("')"));
        c.execute(QStringLiteral("Insert into LKMaster (District, Ward, BillNo, Control, Name) Values (?, ?, ?, ?, ?)"),
                  {QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("    2"), QStringLiteral("C2"), BoundName});
        reBill(QStringLiteral("    3"), QStringLiteral("C3"), QStringLiteral("ZOE"));
        reBill(QStringLiteral("    4"), QStringLiteral("C4"), QStringLiteral("ÉLAN"));
        reReceipt(QStringLiteral("R1"), QStringLiteral("    1"), LiteralName, QStringLiteral("2014-04-15"));
        reReceipt(QStringLiteral("R2"), QStringLiteral("    2"), BoundName, QStringLiteral("2014-04-15"));
        c.execute(QStringLiteral("Update LKReceipt set Payor = '") + SqlQuote(LiteralPayor)
                  + QStringLiteral("' where Recnum = 'R1'"));
        c.execute(QStringLiteral("Update LKReceipt set Payor = ? where Recnum = ?"), {BoundPayor, QStringLiteral("R2")});
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        QueryTest::TearDown();
    }
};

TEST_F(TextsUnderTheCLocale, AccentedNamesAndPayorsWrittenEveryWayAreStoredAndReadBackByteForByte)
{
    // What the file holds, byte for byte, asked in a statement of ASCII alone.
    EXPECT_EQ(database.scalar("select hex(Name) from LKMaster where BillNo = '    1'").toString(), stored(LiteralName));
    EXPECT_EQ(database.scalar("select hex(Name) from LKMaster where BillNo = '    2'").toString(), stored(BoundName));
    EXPECT_EQ(database.scalar("select hex(Payor) from LKReceipt where Recnum = 'R1'").toString(), stored(LiteralPayor));
    EXPECT_EQ(database.scalar("select hex(Payor) from LKReceipt where Recnum = 'R2'").toString(), stored(BoundPayor));

    // Each text found again by a condition in the statement's own text and by a bound one, through
    // every way the program reads.
    DatabaseConnection& c = Connection();
    const struct
    {
        const char* table;
        const char* column;
        QString text;
    } cases[] = {{"LKMaster", "Name", LiteralName},
                 {"LKMaster", "Name", BoundName},
                 {"LKReceipt", "Payor", LiteralPayor},
                 {"LKReceipt", "Payor", BoundPayor}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.text.toStdString());
        const QString select = QStringLiteral("Select %1 from %2 where %1 = ").arg(t.column, t.table);
        const QString literal = select + SqlLiteral(t.text);
        const QString bound = select + QStringLiteral("?");
        Recordset byLiteral = c.open(literal);
        ASSERT_EQ(byLiteral.recordCount(), 1);
        EXPECT_EQ(byLiteral[t.column].toString(), t.text);
        Recordset byValue = c.open(bound, {t.text});
        ASSERT_EQ(byValue.recordCount(), 1);
        EXPECT_EQ(byValue[t.column].toString(), t.text);
        EXPECT_EQ(c.scalar(literal).toString(), t.text);
        EXPECT_EQ(c.scalar(bound, {t.text}).toString(), t.text);
        QSqlQuery& prepared = c.prepared(bound, {t.text});
        ASSERT_TRUE(prepared.next());
        EXPECT_EQ(prepared.value(0).toString(), t.text);
        prepared.finish();
        Recordset walked = c.walk(literal);
        ASSERT_FALSE(walked.eof());
        EXPECT_EQ(walked[t.column].toString(), t.text);
    }
}

TEST_F(TextsUnderTheCLocale, TheTaxpayerSearchFindsAnAccentedNameAsTyped)
{
    frmREQueryIndividual& w = windows().window<frmREQueryIndividual>();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Form_Activate();
    // Typed as a collector's keyboard gives it: the key of É with its small letter, then ASCII.
    QTest::sendKeyEvent(QTest::Click, w.txtName, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
    QTest::keyClicks(w.txtName, QStringLiteral("mile"));
    ASSERT_EQ(w.txtName->text(), QStringLiteral("émile"));
    QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
    // In capitals past ÉLAN, the name written in the statement first, then the bound one.
    EXPECT_EQ(w.txtPBillNo->text(), "    1");
    EXPECT_EQ(w.txtPName->text(), LiteralName);
    QTest::mouseClick(w.cmdForward, Qt::LeftButton);
    EXPECT_EQ(w.txtPBillNo->text(), "    2");
    EXPECT_EQ(w.txtPName->text(), BoundName);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The name search through the windows with the whole process in a locale, the connection opened
// under it: under Turkish the C library upper-cases 'i' to no 'I', and a search that upper-cased by
// it would pass "inez ibis" for every name from J to Z.
class NameSearchUnder : public QueryTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        m_machine = std::make_unique<MachineLocale>(GetParam());
        QueryTest::SetUp();
        seedRates();
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        QueryTest::TearDown();
        m_machine.reset();
    }

    // Typed into the window's name box and searched, as a collector does.
    void search(TaxpayerBrowserWindow& w, const QString& typed)
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.Form_Activate();
        QTest::keyClicks(w.txtName, typed);
        ASSERT_EQ(w.txtName->text(), typed);
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
    }

private:
    std::unique_ptr<MachineLocale> m_machine;
};

TEST_P(NameSearchUnder, RealEstateFindsANameStoredInLowerCase)
{
    reBill(QStringLiteral("    1"), QStringLiteral("C1"), QStringLiteral("JACOBY"));
    reBill(QStringLiteral("    2"), QStringLiteral("C2"), QStringLiteral("inez ibis"));
    reBill(QStringLiteral("    3"), QStringLiteral("C3"), QStringLiteral("HOLT"));
    frmREQueryIndividual& w = windows().window<frmREQueryIndividual>();
    search(w, QStringLiteral("inez"));
    EXPECT_EQ(w.txtPBillNo->text(), "    2");
    EXPECT_EQ(w.txtPName->text(), "inez ibis");
    QTest::mouseClick(w.cmdForward, Qt::LeftButton);
    EXPECT_EQ(w.txtPName->text(), "JACOBY");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_P(NameSearchUnder, PerCapitaFindsANameStoredInLowerCase)
{
    pcBill(QStringLiteral("    1"), QStringLiteral("P1"), QStringLiteral("JACOBY"));
    pcBill(QStringLiteral("    2"), QStringLiteral("P2"), QStringLiteral("inez ibis"));
    pcBill(QStringLiteral("    3"), QStringLiteral("P3"), QStringLiteral("HOLT"));
    frmPCQueryIndividual& w = windows().window<frmPCQueryIndividual>();
    search(w, QStringLiteral("INEZ"));
    EXPECT_EQ(w.txtPBillNo->text(), "    2");
    EXPECT_EQ(w.txtPName->text(), "inez ibis");
    QTest::mouseClick(w.cmdForward, Qt::LeftButton);
    EXPECT_EQ(w.txtPName->text(), "JACOBY");
    EXPECT_TRUE(dialogs.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Locales, NameSearchUnder, ::testing::Values("C.UTF-8", "tr_TR.UTF-8", "de_DE.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(name.find('.'));
                             return name;
                         });

} // namespace
