#include "db/DatabaseConnection.h"
#include "db/ReadJudgement.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "utilities/SpecialTaxesStore.h"

#include "TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}

class SpecialTaxesStore : public DatabaseTest
{
protected:
    void addTax(const QString& district, const QString& year, const QString& key, const QString& desc, double mill,
                const QString& ex, const QString& spec)
    {
        database.insert("Spectax", {{"District", district}, {"Ward", "3"}, {"TaxKey", key}, {"Desc1", desc},
                                    {"Mill", mill}, {"ExFlag", ex}, {"SpecFlag", spec}, {"TaxYear", year}});
    }
    // Every row of a table, every column, in the order given.
    QStringList rows(const QString& table, const QString& order) { return database.rowsAsText(table, order); }
    // Every column of one row, as name=value.
    QStringList columns(const QString& sql)
    {
        QStringList out;
        const QVariantMap row = database.row(sql);
        for (auto i = row.begin(); i != row.end(); ++i)
            out << i.key() + '=' + i.value().toString();
        return out;
    }
    static void set(QStringList& columns, const QString& name, const QString& value)
    {
        for (QString& c : columns) {
            if (c.section('=', 0, 0).compare(name, Qt::CaseInsensitive) == 0)
                c = c.section('=', 0, 0) + '=' + value;
        }
    }
};

// Spectax columns: District, Ward, TaxKey, Desc1, Mill, ExFlag, SpecFlag, TaxYear.
TEST_F(SpecialTaxesStore, TaxesAddedChangedCopiedFromTheYearBeforeAndDeleted)
{
    DatabaseConnection& db = database.db();
    insertSpecialTax(db, {"12", "3", "2015", "O'K"}, {"BOB'S  ", 0.5, "N", "Y"});
    EXPECT_EQ(rows("Spectax", "TaxYear, TaxKey"), QStringList{"12,3,O'K,BOB'S  ,0.5,N,Y,2015"});

    updateSpecialTax(db, {"12", "3", "2015", "O'K"}, {"STREET", 0.75, "Y", "N"});
    EXPECT_EQ(rows("Spectax", "TaxYear, TaxKey"), QStringList{"12,3,O'K,STREET,0.75,Y,N,2015"});

    addTax("12", "2014", "HYD", "HYDRANT  ", 1.25, "N", "Y");
    addTax("12", "2014", "O'K", "  LIGHTS ", 0.3, "Y", "Y");
    addTax("44", "2014", "FIRE", "ELSEWHERE", 7, "N", "N");  // another district: not copied
    {
        Transaction t(db);
        copySpecialTaxesOfYear(db, "12", "3", "2014", "2015");
        t.commit();
    }
    const QStringList copied{"12,3,HYD,HYDRANT  ,1.25,N,Y,2014", "12,3,O'K,  LIGHTS ,0.3,Y,Y,2014",
                             "12,3,HYD,HYDRANT,1.25,N,Y,2015", "12,3,O'K,LIGHTS,0.3,Y,Y,2015",
                             "44,3,FIRE,ELSEWHERE,7,N,N,2014"};
    EXPECT_EQ(rows("Spectax", "District, TaxYear, TaxKey"), copied);
    copySpecialTaxesOfYear(db, "12", "3", "2014", "2015");
    EXPECT_EQ(rows("Spectax", "District, TaxYear, TaxKey"), copied);

    deleteSpecialTax(db, {"12", "3", "2015", "O'K"});
    EXPECT_EQ(rows("Spectax", "District, TaxYear, TaxKey"),
              (QStringList{"12,3,HYD,HYDRANT  ,1.25,N,Y,2014", "12,3,O'K,  LIGHTS ,0.3,Y,Y,2014",
                           "12,3,HYD,HYDRANT,1.25,N,Y,2015", "44,3,FIRE,ELSEWHERE,7,N,N,2014"}));

    ListRows list = specialTaxListOfYear("12", "3", "2014");
    ASSERT_EQ(list.recordCount(), 2);
    list.moveLast();
    EXPECT_EQ(list.text("TaxKey"), "O'K");
    EXPECT_EQ(list.text("Desc1"), "  LIGHTS ");
}

