/*
 * Moves undistributed receipts and voids into the distribution tables and text files of the
 * county, municipality and school, rebuilds those files from stored rows, and hands out refund
 * distribution keys. Proposals and entry checks come first; DistributeReceipts then carries the
 * run through one transaction. The stamp column ties the steps together: blank in a source row
 * means waiting, a key means distributed, and the same key later selects the rows for a recreate.
 * DistributionFileLine serves both the run and the recreate. Database and files cannot commit as
 * one, so files are prepared inside the transaction and put in place after it.
 */
#include "distribution/Distribution.h"

#include "common/CommaSeparated.h"
#include "common/MdlPublicFunctions.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "db/CodeForms.h"
#include "db/Amounts.h"
#include "db/ChangedElsewhere.h"
#include "db/CurrentBill.h"
#include "db/DbError.h"
#include "db/InsertRow.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "distribution/RefundLists.h"

#include <QDir>

#include <memory>

namespace {

// Stands in the pay flags of the bodies a distribution row is not for; it is one blank character,
// not an empty string.
const QString OneBlank = QStringLiteral(" ");

// Filled by position, so the values must keep the member order of DistributionKind. The two
// booleans are hasMap and then hasInstallments; they switch columns on and off in both
// DistributionRowValues and DistributionFileLine.
const DistributionKind RealEstateDistribution{TaxKind::RealEstate, "RE", "LKReceipt", "LKVoidReceipt",
                                              "LKDistribution", "LKVoidDistribution", true, true, "R/E"};
const DistributionKind PerCapitaDistribution{TaxKind::PerCapita, "PC", "PCReceipt", "PCVoidReceipt",
                                             "PCDistribution", "PCVoidDistribution", false, false, "P/C"};

// The outer index is the Body. Each string is the name of a face amount column, from which
// discountColumn and penaltyColumn derive the names of its two companions.
const std::array<QStringList, 3>& itemsOf(TaxKind kind)
{
    return kind == TaxKind::RealEstate ? RealEstate::bodyItems() : PerCapita::bodyItems();
}

bool nonZero(const BillRecord& row, const char* column)
{
    return row.number(QLatin1String(column)) != 0;
}

Money amountOf(const BillRecord& row, const QString& column)
{
    return amountIn(row, column);
}

} // namespace

const DistributionKind& distributionKind(TaxKind kind)
{
    return kind == TaxKind::RealEstate ? RealEstateDistribution : PerCapitaDistribution;
}

// The letter is both the CTS code in the tables and the first character of the stamp column, so
// changing one here would cut off rows already stored. The array is indexed by the Body value,
// which must stay within 0 to 2.
QString bodyLetter(Body body)
{
    static const QString letters[3] = {"C", "T", "S"};
    return letters[body];
}

QString bodyFileWord(Body body)
{
    static const QString words[3] = {"County", "TwpBoroCity", "School"};
    return words[body];
}

QString bodyName(Body body)
{
    static const QString names[3] = {"County", "Twp/Boro/City", "School"};
    return names[body];
}

QString payFlagColumn(Body body)
{
    return QLatin1String(PayFlagColumns[body]);
}

// Gives CDisbNum, TDisbNum or SDisbNum. The name is the same in source and distribution tables:
// undistributed() looks for it blank, StampDistributed fills it, and recreatedLines selects by it.
QString stampColumn(Body body)
{
    return bodyLetter(body) + QStringLiteral("DisbNum");
}

// ---- offered bodies

std::array<bool, 3> offeredBodies(TaxKind kind, const Installation& inst, LibraryRate library)
{
    // County and school share column names such as SMR and SPC; what tells them apart is the row
    // they are read from, the county's or the district's.
    const BillRecord& county = inst.countyRates;
    const BillRecord& own = inst.districtRates;
    if (kind == TaxKind::PerCapita) {
        return {nonZero(county, "SPC") || nonZero(county, "SMO"), nonZero(own, "TPC") || nonZero(own, "TMO"),
                nonZero(own, "SPC") || nonZero(own, "SMO")};
    }
    // Only the library millage follows the caller's choice of row; the county's other two millages
    // come from the county row in either case.
    const BillRecord& libraryRow = library == LibraryRate::CountyRow ? county : own;
    bool specialMills = false;
    // Looks at no more than the first three special taxes and stops earlier when the list is
    // shorter. One with a millage other than 0 is enough to offer the municipality even when TMR
    // is 0.
    for (int i = 0; i < 3 && i < inst.specialTaxes.size(); ++i)
        specialMills = specialMills || inst.specialTaxes[i].mills != 0;
    return {nonZero(county, "SMR") || nonZero(county, "S1MR") || nonZero(libraryRow, "LMR"),
            nonZero(own, "TMR") || specialMills,
            nonZero(own, "SMR") || !own.text(QStringLiteral("S1TaxName")).trimmed().isEmpty()};
}

