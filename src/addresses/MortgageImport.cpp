#include "addresses/MortgageImport.h"

#include "common/Format.h"
#include "common/Text.h"
#include "common/Windows1252.h"
#include "printing/Canvas.h"
#include "db/ColumnBlocks.h"

#include <QRegularExpression>

namespace {

constexpr int PayorColumn = 26;  // zero-based: the payor starts in column 27
constexpr int PayorWidth = 30;
const QString Blank = QStringLiteral(" ");
const QString Unstamped = QStringLiteral("      ");

// A text column written from a value that may be missing: the empty text, never a null.
QString text(const BillRecord& row, const char* column)
{
    const QString t = row.text(QLatin1String(column)).trimmed();
    return t.isNull() ? QString("") : t;
}

// The amount field as the cents it holds: nine characters, digits after any leading blanks.
std::optional<Money> amountInCents(const QString& amountText)
{
    static const QRegularExpression cents(QStringLiteral("^ *[0-9]+$"));
    if (amountText.size() != 9 || !cents.match(amountText).hasMatch())
        return std::nullopt;
    return Money::fromCents(amountText.trimmed().toLongLong());
}

} // namespace

MortgageRecord readMortgageRecord(const QString& line)
{
    MortgageRecord r;
    r.control = line.mid(0, 6);
    r.billNo = FormatRightAligned(line.mid(6, 5).trimmed(), QStringLiteral("####0"));
    r.amountText = line.mid(11, 9);
    // A NUL or other control character would cut the stored text or upset a reader of it.
    r.checknum = oneLine(line.mid(20, 6)).leftJustified(6, QLatin1Char(' ')) + QStringLiteral("    ");
    r.payor = oneLine(line.mid(PayorColumn, PayorWidth)).leftJustified(50, QLatin1Char(' '));

    const std::optional<Money> amount = amountInCents(r.amountText);
    if (amount)
        r.amount = *amount;
    r.readable = amount && line.size() >= PayorColumn && line.size() <= PayorColumn + PayorWidth;
    return r;
}

QVector<MortgageRecord> readMortgageRecords(const QByteArray& bytes)
{
    QVector<MortgageRecord> records;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
            ++end;
        const QByteArray line = bytes.mid(start, end - start);
        // CR LF, LF or a CR alone ends a record, so that no record is read as part of another.
        const bool crLf = end + 1 < bytes.size() && bytes.at(end) == '\r' && bytes.at(end + 1) == '\n';
        start = end + (crLf ? 2 : 1);
        if (!line.isEmpty())
            records << readMortgageRecord(FromWindows1252(line));
    }
    return records;
}

QString mortgageExceptionLine(const MortgageRecord& r)
{
    // The amount in dollars whenever the field holds cents, also on a record not taken whole.
    const std::optional<Money> cents = amountInCents(r.amountText);
    const QString amount = cents ? FormatRightAligned(*cents, QStringLiteral("$#,###,###.00")) : r.amountText;
    return Blank + r.control.leftJustified(6, QLatin1Char(' '), true) + QString(5, QLatin1Char(' '))
           + r.billNo.leftJustified(5, QLatin1Char(' '), true) + QString(4, QLatin1Char(' '))
           + amount.rightJustified(13, QLatin1Char(' '), true) + QString(5, QLatin1Char(' '))
           + r.payor.leftJustified(50, QLatin1Char(' '), true) + QString(5, QLatin1Char(' '))
           + r.checknum.leftJustified(10, QLatin1Char(' '), true);
}

void MortgageExceptionList::setUp(Canvas& c)
{
    c.setOrientation(Orientation::Landscape);
    c.setPaperSize(PaperSize::Letter);
    c.setCurrentX(0);
    CanvasFont f;
    f.name = QStringLiteral("Courier New");
    f.size = 9;
    f.bold = true;
    c.setFont(f);
}

void MortgageExceptionList::printLine(const QString& text)
{
    // The list goes on at the top of the next page rather than off the foot of this one.
    if (m_canvas.currentY() > 0 && m_canvas.currentY() + m_canvas.textHeight(text) > m_canvas.scaleHeight())
        m_canvas.newPage();
    m_canvas.printLine(text);
}

void MortgageExceptionList::print(const MortgageRecord& r)
{
    if (!m_headingPrinted) {
        printLine(MortgageExceptionHeading);
        m_headingPrinted = true;
    }
    printLine(mortgageExceptionLine(r));
    ++m_lines;
}

void MortgageExceptionList::finish()
{
    if (m_headingPrinted)
        m_canvas.endDoc();
}

Money mortgageTotal(const BillRecord& billRow, Period period)
{
    const AmountsAtPeriods a = amountsAtPeriods<RealEstate>(billRow, {period, period, period});
    return a.bodyTotals[CountyBody] + a.bodyTotals[MunicipalBody];
}

std::optional<Period> matchMortgagePeriod(const BillRecord& billRow, Money amount)
{
    for (Period p : {Period::Discount, Period::Face, Period::Penalty}) {
        if (mortgageTotal(billRow, p) == amount)
            return p;
    }
    return std::nullopt;
}

bool mortgageBillSettled(const BillRecord& master)
{
    static const QStringList paid{"D", "F", "P", "X"};
    return paid.contains(master.text("PayFlag")) || flagSet(master.text("CPayFlag"))
           || flagSet(master.text("TPayFlag")) || flagSet(master.text("StLtFlag"));
}

