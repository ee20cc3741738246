#include "app/printing/PrinterCanvas.h"
#include "app/printing/PrintHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfInfo(const QString& file, const QString& field)
{
    for (const QString& line : run(QStringLiteral("pdfinfo"), {file}).split(QLatin1Char('\n')))
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

// The pseudo-printer writes into the output folder under a temporary LEVYKEEP_HOME.
class PdfPrinter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_old = qgetenv("LEVYKEEP_HOME");
        qputenv("LEVYKEEP_HOME", home.path().toUtf8());
    }
    void TearDown() override { qputenv("LEVYKEEP_HOME", m_old); }

    QStringList outputFiles() const
    {
        return QDir(home.filePath(QStringLiteral("output"))).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    QTemporaryDir home;

private:
    QByteArray m_old;
};

} // namespace

TEST_F(PdfPrinter, PagesAndTextsReadBackWithNoBlankLastSheet)
{
    PrinterCanvas printer(PrinterCanvas::pdfDeviceName());
    printer.setOrientation(Orientation::Portrait);
    printer.setPaperSize(PaperSize::Letter);
    EXPECT_EQ(printer.pageWidth(), 12240);
    EXPECT_EQ(printer.pageHeight(), 15840);
    EXPECT_EQ(printer.scaleWidth(), 12240 - 720);
    EXPECT_DOUBLE_EQ(printer.twipsPerPixelX(), 2.4);

    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(14);
    printer.setCurrentY(250);
    printer.printLine(QStringLiteral("RECEIPT COPY ONE"));
    printer.setDrawWidth(10);
    printer.box(500, 250, 11050, 1200);
    printer.newPage();
    printer.setFontName(QStringLiteral("Courier New"));
    printer.printLine(QStringLiteral("RECEIPT COPY TWO"));
    printer.newPage();  // the break after the last copy
    printer.endDoc();

    const QString file = printer.lastOutputFile();
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(outputFiles().size(), 1);
    EXPECT_EQ(pdfInfo(file, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_TRUE(pdfInfo(file, QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792")));
    const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("RECEIPT COPY ONE")));
    EXPECT_TRUE(text.contains(QStringLiteral("RECEIPT COPY TWO")));
    EXPECT_LT(text.indexOf(QStringLiteral("ONE")), text.indexOf(QStringLiteral("TWO")));
}

TEST_F(PdfPrinter, EachDocumentIsANewFileInItsPaperSize)
{
    PrinterCanvas printer(PrinterCanvas::pdfDeviceName());
    printer.setOrientation(Orientation::Landscape);
    printer.setPaperSize(PaperSize::Legal);
    printer.printLine(QStringLiteral("first"));
    printer.endDoc();
    const QString first = printer.lastOutputFile();
    printer.printLine(QStringLiteral("second"));
    printer.endDoc();
    EXPECT_NE(printer.lastOutputFile(), first);
    EXPECT_EQ(outputFiles().size(), 2);
    EXPECT_TRUE(pdfInfo(first, QStringLiteral("Page size")).startsWith(QStringLiteral("1008 x 612")));

    // Nothing drawn, nothing written; a killed document leaves no file.
    printer.endDoc();
    printer.printLine(QStringLiteral("abandoned"));
    printer.killDoc();
    EXPECT_EQ(outputFiles().size(), 2);
}

TEST_F(PdfPrinter, BarCodesAreBarsNotText)
{
    PrinterCanvas printer(PrinterCanvas::pdfDeviceName());
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(12);
    printer.printLine(QStringLiteral("Receipt #: 2014-03-15-0042"));
    printer.setFontName(QStringLiteral("IDAutomationHC39M"));
    printer.setFontSize(14);
    printer.printLine(QStringLiteral("*(40201403150042*"));
    printer.endDoc();
    const QString text = run(QStringLiteral("pdftotext"), {printer.lastOutputFile(), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("2014-03-15-0042")));
    EXPECT_FALSE(text.contains(QStringLiteral("(40")));         // the printed text is bars
    EXPECT_TRUE(text.contains(QStringLiteral("*40201403150042*")));  // the readable line
}
