#pragma once

// Reads the county rate row on the program's connection and sets the main window's caption and
// CurrentTaxYear from its TaxYear. Throws MissingRowError when the row is not there, DbError when
// the query fails.
void RereadTaxYearAndCaption();
