/*
 * Puts the per capita adjustment window on a freshly seeded installation and drives it for the
 * tests. Construction resets the program's globals, sets the tax year and writes rates and ZIP
 * codes; the insert helpers then add bills, versions and address changes from one shared set of
 * columns, with the caller's values laid over them last. A test stores its rows before it calls
 * lookUp, because the look-up runs inside that call. Windows and globals are not members of the
 * fixture, so the destructor has to close the former and reset the latter.
 */
#include "PCAdjustFixture.h"
#include "WholeRows.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "db/Recordset.h"

PCAdjustTest::PCAdjustTest()
{
    ResetProgramState();
    CurrentTaxYear = "2014";
    seedInstallation("12", "NORTH SD", 5.0, 0.0);
    for (const char* state : {"PA", "NJ", "OH"})
        database.insert("tbl_States", {{"State", state}});
    database.insert("tbl_ZipCodes", {{"ZipCode", "17011"}, {"City", "CAMP HILL"}, {"State", "pa"}});
    database.insert("tbl_ZipCodes", {{"ZipCode", "17011"}, {"City", "LEMOYNE"}, {"State", "pa"}});
    database.insert("tbl_ZipCodes", {{"ZipCode", "17013"}, {"City", "CARLISLE"}, {"State", "PA"}});
}

PCAdjustTest::~PCAdjustTest()
{
    // The destructor body runs before the members are destroyed, so the windows close while the
    // database, the dialogs and the clock still exist.
    windows().closeAllExcept();
    ResetProgramState();
}

void PCAdjustTest::seedInstallation(const QString& district, const QString& schoolName, double countyPerCapita,
                                    double countyOccupation)
{
    // The tables are emptied first, so a test that calls this again after the constructor replaces
    // the district and its rates instead of adding a second set.
    for (const char* table : {"tbl_District", "Millfile", "tbl_TwpBoro"})
        database.exec(QStringLiteral("Delete from %1").arg(QLatin1String(table)));
    database.insert("tbl_District", {{"District", district}, {"Ward", "0"}});
    // District 00 carries the county's rates in SPC and SMO, the same columns that hold the
    // school's rates in the district's own row below.
    database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SPC", countyPerCapita},
                                 {"SMO", countyOccupation}, {"PCSD", 2.5}, {"PCSP", 10.0}});
    database.insert("Millfile", {{"District", district}, {"Ward", "0"}, {"TaxYear", "2014"}, {"TPC", 10.0},
                                 {"TMO", 20.0}, {"PCTD", 2.0}, {"PCTP", 10.0}, {"SPC", 5.0}, {"SMO", 15.0},
                                 {"PCSD", 2.5}, {"PCSP", 10.0}});
    database.insert("tbl_TwpBoro", {{"District", district}, {"Ward", "0"}, {"TwpBoro", "ALPHA"}, {"BTFlag", "B"},
                                    {"SchoolName", schoolName}});
}

namespace {

// The amounts agree with the seeded rates: the school's 15.00 less 2.5 % is 14.625, stored as
// 14.63, while the county's 5.00 is discounted by the held 2 % to 4.90. Control is built from the
// trimmed number, so "   12" gives "000012".
QVariantMap billColumns(const QString& billNo)
{
    return {{"Control", "0000" + billNo.trimmed()}, {"BillNo", billNo}, {"Name", "DOE JOHN A"}, {"Prefix", ""},
            {"LName", "DOE"}, {"FName", "JOHN"}, {"MName", "A"}, {"Suffix", ""}, {"Relationship", "HEAD"},
            {"Addr1", ""}, {"Addr2", "12 OAK LANE"}, {"StreetNumber", "12"}, {"StreetName", "OAK LANE"},
            {"City", "ANYTOWN"}, {"State", "PA"}, {"ZipCode", "17011"}, {"ZipCode2", ""}, {"OccuCode", "TAX"},
            {"OccuDesc", "CLERK"}, {"OccuValue", 2000.0},
            {"CPerCapita", 5.0}, {"DCPerCapita", 4.9}, {"PCPerCapita", 5.5},
            {"TPerCapita", 10.0}, {"DTPerCapita", 9.8}, {"PTPerCapita", 11.0},
            {"TOccupation", 20.0}, {"DTOccupation", 19.6}, {"PTOccupation", 22.0},
            {"SPerCapita", 5.0}, {"DSPerCapita", 4.88}, {"PSPerCapita", 5.5},
            {"SOccupation", 15.0}, {"DSOccupation", 14.63}, {"PSOccupation", 16.5}};
}

// Works on its own copy of v; a key in both maps takes the value from extra, and a key found just
// in extra is added.
QVariantMap merged(QVariantMap v, const QVariantMap& extra)
{
    for (auto it = extra.begin(); it != extra.end(); ++it)
        v[it.key()] = it.value();
    return v;
}

} // namespace

