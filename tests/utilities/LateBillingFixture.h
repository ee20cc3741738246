#pragma once

#include "db/Recordset.h"

#include "FixedClock.h"
#include "TestDatabase.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>

using Row = std::map<QString, QVariant>;
using Rows = std::map<QString, Row>;

// A municipality of district 12, ward 3 billing both bodies late in 2014, with two special taxes
// of the year (one paid by certain taxpayers only), and helpers to read and compare whole rows.
class LateBillingData : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The first municipality row is another district's: only the installation's counts.
        database.insert("tbl_TwpBoro", {{"District", "44"}, {"Ward", "0"}, {"TwpBoro", "Brenlow Borough"}});
        database.insert("tbl_District", {{"District", "12"}, {"Ward", "3"}});
        database.insert("tbl_TwpBoro", {{"District", "12"}, {"Ward", "3"}, {"TwpBoro", "MAPLE TOWNSHIP"}});
        database.insert("Millfile", {{"District", "12"}, {"Ward", "3"}, {"TaxYear", "2014"}, {"BillCounty", "E"},
                                     {"BillTwp", "L"}, {"BillSchool", "L"}, {"TMR", 2.0}, {"TD", 2.0}, {"TP", 10.0},
                                     {"SMR", 20.0}, {"SD", 2.0}, {"SP", 10.0}, {"SchoolFormula", "N"},
                                     {"School1Formula", "N"}, {"TPC", 10.0}, {"TMO", 5.0}, {"PCTD", 2.0},
                                     {"PCTP", 10.0}, {"SPC", 5.0}, {"PCSD", 2.0}, {"PCSP", 10.0}});
        addTax("HYD", "2014", 0.5, "N");
        addTax("LIGHT", "2014", 0.0, "Y");
        addTax("AAA", "2013", 9.0, "N");  // another year's tax: no slot
    }
    void addTax(const QString& key, const QString& year, double mill, const QString& spec)
    {
        database.insert("Spectax", {{"District", "12"}, {"Ward", "3"}, {"TaxKey", key}, {"Desc1", key},
                                    {"Mill", mill}, {"SpecFlag", spec}, {"TaxYear", year}});
    }
    // Every row of a table by its key, every column.
    Rows rows(const QString& table, const QString& key)
    {
        Recordset rs = database.db().open(QStringLiteral("Select %1 as RowKey, * from %2").arg(key, table));
        Rows all;
        for (; !rs.eof(); rs.moveNext()) {
            Row r;
            for (const QString& f : rs.fieldNames())
                if (f != "RowKey")
                    r[f.toLower()] = rs.value(f);
            all[rs.text("RowKey")] = r;
        }
        return all;
    }
    static void change(Rows& rows, const QString& key, const QVariantMap& values)
    {
        for (auto it = values.begin(); it != values.end(); ++it)
            rows.at(key)[it.key().toLower()] = it.value();
    }
    static void expectRows(const Rows& actual, const Rows& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (const auto& [key, row] : expected) {
            ASSERT_TRUE(actual.count(key)) << key.toStdString();
            for (const auto& [column, value] : row) {
                const QVariant a = actual.at(key).at(column);
                if (a.isNull() || value.isNull()) {
                    EXPECT_EQ(a.isNull(), value.isNull()) << key.toStdString() << " " << column.toStdString();
                } else {
                    EXPECT_EQ(a.toString(), value.toString()) << key.toStdString() << " " << column.toStdString();
                }
            }
        }
    }
    static QVariantMap amounts(const QString& item, double face, double discount, double penalty)
    {
        return {{item, face}, {"D" + item, discount}, {"P" + item, penalty}};
    }
    static QVariantMap joined(std::initializer_list<QVariantMap> maps)
    {
        QVariantMap all;
        for (const QVariantMap& m : maps)
            all.insert(m);
        return all;
    }

    // Two added bills (one adjusted later, one whose municipal share is paid) and a billed one.
    void addedRealEstateBills()
    {
        const QVariantMap billed{{"District", "12"}, {"Ward", "3"}, {"AssLand", 10000.0}, {"AssImpr", 40000.0},
                                 {"County", 30.0}, {"Twp", 1.0}, {"School", 1.0}, {"S2Face", 1.0}};
        QVariantMap a1 = billed;
        a1.insert({{"Control", "A00001"}, {"BillNo", "A0001"}, {"AdjFlag", "A"}, {"Name", "ADDED ONE"}});
        database.insert("LKMaster", a1);
        QVariantMap a2 = billed;
        a2.insert({{"Control", "A00002"}, {"BillNo", "A0002"}, {"TPayFlag", "P"}});
        database.insert("LKMaster", a2);
        QVariantMap b = billed;
        b.insert({{"Control", "000100"}, {"BillNo", "  100"}});
        database.insert("LKMaster", b);
        database.insert("LKAdjust", {{"Control", "A00001"}, {"BillNo", "A0001"}, {"AdjNo", 1}, {"AssLand", 20000.0},
                                     {"AssImpr", 40000.0}, {"County", 30.0}, {"Twp", 1.0}, {"AdjDate", "2014-05-01"},
                                     {"AdjFlag", "A"}});
        database.insert("LKAdjust", {{"Control", "A00001"}, {"BillNo", "A0001"}, {"AdjNo", 2}, {"AssLand", 20000.0},
                                     {"AssImpr", 40000.0}, {"Twp", 0.0}, {"AdjDate", "2014-06-01"}, {"AdjFlag", "X"}});
        database.insert("Specpay", {{"District", "12"}, {"Ward", "3"}, {"Control", "A00001"}, {"TaxKey", "LIGHT"},
                                    {"Amount", 10.25}});
    }

    // The master rows of the bills above once their added taxes are refigured, from the rows
    // before. Base 50,000: 2 mills municipal, 0.5 mills HYD, LIGHT at the bill's 10.25, 20 mills
    // school; 2 % off for the discount, 10 % on for the penalty. The bill whose municipal share is
    // paid gets only its school refigured; the billed bill is left alone.
    static Rows refiguredAddedMasters(Rows masters)
    {
        const QVariantMap school50 = joined({amounts("School", 1000, 980, 1100), amounts("Sch1Face", 0, 0, 0)});
        change(masters, "A0001",
               joined({amounts("Twp", 100, 98, 110), amounts("S1Face", 25, 24.5, 27.5),
                       amounts("S2Face", 10.25, 10.04, 11.28), amounts("S3Face", 0, 0, 0), school50}));
        change(masters, "A0002", school50);
        return masters;
    }
    // Their versions: the added bill's adjustment from its own base of 60,000, its exoneration as
    // it was.
    static Rows refiguredAddedVersions(Rows versions)
    {
        change(versions, "A0001/1",
               joined({amounts("Twp", 120, 117.6, 132), amounts("S1Face", 30, 29.4, 33),
                       amounts("S2Face", 10.25, 10.04, 11.28), amounts("S3Face", 0, 0, 0),
                       amounts("School", 1200, 1176, 1320), amounts("Sch1Face", 0, 0, 0)}));
        return versions;
    }
    void expectAddedRealEstateBillsRefigured(const Rows& masters, const Rows& versions)
    {
        expectRows(rows("LKMaster", "BillNo"), refiguredAddedMasters(masters));
        expectRows(rows("LKAdjust", "BillNo || '/' || AdjNo"), refiguredAddedVersions(versions));
    }

    FixedClock clock{QDate(2015, 3, 10)};
};