// The taxes certain taxpayers pay, their bills, and the amounts in Specpay (District, Ward, Control,
// TaxKey, Map, Map3, Map4, Map5, Name, Amount) and in the tax's slot of the bill.
// The year before as an earlier version or another tool left it: a name past its 10 characters is
// copied within them, the rest of the row as it was; a special tax flag outside its list is never
// changed on its way, and the copy is refused in words naming the tax, with nothing written.
TEST_F(SpecialTaxesStore, CopyFromTheYearBeforeBringsAStoredNameWithinTheTable)
{
    DatabaseConnection& db = database.db();
    // As Edit Special Taxes reads the rows it keeps: it judges and names their values itself.
    const ReadsUnjudged keptByTheWindow(db);
    addTax("12", "2014", "HYD", "HYDRANT LINES", 1.25, "N", "Y");  // 13 characters
    {
        Transaction t(db);
        copySpecialTaxesOfYear(db, "12", "3", "2014", "2015");
        t.commit();
    }
    EXPECT_EQ(rows("Spectax", "TaxYear, TaxKey"),
              (QStringList{"12,3,HYD,HYDRANT LINES,1.25,N,Y,2014", "12,3,HYD,HYDRANT LI,1.25,N,Y,2015"}));

    addTax("12", "2014", "SL", "LIGHTS", 0.5, "N", "X");
    const QStringList before = rows("Spectax", "TaxYear, TaxKey");
    try {
        Transaction t(db);
        copySpecialTaxesOfYear(db, "12", "3", "2014", "2015");
        t.commit();
        ADD_FAILURE() << "copied";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text().toStdString(),
                  "The table Spectax holds a SpecFlag of 'X' in the special tax SL of 2014; the program's SpecFlag "
                  "holds Y, N or a blank. The program does not change such a value: Verify Data Integrity names it, "
                  "to be corrected before this is done again.");
    }
    EXPECT_EQ(rows("Spectax", "TaxYear, TaxKey"), before);
}

