/*
 * Takes a report from the copies prompt to the end of its print job, and supplies the page state
 * and text placement its drawing code calls. RunPrintJob hands one ReportPages to the drawing
 * function, once per copy. That object holds the canvas drawn on and the printer whose measures
 * decide fitting; in a print run they are the same object. beginCopy must precede a copy's first
 * startPage, which relies on the flag and numbers it sets. ReportPageNumber is program-wide, so
 * runs drawn in turns would disturb each other's count. Fixed-width lines are built as strings and
 * reach the canvas in printFixedLine.
 */
#include "printing/ReportFrame.h"
#include "db/ColumnCheck.h"
#include "db/DatabaseConnection.h"
#include "db/ReadJudgement.h"
#include "platform/KeepAnswering.h"
#include "db/InsideStatements.h"

#include "common/Format.h"
#include "common/Rounding.h"
#include "platform/Dialogs.h"
#include "platform/PrintError.h"
#include "platform/ProgramState.h"
#include "printing/PreviewCanvas.h"
#include "printing/PrinterSettings.h"
#include "printing/Printers.h"
#include "db/DbError.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

// ---- The copies prompt

int AskCopies(const CopiesPrompt& p)
{
    const QString errorTitle = QStringLiteral("Print Receipt");
    for (;;) {
        const std::optional<QString> answer = dialogs().input(p.title, p.prompt, p.defaultAnswer);
        // A cancelled box gives no value; turned into an empty text, it takes the same branch as
        // an empty answer.
        QString text = answer.value_or(QString());
        // With the flag off, an answer of blanks keeps its length, so it gets past the empty test
        // and goes on to the numeric one.
        if (p.blanksAreEmpty)
            text = text.trimmed();
        if (text.isEmpty()) {
            if (dialogs().message(p.cancelTitle, p.cancelQuestion, DialogIcon::Question, DialogButtons::YesNo)
                == DialogAnswer::Yes) {
                dialogs().message(p.title, p.notPrinted, DialogIcon::Exclamation, DialogButtons::Ok);
                return CopiesCancelled;
            }
            // A cancel that is not confirmed asks again from the start, with the default answer
            // filled in.
            continue;
        }
        if (!IsNumericText(text)) {
            dialogs().message(errorTitle, QStringLiteral("Number Of Receipts Must Be Numeric."),
                              DialogIcon::Exclamation, DialogButtons::Ok);
            continue;
        }
        // Rounding comes before the range test, so the limits apply to the whole number: 9.4
        // becomes 9 and is taken, 9.5 becomes 10 and is refused, 2.5 becomes 2, and -0.5 becomes
        // zero copies.
        const double copies = RoundHalfEven(text.trimmed().toDouble(), 0);
        if (copies < 0 || copies > 9) {
            dialogs().message(errorTitle, QStringLiteral("Invalid Number Of Receipts. Number must be between 0 and 9."),
                              DialogIcon::Exclamation, DialogButtons::Ok);
            continue;
        }
        // Zero is a valid answer, so a caller must compare with CopiesCancelled (-1) to detect a
        // cancel.
        return int(copies);
    }
}

const CopiesPrompt& DistributionReportCopies()
{
    // Built on the first call and kept until the program ends, so a PrintJob may hold a pointer to
    // it.
    static const CopiesPrompt prompt{
        QStringLiteral("Enter the number of distribution reports to print:"),
        QStringLiteral("Print Distribution Report"),
        QStringLiteral("3"),
        QStringLiteral("Are you sure you want to cancel the printing of this report?"),
        QStringLiteral("Cancel Print Distribution Report"),
        QStringLiteral("Distribution Report NOT printed."),
        false,
    };
    return prompt;
}

// ---- The pages

ReportPages ReportPages::onPrinter(Canvas& printer, PageCounter counter)
{
    // m_surface stays null here, and that is what isPreview and the page-bottom measures test. The
    // canvases are borrowed, not owned, and must outlive the pages.
    ReportPages p;
    p.m_canvas = &printer;
    p.m_printer = &printer;
    p.m_counter = counter;
    return p;
}

ReportPages ReportPages::onPreview(PreviewCanvas& surface, Canvas& printer, PageCounter counter)
{
    // The surface is kept twice: as the canvas to draw on, and under its own type for
    // surfaceHeight, which the page-bottom measures need.
    ReportPages p;
    p.m_canvas = &surface;
    p.m_printer = &printer;
    p.m_surface = &surface;
    p.m_counter = counter;
    return p;
}

