/*
 * Prints the real estate and per capita receipt reports to real PDF files and checks their text
 * and page counts with the command-line tools pdftotext and pdfinfo. SetUp turns the shared
 * fixture from its fake printers to the PDF device and points LEVYKEEP_HOME at a temporary
 * directory, where lastPdf then looks for the output. The test prints one report, reads it,
 * removes the file and only then prints the other.
 */
#include "ReceiptReportFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/PrinterCanvas.h"
#include "printing/Printers.h"
#include "reports/frmPCPrintReceiptReport.h"
#include "reports/frmREPrintReceiptReport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Returns the program's standard output, or an empty string when it can't be started or runs
// longer than 60 seconds. A missing tool therefore shows up as failed text and page checks.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Both reports printed to the PDF pseudo-printer under a temporary home and read back.
class ReceiptReportPdf : public ReceiptReportTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it inserts the Letter row of tbl_Printers that the update below
        // changes to PDF.
        ReceiptReportTest::SetUp();
        m_oldHome = qgetenv("LEVYKEEP_HOME");
        qputenv("LEVYKEEP_HOME", home.path().toUtf8());
        setPrinters(nullptr);
        setCurrentPrinterName(PrinterCanvas::pdfDeviceName());
        database.exec("Update tbl_Printers set DeviceName = 'PDF' where PrinterType = 'Letter'");
    }
    void TearDown() override
    {
        // The windows are closed while LEVYKEEP_HOME still names the temporary directory; the old
        // value comes back after that.
        ReceiptReportTest::TearDown();
        qputenv("LEVYKEEP_HOME", m_oldHome);
    }
    QString lastPdf() const
    {
        const QDir out(home.filePath(QStringLiteral("output")));
        // QDir::Time puts the newest file first.
        const QStringList files = out.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        return files.isEmpty() ? QString() : out.filePath(files.first());
    }
    int pages(const QString& pdf)
    {
        // Looks for a line such as "Pages:          3" and reads the number after its first six
        // characters; 0 when there is no such line.
        for (const QString& line : run("pdfinfo", {pdf}).split('\n'))
            if (line.startsWith("Pages:"))
                return line.mid(6).trimmed().toInt();
        return 0;
    }
    template <class W>
    void printJuly()
    {
        // Set before the window opens, as the tests that work the windows by hand do.
        ReceiptReportOrder = "RECN";
        W& w = ShowWindow<W>();
        w.txtStartDateEntered->setText("07/01/2014");
        w.txtEndDateEntered->setText("07/31/2014");
        // A failed ASSERT leaves printJuly only, not the test that called it, so the caller still
        // has to check that a PDF was written.
        ASSERT_TRUE(w.cmdPrint_Click());
    }

    QTemporaryDir home;
    QByteArray m_oldHome;
};

TEST_F(ReceiptReportPdf, BothReportsReadBack)
{
    seedJuly();
    printJuly<frmREPrintReceiptReport>();
    QString pdf = lastPdf();
    ASSERT_FALSE(pdf.isEmpty());
    QString text = run("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("Levykeep Real Estate Receipt Report"));
    EXPECT_TRUE(text.contains("Levykeep Voided Receipt Report"));
    EXPECT_TRUE(text.contains("Grand Total:"));
    // Receipts of 408.50 less the two July voids, 60.00 and 40.00.
    EXPECT_TRUE(text.contains("308.50"));
    EXPECT_EQ(pages(pdf), 3);
    // Otherwise a second print that wrote nothing would leave this file for lastPdf to find.
    QFile::remove(pdf);

    // The empty date gives RDate 07/02, inside the printed range, and Control replaces the "C100"
    // made from the bill number.
    insertReceipt("201407020005", "  100", 0, {{"TPerCapita", 10.0}, {"Control", "000100"}}, {}, "PCReceipt");
    printJuly<frmPCPrintReceiptReport>();
    pdf = lastPdf();
    ASSERT_FALSE(pdf.isEmpty());
    text = run("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("Levykeep Per Capita Receipt Report"));
    EXPECT_TRUE(text.contains("Levykeep Per Capita Receipt Report Grand Totals"));
    EXPECT_TRUE(text.contains("TOTAL:"));
    // Receipts, then straight to the grand totals: no voids, the no-voids page left out.
    EXPECT_EQ(pages(pdf), 2);
}
