/*
 * Finds the latest distribution of a body and tax kind, and the date of the one before, by
 * stepping backwards from the end of an ordered result.
 */
#include "distribution/LastDistribution.h"

#include "db/ColumnCheck.h"
#include "common/Dates.h"
#include "common/Rounding.h"
#include "common/Text.h"
#include "db/DatabaseConnection.h"

LastDistribution readLastDistribution(DatabaseConnection& db, const QString& disbType, const QString& cts)
{
    LastDistribution last;
    Recordset rs = db.open(QStringLiteral("Select DisbNum, DisbDate from tbl_DisbDates where %1 and %2 order by DisbNum")
                               .arg(ColumnCheck::codeSql(QStringLiteral("CTS"), cts),
                                    ColumnCheck::codeSql(QStringLiteral("DisbType"), disbType)));
    if (rs.eof())
        return last;
    // Relies on the ascending order of the query. Rows 1, 2, 3 give number 3 with its date, and
    // previousDate from row 2; a single row steps back to bof and leaves previousDate invalid.
    rs.moveLast();
    last.number = int(RoundHalfEven(rs.number(QStringLiteral("DisbNum")), 0));
    last.date = StoredDate(rs.value(QStringLiteral("DisbDate")));
    rs.movePrevious();
    if (!rs.bof())
        last.previousDate = StoredDate(rs.value(QStringLiteral("DisbDate")));
    return last;
}

// previousDate is not compared, and two empty readings count as the same.
bool sameLastDistribution(const LastDistribution& a, const LastDistribution& b)
{
    return a.number == b.number && a.date == b.date;
}
