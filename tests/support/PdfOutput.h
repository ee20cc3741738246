#pragma once

// Print jobs to the PDF pseudo-printer under a temporary home, read back with poppler's tools.
// While it lives the Letter printer of the data file is the PDF printer.

#include "TestDatabase.h"

#include "printing/PrinterCanvas.h"
#include "printing/Printers.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

class PdfOutput
{
public:
    explicit PdfOutput(TestDatabase& database) : m_oldHome(qgetenv("LEVYKEEP_HOME"))
    {
        qputenv("LEVYKEEP_HOME", m_home.path().toUtf8());
        setPrinters(nullptr);
        setCurrentPrinterName(PrinterCanvas::pdfDeviceName());
        database.exec("Update tbl_Printers set DeviceName = 'PDF' where PrinterType = 'Letter'");
    }
    ~PdfOutput() { qputenv("LEVYKEEP_HOME", m_oldHome); }
    PdfOutput(const PdfOutput&) = delete;
    PdfOutput& operator=(const PdfOutput&) = delete;

    // The PDF files written, newest first.
    QStringList files() const
    {
        const QDir out(m_home.filePath(QStringLiteral("output")));
        QStringList paths;
        for (const QString& f : out.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time))
            paths << out.filePath(f);
        return paths;
    }
    // A path in the temporary home.
    QString homePath(const QString& name) const { return m_home.filePath(name); }
    // pdftotext -layout, and the page count of pdfinfo.
    static QString text(const QString& pdf) { return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"}); }
    static int pages(const QString& pdf)
    {
        for (const QString& line : run(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Pages:")))
                return line.mid(6).trimmed().toInt();
        return 0;
    }

    // The standard output of a tool run to its end (empty when it does not end within a minute).
    static QString run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(60000))
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private:
    QByteArray m_oldHome;
    QTemporaryDir m_home;
};
