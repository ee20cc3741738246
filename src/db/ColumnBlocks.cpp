/*
 * Builds the column-name triples behind the header's amount blocks.
 */
#include "db/ColumnBlocks.h"

QStringList ColumnBlocks::tripled(const QStringList& items)
{
    QStringList out;
    // Order stays grouped by item: County, DCounty, PCounty, then Library.
    for (const QString& item : items)
        out << item << QLatin1Char('D') + item << QLatin1Char('P') + item;
    return out;
}
