/*
 * Rebills township and school taxes billed later than the county's, for real estate and per capita
 * bills, from one state of rates, municipality and special taxes that readLateBillingState loads
 * first. The Update functions refigure bills whose numbers begin with A: updateAdds walks the
 * master rows and their versions, the Calc functions work out the amounts without touching the
 * database, and updateRow writes them. The Exonerate functions go through adjusted bills whose
 * county share was taken off and add a version with the late bodies' amounts at 0. Both tax kinds
 * run through the same two walkers, told apart by a LateKind that names their tables and columns.
 */
#include "utilities/LateBilling.h"
#include "db/CodeForms.h"

#include "common/Dates.h"
#include "common/Rounding.h"
#include "common/Text.h"
#include "bills/REAdjustAmounts.h"
#include "db/Amounts.h"
#include "db/ColumnBlocks.h"
#include "db/ColumnLimits.h"
#include "db/DbError.h"
#include "db/InsertRow.h"
#include "db/Recordset.h"
#include "db/SpecialTaxes.h"
#include "db/StoredValue.h"
#include "utilities/RateRows.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>
#include <vector>

namespace {

// '' and ' ' are the one blank; the row's flags were judged by the table before this is asked.
bool flagIsSet(const BillRecord& row, const char* column)
{
    return !ColumnCheck::isBlankCode(row.text(QLatin1String(column)));
}

// The late billing's own rounding: the face less or plus its per cent, the result rounded.
double lessPercent(double face, double percent)
{
    // The per cent is a whole number of points, so 2 on a face of 150.00 gives 147.00. Rounding
    // comes once, after the subtraction; SpecialTaxpayerAmounts instead rounds the per cent's own
    // amount first, so the two ways are not interchangeable at half cents.
    return RoundHalfUp(face - percent / 100 * face, 2);
}
double plusPercent(double face, double percent)
{
    return RoundHalfUp(face + percent / 100 * face, 2);
}

// The discount and penalty members hold the full sum to pay, not the part taken off or added: a
// face of 200.00 with 2 and 10 per cent gives 200.00, 196.00 and 220.00. Both are figured from the
// face, so neither builds on the other's rounding.
LateTaxAmounts amountsOfFace(double face, double discountPercent, double penaltyPercent)
{
    return {Currency::fromDouble(face), Currency::fromDouble(lessPercent(face, discountPercent)),
            Currency::fromDouble(plusPercent(face, penaltyPercent))};
}

// The school rule: the plain millage under "N", else the ratio formula when the Steb ratio is above 0.
double schoolFace(const BillRecord& rates, double base, const char* formula, const char* mills, const char* steb,
                  const char* market)
{
    // The same millage column serves both rules; the formula code decides whether it is applied
    // plainly or through the two ratios.
    const double m = rates.number(QLatin1String(mills));
    if (ColumnCheck::isCode(rates.text(QLatin1String(formula)), QLatin1StringView("N")))
        return m == 0 ? 0.0 : faceRule(m, base);
    // A Steb ratio of 0 or less gives a face of 0 rather than falling back to the plain millage.
    const double stebRatio = rates.number(QLatin1String(steb));
    return stebRatio > 0 ? ratioRule(base, stebRatio, rates.number(QLatin1String(market)), m) : 0.0;
}

// Adds the named columns of one row; callers use the total both to see whether a share is there at
// all and to see how much of the late taxes a version still carries.
Currency sumOf(const BillRecord& row, const QStringList& columns)
{
    Currency total;
    for (const QString& c : columns)
        total += amountIn(row, c);
    return total;
}

// The tax kind's tables and column groups as the late billing reads and writes them.
struct LateKind
{
    // The faces lists are summed to judge a version, while the columns lists are set to 0 in a new
    // one. A column added to a faces list must also be among those zeroed, or a version already
    // exonerated would still show a late tax and be exonerated again by the next run.
    TaxKind kind;
    const char* master;
    const char* adjust;
    const char* exonerationTitle;
    QStringList countyFaces, twpFaces, schoolFaces;
    QStringList twpColumns, schoolColumns;
    QStringList zeroedWithSchool;  // what goes with a zeroed school group besides its own columns
};

// Built at the first call and kept until the program ends, so the reference returned stays valid
// for the callers that hold it through a whole run.
const LateKind& realEstateKind()
{
    static const LateKind k{TaxKind::RealEstate,
                            "LKMaster",
                            "LKAdjust",
                            "REAL ESTATE EXONERATIONS",
                            {"County", "Library", "C1Face"},
                            {"Twp", "S1Face", "S2Face", "S3Face"},
                            {"School", "Sch1Face"},
                            ColumnBlocks::tripled({"Twp", "S1Face", "S2Face", "S3Face"}),
                            ColumnBlocks::tripled({"School", "Sch1Face"}),
                            ColumnBlocks::InstallmentBlock + QStringList{"ExcFace", "DExcFace", "PExcFace"}};
    return k;
}

// The county, township and school lists each hold a per capita and an occupation tax. The last
// list is empty because a zeroed per capita school group takes no further columns with it.
const LateKind& perCapitaKind()
{
    static const LateKind k{TaxKind::PerCapita,
                            "PCMaster",
                            "PCAdjust",
                            "PER CAPITA EXONERATIONS",
                            {"CPerCapita", "COccupation"},
                            {"TPerCapita", "TOccupation"},
                            {"SPerCapita", "SOccupation"},
                            ColumnBlocks::tripled({"TPerCapita", "TOccupation"}),
                            ColumnBlocks::tripled({"SPerCapita", "SOccupation"}),
                            {}};
    return k;
}

using Assignments = std::vector<std::pair<QString, QVariant>>;

// One tax becomes three assignments, the column names made by prefix: "Twp" sets Twp, DTwp and
// PTwp. The item must therefore be the name of the face column.
void add(Assignments& a, const QString& item, const LateTaxAmounts& t)
{
    a.emplace_back(item, t.face.toDouble());
    a.emplace_back(QLatin1Char('D') + item, t.discount.toDouble());
    a.emplace_back(QLatin1Char('P') + item, t.penalty.toDouble());
}

// The per capita amounts are plain doubles already rounded by their calculation, so they are bound
// as they are, under the same D and P names.
void add(Assignments& a, const QString& item, const PCLateAmounts& t)
{
    a.emplace_back(item, t.face);
    a.emplace_back(QLatin1Char('D') + item, t.discount);
    a.emplace_back(QLatin1Char('P') + item, t.penalty);
}

// One row's update, every value bound: the master row by its bill number, a version also by AdjNo.
void updateRow(DatabaseConnection& db, const char* table, const Assignments& a, const QString& billNo,
               std::optional<int> adjNo)
{
    // With no assignments the statement would have nothing after its "set" and would not parse.
    if (a.empty())
        return;
    QStringList sets;
    QVariantList values;
    for (const auto& [column, value] : a) {
        sets << column + QStringLiteral(" = ?");
        values << value;
    }
    // Table and column names cannot be bound as parameters, so they are put into the text; they
    // come from the constants of this code, not from the data.
    QString sql = QStringLiteral("Update %1 set %2 where BillNo = ?").arg(QLatin1String(table), sets.join(QStringLiteral(", ")));
    // Values are bound by position: first those of the set list, then BillNo, then AdjNo. This
    // order must follow that of the question marks.
    values << billNo;
    if (adjNo) {
        sql += QStringLiteral(" and AdjNo = ?");
        values << *adjNo;
    }
    db.execute(sql, values);
}

// Which of the two late bodies a step applies to; with neither set, the bill is left as it stands.
struct LateBodies
{
    bool twp = false;
    bool school = false;
    bool any() const { return twp || school; }
};

// The late-billed bodies the added bill's rows are refigured for: a body with its pay flag set
// (paid, by installments, or exonerated) keeps what it has.
LateBodies bodiesToRefigure(const LateBillingState& s, const BillRecord& master)
{
    return {s.twpLate() && !flagIsSet(master, "TPayFlag"), s.schoolLate() && !flagIsSet(master, "SPayFlag")};
}

// The county share was taken off: the bill as billed carries one, the version none. (A county that
// levies nothing of the kind leaves every share at 0; that exonerates nothing.)
bool countyExonerated(const LateKind& kind, const BillRecord& master, const BillRecord& version)
{
    return !sumOf(master, kind.countyFaces).isZero() && sumOf(version, kind.countyFaces).isZero();
}

// Versions that exonerate, or whose county share is exonerated, keep their amounts: refiguring them
// would bill again what was taken off.
bool versionKeepsAmounts(const LateKind& kind, const BillRecord& master, const BillRecord& version)
{
    // An X on the version settles it at once; otherwise the county shares of master and version
    // are compared. The versions exonerate adds are kept by that second test, since they carry
    // AdjFlag A and a copied county share of 0.
    return ColumnCheck::isCode(version.text("AdjFlag"), QLatin1StringView("X")) || countyExonerated(kind, master, version);
}

// Walks the added bills of a kind: the master row and each refigured version of each bill.
template <class Figure>
int updateAdds(DatabaseConnection& db, const LateBillingState& s, const LateKind& kind, const QString& title,
               const LateBillingProgress& progress, Figure&& figure)
{
    // figure takes the master, the row to refigure and the bodies, and returns the columns to
    // write. The number returned is of the added bills walked, including those where nothing was
    // refigured.
    progress.title(title);
    progress.count(0);
    Recordset bills = db.open(QStringLiteral("Select * from %1 where left(BillNo,1) = 'A' order by BillNo")
                                  .arg(QLatin1String(kind.master)));
    int walked = 0;
    for (; !bills.eof(); bills.moveNext()) {
        const BillRecord master = BillRecord::fromCurrentRow(bills);
        const QString billNo = master.text("BillNo");
        // This test heeds case, so a number beginning with a small a is passed over here whatever
        // the query let through.
        if (!billNo.startsWith(QLatin1Char('A')))
            continue;
        progress.count(++walked);
        const LateBodies bodies = bodiesToRefigure(s, master);
        if (!bodies.any())
            continue;
        // The master is figured from its own row, so it is passed both as the bill and as the row.
        updateRow(db, kind.master, figure(master, master, bodies), billNo, std::nullopt);
        Recordset versions = db.open(QStringLiteral("Select * from %1 where BillNo = %2 order by AdjNo")
                                         .arg(QLatin1String(kind.adjust), SqlLiteral(billNo)));
        for (; !versions.eof(); versions.moveNext()) {
            const BillRecord version = BillRecord::fromCurrentRow(versions);
            // The comparison with the master still holds after its update above, because the
            // figures write township and school columns and leave the county ones alone.
            if (versionKeepsAmounts(kind, master, version))
                continue;
            // A version is figured from its own values, but the bodies come from the master's pay
            // flags: a township part paid on the bill stays untouched in its versions too.
            updateRow(db, kind.adjust, figure(master, version, bodies), billNo, version.value("AdjNo").toInt());
        }
    }
    return walked;
}

// The bill's Specpay amounts of the slots whose tax only certain taxpayers pay.
std::array<Currency, 3> payerAmounts(DatabaseConnection& db, const LateBillingState& s, const QString& control)
{
    // The index matches the slots of the state, and CalcRealEstateTaxes relies on that. A slot
    // that is empty or not flagged Y keeps an amount of 0.
    std::array<Currency, 3> amounts{};
    for (int k = 0; k < 3; ++k) {
        const LateSpecialTaxSlot& slot = s.specialTaxSlots[k];
        if (slot.taxKey.trimmed().isEmpty() || !ColumnCheck::isCode(slot.specFlag, QLatin1StringView("Y")))
            continue;
        Recordset rs = db.open(QStringLiteral("Select Amount from Specpay where District = %1 and Ward = %2 and "
                                              "Control = %3 and TaxKey = %4")
                                   .arg(SqlLiteral(s.district), SqlLiteral(s.ward), SqlLiteral(control),
                                        SqlLiteral(slot.taxKey)));
        // A bill without a Specpay row for the tax keeps 0, so its owner is not billed that tax;
        // where there are several rows, the first one read counts.
        if (!rs.eof())
            amounts[k] = amountIn(rs, "Amount");
    }
    return amounts;
}

// A calendar day as the program writes it (the row was judged by the table first); a null stays one.
QVariant storedDateValue(const QVariant& value)
{
    const QDate d = StoredDate(value);
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : value;
}

int exonerate(DatabaseConnection& db, const LateBillingState& s, const LateKind& kind, const QDate& today,
              const LateBillingProgress& progress)
{
    progress.title(QLatin1String(kind.exonerationTitle));
    progress.count(0);
    // The masters by bill number, with just the county faces that countyExonerated needs for
    // comparing the bill as billed with its latest version.
    QHash<QString, BillRecord> adjusted;
    const QString adjustedFlag = ColumnCheck::codeSql(QStringLiteral("AdjFlag"), QStringLiteral("A"));
    Recordset masters = db.open(QStringLiteral("Select BillNo, AdjFlag, %1 from %2 where %3")
                                    .arg(kind.countyFaces.join(QStringLiteral(", ")), QLatin1String(kind.master), adjustedFlag));
    for (; !masters.eof(); masters.moveNext())
        adjusted.insert(masters.text("BillNo"), BillRecord::fromCurrentRow(masters));

    Recordset versions = db.open(QStringLiteral("Select * from %1 where BillNo in (Select BillNo from %2 where "
                                                "%3) order by BillNo, AdjNo")
                                     .arg(QLatin1String(kind.adjust), QLatin1String(kind.master), adjustedFlag));
    // The latest version of each adjusted bill, in bill-number order; a bill without versions has none.
    std::vector<BillRecord> latest;
    // This relies on the rows coming by BillNo and then AdjNo: a row of the same bill replaces the
    // one before it, so versions 1, 2 and 3 leave version 3. In another order an older version
    // could win, or a bill appear twice.
    for (; !versions.eof(); versions.moveNext()) {
        BillRecord row = BillRecord::fromCurrentRow(versions);
        if (!adjusted.contains(row.text("BillNo")))
            continue;
        if (!latest.empty() && latest.back().text("BillNo") == row.text("BillNo"))
            latest.back() = std::move(row);
        else
            latest.push_back(std::move(row));
    }

    int added = 0;
    for (const BillRecord& v : latest) {
        // What the latest version still bills for the late bodies; a body that is not late adds
        // nothing to it.
        Currency late;
        if (s.twpLate())
            late += sumOf(v, kind.twpFaces);
        if (s.schoolLate())
            late += sumOf(v, kind.schoolFaces);
        // The bill needs a county share taken off and a late tax above 0. The second condition
        // also keeps a repeated run from adding versions: once the latest one has its late faces
        // at 0, the bill is passed over.
        if (!countyExonerated(kind, adjusted.value(v.text("BillNo")), v) || late <= Currency())
            continue;
        progress.count(++added);
        // The new version is counted on from the latest's number and copies what it holds, which
        // the run judged before it wrote anything.
        const StoredRow latestRow = versionRow(QLatin1String(kind.adjust), v);
        // Asked before the number is counted on, so a bill whose latest version number allows no
        // further one ends the run with the reason instead of reaching the insert.
        if (const std::optional<QString> last =
                lastVersionRefusal(QLatin1String(kind.adjust), v.text("BillNo"), v.value("AdjNo").toLongLong()))
            throw DbError(*last);

        // A body that is not late keeps its amounts in the new version, so its columns stay out of
        // this list.
        QStringList zeroed;
        if (s.twpLate())
            zeroed += kind.twpColumns;
        if (s.schoolLate())
            zeroed += kind.schoolColumns + kind.zeroedWithSchool;
        ColumnValues row;
        // Starts from the whole latest version and changes a few columns, so a column added to the
        // table is carried along without a change here. After version 3 comes version 4, dated
        // today, with the late amounts at 0. Names are compared without regard to case, as SQLite
        // treats column names.
        for (const QString& f : v.fieldNames()) {
            QVariant value = v.value(f);
            if (f.compare(QLatin1String("AdjNo"), Qt::CaseInsensitive) == 0)
                value = value.toLongLong() + 1;
            else if (f.compare(QLatin1String("AdjDate"), Qt::CaseInsensitive) == 0)
                value = today.toString(QStringLiteral("yyyy-MM-dd"));
            else if (f.compare(QLatin1String("Reason"), Qt::CaseInsensitive) == 0)
                value = QLatin1String(LateBillingReason);
            else if (f.compare(QLatin1String("AdjFlag"), Qt::CaseInsensitive) == 0)
                value = QStringLiteral("A");
            else if (f.compare(QLatin1String("Birthdate"), Qt::CaseInsensitive) == 0)
                value = storedDateValue(value);
            else if (zeroed.contains(f, Qt::CaseInsensitive))
                value = 0.0;
            row.append({f, value});
        }
        // A copy of the latest version: what an earlier version or another tool left there beyond
        // the table comes within it rather than stopping the run.
        InsertRow(db, QLatin1String(kind.adjust), CarriedOverRow(QLatin1String(kind.adjust), row, latestRow));
    }
    return added;
}

} // namespace

