#pragma once

// What the benchmarks share: one argument list (run-bench hands every benchmark the same one),
// the demo district they run on, and a data source over it as the program opens its own.
#include "db/DatabaseConnection.h"
#include "makedb/OdbcIni.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace bench {

[[noreturn]] inline void fail(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), what.c_str());
    std::exit(1);
}

struct Options
{
    QString makedb = QCoreApplication::applicationDirPath() + QStringLiteral("/levykeep-makedb");
    QString loadExt = QStringLiteral(LK_BENCH_SQLEXT);
    int parcels = 50000;
    int lookups = 1000;   // the look-up benchmark
    int postings = 200;   // the posting benchmark
    std::uint64_t seed = 2014;
};

inline Options parseOptions(const QStringList& args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto next = [&]() {
            if (i + 1 >= args.size())
                fail(a.toStdString() + " needs a value");
            return args[++i];
        };
        if (a == QLatin1String("--makedb"))
            o.makedb = next();
        else if (a == QLatin1String("--parcels"))
            o.parcels = next().toInt();
        else if (a == QLatin1String("--lookups"))
            o.lookups = next().toInt();
        else if (a == QLatin1String("--postings"))
            o.postings = next().toInt();
        else if (a == QLatin1String("--seed"))
            o.seed = next().toULongLong();
        else if (a == QLatin1String("--loadext"))
            o.loadExt = next();
        else
            fail("usage: " + QCoreApplication::applicationName().toStdString() +
                 " [--makedb PATH] [--parcels N] [--lookups N] [--postings N] [--seed S] [--loadext PATH]");
    }
    if (o.parcels <= 0 || o.lookups <= 0 || o.postings <= 0)
        fail("--parcels, --lookups and --postings need positive numbers");
    return o;
}

// levykeep-makedb --demo FILE with the options' parcels and seed.
inline void makeDemoDistrict(const Options& o, const QString& file)
{
    QProcess make;
    make.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    make.setStandardOutputFile(QProcess::nullDevice());
    make.start(o.makedb, {QStringLiteral("--demo"), file, QStringLiteral("--parcels"), QString::number(o.parcels),
                          QStringLiteral("--seed"), QString::number(o.seed)});
    if (!make.waitForFinished(600000) || make.exitStatus() != QProcess::NormalExit || make.exitCode() != 0)
        fail("levykeep-makedb failed");
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double mean(const std::vector<double>& v)
{
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// A data source named name over the file, its odbc.ini in odbcDir, opened on db.
inline bool openDataSource(DatabaseConnection& db, const QString& odbcDir, const QString& name, const QString& file,
                           const QString& loadExt, QString& error)
{
    try {
        makedb::writeDataSource(odbcDir, name, file, loadExt);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
        return false;
    }
    qputenv("ODBCSYSINI", QFile::encodeName(odbcDir));
    qputenv("ODBCINI", QFile::encodeName(odbcDir + QStringLiteral("/user-odbc.ini")));
    return db.open(name, &error);
}

} // namespace bench
