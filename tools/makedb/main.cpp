// levykeep-makedb: makes an empty or a demo data file and the data source that opens it.
#include "platform/Version.h"
#include "db/DbError.h"
#include "makedb/DataFile.h"
#include "makedb/DemoDistrict.h"
#include "makedb/OdbcIni.h"
#include "common/TextRules.h"

#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

const char* const Usage =
    "Usage:\n"
    "  levykeep-makedb --empty FILE\n"
    "  levykeep-makedb --demo FILE [--parcels N] [--taxpayers N] [--seed S] [--distributions DIR]\n"
    "  levykeep-makedb --dsn NAME --odbc-dir DIR [--loadext PATH] FILE\n"
    "A new data file is never written over an existing one.\n";

// Exits with 2 for a bad command line, while a failure during the work itself returns 1. It never
// returns, so callers need no branch after it.
[[noreturn]] void usageError(const std::string& message)
{
    std::fprintf(stderr, "levykeep-makedb: %s\n%s", message.c_str(), Usage);
    std::exit(2);
}

// The whole text must be a number within lo and hi. "12x" stops at the x, an empty text leaves end
// at its start, and a number too big for long long sets errno, which is why errno is cleared
// first.
long long number(const char* option, const char* text, long long lo, long long hi)
{
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || n < lo || n > hi)
        usageError(std::string(option) + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return n;
}

} // namespace

// Goes in three steps: read the arguments, check that they fit together, then do the work. Nothing
// is made until the checks have passed, so a usage error leaves no file behind.
int main(int argc, char** argv)
{
    useProgramTextRulesOrExit("levykeep-makedb");
    enum class Make { None, Empty, Demo };
    Make make = Make::None;
    QString makeFile, dsn, odbcDir, dataFile;
    QString loadExt = QString::fromUtf8(Edition::BuiltExtensionPath);
    makedb::DemoOptions demo;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value, so the loop does not read it again as an argument. The value is
        // taken as it stands, even when it begins with a dash.
        auto next = [&]() -> const char* {
            if (i + 1 >= argc)
                usageError(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--empty" || arg == "--demo") {
            if (make != Make::None)
                usageError("give one of --empty and --demo");
            make = arg == "--empty" ? Make::Empty : Make::Demo;
            makeFile = QString::fromLocal8Bit(next());
        } else if (arg == "--parcels") {
            demo.parcels = static_cast<int>(number("--parcels", next(), 1, makedb::MaxParcels));
        } else if (arg == "--taxpayers") {
            demo.taxpayers = static_cast<int>(number("--taxpayers", next(), 0, makedb::MaxTaxpayers));
        } else if (arg == "--seed") {
            const char* text = next();
            char* end = nullptr;
            errno = 0;
            demo.seed = std::strtoull(text, &end, 10);
            // strtoull accepts a minus sign and wraps the number round, so "-1" would become the
            // largest seed; it is refused instead.
            if (errno != 0 || end == text || *end != '\0' || text[0] == '-')
                usageError("--seed needs a whole number");
        } else if (arg == "--distributions") {
            demo.distributionsFolder = QString::fromLocal8Bit(next());
        } else if (arg == "--dsn") {
            dsn = QString::fromLocal8Bit(next());
        } else if (arg == "--odbc-dir") {
            odbcDir = QString::fromLocal8Bit(next());
        } else if (arg == "--loadext") {
            loadExt = QString::fromLocal8Bit(next());
        } else if (arg == "-h" || arg == "--help") {
            std::fputs(Usage, stdout);
            // Comes after the known options, so only an unknown one gets here; an argument without
            // a dash falls through to be the data file.
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            usageError("unknown option " + arg);
        } else if (dataFile.isEmpty()) {
            dataFile = QString::fromLocal8Bit(argv[i]);
        } else {
            usageError("more than one data file given");
        }
    }

    // Either option alone shows that a data source is wanted, so that giving just one is reported
    // below instead of being ignored.
    const bool wantDsn = !dsn.isEmpty() || !odbcDir.isEmpty();
    if (make == Make::None && !wantDsn)
        usageError("nothing to do");
    if (wantDsn && (dsn.isEmpty() || odbcDir.isEmpty()))
        usageError("--dsn and --odbc-dir go together");
    // Compared as absolute paths: in /tmp, demo.db and /tmp/demo.db count as the same file. The
    // plain FILE may thus be repeated next to --empty or --demo, but not differ.
    if (make != Make::None && !dataFile.isEmpty() && QFileInfo(dataFile).absoluteFilePath() != QFileInfo(makeFile).absoluteFilePath())
        usageError("the data source must name the file being made");
    // Left until after the comparison above. With --empty or --demo the data source opens the file
    // just made; without them it stays empty and the next check stops the run.
    if (dataFile.isEmpty())
        dataFile = makeFile;
    if (make == Make::None && dataFile.isEmpty())
        usageError("the data source needs the data file");

    try {
        // The data file is made before the data source, because writeDataSource throws when the
        // file it should open does not exist.
        if (make == Make::Empty) {
            makedb::makeEmptyDataFile(makeFile);
            std::printf("Made the empty data file %s\n", qPrintable(makeFile));
        } else if (make == Make::Demo) {
            makedb::makeDemoDataFile(makeFile, demo);
            std::printf("Made the demo district in %s: %d parcels, %d per capita taxpayers, seed %llu\n",
                        qPrintable(makeFile), demo.parcels, demo.taxpayers,
                        static_cast<unsigned long long>(demo.seed));
        }
        if (wantDsn) {
            // Only a warning: the path is written to the data source all the same, so the
            // extension can be built afterwards.
            if (!QFileInfo(loadExt).isFile())
                std::fprintf(stderr, "levykeep-makedb: warning: the SQL extension %s is not built yet\n",
                             qPrintable(loadExt));
            const QString driver = makedb::writeDataSource(odbcDir, dsn, dataFile, loadExt);
            std::printf("Data source %s in %s/odbc.ini opens %s (driver %s)\n", qPrintable(dsn),
                        qPrintable(odbcDir), qPrintable(QFileInfo(dataFile).absoluteFilePath()),
                        qPrintable(driver));
        }
    } catch (const DbError& e) {
        // The tool's user reads what failed in SQLite's own words, kept beside the program's.
        std::fprintf(stderr, "levykeep-makedb: %s\n", qPrintable(e.sqliteText().isEmpty() ? e.text() : e.sqliteText()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levykeep-makedb: %s\n", e.what());
        return 1;
    }
    return 0;
}
