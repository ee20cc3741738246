#include "db/InsertRow.h"

#include <QStringList>

void InsertRow(DatabaseConnection& db, const QString& table, const ColumnValues& row)
{
    QStringList columns, marks;
    QVariantList values;
    for (const auto& [column, value] : row) {
        columns << column;
        marks << QStringLiteral("?");
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            values << QVariant(QStringLiteral(""));
        else
            values << value;
    }
    db.execute(QStringLiteral("Insert into %1 (%2) Values (%3)")
                   .arg(table, columns.join(QStringLiteral(", ")), marks.join(QLatin1Char(','))),
               values);
}
