#include "payments/ReceiptFrame.h"

#include "app/printing/Canvas.h"

#include <QtMath>

namespace ReceiptFrame {

void printCentred(Canvas& c, const QString& text, double left, double width)
{
    c.setCurrentX(left + (width - c.textWidth(text)) / 2);
    c.printLine(text);
}

void printEndingAt(Canvas& c, const QString& text, double x)
{
    c.setCurrentX(x - c.textWidth(text));
    c.printInline(text);
}

void box(Canvas& c, double left, double top, double width, double bottom)
{
    c.setDrawWidth(BoxLineWidth);
    c.box(left, top, left + width, bottom);
    c.setDrawWidth(1);
}

int trackedY(const Canvas& c)
{
    return qRound(c.currentY());
}

QString cityLine(const Payor& p)
{
    QString line = p.city;
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    line += QStringLiteral(", ") + p.state + QStringLiteral(".  ") + p.zipCode;
    if (!p.zipCode2.trimmed().isEmpty())
        line = line.trimmed() + QLatin1Char('-') + p.zipCode2.trimmed();
    return line;
}

void printPartyLines(Canvas& c, const Payor& p, double x)
{
    const bool has1 = !p.addr1.trimmed().isEmpty();
    const bool has2 = !p.addr2.trimmed().isEmpty();
    auto at = [&](const QString& text) {
        c.setCurrentX(x);
        c.printLine(text);
    };
    if (!has1 || !has2)
        c.printLine();
    at(p.name);
    if (has1)
        at(p.addr1);
    if (has2)
        at(p.addr2);
    at(cityLine(p));
    if (!has1 && !has2)
        c.printLine();
}

} // namespace ReceiptFrame
