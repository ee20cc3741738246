#pragma once

// What the tax-bill windows share of their controls: the bill number box that upper-cases what is
// typed and hands a scan to the scan window, the progress boxes, and the late-billing filters.

#include "bills/TaxBillParts.h"
#include "bills/TaxBillRun.h"
#include "db/CurrentBill.h"

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class Canvas;
class QLabel;
class QLineEdit;
class QWidget;

// Typed letters become capitals; a "*" typed into the empty box starts a scan (ScanOpener), and a
// box whose text is a lone "*" is emptied.
void WatchBillNumberBox(QLineEdit* box);
// The bold "MS Sans Serif" 8.25 of the progress boxes and the coupon option.
QFont BillWindowBoldFont();
// A label and a disabled display box at twip positions.
QLabel* BillLabel(QWidget* parent, const QString& text, int left, int top, int width, int height,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
QLineEdit* BillBox(QWidget* parent, int left, int top, int width, int height, int maxLength, const QString& toolTip);

// The number of mailers typed; empty after "Number Of Mailers Must Be Specified" or "... Must Be
// Numeric" (title "Select Number Of Mailers"), with the focus back in the box.
std::optional<qint32> CheckedMailerCount(QLineEdit* box);
// The bill numbers of the selection, standing on the start bill of the box; false after the
// empty-selection or the start-bill message (the box then emptied and focused).
bool OpenBillSelection(Recordset& rows, const QString& selection, QLineEdit* startBox, const QString& title,
                       qint32& mailerSequence);
// False after the message that the time frame bills no body.
bool RunBillsABody(const BilledBodies& bodies, bool early, const QString& title);

// How a run that reached its bills ends: the document is ended (the bills before an integrity
// fault still come out) and the run's message shown ("Printing Complete." unless the late billing
// drives the window). The window then empties its boxes unless told to close.
struct BillRunEnding
{
    bool emptyBoxes = true;
    bool closeWindow = false;
};
BillRunEnding FinishBillRun(Canvas& printer, const BillWalkResult& result, const QString& title, const QString& startBill);
// The walk over the bills, then FinishBillRun. A printer failure abandons the document and is
// shown ("Printer Error"); the window then stays as it was (nullopt).
std::optional<BillRunEnding> PrintBillRun(Canvas& printer, const std::function<BillWalkResult()>& walk,
                                          const QString& title, const QString& startBill);
