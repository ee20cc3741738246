// Times the returns file of the demo district as the Create button writes it: the selection, each
// bill's current rows, the lines, the Windows-1252 bytes and the file put in place. Prints the
// time of the whole file beside the time of reading the selection alone, and their ratio.
#include "BenchSupport.h"
#include "common/CommaSeparated.h"
#include "platform/Files.h"
#include "db/CurrentBill.h"
#include "db/Recordset.h"
#include "reports/ReturnsFile.h"
#include "common/TextRules.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

using bench::fail;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    useProgramTextRulesOrExit(argv[0]);
    const bench::Options options = bench::parseOptions(app.arguments());

    bench::DemoDataSource demo(options, QStringLiteral("bench-returns-file"), QStringLiteral("LkBenchReturnsFile"));
    DatabaseConnection& db = demo.db();

    try {
        const ReturnsInstallation inst = ReadReturnsInstallation(db);
        const QString path = demo.filePath(ReturnsFileName(inst));
        int rows = 0;
        const bench::Runs selection = bench::timeRuns(options.runs, [&](int) {
            Recordset rs = db.open(returnsFileSql());
            rows = 0;
            for (; !rs.eof(); rs.moveNext())
                ++rows;
        });
        qsizetype lines = 0;
        const bench::Runs whole = bench::timeRuns(options.runs, [&](int) {
            const ReturnsLines r = ReadReturnsLines(db, inst);
            if (!r.integrityText.isEmpty())
                fail("the file stopped: " + r.integrityText.toStdString());
            QString writeError;
            if (!writeFileAtomically(path, CommaFileBytes(r.lines), &writeError))
                fail("cannot write the file: " + writeError.toStdString());
            lines = r.lines.size();
        });
        std::printf("returns file of the demo district (%d parcels): %d bills selected, %lld lines, %lld bytes\n",
                    options.parcels, rows, static_cast<long long>(lines),
                    static_cast<long long>(QFileInfo(path).size()));
        std::printf("  the whole file     median %8.1f ms  (min %.1f, max %.1f), %.3f ms per bill selected\n",
                    whole.median(), whole.min(), whole.max(), rows ? whole.median() / rows : 0.0);
        std::printf("  the selection read median %8.1f ms  (min %.1f, max %.1f)\n", selection.median(),
                    selection.min(), selection.max());
        std::printf("  ratio whole file / selection read: %.1f\n",
                    selection.median() > 0 ? whole.median() / selection.median() : 0.0);
        // What the Create button asks of the file before it writes.
        bench::printCheckShare("returns file", bench::firstCheckMs(db, bench::billTablesRead(TaxKind::RealEstate)),
                               whole.median());
    } catch (const std::exception& e) {
        fail(std::string("the file failed: ") + e.what());
    }
    db.close();
    return 0;
}
