/*
 * Prints the real estate summary through its own window and reads the result back from disk: one
 * file, four pages, with a county and a school heading in its text. The fixture prepares the
 * database first, because the PDF output is built on it.
 */
#include "SummaryFixture.h"

#include "platform/WindowRegistry.h"
#include "printing/PrinterCanvas.h"
#include "printing/Printers.h"
#include "reports/frmREPrintSummaryReport.h"

#include "PdfOutput.h"

#include <QStandardPaths>

#include <optional>

namespace {

// The summary printed on the PDF pseudo-printer under a temporary home and read back.
class PdfSummary : public SummaryTest
{
protected:
    void SetUp() override
    {
        SummaryTest::SetUp();
        output.emplace(database);
    }
    void TearDown() override
    {
        // The PDF output outlives the base class's clean-up and is dropped last.
        SummaryTest::TearDown();
        output.reset();
    }

    // Optional, since it can be built only once SetUp has the database ready.
    std::optional<PdfOutput> output;
};

} // namespace

TEST_F(PdfSummary, RealEstateSummaryReadsBack)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "poppler-utils (scripts/install-deps)";
    master("    1", {{"County", 100.0}});
    EXPECT_TRUE(windows().show<frmREPrintSummaryReport>().cmdPrint_Click());
    const QStringList files = output->files();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfOutput::pages(files[0]), 4);
    const QString text = PdfOutput::text(files[0]);
    EXPECT_TRUE(text.contains("Real Estate Balance Summary Report For COUNTY"));
    EXPECT_TRUE(text.contains("Real Estate Balance Summary Report For SCHOOL"));
}
