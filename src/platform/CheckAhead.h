#pragma once

#include "db/ColumnCheck.h"

#include <functional>

class QWidget;

// Once window is drawn and the program waits for the collector, the file is judged ahead about
// the columns the window's run will decide from (reads, as they stand then), so that its run, while
// the file stays as it was, asks nothing more of it than whether it changed. Nothing is shown: a
// value beyond the table is told by the run, which asks again; another program's hold is not
// waited for. Nothing is judged while a handler runs or waits (it is judged after it), nor once the
// window has gone or been hidden.
void checkFileAhead(QWidget* window, std::function<QList<ColumnCheck::ColumnsRead>()> reads);
