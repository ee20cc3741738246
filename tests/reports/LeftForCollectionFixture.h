#pragma once

#include "FakePrinters.h"
#include "FixedClock.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QVariantMap>

#include <gtest/gtest.h>

// An installation of district 14 ward 0 (Ostrey County, Maple Township), the Letter printer
// "Office Laser" (the fake printers' default), and real estate bills built column by column.
class LeftForCollectionTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the installation district "39" (its rate and municipality rows follow).
    void useStreetLightDistrict();
    // An unpaid bill: every flag blank, County 100 / PCounty 110, Twp 20 / PTwp 22, School 300 /
    // PSchool 330, the rest 0; values override columns.
    void insertBill(const QString& billNo, const QVariantMap& values = {});
    RecordingCanvas& letterPrinter() { return printers.recorder(QStringLiteral("Office Laser")); }
    // Texts drawn on one page of the first document.
    QStringList textsOnPage(int page) const;
    const RecordingCanvas::Text* findOnPage(const QString& text, int page) const;

    TestDatabase database;
    FixedClock clock{QDate(2015, 1, 5)};
    ScriptedDialogs dialogs;
    FakePrinters printers;
    QString district = QStringLiteral("14");
};

// A row of names and values for the rules.
class BillRecord;
BillRecord recordOf(const QVariantMap& values);