// ---- proposals and checks

LastDistribution readLastDistribution(DatabaseConnection& db, TaxKind kind, Body body)
{
    // Prefix and letter are the same pair that RecordDistributionDate writes as DisbType and CTS,
    // so each tax kind and body has its own number sequence.
    return readLastDistribution(db, QLatin1String(distributionKind(kind).prefix), bodyLetter(body));
}

// Turns the text of the boxes back into a value that can be compared with a fresh database read. A
// blank number decides alone that there is no last distribution; the date is then not looked at.
LastDistribution lastDistributionShown(const QString& lastDate, const QString& lastNumber)
{
    LastDistribution shown;
    if (lastNumber.trimmed().isEmpty())
        return shown;
    shown.number = lastNumber.trimmed().toInt();
    shown.date = StoredDate(lastDate.trimmed());
    return shown;
}

std::array<BodyProposal, 3> readProposals(DatabaseConnection& db, TaxKind kind)
{
    std::array<BodyProposal, 3> proposals;
    for (Body body : AllBodies) {
        const LastDistribution last = readLastDistribution(db, kind, body);
        BodyProposal& p = proposals[body];
        // Number 0 means no distribution yet. The last date and number stay empty, and
        // checkBodyEntry takes the empty last number as its sign that only 1 is allowed.
        if (last.number == 0) {
            p.number = twoDigits(1);
            continue;
        }
        p.lastDate = ShowDate(last.date);
        p.lastNumber = twoDigits(last.number);
        // After 03 this proposes 04. After 99 the minimum of 100 and 99 gives 99 again, so the
        // proposal is then to add to the last distribution.
        p.number = twoDigits(qMin(last.number + 1, MaxDistributionNumber));
    }
    return proposals;
}

// Surrounding blanks do not count in the conversion. Halves go to the even neighbour, so "3.5"
// becomes 4 and "4.5" also becomes 4. Callers must still check the range, as negative numbers and
// 0 are not refused here.
std::optional<int> typedWholeNumber(const QString& text)
{
    if (!IsNumericText(text))
        return std::nullopt;
    return int(RoundHalfEven(text.trimmed().toDouble(), 0));
}

QString twoDigits(int number)
{
    return FormatByMask(qint64(number), QStringLiteral("00"));
}

// Checks the date first and then the number, and returns at the first refusal, so a body with two
// wrong boxes is told of the date only. An empty result means both were accepted.
std::optional<EntryRefusal> checkBodyEntry(Body body, BodyEntry& e)
{
    const QString name = bodyName(body);
    const QString dateTitle = QStringLiteral("Enter Distribution Date");
    const QString numberTitle = QStringLiteral("Enter Distribution Number");
    const QDate date = ParseCriteriaDate(e.date);
    if (!date.isValid())
        return EntryRefusal{dateTitle, name + QStringLiteral(" Distribution Date Must Be A Valid Date"), EntryBox::Date};
    // Rewritten before the comparison with the last date, so even a date refused as too early is
    // shown in the standard form. A text that is no date has already returned and keeps what was
    // typed.
    e.date = ShowDate(date);
    // Refuses only an earlier date; the same day as the last distribution passes. Without a last
    // date there is nothing to compare with.
    if (!e.lastDate.trimmed().isEmpty() && date < StoredDate(e.lastDate.trimmed()))
        return EntryRefusal{dateTitle, name + QStringLiteral(" Distribution Date Must Later Than Previous Distribution Date"),
                            EntryBox::Date};
    const EntryRefusal invalid{numberTitle, QStringLiteral("Invalid ") + name + QStringLiteral(" Distribution Number"),
                               EntryBox::Number};
    const std::optional<int> number = typedWholeNumber(e.number);
    if (!number)
        return invalid;
    // The rounded number replaces the typed text before its range is judged. With 3 as the last
    // number, a typed "3.5" becomes "04" and is accepted as the next one.
    e.number = twoDigits(*number);
    if (!e.lastNumber.trimmed().isEmpty()) {
        const int last = e.lastNumber.trimmed().toInt();
        // Two numbers are possible: the last one, to add to it, or the one after it. With 3 as the
        // last, 3 and 4 pass while 2 and 5 are refused; with 99 as the last, only 99 passes
        // because 100 is over the maximum.
        if ((*number != last && *number != last + 1) || *number > MaxDistributionNumber)
            return invalid;
    } else if (*number != 1) {
        return EntryRefusal{numberTitle, QStringLiteral("First ") + name + QStringLiteral(" Distribution Number Must Be 1"),
                            EntryBox::Number};
    }
    return std::nullopt;
}

