/*
 * Builds a tax balance summary in two stages: SQL aggregates and a walk over the adjustment
 * versions fill plain figure structs, then balancePageLines turns those structs into fixed-width
 * text lines. The table and column names come from a SummaryTables, so real estate and per capita
 * share the queries and the page; the installment figures name the LK tables directly. The page
 * reads no database: its figures must be gathered first and passed in by pointer. While the lines
 * are appended, running totals build up in one BalancePageTotals, and later lines subtract totals
 * that earlier blocks have left there, so the order of the blocks matters to the arithmetic as
 * well as the layout.
 */
#include "reports/TaxSummary.h"

#include "common/Format.h"
#include "common/Municipality.h"
#include "common/Text.h"
#include "db/Amounts.h"
#include "db/InstallationRows.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/SpecialTaxes.h"

namespace {

// The amount the bill holds in column, nothing for a null.
std::optional<Money> amountOrNull(const QVariant& v, const QString& billNo, const QString& column)
{
    // A null stays distinct from a zero here because the walk treats them differently: both count
    // as 0 in a difference, but only a real zero can be an exoneration.
    return v.isNull() ? std::nullopt
                      : std::optional<Money>(amountIn(v, QStringLiteral("Bill ") + billNo.trimmed(), column));
}

// ---- Statements

// "Select count(*) as TBills, sum(County) as TCounty, ..." and the discount ("D") or penalty
// ("P") list behind it.
QString selectList(const SummaryTables& t, const QString& prefix = QString())
{
    // The count is added only for an empty prefix, so a prefixed list can be appended to the face
    // list without a second "Select". For column County, prefix "D" gives "sum(DCounty) as
    // TDCounty", the alias that FigureRow::discount looks up.
    QStringList parts;
    if (prefix.isEmpty())
        parts << QStringLiteral("Select count(*) as TBills");
    for (const QString& c : t.columns)
        parts << QStringLiteral("sum(%1%2) as T%1%2").arg(prefix, c);
    return parts.join(QStringLiteral(", "));
}

QString faceList(const SummaryTables& t) { return selectList(t); }
QString discountList(const SummaryTables& t) { return faceList(t) + QStringLiteral(", ") + selectList(t, "D"); }
QString penaltyList(const SummaryTables& t) { return faceList(t) + QStringLiteral(", ") + selectList(t, "P"); }

QString periodSql(const SummaryTables& t, const char* table, const char* flag, int period)
{
    // Indexed by SummaryPeriod, so the order of the letters must match AtFace, AtDiscount,
    // AtPenalty. The same period also picks the select list: face rows carry no D or P sums, and
    // those lookups then give 0.
    static const char* const letters[3] = {"F", "D", "P"};
    const QString list = period == AtFace ? faceList(t) : period == AtDiscount ? discountList(t) : penaltyList(t);
    return QStringLiteral("%1 from %2 where %3")
        .arg(list, QLatin1String(table), ColumnCheck::codeSql(QLatin1String(flag), QLatin1String(letters[period])));
}

QString zeroValueSql(const char* table, const BodyGroup& g)
{
    // The components are added inside the where clause, row by row, so this counts receipts and
    // not amounts. Components that cancel out also count as zero, while a null component makes the
    // sum null and leaves the row out.
    return QStringLiteral("Select count(*) as TBills from %1 where not %2 and %3=0")
        .arg(QLatin1String(table), ColumnCheck::blankSql(QLatin1String(g.payFlag)),
             g.zeroValueComponents.join(QLatin1Char('+')));
}

QString installmentSql(const char* table, int n, bool penalty)
{
    // The installment sums take the aliases TSchool and TPSchool whichever installment is read, so
    // that combined can look them all up under "School". For n = 2 at penalty the statement sums
    // Payment2 and PenPayment2 and tests Pay2Flag.
    if (penalty)
        return QStringLiteral("Select count(*) as TBills, sum(Payment%2) as TSchool, sum(PenPayment%2) as TPSchool "
                              "from %1 where %3")
            .arg(QLatin1String(table))
            .arg(n)
            .arg(ColumnCheck::codeSql(QStringLiteral("Pay%1Flag").arg(n), QStringLiteral("P")));
    return QStringLiteral("Select count(*) as TBills, sum(Payment%2) as TSchool from %1 where %3")
        .arg(QLatin1String(table))
        .arg(n)
        .arg(ColumnCheck::codeSql(QStringLiteral("Pay%1Flag").arg(n), QStringLiteral("F")));
}

// The versions of every bill with its master row beside them, bill by bill in AdjNo order.
QString versionsSql(const SummaryTables& t)
{
    // The left join keeps versions that have no master row; they arrive with a null MasterBillNo,
    // which walkAdjustments turns into an error. An inner join would drop them silently. The
    // ordering is needed too: the walk finds a bill's end by the change of BillNo, and its final
    // state by the highest AdjNo.
    QStringList fields{QStringLiteral("a.BillNo as BillNo"), QStringLiteral("a.AdjNo as AdjNo"),
                       QStringLiteral("m.BillNo as MasterBillNo")};
    for (const QString& c : t.walkColumns)
        fields << QStringLiteral("a.%1 as %1").arg(c) << QStringLiteral("m.%1 as Master%1").arg(c);
    return QStringLiteral("Select %1 from %2 a left join %3 m on m.BillNo = a.BillNo order by a.BillNo, a.AdjNo")
        .arg(fields.join(QStringLiteral(", ")), QLatin1String(t.adjust), QLatin1String(t.master));
}

} // namespace

