#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

// The printer object the reports draw on, in twips (1440 to the inch) from the top-left corner
// of the printable area. Three devices implement it: a real printer or the PDF pseudo-printer
// (PrinterCanvas), the preview surface (PreviewCanvas) and, in tests, a recording canvas.
//
// The model is the original printer's: a current position that printing moves, a font whose
// name, size and flags persist across calls and pages, text measured on the device, lines and
// boxes drawn in the current line width (device pixels) and foreground colour.

struct BarcodeDrawing;

enum class Orientation { Portrait = 1, Landscape = 2 };
enum class PaperSize { Letter = 1, Legal = 5 };
// 2 turns the sheet on its long edge, 3 on its short edge.
enum class Duplex { Simplex = 1, LongEdge = 2, ShortEdge = 3 };

struct CanvasFont
{
    QString name = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;

    bool operator==(const CanvasFont&) const = default;
};

// What a device is asked to draw; all positions in twips.
struct CanvasText
{
    double x = 0;
    double y = 0;  // top of the text's line
    QString text;
    CanvasFont font;
    QColor color = Qt::black;
    bool transparent = true;
};

// Text drawn with a rotated font straight in device units (pixels), as the bills' notices do.
struct CanvasRotatedText
{
    int x = 0;
    int y = 0;
    int angle = 0;  // degrees, counter-clockwise
    QString text;
    CanvasFont font;  // face and size only; the face decides the weight
    QColor color = Qt::black;
};

class Canvas
{
public:
    Canvas() = default;
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Position
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }
    void setPosition(double x, double y) { m_x = x, m_y = y; }

    // The user scale's origin: the page's left and top edges in the scale's own twips. A left of
    // -200 and a top of -300 draw every item 200 twips right of and 300 twips below where it is
    // asked for (margins typed in a window). 0, 0 is the printable area's corner; the setting
    // persists across pages and documents until set again.
    double scaleLeft() const { return m_scaleLeft; }
    double scaleTop() const { return m_scaleTop; }
    void setScaleOrigin(double left, double top) { m_scaleLeft = left, m_scaleTop = top; }

    // Font and drawing state; all of it persists across calls, pages and documents.
    const CanvasFont& font() const { return m_font; }
    void setFont(const CanvasFont& font) { m_font = font; }
    QString fontName() const { return m_font.name; }
    void setFontName(const QString& name) { m_font.name = name; }
    double fontSize() const { return m_font.size; }
    void setFontSize(double points) { m_font.size = points; }
    bool fontBold() const { return m_font.bold; }
    void setFontBold(bool on) { m_font.bold = on; }
    bool fontItalic() const { return m_font.italic; }
    void setFontItalic(bool on) { m_font.italic = on; }
    bool fontUnderline() const { return m_font.underline; }
    void setFontUnderline(bool on) { m_font.underline = on; }
    bool fontStrikethru() const { return m_font.strikethru; }
    void setFontStrikethru(bool on) { m_font.strikethru = on; }
    // Text drawn without painting its background (the default), or on a white background.
    bool fontTransparent() const { return m_transparent; }
    void setFontTransparent(bool on) { m_transparent = on; }
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& color) { m_foreColor = color; }
    // Line width in device pixels.
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels) { m_drawWidth = pixels < 1 ? 1 : pixels; }

    // Text measured in the current font on this device, in twips. The height is one line of
    // the font (times the number of lines of a text holding line feeds). The bar-code fonts
    // "IDAutomationHC39M" and "BARS12" measure their bars.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QString()) const;
    // The text's width in the current font set at another size.
    double textWidthAt(const QString& text, double points) const;

    // Prints at the current position (its top-left corner) and ends the line: x goes back to
    // 0 and y moves down one line. An empty text only moves down.
    void printLine(const QString& text = QString());
    // Prints at the current position and stays on the line: x moves past the text.
    void printInline(const QString& text);

    // A rule between two points; the position ends at the second.
    void line(double x1, double y1, double x2, double y2);
    void lineTo(double x, double y) { line(m_x, m_y, x, y); }
    void lineRelative(double dx, double dy) { line(m_x, m_y, m_x + dx, m_y + dy); }
    // A rectangle's outline, or the rectangle filled, in the foreground colour; the position
    // ends at the second corner.
    void box(double x1, double y1, double x2, double y2);
    void fillBox(double x1, double y1, double x2, double y2);
    // Text with a rotated font, at a point in device units; the face and size given here
    // alone decide the font, the canvas font stays as it was.
    void rotatedText(int sizePoints, const QString& face, int angle, int x, int y, const QString& text);
    // A picture scaled into a rectangle (twips).
    void paintPicture(const QImage& image, double x, double y, double width, double height);

    // Pages. A new page is begun only when something is drawn on it, so a document ended right
    // after a page break has no blank last sheet. page() is the number of the page being drawn.
    virtual void newPage();
    void endDoc();
    void killDoc();
    int page() const { return m_page; }
    // True once the current document has begun on the device.
    bool documentStarted() const { return m_started; }

    // Page set-up: applies to the next document (or page, where the device allows).
    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation o);
    PaperSize paperSize() const { return m_paperSize; }
    void setPaperSize(PaperSize p);
    Duplex duplex() const { return m_duplex; }
    void setDuplex(Duplex d);

    // The sheet in the current orientation, and its printable area, in twips.
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
    virtual QString deviceName() const = 0;

