/*
 * Prints canvas drawing to a system printer or, for the pseudo-printer, to a numbered PDF in the
 * output folder. Two printers are kept: m_setup answers measurements between jobs, and m_job
 * exists from startDocument() until the job is finished or aborted. Drawing passes through a
 * PainterRenderer on the job's painter and is dropped when no job is running. A PDF grows in a
 * .part file and gets its final name only in finishDocument(); abortDocument() removes it.
 */
#include "app/printing/PrinterCanvas.h"

#include "app/platform/Settings.h"
#include "app/printing/PainterRenderer.h"
#include "app/printing/PrinterFonts.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <utility>

namespace {

// The pseudo-printer prints like a 600-dot laser printer with quarter-inch margins.
constexpr int kPdfResolution = 600;
// At 72 points to the inch, 18 points are 150 dots at this resolution.
constexpr double kPdfMarginPoints = 18;

} // namespace

PrinterCanvas::PrinterCanvas(const QString& deviceName) : m_device(deviceName)
{
    m_setup = makePrinter();
}

// A canvas destroyed in the middle of a job ends that job first, while the painter and its printer
// both still exist.
PrinterCanvas::~PrinterCanvas()
{
    if (m_painter && m_painter->isActive())
        killDoc();
}

// Builds a fresh printer from the current page settings, both for m_setup and for each job, so a
// job starts with the paper, orientation and duplex last chosen.
std::unique_ptr<QPrinter> PrinterCanvas::makePrinter() const
{
    std::unique_ptr<QPrinter> p;
    if (isPdf()) {
        p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setResolution(kPdfResolution);
    } else {
        p = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(m_device), QPrinter::HighResolution);
    }
    // Coordinates start at the printable area, not at the paper's edge, which is why scaleWidth()
    // can be smaller than pageWidth().
    p->setFullPage(false);
    p->setDocName(QStringLiteral("Levykeep"));
    applyPageSetup(*p);
    return p;
}

void PrinterCanvas::applyPageSetup(QPrinter& printer) const
{
    // Paper and orientation are always set: a queue's default may be A4.
    printer.setPageSize(QPageSize(paperSize() == PaperSize::Legal ? QPageSize::Legal : QPageSize::Letter));
    printer.setPageOrientation(orientation() == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (isPdf())
        printer.setPageMargins(QMarginsF(kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints),
                               QPageLayout::Point);
    // A printer that cannot print both sides keeps its own setting.
    switch (duplex()) {
    case Duplex::Simplex:
        printer.setDuplex(QPrinter::DuplexNone);
        break;
    case Duplex::LongEdge:
        printer.setDuplex(QPrinter::DuplexLongSide);
        break;
    case Duplex::ShortEdge:
        printer.setDuplex(QPrinter::DuplexShortSide);
        break;
    }
}

// Both printers are updated, so measurements stay right during the job and after it.
void PrinterCanvas::pageSetupChanged()
{
    applyPageSetup(*m_setup);
    if (m_job)
        applyPageSetup(*m_job);  // takes effect from the next page
}

// Measures come from the printer in use: the running job's, or the setup printer when there is
// none.
QPrinter& PrinterCanvas::device() const
{
    return m_job ? *m_job : *m_setup;
}

double PrinterCanvas::pageWidth() const
{
    // A point is 20 twips: Letter paper, 612 points wide, gives 12240.
    return device().paperRect(QPrinter::Point).width() * 20;
}

double PrinterCanvas::pageHeight() const
{
    return device().paperRect(QPrinter::Point).height() * 20;
}

double PrinterCanvas::scaleWidth() const
{
    // The width inside the margins: on the PDF printer, upright Letter gives 612 - 36 = 576
    // points, or 11520 twips.
    return device().pageRect(QPrinter::Point).width() * 20;
}

double PrinterCanvas::scaleHeight() const
{
    return device().pageRect(QPrinter::Point).height() * 20;
}

double PrinterCanvas::twipsPerPixelX() const
{
    // 1440 twips make an inch, so 600 dots to the inch give 2.4 twips per pixel.
    return 1440.0 / device().logicalDpiX();
}

double PrinterCanvas::twipsPerPixelY() const
{
    return 1440.0 / device().logicalDpiY();
}

QSizeF PrinterCanvas::measure(const CanvasFont& font, const QString& text) const
{
    return measureOnDevice(font, text, &device());
}

// One more than the highest number found, so gaps are not filled: with print-0001.pdf and
// print-0007.pdf present it gives print-0008.pdf. An empty folder gives print-0001.pdf.
QString PrinterCanvas::nextOutputFile()
{
    const QString folder = Paths::outputFolder();
    int highest = 0;
    // Only finished jobs carry this name; a job still printing (or killed) is a .part file.
    static const QRegularExpression pattern(QStringLiteral("^print-(\\d+)\\.pdf$"));
    for (const QString& name : QDir(folder).entryList({QStringLiteral("print-*.pdf")}, QDir::Files)) {
        const auto m = pattern.match(name);
        if (m.hasMatch())
            highest = qMax(highest, m.captured(1).toInt());
    }
    return QDir(folder).filePath(QStringLiteral("print-%1.pdf").arg(highest + 1, 4, 10, QLatin1Char('0')));
}

QString PrinterCanvas::newJobFile()
{
    const QString folder = Paths::outputFolder();
    QDir().mkpath(folder);
    // The job is written under a name of its own and named like a finished job only when it
    // ends, so a killed run leaves no half PDF that looks whole.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("print-XXXXXX.part")));
    // The file must outlive this object, since the printer opens it later by name.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    // The XXXXXX part is replaced only when the file is opened, so the name is read after that. An
    // empty result means no file could be made.
    return file.fileName();
}

bool PrinterCanvas::nameFinishedJob(const QString& jobFile, QString* finalName)
{
    // The number is taken when the job ends: a rename never replaces a file, so two jobs ending
    // together (two copies of the program) each get a number of their own.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString name = nextOutputFile();
        if (QFile::rename(jobFile, name)) {
            *finalName = name;
            return true;
        }
        // If the name now exists, another job took it first and the next round picks a higher
        // number. If not, the rename failed for some other reason and trying again would not help.
        if (!QFile::exists(name))
            return false;
    }
    return false;
}

