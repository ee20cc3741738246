#pragma once

#include <QString>

#include <functional>

class TestDatabase;

// Runs one user action on the data file of database as often as it writes, failing another of its
// writes each time, as SQLite's own tests do: on a disk that is full, then on one that gives an
// I/O error, from the first write to the last, each try on the file as it was before the action.
// The action returns whether it said it was recorded. After each try the file must hold the action
// whole, as an unfailed run leaves it, when it said so, and be as it was when it said not; a
// second run on the same connection must then be recorded whole. At the end the file holds the
// action once and the connection is open on it. The action must be recorded when nothing fails.
void ExpectWholeOrAbsentAtEveryWrite(TestDatabase& database, const std::function<bool()>& action);

// Every row of every table of the data file, as another program reads it (rolling back what a
// failed write left half done, as SQLite does for any program that opens the file next).
QString DataFileContents(const QString& dataFile);