// ---- key, path, row and line

QString MakeDistributionKey(const QString& taxYear, int number)
{
    return FormatDistributionKey(taxYear, number);
}

QString DistributionFileName(TaxKind kind, Body body, const QString& district, const QString& key)
{
    // The body's word is part of the name, so the bodies of one run share a key but never a file.
    return QLatin1String(distributionKind(kind).prefix) + district + bodyFileWord(body) + key + QStringLiteral(".txt");
}

QString distributionsFolder()
{
    return QDir(Paths::programFolder()).filePath(QStringLiteral("Distributions"));
}

QString DistributionFilePath(TaxKind kind, Body body, const QString& district, const QString& key)
{
    return QDir(distributionsFolder()).filePath(DistributionFileName(kind, body, district, key));
}

// Builds the row for one body out of a source row that may hold amounts for several. A receipt
// paid to all three bodies therefore ends up as three rows, one for each body's distribution, and
// no amount is counted twice.
QVector<QPair<QString, QVariant>> DistributionRowValues(TaxKind kind, Body body, const BillRecord& source,
                                                        const QString& key)
{
    const DistributionKind& k = distributionKind(kind);
    QVector<QPair<QString, QVariant>> v;
    auto text = [&](const QString& column) { v << qMakePair(column, QVariant(source.text(column))); };
    v << qMakePair(QStringLiteral("CTS"), QVariant(bodyLetter(body)));
    text(QStringLiteral("Control"));
    text(QStringLiteral("BillNo"));
    // Taken to a whole number so that it is bound as an integer and not as a floating-point value.
    v << qMakePair(QStringLiteral("AdjNo"), QVariant(qint64(source.number(QStringLiteral("AdjNo")))));
    text(QStringLiteral("Recnum"));
    text(QStringLiteral("Name"));
    if (k.hasMap) {
        text(QStringLiteral("Map3"));
        text(QStringLiteral("Map4"));
        text(QStringLiteral("Map5"));
    }
    // Amounts as stored, neither recomputed nor rounded; the other bodies' 0.
    const auto& items = itemsOf(kind);
    // Runs over the items of every body, not just the one distributed, so each row names the same
    // amount columns. The item, its discount and its penalty stay together in that order.
    for (Body b : AllBodies) {
        for (const QString& item : items[b]) {
            for (const QString& column : {item, discountColumn(item), penaltyColumn(item)})
                v << qMakePair(column, QVariant(b == body ? source.number(column) : 0.0));
        }
    }
    for (Body b : AllBodies)
        v << qMakePair(payFlagColumn(b), QVariant(b == body ? source.text(payFlagColumn(b)) : OneBlank));
    if (k.hasInstallments) {
        for (const char* flag : {"Pay1Flag", "Pay2Flag", "Pay3Flag"}) {
            const QString column = QLatin1String(flag);
            v << qMakePair(column, QVariant(body == SchoolBody ? source.text(column) : OneBlank));
        }
    }
    // Only the row's own body gets the key. A municipal row has it in TDisbNum and the
    // not-distributed value in CDisbNum and SDisbNum, so a recreate for the county with the same
    // key does not pick up the municipal row.
    for (Body b : AllBodies)
        v << qMakePair(stampColumn(b), QVariant(b == body ? key : ReceiptNotDistributed));
    // The installment amounts belong to the school alone. The other bodies' real estate rows leave
    // these columns out, whereas their installment flags above are written as blanks.
    if (k.hasInstallments && body == SchoolBody) {
        for (const char* column : {"Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3"})
            v << qMakePair(QLatin1String(column), QVariant(source.number(QLatin1String(column))));
    }
    return v;
}

