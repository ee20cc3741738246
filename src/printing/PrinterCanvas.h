#pragma once

#include "platform/PrintError.h"
#include "printing/Canvas.h"

#include <memory>
#include <stdexcept>

class PainterRenderer;
class PdfJobFile;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;

// The printer device: an installed (CUPS) printer by its device name, or the pseudo-printer
// "PDF", which writes each document to a new file in the output folder: print-0001.pdf, then
// print-0002.pdf and so on. A document is written under a temporary name (print-XXXXXX.part)
// and takes its number only once it has ended whole and reached the disk; an abandoned or failed
// one leaves nothing. A document begins on the device with the first thing drawn.
class PrinterCanvas : public Canvas
{
public:
    static QString pdfDeviceName() { return QStringLiteral("PDF"); }

    explicit PrinterCanvas(const QString& deviceName);
    ~PrinterCanvas() override;

    QString deviceName() const override { return m_device; }
    bool isPdf() const { return m_device == pdfDeviceName(); }
    // The file the last finished PDF document went to (empty for a real printer).
    QString lastOutputFile() const { return m_lastFile; }

    double pageWidth() const override;
    double pageHeight() const override;
    double scaleWidth() const override;
    double scaleHeight() const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;

protected:
    QSizeF measure(const CanvasFont& font, const QString& text) const override;
    void drawText(const CanvasText& text) override;
    void drawLine(const QPointF& from, const QPointF& to, int widthPixels, const QColor& color) override;
    void drawRect(const QRectF& rect, int widthPixels, const QColor& color, bool filled) override;
    void drawRotatedText(const CanvasRotatedText& text) override;
    void drawImage(const QImage& image, const QRectF& target) override;
    void startDocument() override;
    void startNextPage() override;
    void finishDocument() override;
    void abortDocument() override;
    void pageSetupChanged() override;

private:
    std::unique_ptr<QPrinter> makePrinter() const;
    void applyPageSetup(QPagedPaintDevice& device) const;
    QPrinter& device() const;
    // What is drawn on and measured: the PDF document's writer while one is open, else device().
    QPaintDevice& paintDevice() const;
    QRectF paperRect() const;
    QRectF printableRect() const;
    void startPdfDocument();
    static QString nextOutputFile();
    static QString newJobFile();
    // False with the system's reason in *error when the job cannot take a name.
    static bool nameFinishedJob(const QString& jobFile, QString* finalName, QString* error);
    void removeJobFile();
    PainterRenderer renderer() const;

    QString m_device;
    std::unique_ptr<QPrinter> m_setup;  // page metrics and measuring between documents
    std::unique_ptr<QPrinter> m_job;    // a real printer's document
    // A PDF document goes through a file of our own, so that a write that failed is seen.
    std::unique_ptr<PdfJobFile> m_pdfFile;
    std::unique_ptr<QPdfWriter> m_pdf;
    std::unique_ptr<QPainter> m_painter;
    QString m_jobFile;
    QString m_lastFile;
};
