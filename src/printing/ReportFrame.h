#pragma once

// The frame every printed and previewed report is built on. A report supplies what it draws;
// the frame supplies the rest, the same for every report:
//
//   - the copies prompt (AskCopies with the report's texts);
//   - the print job (RunPrintJob): the Letter printer, page set-up, copies as documents of their
//     own or as one document, the end of the run without a blank last sheet, a failure abandoned
//     (killDoc) and shown, the unattended mode (one copy, no prompt, no completion message);
//   - the pages (ReportPages): the page start under FirstPage and ReportPageNumber on the printer
//     and on the growing preview surface, the page-full test, the room left for a block that
//     must not be split, and the printer's measures that a preview uses for fitting;
//   - placing texts (at x, ending at x, centred on x or on the page) and full-width rules;
//   - FixedLine, the fixed-width line of the Courier reports (texts at 1-based columns,
//     FormatRightAligned fields);
//
// A report draws one copy in a function of a ReportPages&; the same function serves the print
// run and the preview, the differences being what ReportPages tells it.

#include "common/Currency.h"
#include "platform/Dialogs.h"
#include "printing/Canvas.h"

#include <QString>
#include <QVector>
#include <exception>
#include <functional>

class PreviewCanvas;
class PrintError;

// ---- The copies prompt ------------------------------------------------------------------------

// The texts of one copies prompt. The answer's errors are the receipts' for every prompt
// ("Number Of Receipts Must Be Numeric.", "Invalid Number Of Receipts. ...", title "Print Receipt").
struct CopiesPrompt
{
    QString prompt;          // the input box's text
    QString title;           // the input box's title, and the not-printed message's
    QString defaultAnswer;
    QString cancelQuestion;  // asked on an empty answer or Cancel
    QString cancelTitle;
    QString notPrinted;      // shown when the cancel is confirmed
    // An answer of blanks only: empty like Cancel (the receipts), or not numeric (the reports).
    bool blanksAreEmpty = false;
};

inline constexpr int CopiesCancelled = -1;

// Asks until the answer is usable: the number of copies, 0 to 9 (a fraction taken to the nearest
// whole number, halves to the even one), or CopiesCancelled once the cancel was confirmed and the
// not-printed message shown.
int AskCopies(const CopiesPrompt& prompt);

// The distribution reports' prompt ("Enter the number of distribution reports to print:", "3").
const CopiesPrompt& DistributionReportCopies();

// ---- The pages --------------------------------------------------------------------------------

// Which page number a report prints: the program-wide ReportPageNumber (the distribution
// reports), or the printer's own count of the document's pages (the refund lists print it, the
// preview has none of its own and shows ReportPageNumber), or the printer's count on paper and
// the run's own count on the preview, ReportPageNumber left alone (the homestead reports).
enum class PageCounter { Report, Device, Own };

// The pages of one run, on the printer or on the preview surface.
class ReportPages
{
public:
    // A print run: draws and measures on the printer.
    static ReportPages onPrinter(Canvas& printer, PageCounter counter = PageCounter::Report);
    // A preview: draws on the surface; fitting and the centring that the report does by the
    // printer's measures use the printer (in the surface's current font).
    static ReportPages onPreview(PreviewCanvas& surface, Canvas& printer, PageCounter counter = PageCounter::Report);

    Canvas& canvas() const { return *m_canvas; }
    Canvas& printer() const { return *m_printer; }
    bool isPreview() const { return m_surface != nullptr; }

    // A new copy (or the preview) begins: FirstPage set, ReportPageNumber 1.
    void beginCopy();
    // The page start of a page header: the first of a copy clears FirstPage and draws on the
    // sheet begun; any later one starts a new sheet (on the preview the surface grows one page
    // and y moves to its old bottom) and adds 1 to ReportPageNumber.
    void startPage();
    bool firstPage() const { return m_firstPage; }
    // The number the page header prints.
    int pageNumber() const;

    // W: the scale width of the canvas.
    double width() const { return m_canvas->scaleWidth(); }
    // The page bottom of the page-full test: the sheet's height on the printer, the surface's
    // present height on the preview.
    double pageBottom() const;
    // True when y is beyond the page bottom less the margin (y at the limit still fits).
    bool pageFull(double margin) const;
    // The lowest y that drawing may reach on this page: the printable bottom of the sheet (on
    // the preview the same distance above the surface's bottom as the sheet's unprintable strip).
    double printableBottom() const;
    // True when a unit of that height, drawn from the current y, stays above the printable bottom.
    bool fits(double height) const;

