#pragma once

#include "common/Currency.h"

#include <QPointer>
#include <QString>
#include <QtGlobal>

class Canvas;
class QWidget;

// A text of exactly N characters: a shorter value is padded with blanks on the right, a longer
// one cut, as the program-wide fixed texts hold their values.
template <int N>
class FixedText
{
public:
    FixedText() = default;
    FixedText(const QString& value) { *this = value; }
    FixedText& operator=(const QString& value)
    {
        m_text = value.left(N).leftJustified(N, QLatin1Char(' '));
        return *this;
    }
    FixedText& operator=(const char* value) { return *this = QString::fromUtf8(value); }
    operator QString() const { return m_text; }
    const QString& text() const { return m_text; }
    bool operator==(const QString& other) const { return m_text == other; }
    bool operator==(const char* other) const { return m_text == QString::fromUtf8(other); }

private:
    QString m_text = QString(N, QLatin1Char(' '));
};

// The values through which task windows hand work to each other. Each has one setter and known
// readers; the windows read and write them directly.

// Hand-over flags: set by the window that drives another, cleared when the driven handlers return
// (use HandOverFlag).
extern bool CalledFromREQuery;
extern bool CalledFromPCQuery;
extern bool PrintingForAct169;
extern bool LateBillingRun;

// True exactly while the list window is loaded.
extern bool REQueryOpen;
extern bool PCQueryOpen;
extern bool REReceiptQueryOpen;
extern bool PCReceiptQueryOpen;

// The task window the user was in when the scan window opened.
extern QString ScanCallerFormName;
// "RECN", "BILL" or "DATE": the order of the receipts-for-deposit report.
extern FixedText<4> ReceiptReportOrder;
// The payment whose overpayment the refund window refunds, and the amount left to refund.
extern FixedText<12> RefundReceiptNumber;
extern Currency RefundAmount;
// Receipt copies to print, 0 to 9.
extern qint32 ReceiptCopies;
// The tax year of the county rate row.
extern FixedText<4> CurrentTaxYear;
// The report window whose pages the preview shows, its drawing surface and the page counter.
extern QPointer<QWidget> PreviewCallerForm;
extern Canvas* PreviewSurface;
extern qint32 ReportPageNumber;
// Scratch texts: each user sets them completely before reading them.
extern QString SqlText;
extern QString PaymentInfoText;

// Everything back to its starting value (program start; tests between cases).
void ResetProgramState();
// The start-up's clearing of the hand-over flags and the scan caller.
void ClearStartupFlags();

// Sets a hand-over flag for one scope: cleared again however the scope is left.
class HandOverFlag
{
public:
    explicit HandOverFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~HandOverFlag() { m_flag = false; }
    HandOverFlag(const HandOverFlag&) = delete;
    HandOverFlag& operator=(const HandOverFlag&) = delete;

private:
    bool& m_flag;
};

// The title of the program's own messages: a failure no window traps, the start-up's.
QString programTitle();

// The main window's caption for a tax year: the year, " Ostrey County Levykeep     Version " and
// the version numbers joined by points. Without a year (start-up before the rate row is read)
// the caption starts at "Ostrey".
QString MainWindowCaption(const QString& taxYear);
QString MainWindowCaptionWithoutYear();

