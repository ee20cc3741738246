#include "printing/PrinterCanvas.h"

#include "platform/Files.h"
#include "platform/Settings.h"
#include "printing/PainterRenderer.h"
#include "printing/PrinterFonts.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace {

// The pseudo-printer prints like a 600-dot laser printer with quarter-inch margins.
constexpr int kPdfResolution = 600;
constexpr double kPdfMarginPoints = 18;

} // namespace

// The file a PDF document is written to. The PDF engine does not tell of a write that failed (a
// full disk): the file remembers the first one with the system's reason, and the document is
// whole only when its last bytes are on the disk. It writes unbuffered, so that the reason is the
// failing call's own and not a later flush's.
class PdfJobFile : public QFile
{
public:
    using QFile::QFile;

    bool open() { return QFile::open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered); }

    // Syncs and closes; the system's reason when any write failed, else empty.
    QString finish()
    {
        QString reason = m_failure;
        if (reason.isEmpty() && ::fsync(handle()) != 0)
            reason = QString::fromLocal8Bit(std::strerror(errno));
        close();
        if (reason.isEmpty() && error() != QFileDevice::NoError)
            reason = errorString();
        return reason;
    }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        // A short write is followed by the one that fails with the reason.
        qint64 done = 0;
        while (done < length) {
            const qint64 written = QFile::writeData(data + done, length - done);
            if (written <= 0) {
                if (m_failure.isEmpty())
                    m_failure = errorString();
                return done > 0 ? done : -1;
            }
            done += written;
        }
        return done;
    }

private:
    QString m_failure;
};

PrinterCanvas::PrinterCanvas(const QString& deviceName) : m_device(deviceName)
{
    m_setup = makePrinter();
}

PrinterCanvas::~PrinterCanvas()
{
    if (m_painter && m_painter->isActive())
        killDoc();
}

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
    p->setFullPage(false);
    p->setDocName(QStringLiteral("Levykeep"));
    applyPageSetup(*p);
    return p;
}

void PrinterCanvas::applyPageSetup(QPagedPaintDevice& device) const
{
    // Paper and orientation are always set: a queue's default may be A4.
    device.setPageSize(QPageSize(paperSize() == PaperSize::Legal ? QPageSize::Legal : QPageSize::Letter));
    device.setPageOrientation(orientation() == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (isPdf())
        device.setPageMargins(QMarginsF(kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints),
                              QPageLayout::Point);
    auto* printer = dynamic_cast<QPrinter*>(&device);
    if (!printer)
        return;
    // A printer that cannot print both sides keeps its own setting.
    switch (duplex()) {
    case Duplex::Simplex:
        printer->setDuplex(QPrinter::DuplexNone);
        break;
    case Duplex::LongEdge:
        printer->setDuplex(QPrinter::DuplexLongSide);
        break;
    case Duplex::ShortEdge:
        printer->setDuplex(QPrinter::DuplexShortSide);
        break;
    }
}

void PrinterCanvas::pageSetupChanged()
{
    applyPageSetup(*m_setup);
    // takes effect from the next page
    if (m_job)
        applyPageSetup(*m_job);
    if (m_pdf)
        applyPageSetup(*m_pdf);
}

QPrinter& PrinterCanvas::device() const
{
    return m_job ? *m_job : *m_setup;
}

QPaintDevice& PrinterCanvas::paintDevice() const
{
    if (m_pdf)
        return *m_pdf;
    return device();
}

QRectF PrinterCanvas::paperRect() const
{
    return m_pdf ? m_pdf->pageLayout().fullRect(QPageLayout::Point) : device().paperRect(QPrinter::Point);
}

QRectF PrinterCanvas::printableRect() const
{
    return m_pdf ? m_pdf->pageLayout().paintRect(QPageLayout::Point) : device().pageRect(QPrinter::Point);
}

double PrinterCanvas::pageWidth() const
{
    return paperRect().width() * 20;
}

double PrinterCanvas::pageHeight() const
{
    return paperRect().height() * 20;
}

double PrinterCanvas::scaleWidth() const
{
    return printableRect().width() * 20;
}

double PrinterCanvas::scaleHeight() const
{
    return printableRect().height() * 20;
}

double PrinterCanvas::twipsPerPixelX() const
{
    return 1440.0 / paintDevice().logicalDpiX();
}

double PrinterCanvas::twipsPerPixelY() const
{
    return 1440.0 / paintDevice().logicalDpiY();
}

QSizeF PrinterCanvas::measure(const CanvasFont& font, const QString& text) const
{
    return measureOnDevice(font, text, &paintDevice());
}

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
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

bool PrinterCanvas::nameFinishedJob(const QString& jobFile, QString* finalName, QString* error)
{
    // The number is taken when the job ends: the rename never replaces a file, so two jobs ending
    // together (two copies of the program) each get a number of their own.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString name = nextOutputFile();
        if (renameToNewName(jobFile, name, error)) {
            *finalName = name;
            return true;
        }
        if (!QFile::exists(name))
            return false;
    }
    return false;
}

