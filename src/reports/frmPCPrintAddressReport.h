#pragma once

// Print Change Of Address Report (per capita): each address change of a period beside the bill
// as billed, a fixed-width listing on the Letter printer (landscape) or the preview.

#include "reports/AddressReportWindow.h"

class frmPCPrintAddressReport : public AddressReportWindow
{
    Q_OBJECT
public:
    explicit frmPCPrintAddressReport(QWidget* parent = nullptr);

    void Form_Load();

protected:
    QVector<AddressChangeBlock> readChanges(DatabaseConnection& db, const AddressChangeCriteria& c) override;
    void drawChanges(ReportPages& pages, const AddressReportHeading& h,
                     const QVector<AddressChangeBlock>& blocks) override;
    bool previewShowsNoChanges() const override { return false; }
    CanvasFont reportFont(bool) const override { return CanvasFont{QStringLiteral("Courier New"), 9, true}; }
    Orientation orientation() const override { return Orientation::Landscape; }
    double previewScale() const override { return 0; }
    std::function<void()> printAgain() override { return printAgainWithReportable<frmPCPrintAddressReport>(); }
};
