#pragma once

#include "platform/WindowRegistry.h"
#include "printing/PreviewPicture.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <functional>

// The print handler of the report window whose pages the preview shows (PreviewCallerForm's
// cmdPrint_Click). The report window sets it to a function that fetches the window from the
// registry again, so a report window that has closed meanwhile is loaded afresh.
extern std::function<void()> PreviewCallerPrint;


// The preview protocol's set-up for a report window, after the report has set the printer's
// orientation and paper size: shows the preview, clears the surface, puts the window's caption
// on the label, sets PreviewCallerForm, PreviewCallerPrint and PreviewSurface, sizes the surface
// (width by height, growing by pageStep per new page; 0 means height) and puts the position
// at 0, 0. The report then sets its fonts and ReportPageNumber and draws its first page.
PreviewCanvas& StartPrintPreview(QWidget* reportWindow, std::function<void()> print, double width, double height,
                                 double pageStep = 0);

class frmPrintPreview : public QWidget
{
    Q_OBJECT
public:
    static constexpr WindowPlacement placement = WindowPlacement::Separate;

    explicit frmPrintPreview(QWidget* parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void lblCallerCaption_Change();
    void picPreview_Resize();
    void VScroll1_Change() { ScrollPreviewVertically(); }
    void HScroll1_Change() { ScrollPreviewHorizontally(); }
    void ScrollPreviewVertically();
    void ScrollPreviewHorizontally();
    void cmdPrint_Click();
    void cmdClose_Click();

    // Sets the caption label's text and centres it, as a change of its caption does.
    void setCallerCaption(const QString& text);

    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblCallerCaption = nullptr;
    QFrame* picMain = nullptr;
    PreviewPicture* picPreview = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void createControls();
    void placeAroundFrame();
};
