#pragma once

#include "FakePrinters.h"
#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "platform/WindowRegistry.h"

#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// One installation, OAKVALE TOWNSHIP in district 12, ward 0, whose county and township bill early
// and school late, with a dozen real estate and a dozen per capita bills that show the cases:
//   county 100 (library 5, county debt 10), township 60, school 400; each face with a discount
//   amount 2 % under it and a penalty amount 10 % over it; the county bills at 2 % / 10 %.
// Real estate bills:
//     1  plain, ZIP 12345                        7  ZIP+4 changed only (late: passed over)
//     2  plain, ZIP 12340                        8  school tax only (nothing on the county bill)
//     3  three versions, county 100/200/300      9  homestead: exclusion 15000, installments
//     4  address changed 08/01/2014 (late)      10  address changed, no late-bill address row
//     5  address changed 06/15/2006             A0001, A0002  added bills
//     6  name changed with the address
// Per capita bills mirror them (see insertPCBills).
class BillFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void insertInstallation();
    void insertREBills();
    // A bill row: amounts as faces (D and P twins worked out), flags blank, then extra.
    void insertREBill(const QString& billNo, const QVariantMap& extra = {},
                      const QVariantMap& faces = {{"County", 100}, {"Library", 5}, {"C1Face", 10}, {"Twp", 60}, {"School", 400}});
    void insertREAddress(const QString& billNo, int addrId, const QVariantMap& values);
    void insertLateAddress(const char* table, const QString& billNo, const QVariantMap& values);
    // Per capita bills: county 5, township 10 and school 5 per capita, no occupation tax.
    //     1  plain, name parts MR JOHN Q PUBLIC JR     6  address and name changed (late: printed)
    //     2  county paid                               7  a version: county 0, township 20
    //     3  every body paid                           8  school tax only
    //     4  address changed (late: printed)           9  address changed, no late-bill address row
    //     5  address change back to the same address   A0001  an added bill
    void insertPCBills();
    void insertPCBill(const QString& billNo, const QVariantMap& extra = {},
                      const QVariantMap& faces = {{"CPerCapita", 5}, {"TPerCapita", 10}, {"SPerCapita", 5}});

    RecordingCanvas& laser() { return printers.recorder(QStringLiteral("Office Laser")); }
    // The window shown and active, as a collector finds it on opening it.
    template <class Window>
    Window& show()
    {
        Window& w = windows().show<Window>();
        w.activateWindow();
        return w;
    }
    // The texts drawn on one page of the last document (1 first).
    QStringList pageTexts(int page) const;
    // The bill numbers printed, read off "BILL # " lines of the upper copies.
    QStringList billsPrinted() const;

    TestDatabase database;
    FixedClock clock{QDate(2014, 4, 15)};
    ScriptedDialogs dialogs;
    FakePrinters printers;
};

QVariantMap withTwins(const QVariantMap& faces);
