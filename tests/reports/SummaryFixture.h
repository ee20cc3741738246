#pragma once

#include "FakePrinters.h"
#include "FixedClock.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QMap>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

// District 39 ward 0, "BROOKFIELD" township, no special tax named anywhere, the Letter printer
// "Office Laser" (the fake printers' default). Rows are written as the program writes them: flags
// a single blank when unset, amounts 0 unless given.
class SummaryTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A bill as billed (LKMaster or PCMaster).
    void master(const QString& billNo, const QVariantMap& values, const QString& table = "LKMaster");
    // An adjustment version (LKAdjust or PCAdjust) with its flag.
    void version(const QString& billNo, int adjNo, const QString& adjFlag, const QVariantMap& values,
                 const QString& table = "LKAdjust");
    // A receipt, void, distribution or void-distribution row.
    void row(const QString& table, const QString& billNo, const QVariantMap& values);
    // Names every special tax: county "ACT 13", municipal three, school "EIT".
    void nameEverySpecialTax();

    RecordingCanvas& letterPrinter() { return printers.recorder(QStringLiteral("Office Laser")); }

    TestDatabase database;
    FixedClock clock{QDate(2014, 7, 1)};
    ScriptedDialogs dialogs;
    FakePrinters printers;
};

// The texts of one printed page by line number (1-based), from their heights on the page.
QMap<int, QString> linesOnPage(const RecordingCanvas& c, int page, int document = 0);
// A line with its runs of blanks made one ("3 $350.00").
inline QString fields(const QString& line) { return line.simplified(); }

// Texts in failure messages as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    for (const QString& s : l)
        *os << "\n  \"" << s.toStdString() << '"';
}
