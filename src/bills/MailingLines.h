#pragma once

// A taxpayer's name and address lines printed within their space on a bill or notice: each set a
// point or two smaller, then cut, short of what stands right of it (fitShortOf); the city line
// gives way in its city alone, its state and ZIP code printed whole (fitKeepingEnd). A line that
// fits prints as printLine prints it. Each ends its line.

#include "bills/TaxBillParts.h"
#include "printing/Canvas.h"

inline void printMailingLine(Canvas& c, double x, double neighbour, const QString& text)
{
    printFittedAt(c, x, fitShortOf(c, text, x, neighbour));
}

inline void printMailingCityLine(Canvas& c, double x, double neighbour, const BillRecord& address)
{
    const QString line = BillCityLine(address);
    QString city = address.text(QStringLiteral("City"));
    while (city.endsWith(QLatin1Char(' ')))
        city.chop(1);
    printFittedAt(c, x, fitKeepingEnd(c, city, line.mid(city.size()), x, neighbour));
}
