/*
 * Fills a test database with one municipality, its rates and one billed property, so that a test
 * can start from amounts already known. SetUp writes the reference rows and then the bill through
 * insertBill; a test adds versions of it through insertVersion, which copies from the stored bill
 * and so needs the bill to be there first. The scripted dialogs and the fixed clock live as long
 * as the database, from before SetUp until after TearDown. TearDown closes the windows and then
 * resets the program state, so that one test leaves nothing open for the next.
 */
#pragma once

#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "db/ColumnBlocks.h"
#include "db/Recordset.h"

#include <QVariantMap>

#include <gtest/gtest.h>

// One installation with every body levied:
//   county 10 mills, library 1 mill, county debt ("Debt") 2 mills, 2 % off and 10 % on;
//   township 5 mills with one special tax "Lights" at 0.5 mill; school 20 mills by millage
//   ("N"), no school special; the township and school 2 % off, 10 % on.
// Bill "  101" (control 000101) is assessed 20,000 + 30,000 and billed at those rates:
//   county 500, library 50, debt 100, township 250, lights 25, school 1,000 in three
//   installments 333.34, 333.33, 333.33.
class REAdjustTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database.insert("tbl_District", {{"District", "12"}, {"Ward", "1"}});
        // The same column names serve both rate rows: SMR is the county's 10 mills in this row,
        // under district "00", and the school's 20 mills in the row for district 12.
        database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 10.0},
                                     {"S1MR", 2.0}, {"LMR", 1.0}, {"SD", 2.0}, {"SP", 10.0}, {"S1TaxName", "Debt"}});
        database.insert("Millfile", {{"District", "12"}, {"Ward", "1"}, {"TaxYear", "2014"}, {"TMR", 5.0}, {"TD", 2.0},
                                     {"TP", 10.0}, {"SMR", 20.0}, {"SD", 2.0}, {"SP", 10.0}, {"S1MR", 0.0},
                                     {"SchoolFormula", "N"}, {"School1Formula", "N"}});
        database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "1"}, {"TwpBoro", "Elm"}, {"BTFlag", "T"}});
        database.insert("Spectax", {{"District", "12"}, {"Ward", "1"}, {"TaxKey", "1"}, {"Desc1", "Lights"}, {"Mill", 0.5}});
        database.insert("tbl_States", {{"State", "PA"}});
        database.insert("tbl_LandUse", {{"LandUse", "R"}, {"Desc1", "Residential"}});
        // An update changes nothing in an empty table, so this counts on LKBillNum already holding
        // its row.
        database.exec("Update LKBillNum set BillNum = 7");
        // The bill number is padded with blanks to five characters. insertVersion looks it up by
        // exact text, so a test has to pass the same blanks.
        insertBill("  101", "000101", {});
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        ResetProgramState();
    }

    // The bill as billed; columns in extra replace or add to the defaults.
    void insertBill(const QString& billNo, const QString& control, const QVariantMap& extra)
    {
        QVariantMap c{{"District", "12"}, {"Ward", "1"}, {"Control", control}, {"BillNo", billNo},
                      {"Name", "DOE JOHN "}, {"CoOwner", "DOE JANE"}, {"Addr1", "12 OAK LANE"}, {"Addr2", ""},
                      {"City", "ELMTOWN"}, {"State", "PA"}, {"ZipCode", "17000"}, {"ZipCode2", "1234"},
                      {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"}, {"Desc1", "LOT 4"}, {"Desc2", ""},
                      {"Desc3", ""}, {"Acreage", "1.5"}, {"LandUse", "R"}, {"LDesc", "Residential"},
                      {"AssLand", 20000.0}, {"AssImpr", 30000.0}, {"MVLand", 40000.0}, {"MVImpr", 60000.0},
                      {"DeedBook", "123"}, {"DeedPage", "45"}, {"TaxYear", "2014"}};
        // Each face is the assessed 50,000 times its mills over 1,000: 10 mills give 500, 0.5 mill
        // gives 25.
        const std::pair<const char*, double> faces[] = {{"County", 500}, {"Library", 50}, {"C1Face", 100},
                                                        {"Twp", 250},    {"S1Face", 25},  {"School", 1000}};
        for (const auto& [item, face] : faces) {
            c[item] = face;
            // The reduced and increased amounts go under the face's column name with D or P in
            // front: County 500 gives DCounty 490 and PCounty 550.
            c[QStringLiteral("D") + item] = face * 0.98;
            c[QStringLiteral("P") + item] = face * 1.1;
        }
        c["Payment1"] = 333.34;
        c["Payment2"] = 333.33;
        c["Payment3"] = 333.33;
        // Ten percent on 333.33 is 366.663, stored as 366.66. Only the second and third
        // installments get a penalty amount here.
        c["PenPayment2"] = 366.66;
        c["PenPayment3"] = 366.66;
        for (const char* flag : {"AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                                 "CAddrFlag", "HFFlag", "AAFlag", "HomesteadFlag", "FarmsteadFlag"})
            c[flag] = " ";
        // Applied last, so a caller's value beats every default. The D and P columns were worked
        // out from the default faces, so a test that changes a face must pass those too.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            c[it.key()] = it.value();
        database.insert("LKMaster", c);
    }

    // A version of a bill: the master's columns it shares, with the values given.
    void insertVersion(const QString& billNo, int adjNo, const QVariantMap& values)
    {
        // Reads the bill as it stands now; later changes to the master do not reach a version
        // already inserted.
        const QVariantMap master = row(QStringLiteral("Select * from LKMaster where BillNo = '%1'").arg(billNo));
        QVariantMap v;
        for (const QString& column : ColumnBlocks::OwnerBlock + ColumnBlocks::PropertyBlock + ColumnBlocks::REAmountBlock
                                         + ColumnBlocks::InstallmentBlock + ColumnBlocks::ExclusionBlock
                                         + QStringList{"Control", "DeedBook", "DeedPage", "HFFlag", "AAFlag", "MVLand",
                                                       "MVImpr"})
            v[column] = master.value(column);
        v["BillNo"] = billNo;
        v["AdjNo"] = adjNo;
        v["AdjDate"] = "2014-06-01";
        v["AdjFlag"] = "A";
        v["Reason"] = QStringLiteral("version %1").arg(adjNo);
        // The caller's values go in last and can replace even AdjNo or AdjDate, but Reason keeps
        // the number passed as adjNo.
        for (auto it = values.begin(); it != values.end(); ++it)
            v[it.key()] = it.value();
        database.insert("LKAdjust", v);
    }

    QVariantMap row(const QString& sql)
    {
        return database.row(sql);
    }

    TestDatabase database;
    ScriptedDialogs dialogs;
    FixedClock clock{QDate(2014, 7, 1)};
};