LateBillingState readLateBillingState(DatabaseConnection& db)
{
    // The order matters: the key finds the rate row, stored rows are checked against the table
    // before figures are taken from them, and the tax year of the rate row picks the special
    // taxes.
    LateBillingState s;
    const InstallationKey key = readInstallationKey(db);
    s.district = key.district;
    s.ward = key.ward;
    const Recordset rates = readRateRowOf(db, key.district, key.ward);
    // What is billed late, and by which rule, is decided from the rate row and the special taxes.
    const QString rateRow = rateRowNamed(key.district, key.ward).row;
    // The check is keyed by the values of the row just read, tax year included, so it judges the
    // very row the rates come from and not those of other years.
    expectStoredRowsWithinTable(db, QStringLiteral("Millfile"), QStringLiteral("District = ? and Ward = ? and TaxYear = ?"),
                                {rates.value("District"), rates.value("Ward"), rates.value("TaxYear")},
                                [&](const BillRecord&) { return rateRow; });
    s.rateRow = BillRecord::fromCurrentRow(rates);
    s.municipality = BillRecord::fromCurrentRow(readMunicipalityRow(db, key));
    expectStoredRowsWithinTable(db, QStringLiteral("Spectax"), QStringLiteral("District = ? and Ward = ?"),
                                {key.district, key.ward}, [](const BillRecord& tax) {
                                    return QStringLiteral("special tax ") + tax.text("TaxKey").trimmed();
                                });
    const QVector<SpecialTaxRow> taxes = readSpecialTaxes(db, key.district, key.ward, s.rateRow.text("TaxYear"));
    // There are three slots, matching S1Face to S3Face; further taxes are not taken up. With fewer
    // taxes the remaining slots keep an empty key, which the later steps skip.
    for (int k = 0; k < 3 && k < taxes.size(); ++k)
        s.specialTaxSlots[k] = {taxes[k].taxKey, taxes[k].mill, taxes[k].specFlag};
    return s;
}