PostingRows mortgagePostingRows(const CurrentBill& bill, const MortgageRecord& r, Period period, const QDate& received,
                                bool streetLightDistrict)
{
    const BillRecord& row = bill.bill;
    const QString letter = periodLetter(period);
    PostingRows rows;
    rows.billNo = bill.master.text("BillNo");
    rows.control = row.text("Control");
    rows.adjNo = bill.adjNo;
    rows.map3 = text(row, "Map3");
    rows.map4 = text(row, "Map4");
    rows.map5 = text(row, "Map5");
    // What the match was made from and the posting writes, as the look-up read it: the rule every
    // payment of a bill keeps.
    rows.calledUp = calledUpBill(TaxKind::RealEstate, bill);
    rows.billFlags << qMakePair(QStringLiteral("CPayFlag"), letter) << qMakePair(QStringLiteral("TPayFlag"), letter);
    if (streetLightDistrict) {
        rows.billFlags << qMakePair(QStringLiteral("TwpPaidFlag"), letter)
                       << qMakePair(QStringLiteral("StLtPaidFlag"), letter) << qMakePair(QStringLiteral("StLtFlag"), Blank);
    }

    const AmountsAtPeriods a = amountsAtPeriods<RealEstate>(row, {period, period, period});
    auto& c = rows.receiptColumns;
    c << qMakePair(QStringLiteral("Control"), QVariant(rows.control))
      << qMakePair(QStringLiteral("BillNo"), QVariant(rows.billNo)) << qMakePair(QStringLiteral("AdjNo"), QVariant(rows.adjNo))
      << qMakePair(QStringLiteral("Recnum"), QVariant()) << qMakePair(QStringLiteral("Name"), QVariant(text(row, "Name")))
      << qMakePair(QStringLiteral("Map3"), QVariant(rows.map3)) << qMakePair(QStringLiteral("Map4"), QVariant(rows.map4))
      << qMakePair(QStringLiteral("Map5"), QVariant(rows.map5))
      << qMakePair(QStringLiteral("RDate"), QVariant(received.toString(QStringLiteral("yyyy-MM-dd"))));
    // The school is not paid here: its three columns of each item stay 0.
    for (const ItemAmount& i : a.items) {
        const bool paid = i.body != SchoolBody;
        c << qMakePair(i.item, QVariant(paid ? i.face.toDouble() : 0.0))
          << qMakePair(discountColumn(i.item), QVariant(paid ? i.discountDiff.toDouble() : 0.0))
          << qMakePair(penaltyColumn(i.item), QVariant(paid ? i.penaltyDiff.toDouble() : 0.0));
    }
    // The file names the payor only.
    const QString none("");
    const Payor payor{r.payor, none, none, none, none, none, none};
    appendPaymentColumns(c, payor, r.checknum);
    c << qMakePair(QStringLiteral("CPayFlag"), QVariant(letter)) << qMakePair(QStringLiteral("TPayFlag"), QVariant(letter))
      << qMakePair(QStringLiteral("SPayFlag"), QVariant(Blank));
    for (const QString& s : ColumnBlocks::DistributionStampBlock)
        c << qMakePair(s, QVariant(Unstamped));
    for (const QString& s : ColumnBlocks::InstallmentBlock)
        c << qMakePair(s, QVariant(0.0));
    for (const QString& s : ColumnBlocks::InstallmentFlagBlock)
        c << qMakePair(s, QVariant(Blank));
    c << qMakePair(QStringLiteral("Map"), QVariant(text(row, "Map")))
      << qMakePair(QStringLiteral("PayFlag"), QVariant(letter)) << qMakePair(QStringLiteral("DisbNum"), QVariant(Unstamped));
    return rows;
}

MortgageHandling matchMortgageRecord(DatabaseConnection& db, const MortgageRecord& r)
{
    MortgageHandling h;
    h.bill = readCurrentBill(db, TaxKind::RealEstate, r.billNo);
    switch (h.bill.status) {
    case BillLookup::NotOnFile:
        return h;
    case BillLookup::Found:
        break;
    default:
        h.outcome = MortgageHandling::Outcome::IntegrityError;
        return h;
    }
    if (r.control != h.bill.bill.text("Control") || mortgageBillSettled(h.bill.master))
        return h;
    h.period = matchMortgagePeriod(h.bill.bill, r.amount);
    return h;
}

void postMortgageRecord(DatabaseConnection& db, const MortgageRecord& r, MortgageHandling& h, const QDate& today,
                        bool streetLightDistrict)
{
    try {
        const PostedReceipt posted = postPayment<RealEstate>(
            db, mortgagePostingRows(h.bill, r, *h.period, today, streetLightDistrict), {}, today, QString());
        h.recnum = posted.recnum;
        h.outcome = MortgageHandling::Outcome::Posted;
    } catch (const ChangedElsewhere&) {
        h.outcome = MortgageHandling::Outcome::Exception;
    }
}

MortgageHandling importMortgageRecord(DatabaseConnection& db, const MortgageRecord& r, const QDate& today,
                                      bool streetLightDistrict)
{
    MortgageHandling h = matchMortgageRecord(db, r);
    if (h.period)
        postMortgageRecord(db, r, h, today, streetLightDistrict);
    return h;
}
