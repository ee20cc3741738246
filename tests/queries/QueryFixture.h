#pragma once

#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QString>
#include <QVariantMap>

#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// One installation (district 12, ward 1, a township) and helpers that add the few bills,
// address changes and receipts a case needs.
class QueryTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A real estate bill; face amounts 100 county, 50 township, 200 school unless extra says.
    void reBill(const QString& billNo, const QString& control, const QString& name, const QString& map3 = {},
                const QString& map4 = {}, const QString& map5 = {}, const QVariantMap& extra = {});
    void reAddress(const QString& billNo, const QString& control, const QString& name, const QString& map3 = {},
                   const QString& map4 = {}, const QString& map5 = {}, int addrId = 1);
    void pcBill(const QString& billNo, const QString& control, const QString& name, const QVariantMap& extra = {});
    void pcAddress(const QString& billNo, const QString& control, const QString& name, int addrId = 1);
    void reReceipt(const QString& recnum, const QString& billNo, const QString& name, const QString& rdate,
                   const QVariantMap& extra = {});
    void pcReceipt(const QString& recnum, const QString& billNo, const QString& name, const QString& rdate,
                   const QVariantMap& extra = {});
    // The rate rows, states and municipality the payment windows read when they load.
    void seedRates();
    // Many real estate bills "B00001".. with bill numbers right-aligned, in one statement.
    void manyReBills(int count);

    TestDatabase database;
    ScriptedDialogs dialogs;
    FixedClock clock{QDate(2014, 7, 1)};
};