void ReportPages::beginCopy()
{
    m_firstPage = true;
    m_ownPage = 1;
    // Under Own the program-wide number is left alone here and in startPage, so such a run does
    // not change the count another report sees.
    if (m_counter != PageCounter::Own)
        ReportPageNumber = 1;
}

void ReportPages::startPage()
{
    // The first call of a copy only clears the flag, since its sheet is already begun. Three calls
    // after beginCopy thus make two new pages and leave the counter at 3.
    if (m_firstPage) {
        m_firstPage = false;
        return;
    }
    m_canvas->newPage();
    ++m_ownPage;
    if (m_counter != PageCounter::Own)
        ++ReportPageNumber;
}

int ReportPages::pageNumber() const
{
    // Device and Own both take the printer's count on paper. On a preview they part: Device falls
    // back to ReportPageNumber, Own gives m_ownPage. Report uses ReportPageNumber in both cases.
    if (m_counter != PageCounter::Report && !isPreview())
        return m_canvas->page();
    return m_counter == PageCounter::Own ? m_ownPage : ReportPageNumber;
}

double ReportPages::pageBottom() const
{
    // The preview's height is read afresh at each call because the surface grows with its pages; a
    // value kept from before startPage would be the old page's bottom.
    return m_surface ? m_surface->surfaceHeight() : m_canvas->pageHeight();
}

bool ReportPages::pageFull(double margin) const
{
    // With a bottom of 15000 and a margin of 1000, y = 14000 is not yet full and 14001 is.
    return m_canvas->currentY() > pageBottom() - margin;
}

double ReportPages::printableBottom() const
{
    // The surface has no unprintable strip of its own, so the printer's is taken off. With a page
    // height of 15800, a scale height of 15300 and a surface of 31600, the strip is 500 and the
    // limit 31100.
    if (m_surface)
        return m_surface->surfaceHeight() - (m_printer->pageHeight() - m_printer->scaleHeight());
    return m_canvas->scaleHeight();
}

bool ReportPages::fits(double height) const
{
    return m_canvas->currentY() + height <= printableBottom();
}

double ReportPages::printerTextWidth(const QString& text) const
{
    // In a print run the canvas is the printer and already has the right font, so no swap is
    // needed.
    if (m_printer == m_canvas)
        return m_canvas->textWidth(text);
    // The printer's own font is left as it was: measure in the report's font, then put it back.
    const CanvasFont kept = m_printer->font();
    m_printer->setFont(m_canvas->font());
    const double w = m_printer->textWidth(text);
    m_printer->setFont(kept);
    return w;
}

// ---- Placing texts

namespace {

void printFrom(Canvas& c, double x, const QString& text, bool endLine)
{
    c.setCurrentX(x);
    if (endLine)
        c.printLine(text);
    else
        c.printInline(text);
}

} // namespace

void printAt(Canvas& c, double x, const QString& text, bool endLine)
{
    printFrom(c, x, text, endLine);
}

void printEndingAt(Canvas& c, double x, const QString& text, bool endLine)
{
    // The width is taken in the font set at this moment, so a caller must set the font before the
    // call, not after it.
    printFrom(c, x - c.textWidth(text), text, endLine);
}

void printCentredOn(Canvas& c, double x, const QString& text, bool endLine)
{
    // With x = 5000 and a width of 1200 the text starts at 4400.
    printFrom(c, x - c.textWidth(text) / 2, text, endLine);
}

void printCentred(Canvas& c, const QString& text, bool endLine)
{
    printFrom(c, (c.scaleWidth() - c.textWidth(text)) / 2, text, endLine);
}

void rule(Canvas& c)
{
    const double y = c.currentY();
    c.line(0, y, c.scaleWidth(), y);
}

void printFixedLines(Canvas& c, const QStringList& lines)
{
    // x is set once, before the first line; the later lines start where printLine leaves it.
    c.setCurrentX(0);
    for (const QString& l : lines)
        c.printLine(l);
}

QString cutToWidth(const ReportPages& pages, const QString& text, double x, double right)
{
    return cutToWidth(text, x, right, [&pages](const QString& t) { return pages.printerTextWidth(t); });
}

