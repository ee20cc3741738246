/*
 * Judges values a data file already holds against ColumnLimits and returns the words of a refusal,
 * or nothing when they fit. rowsAsStored reads rows through SQLite's quote(), so that a value
 * keeps the type it is stored with, and the row checks pass its records to refusalAsStored column
 * by column. Most checks stop at the first refusal, while storedValuesBeyond gathers those of one
 * row. The bill checks at the end apply this to a bill's tables and name the row at fault.
 */
#include "db/StoredValue.h"

#include "db/ColumnBlocks.h"
#include "db/ColumnCheck.h"
#include "db/DbError.h"
#include "db/ColumnLimits.h"
#include "db/Recordset.h"

#include <cmath>

namespace {

// The gate's refusal of a value as the file stores it; a whole number the driver hands over as a
// double is shown in full, as the file holds it.
std::optional<QString> refusalAsStored(const QString& table, const QString& column, const QVariant& stored)
{
    QVariant value = stored;
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        // Below 9e15, which is under 2^53, a double holds a whole number exactly, so the cast
        // loses nothing: 1200.0 becomes 1200, while 12.5 stays a double. The finite test comes
        // first because infinity equals its own trunc.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9e15)
            value = QVariant(qint64(d));
    }
    return ColumnLimits::refusalOf(table, column, value);
}

} // namespace

std::optional<QString> storedValueRefusal(const StoredRow& from, const QString& column, const QVariant& stored)
{
    if (const std::optional<QString> refused = refusalAsStored(from.table, column, stored))
        return heldBeyondTheTable(from, *refused);
    return std::nullopt;
}

// Checks in the order of columns and returns the first refusal. A column the record lacks is
// passed over, as rowsAsStored leaves out those the file does not have.
std::optional<QString> storedValueRefusal(const StoredRow& from, const BillRecord& row, const QStringList& columns)
{
    for (const QString& column : columns) {
        if (!row.has(column))
            continue;
        if (std::optional<QString> refused = storedValueRefusal(from, column, row.value(column)))
            return refused;
    }
    return std::nullopt;
}

