#pragma once

#include <exception>
#include <utility>

// The last line of defence: a failure that a window's own handlers did not trap is shown under the
// program's title ("Printer Error" for a printer that cannot print) and the program goes on,
// instead of leaving Qt's event loop through an exception and ending the run.
void ShowUntrappedFailure(std::exception_ptr failure);

// Runs the work; false when it failed and the failure was shown.
template <class Work>
bool RunTrapped(Work&& work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        ShowUntrappedFailure(std::current_exception());
        return false;
    }
}
