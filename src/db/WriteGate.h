#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

// The one check where rows are written: each value an insert or update statement puts into a
// column of the program's tables, bound ('?', in order) or written in the statement as a text or a
// number, judged by db/ColumnLimits, which the restore judges a backup by. Why the statement would
// write a value the program never writes there, in the program's words; nothing when every value
// fits. Other statements, other tables and values that are expressions (a column of the row, a
// calculation, a query) are passed over: they hold what the file holds already. What a statement
// text writes (its columns and each value's place) is kept for the last few hundred texts the
// thread judged, so a text used again and again is read once; its values are judged each time.
std::optional<QString> refusalOfWrite(const QString& sqlText, const QVariantList& values);
