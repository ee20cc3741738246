#pragma once

// What the two change-of-address report windows share: the reportable box, the runs (the period,
// the changes read before anything is drawn, no changes reported, the window closed after a
// print run) and the preview's Print button; each kind supplies its pages.

#include "reports/AddressReport.h"
#include "reports/PeriodReportWindow.h"

#include <QCheckBox>

class AddressReportWindow : public PeriodReportWindow
{
    Q_OBJECT
public:
    explicit AddressReportWindow(QWidget* parent = nullptr);

    void cmdPrintPreview_Click() override;
    bool cmdPrint_Click() override;

    QCheckBox* chkReportable = nullptr;

protected:
    void createReportableBox();

    virtual QVector<AddressChangeBlock> readChanges(DatabaseConnection& db, const AddressChangeCriteria& c) = 0;
    // Called with no blocks only on a preview that shows a period without changes on its surface.
    virtual void drawChanges(ReportPages& pages, const AddressReportHeading& h,
                             const QVector<AddressChangeBlock>& blocks) = 0;
    // A preview of a period without changes says so on the surface (else in the message box, as
    // the print run does).
    virtual bool previewShowsNoChanges() const = 0;
    virtual CanvasFont reportFont(bool preview) const = 0;
    virtual Orientation orientation() const = 0;
    // The preview surface: scale times the printer's sheet (0: the sheet itself).
    virtual double previewScale() const = 0;
    // The preview's Print button (printAgainWithReportable of the window's own class).
    virtual std::function<void()> printAgain() = 0;

    template <class W>
    std::function<void()> printAgainWithReportable() const
    {
        const bool reportable = chkReportable->isChecked();
        return printAgainLater<W>([reportable](W& w) { w.chkReportable->setChecked(reportable); });
    }

private:
    bool checkCriteria(AddressChangeCriteria& c);
    PeriodReportRun run(const AddressChangeCriteria& c, bool preview);
};