// Reads only columns that source rows and distribution rows both have, which lets the run and the
// recreate share it. The field order is the file's format, so moving a call changes what a reader
// of the file finds in each position.
QString DistributionFileLine(TaxKind kind, Body body, const QString& district, const QString& ward,
                             const BillRecord& row, const QString& stamp)
{
    const DistributionKind& k = distributionKind(kind);
    CommaLine line;
    line.text(district).text(ward).text(row.text(QStringLiteral("Control"))).text(row.text(QStringLiteral("BillNo")));
    line.number(qint64(row.number(QStringLiteral("AdjNo"))));
    line.text(row.text(QStringLiteral("Recnum"))).text(row.text(QStringLiteral("Name")));
    if (k.hasMap)
        line.text(row.text(QStringLiteral("Map3"))).text(row.text(QStringLiteral("Map4"))).text(row.text(QStringLiteral("Map5")));
    // The face amount, then the discount and penalty differences summed before formatting.
    for (const QString& item : itemsOf(kind)[body]) {
        const QVariant d = row.value(discountColumn(item));
        const QVariant p = row.value(penaltyColumn(item));
        // Nulls are tested before the conversion, so a missing face amount goes to the line as no
        // amount and not as zero.
        line.amount(row.value(item).isNull() ? std::nullopt : std::optional<Currency>(amountOf(row, item)));
        // One field carries both differences: a discount of -2.00 with a penalty of 0.00 gives
        // -2.00. If either of the two is Null there is no sum, and the field is passed on without
        // an amount.
        line.amount(d.isNull() || p.isNull() ? std::nullopt
                                             : std::optional<Currency>(amountOf(row, discountColumn(item))
                                                                       + amountOf(row, penaltyColumn(item))));
    }
    line.text(row.text(payFlagColumn(body)));
    if (k.hasInstallments && body == SchoolBody)
        line.text(row.text(QStringLiteral("Pay1Flag"))).text(row.text(QStringLiteral("Pay2Flag"))).text(row.text(QStringLiteral("Pay3Flag")));
    line.text(stamp);
    return line.line();
}

// ---- the pass

DistributionFailure::DistributionFailure(Body body, const QString& cause, bool recorded)
    : std::runtime_error(cause.toStdString()), m_body(body), m_cause(cause), m_recorded(recorded)
{
}

// The two texts ask for opposite actions. A recorded failure must not be answered by distributing
// again, since the receipts are already stamped; an unrecorded one left the database as it was.
// Both values go into a single arg() call, so a "%1" occurring in the cause is not replaced.
QString distributionFailureText(const DistributionFailure& failure)
{
    if (failure.recorded())
        return QStringLiteral("The distribution was recorded, but the %1 distribution file could not be put in place; "
                              "Recreate Distribution File writes it again.\n%2")
            .arg(bodyName(failure.body()), failure.cause());
    return QStringLiteral("Nothing was distributed: the %1 distribution failed.\n%2")
        .arg(bodyName(failure.body()), failure.cause());
}

QString nothingToDistributeText(Body body, const QString& dateText)
{
    static const QString starts[3] = {
        "There are no COUNTY receipts available to be distributed up to ",
        "There are no TOWNSHIP/BOROUGH/CITY receipts available to be distributed up to ",
        "There are no SCHOOL receipts available to be distributed up to "};
    return starts[body] + dateText
        + QStringLiteral(". You may have already distributed these receipts in a prior distribution or there simply "
                         "may not be any receipts to distribute.");
}

