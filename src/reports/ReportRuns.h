#pragma once

// The runs of the period report windows (adjustments, address changes): the period boxes'
// check, the print run on the report frame and the preview, the same steps for every such window.

#include "printing/ReportFrame.h"
#include "db/ColumnCheck.h"

#include <QDate>
#include <functional>

class QLineEdit;
class QWidget;

// Both boxes hold dates, each rewritten MM/dd/yyyy in turn; otherwise its message, the focus in
// it, false (a start box already checked stays rewritten).
bool checkPeriodBoxes(QLineEdit* startBox, QLineEdit* endBox, QDate& start, QDate& end);

struct PeriodReportRun
{
    QString title;        // of the completion and failure messages
    CanvasFont font;
    Orientation orientation = Orientation::Landscape;
    bool unattended = false;  // one copy, no completion message
    // Before anything is drawn: reads what the pages show (a failure is shown, nothing printed);
    // false ends the run there (it has shown why).
    std::function<bool()> read;
    std::function<void(ReportPages&)> draw;
};

// The print run on the Letter printer, "Printing complete." at its end; the window is unloaded
// when it completed. A value beyond the table in what it reads fails it before anything is printed.
RunEnd printPeriodReport(QWidget* window, const PeriodReportRun& run);

// The preview on a surface scale times the printer's printable area, or its sheet (scale 0: the
// sheet), each new page adding a sheet; print is what the preview's Print button runs. A failure
// while reading or drawing is shown under the title.
enum class PreviewSize { PrintableArea, Sheet };
void previewPeriodReport(QWidget* window, std::function<void()> print, const PeriodReportRun& run, double scale,
                         PreviewSize of = PreviewSize::PrintableArea);
