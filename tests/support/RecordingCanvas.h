#pragma once

#include "printing/Canvas.h"

#include <QImage>
#include <QVector>

#include <algorithm>

// A canvas that keeps everything drawn on it: every text run with its position and font, every
// line, box and picture, and the page breaks and documents. It measures text with the real
// fonts (as a 1440-dot device, so one pixel is one twip) and has the page of a 600-dot letter
// printer with quarter-inch margins unless told otherwise.
class RecordingCanvas : public Canvas
{
public:
    struct Text
    {
        int document = 0;  // 0 for the first document
        int page = 1;      // sheet within its document
        double x = 0;
        double y = 0;
        QString text;
        CanvasFont font;
        QColor color;
        bool transparent = true;
        int angle = 0;         // rotated text only, with x and y in device pixels
        bool rotated = false;
        bool barcode = false;  // printed in a bar-code font (its bars are boxes with bar set)
        bool readable = false; // the human-readable line under a bar code
    };
    struct Line
    {
        int document = 0;
        int page = 1;
        QPointF from, to;
        int width = 1;
        QColor color;
    };
    struct Box
    {
        int document = 0;
        int page = 1;
        QRectF rect;
        int width = 1;
        QColor color;
        bool filled = false;
        bool bar = false;  // a bar of a bar code
    };
    struct Picture
    {
        int document = 0;
        int page = 1;
        QRectF rect;
        QSize size;
    };
    struct Document
    {
        int pages = 0;
        bool finished = false;
        bool killed = false;
        Orientation orientation = Orientation::Portrait;
        PaperSize paper = PaperSize::Letter;
        Duplex duplex = Duplex::Simplex;
    };

    explicit RecordingCanvas(QString deviceName = QStringLiteral("Recorder"), int dpi = 600);

    // The printable area's margins (twips); the page follows paper size and orientation.
    void setMargins(double margin) { m_margin = margin; }

    const QVector<Text>& texts() const { return m_texts; }
    const QVector<Line>& lines() const { return m_lines; }
    const QVector<Box>& boxes() const { return m_boxes; }
    const QVector<Picture>& pictures() const { return m_pictures; }
    const QVector<Document>& documents() const { return m_documents; }
    // Nothing came out: every document begun was abandoned before its end.
    bool nothingPrinted() const
    {
        return std::all_of(m_documents.cbegin(), m_documents.cend(),
                           [](const Document& d) { return d.killed && !d.finished; });
    }

    // Texts as printed (bar-code texts included, their readable lines not), in drawing order.
    QStringList printedTexts() const;
    // The first text run equal to the text, or nullptr.
    const Text* find(const QString& text) const;
    // The bars of the n-th bar code drawn (0 first), left to right.
    QVector<QRectF> barsOf(int barcodeIndex) const;
    // Where a recorded text stands on its page, in twips: from its top-left corner, its width
    // without leading and trailing blanks by one line of its font (a rule of underscores only the
    // strip it inks); a rotated text turned about its point.
    QRectF extentOf(const Text& t) const;
    // Every pair of texts on one page whose extents cross (a text over another, or over a bar code's
    // bars; a bar code's own text is its bars), each as "page N: 'a' over 'b'". Extents that only touch, or share a thin strip of a
    // line's height (lines set closer than their font's full height), do not count.
    QStringList overprinted() const;
    // Texts that run together or into a rule, by their ink (the glyphs' own bounds), on one page:
    // every pair on one line (sharing most of the thinner's line height) whose inks touch, cross or
    // stand less than gap twips apart, as "page N: 'a' against 'b'" (the left one first), and any
    // other pair whose inks cross (a text printed on from where another ended that begins with a
    // blank or a stop, as a sentence's next words do, is one run with it and not counted, as are the
    // dashes of a rule printed one after another); then every text whose ink a rule or a box's edge crosses,
    // touches or passes less than gap beside (left or right), as "page N: 'a' against rule
    // (x1, y1)-(x2, y2)" or "... box (x1, y1)-(x2, y2)". Bar codes' bars are left out; the default
    // gap is one point.
    QStringList runTogether(double gap = 20) const;
    // A recorded text's ink: its glyphs' tight bounds on the page, in twips (a rotated text's extent).
    QRectF inkOf(const Text& t) const;
    // The printable area of a document's pages, from its corner, in twips.
    QRectF printableArea(int document) const;
    // Whatever leaves its document's printable area: every text by its extent (blank ones left out,
    // a bar code by its bars), rule, box and picture, each as "page N: 'a' past the left edge" (or
    // right, top, bottom; several joined by ", "), a rule, box, bar or picture named by its corners,
    // and "document D, page N" from the second document on.
    QStringList pastPrintableEdge() const;
    // The lowest bottom of whatever was drawn (texts by their extent, blank ones left out), in twips.
    double lowestDrawn() const;
    // Sheets of the last document, 0 when none was begun.
    int pageCount() const { return m_documents.isEmpty() ? 0 : m_documents.last().pages; }
    void clearRecording();
    // Lets go of what was drawn on a page when the next one starts (documents are kept), so a
    // whole duplicate drawn on it takes the memory of one page.
    void keepCurrentPageOnly(bool keep) { m_currentPageOnly = keep; }

    double pageWidth() const override;
    double pageHeight() const override;
    double scaleWidth() const override;
    double scaleHeight() const override;
    double twipsPerPixelX() const override { return 1440.0 / m_dpi; }
    double twipsPerPixelY() const override { return 1440.0 / m_dpi; }
    QString deviceName() const override { return m_device; }

protected:
    QSizeF measure(const CanvasFont& font, const QString& text) const override;
    void drawText(const CanvasText& text) override;
    void drawLine(const QPointF& from, const QPointF& to, int widthPixels, const QColor& color) override;
    void drawRect(const QRectF& rect, int widthPixels, const QColor& color, bool filled) override;
    void drawRotatedText(const CanvasRotatedText& text) override;
    void drawImage(const QImage& image, const QRectF& target) override;
    void drawBarcode(const CanvasText& printed, const BarcodeDrawing& drawing) override;
    void startDocument() override;
    void startNextPage() override;
    void finishDocument() override;
    void abortDocument() override;

private:
    Text recorded(const CanvasText& t) const;
    int doc() const { return int(m_documents.size()) - 1; }
    int sheet() const { return m_documents.isEmpty() ? 0 : m_documents.last().pages; }

    QString m_device;
    int m_dpi;
    double m_margin = 360;
    QImage m_measureDevice;
    bool m_inBarcode = false;
    bool m_currentPageOnly = false;
    int m_barcodeCount = 0;
    QVector<int> m_barcodeOfBox;
    QVector<Text> m_texts;
    QVector<Line> m_lines;
    QVector<Box> m_boxes;
    QVector<Picture> m_pictures;
    QVector<Document> m_documents;
};
