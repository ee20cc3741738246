#include "app/HandOvers.h"

// Linked into each test binary over the program's windows (never through a library, so it is
// always there): the hand-overs between windows are in place before any test runs.
namespace {
const bool handOversInstalled = (InstallHandOvers(), true);
}
