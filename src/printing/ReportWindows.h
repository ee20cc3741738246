#pragma once

// The report frame's part that works on windows: the preview (StartReportPreview) and its Print
// button reaching a report window that has closed meanwhile (PrintAgainFromPreview), and the
// Act 169 driver's call of a distribution report (PrintReportForDistribution) and of an
// adjustment report (PrintReportForPeriod).

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "printing/ReportFrame.h"

#include <QLineEdit>

class QWidget;

// ---- The preview ------------------------------------------------------------------------------

// The preview of a report window: the current printer takes the orientation and paper (only for
// the page size), the preview window opens on a cleared surface one printer page high and wide,
// ReportPageNumber is 1 and the surface gets the font (italic, strike-through, underline off).
// print is what the preview's Print button runs (see PrintAgainFromPreview).
ReportPages StartReportPreview(QWidget* reportWindow, std::function<void()> print, Orientation orientation,
                               PaperSize paper, const CanvasFont& font, PageCounter counter = PageCounter::Report);

// A report's preview: work (which starts the preview and draws it), for a run over the whole file
// with what its statements read judged over the whole file (WholeFileRun), else as look-ups; a
// failure is shown under the title, and a preview that a value beyond the table stopped is closed,
// its pages no report. False when work failed.
bool RunReportPreview(const QString& title, const std::function<void()>& work, bool wholeFile = true);

// The preview's Print button for a report window W: the window is shown (loaded again when it
// closed meanwhile), given back what the preview was drawn from by restore(W&), and printed.
template <class W, class Restore>
std::function<void()> PrintAgainFromPreview(Restore restore)
{
    return [restore] {
        W& w = ShowWindow<W>();
        restore(w);
        w.cmdPrint_Click();
    };
}

// The Act 169 report's call of a distribution report window W: PrintingForAct169 held for the
// call, the window shown, the plain number in txtPrintDisbNum, its print handler run. True when
// the run completed.
template <class W>
bool PrintReportForDistribution(int number)
{
    HandOverFlag act169(PrintingForAct169);
    W& w = ShowWindow<W>();
    w.txtPrintDisbNum->setText(QString::number(number));
    return w.cmdPrint_Click();
}

// The same for a report window W over a period (the adjustment reports): the dates, as
// "mm/dd/yyyy", in txtStartDate and txtEndDate.
template <class W>
bool PrintReportForPeriod(const QString& start, const QString& end)
{
    HandOverFlag act169(PrintingForAct169);
    W& w = ShowWindow<W>();
    w.txtStartDate->setText(start);
    w.txtEndDate->setText(end);
    return w.cmdPrint_Click();
}
