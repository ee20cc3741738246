#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The safety copy a restore makes of the data file first: "Levyk 2014-03-29 07-47-38 PM.tmp".
// AM and PM are fixed, whatever the locale.
QString SafetyCopyName(const QDateTime& now);

// A date and time as the restore's question shows it: 3/29/2014 7:47:38 PM.
QString GeneralDateText(const QDateTime& when);

// Whether a backup can replace the data file: a plain name, present, readable as an SQLite
// database (opened read-only, trusting nothing in its schema), undamaged, with every table and
// column of the program's schema, no trigger or view of its own, and the county rate row. Nothing
// when it can; otherwise the reason. Another tax year's file is accepted.
std::optional<QString> judgeBackup(const QString& folder, const QString& name);

// Whether two paths name one file (another spelling of its path, a link to it).
bool isSameFile(const QString& a, const QString& b);

// The database of the file from copied into the file to (made when it does not exist) through
// SQLite's backup interface: one write transaction on to, under its locks and journal, so that a
// program that has to open goes on using it and sees the copied data, and a kill leaves to as it
// was or whole. Waits up to busyMs for another program's write on either file to end. Nothing when
// done; otherwise the reason, with to as it was.
std::optional<QString> copyDatabase(const QString& from, const QString& to, int busyMs);