void PrinterCanvas::startDocument()
{
    if (isPdf()) {
        startPdfDocument();
        return;
    }
    m_job = makePrinter();
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_job.get())) {
        m_painter.reset();
        m_job.reset();
        throw PrintError(QStringLiteral("The printer %1 could not start printing.").arg(m_device));
    }
}

void PrinterCanvas::startPdfDocument()
{
    const QString cannotStart = QStringLiteral("The printer %1 could not start printing.").arg(Paths::outputFolder());
    m_jobFile = newJobFile();
    if (m_jobFile.isEmpty())
        throw PrintError(cannotStart);
    m_pdfFile = std::make_unique<PdfJobFile>(m_jobFile);
    if (m_pdfFile->open()) {
        m_pdf = std::make_unique<QPdfWriter>(m_pdfFile.get());
        m_pdf->setResolution(kPdfResolution);
        m_pdf->setTitle(QStringLiteral("Levykeep"));
        applyPageSetup(*m_pdf);
        m_painter = std::make_unique<QPainter>();
        if (m_painter->begin(m_pdf.get()))
            return;
    }
    m_painter.reset();
    m_pdf.reset();
    m_pdfFile.reset();
    removeJobFile();
    throw PrintError(cannotStart);
}

void PrinterCanvas::startNextPage()
{
    if (m_job)
        m_job->newPage();
    else if (m_pdf)
        m_pdf->newPage();
}

void PrinterCanvas::finishDocument()
{
    const bool ended = m_painter ? m_painter->end() : true;
    m_painter.reset();
    m_job.reset();
    m_pdf.reset();
    m_lastFile.clear();
    if (!m_pdfFile)
        return;
    const std::unique_ptr<PdfJobFile> file = std::move(m_pdfFile);
    const QString jobFile = std::exchange(m_jobFile, QString());
    // A file that did not reach the disk whole is no finished job: it takes no number.
    const QString reason = file->finish();
    if (!reason.isEmpty()) {
        QFile::remove(jobFile);
        throw PrintError(QStringLiteral("The printer %1 could not finish printing: %2.").arg(Paths::outputFolder(), reason));
    }
    if (!ended) {
        QFile::remove(jobFile);
        throw PrintError(QStringLiteral("The printer %1 could not finish printing.").arg(Paths::outputFolder()));
    }
    QString failure;
    if (!nameFinishedJob(jobFile, &m_lastFile, &failure)) {
        QFile::remove(jobFile);
        throw PrintError(QStringLiteral("The printer %1 could not finish printing: %2.").arg(Paths::outputFolder(), failure));
    }
}

void PrinterCanvas::abortDocument()
{
    if (m_job)
        m_job->abort();
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_job.reset();
    m_pdf.reset();
    m_pdfFile.reset();
    removeJobFile();
}

void PrinterCanvas::removeJobFile()
{
    if (!m_jobFile.isEmpty())
        QFile::remove(m_jobFile);
    m_jobFile.clear();
}

PainterRenderer PrinterCanvas::renderer() const
{
    const QPaintDevice& d = paintDevice();
    return PainterRenderer(*m_painter, d.logicalDpiX(), d.logicalDpiY());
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