const SummaryTables& RealEstateSummary()
{
    // The initializer is positional, so the table names must follow the member order of
    // SummaryTables; swapping two would compile and read the wrong table. The object is built on
    // the first call and the returned reference stays valid afterwards.
    static const SummaryTables t{"LKMaster",
                                 "LKAdjust",
                                 "LKReceipt",
                                 "LKVoidReceipt",
                                 "LKDistribution",
                                 "LKVoidDistribution",
                                 {"County", "Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face", "School",
                                  "Sch1Face"},
                                 {"County", "Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face", "School",
                                  "Sch1Face"}};
    return t;
}

const SummaryTables& PerCapitaSummary()
{
    // The walk list is shorter than the column list: the occupation amounts are summed in the
    // queries but get no adjustment or exoneration totals. Looking one up in WalkTotals gives 0.
    static const SummaryTables t{"PCMaster",
                                 "PCAdjust",
                                 "PCReceipt",
                                 "PCVoidReceipt",
                                 "PCDistribution",
                                 "PCVoidDistribution",
                                 {"CPerCapita", "COccupation", "TPerCapita", "TOccupation", "SPerCapita", "SOccupation"},
                                 {"CPerCapita", "TPerCapita", "SPerCapita"}};
    return t;
}

FigureRow readFigure(DatabaseConnection& db, const QString& sql)
{
    // An aggregate without grouping returns one row even when nothing matches, with a count of 0
    // and null sums. That case leaves sums empty, and the FigureRow lookups then return a default
    // Money.
    Recordset rs = db.open(sql);
    FigureRow row;
    if (rs.eof())
        return row;
    row.bills = int(rs.number(QStringLiteral("TBills")));
    if (row.bills > 0) {
        // Each field other than the count is stored under its alias, so a new sum in a select list
        // needs no change here. The hash keys are case-sensitive, so the aliases must be spelled
        // just as face, discount and penalty compose them.
        for (const QString& f : rs.fieldNames())
            if (f.compare(QLatin1String("TBills"), Qt::CaseInsensitive) != 0)
                row.sums.insert(f, amountIn(rs, f));
    }
    return row;
}

DuplicateFigures openDuplicateFigures(DatabaseConnection& db, const SummaryTables& t)
{
    const QString from = faceList(t) + QStringLiteral(" from ") + QLatin1String(t.master);
    DuplicateFigures d;
    // The first character of the bill number sorts each bill into one of three disjoint groups:
    // 'A' for added, 'X' for non-taxable, anything else taxable. No bill is counted twice, which
    // matters because the page adds the taxable and added figures together.
    d.taxable = readFigure(db, from + QStringLiteral(" where left(Billno,1) <> 'A' and left(Billno,1) <> 'X'"));
    d.nonTaxable = readFigure(db, from + QStringLiteral(" where left(Billno,1) = 'X'"));
    d.added = readFigure(db, from + QStringLiteral(" where left(Billno,1) = 'A'"));
    return d;
}