void PCAdjustTest::insertBill(const QString& billNo, const QVariantMap& extra)
{
    QVariantMap v = billColumns(billNo);
    // The district stays 12 even after seedInstallation was given another one; such a test passes
    // its own District in extra.
    v["District"] = "12";
    v["Ward"] = "0";
    v["TaxYear"] = "2014";
    for (const char* flag : {"AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "CAddrFlag", "BankFlag", "SecondNotice",
                             "Exempt", "PCExempt", "SCExempt", "OtherExempt", "Over65"})
        v[flag] = " ";
    database.insert("PCMaster", merged(v, extra));
}

void PCAdjustTest::insertVersion(const QString& billNo, int adjNo, const QVariantMap& extra)
{
    QVariantMap v = billColumns(billNo);
    v["AdjNo"] = adjNo;
    v["AdjDate"] = "2014-05-01";
    v["Reason"] = "EARLIER";
    v["AdjFlag"] = "A";
    database.insert("PCAdjust", merged(v, extra));
}

void PCAdjustTest::insertAddressChange(const QString& billNo, int addrId, const QVariantMap& extra)
{
    QVariantMap v = billColumns(billNo);
    // These columns go before extra is merged, so a caller that names one of them puts it back
    // into the insert.
    for (const char* notInTable : {"OccuCode", "OccuDesc", "OccuValue", "CPerCapita", "DCPerCapita", "PCPerCapita",
                                   "TPerCapita", "DTPerCapita", "PTPerCapita", "TOccupation", "DTOccupation",
                                   "PTOccupation", "SPerCapita", "DSPerCapita", "PSPerCapita", "SOccupation",
                                   "DSOccupation", "PSOccupation"})
        v.remove(notInTable);
    v["AddrID"] = addrId;
    v["ADate"] = "2014-06-01";
    v["Reason"] = "MOVED";
    database.insert("PCAddress", merged(v, extra));
}

QVariantMap PCAdjustTest::row(const QString& sql)
{
    return database.row(sql);
}

void PCAdjustTest::expectRow(const QVariantMap& actual, const QVariantMap& expected)
{
    expectWholeRow(actual, expected);
}

frmPCAdjustTaxBill& PCAdjustTest::window()
{
    return windows().show<frmPCAdjustTaxBill>();
}

frmPCAdjustTaxBill& PCAdjustTest::lookUp(const QString& typed)
{
    frmPCAdjustTaxBill& w = window();
    // The action is chosen before the number is typed, because a five-character number is looked
    // up during setText.
    w.cboAction->setCurrentIndex(0);
    w.txtBillNo->setText(typed);
    // Five characters start the look-up as they are typed; a shorter number waits for the box to be left.
    if (typed.size() != 5)
        w.txtBillNo_LostFocus();
    return w;
}

frmPCAdjustTaxBill& PCAdjustTest::chooseAdd()
{
    frmPCAdjustTaxBill& w = window();
    w.cboAction->setCurrentIndex(1);
    return w;
}
