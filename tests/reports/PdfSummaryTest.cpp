#include "SummaryFixture.h"

#include "app/platform/WindowRegistry.h"
#include "app/printing/PrinterCanvas.h"
#include "app/printing/Printers.h"
#include "reports/frmREPrintSummaryReport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The summary printed on the PDF pseudo-printer under a temporary home and read back.
class PdfSummary : public SummaryTest
{
protected:
    void SetUp() override
    {
        SummaryTest::SetUp();
        m_oldHome = qgetenv("LEVYKEEP_HOME");
        qputenv("LEVYKEEP_HOME", home.path().toUtf8());
        setPrinters(nullptr);
        setCurrentPrinterName(PrinterCanvas::pdfDeviceName());
        database.exec("Update tbl_Printers set DeviceName = 'PDF' where PrinterType = 'Letter'");
    }
    void TearDown() override
    {
        SummaryTest::TearDown();
        qputenv("LEVYKEEP_HOME", m_oldHome);
    }

    QTemporaryDir home;

private:
    QByteArray m_oldHome;
};

} // namespace

TEST_F(PdfSummary, RealEstateSummaryReadsBack)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "poppler-utils (scripts/install-deps)";
    master("    1", {{"County", 100.0}});
    EXPECT_TRUE(windows().show<frmREPrintSummaryReport>().cmdPrint_Click());
    const QDir out(home.filePath("output"));
    const QStringList files = out.entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString pdf = out.filePath(files[0]);
    QString pages;
    for (const QString& line : run("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith("Pages:"))
            pages = line.mid(6).trimmed();
    EXPECT_EQ(pages, "4");
    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("Real Estate Balance Summary Report For COUNTY"));
    EXPECT_TRUE(text.contains("Real Estate Balance Summary Report For SCHOOL"));
}