protected:
    // Device work. Measuring returns the text's width and line height in twips.
    virtual QSizeF measure(const CanvasFont& font, const QString& text) const = 0;
    virtual void drawText(const CanvasText& text) = 0;
    virtual void drawLine(const QPointF& from, const QPointF& to, int widthPixels, const QColor& color) = 0;
    virtual void drawRect(const QRectF& rect, int widthPixels, const QColor& color, bool filled) = 0;
    virtual void drawRotatedText(const CanvasRotatedText& text) = 0;
    virtual void drawImage(const QImage& image, const QRectF& target) = 0;
    // A bar code printed in a bar-code font: by default its bars as filled rectangles and its
    // human-readable line as text.
    virtual void drawBarcode(const CanvasText& printed, const BarcodeDrawing& drawing);

    // Document and page events, in order: start, next page (once per page after the first),
    // then finish or abort.
    virtual void startDocument() {}
    virtual void startNextPage() {}
    virtual void finishDocument() {}
    virtual void abortDocument() {}
    virtual void pageSetupChanged() {}

    // Begins the document and any pages still owed before drawing.
    void ensurePage();
    void setPageNumber(int page) { m_page = page; }

private:
    void printText(const QString& text, bool endLine);
    void resetDocument();

    // A user position on the device.
    QPointF toDevice(double x, double y) const { return QPointF(x - m_scaleLeft, y - m_scaleTop); }

    double m_x = 0;
    double m_y = 0;
    double m_scaleLeft = 0;
    double m_scaleTop = 0;
    CanvasFont m_font;
    bool m_transparent = true;
    QColor m_foreColor = Qt::black;
    int m_drawWidth = 1;
    int m_page = 1;
    int m_pendingBreaks = 0;
    bool m_started = false;
    Orientation m_orientation = Orientation::Portrait;
    PaperSize m_paperSize = PaperSize::Letter;
    Duplex m_duplex = Duplex::Simplex;
};

// The paper in twips for a size and orientation (Letter 12240 x 15840 portrait).
QSizeF paperSizeTwips(PaperSize paper, Orientation orientation);

// The text without the last characters that would carry it from x past right, each shorter text
// measured by width: a text wider than its room loses its end rather than print over what stands
// beside it.
QString cutToWidth(QString text, double x, double right, const std::function<double(const QString&)>& width);
// The same measured on the canvas, in its current font.
QString cutToWidth(const Canvas& c, const QString& text, double x, double right);

// The text cut only where it would otherwise reach what begins at neighbour: it keeps a blank's
// width (in its own font) clear of it, and a text that ends that far short prints whole.
QString cutShortOf(const QString& text, double x, double neighbour, const std::function<double(const QString&)>& width);
QString cutShortOf(const Canvas& c, const QString& text, double x, double neighbour);