    // Text widths and W by the printer's measures, in the canvas's current font.
    double printerTextWidth(const QString& text) const;
    double printerWidth() const { return m_printer->scaleWidth(); }

private:
    ReportPages() = default;

    Canvas* m_canvas = nullptr;
    Canvas* m_printer = nullptr;
    PreviewCanvas* m_surface = nullptr;
    PageCounter m_counter = PageCounter::Report;
    bool m_firstPage = true;
    int m_ownPage = 1;
};

// ---- Placing texts ----------------------------------------------------------------------------

// Each prints at the canvas's current y and stays on the line unless endLine.
void printAt(Canvas& c, double x, const QString& text, bool endLine = false);
void printEndingAt(Canvas& c, double x, const QString& text, bool endLine = false);
void printCentredOn(Canvas& c, double x, const QString& text, bool endLine = false);
// Centred on the canvas's scale width.
void printCentred(Canvas& c, const QString& text, bool endLine = true);
// A rule across the full scale width at the current y, from the left edge.
void rule(Canvas& c);
// Whole lines of a fixed-pitch report, each from the left edge and ended.
void printFixedLines(Canvas& c, const QStringList& lines);
// The text cut to end at or before right (cutToWidth), widths by the pages' printer measures.
QString cutToWidth(const ReportPages& pages, const QString& text, double x, double right);
// cutShortOf and fitShortOf by the pages' printer measures, in the canvas's current font.
QString cutShortOf(const ReportPages& pages, const QString& text, double x, double neighbour);
FittedText fitShortOf(const ReportPages& pages, const QString& text, double x, double neighbour);
// fitKeepingEnd by the pages' printer measures, in the canvas's current font: tail prints whole.
FittedText fitKeepingEnd(const ReportPages& pages, const QString& head, const QString& tail, double x,
                         double neighbour);
// printWithin on the pages' canvas, measured by their printer; the line goes on unless told
// otherwise. A text that fits prints just as printAt prints it.
void printWithin(const ReportPages& pages, double x, double neighbour, const QString& text, bool endLine = false);
// Where the widest of lines centred on the canvas's scale width begins, each measured in the canvas's
// face at size, bold or not: what stands before them on their lines ends a blank short of it.
double centredLeft(Canvas& c, const QStringList& lines, double size, bool bold);
// A text of the data file centred on x between what ends at left and what begins at right: whole where
// it stands a blank clear of both, else set smaller, then cut (fitShortOf), in the room the nearer of
// the two leaves it on either side, so that it stays centred on x. By the pages' printer measures.
FittedText fitCentredOn(const ReportPages& pages, const QString& text, double x, double left, double right);
// A text of the data file ending at x, a blank clear of left (the end of what stands before it, or a
// box's edge): fitShortOf from left to x, printed ending at x at the size it was set (its width rounded
// to whole twips where the page places it so). A text that fits prints just as printEndingAt prints it.
void printEndingWithin(const ReportPages& pages, double x, double left, const QString& text, bool endLine = false,
                       bool wholeTwips = false);
// fitEndingAt by the pages' printer measures, in the canvas's current font.
FittedText fitEndingAt(const ReportPages& pages, const QString& figure, double x, double left);
// A fitted text ending at x, at its own size on the line of the canvas's font (the two share their
// foot); the canvas's font size is left as it was.
void printEndingAt(Canvas& c, double x, const FittedText& text, bool endLine = false);
// A figure ending at x, fitted (fitEndingAt) to stay clear of left, printed so.
void printFigureEndingAt(const ReportPages& pages, double x, const QString& figure, double left,
                         bool endLine = false);

// ---- Fixed-width lines ------------------------------------------------------------------------

// One line of a fixed-pitch report, built left to right or at 1-based columns; writing past the
// end pads with blanks, writing over earlier text replaces it.
class FixedLine
{
public:
    FixedLine() = default;
    explicit FixedLine(const QString& start) : m_text(start), m_printed(start) {}

    // The text from column on (1 = the first character).
    FixedLine& at(int column, const QString& text);
    // The text left-justified in a field of width characters, cut at its width.
    FixedLine& field(int column, int width, const QString& text);
    // The value through FormatRightAligned with the mask, at column (right-aligned in the mask's width).
    // A figure wider than its field stands whole in text(), as it always has; printed by
    // printFixedLines it is set apart instead: its field stays blank in the line and the figure is
    // printed on its own, ending where the field ends, a point or two smaller (fitEndingAt) so that it
    // stays clear of the column before the field.
    FixedLine& amount(int column, Currency value, const QString& mask);
    FixedLine& count(int column, qint64 value, const QString& mask);
    // A formatted figure right-aligned in a field of width characters at column, set apart as above.
    FixedLine& figure(int column, int width, const QString& formatted);
    // Appended at the end.
    FixedLine& operator<<(const QString& text);
    FixedLine& operator<<(const char* text) { return *this << QString::fromUtf8(text); }

