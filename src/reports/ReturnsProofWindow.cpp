/*
 * Runs a proof for its window, as a print job or as a preview. Both ways read the heading rows
 * first and then draw through the same call, and both answer an integrity stop with a message and
 * by unloading the window. The district may have been read when the window loaded; the flag kept
 * in the proof tells a run whether it still has to read it.
 */
#include "reports/ReturnsProofWindow.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/ReportWindows.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"

#include <QWidget>

namespace {

const QString ProofTitle = QStringLiteral("Print Receipt Report");

CanvasFont proofFont()
{
    CanvasFont f;
    f.name = QStringLiteral("Courier New");
    f.size = 9;
    f.bold = true;
    return f;
}

// Each run reads the municipality, rate and special-tax rows again.
void prepareRun(const ProofWindow& w)
{
    DatabaseConnection& db = Connection();
    // Second try for a district row that was missing at load; here MissingRowError is not caught.
    // It must precede ReadProofRows, which looks up its rows by that district and ward.
    if (!w.proof->districtRead) {
        ReadProofDistrict(db, w.proof->heading);
        w.proof->districtRead = true;
    }
    ReadProofRows(db, w.proof->heading);
    w.showProgress();
}

ProofEnd draw(const ProofWindow& w, ReportPages& pages)
{
    return drawReturnsProof(Connection(), pages, *w.proof, programClock().today(), w.showBill);
}

// PageLimit does not count as a stop: a preview cut at its page limit stays open.
bool integrityStop(ProofEnd end)
{
    return end == ProofEnd::IncompleteAddressChange || end == ProofEnd::IncompleteAdjustment;
}

void showStop(const ProofWindow& w, ProofEnd end, bool preview)
{
    dialogs().message(QLatin1String(IntegrityErrorTitle), w.stopText(end, preview), DialogIcon::Critical,
                      DialogButtons::Ok);
}

} // namespace

void LoadProofDistrict(ReturnsProof& proof)
{
    try {
        ReadProofDistrict(Connection(), proof.heading);
        proof.districtRead = true;
    } catch (const MissingRowError&) {
        // A missing row does not keep the window from loading, since prepareRun tries again; other
        // errors pass through.
        proof.districtRead = false;
    }
}

bool PrintReturnsProof(const ProofWindow& w)
{
    PrintJob job;
    job.title = ProofTitle;
    job.font = proofFont();
    job.counter = PageCounter::Device;
    job.wholeFile = true;
    bool stopped = false;
    const RunEnd end = RunPrintJob(
        job,
        [&] {
            w.window->repaint();
            prepareRun(w);
            return true;
        },
        [&](ReportPages& pages, int) {
            const ProofEnd e = draw(w, pages);
            if (integrityStop(e)) {
                // Half a proof is no proof: the job is cancelled.
                showStop(w, e, false);
                stopped = true;
                throw RunStopped();
            }
        });
    // The flag marks an integrity stop. If the run ends as Stopped without it, the window stays
    // loaded.
    if (end == RunEnd::Completed || (end == RunEnd::Stopped && stopped))
        windows().unload(w.window);
    return end == RunEnd::Completed;
}

void PreviewReturnsProof(const ProofWindow& w, std::function<void()> printAgain)
{
    RunReportPreview(ProofTitle, [&] {
        ReportPages pages =
            StartReportPreview(w.window, std::move(printAgain), Orientation::Landscape, PaperSize::Letter, proofFont());
        auto& surface = dynamic_cast<PreviewCanvas&>(pages.canvas());
        surface.setSurfaceSize(surface.surfaceWidth() * 1.4, surface.surfaceHeight());
        surface.setCurrentX(0);
        w.window->repaint();
        prepareRun(w);
        const ProofEnd end = draw(w, pages);
        if (integrityStop(end)) {
            showStop(w, end, true);
            windows().unload(w.window);
        }
    });
}
