#pragma once

// Print Change Of Address Report (real estate): each address change of a period beside the bill
// as billed, on the Letter printer (portrait) or the preview.

#include "reports/AddressReportWindow.h"

class frmREPrintAddressReport : public AddressReportWindow
{
    Q_OBJECT
public:
    explicit frmREPrintAddressReport(QWidget* parent = nullptr);

    void Form_Load();

protected:
    QVector<AddressChangeBlock> readChanges(DatabaseConnection& db, const AddressChangeCriteria& c) override;
    void drawChanges(ReportPages& pages, const AddressReportHeading& h,
                     const QVector<AddressChangeBlock>& blocks) override;
    bool previewShowsNoChanges() const override { return true; }
    CanvasFont reportFont(bool preview) const override;
    Orientation orientation() const override { return Orientation::Portrait; }
    double previewScale() const override { return 1.1; }
    std::function<void()> printAgain() override { return printAgainWithReportable<frmREPrintAddressReport>(); }
};
