#include "FakePrinters.h"
#include "ScriptedDialogs.h"
#include "platform/ProgramState.h"
#include "printing/frmPrintPreview.h"
#include "platform/PrintError.h"
#include "db/DbError.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A report window as the preview sees one: a caption and a print handler.
class ReportWindow : public QWidget
{
public:
    ReportWindow() { setWindowTitle(QStringLiteral("Print County Distribution")); }
    int printed = 0;
    void cmdPrint_Click() { ++printed; }
};

class PrintPreview : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (auto* w = windows().find<frmPrintPreview>())
            w->cmdClose_Click();
        QApplication::processEvents();
    }

    // The protocol of a report: page set-up on the printer, the surface one page high, then
    // every further page begun by a new page.
    PreviewCanvas& previewPages(ReportWindow& report, int pages)
    {
        Canvas& printer = Printer();
        printer.setOrientation(Orientation::Landscape);
        printer.setPaperSize(PaperSize::Letter);
        PreviewCanvas& s = StartPrintPreview(&report, [&report] { report.cmdPrint_Click(); }, printer.pageWidth(),
                                             printer.pageHeight());
        ReportPageNumber = 1;
        s.setFontName(QStringLiteral("ARIAL"));
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) {
                s.newPage();
                ++ReportPageNumber;
            }
            s.printLine(QStringLiteral("Page: %1").arg(ReportPageNumber));
            s.line(0, s.currentY(), s.scaleWidth(), s.currentY());
        }
        return s;
    }

    FakePrinters printers;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(PrintPreview, SurfaceGrowsOnePageAtATime)
{
    ReportWindow report;
    PreviewCanvas& s = previewPages(report, 5);
    EXPECT_EQ(PreviewSurface, &s);
    EXPECT_EQ(PreviewCallerForm, &report);
    EXPECT_EQ(ReportPageNumber, 5);
    EXPECT_EQ(s.surfaceWidth(), 15840);
    EXPECT_EQ(s.surfaceHeight(), 5 * 12240);
    ASSERT_EQ(s.pageCount(), 5);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.pageTop(k - 1), (k - 1) * 12240.0);
        // Each page keeps its own display list: its heading at its own top.
        ASSERT_EQ(s.items(k - 1).size(), 2);
        const auto& text = std::get<CanvasText>(s.items(k - 1)[0]);
        EXPECT_EQ(text.text, QStringLiteral("Page: %1").arg(k));
        EXPECT_EQ(text.y, (k - 1) * 12240.0);
    }
    // The picture box has the surface's size at the screen's scale.
    frmPrintPreview& w = *windows().find<frmPrintPreview>();
    EXPECT_NEAR(w.picPreview->height(), 5 * 12240 * w.picPreview->dpi() / 1440, 1);
    EXPECT_GT(w.VScroll1->maximum(), 0);
    EXPECT_EQ(w.HScroll1->maximum(), 127);  // 15840 / 125
}

TEST_F(PrintPreview, CaptionPrintAndClose)
{
    ReportWindow report;
    previewPages(report, 1);
    frmPrintPreview* w = windows().find<frmPrintPreview>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(w->lblCallerCaption->text(), QStringLiteral(" ***  Print County Distribution  *** "));
    EXPECT_NEAR(w->lblCallerCaption->x() + w->lblCallerCaption->width() / 2.0, w->width() / 2.0, 1);
    EXPECT_EQ(w->cmdPrint->text(), QStringLiteral("&Print"));

    w->cmdPrint_Click();
    EXPECT_EQ(report.printed, 1);
    EXPECT_EQ(previewSurface().pageCount(), 1);  // the pages stay

    // A second report replaces pages, caption and caller.
    ReportWindow second;
    second.setWindowTitle(QStringLiteral("Print Refunds"));
    previewPages(second, 2);
    EXPECT_EQ(windows().find<frmPrintPreview>(), w);
    EXPECT_EQ(w->lblCallerCaption->text(), QStringLiteral(" ***  Print Refunds  *** "));
    EXPECT_EQ(previewSurface().pageCount(), 2);
    w->cmdPrint_Click();
    EXPECT_EQ(report.printed, 1);
    EXPECT_EQ(second.printed, 1);

    w->cmdClose_Click();
    QApplication::processEvents();
    EXPECT_EQ(windows().find<frmPrintPreview>(), nullptr);
    EXPECT_EQ(previewSurface().pageCount(), 1);
    EXPECT_TRUE(previewSurface().items(0).isEmpty());
}

// A report whose printing fails from the preview: the failure is shown under its own title and
// the preview stays, its pages as they were.
TEST_F(PrintPreview, PrintThatFailsIsShownAndThePreviewStays)
{
    const struct
    {
        std::function<void()> fail;
        const char* title;
    } cases[] = {
        {[] { throw PrintError(QStringLiteral("The printer is out of paper.")); }, "Printer Error"},
        {[] { throw DbError(QStringLiteral("The printer is out of paper.")); }, "Print Preview"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ReportWindow report;
        previewPages(report, 2);
        PreviewCallerPrint = c.fail;
        frmPrintPreview* w = windows().find<frmPrintPreview>();
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        w->cmdPrint_Click();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title.toStdString(), c.title);
        EXPECT_EQ(dialogs.shown()[0].text.toStdString(), "The printer is out of paper.");
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
        EXPECT_EQ(windows().find<frmPrintPreview>(), w);
        EXPECT_EQ(previewSurface().pageCount(), 2);
    }
}

TEST_F(PrintPreview, SurfaceOneAndAHalfPagesWideForWideReports)
{
    ReportWindow report;
    Canvas& printer = Printer();
    printer.setOrientation(Orientation::Portrait);
    PreviewCanvas& s = StartPrintPreview(&report, [] {}, 1.4 * printer.pageWidth(), printer.pageHeight());
    s.newPage();
    EXPECT_DOUBLE_EQ(s.scaleWidth(), 1.4 * 12240);
    EXPECT_EQ(s.surfaceHeight(), 2 * 15840);
    EXPECT_EQ(s.currentY(), 15840);

    // 1.1 page heights to start, one printer page more per page.
    PreviewCanvas& t = StartPrintPreview(&report, [] {}, 1.1 * 12240, 1.1 * 15840, 15840);
    t.newPage();
    EXPECT_DOUBLE_EQ(t.surfaceHeight(), 1.1 * 15840 + 15840);
}