// Takes 95 per cent of the market value and rounds it to a step of 50. For 12,345 that is
// 11,727.75, then 11,728 in whole dollars; its last two digits, 28, make the base 11,750.
qint64 SplitRateBase(double marketValue)
{
    // Rounds twice on purpose of the result: first to cents, half up, then to whole dollars, half
    // to even. A single rounding could land on another dollar and so on another step of 50.
    const qint64 whole = qint64(RoundHalfEven(RoundHalfUp(marketValue * 0.95, 2), 0));
    const qint64 hundreds = whole / 100 * 100;
    const qint64 lastTwo = whole % 100;
    // The limits belong to the lower step: 11,725 gives 11,700 and 11,775 gives 11,750, while
    // 11,776 goes up to 11,800.
    if (lastTwo <= 25)
        return hundreds;
    if (lastTwo <= 75)
        return hundreds + 50;
    return hundreds + 100;
}

// Figures both late bodies whatever their pay flags say; the caller picks out the columns it may
// write. Amounts not figured stay as RELateTaxes starts them.
RELateTaxes CalcRealEstateTaxes(const LateBillingState& s, const BillRecord& row, const RELateBillFacts& facts)
{
    RELateTaxes t;
    if (facts.exempt)
        return t;
    const BillRecord& r = s.rateRow;
    // The assessed value, land and improvements together, is the base of the millages; the split
    // rate below works from the market values instead.
    const double base = row.number("AssLand") + row.number("AssImpr");
    if (s.twpLate()) {
        const double td = r.number("TD"), tp = r.number("TP");
        // The two parts are rounded together, once. Land of 12,345 has the base 11,750 and gives
        // 695.13; improvements of 40,000 have the base 38,000 and give 722.00, so the face is
        // 1,417.13.
        if (s.municipality.text("TwpBoro").startsWith(QLatin1String("Brenlow"))) {
            // Land at 59.16 and improvements at 19 mills of their market-value bases, whatever TMR says.
            const double twp = RoundHalfUp(double(SplitRateBase(row.number("MVLand"))) * 0.05916
                                               + double(SplitRateBase(row.number("MVImpr"))) * 0.019,
                                           2);
            t.Twp = amountsOfFace(twp, td, tp);
        } else if (r.number("TMR") != 0) {
            t.Twp = amountsOfFace(faceRule(r.number("TMR"), base), td, tp);
        }
        // Ties slot k to its column, so that the order in which the special taxes were read
        // decides which of S1Face, S2Face and S3Face each one fills.
        LateTaxAmounts* special[3] = {&t.S1Face, &t.S2Face, &t.S3Face};
        for (int k = 0; k < 3; ++k) {
            const LateSpecialTaxSlot& slot = s.specialTaxSlots[k];
            if (slot.taxKey.trimmed().isEmpty())
                continue;
            // A tax flagged Y is billed at the amount recorded for this taxpayer, so the slot's
            // millage plays no part.
            if (ColumnCheck::isCode(slot.specFlag, QLatin1StringView("Y")))
                *special[k] = SpecialTaxpayerAmounts(facts.payerAmount[k], td, tp);
            else
                *special[k] = amountsOfFace(faceRule(slot.mill, base), td, tp);
        }
    }
    if (s.schoolLate()) {
        const double sd = r.number("SD"), sp = r.number("SP");
        t.School = amountsOfFace(schoolFace(r, base, "SchoolFormula", "SMR", "SchoolStebRatio", "SchoolMarketRatio"),
                                 sd, sp);
        // The school amounts of a row are net of its exclusion.
        t.School.face -= amountIn(row, "ExcFace");
        // The exclusion has its own discount and penalty columns, so each is taken from its
        // counterpart after the percentages. School amounts of 500, 490 and 550 with exclusions of
        // 100, 98 and 110 become 400, 392 and 440. Sch1Face below is not reduced.
        t.School.discount -= amountIn(row, "DExcFace");
        t.School.penalty -= amountIn(row, "PExcFace");
        t.Sch1Face = amountsOfFace(
            schoolFace(r, base, "School1Formula", "S1MR", "School1StebRatio", "School1MarketRatio"), sd, sp);
    }
    return t;
}

