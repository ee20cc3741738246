/*
 * Prints bills to real PDF files and reads them back with outside tools, so fonts, text and bar
 * codes are checked as a reader or scanner meets them. The fixture sets up the database first and
 * the PDF output on top of it; a test then fills a window, presses OK and looks for expected
 * phrases in the extracted text. The two current tax bills also have their first page turned into
 * a picture and its bar code scanned.
 */
#include "BillFixture.h"

#include "platform/WindowRegistry.h"
#include "printing/PrinterCanvas.h"
#include "printing/Printers.h"
#include "bills/frmPCPrintTaxBills.h"
#include "bills/frmREPrintSecondNotices.h"
#include "bills/frmREPrintTaxBills.h"
#include "bills/frmSchoolRETaxBillVennick.h"

#include "PdfOutput.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <optional>

namespace {

// The windows print to the PDF pseudo-printer under a temporary home; the files are read back
// with pdftotext, and the first page's bar code with zbarimg from pdftoppm's picture.
class PdfBills : public BillFixture
{
protected:
    void SetUp() override
    {
        BillFixture::SetUp();
        // The output takes the database, so it is created after the base set-up; std::optional
        // lets it wait until then.
        output.emplace(database);
    }
    void TearDown() override
    {
        // The base is torn down while the output is still in place, and the output goes last.
        BillFixture::TearDown();
        output.reset();
    }
    // Empty when nothing was printed. The tests here print one document each, so the first file is
    // the one wanted.
    QString lastPdf() const
    {
        const QStringList files = output->files();
        return files.isEmpty() ? QString() : files.first();
    }
    static QString text(const QString& file) { return PdfOutput::text(file); }
    // The Code 39 of the first page as a scanner reads it.
    QString scanned(const QString& file)
    {
        // This is a name prefix, not a file name: pdftoppm appends the page number and ".png",
        // with a varying number of digits, which is why the result is found by pattern.
        const QString picture = output->homePath(QStringLiteral("page"));
        PdfOutput::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                                    QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                    QStringLiteral("-png"), file, picture});
        const QStringList pages = QDir(output->homePath(QString())).entryList({QStringLiteral("page*.png")});
        if (pages.isEmpty())
            return {};
        // The order of the switches matters: first every symbology is turned off, then Code 39
        // alone is turned on again. With --raw the output is the bare data without the name of the
        // code, and trimming removes the line end.
        return PdfOutput::run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                                          QStringLiteral("-Sdisable"), QStringLiteral("-Scode39.enable"),
                                                          output->homePath(pages.first())})
            .trimmed();
    }
    // Asks for the three tools together, so a test that needs just pdftotext also fails when one
    // of the others is missing.
    static bool haveTools()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
               && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()
               && !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
    }

    std::optional<PdfOutput> output;
};

} // namespace

