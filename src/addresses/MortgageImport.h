#pragma once

// The mortgage companies' payment file and its posting: the record reader, the period match, the
// receipt a matched record posts and the exception lines of the records that are not posted.
// No widgets, no dialogs.

#include "common/Currency.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"
#include "payments/ReceivePayment.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

class Canvas;

// The file's name in the mortgage folder, found without regard to case.
inline constexpr const char* MortgageFileName = "levyk.txt";

// One record of the file: fixed columns, one line each.
struct MortgageRecord
{
    QString control;     // columns 1-6
    QString billNo;      // columns 7-11, trimmed and right-aligned in five characters
    QString amountText;  // columns 12-20 as read
    Money amount;        // the cents read, as an exact amount
    QString checknum;    // columns 21-26, then four blanks: ten characters
    QString payor;       // from column 27, at most 30 characters, left-aligned in 50
    // In the check number and the payor a control character (NUL, TAB, ...) is read as a blank.
    // False when the line is too short or too long, or its amount is no whole number of cents.
    bool readable = true;
};

// Every record of the file's bytes (Windows-1252), one a line: a line ends at CR LF, LF or a CR
// alone, the last one also at the end of the file; empty lines are skipped.
QVector<MortgageRecord> readMortgageRecords(const QByteArray& bytes);
MortgageRecord readMortgageRecord(const QString& line);

// The heading printed once before a run's first exception line.
inline const QString MortgageExceptionHeading =
    QStringLiteral("Control #   Bill #          Amount                 Payor                   Check #");
// The 104-character exception line of a record. Its amount is the field's cents in dollars, or the
// field as read where it holds no whole number of cents.
QString mortgageExceptionLine(const MortgageRecord& r);

// The exception lines of one run on a canvas: the heading before the first, a new page when a
// line would pass the foot of the page.
class MortgageExceptionList
{
public:
    explicit MortgageExceptionList(Canvas& canvas) : m_canvas(canvas) {}
    // The canvas made ready for the list: landscape letter, Courier New 9 point bold.
    static void setUp(Canvas& canvas);
    void print(const MortgageRecord& r);
    // Ends the print job when a line was printed; nothing is printed otherwise.
    void finish();
    int lines() const { return m_lines; }

private:
    void printLine(const QString& text);
    Canvas& m_canvas;
    bool m_headingPrinted = false;
    int m_lines = 0;
};

// The county total (with the library's share) and the municipal total of the bill at a period.
Money mortgageTotal(const BillRecord& billRow, Period period);
// The first of discount, face and penalty whose total equals the amount exactly.
std::optional<Period> matchMortgagePeriod(const BillRecord& billRow, Money amount);
// Paid or exonerated already: the bill-wide PayFlag, the county or municipal flag or the street
// light flag is set.
bool mortgageBillSettled(const BillRecord& master);

// What a matched record posts: the county and municipal pay flags of the bill (in the street
// light district also both municipal parts) and the receipt of the current layout.
PostingRows mortgagePostingRows(const CurrentBill& bill, const MortgageRecord& r, Period period, const QDate& received,
                                bool streetLightDistrict);

struct MortgageHandling
{
    enum class Outcome { Posted, Exception, IntegrityError };
    Outcome outcome = Outcome::Exception;
    CurrentBill bill;  // as looked up
    std::optional<Period> period;
    QString recnum;
};

// One record: looked up, matched and posted in one transaction, or an exception. A posting the
// database refuses throws DbError; records posted before it stay posted.
MortgageHandling importMortgageRecord(DatabaseConnection& db, const MortgageRecord& r, const QDate& today,
                                      bool streetLightDistrict);
// Its two steps. The look-up and match write nothing: the period is set only when the record
// matched. The posting of a matched record then writes nothing when the bill was paid, voided,
// adjusted or rebilled at another workstation since its look-up (its flags, the amounts in force or
// its last version differ): the record becomes an exception, as a paid bill's does.
MortgageHandling matchMortgageRecord(DatabaseConnection& db, const MortgageRecord& r);
void postMortgageRecord(DatabaseConnection& db, const MortgageRecord& r, MortgageHandling& h, const QDate& today,
                        bool streetLightDistrict);
