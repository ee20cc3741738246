#pragma once

// The next distribution of one body of the demo district up to the end of its year, as Distribute
// proposes it once the checks have passed.
#include "distribution/Distribution.h"

#include <QDate>

namespace bench {

inline DistributionRun nextDistribution(DatabaseConnection& db, TaxKind kind, Body body)
{
    const auto proposals = readProposals(db, kind);
    BodyRun run;
    run.body = body;
    run.number = proposals[body].number.toInt();
    run.date = QDate(2014, 12, 31);
    run.shownLast = lastDistributionShown(proposals[body].lastDate, proposals[body].lastNumber);
    return DistributionRun{QStringLiteral("14"), QStringLiteral("1"), QStringLiteral("2014"), {run}};
}

} // namespace bench
