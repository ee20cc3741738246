#pragma once

#include <QString>

#include <functional>

class TestDatabase;

// Runs action while another copy of the program (a process of its own) has written and holds the
// write lock of database's data file, from before the action begins until the action asks for the
// lock itself: the moment at which an action that had read first used to be deadlocked with it.
// The program's connection is opened again first, through the file layer that sees the asking;
// a question whether the lock is held (the busy wait's, which asks for it without waiting) counts
// as asking too.
// Returns what the other copy said at its end: "committed", or "fail" and its reason.
QString BesideACopyHoldingTheWriteLock(TestDatabase& database, const std::function<void()>& action);