namespace {

// A value as SQLite's quote() writes it: NULL, a text in apostrophes, a blob, or a number.
QVariant quotedValue(const QString& quoted)
{
    // The bare word is a null; the text NULL arrives in apostrophes and is taken by the next test.
    if (quoted == QLatin1String("NULL"))
        return QVariant();
    // Drops the outer apostrophes, then undoes the doubled ones: 'O''Neil' becomes O'Neil. A text
    // of digits such as '12' stays a text here, so it can be told from the number 12.
    if (quoted.startsWith(QLatin1Char('\'')))
        return quoted.mid(1, quoted.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (quoted.startsWith(QLatin1String("X'")))
        return quoted;
    // Tried as an integer first, so that large whole numbers do not lose digits in a double. 12
    // gives an integer; 12.0 does not parse as one and becomes a double, which refusalAsStored
    // later turns whole.
    bool whole = false;
    const qint64 n = quoted.toLongLong(&whole);
    if (whole)
        return QVariant(n);
    return QVariant(quoted.toDouble());
}

} // namespace

// table, columns and condition are put into the SQL as they are, so they must be SQL the program
// wrote itself; outside values belong in bound, one for each question mark. The condition may end
// in an order by, which then sets the order of the rows returned.
QVector<BillRecord> rowsAsStored(DatabaseConnection& db, const QString& table, const QStringList& columns,
                                 const QString& condition, const QVariantList& bound)
{
    // A column the file lacks holds nothing to judge.
    const QStringList& inFile = db.columnNamesOf(table);
    QStringList present, quoted;
    for (const QString& column : columns) {
        if (!inFile.contains(column, Qt::CaseInsensitive))
            continue;
        present << column;
        // The alias gives the expression the column's own name, by which the loop below reads it
        // back.
        quoted << QStringLiteral("quote(%1) as %1").arg(column);
    }
    // With no column left the select list would be empty, which is not valid SQL.
    if (present.isEmpty())
        return {};
    // The three-argument arg fills all places in one pass, so a percent sign within the condition
    // is not taken for a place.
    Recordset rs = db.open(QStringLiteral("Select %1 from %2 where %3").arg(quoted.join(QStringLiteral(", ")), table, condition),
                           bound);
    QVector<BillRecord> rows;
    for (; !rs.eof(); rs.moveNext()) {
        QVector<QVariant> values;
        for (const QString& column : present)
            values << quotedValue(rs.text(column));
        rows << BillRecord::fromValues(present, values);
    }
    return rows;
}

StoredRow versionRow(const QString& table, const BillRecord& version)
{
    const QString bill = QStringLiteral("bill ") + version.text(QStringLiteral("BillNo")).trimmed();
    const QVariant adjNo = version.value(QStringLiteral("AdjNo"));
    // A version number that is itself refused cannot name the row: toLongLong would turn a text
    // like abc into 0. The row then goes by its bill alone. An accepted AdjNo of 2 on bill 1001
    // gives "version 2 of bill 1001".
    if (ColumnLimits::refusalOf(table, QStringLiteral("AdjNo"), adjNo))
        return {table, bill};
    return {table, QStringLiteral("version %1 of %2").arg(adjNo.toLongLong()).arg(bill)};
}

std::optional<QString> storedRowsRefusal(DatabaseConnection& db, const QString& table, const QString& condition,
                                         const QVariantList& bound,
                                         const std::function<QString(const BillRecord&)>& named)
{
    return storedRowsRefusal(db, table, ColumnCheck::decidingColumnsOf(table), condition, bound, named);
}

std::optional<QString> storedRowsRefusal(DatabaseConnection& db, const QString& table, const QStringList& columns,
                                         const QString& condition, const QVariantList& bound,
                                         const std::function<QString(const BillRecord&)>& named)
{
    // named is called for each row read, before its values are judged, so it must cope with a
    // record whose values are out of range, as versionRow does.
    for (const BillRecord& row : rowsAsStored(db, table, columns, condition, bound))
        if (std::optional<QString> refused = storedValueRefusal({table, named(row)}, row, columns))
            return refused;
    return std::nullopt;
}

// Unlike storedRowsRefusal, gathers every refused column instead of stopping at the first, each
// with its stored value. Columns that ColumnLimits calls mendable are left out before the read.
// The list is empty when no row matches.
QList<ValueBeyond> storedValuesBeyond(DatabaseConnection& db, const StoredRow& named, const QStringList& columns,
                                     const QString& condition, const QVariantList& bound)
{
    QStringList deciding;
    for (const QString& column : columns)
        if (!ColumnLimits::mendable(named.table, column))
            deciding << column;
    QList<ValueBeyond> beyond;
    for (const BillRecord& row : rowsAsStored(db, named.table, deciding, condition, bound)) {
        for (const QString& column : deciding) {
            if (!row.has(column))
                continue;
            if (const std::optional<QString> refused = refusalAsStored(named.table, column, row.value(column)))
                beyond.append({column, row.value(column), heldInTheRow(named, *refused)});
        }
        // Only the first row is judged, as named describes a single row; the condition should pick
        // out exactly one.
        break;
    }
    return beyond;
}

void expectStoredRowsWithinTable(DatabaseConnection& db, const QString& table, const QString& condition,
                                 const QVariantList& bound, const std::function<QString(const BillRecord&)>& named)
{
    if (std::optional<QString> refused = storedRowsRefusal(db, table, condition, bound, named))
        throw DbError(*refused);
}

// Looks through the master row, then the versions, then the address rows, and returns the first
// refusal. billNo is trimmed only for the message; the queries bind it as given.
std::optional<QString> currentBillRefusal(DatabaseConnection& db, TaxKind kind, const QString& billNo)
{
    const BillTables& tables = billTables(kind);
    const QString bill = QStringLiteral("bill ") + billNo.trimmed();
    const auto theBill = [&](const BillRecord&) { return bill; };
    const QString key = QStringLiteral("BillNo = ?");
    if (std::optional<QString> refused = storedRowsRefusal(db, QLatin1String(tables.master), key, {billNo}, theBill))
        return refused;
    const QString adjust = QLatin1String(tables.adjust);
    // Ordered by AdjNo, so that of several refused versions the lowest numbered is reported.
    if (std::optional<QString> refused =
            storedRowsRefusal(db, adjust, key + QStringLiteral(" order by AdjNo"), {billNo},
                              [&](const BillRecord& version) { return versionRow(adjust, version).row; }))
        return refused;
    return storedRowsRefusal(db, QLatin1String(tables.address), key, {billNo}, theBill);
}

// Refuses once lastAdjNo has reached the top of AdjNo's range. Were that top 99, 98 would pass and
// 99 would be refused, the message ending with the refusal of 100 as its reason.
std::optional<QString> lastVersionRefusal(const QString& adjust, const QString& billNo, qint64 lastAdjNo)
{
    const qint64 last = ColumnLimits::numberRange(adjust, QStringLiteral("AdjNo")).most;
    if (lastAdjNo < last)
        return std::nullopt;
    const std::optional<QString> next = ColumnLimits::refusalOf(adjust, QStringLiteral("AdjNo"), QVariant(last + 1));
    return QStringLiteral("Bill %1 cannot be adjusted again: its version %2 is the last the table numbers. %3")
        .arg(billNo.trimmed(), ColumnLimits::grouped(last), next.value_or(QString()));
}

QStringList payFlagColumns(TaxKind kind)
{
    QStringList columns{QStringLiteral("CPayFlag"), QStringLiteral("TPayFlag"), QStringLiteral("SPayFlag")};
    if (kind == TaxKind::RealEstate)
        columns << QStringLiteral("Pay1Flag") << QStringLiteral("Pay2Flag") << QStringLiteral("Pay3Flag");
    return columns;
}

// Per capita bills have one block of amounts; any other kind gets the real estate block, the
// installments and three face columns. The order matters to checks that stop at the first refusal,
// as they follow the list.
QStringList billAmountColumns(TaxKind kind)
{
    if (kind == TaxKind::PerCapita)
        return ColumnBlocks::PCAmountBlock;
    return ColumnBlocks::REAmountBlock + ColumnBlocks::InstallmentBlock
           + QStringList{QStringLiteral("ExcFace"), QStringLiteral("DExcFace"), QStringLiteral("PExcFace")};
}