WalkTotals walkAdjustments(DatabaseConnection& db, const SummaryTables& t)
{
    WalkTotals w;
    // Every walked column gets an entry, so the results hold zeros even when there are no versions
    // at all.
    for (const QString& c : t.walkColumns) {
        w.adjustment.insert(c, Money());
        w.exoneratedBills.insert(c, 0);
        w.exoneratedAmount.insert(c, Money());
    }
    Recordset rs = db.open(versionsSql(t));
    while (!rs.eof()) {
        const QString billNo = rs.text(QStringLiteral("BillNo"));
        // Checked once per bill, on its first version. One such bill ends the whole walk, so no
        // partial totals are returned.
        if (rs.value(QStringLiteral("MasterBillNo")).isNull())
            throw MissingRowError(QStringLiteral("Bill %1 has adjustment versions in %2 but no row in %3.")
                                      .arg(billNo, QLatin1String(t.adjust), QLatin1String(t.master)));
        // The joined master values repeat on every version row, so the first row is enough. They
        // have to be copied before the inner loop, which moves the recordset on to the next bill
        // or to the end.
        QHash<QString, QVariant> master, last;
        for (const QString& c : t.walkColumns)
            master.insert(c, rs.value(QStringLiteral("Master") + c));
        // The bill's versions, up to its last.
        while (!rs.eof() && rs.text(QStringLiteral("BillNo")) == billNo) {
            // Counts versions, not bills: a bill with three versions adds 3. Each pass overwrites
            // last, so after the loop it holds the version with the highest AdjNo.
            ++w.adjustmentCount;
            for (const QString& c : t.walkColumns)
                last.insert(c, rs.value(c));
            rs.moveNext();
        }
        // The bill as billed and as its last version holds it.
        for (const QString& c : t.walkColumns) {
            // Only master and last version count; those between have no effect. Billed 100 with
            // versions 80 and then 60 adds -40. Billed 100 with a last version of 0 adds -100 to
            // the adjustments and also 1 bill and 100 to the exonerations; balancePageLines
            // separates that overlap again.
            const std::optional<Money> m = amountOrNull(master[c], billNo, c);
            const std::optional<Money> v = amountOrNull(last[c], billNo, c);
            w.adjustment[c] += v.value_or(Money()) - m.value_or(Money());
            // A null on either side is no exoneration.
            if (m && v && v->isZero() && !m->isZero()) {
                ++w.exoneratedBills[c];
                w.exoneratedAmount[c] += *m;
            }
        }
    }
    return w;
}

CollectionFigures openCollectionFigures(DatabaseConnection& db, const SummaryTables& t, const BodyGroup& g)
{
    CollectionFigures f;
    // The loop index serves both as SummaryPeriod and as array position, so receipts[AtPenalty]
    // holds the rows selected by "P". The four tables are read in the same way to let periodBlock
    // treat receipts and distributions alike.
    for (int p = AtFace; p <= AtPenalty; ++p)
        f.receipts[p] = readFigure(db, periodSql(t, t.receipts, g.payFlag, p));
    for (int p = AtFace; p <= AtPenalty; ++p)
        f.voids[p] = readFigure(db, periodSql(t, t.voids, g.payFlag, p));
    f.zeroValueReceipts = readFigure(db, zeroValueSql(t.receipts, g));
    f.zeroValueVoids = readFigure(db, zeroValueSql(t.voids, g));
    for (int p = AtFace; p <= AtPenalty; ++p)
        f.distributed[p] = readFigure(db, periodSql(t, t.distribution, g.payFlag, p));
    for (int p = AtFace; p <= AtPenalty; ++p)
        f.voidDistributed[p] = readFigure(db, periodSql(t, t.voidDistribution, g.payFlag, p));
    return f;
}

