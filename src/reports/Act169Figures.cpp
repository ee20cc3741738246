/*
 * Works out one month's tax figures for one kind of tax, real estate or per capita, and adds them
 * up per component in a shared Act169Figures record. A constant table for each kind names its
 * database tables, columns and component range, so the same functions serve both. A calculation
 * first clears that kind's range, then takes in the bills, the adjustments and the distributions
 * in turn, some of which add to the same totals. Because the kinds have separate component ranges
 * and remittance lists, either can be recalculated without disturbing the other. MakeReportPeriod
 * stands apart and turns a month name and tax year into dates.
 */
#include "reports/Act169Figures.h"

#include "db/CodeForms.h"
#include "common/Dates.h"
#include "common/Keys.h"
#include "common/Text.h"
#include "db/Amounts.h"
#include "db/DatabaseConnection.h"
#include "db/Recordset.h"

#include <QStringList>

using namespace Act169;

namespace {

// The position gives the month number less one. MakeReportPeriod compares these texts exactly, so
// case and stray spaces in the incoming name matter.
const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// Indexed by Component, so the order must follow the enum. The names also go into the SQL as
// column names and aliases, so changing one here changes the queries.
const char* const ComponentNames[ComponentCount] = {
    "County", "Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face", "School", "Sch1Face",
    "CPerCapita", "COccupation", "TPerCapita", "TOccupation", "SPerCapita", "SOccupation"};

// How a body's discounts and penalties of a distribution are found.
enum class Differences {
    Figured,        // the rate times the face of the rows whose first component has a difference
    StoredGated,    // the stored differences, when a row's first component has one
    Stored,         // the stored differences as they stand
};

// The range first to last is inclusive. Its first component has a second role: its D and P columns
// decide which rows count as having a discount or penalty for the whole body.
struct BodyColumns
{
    Body body;
    const char* cts;
    // The column of the distribution and void tables matched against the distribution key for this
    // body.
    const char* numberColumn;
    int first;  // components first .. last
    int last;
    Differences differences;
};

// The kind's own first to last covers the ranges of its three bodies end to end; sums that don't
// distinguish bodies loop over it.
struct KindTables
{
    TaxKind kind;
    const char* master;
    const char* adds;
    const char* adjust;
    const char* distribution;
    const char* voids;
    const char* disbType;
    int first;
    int last;
    BodyColumns bodies[BodyCount];
};

// County and township differences are worked out from the percentages in Act169Inputs. The inputs
// carry no school percentage, and the school takes its stored differences instead.
const KindTables RealEstateTables{RealEstate, "LKMaster", "LKAdds", "LKAdjust", "LKDistribution",
                                  "LKVoidDistribution", "RE", County, Sch1Face,
                                  {{CountyBody, "C", "CDisbNum", County, C1Face, Differences::Figured},
                                   {TwpBody, "T", "TDisbNum", Twp, S3Face, Differences::Figured},
                                   {SchoolBody, "S", "SDisbNum", School, Sch1Face, Differences::StoredGated}}};

const KindTables PerCapitaTables{PerCapita, "PCMaster", "PCAdds", "PCAdjust", "PCDistribution",
                                 "PCVoidDistribution", "PC", CPerCapita, SOccupation,
                                 {{CountyBody, "C", "CDisbNum", CPerCapita, COccupation, Differences::Stored},
                                  {TwpBody, "T", "TDisbNum", TPerCapita, TOccupation, Differences::Stored},
                                  {SchoolBody, "S", "SDisbNum", SPerCapita, SOccupation, Differences::Stored}}};

QString name(int c)
{
    return QString::fromLatin1(ComponentNames[c]);
}

Currency money(const Recordset& rs, const QString& field)
{
    return amountIn(rs, field);
}

// "sum(X) as TX, ..." over the kind's components.
QString faceSums(const KindTables& t, const QString& table = QString())
{
    // With LKMaster as the table the first part reads "sum(LKMaster.County) as TCounty".
    // readFaceSums looks the sums up by that T prefix, so the two must change together.
    QStringList parts;
    const QString prefix = table.isEmpty() ? QString() : table + QLatin1Char('.');
    for (int c = t.first; c <= t.last; ++c)
        parts << QStringLiteral("sum(%1%2) as T%2").arg(prefix, name(c));
    return parts.join(QStringLiteral(", "));
}

// With add false the sums replace what the record holds; with add true they go on top of it, as
// for AdditionsInMonth, which the adjustments also feed.
void readFaceSums(const KindTables& t, const Recordset& rs, Figures& into, bool add)
{
    for (int c = t.first; c <= t.last; ++c)
        into[c] = (add ? into[c] : Currency()) + money(rs, QLatin1Char('T') + name(c));
}

// The sums of one body's rows of one distribution in one table (receipts or voids).
struct DistributionSums
{
    qint64 bills = 0;
    qint64 discountBills = 0;  // rows whose first component has a discount difference
    qint64 penaltyBills = 0;
    Figures face{};
    Figures discount{};        // stored differences
    Figures penalty{};
    Figures discountFace{};    // face of the rows with a discount (penalty) difference
    Figures penaltyFace{};
};

DistributionSums distributionSums(DatabaseConnection& db, const QString& table, const BodyColumns& b,
                                  const QString& key)
{
    // For the county these are DCounty and PCounty, the stored discount and penalty differences of
    // the body's first component.
    const QString d = QStringLiteral("D") + name(b.first);
    const QString p = QStringLiteral("P") + name(b.first);
    QStringList parts{QStringLiteral("count(*) as TBills"),
                      QStringLiteral("sum(iif(%1<>0,1,0)) as BBills").arg(d),
                      QStringLiteral("sum(iif(%1<>0,1,0)) as CBills").arg(p)};
    for (int c = b.first; c <= b.last; ++c) {
        // Each component yields five sums. For Library in the county's range they are TLibrary,
        // TDLibrary and TPLibrary over all the rows, then BLibrary and CLibrary over just the rows
        // where DCounty or PCounty is not zero.
        const QString x = name(c);
        parts << QStringLiteral("sum(%1) as T%1, sum(D%1) as TD%1, sum(P%1) as TP%1").arg(x)
              << QStringLiteral("sum(iif(%1<>0,%2,0)) as B%2, sum(iif(%3<>0,%2,0)) as C%2").arg(d, x, p);
    }
    // An aggregate without grouping returns one row even when nothing matches: the count is then 0
    // and the sums are null. That is why the callers test bills before using the amounts.
    const Recordset rs = db.open(QStringLiteral("Select %1 from %2 where %3 = %4")
                                     .arg(parts.join(QStringLiteral(", ")), table,
                                          QString::fromLatin1(b.numberColumn), SqlLiteral(key)));
    DistributionSums s;
    s.bills = qint64(rs.number(QStringLiteral("TBills")));
    s.discountBills = qint64(rs.number(QStringLiteral("BBills")));
    s.penaltyBills = qint64(rs.number(QStringLiteral("CBills")));
    for (int c = b.first; c <= b.last; ++c) {
        const QString x = name(c);
        s.face[c] = money(rs, QLatin1Char('T') + x);
        s.discount[c] = money(rs, QStringLiteral("TD") + x);
        s.penalty[c] = money(rs, QStringLiteral("TP") + x);
        s.discountFace[c] = money(rs, QLatin1Char('B') + x);
        s.penaltyFace[c] = money(rs, QLatin1Char('C') + x);
    }
    return s;
}

// Returns null for a code that belongs to none of the kind's bodies; collections passes over such
// a distribution.
const BodyColumns* bodyOf(const KindTables& t, const QString& cts)
{
    for (const BodyColumns& b : t.bodies) {
        if (ColumnCheck::isCode(cts, QLatin1StringView(b.cts)))
            return &b;
    }
    return nullptr;
}

QString addedBillsSql(const KindTables& t, const QString& dateCondition)
{
    return QStringLiteral("Select count(*) as TBills, %1 from %2 Inner Join %3 on %2.Control = %3.Control "
                          "where left(%2.Billno,1) = 'A' and %4")
        .arg(faceSums(t, QString::fromLatin1(t.master)), QString::fromLatin1(t.master), QString::fromLatin1(t.adds),
             dateCondition);
}

// The bills as billed, the bills added before and in the month.
void duplicateAndAdds(DatabaseConnection& db, const KindTables& t, const Act169Inputs& in, Act169Figures& f)
{
    const Recordset dup = db.open(QStringLiteral("Select count(*) as TBills, %1 from %2 where left(Billno,1) <> 'A' "
                                                 "and left(Billno,1) <> 'X'")
                                      .arg(faceSums(t), QString::fromLatin1(t.master)));
    f.DuplicateBills[t.kind] = qint64(dup.number(QStringLiteral("TBills")));
    readFaceSums(t, dup, f.DuplicateTotal, false);

    const Recordset before = db.open(addedBillsSql(t, QStringLiteral("AdjDate < ") + CDateSql(in.start)));
    readFaceSums(t, before, f.AddedBefore, false);
    // The first day of the month belongs here and not to the query before it, which stops short of
    // in.start, so no added bill falls into both figures.
    const Recordset during = db.open(addedBillsSql(
        t, QStringLiteral("AdjDate >= %1 and AdjDate <= %2").arg(CDateSql(in.start), CDateSql(in.end))));
    readFaceSums(t, during, f.AdditionsInMonth, true);
}

struct Version
{
    int adjNo = 0;
    QDate date;
    Figures amounts{};
};

// The adjustments before and in the month, bill by bill. Exoneration versions take no part: the
// balance at the beginning of a month never counts them, so neither does the change of a month.
void adjustments(DatabaseConnection& db, const KindTables& t, const Act169Inputs& in, Act169Figures& f)
{
    // Each adjustment row is treated as the bill's full amounts after that adjustment, not as a
    // difference. Changes are therefore found by comparing one version with an earlier one or with
    // the master bill.
    QStringList columns{QStringLiteral("a.BillNo as BillNo"), QStringLiteral("a.AdjNo as AdjNo"),
                        QStringLiteral("a.AdjDate as AdjDate")};
    for (int c = t.first; c <= t.last; ++c)
        columns << QStringLiteral("a.%1 as %1, m.%1 as M%1").arg(name(c));
    Recordset rs = db.open(QStringLiteral("Select %1 from %2 a left join %3 m on m.BillNo = a.BillNo "
                                          "where not %5 and a.AdjDate <= %4 order by a.BillNo, a.AdjNo")
                               .arg(columns.join(QStringLiteral(", ")), QString::fromLatin1(t.adjust),
                                    QString::fromLatin1(t.master), CDateSql(in.end),
                                    ColumnCheck::codeSql(QStringLiteral("a.AdjFlag"), QStringLiteral("X"))));
    while (!rs.eof()) {
        const QString bill = rs.text(QStringLiteral("BillNo"));
        Version master;
        // The join repeats the master amounts on every row of the bill, so reading them from its
        // first row is enough.
        for (int c = t.first; c <= t.last; ++c)
            master.amounts[c] = money(rs, QLatin1Char('M') + name(c));
        QVector<Version> versions;
        // This inner loop is what moves the recordset on; it stops at the first row of the next
        // bill. It relies on the query's order by BillNo to keep a bill's rows together.
        for (; !rs.eof() && rs.text(QStringLiteral("BillNo")) == bill; rs.moveNext()) {
            Version v;
            v.adjNo = int(rs.number(QStringLiteral("AdjNo")));
            v.date = StoredDate(rs[QStringLiteral("AdjDate")]);
            for (int c = t.first; c <= t.last; ++c)
                v.amounts[c] = money(rs, name(c));
            versions << v;
        }

        const Version* lastBefore = nullptr;
        int firstInMonth = -1;
        const Version* lastInMonth = nullptr;
        for (int i = 0; i < versions.size(); ++i) {
            if (versions[i].date < in.start) {
                lastBefore = &versions[i];
            } else {
                if (firstInMonth < 0)
                    firstInMonth = i;
                lastInMonth = &versions[i];
            }
        }
        // Just the last earlier version counts, since it already includes those before it. A bill
        // of 100.00 adjusted to 90.00 and then 80.00 adds -20.00, not -30.00.
        if (lastBefore) {
            for (int c = t.first; c <= t.last; ++c)
                f.AdjustedBefore[c] += lastBefore->amounts[c] - master.amounts[c];
        }
        if (!lastInMonth)
            continue;
        // The month's change starts from the version just ahead of its first one, or from the
        // master bill when there is none. Several versions within the month collapse into one
        // change from base to last.
        const Version& base = firstInMonth > 0 ? versions[firstInMonth - 1] : master;
        const Version& last = *lastInMonth;
        if (t.kind == RealEstate) {
            // A group in which any amount changed is reported whole: out at its old amounts, in
            // at its new ones.
            for (const BodyColumns& b : t.bodies) {
                // With a base of 100.00 and a last amount of 80.00, additions gain 80.00 and
                // exonerations -100.00, a net change of -20.00. An unchanged component of the same
                // group goes out and in at the same amount and nets to zero.
                bool changed = false;
                for (int c = b.first; c <= b.last; ++c)
                    changed = changed || last.amounts[c] != base.amounts[c];
                if (!changed)
                    continue;
                for (int c = b.first; c <= b.last; ++c) {
                    f.AdditionsInMonth[c] += last.amounts[c];
                    f.ExonerationsInMonth[c] -= base.amounts[c];
                }
            }
        } else {
            // A component brought to zero is exonerated; any other change is a credit.
            for (int c = t.first; c <= t.last; ++c) {
                // Going from 10.00 to 0.00 puts -10.00 into exonerations; going from 10.00 to
                // 15.00 puts 5.00 into credits. A component that was zero and stays zero adds
                // nothing.
                if (last.amounts[c].isZero())
                    f.ExonerationsInMonth[c] -= base.amounts[c];
                else
                    f.CreditsInMonth[c] += last.amounts[c] - base.amounts[c];
            }
        }
    }
}

// Adds one distribution of the month to the body's figures and its remittance list.
void distributionOfMonth(const KindTables& t, const BodyColumns& b, const Act169Inputs& in, const DistributionSums& a,
                         const DistributionSums& v, int number, QDate date, Act169Figures& f)
{
    // A distribution without rows in either table leaves no remittance entry, not even a zero one,
    // so it doesn't count towards the addendum.
    if (a.bills == 0 && v.bills == 0)
        return;
    Remittance r;
    r.number = number;
    r.date = date;
    if (b.differences == Differences::Figured) {
        const bool county = b.body == CountyBody;
        const double discountRate = (county ? double(in.countyDiscountPercent) : in.twpDiscountPercent) / 100.0;
        const double penaltyRate = (county ? double(in.countyPenaltyPercent) : in.twpPenaltyPercent) / 100.0;
        for (int c = b.first; c <= b.last; ++c) {
            // Receipts and voids are added with the sign their tables hold; nothing is negated
            // here. The rate below is likewise applied to their combined sum, so rounding happens
            // once.
            const Currency face = a.face[c] + v.face[c];
            f.FaceInMonth[c] += face;
            r.amount += face;
            if (a.discountBills != 0 || v.discountBills != 0) {
                // Rounded per distribution and component, a negative sum by its magnitude.
                const Currency d = (a.discountFace[c] + v.discountFace[c]).timesRoundedToCents(discountRate);
                f.DiscountInMonth[c] -= d;
                r.amount -= d;
            }
            if (a.penaltyBills != 0 || v.penaltyBills != 0) {
                const Currency p = (a.penaltyFace[c] + v.penaltyFace[c]).timesRoundedToCents(penaltyRate);
                f.PenaltyInMonth[c] += p;
                r.amount += p;
            }
        }
    } else {
        // Gated, a single row with a difference in the body's first component lets in the stored
        // sums of all its components. Without such a row they are left out, even if Sch1Face has
        // some. Receipts and voids are tested separately, and the stored sign is kept.
        const bool gated = b.differences == Differences::StoredGated;
        for (const DistributionSums* s : {&a, &v}) {
            if (s->bills == 0)
                continue;
            for (int c = b.first; c <= b.last; ++c) {
                f.FaceInMonth[c] += s->face[c];
                r.amount += s->face[c];
                if (!gated || s->discountBills != 0) {
                    f.DiscountInMonth[c] += s->discount[c];
                    r.amount += s->discount[c];
                }
                if (!gated || s->penaltyBills != 0) {
                    f.PenaltyInMonth[c] += s->penalty[c];
                    r.amount += s->penalty[c];
                }
            }
        }
    }
    f.Remittances[t.kind][b.body] << r;
}

void collections(DatabaseConnection& db, const KindTables& t, const Act169Inputs& in, Act169Figures& f)
{
    // There is no lower date limit, because distributions before the month are needed for
    // CollectedBefore. Their order carries over to the remittance lists.
    Recordset rs = db.open(QStringLiteral("Select * from tbl_DisbDates where DisbDate <= %1 and %2 "
                                          "order by DisbDate, DisbNum")
                               .arg(CDateSql(in.end),
                                    ColumnCheck::codeSql(QStringLiteral("DisbType"), QString::fromLatin1(t.disbType))));
    for (; !rs.eof(); rs.moveNext()) {
        const BodyColumns* b = bodyOf(t, rs.text(QStringLiteral("CTS")));
        if (!b)
            continue;
        const int number = int(rs.number(QStringLiteral("DisbNum")));
        const QDate date = StoredDate(rs[QStringLiteral("DisbDate")]);
        const QString key = FormatDistributionKey(in.taxYear, number);
        const DistributionSums a = distributionSums(db, QString::fromLatin1(t.distribution), *b, key);
        const DistributionSums v = distributionSums(db, QString::fromLatin1(t.voids), *b, key);
        if (date < in.start) {
            // The opening balance is kept at face value, so earlier discounts and penalties are
            // not taken in.
            for (const DistributionSums* s : {&a, &v}) {
                for (int c = b->first; c <= b->last && s->bills != 0; ++c)
                    f.CollectedBefore[c] += s->face[c];
            }
        } else {
            distributionOfMonth(t, *b, in, a, v, number, date, f);
        }
    }
}

void calculate(DatabaseConnection& db, const KindTables& t, const Act169Inputs& in, Act169Figures& f)
{
    // Later steps add to these figures, so without the reset a second calculation would double
    // them. Clearing just the kind's own range keeps the other kind's results.
    for (Figures* figures : {&f.AddedBefore, &f.AdjustedBefore, &f.CollectedBefore, &f.AdditionsInMonth,
                             &f.CreditsInMonth, &f.ExonerationsInMonth, &f.FaceInMonth, &f.PenaltyInMonth,
                             &f.DiscountInMonth, &f.DuplicateTotal}) {
        for (int c = t.first; c <= t.last; ++c)
            (*figures)[c] = Currency();
    }
    for (RemittanceList& list : f.Remittances[t.kind])
        list.clear();
    duplicateAndAdds(db, t, in, f);
    adjustments(db, t, in, f);
    collections(db, t, in, f);
}

} // namespace

