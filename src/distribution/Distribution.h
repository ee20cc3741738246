#pragma once

// The computation of a distribution, for both tax kinds: which bodies are offered, what the window
// proposes and checks, the key, the distribution row and the file line built from column values,
// the file's path, the pass over all ticked bodies, the recreation of files and the refund keys.
// No widgets, no dialogs; a refusal the window shows is a result, a failure an exception.

#include "db/ColumnCheck.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"
#include "distribution/LastDistribution.h"
#include "payments/ReceivePayment.h"
#include "payments/TaxKinds.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>

// What differs between the real estate and per capita distributions as data.
struct DistributionKind
{
    TaxKind kind;
    const char* prefix;    // "RE" / "PC": the DisbType of tbl_DisbDates and the start of file names
    const char* receipts;  // the source tables
    const char* voids;
    const char* rows;      // the distribution tables
    const char* voidRows;
    bool hasMap;           // Map3, Map4, Map5 after Name
    bool hasInstallments;  // school rows and lines carry the installment flags (and rows the amounts)
    const char* resultWord;  // "R/E" / "P/C" in the transfer windows' subjects and confirmations
};
const DistributionKind& distributionKind(TaxKind kind);

inline constexpr std::array<Body, 3> AllBodies = {CountyBody, MunicipalBody, SchoolBody};

QString bodyLetter(Body body);    // C, T, S (CTS)
QString bodyFileWord(Body body);  // County, TwpBoroCity, School
QString bodyName(Body body);      // County, Twp/Boro/City, School: the bodies' messages
QString payFlagColumn(Body body);
QString stampColumn(Body body);

// ---- offered bodies

// Which bodies levy a tax of the kind: real estate by millages (or a named school special tax),
// per capita by the per capita and occupation rates; Null counts as 0. The real estate county
// reads the library millage from the installation's row, or from the county row for the recreate.
enum class LibraryRate { InstallationRow, CountyRow };
std::array<bool, 3> offeredBodies(TaxKind kind, const Installation& inst,
                                  LibraryRate library = LibraryRate::InstallationRow);

// ---- proposals and checks of the Distribute Receipts window

LastDistribution readLastDistribution(DatabaseConnection& db, TaxKind kind, Body body);
// The last distribution as the window's last-date and last-number boxes show it (blank: none).
LastDistribution lastDistributionShown(const QString& lastDate, const QString& lastNumber);

struct BodyProposal
{
    QString lastDate;    // MM/dd/yyyy, empty without a distribution
    QString lastNumber;  // "03", empty without a distribution
    QString number;      // the next number, "01" for the first; at 99 it stays 99 (adding to it)
};
inline constexpr int MaxDistributionNumber = 99;
std::array<BodyProposal, 3> readProposals(DatabaseConnection& db, TaxKind kind);

// A number typed as text taken to a whole number, halves to even ("2.5" gives 2); none when the
// text is no number.
std::optional<int> typedWholeNumber(const QString& text);
// The number written with two digits ("4" gives "04").
QString twoDigits(int number);

// The boxes of one body; the checks rewrite date and number as the window shows them again.
struct BodyEntry
{
    QString date;
    QString number;
    QString lastDate;
    QString lastNumber;
};
enum class EntryBox { Date, Number };
struct EntryRefusal
{
    QString title;
    QString text;
    EntryBox focus = EntryBox::Date;
};
std::optional<EntryRefusal> checkBodyEntry(Body body, BodyEntry& entry);

// ---- key, path, row and line

// The tax year and the number as two digits: six characters.
QString MakeDistributionKey(const QString& taxYear, int number);
// "RE14County201403.txt"; its folder is Distributions under the program folder.
QString DistributionFileName(TaxKind kind, Body body, const QString& district, const QString& key);
QString DistributionFilePath(TaxKind kind, Body body, const QString& district, const QString& key);
QString distributionsFolder();

// The columns and values of the body's distribution row from its source row (a receipt or void),
// in the order written: the body's amounts and flags as stored, the other bodies' amounts 0,
// their flags one blank and their stamps six blanks. Real estate county and municipal rows leave
// the installment amounts out (45 columns); school rows carry them (51); per capita rows have 30.
QVector<QPair<QString, QVariant>> DistributionRowValues(TaxKind kind, Body body, const BillRecord& source,
                                                        const QString& key);
// The body's line of the distribution file, without its line end: from a source row during a
// distribution or from a distribution row during a recreate; stamp is the last field.
QString DistributionFileLine(TaxKind kind, Body body, const QString& district, const QString& ward,
                             const BillRecord& row, const QString& stamp);

// ---- the distribution pass

