/*
 * Seeds a small installation for the report tests and reads back what a report drew. SetUp swaps
 * the setup tables for one known district; a test then adds distribution rows and dates, runs a
 * report and looks at the recording canvas through the three free functions. A row is picked up by
 * a report when its body's stamp, year and two-digit number, matches a distribution in
 * tbl_DisbDates, so the rows and the dates have to be seeded to agree.
 */
#include "ReportFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/frmPrintPreview.h"

void DistributionReportTest::SetUp()
{
    // Emptied first, so that the rows below are the only ones, whatever the test database came
    // with.
    for (const char* t : {"tbl_District", "Millfile", "tbl_TwpBoro", "Spectax", "tbl_Printers", "tbl_DisbDates"})
        database.exec(QStringLiteral("Delete from %1").arg(QLatin1String(t)));
    database.insert("tbl_District", {{"District", "39"}, {"Ward", "0"}, {"IntNo", 0}});
    database.insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"S1TaxName", " ACT 13 "},
                                 {"SD", 2.0}, {"SP", 10.0}});
    database.insert("Millfile",
                    {{"District", "39"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"TD", 2.0}, {"TP", 10.0}});
    database.insert("tbl_TwpBoro", {{"District", "39"}, {"Ward", "0"}, {"TwpBoro", "BROOKFIELD"}, {"BTFlag", "T"}});
    database.insert("Spectax", {{"District", "00"}, {"Ward", "0"}, {"TaxKey", "LIB"}, {"Desc1", "LIBRARY"}});
    database.insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    // Program-wide state rather than a member, so it outlasts the test object unless TearDown
    // resets it.
    CurrentTaxYear = QStringLiteral("2014");
}

void DistributionReportTest::TearDown()
{
    // Windows go first, while the preview surface and the program state they may use are still in
    // place.
    windows().closeAllExcept();
    previewSurface().clear();
    ResetProgramState();
}

// The flag and the key go to the columns of the body named by cts; the other flags are empty and
// the other stamps six blanks. Control comes from the bill number, so "  101" gives C101.
void DistributionReportTest::insertRow(const QString& table, const QString& cts, const QString& key,
                                       const QString& recnum, const QString& billNo, int adjNo, const QString& name,
                                       const QString& payFlag, const QVariantMap& amounts)
{
    QVariantMap v{{"CTS", cts},         {"Control", "C" + billNo.trimmed()},
                  {"BillNo", billNo},   {"AdjNo", adjNo},
                  {"Recnum", recnum},   {"Name", name},
                  {"Map3", "12"},       {"Map4", "3"},
                  {"Map5", "45"},       {"CPayFlag", cts == "C" ? payFlag : ""},
                  {"TPayFlag", cts == "T" ? payFlag : ""}, {"SPayFlag", cts == "S" ? payFlag : ""},
                  {"Pay1Flag", ""},     {"Pay2Flag", ""},
                  {"Pay3Flag", ""},     {"CDisbNum", cts == "C" ? key : "      "},
                  {"TDisbNum", cts == "T" ? key : "      "}, {"SDisbNum", cts == "S" ? key : "      "}};
    // The loop runs over the columns and not over the amounts passed in. A misspelled name in
    // amounts is therefore dropped without a word, and its column stays 0.
    for (const char* c : {"County", "DCounty", "PCounty", "Library", "DLibrary", "PLibrary", "C1Face", "DC1Face",
                          "PC1Face", "Twp", "DTwp", "PTwp", "S1Face", "DS1Face", "PS1Face", "S2Face", "DS2Face",
                          "PS2Face", "S3Face", "DS3Face", "PS3Face", "School", "DSchool", "PSchool", "Sch1Face",
                          "DSch1Face", "PSch1Face", "Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2",
                          "PenPayment3"})
        v.insert(c, amounts.value(c, 0.0));
    database.insert(table, v);
}

// Bill and control come from the last three digits of the receipt: 201406010007 gives "  007" and
// P007. Receipts meant to be told apart by bill need different endings.
void DistributionReportTest::insertPCRow(const QString& table, const QString& body, const QString& key,
                                         const QString& recnum, const QString& name, const QString& payFlag,
                                         const QVariantMap& amounts)
{
    QVariantMap v{{"CTS", body}, {"Control", "P" + recnum.right(3)}, {"BillNo", "  " + recnum.right(3)}, {"AdjNo", 0},
                  {"Recnum", recnum}, {"Name", name}};
    for (const QString b : {"C", "T", "S"}) {
        v.insert(b + "PayFlag", b == body ? payFlag : "");
        v.insert(b + "DisbNum", b == body ? key : "      ");
        // The body's letter goes between the prefix and the short name: for body T, DPerCapita
        // lands in DTPerCapita and PPerCapita in PTPerCapita.
        for (const QString c : {"PerCapita", "Occupation"}) {
            v.insert(b + c, b == body ? amounts.value(c, 0.0) : 0.0);
            v.insert("D" + b + c, b == body ? amounts.value("D" + c, 0.0) : 0.0);
            v.insert("P" + b + c, b == body ? amounts.value("P" + c, 0.0) : 0.0);
        }
    }
    database.insert(table, v);
}