// The text broken into lines that each fit in room, measured by width: a line ends after a word
// where the words up to it fit, the blanks there kept at its end (they ink nothing and are not
// measured), else within a word between two letters (a pair of surrogates, a letter and its marks
// stay together), and a letter wider than room stands alone on its line. The lines joined are the
// text; a text that fits is its one line, the empty text one empty line.
QStringList wrapToWidth(const QString& text, double room, const std::function<double(const QString&)>& width);
// The same measured on the canvas, in its current font.
QStringList wrapToWidth(const Canvas& c, const QString& text, double room);

// A configured name that heads a column prints whole where it can: at the font size given when it
// ends a blank short of neighbour, else a point or two smaller, and cut (cutShortOf) only at the
// smallest of them. width measures a text at a font size.
struct FittedText
{
    QString text;
    double fontSize = 0;
};
FittedText fitShortOf(const QString& text, double x, double neighbour, double fontSize,
                      const std::function<double(const QString&, double)>& width);

// A figure (an amount, a count) ending at x prints whole: at the font size given when it begins a
// blank (in its own font) clear of left, the right end of what stands before it or a rule; else a
// whole point or two smaller; and where even that would touch, smaller by whole points down to
// FigureFloorPoints (the smallest size a figure still reads at), printed whole at that size whatever
// it touches. A figure is never cut; blanks padding it on the left (a mask's) are not measured.
inline constexpr double FigureFloorPoints = 5;
FittedText fitEndingAt(const QString& figure, double x, double left, double fontSize,
                       const std::function<double(const QString&, double)>& width);

// fitShortOf measured on the canvas: its current font at the sizes tried, from its current size.
FittedText fitShortOf(const Canvas& c, const QString& text, double x, double neighbour);
// fitShortOf for a text whose end must print whole (a mailing line's state and ZIP code): head and
// tail set smaller together, and at the smallest size only head loses its last characters (and
// the blanks they leave at its end); tail prints whole even where it alone is too wide.
FittedText fitKeepingEnd(const QString& head, const QString& tail, double x, double neighbour, double fontSize,
                         const std::function<double(const QString&, double)>& width);
FittedText fitKeepingEnd(const Canvas& c, const QString& head, const QString& tail, double x, double neighbour);
// How a text is measured at a font size.
using TextMeasure = std::function<double(const QString&, double)>;
// A text of the data file printed from x on the current line within its space, short of
// neighbour: whole at the current size where it fits, else a point or two smaller, and cut only at
// the smallest (fitShortOf); with kept, its end, which prints whole (fitKeepingEnd). The blanks
// that pad a text's end ink nothing: where it does not fit whole, only what they pad must find
// room. Measured by measure, else on the canvas in its current font; printed by printFittedAt,
// which ends the line unless told otherwise.
void printWithin(Canvas& c, double x, double neighbour, const QString& text, const QString& kept = QString(),
                 bool endLine = true, const TextMeasure& measure = nullptr);
// A text of the data file centred between the x positions left and right, inside that space, a
// blank clear of either (and of the ink that rules drawn on them bring inside, inset): fitShortOf,
// then centred at the size it was set, its width rounded to whole twips where the page centres so.
// A text that fits stands where centring it always put it. Ends the line.
void printCentredBetween(Canvas& c, const QString& text, double left, double right, double inset = 0,
                         bool wholeTwips = false);
// The same on the line at y, centred in the band of width twips that begins at left, its width in
// whole twips: as the bills centre a text.
void printCentredInWidth(Canvas& c, double left, double width, double y, const QString& text);
// A fitted text printed from x on the current line, at its own size with its foot on the foot of
// the current font's line, so that a text set smaller keeps its line and what follows keeps its
// place; the canvas's font size and y are left as they were, then the line ends (x back to 0, y one
// line of the current font down) unless told otherwise. A text at the current size prints just as
// printLine or printInline print it.
void printFittedAt(Canvas& c, double x, const FittedText& text, bool endLine = true);