namespace {

// The undistributed rows of a source table for a body up to the cut-off receipt number.
Recordset undistributed(DatabaseConnection& db, const QString& table, Body body, const QString& cutOff)
{
    // A row is taken when its receipt number is not past the cut-off, its pay flag for the body is
    // filled and its stamp is blank. The cut-off is compared as an SQL literal against Recnum, so
    // it relies on receipt numbers sorting in order of their day. A Null stamp does not match,
    // because trim of Null is Null.
    return db.open(QStringLiteral("Select * from %1 where Recnum <= %2 and not %3 and trim(%4) = '' order by Recnum")
                       .arg(table, SqlLiteral(cutOff), ColumnCheck::blankSql(payFlagColumn(body)), stampColumn(body)));
}

// Writes the row for one receipt or void and turns a database error into a failure naming the
// body, which ends the whole run. Table and column names are put into the statement text since
// placeholders can stand only for values; the values themselves are bound.
void WriteDistributionRow(DatabaseConnection& db, TaxKind kind, const QString& table, Body body,
                          const BillRecord& source, const QString& key)
{
    const QString recnum = source.text(QStringLiteral("Recnum"));
    ColumnValues values;
    try {
        // A name an earlier version left beyond the table comes within it.
        values = CarriedOverRow(table, DistributionRowValues(kind, body, source, key),
                                {QLatin1String(billTables(kind).receipt),
                                 QStringLiteral("receipt ") + ReceiptNumberPrintForm(recnum.trimmed())});
    } catch (const DbError& e) {
        throw DistributionFailure(body, e.text());
    }
    QStringList columns, marks;
    QVariantList bound;
    for (const auto& [column, value] : values) {
        columns << column;
        marks << QStringLiteral("?");
        bound << value;
    }
    try {
        db.execute(QStringLiteral("Insert Into %1 (%2) Values (%3)")
                       .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   bound);
    } catch (const DbError& e) {
        // The key index refuses a second row of one receipt in one distribution.
        const QVariant existing = db.scalar(QStringLiteral("Select count(*) from %1 where %2 and %3 = %4 and Recnum = %5")
                                                .arg(table, ColumnCheck::codeSql(QStringLiteral("CTS"), bodyLetter(body)),
                                                     stampColumn(body), SqlLiteral(key), SqlLiteral(recnum)));
        if (existing.toInt() > 0)
            throw DistributionFailure(body, QStringLiteral("Receipt %1 is already in distribution %2 (%3).")
                                                .arg(recnum, key, table));
        throw DistributionFailure(body, e.text());
    }
}

// This is what takes a receipt out of later runs. It works on the source table, while
// WriteDistributionRow works on the distribution table; both happen in the run's transaction, so a
// row and its stamp stand or fall together.
void StampDistributed(DatabaseConnection& db, const QString& table, Body body, const QString& recnum,
                      const QString& key)
{
    db.execute(QStringLiteral("Update %1 set %2 = ? where RecNum = ?").arg(table, stampColumn(body)), {key, recnum});
}

void RecordDistributionDate(DatabaseConnection& db, TaxKind kind, const BodyRun& run)
{
    const QString type = QLatin1String(distributionKind(kind).prefix);
    const QString date = run.date.toString(QStringLiteral("yyyy-MM-dd"));
    // Adding to the last distribution keeps its single date row and moves the date; a new number
    // gets a row of its own. Inserting in both cases would leave two date rows for one number.
    if (run.addsToLast)
        db.execute(QStringLiteral("Update tbl_DisbDates set DisbDate = ? where DisbNum = ? and %1 and %2")
                       .arg(ColumnCheck::codeSql(QStringLiteral("CTS"), bodyLetter(run.body)),
                            ColumnCheck::codeSql(QStringLiteral("DisbType"), type)),
                   {date, run.number});
    else
        db.execute(QStringLiteral("Insert into tbl_DisbDates (Disbnum, DisbDate, CTS, DisbType) Values (?, ?, ?, ?)"),
                   {run.number, date, bodyLetter(run.body), type});
}

// The name contains the district and key as given, so it is checked before it is joined to the
// folder. Both the run and the recreate get their path here.
QString plainFileNameFor(TaxKind kind, Body body, const QString& district, const QString& key)
{
    const QString name = DistributionFileName(kind, body, district, key);
    if (!isPlainFileName(name))
        throw DistributionFailure(body, QStringLiteral("\"%1\" is not a plain file name.").arg(name));
    return QDir(distributionsFolder()).filePath(name);
}

// One body's rows, stamps, lines and date; the lines go into the pending file.
BodyDistributed DistributeToBody(DatabaseConnection& db, TaxKind kind, const DistributionRun& run, const BodyRun& b,
                                 const DistributionProgress& progress, std::unique_ptr<AtomicFileWriter>& file)
{
    const DistributionKind& k = distributionKind(kind);
    BodyDistributed done;
    done.body = b.body;
    done.key = MakeDistributionKey(run.taxYear, b.number);
    const QString cutOff = ReceiptNumberDayEnd(b.date);
    Recordset receipts = undistributed(db, QLatin1String(k.receipts), b.body, cutOff);
    Recordset voids = undistributed(db, QLatin1String(k.voids), b.body, cutOff);
    // With nothing to distribute it returns before a file is begun or a date written, so the
    // number is not used up. The writer stays null, and the zero counts tell the caller why.
    if (receipts.eof() && voids.eof())
        return done;
    done.file = plainFileNameFor(kind, b.body, run.district, done.key);
    file = std::make_unique<AtomicFileWriter>(done.file);
    QString error;
    if (!file->open(&error))
        throw DistributionFailure(b.body, error);

    QStringList lines;
    auto walk = [&](Recordset& rs, const QString& rowsTable, const QString& sourceTable, bool isVoid, int& count) {
        for (; !rs.eof(); rs.moveNext()) {
            const BillRecord source = currentRow(rs);
            const QString recnum = source.text(QStringLiteral("Recnum"));
            if (progress.row)
                progress.row(recnum, isVoid);
            // The line first: it reads each amount as money, and names the receipt of one that is not.
            lines << DistributionFileLine(kind, b.body, run.district, run.ward, source, done.key);
            WriteDistributionRow(db, kind, rowsTable, b.body, source, done.key);
            StampDistributed(db, sourceTable, b.body, recnum, done.key);
            ++count;
        }
    };
    // Receipts go before voids, the same order of tables as in recreatedLines. Each walk is given
    // the distribution table first and the source table to be stamped second.
    walk(receipts, QLatin1String(k.rows), QLatin1String(k.receipts), false, done.receipts);
    walk(voids, QLatin1String(k.voidRows), QLatin1String(k.voids), true, done.voids);
    // The content is written while the transaction is still open, so a failure to write it, such
    // as a full disk, still undoes the rows and stamps.
    if (!file->write(CommaFileBytes(lines), &error))
        throw DistributionFailure(b.body, error);
    RecordDistributionDate(db, kind, b);
    return done;
}

// What the collector is told when a body's last distribution is no longer the one the window
// showed: the number typed, and what another workstation made of the last one.
QString lastDistributionChangedText(const BodyRun& b, const LastDistribution& now)
{
    const QString name = bodyName(b.body);
    const QString typed = twoDigits(b.number);
    QString what;
    if (now.number != 0 && b.number <= now.number) {
        if (b.addsToLast && b.number == now.number)
            what = QStringLiteral("%1 distribution %2 was added to at another workstation after this window was opened; "
                                  "its date is now %3.").arg(name, typed, ShowDate(now.date));
        else if (b.addsToLast)
            what = QStringLiteral("%1 distribution %2 is no longer the last: distribution %3 was run at another "
                                  "workstation after this window was opened.").arg(name, typed, twoDigits(now.number));
        else if (b.number == now.number)
            what = QStringLiteral("%1 distribution %2 was run at another workstation after this window was opened.")
                       .arg(name, typed);
        else
            what = QStringLiteral("%1 distribution %2 was run at another workstation after this window was opened; "
                                  "the last is now %3.").arg(name, typed, twoDigits(now.number));
    } else if (now.number != 0) {
        what = QStringLiteral("The last %1 distribution was changed at another workstation after this window was "
                              "opened: it is now %2 of %3.").arg(name, twoDigits(now.number), ShowDate(now.date));
    } else {
        what = QStringLiteral("The last %1 distribution was changed at another workstation after this window was "
                              "opened: there is none now.").arg(name);
    }
    return what + QStringLiteral(" Nothing was distributed; the window now shows the last distribution.");
}

// Under the run's lock, before anything is written: the number and date of each body were checked
// against the last distribution the window showed, so it must still be the last.
void expectLastDistributionsAsShown(DatabaseConnection& db, TaxKind kind, const DistributionRun& run)
{
    // Each body is compared before the first one is distributed, so a change to one of them stops
    // the run for the others too.
    for (const BodyRun& b : run.bodies) {
        const LastDistribution now = readLastDistribution(db, kind, b.body);
        if (!sameLastDistribution(now, b.shownLast))
            throw ChangedElsewhere::told(lastDistributionChangedText(b, now));
    }
}

} // namespace

