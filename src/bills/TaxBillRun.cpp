/*
 * Turns a bill selection into printed bills. The rows of bill numbers are moved to the start bill
 * by SeekStartBill, and WalkBills goes on from there, reading one master row at a time, settling
 * its current version and handing it to the callbacks in BillWalk. Both add to the same mailer
 * sequence: one for rows passed over, the other for bills printed.
 */
#include "bills/TaxBillRun.h"

#include "printing/Canvas.h"
#include "printing/PrinterSettings.h"
#include "printing/Printers.h"
#include "common/Text.h"
#include "db/DatabaseConnection.h"

Canvas* SetUpBillPrinter(const QString& noPrinterText, bool duplex)
{
    if (!SelectPrinterForJob(PrinterRole::Letter, noPrinterText))
        return nullptr;
    Canvas& c = Printer();
    c.setOrientation(Orientation::Portrait);
    c.setPaperSize(PaperSize::Letter);
    c.setDuplex(duplex ? Duplex::LongEdge : Duplex::Simplex);
    CanvasFont f = c.font();
    f.name = QStringLiteral("Arial");
    f.italic = f.strikethru = f.underline = f.bold = false;
    c.setFont(f);
    c.setFontTransparent(true);
    c.setDrawWidth(3);
    return &c;
}

Recordset openSchoolBillNumbers(DatabaseConnection& db)
{
    return db.open(BillNumbersOf(QStringLiteral("Select * from LKMaster where School + Sch1Face > 0 Order by BillNo")));
}

QString BillNumbersOf(const QString& selection)
{
    // The match is literal and case-sensitive; a selection spelled otherwise comes back unchanged.
    return QString(selection).replace(QStringLiteral("Select * from"), QStringLiteral("Select BillNo from"));
}

std::optional<BillRecord> readMasterRow(TaxKind kind, const QString& billNo)
{
    return readBillMaster(Connection(), kind, billNo);
}

bool SeekStartBill(Recordset& rows, const QString& startBill, qint32& mailerSequence)
{
    const QString wanted = startBill.trimmed();
    // No start bill leaves the rows where they stand; a start bill in the third row adds 2 to the
    // sequence.
    if (wanted.isEmpty())
        return true;
    for (; !rows.eof(); rows.moveNext()) {
        if (rows.text("BillNo").trimmed() == wanted)
            return true;
        ++mailerSequence;
    }
    return false;
}

BillWalkResult WalkBills(Recordset& rows, const BillWalk& walk, qint32& mailerSequence)
{
    BillWalkResult result;
    for (; !rows.eof(); rows.moveNext()) {
        // Counts printed bills, not rows, so a bill the filter passes over does not use up a
        // mailer.
        if (result.printed == walk.mailers)
            break;
        const std::optional<BillRecord> row = readMasterRow(walk.kind, rows.text("BillNo"));
        if (!row)
            continue;
        const BillRecord& master = *row;
        if (walk.showProgress)
            walk.showProgress(master);
        const CurrentBill bill = currentBillOf(Connection(), walk.kind, master, walk.order);
        // Comes before the filter, so a bill with incomplete rows stops the run even if it would
        // not have printed.
        if (!bill.found()) {
            result.end = BillWalkEnd::IntegrityStop;
            result.integrityText = bill.integrityText();
            return result;
        }
        if (!walk.prints(bill)) {
            if (walk.oneBillAsked && walk.mailers == 1) {
                result.end = BillWalkEnd::NothingDueOnBill;
                return result;
            }
            continue;
        }
        walk.printBill(bill);
        ++result.printed;
        ++mailerSequence;
    }
    return result;
}
