#pragma once

#include "FakePrinters.h"
#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "common/Printers.h"

#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

// An installation of district 39 ward 0 (Brookfield Township), county rates SD 2 / SP 10, the
// municipal TD 2 / TP 10, and the Letter printer "Office Laser" (the fake printers' default).
class DistributionReportTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A distribution row as the distribution writes it: every column of the schema, the body's
    // stamp the key and the other two stamps six blanks; amounts by column, the rest 0.
    void insertRow(const QString& table, const QString& cts, const QString& key, const QString& recnum,
                   const QString& billNo, int adjNo, const QString& name, const QString& payFlag,
                   const QVariantMap& amounts);
    // A per capita distribution row of one body ("C", "T" or "S"): every column of the schema, the
    // body's stamp the key, the other stamps six blanks; the body's amounts by short name
    // ("PerCapita", "DPerCapita", "Occupation", ...), everything else 0.
    void insertPCRow(const QString& table, const QString& body, const QString& key, const QString& recnum,
                     const QString& name, const QString& payFlag, const QVariantMap& amounts);
    void insertDisbDate(int number, const QDate& date, const QString& cts, const QString& type = "RE");
    // Distributions 1 to 3 of the county and the municipality (04/15, 05/31 and 06/30/2014) and
    // the rows of county distribution 3 (key 201403):
    //   receipts  101 D (county 100, -2; act 13 10, -.20; library 5, -.10)
    //             102-02 F, a long name (200; 20; 10)
    //             103 P (50, +5; 0; 2.50, +.25)
    //             104 D 300, voided in the same distribution (its void too)
    //             105 blank flag (40)
    //   voids     99 F, a receipt of distribution 2 (-80; 0; -4)
    void seedCountyDistribution();
    // The recording canvas of the Letter printer.
    RecordingCanvas& letterPrinter() { return printers.recorder(QStringLiteral("Office Laser")); }

    TestDatabase database;
    FixedClock clock{QDate(2014, 7, 1)};
    ScriptedDialogs dialogs;
    FakePrinters printers;
};

// Texts as drawn, one document's page.
QStringList textsOnPage(const RecordingCanvas& c, int document, int page);
// Where a text drawn on the canvas ends (its x plus its width in its font).
double endOf(const RecordingCanvas& c, const RecordingCanvas::Text& t);
// The texts of the line that holds the text, left to right.
QStringList lineOf(const RecordingCanvas& c, const QString& text);
