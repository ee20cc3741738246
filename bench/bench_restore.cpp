// Times Restore Database on the demo district at 50,000 and at 99,999 parcels, and at 99,999 with a
// million receipts: how long the restore holds the data file's write lock (the safety copy and the
// rows written into the data file), during which another copy's postings wait, beside its
// judgement of the backup (its catalogue, its pages and every value of the program's tables),
// which runs before the lock, and the whole restore. Prints each per run and as ratios.
#include "BenchSupport.h"
#include "db/SqliteFile.h"
#include "utilities/RestoreData.h"
#include "common/TextRules.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

using bench::fail;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const bench::Options options = bench::parseOptions(app.arguments());

    constexpr int Sizes = 3;
    const int sizes[Sizes] = {50000, 99999, 99999};
    const int receipts[Sizes] = {0, 0, 1000000};
    bench::Runs judged[Sizes], locked[Sizes], whole[Sizes];
    double megabytes[Sizes] = {};
    for (int s = 0; s < Sizes; ++s) {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("levykeep.db"));
        bench::Options o = options;
        o.parcels = sizes[s];
        o.taxpayers = std::max(1, int(qint64(options.taxpayers) * sizes[s] / options.parcels));
        bench::makeDemoDistrict(o, data);
        if (receipts[s] > 0) {
            // Paid at face, one receipt after another over the bills, a hundred a day, in the years before
            // the demo's own receipts.
            SqliteFile file(data, SqliteFile::Mode::ReadWrite);
            file.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
                      + std::to_string(receipts[s] - 1)
                      + ") INSERT INTO LKReceipt (Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, RDate, "
                        "County, Twp, School, Payor, Checknum, CPayFlag, TPayFlag, SPayFlag, CDisbNum, TDisbNum, "
                        "SDisbNum, Pay1Flag, Pay2Flag, Pay3Flag) SELECT m.Control, m.BillNo, 0, "
                        "strftime('%Y%m%d', '1980-01-01', '+' || (i / 100) || ' days') || printf('%04d', i % 10000), "
                        "m.Name, m.Map3, m.Map4, m.Map5, date('1980-01-01', '+' || (i / 100) || ' days'), m.County, "
                        "m.Twp, m.School, m.Name, '1234', 'F', 'F', 'F', '      ', '      ', '      ', ' ', ' ', ' ' "
                        "FROM n JOIN LKMaster m ON m.rowid = 1 + i % " + std::to_string(sizes[s]));
        }
        const QString backup = dir.filePath(QStringLiteral("levykeep.bkp"));
        try {
            snapshotDatabase(data, backup, 5000);
        } catch (const DbError& e) {
            fail("the backup failed: " + e.text().toStdString());
        }
        megabytes[s] = static_cast<double>(QFileInfo(data).size()) / (1024 * 1024);

        bench::Clock::time_point startedAt, lockedAt;
        RestoreWatch watch;
        watch.judged = [&] { judged[s].ms.push_back(bench::msSince(startedAt)); };
        watch.locked = [&] { lockedAt = bench::Clock::now(); };
        watch.released = [&] { locked[s].ms.push_back(bench::msSince(lockedAt)); };
        whole[s] = bench::timeRuns(options.runs, [&](int run) {
            const QString safetyCopy = dir.filePath(QStringLiteral("safety %1.tmp").arg(run));
            startedAt = bench::Clock::now();
            if (const std::optional<RestoreFailure> failure = restoreDatabase(backup, data, safetyCopy, 5000, watch))
                fail("the restore failed: " + failure->reason.toStdString());
            QFile::remove(safetyCopy);
        });
    }

    std::printf("restore of the demo district, %d runs each, median ms (fastest-slowest):\n", options.runs);
    for (int s = 0; s < Sizes; ++s) {
        std::printf("  %d parcels, %d receipts (%.1f MB):\n", sizes[s], receipts[s], megabytes[s]);
        std::printf("    %-34s %-26s ms  %s of the whole\n", "backup judged, before the lock",
                    bench::cell(judged[s]).c_str(), bench::ratio(judged[s], whole[s]).c_str());
        std::printf("    %-34s %-26s ms  %s of the whole\n", "write lock held", bench::cell(locked[s]).c_str(),
                    bench::ratio(locked[s], whole[s]).c_str());
        std::printf("    %-34s %-26s ms\n", "whole restore", bench::cell(whole[s]).c_str());
    }
    std::printf("  write lock at %d parcels over that at %d: %s\n", sizes[1], sizes[0],
                bench::ratio(locked[1], locked[0]).c_str());
    return 0;
}