InstallmentFigures openInstallmentFigures(DatabaseConnection& db)
{
    InstallmentFigures f;
    // The parameters are references to arrays of exactly three, so a wrong size does not compile.
    // Index n holds installment n + 1: face[0] comes from Pay1Flag and Payment1.
    const auto both = [&](const char* table, FigureRow (&face)[3], FigureRow (&penalty)[3]) {
        for (int n = 0; n < 3; ++n)
            face[n] = readFigure(db, installmentSql(table, n + 1, false));
        for (int n = 0; n < 3; ++n)
            penalty[n] = readFigure(db, installmentSql(table, n + 1, true));
    };
    both("LKReceipt", f.receiptsAtFace, f.receiptsAtPenalty);
    both("LKVoidReceipt", f.voidsAtFace, f.voidsAtPenalty);
    both("LKDistribution", f.distributedAtFace, f.distributedAtPenalty);
    both("LKVoidDistribution", f.voidDistributedAtFace, f.voidDistributedAtPenalty);
    // Requires all three installment flags to be filled, so a bill with one or two installments
    // paid is not counted. It counts master rows, hence each bill once, unlike the receipt queries
    // above.
    f.paidInFull = readFigure(
        db, QStringLiteral("Select count(*) as TBills from LKMaster where not %1 and not %2 and not %3")
                .arg(ColumnCheck::blankSql(QStringLiteral("Pay1Flag")), ColumnCheck::blankSql(QStringLiteral("Pay2Flag")),
                     ColumnCheck::blankSql(QStringLiteral("Pay3Flag"))));
    // The comparison with 'A' keeps bill numbers that sort before that letter, which leaves out
    // the added and the non-taxable bills.
    f.zeroValueSchoolBills = readFigure(
        db, QStringLiteral("Select count(*) as TBills from LKMaster where %1 and School + Sch1Face = 0 and "
                           "not %2 and Billno < 'A'")
                .arg(ColumnCheck::blankSql(QStringLiteral("SPayFlag")),
                     ColumnCheck::codeSql(QStringLiteral("AdjFlag"), QStringLiteral("A"))));
    return f;
}

// ---- The balance page

