/*
 * Turns the real estate bills that still owe tax into comma-separated lines.
 * ReadReturnsInstallation supplies district, ward and tax year; ReadReturnsLines then walks the
 * selected master rows, resolves each to its current bill, lets ReturnsLineAmounts decide whether
 * and with which amounts it is listed, and has WriteReturnsRecord build the text. Pay flags are
 * read from the master row and money from the row in force, so the two must not be swapped.
 * Nothing here writes to disk: the lines go back to the caller, who must look at integrityText
 * before using them.
 */
#include "reports/ReturnsFile.h"

#include "common/CommaSeparated.h"
#include "common/Text.h"
#include "db/Amounts.h"
#include "db/ColumnCheck.h"
#include "db/InstallationRows.h"
#include "db/DbError.h"
#include "db/Recordset.h"

namespace {

constexpr const char* InstallmentFlags[] = {"Pay1Flag", "Pay2Flag", "Pay3Flag"};

using ColumnCheck::blankSql;
using ColumnCheck::codeSql;
using ColumnCheck::isBlankCode;

bool unpaid(const BillRecord& master, const char* flag)
{
    return isBlankCode(master.text(QLatin1String(flag)));
}

Currency money(const BillRecord& row, const char* field)
{
    return amountIn(row, QLatin1String(field));
}

// Finds a field's place in ReturnsAmountFields by comparing the text, so callers name an amount
// instead of a position: "Twp" gives 6. The name must be in that table; the end is marked
// unreachable, so the 0 after it is no fallback to rely on.
int amountIndex(const char* field)
{
    for (size_t i = 0; i < ReturnsAmountFields.size(); ++i)
        if (qstrcmp(ReturnsAmountFields[i], field) == 0)
            return int(i);
    Q_UNREACHABLE();
    return 0;
}

// A face field and its penalty-period field into the line amounts.
void take(ReturnsAmounts& a, const BillRecord& current, const char* face, const char* penalty)
{
    a[amountIndex(face)] = money(current, face);
    a[amountIndex(penalty)] = money(current, penalty);
}

// A stored number in plain decimal notation (12500, 12500.5); a null gives an empty field.
QString plainNumber(const QVariant& v)
{
    if (v.isNull())
        return QString();
    const double d = v.toDouble();
    // Format g drops trailing zeros but changes to an exponent for very large or very small
    // numbers. Those are written again without exponent or decimals: 1e15 becomes
    // 1000000000000000, and 0.00001 becomes 0.
    QString s = QString::number(d, 'g', 15);
    if (s.contains(QLatin1Char('e')))
        s = QString::number(d, 'f', 0);
    return s;
}

} // namespace

MunicipalPartsOwed municipalPartsOwed(const QString& district, const BillRecord& master)
{
    // Outside district 39 the defaults stand: both parts are owed, whatever StLtFlag holds.
    if (district != QLatin1String("39"))
        return {};
    const QString stLt = master.text(QStringLiteral("StLtFlag"));
    // Each code removes the other part: T clears township, S clears streetLight, and any other
    // value leaves both owed.
    return {!ColumnCheck::isCode(stLt, QLatin1StringView("T")), !ColumnCheck::isCode(stLt, QLatin1StringView("S"))};
}

Currency installmentAmount(const BillRecord& amounts, int n)
{
    return amountIn(amounts, QStringLiteral("Payment%1").arg(n));
}

Currency installmentPenalty(const BillRecord& amounts, int n)
{
    const auto pen = [&](int k) { return amountIn(amounts, QStringLiteral("PenPayment%1").arg(k)); };
    // With Payment1 at 100, PenPayment1 at 0 and PenPayment2 at 110, installment 1 yields 110. If
    // Payment1 is 0 as well, the result stays 0.
    if (n == 1 && pen(1) == Currency() && installmentAmount(amounts, 1) != Currency())
        return pen(2);
    return pen(n);
}