void DistributionReportTest::insertDisbDate(int number, const QDate& date, const QString& cts, const QString& type)
{
    database.insert("tbl_DisbDates",
                    {{"DisbNum", number}, {"DisbDate", date.toString("yyyy-MM-dd")}, {"CTS", cts}, {"DisbType", type}});
}

void DistributionReportTest::seedCountyDistribution()
{
    const QDate dates[] = {{2014, 4, 15}, {2014, 5, 31}, {2014, 6, 30}};
    // County and municipality get the same three dates, county first in each pair. Tests that
    // address these rows by rowid lean on this order.
    for (int n = 1; n <= 3; ++n)
        for (const char* cts : {"C", "T"})
            insertDisbDate(n, dates[n - 1], cts);
    const QString key = "201403";
    insertRow("LKDistribution", "C", key, "201406010001", "  101", 0, "SMITH JOHN", "D",
              {{"County", 100.0}, {"DCounty", -2.0}, {"C1Face", 10.0}, {"DC1Face", -0.2}, {"Library", 5.0},
               {"DLibrary", -0.1}});
    insertRow("LKDistribution", "C", key, "201406020002", "  102", 2,
              "ABERNATHY-WORTHINGTON CONSOLIDATED HOLDINGS OF PENNSYLVANIA AND OHIO LLC", "F",
              {{"County", 200.0}, {"C1Face", 20.0}, {"Library", 10.0}});
    insertRow("LKDistribution", "C", key, "201406030003", "  103", 0, "JONES MARY", "P",
              {{"County", 50.0}, {"PCounty", 5.0}, {"Library", 2.5}, {"PLibrary", 0.25}});
    // Receipt and void carry the same key, so 300 and -300 cancel out within distribution 3.
    insertRow("LKDistribution", "C", key, "201406040004", "  104", 0, "VOIDED SAMEDAY", "D", {{"County", 300.0}});
    insertRow("LKVoidDistribution", "C", key, "201406040004", "  104", 0, "VOIDED SAMEDAY", "D", {{"County", -300.0}});
    insertRow("LKDistribution", "C", key, "201406050005", "  105", 0, "NOFLAG PAUL", "", {{"County", 40.0}});
    // The receipt is from May, but its void carries the key of distribution 3, so its negative
    // amounts count there.
    insertRow("LKVoidDistribution", "C", key, "201405150009", "   99", 0, "EARLIER VOID", "F",
              {{"County", -80.0}, {"Library", -4.0}});
}

QStringList textsOnPage(const RecordingCanvas& c, int document, int page)
{
    QStringList out;
    for (const RecordingCanvas::Text& t : c.texts())
        if (t.document == document && t.page == page)
            out << t.text;
    return out;
}

// Width depends on the font the canvas has at the moment, so the text's own font is set for the
// measuring and the earlier one put back. The const_cast serves that short change; the canvas ends
// with the font it had.
double endOf(const RecordingCanvas& c, const RecordingCanvas::Text& t)
{
    auto& canvas = const_cast<RecordingCanvas&>(c);
    const CanvasFont kept = canvas.font();
    canvas.setFont(t.font);
    const double w = canvas.textWidth(t.text);
    canvas.setFont(kept);
    return t.x + w;
}

// Starts from the text that find() returns and gathers what shares its document, page and foot, to
// within one unit. A text that was not drawn gives an empty list. The result keeps the order of
// recording.
QStringList lineOf(const RecordingCanvas& c, const QString& text)
{
    const RecordingCanvas::Text* at = c.find(text);
    if (!at)
        return {};
    QStringList out;
    for (const RecordingCanvas::Text& t : c.texts())
        // By the foot: a figure set smaller stands on the line of the others.
        if (t.document == at->document && t.page == at->page &&
            qAbs(c.extentOf(t).bottom() - c.extentOf(*at).bottom()) < 1)
            out << t.text;
    return out;
}
