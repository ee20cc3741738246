#pragma once

#include "FakePrinters.h"
#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include "app/frmLevykeep.h"
#include "platform/WindowRegistry.h"

#include <QString>
#include <QVariantMap>

#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// The main window on a small data file: the states PA, NJ and NY, and the bills and address
// changes a case adds. The clock stands at 07/01/2014.
class AddressTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A real estate bill as billed; columns in extra replace or add to the fixture's.
    void reBill(const QString& billNo, const QString& control, const QVariantMap& extra = {});
    // One LKAddress row of the bill (which is not flagged here).
    void reAddress(const QString& billNo, int addrId, const QString& name, const QString& reason, const QString& date);
    void pcBill(const QString& billNo, const QString& control, const QVariantMap& extra = {});
    void pcAddress(const QString& billNo, int addrId, const QVariantMap& columns);
    // An address window shown from the registry, and a bill number typed into it and left.
    template <class W>
    W& open()
    {
        return windows().show<W>();
    }
    template <class W>
    void lookUp(W& w, const QString& billNo)
    {
        w.txtBillNo->setText(billNo);
        w.txtBillNo_LostFocus();
    }
    // The rate rows the query windows read.
    void seedRates();
    // The history row of the bill and AddrID in LKAddress or PCAddress against the whole row expected.
    void expectHistoryRow(const char* table, const QString& billNo, int addrId, const QVariantMap& expected);
    QString addressFlag(const char* master, const QString& billNo);
    // Every column of one row, as read back.
    QVariantMap row(const QString& sql);

    TestDatabase database;
    ScriptedDialogs dialogs;
    FixedClock clock{QDate(2014, 7, 1)};
    FakePrinters printers;
    frmLevykeep main;
};