ReturnsInstallation ReadReturnsInstallation(DatabaseConnection& db)
{
    ReturnsInstallation inst;
    Recordset district = districtRow(db);
    inst.district = district.text(QStringLiteral("District"));
    inst.ward = district.text(QStringLiteral("Ward"));
    // District and ward compared each, not joined, and the row named by its district-ward: the
    // returns file's own read.
    Recordset rate = openRateRowsOf(db, inst.district, inst.ward);
    // The tax year goes into the file name, so the run cannot go on without this row.
    if (rate.eof())
        throw MissingRowError(QStringLiteral("The rate row of district ") + inst.district + QLatin1Char('-') + inst.ward
                              + QStringLiteral(" is missing from Millfile."));
    inst.taxYear = rate.text(QStringLiteral("TaxYear"));
    return inst;
}

QString ReturnsFileName(const ReturnsInstallation& inst)
{
    return QStringLiteral("RETURNS") + inst.district + QLatin1Char('-') + inst.taxYear + QStringLiteral(".txt");
}

std::optional<ReturnsAmounts> ReturnsLineAmounts(const QString& district, const BillRecord& master,
                                                 const BillRecord& current)
{
    ReturnsAmounts a{};
    bool written = false;
    const Currency zero;

    // The three taxes are tested by their sum; once it is above zero all six amounts are taken,
    // zeros included. At zero, a stored penalty amount stays out too.
    if (unpaid(master, "CPayFlag")
        && money(current, "County") + money(current, "Library") + money(current, "C1Face") > zero) {
        written = true;
        take(a, current, "County", "PCounty");
        take(a, current, "Library", "PLibrary");
        take(a, current, "C1Face", "PC1Face");
    }

    if (unpaid(master, "TPayFlag")) {
        // Only the municipal items still owed count, as on the proof.
        const MunicipalPartsOwed parts = municipalPartsOwed(district, master);
        Currency owed;
        if (parts.township)
            owed = owed + money(current, "Twp") + money(current, "S1Face") + money(current, "S2Face");
        if (parts.streetLight)
            owed = owed + money(current, "S3Face");
        // In district 39 with StLtFlag T, Twp at 50 and S3Face at 0, owed is 0 and the municipal
        // part does not earn the bill a line.
        if (owed > zero) {
            written = true;
            if (parts.township) {
                take(a, current, "Twp", "PTwp");
                take(a, current, "S1Face", "PS1Face");
                take(a, current, "S2Face", "PS2Face");
            }
            if (parts.streetLight)
                take(a, current, "S3Face", "PS3Face");
        }
    }

    const QString sPay = master.text(QStringLiteral("SPayFlag"));
    const bool schoolOwed = money(current, "School") + money(current, "Sch1Face") > zero;
    if (isBlankCode(sPay) && schoolOwed) {
        written = true;
        take(a, current, "School", "PSchool");
        take(a, current, "Sch1Face", "PSch1Face");
    } else if (ColumnCheck::isCode(sPay, QLatin1StringView("I"))) {
        // This alone does not secure a line: when School and Sch1Face sum to 0 no school amount is
        // filled in, and the last loop drops the bill unless county or municipal amounts were
        // taken.
        if (money(current, "Payment1") + money(current, "Payment2") + money(current, "Payment3") > zero)
            written = true;
        if (schoolOwed) {
            // The unpaid installments are summed into the School pair in place of the School and
            // PSchool columns. With three installments of 100 and the first one paid, School
            // becomes 200.
            Currency face, penalty;
            for (int n = 1; n <= 3; ++n) {
                if (unpaid(master, InstallmentFlags[n - 1])) {
                    face = face + installmentAmount(current, n);
                    penalty = penalty + installmentPenalty(current, n);
                }
            }
            a[amountIndex("School")] = face;
            a[amountIndex("PSchool")] = penalty;
        }
    }

    if (!written)
        return std::nullopt;
    // A bill selected through a blank flag whose installments are all paid owes nothing.
    for (const Currency& c : a)
        if (c != zero)
            return a;
    return std::nullopt;
}