QString cutShortOf(const ReportPages& pages, const QString& text, double x, double neighbour)
{
    return cutShortOf(text, x, neighbour, [&pages](const QString& t) { return pages.printerTextWidth(t); });
}

namespace {

// The pages' printer measure of a text at a font size, the canvas's font otherwise as it is.
std::function<double(const QString&, double)> printerWidthAt(const ReportPages& pages)
{
    // The size is changed on the canvas, not on the printer, because printerTextWidth hands the
    // canvas's font to the printer when the two differ. The function returned refers to pages,
    // which must outlive it.
    return [&pages](const QString& t, double at) {
        Canvas& c = pages.canvas();
        const double size = c.fontSize();
        c.setFontSize(at);
        const double w = pages.printerTextWidth(t);
        c.setFontSize(size);
        return w;
    };
}

} // namespace

FittedText fitShortOf(const ReportPages& pages, const QString& text, double x, double neighbour)
{
    return fitShortOf(text, x, neighbour, pages.canvas().fontSize(), printerWidthAt(pages));
}

FittedText fitKeepingEnd(const ReportPages& pages, const QString& head, const QString& tail, double x,
                         double neighbour)
{
    return fitKeepingEnd(head, tail, x, neighbour, pages.canvas().fontSize(), printerWidthAt(pages));
}

void printWithin(const ReportPages& pages, double x, double neighbour, const QString& text, bool endLine)
{
    printWithin(pages.canvas(), x, neighbour, text, QString(), endLine, printerWidthAt(pages));
}

double centredLeft(Canvas& c, const QStringList& lines, double size, bool bold)
{
    const CanvasFont kept = c.font();
    c.setFontSize(size);
    c.setFontBold(bold);
    double left = c.scaleWidth();
    for (const QString& line : lines)
        left = std::min(left, (c.scaleWidth() - c.textWidth(line)) / 2);
    c.setFont(kept);
    return left;
}

FittedText fitCentredOn(const ReportPages& pages, const QString& text, double x, double left, double right)
{
    // The nearer neighbour sets the room on both sides. With x = 5000, left = 3000 and right =
    // 6500, half is 1500; a blank 100 wide gives a room from 3600 to 6500, and as fitShortOf keeps
    // a blank clear on the right, the text can span 3600 to 6400, even about x.
    const double half = std::min(x - left, right - x);
    return fitShortOf(pages, text, x - half + pages.printerTextWidth(QStringLiteral(" ")), x + half);
}

void printEndingWithin(const ReportPages& pages, double x, double left, const QString& text, bool endLine,
                       bool wholeTwips)
{
    Canvas& c = pages.canvas();
    const FittedText fitted = fitShortOf(pages, text, left, x);
    // Fitting goes by the printer's measures, but the starting point needs the canvas's own width
    // at the fitted size, or on a preview the text would miss x.
    double width = c.textWidthAt(fitted.text, fitted.fontSize);
    if (wholeTwips)
        width = std::round(width);
    printFittedAt(c, x - width, fitted, endLine);
}

FittedText fitEndingAt(const ReportPages& pages, const QString& figure, double x, double left)
{
    return fitEndingAt(figure, x, left, pages.canvas().fontSize(), printerWidthAt(pages));
}

void printEndingAt(Canvas& c, double x, const FittedText& text, bool endLine)
{
    printFittedAt(c, x - c.textWidthAt(text.text, text.fontSize), text, endLine);
}

void printFigureEndingAt(const ReportPages& pages, double x, const QString& figure, double left, bool endLine)
{
    printEndingAt(pages.canvas(), x, fitEndingAt(pages, figure, x, left), endLine);
}

// ---- Fixed-width lines

void FixedLine::write(QString& line, int column, const QString& text)
{
    // Columns count from 1 and string positions from 0; a column below 1 is taken as the first.
    const int start = qMax(0, column - 1);
    if (line.size() < start)
        line = line.leftJustified(start, QLatin1Char(' '));
    // No more is replaced than the line still holds, so a longer text extends it: "xyz" at column
    // 5 of "ABCDEF" gives "ABCDxyz".
    line.replace(start, qMin<qsizetype>(text.size(), line.size() - start), text);
}

