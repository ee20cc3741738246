#pragma once

#include "FakePrinters.h"
#include "FixedClock.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

// District 39 ward 0, Brookfield Township, the county special tax "ACT 1" and the library as the
// county's special-tax row, the municipal special tax "HYDRANT"; the Letter printer "Office Laser".
class ReceiptReportTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A receipt row with the amounts named (the rest 0); rdate defaults to the entry date.
    void insertReceipt(const QString& recnum, const QString& billNo, int adjNo, const QVariantMap& amounts,
                       QDate rdate = QDate(), const QString& table = "LKReceipt");
    // The void of a receipt: the amounts negated, VDate typed, SysDate recorded.
    void insertVoid(const QString& recnum, const QString& billNo, const QVariantMap& amounts, QDate vdate,
                    QDate sysDate, const QString& table = "LKVoidReceipt");
    // The month of July 2014 worked out by hand:
    //   201407010001 bill 300, county 100.00 at discount (DCounty -2.00), credited 07/02
    //   201407020002 bill 100, county 50.00, school 200.00, Overage .50, credited 07/03
    //   201407030003 bill 200, county 60.00, credited 07/01, voided 07/10 (typed and recorded)
    //   201406300009 bill 400, county 40.00 of June, voided: typed 07/05, recorded 07/05
    void seedJuly();

    RecordingCanvas& letterPrinter() { return printers.recorder(QStringLiteral("Office Laser")); }

    TestDatabase database;
    FixedClock clock{QDate(2014, 8, 1)};
    ScriptedDialogs dialogs;
    FakePrinters printers;
};

// The texts of one drawn line (same page, same foot) that holds the text.
QStringList lineWith(const RecordingCanvas& c, const QString& text, int occurrence = 0);
QStringList textsOnPage(const RecordingCanvas& c, int page);
