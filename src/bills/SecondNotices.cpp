/*
 * Works out what a second-notice run selects, totals and prints, without printing anything itself.
 * The SQL builders turn the bodies of a billing frame into the query for unpaid bills.
 * LoadNoticeCounty and LoadNoticeDistrict then fill the rates, names and frame flags of
 * SecondNoticeState, and the total and the row builders read those together with the current bill.
 * The kind and frame must be set before the loads, and the district values must belong to the
 * bill's district and ward before any amount is asked for.
 */
#include "bills/SecondNotices.h"
#include "db/CodeForms.h"

#include "common/Municipality.h"
#include "common/Text.h"
#include "platform/Settings.h"
#include "db/Amounts.h"
#include "db/InstallationRows.h"
#include "db/DatabaseConnection.h"
#include "db/Recordset.h"
#include "db/SpecialTaxes.h"

namespace {

bool blank(const BillRecord& r, const char* field)
{
    return ColumnCheck::isBlankCode(r.text(QLatin1String(field)));
}

Currency money(const BillRecord& r, const char* field)
{
    return amountIn(r, QLatin1String(field));
}

Currency money(const BillRecord& r, const QString& field)
{
    return amountIn(r, field);
}

// An amount or a rate that lets a line print: the bill's amount is not 0 or the rate is not 0.
bool levied(Currency amount, double rate)
{
    return amount != Currency() || rate != 0;
}

// School paid by installments with at least one installment open. The "I" is compared as stored.
bool openInstallments(const BillRecord& master)
{
    // A bill flagged "I" fails the plain blank test on SPayFlag, so callers ask for a blank flag
    // or this. With Pay1Flag and Pay2Flag filled and Pay3Flag blank the school part still counts
    // as open.
    return ColumnCheck::isCode(master.text(QStringLiteral("SPayFlag")), QLatin1StringView("I"))
           && (blank(master, "Pay1Flag") || blank(master, "Pay2Flag") || blank(master, "Pay3Flag"));
}

bool district39(const SecondNoticeState& s)
{
    return s.SelectedBills().text(QStringLiteral("District")) == QLatin1String("39");
}

// District "39": the township part (rule A) or the street-light part (rule B) already paid.
bool townshipPartPaid(const SecondNoticeState& s)
{
    // The split applies only with a positive S3Face. At zero the paid flag is ignored and the
    // township lines stay open.
    return district39(s) && money(s.BillAmounts(), "S3Face") > Currency() && !blank(s.SelectedBills(), "TwpPaidFlag");
}

bool streetLightPartPaid(const SecondNoticeState& s)
{
    return district39(s) && money(s.BillAmounts(), "S3Face") > Currency() && !blank(s.SelectedBills(), "StLtPaidFlag");
}

QString fixed(const QString& text, int width)
{
    // Cuts a longer text and pads a shorter one, so the result has exactly the given width; an
    // empty text with width 6 becomes six blanks.
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString selectFrom(TaxKind kind)
{
    // Leaves a parenthesis open that the caller must close after the condition. It holds the "or"
    // parts together, so that the later "and" limits apply to all of them.
    return QStringLiteral("Select * from %1 where (").arg(QLatin1String(billTables(kind).master));
}

} // namespace

NoticeSettings readNoticeSettings()
{
    return {Settings::text(QStringLiteral("ClaimBureauAddress")), Settings::text(QStringLiteral("ClaimBureauPhone")),
            Settings::text(QStringLiteral("AgingAgencyPhones")), Settings::text(QStringLiteral("CollectionAgencyContact"))};
}

BilledBodies NoticeBodiesInFrame(const BillRecord& rateRow, BillingFrame frame)
{
    // A rate row billing the county on "E" and the school on "L" gives the county alone for Early,
    // the school alone for Late and the two together for Both. A body with another flag is in none
    // of them.
    const BilledBodies early = BodiesOfRun(rateRow, true);
    const BilledBodies late = BodiesOfRun(rateRow, false);
    switch (frame) {
    case BillingFrame::Early:
        return early;
    case BillingFrame::Late:
        return late;
    case BillingFrame::Both:
        break;
    }
    return {early.county || late.county, early.municipality || late.municipality, early.school || late.school};
}

QString NoticeUnpaidCondition(TaxKind kind, const BilledBodies& bodies)
{
    using ColumnCheck::blankSql;
    const bool re = kind == TaxKind::RealEstate;
    // Only the spacing of the SQL text differs here; the real estate parts start with a blank, the
    // per capita parts do not.
    const QString lead = re ? QStringLiteral(" ") : QString();
    QString condition;
    if (bodies.county)
        condition += lead + blankSql(QStringLiteral("CPayFlag")) + QStringLiteral(" or ");
    if (bodies.municipality)
        condition += lead + blankSql(QStringLiteral("TPayFlag")) + QStringLiteral(" or ");
    // An installment bill has a filled SPayFlag and would drop out of a plain blank test, so real
    // estate also accepts "I" with an open payment. The inner parentheses keep the three payment
    // tests under that "I".
    if (bodies.school)
        condition += re ? QStringLiteral(" %1 or (%2 and (%3 or %4 or %5)) or ")
                              .arg(blankSql(QStringLiteral("SPayFlag")),
                                   ColumnCheck::codeSql(QStringLiteral("SPayFlag"), QStringLiteral("I")),
                                   blankSql(QStringLiteral("Pay1Flag")), blankSql(QStringLiteral("Pay2Flag")),
                                   blankSql(QStringLiteral("Pay3Flag")))
                        : blankSql(QStringLiteral("SPayFlag")) + QStringLiteral(" or ");
    // Every part ends in the same four characters, so one cut serves whichever body came last.
    // With no body the text is empty and nothing is cut; the selections would then hold empty
    // parentheses, so they need at least one body.
    condition.chop(qMin<qsizetype>(4, condition.size()));  // the closing " or "
    return condition;
}

QString RENoticeSelectionSql(const BilledBodies& bodies, const QString& startBill)
{
    // BillNo is compared as text, so the start bill must carry the same leading blanks as the
    // stored numbers: "    9" sorts before "   10", but an unpadded "9" would not. The upper limit
    // leaves out numbers that begin with N or a later letter, while those beginning with A stay
    // in.
    return selectFrom(TaxKind::RealEstate) + NoticeUnpaidCondition(TaxKind::RealEstate, bodies)
           + QStringLiteral(") and BillNo >= %1 and BillNo < 'N' order by Billno").arg(SqlLiteral(startBill));
}

bool PCStartsByNumber(const QString& startBill)
{
    // The match is on the padded form, four blanks and the digit; a bare "1" does not count as
    // bill 1.
    return startBill == QLatin1String("    1");
}

QString PCNoticeStartBillSql(const BilledBodies& bodies, const QString& startBill)
{
    // The unpaid condition is repeated here, so a start bill that exists but is paid for these
    // bodies gives no row, just like an unknown number.
    return selectFrom(TaxKind::PerCapita) + NoticeUnpaidCondition(TaxKind::PerCapita, bodies)
           + QStringLiteral(") and BillNo = %1").arg(SqlLiteral(startBill));
}

QString PCNoticeSelectionSql(const BilledBodies& bodies, const QString& startBill, const QString& startName)
{
    // Starting by name also brings in other bills under that same name, even with lower numbers:
    // from bill 20, an unpaid bill 7 of the same name is selected too. When starting by number,
    // startName is not used.
    const QString from = PCStartsByNumber(startBill) ? QStringLiteral("BillNo >= %1").arg(SqlLiteral(startBill))
                                                     : QStringLiteral("Name >= %1").arg(SqlLiteral(startName));
    return selectFrom(TaxKind::PerCapita) + NoticeUnpaidCondition(TaxKind::PerCapita, bodies) + QStringLiteral(") and ")
           + from + QStringLiteral(" and BillNo < 'N' order by Name, BillNo");
}

bool LoadNoticeCounty(DatabaseConnection& db, SecondNoticeState& s, const QString& taxYear)
{
    // The county's own rates are kept under district "00", ward "0". If the year has no row, the
    // state is left as it was.
    Recordset county = openRateRowsOf(db, QStringLiteral("00"), QStringLiteral("0"), taxYear);
    if (county.eof())
        return false;
    const BillRecord row = BillRecord::fromCurrentRow(county);
    // Only the fields of the run's kind are filled; those of the other kind keep their earlier
    // values.
    if (s.kind == TaxKind::RealEstate) {
        s.CountyMillage = row.number(QStringLiteral("SMR"));
        s.CountySpecialMillage = row.number(QStringLiteral("S1MR"));
        s.CountySpecialTaxName = fixed(row.text(QStringLiteral("S1TaxName")), 10);
    } else {
        s.CountyOccupationRate = row.number(QStringLiteral("SMO"));
        s.CountyPerCapitaRate = row.number(QStringLiteral("SPC"));
    }
    s.CountyDiscountPercent = row.number(QStringLiteral("SD"));
    s.CountyPenaltyPercent = row.number(QStringLiteral("SP"));
    return true;
}

std::optional<QString> LoadNoticeDistrict(DatabaseConnection& db, SecondNoticeState& s, const QString& district,
                                          const QString& ward, const QString& taxYear)
{
    Recordset twp = openMunicipalityRow(db, district, ward);
    if (twp.eof())
        return missingMunicipalityRowText(district, ward);
    // From here on the state changes to the new district, before the rate row is known to exist.
    // If a text is returned, the state is a mix of new and earlier values and must not be printed
    // from.
    s.MunicipalityRow = BillRecord::fromCurrentRow(twp);
    s.MunicipalityName = fixed(s.MunicipalityRow.text(QStringLiteral("TwpBoro")), 30);
    s.LastDistrictWard = district + ward;
    Recordset rate = openRateRowsOf(db, district, ward, taxYear);
    if (rate.eof())
        return QStringLiteral("The rate row of district %1, ward %2 for tax year %3 is missing from Millfile.")
            .arg(district, ward, taxYear.trimmed());
    s.RateRow = BillRecord::fromCurrentRow(rate);
    // The flags depend on the rate row as well as the frame, so they are worked out again for each
    // district and ward.
    const BilledBodies inFrame = NoticeBodiesInFrame(s.RateRow, s.frame);
    s.CountyInFrame = inFrame.county;
    s.MunicipalInFrame = inFrame.municipality;
    s.SchoolInFrame = inFrame.school;
    if (s.kind == TaxKind::RealEstate) {
        // Cleared first, because a district with fewer special taxes would otherwise keep the
        // rates and names of the one before it.
        for (int slot = 1; slot <= 3; ++slot) {
            s.SpecialTaxMill[slot] = 0;
            s.SpecialTaxKey[slot] = fixed(QString(), 6);
            s.SpecialTaxName[slot] = fixed(QString(), 10);
        }
        const QVector<SpecialTaxRow> taxes = readSpecialTaxes(db, district, ward, taxYear);
        // The list counts from 0 and the slots from 1, so that slot 1 goes with S1Face, slot 2
        // with S2Face and slot 3 with S3Face. Two taxes fill slots 1 and 2 and leave slot 3 at
        // rate 0 with a blank name; a fourth tax is not taken.
        for (int k = 0; k < taxes.size() && k < 3; ++k) {
            s.SpecialTaxMill[k + 1] = taxes[k].mill;
            s.SpecialTaxKey[k + 1] = fixed(taxes[k].taxKey, 6);
            s.SpecialTaxName[k + 1] = fixed(taxes[k].name.toUpper(), 10);
        }
    }
    return std::nullopt;
}

Currency NoticeUnpaidTotal(const SecondNoticeState& s)
{
    const BillRecord& m = s.SelectedBills();
    const BillRecord& a = s.BillAmounts();
    // Adds the named columns of the bill's amount row, so each body below only lists its face
    // columns.
    auto sum = [&](std::initializer_list<const char*> fields) {
        Currency t;
        for (const char* f : fields)
            t += money(a, f);
        return t;
    };
    Currency total;
    if (s.kind == TaxKind::PerCapita) {
        if (s.CountyInFrame && blank(m, "CPayFlag"))
            total += sum({"COccupation", "CPerCapita"});
        if (s.MunicipalInFrame && blank(m, "TPayFlag"))
            total += sum({"TOccupation", "TPerCapita"});
        if (s.SchoolInFrame && blank(m, "SPayFlag"))
            total += sum({"SOccupation", "SPerCapita"});
        return total;
    }
    if (s.CountyInFrame && blank(m, "CPayFlag"))
        total += sum({"County", "Library", "C1Face"});
    if (s.MunicipalInFrame && blank(m, "TPayFlag")) {
        // In district "39" this flag decides which municipal faces count: "S" leaves out S3Face,
        // "T" counts S3Face alone, and any other value counts all four. With Twp 100.00, S1Face
        // and S2Face 0 and S3Face 12.00 that gives 100.00, 12.00 or 112.00.
        const QString stLt = m.text(QStringLiteral("StLtFlag"));
        if (district39(s) && ColumnCheck::isCode(stLt, QLatin1StringView("S")))
            total += sum({"Twp", "S1Face", "S2Face"});
        else if (district39(s) && ColumnCheck::isCode(stLt, QLatin1StringView("T")))
            total += sum({"S3Face"});
        else
            total += sum({"Twp", "S1Face", "S2Face", "S3Face"});
    }
    if (s.SchoolInFrame && (blank(m, "SPayFlag") || openInstallments(m)))
        total += sum({"School", "Sch1Face"});
    return total;
}

QString MunicipalNoticeLabel(const QString& btFlag)
{
    // The notices read any other flag as a township.
    return municipalityWord(btFlag, QStringLiteral("Township")).toUpper();
}

QString NoticeFrameMarker(TaxKind kind, BillingFrame frame)
{
    const QString k = kind == TaxKind::RealEstate ? QStringLiteral("RE") : QStringLiteral("PC");
    // With both frames the letter is a blank, so the marker keeps its length.
    const QString f = frame == BillingFrame::Early ? QStringLiteral("E") : frame == BillingFrame::Late ? QStringLiteral("L")
                                                                                                      : QStringLiteral(" ");
    return QLatin1Char(' ') + f + QLatin1Char(' ') + k + QLatin1Char(' ');
}

namespace {

// One component of a notice: label, face and penalty columns, the rate that lets its line print
// with a zero amount, and whether its body is open (in the frame, unpaid, not paid apart).
struct Component
{
    QString label;
    const char* face;
    // Column of the whole amount due in the penalty period, not of the surcharge alone;
    // SecondNoticeTaxLines subtracts the face from it.
    const char* penalty;
    // A rate other than 0 keeps the line on the notice even when the bill's amount is 0.
    double rate;
    bool open;
};

// The per capita bodies' two lines each, in notice order.
QVector<Component> pcLines(const SecondNoticeState& s)
{
    // Both lines of a body share one open flag, so they appear or vanish together unless an amount
    // and its rate are 0. SMO and SPC of the district's rate row are the school's rates here,
    // while LoadNoticeCounty reads the same columns of the county row as the county's.
    const BillRecord& m = s.SelectedBills();
    const BillRecord& r = s.RateRow;
    const bool county = s.CountyInFrame && blank(m, "CPayFlag");
    const bool twp = s.MunicipalInFrame && blank(m, "TPayFlag");
    const bool school = s.SchoolInFrame && blank(m, "SPayFlag");
    const QString municipal = MunicipalNoticeLabel(s.MunicipalityRow.text(QStringLiteral("BTFlag")));
    return {
        {QStringLiteral("COUNTY OCC"), "COccupation", "PCOccupation", s.CountyOccupationRate, county},
        {QStringLiteral("COUNTY P/C"), "CPerCapita", "PCPerCapita", s.CountyPerCapitaRate, county},
        {municipal + QStringLiteral(" OCC"), "TOccupation", "PTOccupation", r.number(QStringLiteral("TMO")), twp},
        {municipal + QStringLiteral(" P/C"), "TPerCapita", "PTPerCapita", r.number(QStringLiteral("TPC")), twp},
        {QStringLiteral("SCHOOL OCC"), "SOccupation", "PSOccupation", r.number(QStringLiteral("SMO")), school},
        {QStringLiteral("SCHOOL P/C"), "SPerCapita", "PSPerCapita", r.number(QStringLiteral("SPC")), school},
    };
}

// The real estate components before the school's, in notice order.
QVector<Component> reLines(const SecondNoticeState& s)
{
    // The school is left to the callers because its amount may have to be summed from open
    // installments, which one pair of columns cannot express.
    const BillRecord& m = s.SelectedBills();
    const BillRecord& r = s.RateRow;
    const bool county = s.CountyInFrame && blank(m, "CPayFlag");
    const bool twp = s.MunicipalInFrame && blank(m, "TPayFlag");
    // Decides three lines at once: the township itself and special taxes 1 and 2. The third
    // special tax has its own test. In district "39" with S3Face 12.00, a filled TwpPaidFlag, and
    // TPayFlag and StLtPaidFlag blank, only the third special tax stays open.
    const bool twpPart = twp && !townshipPartPaid(s);
    return {
        {QStringLiteral("COUNTY"), "County", "PCounty", s.CountyMillage, county},
        {QStringLiteral("LIBRARY"), "Library", "PLibrary", r.number(QStringLiteral("LMR")), county},
        {s.CountySpecialTaxName.trimmed(), "C1Face", "PC1Face", s.CountySpecialMillage, county},
        {MunicipalNoticeLabel(s.MunicipalityRow.text(QStringLiteral("BTFlag"))), "Twp", "PTwp", r.number(QStringLiteral("TMR")), twpPart},
        {s.SpecialTaxName[1].trimmed(), "S1Face", "PS1Face", s.SpecialTaxMill[1], twpPart},
        {s.SpecialTaxName[2].trimmed(), "S2Face", "PS2Face", s.SpecialTaxMill[2], twpPart},
        {s.SpecialTaxName[3].trimmed(), "S3Face", "PS3Face", s.SpecialTaxMill[3], twp && !streetLightPartPaid(s)},
    };
}

// The school line's condition: in the frame, unpaid or an installment open, and levied.
bool schoolLinePrints(const SecondNoticeState& s)
{
    const BillRecord& m = s.SelectedBills();
    return s.SchoolInFrame && (blank(m, "SPayFlag") || openInstallments(m))
           && levied(money(s.BillAmounts(), "School"), s.RateRow.number(QStringLiteral("SMR")));
}

bool schoolSpecialPrints(const SecondNoticeState& s)
{
    // Unlike the school line this one needs a blank SPayFlag, so a bill paid by installments does
    // not get it.
    return s.SchoolInFrame && blank(s.SelectedBills(), "SPayFlag")
           && levied(money(s.BillAmounts(), "Sch1Face"), s.RateRow.number(QStringLiteral("S1MR")));
}

} // namespace

QVector<CountyNoticeRow> CountyNoticeRows(const SecondNoticeState& s)
{
    const BillRecord& a = s.BillAmounts();
    QVector<CountyNoticeRow> rows;
    if (s.kind == TaxKind::PerCapita) {
        // The per capita rows test the penalty amount itself.
        for (const Component& l : pcLines(s)) {
            if (l.open && levied(money(a, l.penalty), l.rate))
                rows.push_back({l.label, money(a, l.penalty)});
        }
        return rows;
    }
    // Here the face decides whether the row prints, though the amount shown comes from the penalty
    // column.
    for (const Component& l : reLines(s)) {
        if (l.open && levied(money(a, l.face), l.rate))
            rows.push_back({l.label, money(a, l.penalty)});
    }
    const BillRecord& m = s.SelectedBills();
    if (schoolLinePrints(s)) {
        Currency due = money(a, "PSchool");
        // A filled flag can only mean open installments at this point, since schoolLinePrints lets
        // nothing else through. The whole PSchool is then replaced by the unpaid parts: with
        // payment 1 made and PenPayment2 and PenPayment3 at 110.00 each, the row shows 220.00.
        if (!blank(m, "SPayFlag")) {
            due = Currency();
            for (int n = 1; n <= 3; ++n) {
                if (ColumnCheck::isBlankCode(m.text(QStringLiteral("Pay%1Flag").arg(n))))
                    due += money(a, QStringLiteral("PenPayment%1").arg(n));
            }
        }
        rows.push_back({QStringLiteral("SCHOOL"), due});
    }
    if (schoolSpecialPrints(s))
        rows.push_back({s.RateRow.text(QStringLiteral("S1TaxName")).trimmed(), money(a, "PSch1Face")});
    return rows;
}

QVector<NoticeTaxLine> SecondNoticeTaxLines(const SecondNoticeState& s)
{
    const BillRecord& a = s.BillAmounts();
    QVector<NoticeTaxLine> lines;
    // The penalty is derived, so face plus penalty always equals the total: face 100.00 and total
    // 110.00 give a penalty of 10.00.
    auto add = [&](const QString& label, Currency face, Currency total) {
        lines.push_back({label, face, total - face, total});
    };
    if (s.kind == TaxKind::PerCapita) {
        for (const Component& l : pcLines(s)) {
            // Tests the face, where the per capita rows of CountyNoticeRows test the penalty
            // column.
            if (l.open && levied(money(a, l.face), l.rate))
                add(l.label, money(a, l.face), money(a, l.penalty));
        }
        return lines;
    }
    for (const Component& l : reLines(s)) {
        if (l.open && levied(money(a, l.face), l.rate))
            add(l.label, money(a, l.face), money(a, l.penalty));
    }
    const BillRecord& m = s.SelectedBills();
    if (schoolLinePrints(s)) {
        if (blank(m, "SPayFlag")) {
            add(QStringLiteral("SCHOOL"), money(a, "School"), money(a, "PSchool"));
        } else {
            // Face and total are summed over the same open installments, so the derived penalty
            // covers just those. Two open payments of 50.00, each 55.00 with penalty, give 100.00,
            // 10.00 and 110.00.
            Currency face, total;
            for (int n = 1; n <= 3; ++n) {
                if (ColumnCheck::isBlankCode(m.text(QStringLiteral("Pay%1Flag").arg(n)))) {
                    face += money(a, QStringLiteral("Payment%1").arg(n));
                    total += money(a, QStringLiteral("PenPayment%1").arg(n));
                }
            }
            add(QStringLiteral("SCHOOL"), face, total);
        }
    }
    // The school's special tax takes its name from the district's rate row, not from the three
    // special tax slots.
    if (schoolSpecialPrints(s))
        add(s.RateRow.text(QStringLiteral("S1TaxName")).trimmed(), money(a, "Sch1Face"), money(a, "PSch1Face"));
    return lines;
}