QVector<BodyDistributed> DistributeReceipts(DatabaseConnection& db, TaxKind kind, const DistributionRun& run,
                                            const DistributionProgress& progress)
{
    QVector<BodyDistributed> done;
    // Runs parallel to done, one entry per body, with null for a body that had nothing to
    // distribute. It is declared outside the try block so that the writers outlive the
    // transaction.
    std::vector<std::unique_ptr<AtomicFileWriter>> files;
    Body current = CountyBody;
    try {
        Transaction t(db);
        expectLastDistributionsAsShown(db, kind, run);
        for (const BodyRun& b : run.bodies) {
            // Set before the work on the body starts, so that a DbError, which does not know its
            // body, is reported under the right one.
            current = b.body;
            std::unique_ptr<AtomicFileWriter> file;
            done << DistributeToBody(db, kind, run, b, progress, file);
            files.push_back(std::move(file));
        }
        // Inside the try block, so a commit that fails is still reported as nothing distributed;
        // at that point no file has taken its name.
        t.commit();
    } catch (const DistributionFailure&) {
        throw;
    } catch (const ChangedElsewhere&) {
        throw;
    } catch (const ColumnCheck::BeyondTheTable&) {
        // Told in the judgement's words: no body's distribution failed, the run did not begin.
        throw;
    } catch (const DbError& e) {
        throw DistributionFailure(current, e.text());
    }
    // The data file has committed: each file now takes its name.
    for (int i = 0; i < done.size(); ++i) {
        QString error;
        if (files[size_t(i)] && !files[size_t(i)]->commit(&error))
            throw DistributionFailure(done[i].body, error, true);
    }
    return done;
}

