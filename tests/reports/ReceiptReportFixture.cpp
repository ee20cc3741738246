/*
 * Fills the test database with a small tax office, its receipts and voids, and picks out what the
 * reports drew on a recording canvas. A test starts from the rows of SetUp and adds receipts
 * itself or through seedJuly. A void is written as a receipt row with its signs turned, and the
 * receipt it belongs to has to be in the table first. TearDown puts back the windows, preview and
 * program state that tests share.
 */
#include "ReceiptReportFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/frmPrintPreview.h"
#include "reports/ReceiptReport.h"

void ReceiptReportTest::SetUp()
{
    // Emptied first, so that the rows inserted below are the only ones in these five tables.
    for (const char* t : {"tbl_District", "Millfile", "tbl_TwpBoro", "Spectax", "tbl_Printers"})
        database.exec(QStringLiteral("Delete from %1").arg(QLatin1String(t)));
    database.insert("tbl_District", {{"District", "39"}, {"Ward", "0"}, {"IntNo", 0}});
    database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"S1TaxName", "ACT 1"}});
    database.insert("Millfile", {{"District", "39"}, {"Ward", "0"}, {"TaxYear", "2014"}});
    database.insert("tbl_TwpBoro", {{"District", "39"}, {"Ward", "0"}, {"TwpBoro", "BROOKFIELD"}, {"BTFlag", "T"}});
    database.insert("Spectax", {{"District", "00"}, {"Ward", "0"}, {"TaxKey", "LIB"}, {"Desc1", "LIBRARY"}});
    database.insert("Spectax", {{"District", "39"}, {"Ward", "0"}, {"TaxKey", "HYD"}, {"Desc1", "HYDRANT"}});
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
}

void ReceiptReportTest::TearDown()
{
    // The fixture's members are destroyed after TearDown, so the windows go while the database and
    // printers still exist.
    windows().closeAllExcept();
    previewSurface().clear();
    ResetProgramState();
}

void ReceiptReportTest::insertReceipt(const QString& recnum, const QString& billNo, int adjNo,
                                      const QVariantMap& amounts, QDate rdate, const QString& table)
{
    // A receipt number opens with its entry date: "201407020005" gives 2014-07-02.
    if (!rdate.isValid())
        rdate = QDate::fromString(recnum.left(8), "yyyyMMdd");
    QVariantMap v{{"Recnum", recnum},  {"BillNo", billNo},     {"AdjNo", adjNo},  {"Control", "C" + billNo.trimmed()},
                  {"Name", "PAYER " + billNo.trimmed()}, {"RDate", rdate.toString("yyyy-MM-dd")},
                  {"Checknum", "CASH"}};
    if (table.startsWith("LK"))
        v.insert({{"Map3", "12"}, {"Map4", "3"}, {"Map5", "45"}});
    // Last, so that a key in amounts replaces a value set above, Control for instance.
    for (auto it = amounts.begin(); it != amounts.end(); ++it)
        v.insert(it.key(), it.value());
    database.insert(table, v);
}

void ReceiptReportTest::insertVoid(const QString& recnum, const QString& billNo, const QVariantMap& amounts,
                                   QDate vdate, QDate sysDate, const QString& table)
{
    QVariantMap negated;
    // Only values held as double change sign, 60.0 to -60.0. Text and integers pass as they are,
    // so amounts have to be given as doubles.
    for (auto it = amounts.begin(); it != amounts.end(); ++it)
        negated.insert(it.key(), it.value().typeId() == QMetaType::Double ? QVariant(-it.value().toDouble()) : it.value());
    // The two dates travel with the amounts, since insertReceipt copies each key to the column of
    // that name.
    negated.insert("VDate", vdate.toString("yyyy-MM-dd"));
    negated.insert("SysDate", sysDate.toString("yyyy-MM-dd"));
    // RDate comes from the number: the void of 201407030003 carries 07/03, though seedJuly credits
    // that receipt on 07/01.
    insertReceipt(recnum, billNo, 0, negated, QDate::fromString(recnum.left(8), "yyyyMMdd"), table);
    const QString receipts = table.startsWith("LK") ? "LKReceipt" : "PCReceipt";
    // Matches no row unless the receipt was inserted before its void.
    database.exec(QStringLiteral("Update %1 set VDate = '%2' where Recnum = '%3'")
                      .arg(receipts, sysDate.toString("yyyy-MM-dd"), recnum));
}

void ReceiptReportTest::seedJuly()
{
    // The three July receipts sort differently each way: bills 300, 100, 200 by number, 100, 200,
    // 300 by bill and 200, 300, 100 by credit date.
    insertReceipt("201407010001", "  300", 0, {{"County", 100.0}, {"DCounty", -2.0}}, QDate(2014, 7, 2));
    insertReceipt("201407020002", "  100", 0, {{"County", 50.0}, {"School", 200.0}, {"Overage", 0.5}},
                  QDate(2014, 7, 3));
    insertReceipt("201407030003", "  200", 0, {{"County", 60.0}}, QDate(2014, 7, 1));
    insertVoid("201407030003", "  200", {{"County", 60.0}}, QDate(2014, 7, 10), QDate(2014, 7, 10));
    // With no rdate it falls on 06/30, so only its void counts in July: 98.00 + 250.50 + 60.00 -
    // 60.00 - 40.00 = 308.50.
    insertReceipt("201406300009", "  400", 0, {{"County", 40.0}});
    insertVoid("201406300009", "  400", {{"County", 40.0}}, QDate(2014, 7, 5), QDate(2014, 7, 5));
}

QStringList lineWith(const RecordingCanvas& c, const QString& text, int occurrence)
{
    // occurrence counts from 0 and goes down only on an exact match: with 1, the first match is
    // passed over and the second taken.
    const RecordingCanvas::Text* at = nullptr;
    for (const RecordingCanvas::Text& t : c.texts())
        if (t.text == text && occurrence-- == 0) {
            at = &t;
            break;
        }
    if (!at)
        return {};
    // The text found is part of its own line, and the result keeps the order of texts(), which
    // need not run from left to right.
    QStringList out;
    for (const RecordingCanvas::Text& t : c.texts())
        // By the foot: a figure set smaller stands on the line of the others.
        if (t.document == at->document && t.page == at->page &&
            qAbs(c.extentOf(t).bottom() - c.extentOf(*at).bottom()) < 1)
            out << t.text;
    return out;
}

QStringList textsOnPage(const RecordingCanvas& c, int page)
{
    // Goes by page number alone: with several documents on the canvas, that page of each is
    // gathered.
    QStringList out;
    for (const RecordingCanvas::Text& t : c.texts())
        if (t.page == page)
            out << t.text;
    return out;
}