QString WriteReturnsRecord(const ReturnsInstallation& inst, const CurrentBill& bill, const ReturnsAmounts& amounts)
{
    const BillRecord& master = bill.master;
    const BillRecord& address = bill.addressRow();
    const BillRecord& current = bill.amountRow();
    CommaLine line;
    auto text = [&](const BillRecord& row, const char* field) { line.text(oneLine(row.text(QLatin1String(field)))); };
    line.text(oneLine(inst.district)).text(oneLine(inst.ward));
    for (const char* f : {"Control", "BillNo", "Map3", "Map4", "Map5"})
        text(master, f);
    for (const char* f : {"Name", "CoOwner", "Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2"})
        text(address, f);
    for (const char* f : {"Acreage", "LandUse", "Desc1", "Desc2", "Desc3", "DeedBook", "DeedPage"})
        text(current, f);
    // Each number brings its own leading comma, so a null still leaves an empty field and the
    // fields after it keep their places.
    QString numbers;
    for (const char* f : {"AssLand", "AssImpr", "MVLand", "MVImpr"})
        numbers += QLatin1Char(',') + plainNumber(current.value(QLatin1String(f)));
    CommaLine rest;
    // The array order is the column order of the file, so a change to ReturnsAmountFields moves
    // columns.
    for (const Currency& c : amounts)
        rest.amount(c);
    rest.text(oneLine(master.text(QStringLiteral("Exempt"))));
    // A blank code as the file's readers take an unpaid one: a single blank, however it is stored.
    for (const char* f : {"CAddrFlag", "AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag"}) {
        const QString code = master.text(QLatin1String(f));
        rest.text(isBlankCode(code) ? QStringLiteral(" ") : oneLine(code));
    }
    rest.text(oneLine(master.text(QStringLiteral("TaxYear"))));
    // The assessments are stored numbers, written bare between the two halves.
    return line.line() + numbers + QLatin1Char(',') + rest.line();
}

QString returnsFileSql()
{
    // Selects by flags alone; amounts are tested later, so a selected bill may still get no line.
    // The installment flags count only beside SPayFlag I: a blank Pay2Flag on a bill with another
    // school code selects nothing.
    return QStringLiteral("Select * from LKMaster where (%1 or %2 or %3 or (%4 and (%5 or %6 or %7))) Order by BillNo")
        .arg(blankSql(QStringLiteral("CPayFlag")), blankSql(QStringLiteral("TPayFlag")),
             blankSql(QStringLiteral("SPayFlag")), codeSql(QStringLiteral("SPayFlag"), QStringLiteral("I")),
             blankSql(QStringLiteral("Pay1Flag")), blankSql(QStringLiteral("Pay2Flag")),
             blankSql(QStringLiteral("Pay3Flag")));
}

ReturnsLines ReadReturnsLines(DatabaseConnection& db, const ReturnsInstallation& inst,
                              const std::function<void()>& eachBill)
{
    ReturnsLines out;
    Recordset rs = db.walk(returnsFileSql());
    for (; !rs.eof(); rs.moveNext()) {
        // Each bill is checked whole, address first, before its write test.
        const CurrentBill bill =
            currentBillOf(db, TaxKind::RealEstate, BillRecord::fromCurrentRow(rs), BillCheckOrder::AddressFirst);
        // One incomplete bill ends the walk. The lines gathered before it stay in out, so an empty
        // integrityText, not a filled list, is the sign of success.
        if (bill.status == BillLookup::IncompleteAddressChange || bill.status == BillLookup::IncompleteAdjustment) {
            out.integrityText = bill.integrityText();
            return out;
        }
        if (const auto amounts = ReturnsLineAmounts(inst.district, bill.master, bill.amountRow()))
            out.lines << WriteReturnsRecord(inst, bill, *amounts);
        // Runs for bills without a line as well, so a count kept here follows the selection, not
        // the lines.
        if (eachBill)
            eachBill();
    }
    return out;
}
