// Times the backup of the demo district as Backup Database makes it: the copy of the data file
// through SQLite's backup interface, and the check of that copy before it takes the backup's name
// (SQLite's whole integrity check, which the backup uses, beside its quick check, which skips
// matching the indexes against their tables), and the judgement of the finished copy by which
// Backup Database says whether its restore takes it (the restore's own). Prints each per run and as
// a ratio to the copy, and the judgement beside the backup as made.
#include "BenchSupport.h"
#include "db/DbError.h"
#include "db/SqliteFile.h"
#include "utilities/BackupData.h"
#include "common/TextRules.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <string>

using bench::fail;

namespace {

// SQLite's quick check on the file: its first finding, "ok" when there is none.
QString quickCheck(SqliteFile& file)
{
    QString first;
    char* error = nullptr;
    const auto row = [](void* out, int, char** values, char**) {
        auto* text = static_cast<QString*>(out);
        if (text->isEmpty() && values[0])
            *text = QString::fromUtf8(values[0]);
        return 0;
    };
    if (sqlite3_exec(file.handle(), "PRAGMA quick_check(1)", row, &first, &error) != SQLITE_OK) {
        const std::string why = error ? error : "unknown";
        sqlite3_free(error);
        fail("the quick check failed: " + why);
    }
    return first;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const bench::Options options = bench::parseOptions(app.arguments());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    bench::makeDemoDistrict(options, file);
    const QString backup = dir.filePath(QStringLiteral("bench.bkp"));
    const QString copyOnly = dir.filePath(QStringLiteral("copy-only.bkp"));

    bench::Runs copy, integrity, quick, whole, judged;
    try {
        copy = bench::timeRuns(options.runs, [&](int) {
            QFile::remove(copyOnly);
            SqliteFile from(file, SqliteFile::Mode::ReadOnly);
            SqliteFile to(copyOnly, SqliteFile::Mode::Create);
            from.copyInto(to);
        });
        whole = bench::timeRuns(options.runs, [&](int) { snapshotDatabase(file, backup, 5000); });
        integrity = bench::timeRuns(options.runs, [&](int) {
            SqliteFile made(backup, SqliteFile::Mode::ReadOnly);
            if (const std::optional<QString> damage = made.damage())
                fail("the backup is damaged: " + damage->toStdString());
        });
        quick = bench::timeRuns(options.runs, [&](int) {
            SqliteFile made(backup, SqliteFile::Mode::ReadOnly);
            if (quickCheck(made) != QLatin1String("ok"))
                fail("the quick check found damage");
        });
        const BackupTargets targets = backupTargets(dir.path() + QLatin1Char('/'), file, QStringLiteral("bench.bkp"), {});
        judged = bench::timeRuns(options.runs, [&](int) {
            if (const std::optional<QString> refused = backupThatWouldNotRestoreText(targets))
                fail("the demo district's backup would not restore: " + refused->toStdString());
        });
    } catch (const DbError& e) {
        fail("the backup failed: " + e.text().toStdString());
    }

    std::printf("backup of the demo district (%d parcels, %d taxpayers, %.1f MB), %d runs, median (fastest-slowest):\n",
                options.parcels, options.taxpayers, static_cast<double>(QFileInfo(file).size()) / (1024 * 1024),
                options.runs);
    const auto line = [&](const char* what, const bench::Runs& r) {
        std::printf("  %-38s %-26s ms  %s the copy's time\n", what, bench::cell(r).c_str(), bench::ratio(r, copy).c_str());
    };
    line("copy (backup interface)", copy);
    line("integrity check of the copy", integrity);
    line("quick check of the copy", quick);
    line("backup as made (copy, check, rename)", whole);
    line("judgement of the copy", judged);
    std::printf("  the judgement of the copy takes %s the backup's own time\n", bench::ratio(judged, whole).c_str());
    return 0;
}