// On failure everything made so far is undone before PrintError is thrown, so no job, painter or
// .part file is left and a later start begins afresh.
void PrinterCanvas::startDocument()
{
    m_job = makePrinter();
    if (isPdf()) {
        m_jobFile = newJobFile();
        if (m_jobFile.isEmpty()) {
            m_job.reset();
            throw PrintError(QStringLiteral("The printer %1 could not start printing.").arg(Paths::outputFolder()));
        }
        // The file name must be set before the painter begins, because that is when the printer
        // opens its output.
        m_job->setOutputFileName(m_jobFile);
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_job.get())) {
        m_painter.reset();
        m_job.reset();
        const QString where = isPdf() ? Paths::outputFolder() : m_device;
        removeJobFile();
        throw PrintError(QStringLiteral("The printer %1 could not start printing.").arg(where));
    }
}

void PrinterCanvas::startNextPage()
{
    if (m_job)
        m_job->newPage();
}

void PrinterCanvas::finishDocument()
{
    // Ending the painter writes out the rest of the document, so the file can be renamed only
    // after this.
    const bool written = m_painter ? m_painter->end() : true;
    // The painter goes before the printer it paints on; abortDocument() keeps the same order.
    m_painter.reset();
    m_job.reset();
    m_lastFile.clear();
    // A job on a system printer has no file to name and is done here, with m_lastFile left empty.
    if (m_jobFile.isEmpty())
        return;
    // Clears the member before anything can throw, so a later abort does not touch a file already
    // dealt with.
    const QString jobFile = std::exchange(m_jobFile, QString());
    if (!written || !nameFinishedJob(jobFile, &m_lastFile)) {
        QFile::remove(jobFile);
        throw PrintError(QStringLiteral("The printer %1 could not finish printing.").arg(Paths::outputFolder()));
    }
}

void PrinterCanvas::abortDocument()
{
    // The printer is told to abort before the painter ends, since ending normally would complete
    // the document.
    if (m_job)
        m_job->abort();
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_job.reset();
    removeJobFile();
}

void PrinterCanvas::removeJobFile()
{
    if (!m_jobFile.isEmpty())
        QFile::remove(m_jobFile);
    m_jobFile.clear();
}

// Valid only during a job, as it uses both the painter and the printer; the drawing methods test
// m_painter first.
PainterRenderer PrinterCanvas::renderer() const
{
    return PainterRenderer(*m_painter, m_job->logicalDpiX(), m_job->logicalDpiY());
}

void PrinterCanvas::drawText(const CanvasText& text)
{
    if (m_painter)
        renderer().text(text);
}

void PrinterCanvas::drawLine(const QPointF& from, const QPointF& to, int widthPixels, const QColor& color)
{
    if (m_painter)
        renderer().line(from, to, widthPixels, color);
}

void PrinterCanvas::drawRect(const QRectF& rect, int widthPixels, const QColor& color, bool filled)
{
    if (m_painter)
        renderer().rect(rect, widthPixels, color, filled);
}

void PrinterCanvas::drawRotatedText(const CanvasRotatedText& text)
{
    if (m_painter)
        renderer().rotatedText(text, twipsPerPixelY());
}

void PrinterCanvas::drawImage(const QImage& image, const QRectF& target)
{
    if (m_painter)
        renderer().image(image, target);
}
