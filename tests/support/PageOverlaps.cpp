#include "PageOverlaps.h"

QStringList textsOnRules(const RecordingCanvas& c)
{
    // The ink of texts against rules and boxes' edges, with no gap: met where they touch or cross.
    QStringList found;
    for (const QString& pair : c.runTogether(0)) {
        if (pair.contains(QLatin1String("' against rule (")) || pair.contains(QLatin1String("' against box (")))
            found.append(pair);
    }
    return found;
}

QStringList pageOverlaps(const RecordingCanvas& c)
{
    return c.overprinted() + textsOnRules(c) + c.pastPrintableEdge();
}