// ---- recreating files

QStringList recreatedLines(DatabaseConnection& db, TaxKind kind, Body body, const QString& district,
                           const QString& ward, const QString& key, const std::function<void()>& eachRow)
{
    const DistributionKind& k = distributionKind(kind);
    QStringList lines;
    for (const char* table : {k.rows, k.voidRows}) {
        Recordset rs = db.open(QStringLiteral("Select * from %1 where %2 = %3 order by BillNo, AdjNo, RecNum")
                                   .arg(QLatin1String(table), stampColumn(body), SqlLiteral(key)));
        for (; !rs.eof(); rs.moveNext()) {
            const BillRecord row = currentRow(rs);
            lines << DistributionFileLine(kind, body, district, ward, row, row.text(stampColumn(body)));
            if (eachRow)
                eachRow();
        }
    }
    return lines;
}

// Stricter than typedWholeNumber: only digits count, and nothing is rounded. "7" and "07" both
// give 7, "-1" fails on the sign, and "2.5" is already too long. The length limit also keeps toInt
// from overflowing.
std::optional<int> recreateNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 2)
        return std::nullopt;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return t.toInt();
}

void RecreateDistributionFiles(DatabaseConnection& db, TaxKind kind, const std::array<bool, 3>& ticked,
                               const QString& district, const QString& ward, const QString& key,
                               const std::function<void()>& eachRow)
{
    for (Body body : AllBodies) {
        if (!ticked[body])
            continue;
        QStringList lines;
        try {
            // The lines are read completely before the file is written, so a database error leaves
            // the existing file alone. Bodies are handled one after another, and files already
            // rewritten for earlier bodies stay when a later one fails.
            lines = recreatedLines(db, kind, body, district, ward, key, eachRow);
        } catch (const ColumnCheck::BeyondTheTable&) {
            // Told in the judgement's words: the file was not begun.
            throw;
        } catch (const DbError& e) {
            throw DistributionFailure(body, e.text());
        }
        QString error;
        if (!writeFileAtomically(plainFileNameFor(kind, body, district, key), CommaFileBytes(lines), &error))
            throw DistributionFailure(body, error);
    }
}

// ---- refunds

namespace {

QString refundsTable(TaxKind kind)
{
    return QLatin1String(billTables(kind).refund);
}

} // namespace

