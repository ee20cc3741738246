/*
 * Turns a list of columns and values into one bound insert, and makes such a list out of values
 * the file already holds. CarriedOverRow passes each value through ColumnLimits and keeps the
 * order of the columns, so its result can go straight to InsertRow, which checks no limits of its
 * own. The two text functions reword a gate refusal for the stored row; heldBeyondTheTable adds
 * its advice to the sentence heldInTheRow makes.
 */
#include "db/InsertRow.h"

#include "db/ColumnLimits.h"
#include "db/DbError.h"

#include <QStringList>

void InsertRow(DatabaseConnection& db, const QString& table, const ColumnValues& row)
{
    QStringList columns, marks;
    QVariantList values;
    for (const auto& [column, value] : row) {
        columns << column;
        marks << QStringLiteral("?");
        // Only a null of the text type becomes the empty text; a QVariant without a type, or a
        // null of another type, is bound as it is.
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            values << QVariant(QStringLiteral(""));
        else
            values << value;
    }
    db.execute(QStringLiteral("Insert into %1 (%2) Values (%3)")
                   .arg(table, columns.join(QStringLiteral(", ")), marks.join(QLatin1Char(','))),
               values);
}

QString heldInTheRow(const StoredRow& from, const QString& gateRefusal)
{
    // The 12 below is the length of " would hold ". From "The table T would hold a C of V; the
    // program's C holds 5", what is "a C of V" and limit is "; the program's C holds 5", put back
    // after the row's name. A missing phrase loses nothing: the text stays whole in what.
    const qsizetype hold = gateRefusal.indexOf(QLatin1String(" would hold "));
    const QString rest = hold < 0 ? gateRefusal : gateRefusal.mid(hold + 12);
    const qsizetype at = rest.indexOf(QLatin1String("; the program's "));
    const QString what = at < 0 ? rest : rest.left(at);
    const QString limit = at < 0 ? QString() : rest.mid(at);
    return QStringLiteral("The table %1 holds %2 in %3%4").arg(from.table, what, from.row, limit);
}

QString heldBeyondTheTable(const StoredRow& from, const QString& gateRefusal)
{
    return heldInTheRow(from, gateRefusal)
           + QStringLiteral(" The program does not change such a value: Verify Data Integrity names it, to be "
                            "corrected before this is done again.");
}

ColumnValues CarriedOverRow(const QString& table, const ColumnValues& row, const StoredRow& from)
{
    ColumnValues out;
    out.reserve(row.size());
    for (const auto& [column, value] : row) {
        const QVariant written = ColumnLimits::carriedOver(table, column, value);
        if (std::optional<QString> refusal = ColumnLimits::refusalOf(table, column, written)) {
            // Named as the file holds it.
            if (std::optional<QString> stored = ColumnLimits::refusalOf(table, column, value))
                refusal = std::move(stored);
            throw DbError(heldBeyondTheTable(from, *refusal));
        }
        out.append({column, written});
    }
    return out;
}