struct BodyRun
{
    Body body = CountyBody;
    int number = 1;
    QDate date;              // the distribution date: receipts entered up to it are taken
    bool addsToLast = false; // the number is the body's last one: its date moves
    // The body's last distribution as the window showed it, which the number and date were
    // checked against: the run reads it again under its lock and refuses when another
    // workstation has distributed to the body meanwhile.
    LastDistribution shownLast;
};

struct DistributionRun
{
    QString district;
    QString ward;
    QString taxYear;  // of the installation's rate row
    QVector<BodyRun> bodies;  // in the order county, municipality, school
};

struct DistributionProgress
{
    std::function<void(const QString& recnum, bool isVoid)> row;
};

struct BodyDistributed
{
    Body body = CountyBody;
    QString key;
    int receipts = 0;
    int voids = 0;  // 0 and 0: nothing to distribute, no file, no row
    QString file;
};

// A step of an action that failed: the body it was for and why. Nothing of the action is kept,
// unless the data file had committed and only putting a file in place failed (recorded()).
class DistributionFailure : public std::runtime_error
{
public:
    DistributionFailure(Body body, const QString& cause, bool recorded = false);
    Body body() const { return m_body; }
    const QString& cause() const { return m_cause; }
    bool recorded() const { return m_recorded; }

private:
    Body m_body;
    QString m_cause;
    bool m_recorded;
};

// One transaction over every body of the run: for each, its undistributed receipts and voids
// entered up to its date, in Recnum order, get their rows, stamps and lines; then its
// tbl_DisbDates row. The files are written aside and renamed into place only after the commit.
// A failure rolls everything back, leaves every earlier file as it was and throws
// DistributionFailure naming the body. When a body's last distribution is no longer the one the
// window showed, nothing is written and ChangedElsewhere says what changed.
QVector<BodyDistributed> DistributeReceipts(DatabaseConnection& db, TaxKind kind, const DistributionRun& run,
                                            const DistributionProgress& progress = {});

// The message of a failure of Distribute, under the window's title.
QString distributionFailureText(const DistributionFailure& failure);
// The message of a body with nothing to distribute up to the date.
QString nothingToDistributeText(Body body, const QString& dateText);

// ---- recreating files

// The lines of a body's file from the stored rows stamped with the key: receipts, then voids,
// each sorted by BillNo, AdjNo, Recnum. eachRow is called after each row read.
QStringList recreatedLines(DatabaseConnection& db, TaxKind kind, Body body, const QString& district,
                           const QString& ward, const QString& key, const std::function<void()>& eachRow = {});
// A typed number 0-99 (one or two digits); none for any other entry.
std::optional<int> recreateNumber(const QString& text);
// Writes the files of the ticked bodies, each whole or not at all (an earlier file stays when its
// new one cannot be written). Throws DistributionFailure naming the body. eachRow as above.
void RecreateDistributionFiles(DatabaseConnection& db, TaxKind kind, const std::array<bool, 3>& ticked,
                               const QString& district, const QString& ward, const QString& key,
                               const std::function<void()>& eachRow = {});

// ---- refunds

// The refund distribution key of the next run: the tax year's highest refund key plus one (01 when
// it has none, 01 also while all are still waiting with "00"); it stays at 99.
QString nextRefundKey(DatabaseConnection& db, TaxKind kind, const QString& taxYear);
// The tax year's refunds waiting for distribution, by RecNum and RecNumID.
Recordset waitingRefunds(DatabaseConnection& db, TaxKind kind, const QString& taxYear);

// A refund as the window showed it: waiting (the tax year's "00") when the run read it.
struct RefundShown
{
    QString taxYear;
    QString recnum;
    qint64 recnumId = 0;
};
// How many refunds carry the key.
int refundsUnderKey(DatabaseConnection& db, TaxKind kind, const QString& key);
// One Yes, in one transaction: the refund gets the key where it still waits. The key must hold
// the underKeyAsKnown refunds the window knows of (those there when it opened, 0 but at 99, and
// those this run gave it), or still be the key a window opened now proposes: at 99 it always is,
// and a refund another workstation added there meanwhile stops nothing. When another workstation
// has run a refund distribution of the same number meanwhile, ChangedElsewhere says so and
// nothing is written. When the refund no longer waits (distributed or removed at another
// workstation since the run read it), nothing is written and the result is what the collector is
// told.
std::optional<QString> distributeRefund(DatabaseConnection& db, TaxKind kind, const RefundShown& refund,
                                        const QString& key, int underKeyAsKnown);

// ---- transfers

// The TaxYear of the first Millfile row in rowid order (the transfers' unordered read).
QString firstRateRowTaxYear(DatabaseConnection& db);