FixedLine& FixedLine::at(int column, const QString& text)
{
    write(m_text, column, text);
    write(m_printed, column, text);
    return *this;
}

FixedLine& FixedLine::field(int column, int width, const QString& text)
{
    return at(column, text.left(width).leftJustified(width, QLatin1Char(' ')));
}

FixedLine& FixedLine::figure(int column, int width, const QString& formatted)
{
    if (formatted.size() <= width)
        return at(column, formatted);
    // For a seven-character figure in a field of six at column 10, m_text holds it in columns 10
    // to 15 and on into 16, while m_printed gets six blanks there, so what follows keeps its
    // column in print.
    write(m_text, column, formatted);
    write(m_printed, column, blanks(width));
    m_wide.push_back({column, width, formatted});
    return *this;
}

FixedLine& FixedLine::amount(int column, Currency value, const QString& mask)
{
    return figure(column, int(mask.size()), FormatRightAligned(value, mask));
}

FixedLine& FixedLine::count(int column, qint64 value, const QString& mask)
{
    return figure(column, int(mask.size()), FormatRightAligned(value, mask));
}

FixedLine& FixedLine::operator<<(const QString& text)
{
    // Appending goes to the end of each string. After a wide figure at the end of the line their
    // lengths differ, so the text lands at different columns in the two.
    m_text += text;
    m_printed += text;
    return *this;
}

FixedRow& FixedRow::text(const QString& t)
{
    m_line.at(m_next, t);
    m_next += int(t.size());
    return *this;
}

FixedRow& FixedRow::amount(Currency v, const QString& mask)
{
    m_line.amount(m_next, v, mask);
    // Moves on by the mask's width, not the figure's, so a wide figure does not shift the columns
    // after it.
    m_next += int(mask.size());
    return *this;
}

FixedRow& FixedRow::amounts(std::initializer_list<Currency> values, const QString& mask)
{
    bool first = true;
    for (Currency v : values) {
        // The blank goes between amounts, not after the last: three values under a mask of six
        // take 20 columns.
        if (!first)
            text(QStringLiteral(" "));
        amount(v, mask);
        first = false;
    }
    return *this;
}

FixedRow& FixedRow::count(qint64 n, const QString& mask)
{
    m_line.count(m_next, n, mask);
    m_next += int(mask.size());
    return *this;
}

void printFixedLine(const ReportPages& pages, const FixedLine& line, double x)
{
    Canvas& c = pages.canvas();
    const QString& text = line.printedText();
    if (line.wideFigures().isEmpty()) {
        c.setCurrentX(x);
        c.printLine(text);
        return;
    }
    // Columns of a fixed-pitch face, as the line is drawn: where that many characters end.
    const auto columnsEnd = [&](qsizetype n) {
        // The clamp serves a figure in column 1, where f.column - 2 is -1: the limit is then x
        // itself.
        return x + c.textWidth(QString(qMax<qsizetype>(0, n), QLatin1Char(' ')));
    };
    const double y = c.currentY();
    // The line in pieces between the wide figures' fields, each at its own column.
    QVector<FixedLine::WideFigure> wide = line.wideFigures();
    // Figures may have been added in any column order, but the pieces are cut from left to right,
    // so a sorted copy is walked.
    std::sort(wide.begin(), wide.end(), [](const auto& a, const auto& b) { return a.column < b.column; });
    qsizetype from = 0;
    const auto piece = [&](qsizetype to) {
        // Where two fields touch, to equals from and the piece is empty; a piece of blanks only is
        // not drawn either.
        const QString part = text.mid(from, qMax<qsizetype>(0, to - from));
        if (!part.trimmed().isEmpty())
            printAt(c, columnsEnd(from), part);
    };
    for (const FixedLine::WideFigure& f : wide) {
        piece(f.column - 1);
        // A field of six at column 10 ends the piece before it at position 9 and starts the next
        // at 15, which is column 16.
        from = f.column - 1 + f.width;
        // The column before the field is the blank that keeps the figure apart from what precedes it.
        const double end = columnsEnd(from);
        printEndingAt(c, end, fitEndingAt(pages, f.text, end, columnsEnd(f.column - 2)));
    }
    piece(text.size());
    // The pieces and figures are drawn without ending the line; y is put back to the line's own
    // before the one printLine that ends it.
    c.setCurrentY(y);
    c.printLine();
}

