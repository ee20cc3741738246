#include "printing/frmPrintPreview.h"

#include "platform/Handlers.h"
#include "platform/ProgramState.h"
#include "platform/Twips.h"
#include "printing/PrinterCanvas.h"

#include <QEvent>
#include <QResizeEvent>
#include <cmath>

std::function<void()> PreviewCallerPrint;

namespace {

// Rounding to the nearest, halves to the even number.
int roundEven(double v)
{
    return int(std::nearbyint(v));
}

void setSteps(QScrollBar* bar, int maximum)
{
    bar->setMinimum(0);
    bar->setMaximum(maximum);
    const int small = roundEven(maximum / 100.0);
    const int large = roundEven(maximum / 10.0);
    bar->setSingleStep(small == 0 ? 1 : small);
    bar->setPageStep(large == 0 ? 1 : large);
}

} // namespace

PreviewCanvas& StartPrintPreview(QWidget* reportWindow, std::function<void()> print, double width, double height,
                                 double pageStep)
{
    frmPrintPreview& preview = ShowWindow<frmPrintPreview>();
    PreviewCanvas& surface = previewSurface();
    surface.clear();
    const QString caption = reportWindow ? reportWindow->windowTitle() : QString();
    preview.setCallerCaption(QStringLiteral(" ***  ") + caption + QStringLiteral("  *** "));
    PreviewCallerForm = reportWindow;
    PreviewCallerPrint = std::move(print);
    PreviewSurface = &surface;
    surface.setSurfaceSize(width, height);
    surface.setPageStep(pageStep > 0 ? pageStep : height);
    surface.setPosition(0, 0);
    return surface;
}

frmPrintPreview::frmPrintPreview(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Print Preview"));
    createControls();
}

void frmPrintPreview::createControls()
{
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setGeometry(twips(600, 120, 975, 375));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setGeometry(twips(3000, 120, 975, 375));
    lblCallerCaption = new QLabel(this);
    lblCallerCaption->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont captionFont(QStringLiteral("MS Sans Serif"));
    captionFont.setPointSizeF(9.75);
    captionFont.setBold(true);
    lblCallerCaption->setFont(captionFont);
    lblCallerCaption->setGeometry(twips(1920, 120, 135, 300));
    picMain = new QFrame(this);
    picMain->setFrameStyle(QFrame::Box | QFrame::Plain);
    picMain->setGeometry(twips(480, 600, 2055, 1695));
    picPreview = new PreviewPicture(&previewSurface(), picMain);
    picPreview->move(twips(120), twips(120));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setGeometry(twips(480, 2520, 2055, 255));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setGeometry(twips(2760, 600, 255, 1695));

    connect(cmdPrint, &QPushButton::clicked, this, Trapped(this, &frmPrintPreview::cmdPrint_Click));
    connect(cmdClose, &QPushButton::clicked, this, Trapped(this, &frmPrintPreview::cmdClose_Click));
    connect(picPreview, &PreviewPicture::resized, this, Trapped(this, &frmPrintPreview::picPreview_Resize));
    // Both a change of value and dragging the thumb move the surface.
    connect(VScroll1, &QScrollBar::valueChanged, this, Trapped(this, &frmPrintPreview::VScroll1_Change));
    connect(HScroll1, &QScrollBar::valueChanged, this, Trapped(this, &frmPrintPreview::HScroll1_Change));
}

void frmPrintPreview::Form_Load()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    picMain->move(twips(240), twips(600));
    picPreview_Resize();
}

bool frmPrintPreview::event(QEvent* e)
{
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        Form_Activate();
    return handled;
}

void frmPrintPreview::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmPrintPreview::Form_Resize()
{
    picMain->resize(qMax(1, width() - 2 * picMain->x() - VScroll1->width()),
                    qMax(1, height() - 2 * picMain->y() - HScroll1->height()));
    picPreview_Resize();
    // The scroll bars, Close and the caption follow the window at every size: restored from
    // maximised, the window would otherwise keep them where the wide window had them, Close
    // outside it and the caption over the buttons.
    placeAroundFrame();
}

void frmPrintPreview::Form_Activate()
{
    Form_Resize();
    picPreview->move(twips(250), twips(250));
    lblCallerCaption_Change();
}

void frmPrintPreview::placeAroundFrame()
{
    VScroll1->setGeometry(picMain->x() + picMain->width(), picMain->y(), VScroll1->width(), picMain->height());
    HScroll1->setGeometry(picMain->x(), picMain->y() + picMain->height(), picMain->width(), HScroll1->height());
    cmdClose->move(width() - cmdClose->width() - twips(600), cmdClose->y());
    lblCallerCaption->move(width() / 2 - lblCallerCaption->width() / 2, twips(120));
}

void frmPrintPreview::setCallerCaption(const QString& text)
{
    lblCallerCaption->setText(text);
    lblCallerCaption_Change();
}

void frmPrintPreview::lblCallerCaption_Change()
{
    lblCallerCaption->adjustSize();  // the label sizes itself to its text
    // Never so narrow that the centred caption reaches Print on its left or Close on its right.
    const int side = qMax(cmdPrint->x() + cmdPrint->width(), cmdClose->width() + twips(600)) + twips(120);
    setMinimumWidth(lblCallerCaption->width() + 2 * side);
    lblCallerCaption->move(width() / 2 - lblCallerCaption->width() / 2, twips(120));
}

void frmPrintPreview::picPreview_Resize()
{
    const PreviewCanvas& s = *picPreview->surface();
    const double frameHeight = qMax(1, picMain->contentsRect().height());
    int vmax = roundEven(picPreview->height() / frameHeight * 35);
    if (vmax == 0)
        vmax = 28;
    setSteps(VScroll1, vmax);
    setSteps(HScroll1, qMin(32767, roundEven(s.surfaceWidth() / 125)));
}

// The bars' full range maps onto the part of the surface that does not fit in the frame, with
// the surface's margin of 250 twips at both ends.
void frmPrintPreview::ScrollPreviewVertically()
{
    const int margin = twips(250);
    const int overflow = qMax(0, picPreview->height() + 2 * margin - picMain->contentsRect().height());
    const int maximum = qMax(1, VScroll1->maximum());
    picPreview->move(picPreview->x(), margin - int(double(overflow) * VScroll1->value() / maximum));
}

void frmPrintPreview::ScrollPreviewHorizontally()
{
    const int margin = twips(250);
    const int overflow = qMax(0, picPreview->width() + 2 * margin - picMain->contentsRect().width());
    const int maximum = qMax(1, HScroll1->maximum());
    picPreview->move(margin - int(double(overflow) * HScroll1->value() / maximum), picPreview->y());
}

void frmPrintPreview::cmdPrint_Click()
{
    // A printer that cannot start is reported here, and the preview comes back to the front.
    if (PreviewCallerPrint)
        RunTrapped(QStringLiteral("Print Preview"), PreviewCallerPrint);
    activateWindow();
    setFocus();
}

void frmPrintPreview::cmdClose_Click()
{
    previewSurface().clear();
    close();
}
