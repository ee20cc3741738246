/*
 * Seeds the test database with one small tax district before each test and clears the state shared
 * by the whole process afterwards. A database test may switch the district, then adds bills, and
 * reads the drawn texts back from the recorder of the printer "Office Laser". A bill takes the
 * district the fixture holds when it is inserted, so the switch has to come first. A free function
 * builds bill records straight from names and values, for rules that need no database.
 */
#include "LeftForCollectionFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/frmPrintPreview.h"
#include "db/CurrentBill.h"

void LeftForCollectionTest::SetUp()
{
    for (const char* t : {"tbl_District", "Millfile", "tbl_TwpBoro", "Spectax", "tbl_Printers", "tbl_County"})
        database.exec(QStringLiteral("Delete from %1").arg(QLatin1String(t)));
    database.insert("tbl_District", {{"District", "14"}, {"Ward", "0"}});
    database.insert("tbl_County", {{"County", "Ostrey County"}});
    // SMR differs between this row and the district 14 row (12.5 against 30.1234), so a rate read
    // from the wrong row can be told apart.
    database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 12.5},
                                 {"S1MR", 0.75}, {"S1TaxName", "ROAD TAX"}});
    database.insert("Millfile", {{"District", "14"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"Line1", " JANE DOE "},
                                 {"LMR", 0.5}, {"SMR", 30.1234}, {"TMR", 2.0}});
    database.insert("tbl_TwpBoro",
                    {{"District", "14"}, {"Ward", "0"}, {"TwpBoro", "MAPLE TOWNSHIP"}, {"BTFlag", "T"}});
    database.insert("Spectax", {{"District", "14"}, {"Ward", "0"}, {"TaxKey", "1"}, {"Desc1", " FIRE TAX "},
                                {"Mill", 1.0}, {"TaxYear", "2014"}});
    database.insert("Spectax", {{"District", "14"}, {"Ward", "0"}, {"TaxKey", "2"}, {"Desc1", "hydrant"},
                                {"Mill", 0.0}, {"TaxYear", "2014"}});
    database.insert("Spectax", {{"District", "14"}, {"Ward", "0"}, {"TaxKey", "3"}, {"Desc1", "STREET LIGHT"},
                                {"Mill", 0.25}, {"TaxYear", "2014"}});
    // Beyond the three slots: not read.
    database.insert("Spectax", {{"District", "14"}, {"Ward", "0"}, {"TaxKey", "4"}, {"Desc1", "EXTRA"},
                                {"Mill", 9.0}, {"TaxYear", "2014"}});
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    CurrentTaxYear = QStringLiteral("2014");
}

void LeftForCollectionTest::TearDown()
{
    // The windows, the preview surface and the program state live outside the fixture object, so
    // gtest's new fixture for each test does not renew them.
    windows().closeAllExcept();
    previewSurface().clear();
    ResetProgramState();
}

void LeftForCollectionTest::useStreetLightDistrict()
{
    district = QStringLiteral("39");
    // LKMaster is not in the list, so bills inserted earlier keep district 14. The Millfile row of
    // district 00 is untouched as well.
    for (const char* t : {"tbl_District", "Millfile", "tbl_TwpBoro", "Spectax"})
        database.exec(QStringLiteral("Update %1 set District = '39' where District = '14'").arg(QLatin1String(t)));
}

void LeftForCollectionTest::insertBill(const QString& billNo, const QVariantMap& values)
{
    QVariantMap v{{"District", district},  {"Ward", "0"},          {"Control", "C" + billNo.trimmed()},
                  {"BillNo", billNo},      {"Name", "OWNER " + billNo.trimmed()},
                  {"Addr1", "1 MAIN ST"},  {"Addr2", ""},          {"City", " MAPLE "},
                  {"State", "PA"},         {"ZipCode", "16001"},   {"ZipCode2", ""},
                  {"Map3", "12"},          {"Map4", "3"},          {"Map5", "45"},
                  {"Acreage", "1.5"},      {"DeedBook", "100"},    {"DeedPage", "20"},
                  {"AssLand", 1000.0},     {"AssImpr", 2500.0},    {"County", 100.0},
                  {"PCounty", 110.0},      {"Twp", 20.0},          {"PTwp", 22.0},
                  {"School", 300.0},       {"PSchool", 330.0}};
    // Inserting an existing key replaces its value, so passing County 0 changes County and leaves
    // PCounty at 110. An unknown key adds a column.
    for (auto it = values.begin(); it != values.end(); ++it)
        v.insert(it.key(), it.value());
    database.insert("LKMaster", v);
}

QStringList LeftForCollectionTest::textsOnPage(int page) const
{
    QStringList out;
    for (const RecordingCanvas::Text& t : const_cast<FakePrinters&>(printers).recorder("Office Laser").texts())
        if (t.document == 0 && t.page == page)
            out << t.text;
    return out;
}

const RecordingCanvas::Text* LeftForCollectionTest::findOnPage(const QString& text, int page) const
{
    // The result points at the recorded text itself and is not a copy, so read it before anything
    // more is drawn.
    for (const RecordingCanvas::Text& t : const_cast<FakePrinters&>(printers).recorder("Office Laser").texts())
        if (t.document == 0 && t.page == page && t.text == text)
            return &t;
    return nullptr;
}

BillRecord recordOf(const QVariantMap& values)
{
    QStringList names;
    QVector<QVariant> v;
    // One pass fills both lists, which keeps names[i] paired with v[i].
    for (auto it = values.begin(); it != values.end(); ++it) {
        names << it.key();
        v << it.value();
    }
    return BillRecord::fromValues(names, v);
}