TEST_F(PdfBills, RealEstateBillReadsBackAndScans)
{
    // A missing tool fails the test here instead of skipping it, and the message names what to
    // install.
    ASSERT_TRUE(haveTools()) << "pdftotext, pdftoppm and zbarimg (scripts/install-deps)";
    insertREBills();
    frmREPrintTaxBills& w = windows().show<frmREPrintTaxBills>();
    w.txtBillNo->setText("1");
    w.txtNumberOfMailers->setText("1");
    w.cmdOK_Click();
    dialogs.clear();
    const QString pdf = lastPdf();
    // Stops the test when no file was written, before the tools are started on an empty name.
    ASSERT_FALSE(pdf.isEmpty());
    const QString t = text(pdf);
    for (const char* expected : {"REAL ESTATE TAX NOTICE FOR TAX YEAR 2014 - OAKVALE TOWNSHIP", "TOTAL TAX DUE", "175.00",
                                 "TAXPAYER OR MORTGAGE HOLDER COPY", "LEVYKEEP COPY", "TEAR ALONG THIS LINE"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_EQ(scanned(pdf), "201412000001");
}

TEST_F(PdfBills, PerCapitaBillReadsBackAndScans)
{
    ASSERT_TRUE(haveTools()) << "pdftotext, pdftoppm and zbarimg (scripts/install-deps)";
    insertPCBills();
    frmPCPrintTaxBills& w = windows().show<frmPCPrintTaxBills>();
    w.txtBillNo->setText("1");
    w.txtNumberOfMailers->setText("1");
    w.cmdOK_Click();
    dialogs.clear();
    const QString pdf = lastPdf();
    ASSERT_FALSE(pdf.isEmpty());
    const QString t = text(pdf);
    for (const char* expected : {"PER CAPITA TAX NOTICE FOR TAX YEAR 2014 - OAKVALE TOWNSHIP", "MR JOHN Q PUBLIC JR",
                                 "TAXPAYER COPY", "LEVYKEEP COPY", "to a collection agency no later than 1/1/2015."})
        EXPECT_TRUE(t.contains(QString::fromLatin1(expected))) << expected;
    // The scanner drops the asterisks, which are start and stop signs of Code 39 and not data; the
    // bill itself prints *211412600001*.
    EXPECT_EQ(scanned(pdf), "211412600001");
}

TEST_F(PdfBills, SchoolBillReadsBack)
{
    ASSERT_TRUE(haveTools()) << "pdftotext (scripts/install-deps)";
    insertREBills();
    // The date is moved before the window is opened, so what the window takes from the clock on
    // opening is already July's.
    clock.set(QDate(2014, 7, 1));
    frmSchoolRETaxBillVennick& w = windows().show<frmSchoolRETaxBillVennick>();
    w.txtSBillNo->setText("9");
    w.txtNumberOfMailers->setText("1");
    w.cmdOK_Click();
    dialogs.clear();
    const QString t = text(lastPdf());
    for (const char* expected : {"2014 STATEMENT OF REAL ESTATE TAXES", "HS/FS CREDIT", "INSTALLMENT PAYMENT 3",
                                 "Levykeep Signature"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(expected))) << expected;
}

TEST_F(PdfBills, SecondNoticesWithMailingPagesReadBack)
{
    ASSERT_TRUE(haveTools()) << "pdftotext (scripts/install-deps)";
    {
        // The file is closed, and so written out, when ini leaves this block; the settings are
        // complete on disk before the window is opened.
        QFile ini(output->homePath(QStringLiteral("levykeep.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nClaimBureauAddress=PO BOX 9, OSTREY, PA 16980\nClaimBureauPhone=555-0200\n"
                  "AgingAgencyPhones=555-0300 or 800-555-0301\nCollectionAgencyContact=PAT AGENT at 555-0400\n");
    }
    insertREBill("    1");
    insertREBill("    2", {{"CPayFlag", "F"}, {"TPayFlag", "F"}});  // owes only the late school
    insertREBill("    3", {{"CoOwner", "roe jane"}});
    frmREPrintSecondNotices& w = windows().show<frmREPrintSecondNotices>();
    w.txtSBillNo->setText("1");
    w.chkPrintAddr->setChecked(true);
    w.cmdOK_Click();
    dialogs.clear();
    const QString t = text(lastPdf());
    // pdftotext ends each page with a form feed, so four of them are four pages: bills 1 and 3
    // with a mailing page and a notice each, while bill 2 gets none. Splitting at them leaves an
    // empty fifth entry.
    EXPECT_EQ(t.count(QLatin1Char('\f')), 4);
    const QStringList pages = t.split(QLatin1Char('\f'));
    EXPECT_TRUE(pages[0].contains("OFFICIAL REAL ESTATE SECOND TAX NOTICE")) << pages[0].toStdString();
    // The extraction may shrink a run of blanks to one, so the padded bill number is accepted in
    // both forms.
    EXPECT_TRUE(pages[0].contains("12-0-000001 E RE 1") || pages[0].contains("12-0-000001 E RE     1"));
    EXPECT_TRUE(pages[1].contains("NOTICE OF DELINQUENTS"));
    EXPECT_TRUE(pages[1].contains("$192.50"));
    EXPECT_TRUE(pages[1].contains("PO BOX 9, OSTREY, PA 16980 after 1/1/2015"));
    EXPECT_TRUE(pages[1].contains("PAT AGENT at 555-0400"));
    EXPECT_TRUE(pages[2].contains("ROE JANE") || pages[2].contains("roe jane"));
    EXPECT_TRUE(pages[3].contains("ROE JANE"));  // the county notice prints the co-owner in capitals
}