void printFixedLines(const ReportPages& pages, const QVector<FixedLine>& lines)
{
    for (const FixedLine& l : lines)
        printFixedLine(pages, l);
}

// ---- The print job

namespace {

void setUpPage(Canvas& c, const PrintJob& job)
{
    // Runs before each copy, so a font or line width changed while drawing one copy does not carry
    // over into the next.
    c.setOrientation(job.orientation);
    c.setPaperSize(job.paper);
    c.setDrawWidth(job.lineWidth);
    c.setFontItalic(false);
    c.setFontStrikethru(false);
    c.setFontUnderline(false);
    c.setFontName(job.font.name);
    c.setFontSize(job.font.size);
    c.setFontBold(job.font.bold);
    c.setCurrentX(0);
}

} // namespace

QString failureText(const std::exception& e)
{
    if (const auto* p = dynamic_cast<const PrintError*>(&e))
        return p->text();
    if (const auto* d = dynamic_cast<const DbError*>(&e))
        return d->text();
    return QString::fromLocal8Bit(e.what());
}

void ShowPrintFailure(Canvas& printer, const PrintError& failure)
{
    // Abandoned before the box goes up, so the document does not wait for the user's answer.
    printer.killDoc();
    dialogs().message(PrinterMessages::Title, failure.text(), DialogIcon::Critical, DialogButtons::Ok);
}

void ShowRefusedRun(Canvas& printer, const QString& title, const QString& words)
{
    printer.killDoc();
    dialogs().message(title, words, DialogIcon::Critical, DialogButtons::Ok);
}

RunEnd RunPrintJob(const PrintJob& job, const std::function<bool()>& prepare,
                   const std::function<void(ReportPages&, int copy)>& drawCopy)
{
    int copies = 1;
    // An unattended job skips the prompt even when it has one, and prints one copy.
    if (job.copies && !job.unattended) {
        copies = AskCopies(*job.copies);
        if (copies == CopiesCancelled)
            return RunEnd::Cancelled;
    }
    if (!SelectPrinterForJob(PrinterRole::Letter, PrinterMessages::NoLetterSizePrinter))
        return RunEnd::NoPrinter;
    // Declared outside the try block, so it stays in force through preparing, drawing and the
    // messages, until the function returns.
    std::optional<WholeFileRun> wholeFile;
    if (job.wholeFile)
        wholeFile.emplace(Connection());

    Canvas& printer = Printer();
    try {
        // A report's first statement can read the whole file before it hands out a row, and its rows
        // come out of the driver before the first line is drawn: the window system is answered
        // from inside them too.
        const AnswerInsideStatements answering(Connection(), keepAnswering);
        // A false result leaves before a page is set up here, with no message from this function;
        // prepare has to show its own.
        if (prepare && !prepare())
            return RunEnd::Stopped;
        // One object serves all the copies, which is why beginCopy has to reset it each time.
        ReportPages pages = ReportPages::onPrinter(printer, job.counter);
        for (int copy = 1; copy <= copies; ++copy) {
            setUpPage(printer, job);
            pages.beginCopy();
            drawCopy(pages, copy);
            if (job.copiesAsDocuments)
                printer.endDoc();
            else
                printer.newPage();  // the next copy from a sheet of its own; none is left blank at the end
        }
        printer.endDoc();
    } catch (const RunStopped&) {
        // This handler must stand before the one for std::exception, from which RunStopped
        // derives; behind it, a stop would be shown as a failure.
        if (job.stopEndsDocument)
            printer.endDoc();
        else
            printer.killDoc();
        return RunEnd::Stopped;
    } catch (const ColumnCheck::BeyondTheTable& e) {
        ShowRefusedRun(printer, job.title, e.text());
        return RunEnd::Refused;
    } catch (const std::exception& e) {
        // Half a report on the printer is worse than none: the document is abandoned.
        printer.killDoc();
        const bool printerFault = dynamic_cast<const PrintError*>(&e) != nullptr;
        dialogs().message(printerFault ? PrinterMessages::Title : job.title, failureText(e), DialogIcon::Critical,
                          DialogButtons::Ok);
        return RunEnd::Failed;
    }
    if (!job.unattended)
        dialogs().message(job.title, job.completionText, job.completionIcon, DialogButtons::Ok);
    return RunEnd::Completed;
}
