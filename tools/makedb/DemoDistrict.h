#pragma once

#include "makedb/DataFile.h"

#include <QString>

#include <cstdint>

namespace makedb {

struct DemoOptions
{
    int parcels = 2000;
    int taxpayers = 800;
    std::uint64_t seed = 1;
    int taxYear = 0; // 0: the edition's tax year
    int calendarYear = 0; // the district school bills' rate row; 0: the clock's year when the demo is made
    QString distributionsFolder = {}; // where the distribution files go; empty: rows only
};

// Upper bounds of what the bill and control number formats can hold.
inline constexpr int MaxParcels = 99999;
inline constexpr int MaxTaxpayers = 99999;

// Fills a file that has the schema with a fictional district: rates, special taxes, reference
// rows and the real estate and per capita duplicates.
void writeDemoDistrict(SqliteFile& file, const DemoOptions& options);
void makeDemoDataFile(const QString& path, const DemoOptions& options);

} // namespace makedb
