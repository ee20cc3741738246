#pragma once

#include "common/Currency.h"
#include "db/DbError.h"

#include <QString>
#include <QVariant>

class BillRecord;
class Recordset;

// An amount of the data file that Currency cannot hold: a file another tool changed. Its text
// names the bill or receipt of the row and the column, for the window to show under its title.
class AmountOutOfRange : public DbError
{
public:
    using DbError::DbError;
};

// "Bill 12 holds 1e+16 in School, which is not an amount the program can hold.", of whose row
// ("Bill 12", "Receipt 2014-07-20-0001"); of a total (whose empty) "The data file's total TSchool
// is 1e+16, ...".
QString amountOutOfRangeText(const QString& whose, const QString& column, double value);

// The amount in a double column of the row as money, rounded to cents; a null counts as 0. Every
// amount a window or report reads from the data file becomes money here, so a value that is no
// amount stops the work with AmountOutOfRange before anything is written or printed. An amount
// worked out from others and a rate (a discount, a penalty, a tax of a millage) becomes money
// where it is worked out, and one that Currency cannot hold throws CurrencyRangeError there.
Currency amountIn(const BillRecord& row, const QString& column);
Currency amountIn(const Recordset& row, const QString& column);
// The same for a value of column read by other means (a list's cell, a rate row), whose naming its
// row ("The county rate row").
Currency amountIn(const QVariant& value, const QString& whose, const QString& column);