QString nextRefundKey(DatabaseConnection& db, TaxKind kind, const QString& taxYear)
{
    // Only the tax year's own keys count: another year's, or next year's waiting "00", never do.
    const QVariant max = db.scalar(QStringLiteral("Select max(DisbNum) as MaxDisbNum from %1 where length(DisbNum) = 6 "
                                                  "and substr(DisbNum, 1, 4) = %2")
                                       .arg(refundsTable(kind), SqlLiteral(taxYear)));
    int last = 0;
    if (!max.isNull()) {
        bool ok = false;
        // Takes the two characters after the year: a maximum of "201403" gives 3 and so the key
        // "201404". Without a key, or when the two characters are no number, counting starts at 0
        // and the result ends in 01.
        last = max.toString().mid(4, 2).toInt(&ok);
        if (!ok)
            last = 0;
    }
    return MakeDistributionKey(taxYear, qMin(last + 1, MaxDistributionNumber));
}

Recordset waitingRefunds(DatabaseConnection& db, TaxKind kind, const QString& taxYear)
{
    return readRefunds(db, refundsTable(kind), UndistributedRefundKey(taxYear));
}

int refundsUnderKey(DatabaseConnection& db, TaxKind kind, const QString& key)
{
    return db.scalar(QStringLiteral("Select count(*) from %1 where DisbNum = ?").arg(refundsTable(kind)), {key}).toInt();
}

// An empty result means the refund was distributed; a text explains why this one was passed over,
// and the caller may go on with others. ChangedElsewhere, in contrast, means that the key itself
// no longer holds.
std::optional<QString> distributeRefund(DatabaseConnection& db, TaxKind kind, const RefundShown& refund,
                                        const QString& key, int underKeyAsKnown)
{
    const QString table = refundsTable(kind);
    return inTransaction(db, [&](DatabaseConnection& db) -> std::optional<QString> {
        // The key was the one a window opened then proposes: the next free number, or 99, the last,
        // which every run adds to. A second window opened meanwhile proposes it too, and its refunds
        // would join this run's: the key still holds while the refunds under it are this run's, or
        // while a window opened now would propose it as well (at 99 always).
        if (refundsUnderKey(db, kind, key) != underKeyAsKnown && nextRefundKey(db, kind, refund.taxYear) != key)
            throw ChangedElsewhere::told(
                QStringLiteral("Refund Distribution # %1 was run at another workstation after this window was opened. "
                               "This refund was not distributed; open Distribute Refunds again for the next number.")
                    .arg(key.mid(4, 2)));
        // What another program wrote while the question was up is judged under the lock, before
        // anything is written.
        judgeRefunds(db, table, UndistributedRefundKey(refund.taxYear));
        // Only where it still waits as it was shown; the rows changed tell whether it did.
        db.execute(QStringLiteral("Update %1 set DisbNum = ? where RecNum = ? and RecNumID = ? and DisbNum = ?").arg(table),
                   {key, refund.recnum, refund.recnumId, UndistributedRefundKey(refund.taxYear)});
        // changes() reports on the connection's latest insert, update or delete, so no other write
        // may come between the update and this call.
        if (db.scalar(QStringLiteral("Select changes()")).toInt() > 0)
            return std::nullopt;
        const QVariant now = db.scalar(QStringLiteral("Select DisbNum from %1 where RecNum = ? and RecNumID = ?").arg(table),
                                       {refund.recnum, refund.recnumId});
        // Nothing was updated, so the refund is looked up again to find out why. No value means
        // its row is gone; otherwise the key now in it supplies the number for the message, as in
        // "03" from "201403".
        if (now.isNull())
            return QStringLiteral("This refund was removed at another workstation after it was shown here (its receipt "
                                  "was voided there); it was not distributed.");
        const QString disbNum = now.toString();
        return QStringLiteral("This refund was distributed in Refund Distribution # %1 at another workstation after it "
                              "was shown here; it was not distributed again.")
            .arg(disbNum.mid(4, 2));
    });
}

// ---- transfers

QString firstRateRowTaxYear(DatabaseConnection& db)
{
    // The explicit order makes the choice of row repeatable; without it SQLite may return the rows
    // in another order. An empty table is raised as an error, so a caller never gets an empty tax
    // year for lack of a row.
    Recordset rs = db.open(QStringLiteral("Select * from Millfile order by rowid"));
    if (rs.eof())
        throw MissingRowError(QStringLiteral("There is no rate row in Millfile."));
    return rs.text("TaxYear");
}
