#include "app/MenuTable.h"
#include "app/frmLevykeep.h"
#include "app/frmVorlane.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "platform/Version.h"
#include "platform/WindowRegistry.h"
#include "platform/WrappingCheckBox.h"
#include "printing/frmPrintPreview.h"
#include "payments/frmPCRefund.h"
#include "payments/frmRERefund.h"

#include "Captions.h"
#include "DemoMainWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The demo district in the program's fonts, opened by the program's own start-up in its main
// window, as the collector first meets it. Whatever a window asks on the way in is answered No
// (or Cancel): the windows are only looked at.
class WindowCaptions : public DemoMainWindow
{
protected:
    WindowCaptions()
        : DemoMainWindow({.demo = {.parcels = 60, .taxpayers = 40},
                          .distributionsFolder = QStringLiteral("Distributions"),
                          .printers = {QStringLiteral("Office Laser"), QStringLiteral("Receipt Printer")},
                          .today = QDate(Edition::TaxYear, 7, 15),
                          .programFonts = true,
                          .size = {1280, 960},
                          .restored = true,
                          .yesNoCancel = DialogAnswer::No})
    {
    }

    void SetUp() override
    {
        DemoMainWindow::SetUp();
        windows().setModalRunner([this](QWidget& w) {
            look(w);
            windows().unload(&w);
        });
    }

    void look(QWidget& w)
    {
        QCoreApplication::processEvents();
        for (const QString& c : cutOffCaptions(w))
            cut << QStringLiteral("%1 (%2): %3").arg(w.windowTitle(), w.objectName(), c);
    }

    void lookAtLoadedWindows()
    {
        for (QWidget* w : windows().loadedWindows())
            if (w != static_cast<QWidget*>(main->splash.data()))
                look(*w);
    }

    QStringList cut;
};

} // namespace

// Every caption of every window the menu bar opens, and of the windows they open in turn (the
// refunds, the preview), shows whole: in the fonts we ship the original's sizes are often a few
// pixels short, and a cut caption ("Distribute" three times over) cannot be told apart.
TEST_F(WindowCaptions, EveryCaptionShowsWhole)
{
    QStringList titles;
    for (const MenuEntry& e : menuTable()) {
        if (!e.click)
            continue;
        SCOPED_TRACE(e.name);
        e.click();
        lookAtLoadedWindows();
        for (QWidget* w : windows().loadedWindows())
            if (w != static_cast<QWidget*>(main->splash.data()) && !w->windowTitle().isEmpty())
                titles << w->windowTitle();
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Window<frmRERefund>();
    Window<frmPCRefund>();
    lookAtLoadedWindows();
    windows().closeAllExcept();

    // The preview under each window's caption, maximised as it opens, restored, and as narrow
    // as the collector can make it.
    QWidget report;
    titles.removeDuplicates();
    for (const QString& title : titles) {
        report.setWindowTitle(title);
        StartPrintPreview(&report, {}, 12240, 15840);
        frmPrintPreview* preview = windows().find<frmPrintPreview>();
        ASSERT_NE(preview, nullptr);
        look(*preview);
        preview->showNormal();
        QCoreApplication::processEvents();
        look(*preview);
        preview->resize(twips(4200, 3000));
        QCoreApplication::processEvents();
        look(*preview);
    }
    windows().closeAllExcept();

    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}


// A caption on two lines takes the click on its second line too, as a one-line caption does.
TEST(WrappingCheckBox, ItsLowerLineTakesTheClick)
{
    ProgramFonts fonts;
    WrappingCheckBox box(QStringLiteral("Distribute  Township"));
    box.setGeometry(twips(240, 240, 1215, 480));
    box.show();
    const QPoint lowerLine(box.width() / 2, box.height() - 3);
    QTest::mouseClick(&box, Qt::LeftButton, {}, lowerLine);
    EXPECT_TRUE(box.isChecked());
    QTest::mouseClick(&box, Qt::LeftButton, {}, lowerLine);
    EXPECT_FALSE(box.isChecked());
}