namespace {

// The masks fit the column ends below: a 7-character count ending at 72 starts at 65, the default
// label width, and a 15-character amount ending at 92 starts at 77. The parenthesized mask is two
// characters longer, so its line uses a label width of 63. A changed mask needs the label widths
// changed too.
const QString CountMask = QStringLiteral("###,##0");
const QString NonTaxableMask = QStringLiteral("(###,##0)");
const QString AmountMask = QStringLiteral("$###,###,##0.00");
const QString Rule = QString(132, QLatin1Char('-'));

// The figure fields end in these columns.
constexpr int CountEnd = 72, FaceEnd = 92, DiscountEnd = 112, PenaltyEnd = 132;

// A label and its figures, each right-aligned to end in its column. A figure wider than its
// field reaches into the gap before it, so the other fields keep their columns.
class Line
{
public:
    explicit Line(const QString& label, int width = 65) : m_text(fixedWidth(label, width)) {}
    Line& end(int column, const QString& field)
    {
        // Fields must be set from left to right, since everything from start onwards is cut before
        // the field is appended; calling face before count would erase the amount. With a count
        // ending at 72 and a 15-character amount, start is 77 and five blanks are filled in. An
        // amount of more than 20 characters would cut into the count.
        const int start = column - int(field.size());
        if (m_text.size() < start)
            m_text += QString(start - m_text.size(), QLatin1Char(' '));
        m_text = m_text.left(start) + field;
        return *this;
    }
    Line& count(qint64 n, const QString& mask = CountMask) { return end(CountEnd, FormatRightAligned(n, mask)); }
    Line& face(Money m) { return end(FaceEnd, FormatRightAligned(m, AmountMask)); }
    Line& discount(Money m) { return end(DiscountEnd, FormatRightAligned(m, AmountMask)); }
    Line& penalty(Money m) { return end(PenaltyEnd, FormatRightAligned(m, AmountMask)); }
    // Lets a chain of calls on a temporary Line be streamed straight into the QStringList; the
    // text is copied before the temporary ends.
    operator QString() const { return m_text; }

private:
    QString m_text;
};

const QString FaceIndent = QStringLiteral("Face");
// Padding to 40 puts "Face" right above the "Discount" and "Penalty" labels, which start at the
// same column. The longest start text passed in has 39 characters; one over 40 would be cut.
QString faceLabel(const QString& start) { return fixedWidth(start, 40) + FaceIndent; }
const QString DiscountLabel = QString(40, QLatin1Char(' ')) + QStringLiteral("Discount");
const QString PenaltyLabel = QString(40, QLatin1Char(' ')) + QStringLiteral("Penalty");

// One period line's figures: count, face, and the discount or penalty differences.
struct LineFigures
{
    int bills = 0;
    Money face, discount, penalty;
};

LineFigures figuresOf(const FigureRow& r, const QString& column)
{
    return {r.bills, r.face(column), r.discount(column), r.penalty(column)};
}

// A whole-payment row and, on the school page, the installment rows folded into its line; a row
// counts only when its TBills > 0.
LineFigures combined(const FigureRow& base, const FigureRow* installments, const QString& column)
{
    LineFigures f;
    // Discounts are not gathered, because the installment queries select none; discount lines go
    // through figuresOf instead. With 10 bills in the base row and 4, 0 and 2 in the installments,
    // the line shows 16 bills.
    const auto add = [&](const FigureRow& r, const QString& col) {
        if (r.bills <= 0)
            return;
        f.bills += r.bills;
        f.face += r.face(col);
        f.penalty += r.penalty(col);
    };
    add(base, column);
    if (installments)
        for (int n = 0; n < 3; ++n)
            add(installments[n], QStringLiteral("School"));
    return f;
}

struct NetBlock
{
    // The members are references into the page's BalancePageTotals, so passing a NetBlock by value
    // still updates the page. It is filled by position: bills, face, discount, penalty.
    int& bills;
    Money& face;
    Money& discount;
    Money& penalty;
};

// The six lines of receipts or distributions and their voids, each with its zero form.
void periodBlock(QStringList& out, const QString& receiptsLabel, const QString& voidsLabel,
                 const FigureRow (&rows)[3], const FigureRow (&voidRows)[3], const FigureRow* instFace,
                 const FigureRow* instPenalty, const FigureRow* voidInstFace, const FigureRow* voidInstPenalty,
                 const QString& column, NetBlock net)
{
    // The sign applies to the bill count only. Amounts are printed and added with the sign the
    // query returned: 10 receipts totalling 500 and 2 voids totalling -50 net to 8 bills and 450.
    // A line with no bills prints its zeros and leaves the net alone.
    const auto faceLine = [&](const QString& label, const LineFigures& f, int sign) {
        if (f.bills <= 0) {
            out << Line(label).count(0).face(Money());
            return;
        }
        out << Line(label).count(sign * f.bills).face(f.face);
        net.bills += sign * f.bills;
        net.face += f.face;
    };
    const auto discountLine = [&](const FigureRow& r, int sign) {
        const LineFigures f = figuresOf(r, column);
        if (f.bills <= 0) {
            out << Line(DiscountLabel).count(0).face(Money());
            return;
        }
        out << Line(DiscountLabel).count(sign * f.bills).face(f.face).discount(f.discount);
        net.bills += sign * f.bills;
        net.face += f.face;
        net.discount += f.discount;
    };
    // Unlike the discount line, the zero form here also prints a zero in its own column.
    const auto penaltyLine = [&](const LineFigures& f, int sign) {
        if (f.bills <= 0) {
            out << Line(PenaltyLabel).count(0).face(Money()).penalty(Money());
            return;
        }
        out << Line(PenaltyLabel).count(sign * f.bills).face(f.face).penalty(f.penalty);
        net.bills += sign * f.bills;
        net.face += f.face;
        net.penalty += f.penalty;
    };
    faceLine(receiptsLabel, combined(rows[AtFace], instFace, column), 1);
    discountLine(rows[AtDiscount], 1);
    penaltyLine(combined(rows[AtPenalty], instPenalty, column), 1);
    faceLine(voidsLabel, combined(voidRows[AtFace], voidInstFace, column), -1);
    discountLine(voidRows[AtDiscount], -1);
    penaltyLine(combined(voidRows[AtPenalty], voidInstPenalty, column), -1);
}

void blankLines(QStringList& out, int n)
{
    for (int i = 0; i < n; ++i)
        out << QString();
}

} // namespace