TEST_F(SpecialTaxesStore, TaxpayersFoundStoredAndTheirBillSlotWritten)
{
    // The store's own exactness beneath the judgement, which refuses a 'y' before any reader sees it.
    const ReadsUnjudged beneathTheJudgement(database.db());
    DatabaseConnection& db = database.db();
    addTax("12", "2014", "SL", "LIGHTS", 0.5, "N", "Y");
    addTax("12", "2014", "HYD", "HYDRANT", 1, "N", "y");  // only "Y" exactly
    addTax("12", "2014", "FIRE", "FIRE", 1, "N", "N");
    addTax("12", "2013", "AA", "OLD", 1, "N", "Y");
    const QVector<SpecialTaxChoice> choices = specialTaxpayerTaxes(db, "12", "3");
    ASSERT_EQ(choices.size(), 2);
    EXPECT_EQ(choices[0].taxKey, "AA");
    EXPECT_EQ(choices[1].taxKey, "SL");
    EXPECT_EQ(choices[1].desc1, "LIGHTS");

    database.insert("LKMaster", {{"District", "12"}, {"Ward", "3"}, {"Control", "000007"}, {"BillNo", "    7"},
                                 {"Map", " 12"}, {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"},
                                 {"Name", "O'BRIEN JOHN "}, {"AdjFlag", "A"}, {"S2Face", 4.0}});
    database.insert("LKMaster", {{"District", "44"}, {"Ward", "3"}, {"Control", "000008"}, {"BillNo", "    8"}});
    for (int adjNo : {1, 2})
        database.insert("LKAdjust", {{"Control", "000007"}, {"BillNo", "    7"}, {"AdjNo", adjNo},
                                     {"AdjDate", QDate(2014, 4 + adjNo, 1)}, {"S2Face", 4.0}});

    const std::optional<SpecialTaxpayerBill> byBill = findSpecialTaxpayerBill(db, "12", "3", true, "    7");
    ASSERT_TRUE(byBill);
    EXPECT_EQ(QStringList({byBill->billNo, byBill->control, byBill->map, byBill->map3, byBill->map4, byBill->map5,
                           byBill->name, byBill->adjFlag}),
              QStringList({"    7", "000007", " 12", "01", "002", "0003", "O'BRIEN JOHN ", "A"}));
    const std::optional<SpecialTaxpayerBill> byControl = findSpecialTaxpayerBill(db, "12", "3", false, "000007");
    ASSERT_TRUE(byControl);
    EXPECT_EQ(byControl->billNo, "    7");
    EXPECT_FALSE(findSpecialTaxpayerBill(db, "12", "3", true, "    8"));  // of another district
    EXPECT_FALSE(findSpecialTaxpayerBill(db, "12", "3", true, "7"));

    const SpecialTaxpayerKey key{"12", "3", "000007", "SL"};
    insertSpecialTaxpayer(db, key, {"12", "01 ", "002", "0003", "O'BRIEN JOHN", 25.5});
    EXPECT_EQ(rows("Specpay", "Control, TaxKey"), QStringList{"12,3,000007,SL,12,01 ,002,0003,O'BRIEN JOHN,25.5"});
    updateSpecialTaxpayer(db, key, {"12", "01", "002", "0003", "O'BRIEN JOHN", 30});
    EXPECT_EQ(rows("Specpay", "Control, TaxKey"), QStringList{"12,3,000007,SL,12,01,002,0003,O'BRIEN JOHN,30"});
    ListRows grid = specialTaxpayerRows("12", "3", "000007");
    ASSERT_EQ(grid.recordCount(), 1);
    EXPECT_EQ(grid.text("Desc1"), "LIGHTS");

    const QString master = "Select * from LKMaster where Control = '000007'";
    const QString latest = "Select * from LKAdjust where AdjNo = 2";
    const QString earlier = "Select * from LKAdjust where AdjNo = 1";
    QStringList masterRow = columns(master), latestRow = columns(latest);
    const QStringList earlierRow = columns(earlier);
    writeSpecialTaxSlot(db, 2, {30, 29.4, 33}, "12", "3", "000007", "    7", true);
    for (QStringList* row : {&masterRow, &latestRow}) {
        set(*row, "S2Face", "30");
        set(*row, "DS2Face", "29.4");
        set(*row, "PS2Face", "33");
    }
    EXPECT_EQ(columns(master), masterRow);
    EXPECT_EQ(columns(latest), latestRow);
    EXPECT_EQ(columns(earlier), earlierRow);
    // A bill that is not adjusted: its versions are left alone.
    writeSpecialTaxSlot(db, 2, {1, 2, 3}, "12", "3", "000007", "    7", false);
    EXPECT_EQ(columns(latest), latestRow);

    deleteSpecialTaxpayer(db, key);
    EXPECT_EQ(database.count("Specpay"), 0);
}

// Whether the tax goes into the bill's version in force too is decided from its AdjFlag: "A" says
// so, a blank says not, and any other value is refused in words before anything is written.
TEST_F(SpecialTaxesStore, AnAdjFlagOutsideItsListIsRefusedBeforeTheSlotIsWritten)
{
    DatabaseConnection& db = database.db();
    database.insert("Millfile", {{"District", "12"}, {"Ward", "3"}, {"TaxYear", "2014"}, {"TD", 2.0}, {"TP", 10.0}});
    addTax("12", "2014", "SL", "LIGHTS", 0.5, "N", "Y");
    database.insert("LKMaster", {{"District", "12"}, {"Ward", "3"}, {"Control", "000007"}, {"BillNo", "    7"},
                                 {"Name", "DOE JANE"}});
    database.insert("LKAdjust", {{"Control", "000007"}, {"BillNo", "    7"}, {"AdjNo", 1}, {"AdjDate", QDate(2014, 5, 1)}});
    const QString tail = "; the program's AdjFlag holds A or a blank. The program does not change such a value: "
                         "Verify Data Integrity names it, to be corrected before this is done again.";
    const struct
    {
        const char* flag;
        bool adjusted;
        QString refused;
    } cases[] = {
        {"A", true, ""},
        {" ", false, ""},
        {"A ", false, "The table LKMaster holds an AdjFlag of 'A ' in bill 7" + tail},
        {" A", false, "The table LKMaster holds an AdjFlag of ' A' in bill 7" + tail},
        {"a", false, "The table LKMaster holds an AdjFlag of 'a' in bill 7" + tail},
    };
    const SpecialTaxpayerKey key{"12", "3", "000007", "SL"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        database.exec(QStringLiteral("Update LKMaster set AdjFlag = '%1'").arg(QLatin1String(c.flag)));
        const std::optional<SpecialTaxpayerBill> bill = findSpecialTaxpayerBill(db, "12", "3", true, "    7");
        ASSERT_TRUE(bill);
        try {
            const SpecialTaxSlotNow now = expectSpecialTaxpayerAsSeen(db, key, std::nullopt, bill->calledUp);
            EXPECT_TRUE(c.refused.isEmpty()) << "not refused";
            EXPECT_EQ(now.slot, 1);
            EXPECT_EQ(now.adjusted, c.adjusted);
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), c.refused);
        }
    }
}

} // namespace
