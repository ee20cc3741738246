/*
 * Supplies the per capita side of the address change report: the controls, the reading of the
 * changes and their drawing. The base class declares the steps that are overridden here.
 */
#include "reports/frmPCPrintAddressReport.h"

#include "platform/Controls.h"
#include "platform/ReportWindowControls.h"
#include "platform/Twips.h"

frmPCPrintAddressReport::frmPCPrintAddressReport(QWidget* parent) : AddressReportWindow(parent)
{
    setPerCapitaBackground(this);
    Layout l;
    l.frame = QRect(240, 240, 1455, 1215);
    createControls(l);
    createReportableBox();
}

void frmPCPrintAddressReport::Form_Load()
{
    resize(twips(4800, 4335));
    centreOnMainWindow(this);
}

QVector<AddressChangeBlock> frmPCPrintAddressReport::readChanges(DatabaseConnection& db,
                                                                 const AddressChangeCriteria& c)
{
    return readPCAddressChanges(db, c);
}

// The callback passes the change of the block it is given to showProgress, so the window can
// follow the drawing.
void frmPCPrintAddressReport::drawChanges(ReportPages& pages, const AddressReportHeading& h,
                                          const QVector<AddressChangeBlock>& blocks)
{
    drawPCAddressReport(pages, h, blocks, [this](const AddressChangeBlock& b) { showProgress(b.change); });
}
