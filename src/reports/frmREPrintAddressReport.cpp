/*
 * Supplies the real estate side of the change of address report: where the controls sit, how the
 * changes are read and how they are drawn. AddressReportWindow does the rest and calls the
 * overrides here.
 */
#include "reports/frmREPrintAddressReport.h"

#include "platform/Twips.h"

frmREPrintAddressReport::frmREPrintAddressReport(QWidget* parent) : AddressReportWindow(parent)
{
    Layout l;
    l.frame = QRect(240, 240, 1455, 1335);
    l.firstOption = 240;
    l.mapOrder = true;
    l.buttonTop = 2160;
    l.printWidth = 1215;
    l.controlTop = 2880;
    l.mapTop = 3240;
    l.mapRowHidden = false;
    l.nameTop = 3600;
    l.billTop = 3960;
    // The layout must be complete by this call, since l is a local and later changes to it would
    // reach nothing.
    createControls(l);
    createReportableBox();
}

void frmREPrintAddressReport::Form_Load()
{
    resize(twips(4800, 4750));
    centreOnMainWindow(this);
}

QVector<AddressChangeBlock> frmREPrintAddressReport::readChanges(DatabaseConnection& db,
                                                                 const AddressChangeCriteria& c)
{
    return readREAddressChanges(db, c);
}

void frmREPrintAddressReport::drawChanges(ReportPages& pages, const AddressReportHeading& h,
                                          const QVector<AddressChangeBlock>& blocks)
{
    // A period without changes still yields output, a notice in place of the list, so an empty
    // result can be told from a run that failed.
    if (blocks.isEmpty())
        drawRENoAddressChanges(pages);
    else
        drawREAddressReport(pages, h, blocks, [this](const AddressChangeBlock& b) { showProgress(b.change); });
}

CanvasFont frmREPrintAddressReport::reportFont(bool preview) const
{
    return CanvasFont{QStringLiteral("ARIAL"), preview ? 9.0 : 8.0, true};
}
