/*
 * Shows a small window from which the proof of unpaid per capita bills is printed or previewed.
 * Form_Load sizes the window and puts the district into m_proof. After that, either button passes
 * the bundle built by proofWindow to the shared proof run, which keeps its state in m_proof and
 * calls back here to uncover the progress boxes, show the bill at hand and word a stop. The totals
 * that returnTotals gives out are therefore those left in m_proof by the last run.
 */
#include "reports/frmPCPrintReturnsProof.h"

#include "platform/Controls.h"
#include "platform/Handlers.h"
#include "platform/ProgressRepaint.h"
#include "platform/ReportWindowControls.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "printing/ReportWindows.h"
#include "reports/LeftForCollectionWindow.h"

namespace {

// The preview names the adjustment stop in its own words.
const char* const IncompleteAdjustmentChangeText =
    "The system has detected an incomplete adjustment change transaction. Please got to the UTILITIES menu and run "
    "the VERIFY DATA INTEGRITY option to correct this issue.";

} // namespace

frmPCPrintReturnsProof::frmPCPrintReturnsProof(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Print Returns - Proof"));
    setPerCapitaBackground(this);
    createControls();
}

void frmPCPrintReturnsProof::createControls()
{
    lblProofOnly = reportLabel(this, QStringLiteral("***  PROOF ONLY  ***"), 720, 360, 3375, Qt::AlignHCenter);
    // The label is placed a second time to give it a height: the reportLabel call names left, top
    // and width only, and the 13.5 point type set below needs the 375 twips.
    lblProofOnly->setGeometry(twips(720, 360, 3375, 375));
    QFont big(QStringLiteral("MS Sans Serif"));
    big.setPointSizeF(13.5);
    big.setBold(true);
    lblProofOnly->setFont(big);

    cmdPrintPreview = reportButton(this, QStringLiteral("Pre&view"), 360, 1080, 1140);
    cmdPrintPreview->setDefault(true);
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    cmdPrint = reportButton(this, QStringLiteral("Print"), 1800, 1080, 1140);
    cmdExit = reportButton(this, QStringLiteral("E&xit"), 3240, 1080, 1140);
    cancelOnEscape(this, [this] { cmdExit_Click(); });

    lblControl = reportLabel(this, QStringLiteral("Control #:"), 1560, 2160, 735, Qt::AlignRight);
    txtControl = progressBox(this, 2400, 2160, 735, 6, QString());
    lblName = reportLabel(this, QStringLiteral("Name:"), 360, 2520, 495, Qt::AlignRight);
    txtName = progressBox(this, 960, 2520, 3255, 30, QString());
    // These four stay hidden until a run starts; showProgress in proofWindow uncovers the same
    // list, so a control added here belongs there too.
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblName, txtName})
        w->setVisible(false);

    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &frmPCPrintReturnsProof::cmdExit_Click));
    // The lambda drops the bool that cmdPrint_Click returns; the other two handlers return nothing
    // and are passed as member pointers.
    connect(cmdPrint, &QPushButton::clicked, this, Trapped([this] { cmdPrint_Click(); }));
    connect(cmdPrintPreview, &QPushButton::clicked, this,
            Trapped(this, &frmPCPrintReturnsProof::cmdPrintPreview_Click));
}

void frmPCPrintReturnsProof::Form_Load()
{
    resize(twips(4800, 3690));
    centreOnMainWindow(this);
    LoadProofDistrict(m_proof);
}

void frmPCPrintReturnsProof::cmdExit_Click()
{
    windows().unload(this);
}

ProofWindow frmPCPrintReturnsProof::proofWindow()
{
    // repaint draws at once, whereas update would wait for the event loop, which does not get its
    // turn while the run is busy in this thread.
    const auto showProgress = [this] {
        for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblName, txtName})
            w->setVisible(true);
        repaint();
    };
    const auto showBill = [this](const BillRecord& master) {
        txtControl->setText(master.text(QStringLiteral("Control")));
        txtName->setText(master.text(QStringLiteral("Name")));
        repaintProgress({txtControl, txtName});
    };
    // The members are filled by position, so their order must follow ProofWindow. The bundle
    // points at this window and at m_proof, so both must outlive the run. In the last function,
    // each ending other than IncompleteAddressChange gets an adjustment text, and preview only
    // chooses between the two wordings of it.
    return {this, &m_proof, showProgress, showBill, [](ProofEnd end, bool preview) {
                if (end == ProofEnd::IncompleteAddressChange)
                    return QLatin1String(IncompleteAddressChangeText);
                return QLatin1String(preview ? IncompleteAdjustmentChangeText : IncompleteAdjustmentText);
            }};
}

bool frmPCPrintReturnsProof::cmdPrint_Click()
{
    return PrintReturnsProof(proofWindow());
}

void frmPCPrintReturnsProof::cmdPrintPreview_Click()
{
    PreviewReturnsProof(proofWindow(), PrintAgainFromPreview<frmPCPrintReturnsProof>([](auto&) {}));
}
