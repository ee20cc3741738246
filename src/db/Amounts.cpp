/*
 * Turns values read from the data file into Currency and stops with AmountOutOfRange when one does
 * not fit. The three amountIn overloads all end in amountOfValue, which makes the check; they
 * differ in where the value and the name of its row come from. That name and the message are
 * worked out only on failure.
 */
#include "db/Amounts.h"

#include "common/Keys.h"
#include "db/CurrentBill.h"
#include "db/Recordset.h"

namespace {

// The key of the row as the collector knows it: its receipt, else its bill; none for a total.
template <class Row>
QString rowNamed(const Row& row, bool (Row::*has)(const QString&) const)
{
    // The receipt comes first, so a row with both numbers is named by its receipt. The column is
    // asked for before it is read, since a row of totals may have neither.
    const QString recnum = (row.*has)(QStringLiteral("Recnum")) ? row.text(QStringLiteral("Recnum")).trimmed() : QString();
    if (!recnum.isEmpty())
        return QStringLiteral("Receipt ") + ReceiptNumberPrintForm(recnum);
    const QString billNo = (row.*has)(QStringLiteral("BillNo")) ? row.text(QStringLiteral("BillNo")).trimmed() : QString();
    if (!billNo.isEmpty())
        return QStringLiteral("Bill ") + billNo;
    return {};
}

// whose: a callable that names the row, asked only when the value is no amount.
template <class Whose>
Currency amountOfValue(const QVariant& v, const QString& column, Whose whose)
{
    if (v.isNull())
        return {};
    const double dollars = v.toDouble();
    if (const std::optional<Currency> amount = Currency::tryFromDouble(dollars))
        return *amount;
    throw AmountOutOfRange(amountOutOfRangeText(whose(), column, dollars));
}

template <class Row>
Currency amountOfRow(const Row& row, bool (Row::*has)(const QString&) const, const QString& column)
{
    // The lambda runs, if at all, within this call, so it may hold row and has by reference.
    return amountOfValue(row.value(column), column, [&] { return rowNamed(row, has); });
}

} // namespace

QString amountOutOfRangeText(const QString& whose, const QString& column, double value)
{
    const QString shown = QString::number(value, 'g', 15);
    if (whose.isEmpty())
        return QStringLiteral("The data file's total %1 is %2, which is not an amount the program can hold.")
            .arg(column, shown);
    return QStringLiteral("%1 holds %2 in %3, which is not an amount the program can hold.").arg(whose, shown, column);
}

Currency amountIn(const BillRecord& row, const QString& column)
{
    return amountOfRow(row, &BillRecord::has, column);
}

Currency amountIn(const Recordset& row, const QString& column)
{
    return amountOfRow(row, &Recordset::hasField, column);
}

Currency amountIn(const QVariant& value, const QString& whose, const QString& column)
{
    return amountOfValue(value, column, [&] { return whose; });
}
