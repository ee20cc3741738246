/*
 * Gives the summary tests a small known installation, writes their bill, adjustment and receipt
 * rows, and turns a printed page back into numbered lines. SetUp puts in the rows that the later
 * updates and reports build on, and TearDown clears windows, preview and program state for the
 * next test. The row writers fill in what a test leaves out, so a test names just the columns it
 * is about.
 */
#include "SummaryFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/frmPrintPreview.h"

#include <QMap>

void SummaryTest::SetUp()
{
    // Emptied first, so that the rows below are the whole content of these tables. Spectax stays
    // empty until nameEverySpecialTax.
    for (const char* t : {"tbl_District", "Millfile", "tbl_TwpBoro", "Spectax", "tbl_Printers"})
        database.exec(QStringLiteral("Delete from %1").arg(QLatin1String(t)));
    database.insert("tbl_District", {{"District", "39"}, {"Ward", "0"}, {"IntNo", 0}});
    database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"S1TaxName", "   "}});
    database.insert("Millfile", {{"District", "39"}, {"Ward", "0"}, {"TaxYear", "2014"}});
    database.insert("tbl_TwpBoro", {{"District", "39"}, {"Ward", "0"}, {"TwpBoro", "BROOKFIELD"}, {"BTFlag", "T"}});
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    CurrentTaxYear = QStringLiteral("2014");
}

void SummaryTest::TearDown()
{
    // Windows close before the preview surface and the program state are cleared, so neither
    // changes under an open window.
    windows().closeAllExcept();
    previewSurface().clear();
    ResetProgramState();
}

namespace {

QVariantMap withBlankFlags(const QString& table, QVariantMap values)
{
    // Per capita tables get no installment flags.
    const bool perCapita = table.startsWith("PC");
    QStringList flags{"CPayFlag", "TPayFlag", "SPayFlag"};
    if (!perCapita)
        flags << "Pay1Flag" << "Pay2Flag" << "Pay3Flag";
    // A flag the test gave is kept; the others become one blank.
    for (const QString& f : flags)
        if (!values.contains(f))
            values.insert(f, " ");
    return values;
}

} // namespace

void SummaryTest::master(const QString& billNo, const QVariantMap& values, const QString& table)
{
    QVariantMap v = withBlankFlags(table, values);
    v.insert("BillNo", billNo);
    // Bill "    1" gets control "C1".
    v.insert("Control", "C" + billNo.trimmed());
    if (!v.contains("AdjFlag"))
        v.insert("AdjFlag", " ");
    database.insert(table, v);
}

void SummaryTest::version(const QString& billNo, int adjNo, const QString& adjFlag, const QVariantMap& values,
                          const QString& table)
{
    // No blank flags are added here: a version holds the given values and the columns set below.
    QVariantMap v = values;
    v.insert("BillNo", billNo);
    v.insert("AdjNo", adjNo);
    v.insert("AdjFlag", adjFlag);
    v.insert("Control", "C" + billNo.trimmed());
    v.insert("AdjDate", "2014-05-01");
    database.insert(table, v);
}

void SummaryTest::row(const QString& table, const QString& billNo, const QVariantMap& values)
{
    // Runs on across tests in one process, so generated record numbers never repeat: R00000000001,
    // R00000000002.
    static int recnum = 0;
    QVariantMap v = withBlankFlags(table, values);
    v.insert("BillNo", billNo);
    if (!v.contains("Recnum"))
        v.insert("Recnum", QString("R%1").arg(++recnum, 11, 10, QLatin1Char('0')));
    v.insert("Control", "C" + billNo.trimmed());
    // Receipts get RDate alone, voids all three dates, and distribution tables, void distributions
    // included, none.
    for (const char* date : {"RDate", "VDate", "SysDate"})
        if (!table.contains("Distribution") && (table.contains("Void") || QLatin1String(date) == "RDate"))
            v.insert(date, "2014-06-01");
    database.insert(table, v);
}

void SummaryTest::nameEverySpecialTax()
{
    // Updates the Millfile rows of SetUp, so it works only while those rows exist.
    database.exec("Update Millfile set S1TaxName = 'ACT 13' where District = '00'");
    database.exec("Update Millfile set S1TaxName = 'EIT' where District = '39'");
    for (const char* key : {"1", "2", "3"})
        database.insert("Spectax", {{"District", "39"}, {"Ward", "0"}, {"TaxKey", key}, {"TaxYear", "2014"},
                                    {"Desc1", QString("SPECIAL %1").arg(key)}});
}

QMap<int, QString> linesOnPage(const RecordingCanvas& c, int page, int document)
{
    QVector<RecordingCanvas::Text> texts;
    for (const RecordingCanvas::Text& t : c.texts())
        if (t.document == document && t.page == page)
            texts << t;
    QMap<int, QString> lines;
    // One text gives no line distance to measure with.
    if (texts.size() < 2)
        return lines;
    // Lines 1 and 2 are never empty: their distance is one line.
    const double top = texts[0].y;
    const double step = texts[1].y - top;
    for (const RecordingCanvas::Text& t : texts)
        lines.insert(int(qRound((t.y - top) / step)) + 1, t.text);
    return lines;
}