// Rounds the discount and the penalty to cents before applying them: 50.00 with 2 and 10 per cent
// has parts of 1.00 and 5.00, giving 49.00 and 55.00.
LateTaxAmounts SpecialTaxpayerAmounts(Currency amount, double discountPercent, double penaltyPercent)
{
    return {amount, amount - amount.timesRoundedToCents(discountPercent / 100.0),
            amount + amount.timesRoundedToCents(penaltyPercent / 100.0)};
}

PCLateTaxes CalcPerCapitaTaxes(const LateBillingState& s, const BillRecord& row)
{
    PCLateTaxes t;
    const QString code = row.text("OccuCode").trimmed();
    // Taxed are a blank code and exactly "TAX", in capitals; another code returns the starting
    // amounts, which the update then writes over what the row held.
    if (!code.isEmpty() && code != QLatin1String("TAX"))
        return t;
    const BillRecord& r = s.rateRow;
    // The rate is itself the face, a flat sum per person and not a millage: 10.00 with 2 and 10
    // per cent gives 10.00, 9.80 and 11.00. A rate of 0 leaves that tax at its starting amounts.
    auto flat = [&r](const char* rate, const char* discount, const char* penalty) {
        const double face = r.number(QLatin1String(rate));
        if (face == 0)
            return PCLateAmounts{};
        const double d = r.number(QLatin1String(discount)), p = r.number(QLatin1String(penalty));
        return PCLateAmounts{face, lessPercent(face, d), plusPercent(face, p)};
    };
    if (s.twpLate()) {
        t.TOccupation = flat("TMO", "PCTD", "PCTP");
        t.TPerCapita = flat("TPC", "PCTD", "PCTP");
    }
    if (s.schoolLate()) {
        t.SOccupation = flat("SMO", "PCSD", "PCSP");
        t.SPerCapita = flat("SPC", "PCSD", "PCSP");
    }
    return t;
}

