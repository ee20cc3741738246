#pragma once

#include "makedb/DataFile.h"
#include "makedb/DemoDistrict.h"

namespace makedb {

// Receipts, voids and refunds of the demo's bills through the tax year, with monthly distributions
// of every body (their rows, stamps, dates and, when options name a folder, their files).
void writeCollections(SqliteFile& file, const DemoOptions& options, int taxYear);

} // namespace makedb
