#pragma once

#include "printing/ReportFrame.h"

#include <QStringList>
#include <QVector>

// The texts of fixed-width lines as a report's line functions build them (wide figures whole).
inline QStringList textsOf(const QVector<FixedLine>& lines)
{
    QStringList out;
    for (const FixedLine& l : lines)
        out << l.text();
    return out;
}