    int length() const { return int(m_text.size()); }
    const QString& text() const { return m_text; }
    operator QString() const { return m_text; }

    // A figure wider than its field, and the line as printed: those fields left blank.
    struct WideFigure
    {
        int column = 1;
        int width = 0;
        QString text;
    };
    const QVector<WideFigure>& wideFigures() const { return m_wide; }
    const QString& printedText() const { return m_printed; }

private:
    static void write(QString& line, int column, const QString& text);

    QString m_text;
    QString m_printed;
    QVector<WideFigure> m_wide;
};

// A fixed-width line built left to right: texts, and figures each right-aligned in its mask's width
// (set apart where wider, as FixedLine::amount); what follows a figure starts after its field.
class FixedRow
{
public:
    explicit FixedRow(const QString& start) : m_line(start), m_next(int(start.size()) + 1) {}
    FixedRow& text(const QString& t);
    FixedRow& amount(Currency v, const QString& mask);
    // Amounts with a blank between each.
    FixedRow& amounts(std::initializer_list<Currency> values, const QString& mask);
    FixedRow& count(qint64 n, const QString& mask);
    operator FixedLine() const { return m_line; }

private:
    FixedLine m_line;
    int m_next;
};

// Each line from x (the left edge unless given), ended, its wide figures set apart.
void printFixedLine(const ReportPages& pages, const FixedLine& line, double x = 0);
void printFixedLines(const ReportPages& pages, const QVector<FixedLine>& lines);

// A run of blanks.
inline QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// ---- The print job ----------------------------------------------------------------------------

struct PrintJob
{
    QString title;                          // title of the completion and failure messages
    const CopiesPrompt* copies = nullptr;   // nullptr: one copy, no prompt
    bool unattended = false;                // one copy, no prompt, no completion message
    Orientation orientation = Orientation::Landscape;
    PaperSize paper = PaperSize::Letter;
    int lineWidth = 5;                      // device pixels
    CanvasFont font;                        // set with italic, strike-through and underline off
    bool copiesAsDocuments = false;         // each copy its own document, else one, each copy from a new page
    QString completionText = QStringLiteral("Printing Complete.");
    DialogIcon completionIcon = DialogIcon::None;
    PageCounter counter = PageCounter::Report;
    // An integrity stop ends the document begun, so what was drawn comes out, instead of
    // abandoning it.
    bool stopEndsDocument = false;
    // A run over the whole file: from after the copies and the printer on (so that a value written
    // while a box waited counts), what its statements read is judged over the whole file
    // (WholeFileRun); a value beyond the table is shown under the title and ends the run Refused,
    // the document abandoned.
    bool wholeFile = false;
};

enum class RunEnd
{
    Completed,   // printed (or 0 copies) and ended; the completion message shown unless unattended
    Cancelled,   // the copies prompt was cancelled
    NoPrinter,   // no Letter printer: "Printer Error" shown
    Stopped,     // prepare said stop, or the drawing threw RunStopped (each showed its own message)
    Refused,     // what it read held a value beyond the table: shown, nothing printed
    Failed,      // the job failed midway: abandoned and shown
};

// Thrown by a copy's drawing once it has shown why the run cannot go on (an integrity stop): the
// document is abandoned, the run ends Stopped and nothing more is shown.
struct RunStopped : std::exception
{
    const char* what() const noexcept override { return "run stopped"; }
};

// The job: copies (unless unattended or without a prompt), the Letter printer, then prepare
// (after the printer is chosen, before the first copy; false stops the run), then each copy
// drawn by drawCopy on the set-up printer, then the end of the job and the completion message.
// A failure while drawing (a database or printer error) abandons the document and is shown.
RunEnd RunPrintJob(const PrintJob& job, const std::function<bool()>& prepare,
                   const std::function<void(ReportPages&, int copy)>& drawCopy);

// The text a failed run shows: a printer's or the database's own message, else what() as is.
QString failureText(const std::exception& e);

// A job the printer failed outside RunPrintJob: the document is abandoned and the printer's own
// message shown under "Printer Error"; the window goes on as before the job.
void ShowPrintFailure(Canvas& printer, const PrintError& failure);
// A run over the whole file that a value beyond the table stopped: the document begun is abandoned
// and the judgement's words are shown under the run's title.
void ShowRefusedRun(Canvas& printer, const QString& title, const QString& words);
