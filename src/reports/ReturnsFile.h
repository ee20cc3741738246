#pragma once

// The returns file for the county's tax claim bureau: one comma-separated line per real estate
// bill that still owes an amount, 54 fields, in BillNo order.

#include "common/Currency.h"
#include "db/CurrentBill.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class DatabaseConnection;

// The eighteen amount fields of a line, in file order: each face amount and its penalty-period amount.
inline constexpr std::array<const char*, 18> ReturnsAmountFields = {
    "County", "PCounty", "Library", "PLibrary", "C1Face", "PC1Face", "Twp",    "PTwp",   "S1Face",
    "PS1Face", "S2Face", "PS2Face", "S3Face",  "PS3Face", "School", "PSchool", "Sch1Face", "PSch1Face"};
using ReturnsAmounts = std::array<Currency, 18>;

// The installation a file is written for: the district row and the rate row's tax year.
struct ReturnsInstallation
{
    QString district;
    QString ward;
    QString taxYear;
};

// Reads tbl_District and the installation's first Millfile row; throws MissingRowError.
ReturnsInstallation ReadReturnsInstallation(DatabaseConnection& db);

// "RETURNS" + District + "-" + TaxYear + ".txt".
QString ReturnsFileName(const ReturnsInstallation& inst);

// ---- Rules the returns proof shares with the file

// The municipal parts of a bill still owed. In district "39" the street light (S3Face) is paid
// apart: StLtFlag "S" leaves the township part (Twp, S1Face, S2Face), "T" only the street light.
struct MunicipalPartsOwed
{
    bool township = true;
    bool streetLight = true;
};
MunicipalPartsOwed municipalPartsOwed(const QString& district, const BillRecord& master);

// Installment n (1 to 3) of a school tax paid in installments: its amount, and its penalty-period
// amount, for which installment 1 takes PenPayment2 when PenPayment1 is 0 and Payment1 is not.
Currency installmentAmount(const BillRecord& amounts, int n);
Currency installmentPenalty(const BillRecord& amounts, int n);

// The line amounts of a bill, or nothing when the bill gets no line. The pay flags come from the
// bill as billed (master), the amounts from the version in force (current). A flag is unpaid
// only when it is exactly one blank. In district "39" the municipal amounts follow the street
// light flag: "S" leaves out the street-light tax, "T" keeps only it. A bill whose amounts are
// all zero gets no line.
std::optional<ReturnsAmounts> ReturnsLineAmounts(const QString& district, const BillRecord& master,
                                                 const BillRecord& current);

// One line of the file, without its line end: district and ward, the bill as billed, the
// current address row, the current row and the line amounts.
QString WriteReturnsRecord(const ReturnsInstallation& inst, const CurrentBill& bill, const ReturnsAmounts& amounts);

// The bills of the file, in BillNo order: a flag of exactly one blank.
QString returnsFileSql();

// Every line of the file. Stops at the first bill of the selection whose address change or
// version is missing: then integrityText holds the message and lines are not to be written.
// eachBill is called after each bill read.
struct ReturnsLines
{
    QStringList lines;
    QString integrityText;
};
ReturnsLines ReadReturnsLines(DatabaseConnection& db, const ReturnsInstallation& inst,
                              const std::function<void()>& eachBill = {});