int UpdateRealEstateAdds(DatabaseConnection& db, const LateBillingState& s, const LateBillingProgress& progress)
{
    return updateAdds(db, s, realEstateKind(), QStringLiteral("REAL ESTATE ADDS"), progress,
                      [&](const BillRecord& master, const BillRecord& row, const LateBodies& bodies) {
                          RELateBillFacts facts;
                          // The exemption is read from the master even when a version is being
                          // figured, so the versions follow the bill.
                          facts.exempt = ColumnCheck::isCode(master.text("Exempt"), QLatin1StringView("E"));
                          // Specpay is looked up when the township is to be written; otherwise the
                          // special amounts figured below are not used.
                          if (bodies.twp)
                              facts.payerAmount = payerAmounts(db, s, master.text("Control"));
                          const RELateTaxes t = CalcRealEstateTaxes(s, row, facts);
                          Assignments a;
                          // CalcRealEstateTaxes may have figured a body whose pay flag is set.
                          // Adding just the columns of the bodies passed in is what keeps the paid
                          // amounts as they are.
                          if (bodies.twp) {
                              add(a, QStringLiteral("Twp"), t.Twp);
                              add(a, QStringLiteral("S1Face"), t.S1Face);
                              add(a, QStringLiteral("S2Face"), t.S2Face);
                              add(a, QStringLiteral("S3Face"), t.S3Face);
                          }
                          if (bodies.school) {
                              add(a, QStringLiteral("School"), t.School);
                              add(a, QStringLiteral("Sch1Face"), t.Sch1Face);
                          }
                          return a;
                      });
}

