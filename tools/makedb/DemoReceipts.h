#pragma once

#include "makedb/DataFile.h"

#include <cstdint>

namespace makedb {

// Payments on the district's bills through the program's own receipt builders: real estate and per
// capita receipts in entry-date order with their counters, the refunds of overpayments, and some
// receipts voided with their void rows, written as posting and voiding write them. The bills must
// be written first.
void writeDemoReceipts(SqliteFile& file, std::uint64_t seed, int taxYear);

} // namespace makedb
