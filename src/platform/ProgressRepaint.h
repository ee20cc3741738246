#pragma once

#include <initializer_list>

class QWidget;

// A run's progress boxes after their texts were set for the record at hand, and then
// keepAnswering(). They are painted at once when the window system is due to be let through (the
// first record of a run among them), else marked to be painted with the next answer or after the
// run: at hundreds of records a second, painting each would cost the run more than its own work.
// Null boxes (a form that lacks one) are passed over.
void repaintProgress(std::initializer_list<QWidget*> boxes);