int UpdatePerCapitaAdds(DatabaseConnection& db, const LateBillingState& s, const LateBillingProgress& progress)
{
    // The master goes unused by this figure: the occupation code is taken from the row itself, so
    // a version with another code than its bill is taxed by its own.
    return updateAdds(db, s, perCapitaKind(), QStringLiteral("PER CAPITA ADDS"), progress,
                      [&](const BillRecord&, const BillRecord& row, const LateBodies& bodies) {
                          const PCLateTaxes t = CalcPerCapitaTaxes(s, row);
                          Assignments a;
                          if (bodies.twp) {
                              add(a, QStringLiteral("TPerCapita"), t.TPerCapita);
                              add(a, QStringLiteral("TOccupation"), t.TOccupation);
                          }
                          if (bodies.school) {
                              add(a, QStringLiteral("SPerCapita"), t.SPerCapita);
                              add(a, QStringLiteral("SOccupation"), t.SOccupation);
                          }
                          return a;
                      });
}

int ExonerateLateBilledRealEstate(DatabaseConnection& db, const LateBillingState& s, const QDate& today,
                                  const LateBillingProgress& progress)
{
    // Returns how many versions were added; today becomes their AdjDate.
    return exonerate(db, s, realEstateKind(), today, progress);
}

int ExonerateLateBilledPerCapita(DatabaseConnection& db, const LateBillingState& s, const QDate& today,
                                 const LateBillingProgress& progress)
{
    // Here a version's late taxes are its township and school per capita and occupation faces, and
    // its county share the two county ones.
    return exonerate(db, s, perCapitaKind(), today, progress);
}
