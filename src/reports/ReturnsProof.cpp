/*
 * Builds the text of the returns proof for real estate and per capita bills: page headers, one
 * line per bill and closing totals. ReadProofDistrict has to run before ReadProofRows, which looks
 * up its rows by the district and ward the first one stored. The accumulating and the line
 * functions work independently on the same bill, so a change to a pay flag rule belongs in both.
 * Flags come from the master row, amounts from the row in force. Columns line up by counted
 * characters, so headers, lines and totals have to be changed together.
 */
#include "reports/ReturnsProof.h"

#include "db/CodeForms.h"
#include "common/Format.h"
#include "db/Amounts.h"
#include "db/InstallationRows.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/SpecialTaxes.h"
#include "payments/ReceivePayment.h"
#include "reports/LeftForCollection.h"
#include "reports/LeftForCollectionPerCapita.h"
#include "reports/PCReceiptReport.h"
#include "reports/ReturnsFile.h"

namespace {

const QString LineMask = QStringLiteral("#,###,###.##");
// Two characters longer than LineMask (14 against 12); the blanks between the totals are counted
// to make up for this difference.
const QString TotalMask = QStringLiteral("###,###,###.##");
const QString CountMask = QStringLiteral("###,##0");
const QString PageMask = QStringLiteral("###0");
constexpr const char* PayFlags[] = {"Pay1Flag", "Pay2Flag", "Pay3Flag"};

QString blanksOf(int n)
{
    return QString(n, QLatin1Char(' '));
}

Currency money(const BillRecord& row, const char* field)
{
    return amountIn(row, QLatin1String(field));
}

bool is(const BillRecord& row, const char* field, const char* value)
{
    return row.text(QLatin1String(field)) == QLatin1String(value);
}

// A fixed text: left-aligned, cut at its width or filled with blanks.
QString fixed(const QString& text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString amount(Currency value)
{
    return FormatRightAligned(value, LineMask);
}

QString total(Currency value)
{
    return FormatRightAligned(value, TotalMask);
}

// The bill number of a line: an adjusted bill's shows its last adjustment ("01234-03").
QString lineBillNo(const CurrentBill& bill)
{
    if (!is(bill.master, "AdjFlag", "A"))
        return fixed(bill.master.text(QStringLiteral("BillNo")), 8);
    // A five-character number, the dash and two digits fill the 8 characters exactly. A longer
    // number would lose the end of its suffix to the cut.
    const BillRecord& version = bill.amountRow();
    return fixed(version.text(QStringLiteral("BillNo")) + QLatin1Char('-')
                     + FormatByMask(qint64(version.number(QStringLiteral("AdjNo"))), QStringLiteral("00")),
                 8);
}

QString dateAndTitle(QDate today, const QString& title)
{
    return QStringLiteral("Date: ") + today.toString(QStringLiteral("MM/dd/yyyy")) + title;
}

} // namespace

void ReadProofDistrict(DatabaseConnection& db, ReturnsProofHeading& heading)
{
    Recordset district = districtRow(db);
    heading.district = district.text(QStringLiteral("District"));
    heading.ward = district.text(QStringLiteral("Ward"));
}

void ReadProofRows(DatabaseConnection& db, ReturnsProofHeading& h)
{
    Recordset twp = municipalityRow(db, h.district, h.ward);
    // Held at 30 characters so that the page number after it in both headers stays in one place,
    // however long the name is.
    h.municipalityName = fixed(twp.text(QStringLiteral("TwpBoro")), 30);
    h.municipalityKind = pcMunicipalityKind(twp.text(QStringLiteral("BTFlag")));

    const BillRecord rates = readRateRow(db, h.district, h.ward);
    h.schoolSpecialTaxName = rates.text(QStringLiteral("S1TaxName"));

    // The special taxes are looked up for the rate row's tax year, so the rates must be read
    // first. Only the first special tax gets into the heading.
    const QVector<SpecialTaxRow> special =
        readSpecialTaxes(db, h.district, h.ward, rates.text(QStringLiteral("TaxYear")));
    // The true makes rightJustified cut as well as fill, so a long name keeps its first 10
    // characters. Without a special tax, blanks of the same widths stand in for the name and the
    // word Face, which keeps the School and Total headings in place.
    h.specialTaxName = special.isEmpty() ? blanksOf(10) : special.first().name.rightJustified(10, QLatin1Char(' '), true);
    h.specialTaxFaceWord = special.isEmpty() ? blanksOf(4) : QStringLiteral("Face");
}

// ---- Real estate

Currency REReturnTotals::TotalFaceAmount() const
{
    // TotSchool already contains what TotSchoolFull and the three TotPayment totals hold; adding
    // those as well would count school tax twice.
    return TotCounty + TotLibrary + TotC1Face + TotTwp + TotS1Face + TotS2Face + TotS3Face + TotSchool + TotSch1Face;
}

Currency REReturnTotals::TotalPenaltyAmount() const
{
    // TotPSchool alone stands for the school penalty amounts. The TotPenPayment totals are a
    // separate breakdown and stay out of this sum.
    return TotPCounty + TotPLibrary + TotPC1Face + TotPTwp + TotPS1Face + TotPS2Face + TotPS3Face + TotPSchool
           + TotPSch1Face;
}

// Adds one bill to totals that carry over from call to call. The bill is counted in ReturnCount
// whatever its flags, and a repeat is not noticed, so the caller must choose the bills and pass
// each one once. A bill can raise the county, township and school counts together, so these need
// not add up to ReturnCount.
void AccumulateREReturnTotals(REReturnTotals& t, const QString& district, const CurrentBill& bill)
{
    const BillRecord& m = bill.master;
    const BillRecord& a = bill.amountRow();
    const auto add = [&](Currency& face, Currency& penalty, const char* faceField, const char* penaltyField) {
        face += money(a, faceField);
        penalty += money(a, penaltyField);
    };
    ++t.ReturnCount;
    if (flagBlank(m, "CPayFlag")) {
        ++t.CountyReturnCount;
        add(t.TotCounty, t.TotPCounty, "County", "PCounty");
        add(t.TotLibrary, t.TotPLibrary, "Library", "PLibrary");
        add(t.TotC1Face, t.TotPC1Face, "C1Face", "PC1Face");
    }
    if (flagBlank(m, "TPayFlag")) {
        ++t.TwpReturnCount;
        // The same rule the returns file uses, so that proof and file split the municipal tax of
        // district 39 alike.
        const MunicipalPartsOwed parts = municipalPartsOwed(district, m);
        if (parts.township) {
            add(t.TotTwp, t.TotPTwp, "Twp", "PTwp");
            add(t.TotS1Face, t.TotPS1Face, "S1Face", "PS1Face");
            add(t.TotS2Face, t.TotPS2Face, "S2Face", "PS2Face");
        }
        if (parts.streetLight)
            add(t.TotS3Face, t.TotPS3Face, "S3Face", "PS3Face");
    }
    if (flagBlank(m, "SPayFlag")) {
        ++t.SchoolFullReturnCount;
        add(t.TotSchool, t.TotPSchool, "School", "PSchool");
        add(t.TotSchoolFull, t.TotPSchoolFull, "School", "PSchool");
        add(t.TotSch1Face, t.TotPSch1Face, "Sch1Face", "PSch1Face");
    } else if (is(m, "SPayFlag", "I")) {
        ++t.SchoolInstallmentReturnCount;
        // The whole penalty-period school amount, whatever installments are paid.
        t.TotPSchool += money(a, "PSchool");
        // These tables let installment n reach its own pair of totals at index n - 1. With
        // installments 2 and 3 of 100 each unpaid, TotSchool gains 200, TotPayment2 and
        // TotPayment3 gain 100 each, and TotPayment1 gains nothing.
        Currency* face[] = {&t.TotPayment1, &t.TotPayment2, &t.TotPayment3};
        Currency* penalty[] = {&t.TotPenPayment1, &t.TotPenPayment2, &t.TotPenPayment3};
        for (int n = 1; n <= 3; ++n) {
            if (!flagBlank(m, PayFlags[n - 1]))
                continue;
            const Currency installment = installmentAmount(a, n);
            t.TotSchool += installment;
            *face[n - 1] += installment;
            *penalty[n - 1] += installmentPenalty(a, n);
        }
    }
}

QString REReturnLine(const QString& district, const CurrentBill& bill)
{
    const BillRecord& m = bill.master;
    const BillRecord& a = bill.amountRow();
    // All start at zero, and those of a body already paid stay there, so they add nothing to the
    // line total.
    Currency county, library, c1, twp, s1, s2, s3, school, sch1;
    if (flagBlank(m, "CPayFlag")) {
        county = money(a, "County");
        library = money(a, "Library");
        c1 = money(a, "C1Face");
    }
    if (flagBlank(m, "TPayFlag")) {
        const MunicipalPartsOwed parts = municipalPartsOwed(district, m);
        if (parts.township) {
            twp = money(a, "Twp");
            s1 = money(a, "S1Face");
            s2 = money(a, "S2Face");
        }
        if (parts.streetLight)
            s3 = money(a, "S3Face");
    }
    if (flagBlank(m, "SPayFlag")) {
        school = money(a, "School");
        sch1 = money(a, "Sch1Face");
    }
    const bool installments = is(m, "SPayFlag", "I");
    // For an installment bill the school figure is the sum of the unpaid installments, not the
    // School column: with three parts of 100 and the first paid it is 200.
    if (installments && money(a, "School") > Currency()) {
        school = Currency();
        for (int n = 1; n <= 3; ++n)
            if (flagBlank(m, PayFlags[n - 1]))
                school += installmentAmount(a, n);
    }
    // c1, s2, s3 and sch1 have no column of their own and show up only here, so the total can be
    // more than the printed amounts add up to.
    const Currency lineTotal = county + library + c1 + twp + s1 + s2 + s3 + school + sch1;

    const QString map = m.text(QStringLiteral("Map3")) + QLatin1Char('-') + m.text(QStringLiteral("Map4"))
                        + QLatin1Char('-') + m.text(QStringLiteral("Map5"));
    // The star marks a bill whose school tax is paid in installments. Control is written at its
    // stored length, unlike the map and the name, so the columns after it line up only while
    // control numbers are equally long.
    return lineBillNo(bill) + QLatin1Char(' ') + (installments ? QLatin1Char('*') : QLatin1Char(' '))
           + QLatin1Char(' ') + a.text(QStringLiteral("Control")) + blanksOf(3) + fixed(map, 14) + blanksOf(2)
           + fixed(bill.addressRow().text(QStringLiteral("Name")), 25) + QLatin1Char(' ') + amount(county)
           + amount(library) + amount(twp) + amount(s1) + amount(school) + amount(lineTotal);
}

QStringList REReturnsHeader(const ReturnsProofHeading& h, QDate today, int page)
{
    // 134 is the length of a bill line with a 6-character control number: 62 characters before the
    // amounts, then six columns of 12.
    const QString rule(134, QLatin1Char('-'));
    return {
        dateAndTitle(today, blanksOf(13) + QStringLiteral("Levykeep") + blanksOf(5)
                                + QStringLiteral(" Real Estate Returns Report for ") + h.ward + h.district
                                + QLatin1Char(' ') + h.municipalityName + QStringLiteral("                Page: ")
                                + FormatRightAligned(qint64(page), PageMask)),
        rule,
        QStringLiteral("Bill       Control       Map                                        County     Library    ")
            + h.municipalityKind + blanksOf(2) + h.specialTaxName + QStringLiteral("      School       Total"),
        QStringLiteral("Number     Number       Number                 Name                   Face        Face        "
                       "Face        ")
            + h.specialTaxFaceWord + QStringLiteral("        Face        Face"),
        rule,
        QString(),
    };
}

QStringList REReturnsTotals(const REReturnTotals& t)
{
    // The totals are staggered over two rows because 14-character figures do not fit side by side
    // in 12-character columns. Ten blanks and one total span two columns, so county, township and
    // school stand on the first row, and library, S1Face and the grand total on the second, one
    // column further right. C1Face, S2Face, S3Face and Sch1Face are included only in the grand
    // total.
    return {
        QString(),
        QStringLiteral("                   Number Of Returns: ") + FormatRightAligned(qint64(t.ReturnCount), CountMask)
            + blanksOf(15) + total(t.TotCounty) + blanksOf(10) + total(t.TotTwp) + blanksOf(10) + total(t.TotSchool),
        blanksOf(72) + total(t.TotLibrary) + blanksOf(10) + total(t.TotS1Face) + blanksOf(10)
            + total(t.TotalFaceAmount()),
        QString(),
        QString(),
        QString(),
        QStringLiteral("              Total Face Amount: ")
            + FormatRightAligned(t.TotalFaceAmount(), QStringLiteral("###,###,###.00")),
        QStringLiteral("           Total Penalty Amount: ")
            + FormatRightAligned(t.TotalPenaltyAmount(), QStringLiteral("###,###,###.00")),
    };
}

// ---- Per capita

namespace {

// The three bodies' flag, per capita and occupation columns.
struct PCBody
{
    const char* flag;
    const char* perCapita;
    // The two names that begin with p are the columns that feed the penalty totals; the printed
    // lines use only the other two amounts.
    const char* pPerCapita;
    const char* occupation;
    const char* pOccupation;
};
// The row order county, township, school is relied on elsewhere: PCReturnLine asks for rows 0, 1
// and 2 by number, and AccumulatePCReturnTotals lays out its totals in the same order.
constexpr PCBody PCBodies[3] = {
    {"CPayFlag", "CPerCapita", "PCPerCapita", "COccupation", "PCOccupation"},
    {"TPayFlag", "TPerCapita", "PTPerCapita", "TOccupation", "PTOccupation"},
    {"SPayFlag", "SPerCapita", "PSPerCapita", "SOccupation", "PSOccupation"},
};

// The unpaid face of a body on a line: per capita plus occupation, 0 when its flag is not blank.
Currency pcLineFace(const CurrentBill& bill, int body)
{
    const PCBody& b = PCBodies[body];
    if (!flagBlank(bill.master, b.flag))
        return Currency();
    return money(bill.amountRow(), b.perCapita) + money(bill.amountRow(), b.occupation);
}

} // namespace

Currency PCReturnTotals::TotalFaceAmount() const
{
    return TotCPerCapita + TotCOccupation + TotTPerCapita + TotTOccupation + TotSPerCapita + TotSOccupation;
}

Currency PCReturnTotals::TotalPenaltyAmount() const
{
    return TotPCPerCapita + TotPCOccupation + TotPTPerCapita + TotPTOccupation + TotPSPerCapita + TotPSOccupation;
}

QString pcReturnsProofSql()
{
    using ColumnCheck::blankSql;
    // One blank flag of the three is enough to select a bill. The bill number only settles the
    // order among equal names.
    return QStringLiteral("Select * from PCMaster where %1 or %2 or %3 Order by Name, BillNo")
        .arg(blankSql(QStringLiteral("CPayFlag")), blankSql(QStringLiteral("TPayFlag")), blankSql(QStringLiteral("SPayFlag")));
}

bool PCReturnListed(const CurrentBill& bill)
{
    // The query above looks at flags alone; this test is also given the amounts in force, with all
    // taxes asked for.
    return perCapitaListed(bill.master, bill.amountRow(), PerCapitaPrintType::AllTaxes);
}

void AccumulatePCReturnTotals(PCReturnTotals& t, const CurrentBill& bill)
{
    ++t.ReturnCount;
    // Rows follow PCBodies; the columns are per capita, its penalty amount, occupation and its
    // penalty amount. Reordering one table without the other would book one body's tax under
    // another.
    Currency* totals[3][4] = {
        {&t.TotCPerCapita, &t.TotPCPerCapita, &t.TotCOccupation, &t.TotPCOccupation},
        {&t.TotTPerCapita, &t.TotPTPerCapita, &t.TotTOccupation, &t.TotPTOccupation},
        {&t.TotSPerCapita, &t.TotPSPerCapita, &t.TotSOccupation, &t.TotPSOccupation},
    };
    const BillRecord& a = bill.amountRow();
    for (int body = 0; body < 3; ++body) {
        const PCBody& b = PCBodies[body];
        // A body already paid adds no money, though the bill has been counted in ReturnCount by
        // now.
        if (!flagBlank(bill.master, b.flag))
            continue;
        *totals[body][0] += money(a, b.perCapita);
        *totals[body][1] += money(a, b.pPerCapita);
        *totals[body][2] += money(a, b.occupation);
        *totals[body][3] += money(a, b.pOccupation);
    }
}

QString PCReturnLine(const CurrentBill& bill)
{
    // The numbers are rows of PCBodies. Each figure joins two taxes: a county per capita of 5 and
    // occupation of 10 print as 15, and as zero once CPayFlag is no longer blank.
    const Currency county = pcLineFace(bill, 0);
    const Currency twp = pcLineFace(bill, 1);
    const Currency school = pcLineFace(bill, 2);
    return lineBillNo(bill) + QLatin1Char(' ') + bill.amountRow().text(QStringLiteral("Control")) + blanksOf(19)
           + fixed(bill.addressRow().text(QStringLiteral("Name")), 25) + blanksOf(2) + amount(county) + blanksOf(2)
           + amount(twp) + blanksOf(2) + amount(school) + blanksOf(2) + amount(county + twp + school);
}

QStringList PCReturnsHeader(const ReturnsProofHeading& h, QDate today, int page)
{
    // 115 is the length of a per capita line with a 6-character control number: 59 characters up
    // to the end of the name, then four amounts of 12, each after two blanks.
    const QString rule(115, QLatin1Char('-'));
    return {
        dateAndTitle(today, QStringLiteral("    Levykeep Per Capita Returns Report for ") + h.ward + h.district
                                + QLatin1Char(' ') + h.municipalityName + QStringLiteral("       Page: ")
                                + FormatRightAligned(qint64(page), PageMask)),
        rule,
        QStringLiteral("Bill     Control                                                   County      ")
            + h.municipalityKind + QStringLiteral("         School        Total"),
        QStringLiteral("Number   Number                              Name                    Face          Face          "
                       "Face          Face"),
        rule,
        QString(),
    };
}

QStringList PCReturnsTotals(const PCReturnTotals& t)
{
    // Here the totals stand side by side: a 14-character total covers the two blanks and 12
    // characters of a line's amount. The label, the count and 16 blanks make up the 59 characters
    // before the first amount, so a longer label needs fewer blanks.
    return {
        QString(),
        QStringLiteral("                 Number Of Returns: ") + FormatRightAligned(qint64(t.ReturnCount), CountMask)
            + blanksOf(16) + total(t.TotCPerCapita + t.TotCOccupation) + total(t.TotTPerCapita + t.TotTOccupation)
            + total(t.TotSPerCapita + t.TotSOccupation) + total(t.TotalFaceAmount()),
        QString(),
        QString(),
        QString(),
        QStringLiteral("       Total Face Amount: ") + total(t.TotalFaceAmount()),
        QStringLiteral("    Total Penalty Amount: ") + total(t.TotalPenaltyAmount()),
    };
}