QString fixedWidth(const QString& text, int width)
{
    // The cut comes first because leftJustified by itself leaves a longer text whole, and that
    // would push everything after it to the right.
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString paperLead(const QString& ward, const QString& district, const QString& name, const QString& title)
{
    // Ward comes first with no separator, the reverse of the preview: ward "1" and district "23"
    // print as "123 " here and as "23-1  " there.
    return ward + district + QLatin1Char(' ') + fixedWidth(name, 30) + title;
}

QString previewLead(const QString& ward, const QString& district, const QString& name, const QString& title)
{
    return district + QLatin1Char('-') + ward + QStringLiteral("  ") + fixedWidth(name, 30) + title;
}

QStringList balancePageLines(const BalancePage& p, BalancePageTotals* totalsOut)
{
    // The duplicate, walk and collection pointers are dereferenced without a check, so the caller
    // must set them. Only installments may be null, and its presence is what selects the school
    // layout.
    BalancePageTotals t;
    const QString& col = p.column;
    const DuplicateFigures& dup = *p.duplicate;
    const WalkTotals& walk = *p.walk;
    const CollectionFigures& coll = *p.collection;
    const InstallmentFigures* inst = p.installments;
    QStringList out;

    out << p.lead + fixedWidth(p.bodyName, 10) + QStringLiteral("                       Page: ") +
               QString::number(p.pageNumber);
    out << Rule;
    // The gaps set the ends of the heading words 20 columns apart, like the figure ends. They
    // count on a ten-character date: an invalid QDate formats as an empty string and would shift
    // this heading left by ten.
    out << p.today.toString(QStringLiteral("MM/dd/yyyy")) +
               QStringLiteral("                                                        Number               Taxes"
                              "           Discounts           Penalties");
    out << fixedWidth(p.columnHeading, 10) +
               QStringLiteral("                                                      Of Bills             At "
                              "Face             Allowed           Collected");
    out << Rule;
    blankLines(out, 1);

    // The duplicate block.
    const auto duplicateLine = [&](const QString& label, const FigureRow& r) {
        if (r.bills <= 0) {
            out << Line(label).count(0).face(Money());
            return;
        }
        out << Line(label).count(r.bills).face(r.face(col));
        t.NetDuplicateBills += r.bills;
        t.NetDuplicateAmount += r.face(col);
    };
    duplicateLine(QStringLiteral("Tax Duplicate As Originally Billed - Taxable"), dup.taxable);
    // Printed for information only: the count is not added to the net duplicate, and no amount is
    // shown.
    out << Line(QStringLiteral("Tax Duplicate As Originally Billed - Non Taxable"), 63)
               .count(dup.nonTaxable.bills > 0 ? dup.nonTaxable.bills : 0, NonTaxableMask);
    duplicateLine(QStringLiteral("New Bills Added To Tax Duplicate"), dup.added);
    // value returns 0 for a column that was not walked, so such a page shows zero adjustments and
    // exonerations.
    const Money exonerated = walk.exoneratedAmount.value(col);
    const int exoneratedBills = walk.exoneratedBills.value(col);
    if (walk.adjustmentCount != 0) {
        // The walk's adjustment already contains the drop of each exonerated bill, so that amount
        // is added back here and taken off on the next line. Bills going from 100 to 60 and from
        // 200 to 0 give an adjustment of -240: this line shows -40, the exoneration line -200, and
        // the net falls by 240 in all.
        const Money shown = walk.adjustment.value(col) + exonerated;
        out << Line(QStringLiteral("Adjustments Made To Tax Duplicate"), 77).face(shown);
        t.NetDuplicateAmount += shown;
    } else {
        out << Line(QStringLiteral("Adjustments Made To Tax Duplicate"), 77).face(Money());
    }
    if (exoneratedBills > 0) {
        out << Line(QStringLiteral("Bills Exonerated From Tax Duplicate")).count(-exoneratedBills).face(-exonerated);
        t.NetDuplicateBills -= exoneratedBills;
        t.NetDuplicateAmount -= exonerated;
    } else {
        out << Line(QStringLiteral("Bills Exonerated From Tax Duplicate")).count(0).face(Money());
    }
    out << Rule;
    out << Line(QStringLiteral("Current Net Duplicate Total To Be Collected")).count(t.NetDuplicateBills)
               .face(t.NetDuplicateAmount);
    blankLines(out, 5);

    // The receipts block.
    periodBlock(out, faceLabel(QStringLiteral("Receipts Taken")), faceLabel(QStringLiteral("Voided Receipts")),
                coll.receipts, coll.voids, inst ? inst->receiptsAtFace : nullptr,
                inst ? inst->receiptsAtPenalty : nullptr, inst ? inst->voidsAtFace : nullptr,
                inst ? inst->voidsAtPenalty : nullptr, col,
                {t.NetReceiptBills, t.NetReceiptFace, t.NetReceiptDiscount, t.NetReceiptPenalty});
    out << Rule;
    out << Line(inst ? QStringLiteral("Current Net Receipts Taken (Including Installments)")
                     : QStringLiteral("Current Net Receipts Taken"))
               .count(t.NetReceiptBills)
               .face(t.NetReceiptFace)
               .discount(t.NetReceiptDiscount)
               .penalty(t.NetReceiptPenalty);

    const QString zeroLabel = QStringLiteral("Exonerated Bills Marked As Paid (Zero Value)");
    const QString balanceLabel = QStringLiteral("Current Duplicate Balance Yet To Be Collected");
    // Needs both the duplicate block and the receipts block to have run. Only face amounts enter;
    // discounts and penalties do not change the balance.
    const Money balanceFace = t.NetDuplicateAmount - t.NetReceiptFace;
    if (inst) {
        blankLines(out, p.previewSpacing ? 2 : 1);
        out << Line(zeroLabel).count(coll.zeroValueCount());
        blankLines(out, 1);
        // NetReceiptBills cannot be used here, as it counts every installment receipt, and a bill
        // paid in three parts would weigh 3. Whole payments less voids are taken from the base
        // rows instead, plus the bills with all installments paid: 100 + 20 + 5 - 2 + 7 gives 130.
        const int paidInFull = coll.receipts[AtFace].bills + coll.receipts[AtDiscount].bills +
                               coll.receipts[AtPenalty].bills - coll.voids[AtFace].bills -
                               coll.voids[AtDiscount].bills - coll.voids[AtPenalty].bills + inst->paidInFull.bills;
        out << Line(QStringLiteral("Current Net Bills Paid In Full")).count(paidInFull);
        out << Line(QStringLiteral("Installment Bills With Zero Value")).count(inst->zeroValueSchoolBills.bills);
        out << QString(65, QLatin1Char(' ')) + QStringLiteral("-------");
        // The zero-value receipts shown above do not enter this count; zero-value installment
        // bills are subtracted instead. A net duplicate of 500 with 130 paid in full and 3 of zero
        // value leaves 367.
        out << Line(balanceLabel).count(t.NetDuplicateBills - paidInFull - inst->zeroValueSchoolBills.bills)
                   .face(balanceFace);
        blankLines(out, 5);
    } else {
        // A bill both exonerated and marked as paid has left the count twice, once from the net
        // duplicate and once as a receipt, so it is added back below: 100 - 40 + 1 gives 61.
        blankLines(out, 2);
        out << Line(zeroLabel).count(coll.zeroValueCount());
        blankLines(out, 1);
        // The zero-value count is added back on every page, printed or previewed.
        out << Line(balanceLabel).count(t.NetDuplicateBills - t.NetReceiptBills + coll.zeroValueCount())
                   .face(balanceFace);
        blankLines(out, 5);
    }

    // The distribution block.
    periodBlock(out, faceLabel(QStringLiteral("Receipts Reported As Distributed")),
                faceLabel(QStringLiteral("Voided Receipts Reported As Distributed")), coll.distributed,
                coll.voidDistributed, inst ? inst->distributedAtFace : nullptr,
                inst ? inst->distributedAtPenalty : nullptr, inst ? inst->voidDistributedAtFace : nullptr,
                inst ? inst->voidDistributedAtPenalty : nullptr, col,
                {t.NetDisbursedBills, t.NetDisbursedFace, t.NetDisbursedDiscount, t.NetDisbursedPenalty});
    out << Rule;
    out << Line(QStringLiteral("Current Net Receipts Disbursed"))
               .count(t.NetDisbursedBills)
               .face(t.NetDisbursedFace)
               .discount(t.NetDisbursedDiscount)
               .penalty(t.NetDisbursedPenalty);
    blankLines(out, 4);
    out << Line(QStringLiteral("Receipts Yet To Be Disbursed")).count(t.NetReceiptBills - t.NetDisbursedBills)
               .face(t.NetReceiptFace - t.NetDisbursedFace);

    // Written only once the page is complete, and the caller may pass null when it needs just the
    // lines.
    if (totalsOut)
        *totalsOut = t;
    return out;
}

// ---- The header values

QString municipalityKindFor(const QString& btFlag, const QString& previous)
{
    // Another flag keeps the word that the header held before.
    const QString word = municipalityWord(btFlag, QString());
    // A known word is padded to 8, so "CITY" gets four trailing blanks, while the previous word is
    // returned exactly as it was passed in.
    return word.isEmpty() ? previous : word.toUpper().leftJustified(8, QLatin1Char(' '));
}

SummaryHeader readSummaryHeader(DatabaseConnection& db, const QString& district, const QString& ward)
{
    SummaryHeader h;
    h.district = district;
    h.ward = ward;
    Recordset twp = municipalityRow(db, district, ward);
    h.municipalityName = fixedWidth(twp.text(QStringLiteral("TwpBoro")), 30);
    // Kept as read, so that municipalityKindFor can decide between a new word and the one held
    // before.
    h.btFlag = twp.text(QStringLiteral("BTFlag"));
    return h;
}

SpecialTaxNames readSpecialTaxNames(DatabaseConnection& db, const QString& district, const QString& ward)
{
    SpecialTaxNames n;
    const auto rateRow = [&](const QString& d, const QString& w) {
        // District and ward compared each, not joined as rateRows does: the summaries' own read.
        Recordset rs = openRateRowsOf(db, d, w);
        if (rs.eof())
            throw MissingRowError(missingRateRowText(d, w));
        return rs;
    };
    const auto specialName = [](const Recordset& rs) {
        const QString name = rs.text(QStringLiteral("S1TaxName"));
        // A missing name becomes ten blanks rather than an empty string, which keeps the width
        // fixed and still fails named.
        return named(name) ? fixedWidth(name, 10) : fixedWidth(QString(), 10);
    };
    // The county's rates are kept under district "00", ward "0". Both rate rows must exist, or the
    // read ends with an error naming the pair that was looked for.
    n.county = specialName(rateRow(QStringLiteral("00"), QStringLiteral("0")));
    const Recordset districtRates = rateRow(district, ward);
    n.school = specialName(districtRates);

    const QVector<SpecialTaxRow> taxes =
        readSpecialTaxes(db, district, ward, districtRates.text(QStringLiteral("TaxYear")));
    // Fewer than three taxes leave the remaining names blank, and rows after the third are
    // ignored. The tax year used for the read comes from the district's own rate row.
    for (int k = 0; k < 3; ++k)
        n.municipal[k] = fixedWidth(k < taxes.size() ? taxes[k].name : QString(), 10);
    return n;
}