std::optional<ReportPeriod> MakeReportPeriod(const QString& monthName, const QString& taxYear)
{
    for (int m = 1; m <= 12; ++m) {
        if (monthName != QLatin1String(MonthNames[m - 1]))
            continue;
        // Text that isn't a number becomes year 0, which QDate rejects, so it gives no period.
        const QDate first(taxYear.trimmed().toInt(), 1, 1);
        if (!first.isValid())
            return std::nullopt;
        ReportPeriod p;
        // Tax year 2023 with "January" gives 01/01/2024 to 01/31/2024, while "February" gives
        // 02/01/2023 to 02/28/2023.
        const int year = m == 1 ? first.addYears(1).year() : first.year();
        p.month = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        p.year = QString::number(year).rightJustified(4, QLatin1Char('0'));
        p.start = QDate(year, m, 1);
        // Going to the next month and back one day finds the last day for any month length, leap
        // years included.
        p.end = p.start.addMonths(1).addDays(-1);
        return p;
    }
    return std::nullopt;
}

QString ComponentName(Component c)
{
    return name(c);
}

void ClearAct169Totals(Act169Figures& f)
{
    f = Act169Figures();
}

void CalcRealEstateFigures(DatabaseConnection& db, const Act169Inputs& in, Act169Figures& f)
{
    calculate(db, RealEstateTables, in, f);
}

void CalcPerCapitaFigures(DatabaseConnection& db, const Act169Inputs& in, Act169Figures& f)
{
    calculate(db, PerCapitaTables, in, f);
}
