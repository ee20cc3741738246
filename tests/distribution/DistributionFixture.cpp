/*
 * Builds the surroundings a distribution test runs in: a temporary home folder announced through
 * an environment variable, a database seeded with the rates of one ward, and helpers that write
 * receipts and voids and compare rows. The home is the fixture's first member, so it is
 * constructed before the database and destroyed after it. SetUp fills the shared database, a test
 * adds receipts through insertReceipt and may reverse one through voidReceipt. Expected rows start
 * from defaults and go to expectRow together with what row reads back.
 */
#include "DistributionFixture.h"

#include "platform/ProgramState.h"
#include "platform/Settings.h"
#include "db/Recordset.h"

#include <QDir>
#include <QFile>

// The old value is read in the initializer list, before the body overwrites the variable.
DistributionHome::DistributionHome() : m_kept(qgetenv("LEVYKEEP_HOME"))
{
    qputenv("LEVYKEEP_HOME", QFile::encodeName(m_dir.path()));
    QDir(m_dir.path()).mkpath(QStringLiteral("Distributions"));
    QDir(m_dir.path()).mkpath(QStringLiteral("Desktop"));
    Settings::setValue(QStringLiteral("Paths/DesktopFolder"), desktop());
}

DistributionHome::~DistributionHome()
{
    // A null array means the variable was not set at construction, so it is removed again instead
    // of being left behind as an empty value.
    if (m_kept.isNull())
        qunsetenv("LEVYKEEP_HOME");
    else
        qputenv("LEVYKEEP_HOME", m_kept);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // The marker keeps a missing file apart from an empty one, which reads as an empty array; a
    // test that expects an empty file depends on that difference.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

void DistributionTest::SetUp()
{
    ResetProgramState();
    // Set after the reset, so that the reset cannot undo it.
    CurrentTaxYear = "2014";
    database.insert("tbl_District", {{"District", "14"}, {"Ward", "1"}});
    // The county's rates stand under district 00, ward 0. Its SPC is 0 here, so a test that needs
    // a county per capita tax has to raise it first.
    database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 4.65}, {"S1MR", 0.35},
                                 {"LMR", 0.25}, {"S1TaxName", "DEBT SVC"}, {"SPC", 0.0}, {"SMO", 0.0}});
    database.insert("Millfile", {{"District", "14"}, {"Ward", "1"}, {"TaxYear", "2014"}, {"SMR", 52.75},
                                 {"TMR", 1.85}, {"LMR", 0.25}, {"S1TaxName", "SCH BOND"}, {"SPC", 5.0},
                                 {"SMO", 10.0}, {"TPC", 5.0}, {"TMO", 0.0}});
    database.insert("tbl_TwpBoro", {{"District", "14"}, {"Ward", "1"}, {"TwpBoro", "ALPHA"}, {"BTFlag", "T"}});
    database.insert("Spectax", {{"District", "14"}, {"Ward", "1"}, {"TaxKey", "FIRE"}, {"Desc1", "FIRE"}, {"Mill", 0.5}});
}

void DistributionTest::TearDown()
{
    ResetProgramState();
}

void DistributionTest::insertReceipt(const QString& table, const QString& recnum, const QVariantMap& columns)
{
    // The date comes out of the receipt number, which must therefore begin with year, month and
    // day: 201403100001 gives 2014-03-10. Blank stamps mark the receipt as not yet distributed.
    QVariantMap v{{"Recnum", recnum}, {"RDate", QStringLiteral("%1-%2-%3").arg(recnum.left(4), recnum.mid(4, 2), recnum.mid(6, 2))},
                  {"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "},
                  {"CDisbNum", "      "}, {"TDisbNum", "      "}, {"SDisbNum", "      "}};
    if (table.startsWith(QLatin1String("LK")))
        for (const char* f : {"Pay1Flag", "Pay2Flag", "Pay3Flag"})
            v[f] = " ";
    // Applied last, so a value given by the caller wins over the default of the same column.
    for (auto it = columns.begin(); it != columns.end(); ++it)
        v[it.key()] = it.value();
    database.insert(table, v);
}

void DistributionTest::voidReceipt(const QString& receiptTable, const QString& voidTable, const QString& recnum)
{
    const QVariantMap receipt = row(QStringLiteral("Select * from %1 where Recnum = '%2'").arg(receiptTable, recnum));
    const QVariantMap columns = defaults(voidTable);
    QVariantMap v;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        const QString c = it.key();
        if (!receipt.contains(c))
            continue;
        // The column type in the void table decides: amounts change sign (10.0 becomes -10.0, -0.2
        // becomes 0.2), while whole numbers such as AdjNo and texts are copied as they are.
        v[c] = it.value().typeId() == QMetaType::Double ? QVariant(-receipt[c].toDouble()) : receipt[c];
    }
    // Skipping the first letter gives the receipt's column, so RCDisbNum takes CDisbNum. The void
    // thus remembers which distribution the receipt went into.
    for (const char* f : {"RCDisbNum", "RTDisbNum", "RSDisbNum"})
        v[f] = receipt[QString::fromLatin1(f + 1)];
    // Must follow the loop, which has copied the receipt's own stamps; the void itself has not
    // been distributed yet.
    for (const char* f : {"CDisbNum", "TDisbNum", "SDisbNum"})
        v[f] = "      ";
    v["VDate"] = "2014-03-20";
    v["SysDate"] = "2014-03-20";
    v["Reason"] = "WRONG BILL";
    database.insert(voidTable, v);
    database.exec(QStringLiteral("Update %1 set VDate = '2014-03-20' where Recnum = '%2'").arg(receiptTable, recnum));
}

QVariantMap DistributionTest::row(const QString& sql)
{
    return database.row(sql);
}

QVariantMap DistributionTest::defaults(const QString& table)
{
    QVariantMap out;
    // The columns come from the schema, so a column added to a table shows up in the expected rows
    // without a change here. A type other than DOUBLE or INTEGER gets an empty text.
    Recordset rs = database.db().open(QStringLiteral("Select name, type from pragma_table_info('%1')").arg(table));
    for (; !rs.eof(); rs.moveNext()) {
        const QString type = rs.text("type").toUpper();
        out[rs.text("name")] = type.startsWith(QLatin1String("DOUBLE")) ? QVariant(0.0)
            : type.startsWith(QLatin1String("INTEGER"))                ? QVariant(0)
                                                                       : QVariant(QString());
    }
    return out;
}

void expectRow(const QVariantMap& expected, const QVariantMap& actual)
{
    ASSERT_FALSE(actual.isEmpty()) << "no row";
    // Equal sizes, together with the lookup of each actual column below, prove that both rows have
    // the same set of columns. A failed ASSERT leaves this function but not the test that called
    // it.
    EXPECT_EQ(expected.size(), actual.size());
    for (auto it = actual.begin(); it != actual.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        ASSERT_TRUE(expected.contains(it.key()));
        const QVariant e = expected[it.key()];
        // The expected value picks the comparison. Numbers are compared as doubles, so an amount
        // read back as a whole number still matches.
        if (e.typeId() == QMetaType::Double || e.typeId() == QMetaType::Int)
            EXPECT_DOUBLE_EQ(it.value().toDouble(), e.toDouble());
        else
            EXPECT_EQ(it.value().toString(), e.toString());
    }
}
