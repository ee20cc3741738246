#pragma once

#include "platform/WindowRegistry.h"

#include <span>

// The menu bar of the main window, entry by entry in display order.
//
// An entry's line names its Click handler, for example
//     {2, "mnuREPaymentsReceivePayments", "&Receive Payment", Shown, open<frmREReceivePayment>},
// and MenuTable.cpp includes the window's header.
struct MenuEntry {
    enum State : unsigned { Shown = 0, Hidden = 1, Disabled = 2 };

    int level;            // 0 on the menu bar, 1 in its drop-down menu, 2 in a sub-menu ...
    const char* name;
    const char* caption;  // "-" is a separator
    unsigned state = Shown;
    void (*click)() = nullptr;  // nullptr: a menu, a separator, or an entry with no handler
    const char* shortcut = nullptr;
};

// Click handlers: show the window without blocking, or modally.
template <class W>
void open()
{
    windows().show<W>();
}

// Shows the window without giving it the focus.
template <class W>
void openWithoutFocus()
{
    windows().showWithoutFocus<W>();
}

template <class W>
void openModal()
{
    windows().showModal<W>();
}

std::span<const MenuEntry> menuTable();
